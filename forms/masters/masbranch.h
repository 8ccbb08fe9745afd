/*
 * Declares a list and an entry screen that plug into the shared master base classes: the list
 * overrides what happens on a change of row and whether edit and delete are allowed, the entry
 * screen how its fields are cleared, filled and collected.
 */
#pragma once
// Branches, each under a super branch; the head office (id 0) is never edited or deleted here.
#include "masterbase.h"

class QLineEdit;
class dropdownlst;

class masbranch : public MasterListBase {
    Q_OBJECT
public:
    explicit masbranch(QWidget* parent = nullptr);
    QLineEdit* superBranchBox() const { return m_super; }
protected:
    void rowChanged() override;
    bool mayEdit() override;
    bool mayDelete() override;
private:
    bool notHeadOffice();
    QLineEdit* m_super;
};

class masbranchadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit masbranchadd(QWidget* parent = nullptr);
    ~masbranchadd() override;
    dropdownlst* superBranch() const { return m_under; }
protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
private:
    dropdownlst* m_under;
};

// Shown when edit or delete is asked for on id 0.
inline const QString kHeadOfficeRefusal = QStringLiteral("This is H.O.");
// Stands in the super branch box when the lookup finds no name.
inline const QString kHeadOffice = QStringLiteral("This is Head Office");
