#pragma once
// The godown-wise colour and chemical stock reports: their menu, the day-by-day stock abstract of
// one product with the godowns side by side, the consumption of every product by process unit,
// and the register of a godown issue book.
#include "reportmenu.h"
#include "reportscreen.h"

struct ChemAbstract;
class QCheckBox;
class dropdownlst;
class xmlobj;

// "Colour / Chemical Stock Reports": every report drawn for all branches (the hidden picker
// standing on the working branch hands its code and name where a report takes them).
class stkrptchem_gdwn : public ReportMenu {
    Q_OBJECT
public:
    explicit stkrptchem_gdwn(QWidget* parent = nullptr);

protected:
    bool beforeOpen(const ReportButton& row) override;
};

class stklgrcprd_gdwn_all : public ReportScreen {
    Q_OBJECT
public:
    explicit stklgrcprd_gdwn_all(QWidget* parent = nullptr);
    ~stklgrcprd_gdwn_all() override;
    dropdownlst* productList() const { return m_product; }

protected:
    Outcome run(bool view) override;

private:
    int m_branchwise;
    qint64 m_branch;
    dropdownlst* m_product;
};

// The abstract's cells: two heading rows, and per printed day its date, the openings, the lines,
// the totals, the closings and the total stock.
void stockAbstractReport(xmlobj& rep, const ChemAbstract& a, const QString& product);

class stkrptchem_gdwn_cons : public ReportScreen {
    Q_OBJECT
public:
    explicit stkrptchem_gdwn_cons(QWidget* parent = nullptr);

protected:
    Outcome run(bool view) override;

private:
    int m_branchwise;
    qint64 m_branch;
};

class registergdwnissue : public ReportScreen {
    Q_OBJECT
public:
    explicit registergdwnissue(QWidget* parent = nullptr);
    ~registergdwnissue() override;

    dropdownlst* bookList() const { return m_book; }
    dropdownlst* godownList() const { return m_godown; }
    QCheckBox* allGodowns() const { return m_all; }

protected:
    // The hidden "cmdChallan" that View runs: selects, writes and shows the register.
    Outcome cmdChallan();
    Outcome run(bool view) override;
    void showEvent(QShowEvent* e) override;

private:
    dropdownlst* m_book;
    dropdownlst* m_godown;
    QCheckBox* m_all;
};

void registerGodownChemicalScreens();
