#pragma once
// The item master screens that do more than their row and field table: the product group entry
// (its short name follows the name), the godown entry, process units and processes, consumable
// products, and colour numbers with their generation. The others are ItemList and FieldEntry
// screens made from their rows alone.
#include "itemfields.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSpinBox;
struct ListReport;

// Registers every item master screen at its module path.
void registerItemMasterScreens();

// Builds the entry screen of a field-table master by its name ("mascontadd"); nullptr for a
// screen that is not one.
std::unique_ptr<QDialog> makeItemEntry(const QString& entry);

class masfomadd : public FieldEntry {
    Q_OBJECT
public:
    explicit masfomadd(QWidget* parent = nullptr);
};

class masgdwnadd : public FieldEntry {
    Q_OBJECT
public:
    explicit masgdwnadd(QWidget* parent = nullptr);
protected:
    void afterAdd() override;
};

class masunitadd : public FieldEntry {
    Q_OBJECT
public:
    explicit masunitadd(QWidget* parent = nullptr);
    // "File Load": a layout file chosen for the print style goes into "Print File Name".
    void loadFile();
    QComboBox* unitType() const { return m_type; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;

private:
    QComboBox* m_type = nullptr;
    QSpinBox* m_card = nullptr;
};

class masproc : public MasterListBase {
    Q_OBJECT
public:
    explicit masproc(QWidget* parent = nullptr);
    QString panelText() const;
protected:
    void rowChanged() override;
private:
    QLabel *m_name, *m_unit, *m_type;
};

class masprocadd : public FieldEntry {
    Q_OBJECT
public:
    explicit masprocadd(QWidget* parent = nullptr);
    QComboBox* processType() const { return m_type; }
    dropdownlst* unitLookup() const { return m_unit; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;
    void afterAdd() override;

private:
    QComboBox* m_type = nullptr;
    dropdownlst* m_unit = nullptr;
};

class masconsprd : public MasterListBase {
    Q_OBJECT
public:
    explicit masconsprd(QWidget* parent = nullptr);
    // "Filter": the list read again with the group and HSN filters.
    void applyFilter();
    // "Print List": the rows of the list as filtered, written as a workbook.
    bool printList(QString* file = nullptr);
    static ListReport listReport();
    QCheckBox* groupFilter() const { return m_useGroup; }
    dropdownlst* groupLookup() const { return m_group; }
    QLineEdit* hsnFilter() const { return m_hsn; }
    QString panelText() const;

protected:
    QString listQuery() const override;
    void rowChanged() override;
    bool mayDelete() override;

private:
    QCheckBox* m_useGroup;
    dropdownlst* m_group;
    QLineEdit* m_hsn;
    QString m_groupFilter, m_hsnFilter;   // as at the last "Filter"
    QVector<QLabel*> m_panel;
};

class masconsprdadd : public FieldEntry {
    Q_OBJECT
public:
    explicit masconsprdadd(QWidget* parent = nullptr);
    // Leaving "Price On" or "Costing On": true for P, M or K.
    bool checkLetter(QLineEdit* box);
    dropdownlst* makeLookup() const { return m_make; }
    dropdownlst* groupLookup() const { return m_group; }
    dropdownlst* taxLookup() const { return m_tax; }
    QComboBox* processType() const { return m_ptype; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;
    void afterAdd() override;

private:
    void showRow(ResultSet* row, bool withCode);
    dropdownlst *m_make = nullptr, *m_group = nullptr, *m_tax = nullptr;
    QComboBox* m_ptype = nullptr;
};

class mascolor : public MasterListBase {
    Q_OBJECT
public:
    explicit mascolor(QWidget* parent = nullptr);
    // "Generate New Chart" over the panel's chart and numbers. True when colours were added.
    bool generate();
    dropdownlst* filterChart() const { return m_chart; }
    QCheckBox* filterTick() const { return m_filter; }
    dropdownlst* panelChart() const { return m_genChart; }
    QLineEdit* fromBox() const { return m_from; }
    QLineEdit* toBox() const { return m_to; }
    QString sampleCode() const;

protected:
    QString listQuery() const override;
    void rowChanged() override;
    bool mayDelete() override;

private:
    dropdownlst *m_chart, *m_genChart;
    QCheckBox* m_filter;
    QLineEdit *m_red, *m_green, *m_blue, *m_from, *m_to;
    QFrame* m_sample;
};

class mascoloradd : public FieldEntry {
    Q_OBJECT
public:
    explicit mascoloradd(QWidget* parent = nullptr);
    // "Get Colour ": the system's colour chooser from the current colour.
    void getColour();
    dropdownlst* chartLookup() const { return m_chart; }
    QString colourCodeText() const;

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;
    void afterAdd() override;

private:
    void showColour(const QString& code);
    dropdownlst* m_chart = nullptr;
    QLineEdit *m_red = nullptr, *m_green = nullptr, *m_blue = nullptr;
    QFrame* m_sample = nullptr;
};

// Paints a sample box in the colour "r,g,b".
void paintSample(QFrame* sample, const QString& code);
