#pragma once
// The ledger folio index: the accounts whose ledger the ledger print has placed on a page
// (`mas.folio`), by folio and name, listed and written as a list report.
#include <QDialog>

class lst;

class rpt_lgr_folio_index : public QDialog {
    Q_OBJECT
public:
    explicit rpt_lgr_folio_index(QWidget* parent = nullptr);
    ~rpt_lgr_folio_index() override;

    bool load();            // the accounts with a folio, from the server
    bool print();           // "Print": the workbook "Ledger Folio Index"
    QString lastFile() const { return m_file; }
    lst* list() const { return m_list; }

private:
    lst* m_list;
    QString m_file;
};
