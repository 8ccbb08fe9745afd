#pragma once
// The cash or bank book of a period in the two-sided form: the opening, receipts ("To") and
// payments ("By") day by day with each day's closing balance, daily totals and each month's
// total, as a workbook or as 98-column dot-matrix text.
#include "bookreport.h"
#include "reportscreen.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class txt;

class finbook : public ReportScreen {
    Q_OBJECT
public:
    explicit finbook(QWidget* parent = nullptr);

    QButtonGroup* addressOption() const { return m_address; }
    QButtonGroup* outputOption() const { return m_output; }
    QCheckBox* plainBox() const { return m_plain; }
    QCheckBox* dayTotalBox() const { return m_dayTotal; }
    QCheckBox* discountBox() const { return m_discount; }
    QCheckBox* groupBox() const { return m_group; }
    QCheckBox* chequeLineBox() const { return m_chequeLine; }
    txt* lastPageBox() const { return m_lastPage; }

protected:
    Outcome run(bool view) override;

private:
    void showOutput();
    qint64 m_book;
    QButtonGroup* m_address;
    QButtonGroup* m_output;
    QCheckBox* m_plain;
    QCheckBox* m_dayTotal;
    QCheckBox* m_discount;
    QCheckBox* m_group;
    QCheckBox* m_chequeLine;
    txt* m_lastPage;
    QLineEdit* m_count;
};
