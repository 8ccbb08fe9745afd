#pragma once
// "Software Setup for Mix Output": the company-years of the combined reports (`mixrpt` in the
// system database, common/firms.h), kept over the system connection.
#include <QDialog>

class btn;
class clist;
class dropdownlst;
class txt;

class softpara_mixrpt : public QDialog {
    Q_OBJECT
public:
    explicit softpara_mixrpt(QWidget* parent = nullptr);
    ~softpara_mixrpt() override;

    void pick(int row);
    void addCompany();
    bool deleteCompany();
    bool save();

    clist* companies() const { return m_list; }
    dropdownlst* yearBox() const { return m_year; }
    txt* codeBox() const { return m_code; }
    bool addMode() const { return m_add; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void readList();
    clist* m_list;
    dropdownlst* m_year;
    txt* m_code;
    qint64 m_id = 0;   // the row picked
    bool m_add = true;
    bool m_leaving = false;
    bool m_refilling = false;
};

void registerSoftparaMixrptScreen();
