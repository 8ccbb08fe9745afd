#pragma once
// The journal register: every journal line of a period in voucher order, debits "To" and
// credits "By", with the account (and on request its address), the day number, the narrations
// and the totals, as a workbook or as dot-matrix text.
#include "reportscreen.h"

class QButtonGroup;
class QLineEdit;
class txt;

class jrprpt : public ReportScreen {
    Q_OBJECT
public:
    explicit jrprpt(QWidget* parent = nullptr);

    QButtonGroup* addressOption() const { return m_address; }
    QButtonGroup* outputOption() const { return m_output; }
    txt* lastPageBox() const { return m_lastPage; }
    QLineEdit* rowCount() const { return m_count; }
    // The day number in its three places; four or more digits do not fit.
    static QString dayNumber(qint64 dvn);

protected:
    Outcome run(bool view) override;

private:
    QButtonGroup* m_address;
    QButtonGroup* m_output;
    txt* m_lastPage;
    QLineEdit* m_count;
};
