#pragma once
// The declaration form reports of the purchase side, for C forms and VAT 47 forms alike: the
// register (all, used or in-hand forms with the purchase bills that carry each number) and the
// pending list (C: bills of out-of-state parties still owing a form; VAT 47: forms issued and
// not yet received), their two menus and the form management menu with the two updates that
// rebuild the books' marks from the bills.
#include "reportmenu.h"
#include "reportscreen.h"

class QButtonGroup;
class dropdownlst;

// A multi-select list of the tax categories, always shown open: the tick table `ticks` (name,
// tik, id; one row per category in id order, every tick blank) is made here and lives until the
// screen drops it; the list shows it by name.
dropdownlst* taxTickList(QWidget* parent, const QString& name, const QString& ticks, const QString& alias, int width = 280);
// The ids of the ticked rows of a tick table, as SQL numbers.
QStringList tickedIds(const QString& ticks);

class FormRegister : public ReportScreen {
    Q_OBJECT
public:
    FormRegister(bool vat47, QWidget* parent = nullptr);
    // 1 all forms, 2 used forms, 3 forms in hand.
    QButtonGroup* choice() const { return m_choice; }
    // The register's cells into `rep`, nothing written: false when the server refused the
    // selection (shown) or it gave no row (`empty` then true).
    static bool registerCells(xmlobj& rep, bool vat47, int which, const QDate& from, const QDate& to, bool* empty);

protected:
    Outcome run(bool view) override;

private:
    bool m_vat47;
    QButtonGroup* m_choice;
};

class FormPending : public ReportScreen {
    Q_OBJECT
public:
    FormPending(bool vat47, QWidget* parent = nullptr);
    ~FormPending() override;
    // C forms only (null for VAT 47): the tax categories and the order (1 party, 2 date wise).
    dropdownlst* taxCats() const { return m_taxCats; }
    QButtonGroup* order() const { return m_order; }
    QString tickTable() const;

protected:
    Outcome run(bool view) override;

private:
    bool m_vat47;
    dropdownlst* m_taxCats = nullptr;
    QButtonGroup* m_order = nullptr;
};

class rptformcregister : public FormRegister {
    Q_OBJECT
public:
    explicit rptformcregister(QWidget* parent = nullptr) : FormRegister(false, parent) {}
};
class rptform47register : public FormRegister {
    Q_OBJECT
public:
    explicit rptform47register(QWidget* parent = nullptr) : FormRegister(true, parent) {}
};
class rptformcissuepending : public FormPending {
    Q_OBJECT
public:
    explicit rptformcissuepending(QWidget* parent = nullptr) : FormPending(false, parent) {}
};
class rptform47pending : public FormPending {
    Q_OBJECT
public:
    explicit rptform47pending(QWidget* parent = nullptr) : FormPending(true, parent) {}
};

// "C Form Management": the screens of the form books for one kind at a time and the updates.
class formmnage : public ReportMenu {
    Q_OBJECT
public:
    explicit formmnage(QWidget* parent = nullptr);
    // "C Form Update" (false) or "VAT 47 Form Update" (true): asked first, then the rights,
    // then the update; the notice only after it was committed. True when it ran.
    bool updateForms(bool vat47);

protected:
    bool beforeOpen(const ReportButton& row) override;
};

void registerFormReportScreens();
