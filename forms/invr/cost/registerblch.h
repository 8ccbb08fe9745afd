/*
 * Adds one input, the process type, to the shared costing register; the filter and the title tail
 * both read it.
 */
#pragma once
// The mercerise costing register.
#include "costregisterscreen.h"

class QButtonGroup;

class registerblch : public CostRegisterScreen {
    Q_OBJECT
public:
    explicit registerblch(int opt1, QWidget* parent = nullptr);
    QButtonGroup* processTypes() const { return m_proctype; }
    RegisterFilter filter() const override;

protected:
    QString titleTail() const override;

private:
    QButtonGroup* m_proctype;
};
