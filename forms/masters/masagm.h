#pragma once
// Party account groups with their credit-limit setting.
#include "masterbase.h"

class QCheckBox;
class QLabel;
class QWidget;

// "A/c Group Master": beside the list, the highlighted group's limits (read-only), shown only
// while its "Limit Activate" is ticked.
class masagm : public MasterListBase {
    Q_OBJECT
public:
    explicit masagm(QWidget* parent = nullptr);
    QWidget* limitPanel() const { return m_panel; }
protected:
    void rowChanged() override;
private:
    QCheckBox* m_limit;
    QWidget* m_panel;
    QLabel *m_crlimit, *m_lmtvalid, *m_days, *m_limitinday;
};

class masagmadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit masagmadd(QWidget* parent = nullptr);
protected:
    void clearFields() override;
};

