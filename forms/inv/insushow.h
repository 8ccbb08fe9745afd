#pragma once
// Transit-insurance policies: the policy list insushow ("Insurance Sheet Management") with the
// lines of the selected policy, the policy entry insushowadd and the line entry
// insushowlineadd. The saves are data/transport.
#include "policies.h"
#include <QDialog>

class btn;
class mygrid;
class txt;

class insushow : public QDialog {
    Q_OBJECT
public:
    explicit insushow(QWidget* parent = nullptr);
    ~insushow() override;

    // Re-reads the policies of the working branch; selects the policy `uid` (0: the first).
    void loadPolicies(qint64 uid = 0);
    void loadLines();
    qint64 currentPolicy() const { return m_uid; }
    qint64 currentLine() const { return m_euid; }

    void addPolicy();
    void editPolicy();
    void deletePolicy();
    void updateSales();
    void addLine();
    void editLine();
    void deleteLine();

    mygrid* policyGrid;
    mygrid* lineGrid;
    btn *btnAdd, *btnEdit, *btnDelete, *btnUpdate, *btnExit, *btnLineAdd, *btnLineEdit, *btnLineDelete;

private:
    void openPolicy(bool add);
    void openLine(bool add);
    bool allowed(const QString& levels) const;
    QString m_menuid;
    qint64 m_uid = 0, m_euid = 0;
};

class insushowadd : public QDialog {
    Q_OBJECT
public:
    explicit insushowadd(QWidget* parent = nullptr);
    void load();
    // "Save": false when refused or not stored (the screen stays open).
    bool save();

    txt *dateBox, *policyBox, *companyBox, *addBox, *add2Box, *amtBox, *balBox, *lastsnoBox, *addpbaleBox;

private:
    bool m_add = true;
    qint64 m_uid = 0;
};

class insushowlineadd : public QDialog {
    Q_OBJECT
public:
    explicit insushowlineadd(QWidget* parent = nullptr);
    void load();
    bool save();

    txt *dateBox, *policyBox, *amountBox, *balBox, *activeBox, *rendateBox, *actdateBox, *lstsnoBox;

private:
    bool m_add = true;
    qint64 m_uid = 0, m_euid = 0;
};

void registerInsuranceScreens();
