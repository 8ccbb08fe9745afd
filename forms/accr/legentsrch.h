#pragma once
// "Search Amount in Ledger": the ledger rows of every account, book and branch in a date range
// found by their amount, an amount range, the voucher number or a text in the account's name or
// narration; a found row opens its voucher through the drill-down router, and "Print" writes the
// list as a report workbook.
#include <QDialog>

class QCheckBox;
class QRadioButton;
class clist;
class txt;
class xmlobj;

class legentsrch : public QDialog {
    Q_OBJECT
public:
    explicit legentsrch(QWidget* parent = nullptr);
    ~legentsrch() override;

    // The commands.
    bool search();          // "Search": from now on every refresh of the list searches
    void refreshList();     // the search again with the values now on the screen, once searched
    void openVoucher();     // F3 or a double click on the highlighted row
    void print();           // "Print"
    // The report of the shown rows, built into `rep` and not written.
    void buildReport(xmlobj& rep);
    // The search's one statement for the values now on the screen.
    QString statement() const;

    // The controls.
    txt* dateFrom() const { return m_from; }
    txt* dateTo() const { return m_to; }
    QCheckBox* singleTick() const { return m_isSingle; }
    txt* singleAmount() const { return m_single; }
    QCheckBox* rangeTick() const { return m_isRange; }
    txt* rangeFrom() const { return m_amt; }
    txt* rangeTo() const { return m_amtTo; }
    QCheckBox* numberTick() const { return m_isVn; }
    txt* numberBox() const { return m_vn; }
    QRadioButton* exactOption() const { return m_exact; }
    QCheckBox* nameTick() const { return m_isName; }
    txt* nameBox() const { return m_name; }
    clist* list() const { return m_lgr; }
    QString shown(const char* name) const;   // the text of a box of the narration panel

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void rowChanged();

    txt* m_from;
    txt* m_to;
    QCheckBox* m_isSingle;
    txt* m_single;
    QCheckBox* m_isRange;
    txt* m_amt;
    txt* m_amtTo;
    QCheckBox* m_isVn;
    txt* m_vn;
    QRadioButton* m_any;
    QRadioButton* m_exact;
    QCheckBox* m_isName;
    txt* m_name;
    clist* m_lgr;
    bool m_refresh = false;   // refresh_srch
};
