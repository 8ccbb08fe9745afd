#pragma once
// Tax categories (mstcat): the list "Tax Master" with its detail panel, and the entry screen with
// the six tax types, the purchase-or-sales mark and the eight account lookups. Entry taxes
// (metax): their list and entry screen.
#include "masterbase.h"
#include <QVector>

class QComboBox;
class QLineEdit;
class dropdownlst;

// The six tax types in the order of the type list: caption, stored code, and whether the rates
// and the VAT account are open.
struct TaxType {
    QString caption;
    QString code;
    bool rates;
    bool vat;
};
const QVector<TaxType>& taxTypes();
// The place of a stored code in taxTypes(); -1 when none.
int taxTypeIndex(const QString& code);

inline const QString kMarkRefusal = QStringLiteral("P=Purchase,S=Sales");

class mastax : public MasterListBase {
    Q_OBJECT
public:
    explicit mastax(QWidget* parent = nullptr);
    QComboBox* typeBox() const { return m_type; }

protected:
    void rowChanged() override;

private:
    QComboBox* m_type;
};

class mastaxadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit mastaxadd(QWidget* parent = nullptr);
    ~mastaxadd() override;

    QComboBox* typeBox() const { return m_type; }
    QLineEdit* markBox() const { return m_mark; }
    // The lookup of an account column (id_masp, id_mass, id_maspr, id_masr, id_mast, id_massgst,
    // id_mascgst, id_masigst).
    dropdownlst* account(const QString& column) const;
    // Sets the type by its place in the list, as the user does: the rates and the VAT account
    // follow it and the focus goes to "Tax Description".
    void chooseType(int index);
    // Only P or S; otherwise the refusal and the focus back on the mark.
    bool checkMark();

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void applyType();
    QComboBox* m_type;
    QLineEdit* m_mark;
    QLineEdit *m_rate, *m_cess;
    QVector<std::pair<QString, dropdownlst*>> m_accounts;
};

class masetax : public MasterListBase {
    Q_OBJECT
public:
    explicit masetax(QWidget* parent = nullptr);
};

class masetaxadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit masetaxadd(QWidget* parent = nullptr);
    dropdownlst* accountBox() const { return m_account; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;

private:
    dropdownlst* m_account;
};
