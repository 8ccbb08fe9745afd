#pragma once
// Products: the entry with its saree and fold rules, its copy from another company-year and the
// group change carried into the voucher lines; the list with its filters, panel, bulk water cess
// and the three outputs.
#include "itemfields.h"
#include <QSet>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
struct ListReport;

// The voucher lines that carry a product's group, in the order a group change rewrites them.
const QStringList& productGroupLines();
// A product's group change carried into the lines of `tables`, one statement each in order,
// inside the caller's transaction; false with the server's text in `error`.
bool carryGroupIntoLines(Connection* c, qint64 product, qint64 group, const QStringList& tables, QString* error);

class masprdadd : public FieldEntry {
    Q_OBJECT
public:
    explicit masprdadd(QWidget* parent = nullptr);
    // Leaving "Fress/Second", "Price On" or "Water Cess Charge on": true for an allowed letter.
    bool checkGrade();
    bool checkBasis(QLineEdit* box);
    // "Dozen Meter" from the fall cut and the pieces in panna (unchanged when pieces are 0).
    void dozenMeter();
    // The quality kind: 1 fabric sales, 2 grey, 3 yarn.
    int qualityKind() const;
    QLineEdit* box(const char* column) const;
    QCheckBox* tick(const char* column) const;
    dropdownlst* groupLookup() const { return m_group; }
    dropdownlst* makeLookup() const { return m_make; }
    dropdownlst* taxLookup() const { return m_tax; }
    dropdownlst* contractorLookup() const { return m_cont; }
    QComboBox* uqcChoice() const { return m_uqc; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;
    StmtResult write(const ValueBag& bag) override;
    void saved() override;
    void afterAdd() override;

private:
    void showRow(ResultSet* row, bool withCode);
    void sareeRule();
    void fallRule();
    void lessRule();
    // Copy mode: the other database, when it passes the checks (empty otherwise, said why).
    QString copySource();
    dropdownlst *m_group = nullptr, *m_make = nullptr, *m_tax = nullptr, *m_cont = nullptr;
    QComboBox* m_uqc = nullptr;
    QButtonGroup* m_kind = nullptr;
    QSet<dropdownlst*> m_noneChosen;   // copy mode: lookups that stand for no row
    bool m_copy = false;
    bool m_copyRefused = false;
    bool m_rewriteLines = false;    // an edit whose group change goes into the voucher lines
    qint64 m_newId = -99;
};

class xmlobj;

class masprd : public MasterListBase {
    Q_OBJECT
public:
    explicit masprd(QWidget* parent = nullptr);
    // "Filter": the list read again with the group and quality filters.
    void applyFilter();
    // "Update Product Master" of the bulk water cess box.
    bool bulkWaterCess();
    // "Print Product List", "Price List" and "Price List Excel"; the file written in `file`.
    bool printList(QString* file = nullptr);
    // The product list's cells, the workbook not yet written; false (and said) when the list is empty.
    bool listCells(xmlobj& rep);
    bool priceListHtml(QString* file = nullptr);
    bool priceListExcel(QString* file = nullptr);
    QCheckBox* groupFilter() const { return m_useGroup; }
    dropdownlst* groupLookup() const { return m_group; }
    QCheckBox* kindFilter() const { return m_useKind; }
    QRadioButton* kindButton(int kind) const;
    QCheckBox* cessTick() const { return m_cess.tick; }
    QGroupBox* cessBox() const { return m_cess.box; }
    QLineEdit* cessPerThan() const { return m_cess.perThan; }
    QLineEdit* cessPerMeter() const { return m_cess.perMeter; }
    QString panelText() const;

protected:
    QString listQuery() const override;
    void rowChanged() override;
    bool mayEdit() override { return rowCount() > 0; }
    bool mayDelete() override;
    void handOverMore(bool add) override;

private:
    bool readPriceList(const QString& alias);
    QCheckBox *m_useGroup, *m_useKind;
    dropdownlst* m_group;
    QButtonGroup* m_kind;
    WaterCessPanel m_cess;
    QString m_groupFilter;
    int m_kindFilter = 0;
    QVector<QLabel*> m_panel;
};
