#pragma once
// The yarn agency's products: the list with its read-only panel, and the entry of a name, make,
// group and two prices; the other product columns get fixed values on every save, and a group
// change may be carried into the voucher lines in the save's own transaction.
#include "itemfields.h"

class QLabel;

class ag_masprdadd : public FieldEntry {
    Q_OBJECT
public:
    explicit ag_masprdadd(QWidget* parent = nullptr);
    QLineEdit* box(const char* column) const;
    dropdownlst* makeLookup() const { return m_make; }
    dropdownlst* groupLookup() const { return m_group; }
    // The line tables a group change rewrites, in order.
    static const QStringList& groupLines();

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;
    StmtResult write(const ValueBag& bag) override;
    void saved() override;
    void afterAdd() override;

private:
    dropdownlst *m_make = nullptr, *m_group = nullptr;
    bool m_rewriteLines = false;
};

class ag_masprd : public MasterListBase {
    Q_OBJECT
public:
    explicit ag_masprd(QWidget* parent = nullptr);
    // The panel's texts joined by "|".
    QString panelText() const;

protected:
    void rowChanged() override;
    bool mayEdit() override { return rowCount() > 0; }
    bool mayDelete() override { return rowCount() > 0; }

private:
    QVector<QLabel*> m_panel;
};

void registerAgMasprdScreens();
