#pragma once
// The process charges: a rate and whether water cess applies, kept by name.
#include "masterbase.h"

class QLabel;
class QRadioButton;

class mascharge : public MasterListBase {
    Q_OBJECT
public:
    explicit mascharge(QWidget* parent = nullptr);
protected:
    QString entryScreen() const override;
    // Edit does nothing on an empty list.
    bool mayEdit() override { return rowCount() > 0; }
};

class maschargeadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit maschargeadd(QWidget* parent = nullptr);
    QLabel* modeLabel = nullptr;
    QRadioButton* cessYes = nullptr;
    QRadioButton* cessNo = nullptr;
protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
};
