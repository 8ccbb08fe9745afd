#pragma once
// The consumable stock reports of a company without godowns: the menu "Colour / Chemical Stock
// Reports" with its branch choice, and "Consumable Products Stock Statement ": a line per ticked
// product with opening, inward, outward, balance and its value at the last cost read at opening.
#include "reportmenu.h"
#include "reportscreen.h"
#include "decimal.h"
#include <QVector>

class QCheckBox;
class QComboBox;
class dropdownlst;

struct ChemStockQuery;
class xmlobj;

// The statement's work apart from the screen: a ledger run per product, its line when any figure
// is not 0, valued at the last cost the caller read before (none at 0 or below).
struct ChemStatementProduct {
    qint64 id = 0;
    QString name, group;
    Decimal lastcost;
};
struct ChemStatementLine {
    QString group, name;
    Decimal opening, in, out, balance, rate, value;
};
struct ChemStatementLines {
    bool ok = false;
    QString error;          // a ledger refused: no statement
    QString priceError;     // the first refused last-cost update
    QVector<ChemStatementLine> lines;
    Decimal value;
};
ChemStatementLines chemStatementLines(const QVector<ChemStatementProduct>& products, const ChemStockQuery& q);
// Its cells: the title (with the group's name when group-wise), the lines and the value's total.
void chemStatementReport(xmlobj& rep, const ChemStatementLines& st, const QString& group, bool groupWise, const QDate& from, const QDate& to);

class stkrptchem : public ReportMenu {
    Q_OBJECT
public:
    explicit stkrptchem(QWidget* parent = nullptr);
};

class stkstmtchem : public ReportScreen {
    Q_OBJECT
public:
    explicit stkstmtchem(QWidget* parent = nullptr);
    ~stkstmtchem() override;

    dropdownlst* groupList() const { return m_group; }
    dropdownlst* productList() const { return m_products; }
    QCheckBox* groupWise() const { return m_groupWise; }
    QComboBox* maxUsedIn() const { return m_maxUsed; }
    QCheckBox* maxUsedFilter() const { return m_maxFilter; }
    // Ticks or clears one product of the list (as Space on its row does).
    void mark(qint64 product);
    // Narrows the product list to the chosen group while "Group Wise" is ticked.
    void narrow();

protected:
    Outcome run(bool view) override;

private:
    int m_branchwise;
    qint64 m_branch;
    dropdownlst* m_group;
    dropdownlst* m_products;
    QCheckBox* m_groupWise;
    QComboBox* m_maxUsed = nullptr;
    QCheckBox* m_maxFilter = nullptr;
};

void registerChemStockScreens();
