#pragma once
// The batch registers of one unit: the unit picker of the kind's unit type, the date range, the
// branch choice and the kind's own option (the order of the jet and jigger register, the process
// type of the mercerise one); "View" writes the unit's batches with their costs as a workbook.
#include "batchregister.h"
#include "reportscreen.h"

class QButtonGroup;
class branchselect;
class dropdownlst;

class BatchRegisterScreen : public ReportScreen {
    Q_OBJECT
public:
    ~BatchRegisterScreen() override;
    dropdownlst* unitList() const { return m_unit; }
    branchselect* branchChoice() const { return m_branch; }
    virtual BatchRegisterFilter filter() const;
    QString title() const;

protected:
    BatchRegisterScreen(RegisterKind kind, const QString& objectName, const char* caption, QWidget* parent);
    // The option row follows the unit picker.
    void addBranchChoice();
    virtual QString titleTail() const = 0;
    Outcome run(bool view) override;
    QString unitName() const;

private:
    RegisterKind m_kind;
    dropdownlst* m_unit;
    branchselect* m_branch = nullptr;
    xmlobj m_rep;
};

class registerjetbatch : public BatchRegisterScreen {
    Q_OBJECT
public:
    explicit registerjetbatch(QWidget* parent = nullptr);
    QButtonGroup* order() const { return m_order; }
    BatchRegisterFilter filter() const override;

protected:
    QString titleTail() const override;

private:
    QButtonGroup* m_order;
};

class registerferbatch : public BatchRegisterScreen {
    Q_OBJECT
public:
    explicit registerferbatch(QWidget* parent = nullptr);

protected:
    QString titleTail() const override;
};

class registerblchbatch : public BatchRegisterScreen {
    Q_OBJECT
public:
    explicit registerblchbatch(QWidget* parent = nullptr);
    QButtonGroup* processTypes() const { return m_proctype; }
    BatchRegisterFilter filter() const override;

protected:
    QString titleTail() const override;

private:
    QButtonGroup* m_proctype;
};
