#pragma once
// "Packing Wise Sales Analysis": the sales of packings by quality in three reports chosen by
// number: the ticked packings' sections of invoice lines (or, contractor-wise, challan lines),
// every line of the period with its bales, and challan lines with their chart.
#include "rangedanalysis.h"

class QCheckBox;
class QSpinBox;
class dropdownlst;

class rptsalespackingwise : public RangedSalesAnalysis {
    Q_OBJECT
public:
    explicit rptsalespackingwise(QWidget* parent = nullptr);
    ~rptsalespackingwise() override;

    // The report "View" draws for a number: 2 and 3 as they are, any other 1.
    static int reportFor(int number);

    QSpinBox* reportNumber() const { return m_number; }
    QCheckBox* contractorWise() const { return m_contractorTick; }
    dropdownlst* contractorList() const { return m_contractor; }
    QCheckBox* contractorFromMaster() const { return m_fromMaster; }

protected:
    Outcome run(bool view) override;

private:
    Outcome cmdRegister();
    Outcome cmdRegister2();
    Outcome cmdRegister3();
    // The chosen contractor: its id and name (0 when not contractor-wise).
    qint64 contractorId() const;
    QString contractorName() const;

    QSpinBox* m_number;
    dropdownlst* m_contractor;
    QCheckBox* m_contractorTick;
    QCheckBox* m_fromMaster;
};
