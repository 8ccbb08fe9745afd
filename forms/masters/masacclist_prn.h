#pragma once
// "Master Print": the account master written as one of five list workbooks (basic account list,
// blank-folio list, bank details, columnar address book, credit limits). One query builder
// takes the screen's choices through a table that says which choice applies to which list.
#include "exitscreen.h"
#include <QString>

class QCheckBox;
class QComboBox;
class QRadioButton;
class dropdownlst;
struct ListReport;

class masacclist_prn : public ExitOnlyScreen {
    Q_OBJECT
public:
    enum class List { Basic, BlankFolio, BankDetail, AddressBook, CreditLimit };

    explicit masacclist_prn(QWidget* parent = nullptr);
    ~masacclist_prn() override;

    // The list "View in Excel" makes from the ticks of the moment.
    List viewList() const;
    // The query of a list from the choices of the moment.
    QString listQuery(List l) const;
    QString secondTitle(List l) const;
    ListReport report(List l) const;
    // Writes the list's workbook (its file in `file`); false, after telling, when no row came.
    bool makeList(List l, QString* file = nullptr);
    void viewInExcel() { makeList(viewList()); }

    dropdownlst* scheduleList() const { return m_sch; }
    dropdownlst* agentList() const { return m_agt; }
    dropdownlst* groupList() const { return m_grp; }
    dropdownlst* cityList() const { return m_city; }
    QCheckBox* tick(const QString& name) const;
    QRadioButton* option(const QString& name) const;
    QComboBox* panTypeList() const { return m_panType; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString chosenName(dropdownlst* d) const;
    dropdownlst* m_sch;
    dropdownlst* m_agt;
    dropdownlst* m_grp;
    dropdownlst* m_city;
    QComboBox* m_panType;
    QWidget* m_folioChoice;
    bool m_shown = false;
};
