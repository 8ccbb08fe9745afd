#pragma once
// "Meter Report View": the grey meter reports of a job-work invoice line's party and product
// that are free or linked to this invoice, from the caller's local set rptAvailable. Space marks
// a report (its uid_invuid takes the invoice, or goes back to 0) in that set only; the boxes
// total the marked reports. Nothing is written to the server.
#include "decimal.h"
#include <QDialog>

class clist;
class txt;

class invshowprdaddmeterreport : public QDialog {
    Q_OBJECT
public:
    explicit invshowprdaddmeterreport(QWidget* parent = nullptr);
    ~invshowprdaddmeterreport() override;

    // Space on the list's row `row` (0-based): the mark toggled, list and totals rebuilt.
    void toggle(int row);
    Decimal totalPcs() const { return m_pcs; }
    Decimal totalMeter() const { return m_meter; }
    clist* reports() const { return m_list; }
    txt* pcsBox() const { return m_pcsBox; }
    txt* meterBox() const { return m_meterBox; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void rebuild();
    qint64 m_invuid = 0;
    clist* m_list;
    txt *m_pcsBox, *m_meterBox;
    Decimal m_pcs, m_meter;
    QVector<int> m_order;   // rows of rptAvailable in the order shown
};

void registerInvshowprdaddmeterreport();
