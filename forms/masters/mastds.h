/*
 * Declares a menu dialog and three pairs of screens, each pair a list built on ItemList and an
 * entry form built on MasterEntryBase. The classes supply their own parts by overriding protected
 * hooks, while the public accessors expose a form's controls without giving up ownership.
 */
#pragma once
// The TDS masters, reached from the set-up screen "TDS Management": the natures of payment
// (mtdsnt), the parties' TDS settings (mastds) and their lower-deduction certificates (mtdlwr).
// Their lists check the rights of tdssetup and hand over id21, idmas21 and idmtdsnt21 in place
// of code21; the settings and certificate lists highlight the row last saved.
#include "itemfields.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class dropdownlst;
class txt;

// Holds no data of its own; each button opens a list by its registered name, so this class does
// not depend on the list classes.
class mastdsmanage : public QDialog {
    Q_OBJECT
public:
    explicit mastdsmanage(QWidget* parent = nullptr);
};

class mastdsnature : public ItemList {
    Q_OBJECT
public:
    explicit mastdsnature(QWidget* parent = nullptr);
};

// The nature form; its accessors return controls owned by the form, valid only while it lives.
class mastdsnatureadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit mastdsnatureadd(QWidget* parent = nullptr);
    dropdownlst* accountBox() const { return m_account; }
    QRadioButton* tdsButton() const { return m_tds; }
    QRadioButton* tcsButton() const { return m_tcs; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;
    StmtResult write(const ValueBag& bag) override;
    void afterAdd() override;

private:
    dropdownlst* m_account;
    QRadioButton *m_tds, *m_tcs;
};

// Overrides no query, unlike the certificate list, but has its own delete because certificates
// must go with the settings.
class mastdsmas : public ItemList {
    Q_OBJECT
public:
    explicit mastdsmas(QWidget* parent = nullptr);

protected:
    void rowChanged() override;
    void handOverMore(bool add) override;
    void entryClosed() override;
    void deleteOwn() override;
};

class mastdsmasadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit mastdsmasadd(QWidget* parent = nullptr);
    dropdownlst* accountBox() const { return m_account; }
    dropdownlst* natureBox() const { return m_nature; }
    QComboBox* postTypeBox() const { return m_post; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;
    StmtResult write(const ValueBag& bag) override;
    void afterAdd() override;

private:
    // Set once in the constructor and owned through Qt's parent-child tree, so they are not
    // deleted by hand.
    dropdownlst *m_account, *m_nature;
    QComboBox* m_post;
};

class mastdslowerratemas : public ItemList {
    Q_OBJECT
public:
    explicit mastdslowerratemas(QWidget* parent = nullptr);

protected:
    // Needed because the rows depend on the working year, which is read each time the query text
    // is built.
    QString listQuery() const override;
    void rowChanged() override;
    void handOverMore(bool add) override;
    void entryClosed() override;
    void deleteOwn() override;
};

// Has no nature box: the nature follows from the chosen account.
class mastdslowerratemasadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit mastdslowerratemasadd(QWidget* parent = nullptr);
    dropdownlst* accountBox() const { return m_account; }
    txt* fromBox() const { return m_from; }
    txt* uptoBox() const { return m_upto; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;
    StmtResult write(const ValueBag& bag) override;
    void afterAdd() override;

private:
    dropdownlst* m_account;
    txt *m_from, *m_upto;
};

// Inline gives the including sources one shared object each. They are built during program start,
// so initialisers of other globals should not rely on them.
inline const QString kTdsErrorTitle = QStringLiteral("ZAV::Error");
inline const QString kTdsDeleteQuestion = QStringLiteral("Are you sure to Delete this Entry");
