#pragma once
// The lot-wise grey meter reports of the working branch: the list "Grey Report for (Process
// House)" on the master list base (period, the party and product filter, the two finds, the
// panel), Add and Edit through the lot report entry, the delete of data/stock/lots, the meter
// report of the highlighted report's receipt line and the list's workbook.
// Hand-over: menuid1, the menu id whose rights govern Add, Edit and Del.
#include "greyrpt.h"
#include "masterbase.h"

class QCheckBox;
class dropdownlst;
class txt;
struct ListReport;

class invmtr_lotrpt : public GreyReportListBase {
    Q_OBJECT
public:
    explicit invmtr_lotrpt(QWidget* parent = nullptr);

    // "Meter Report" of the highlighted report; false when nothing was opened.
    bool meterReport();
    // "Print": the workbook of the listed reports; false after "No Transaction".
    bool print(QString* file = nullptr);
    ListReport printReport() const;

protected:
    void rowChanged() override;
    QString listQuery() const override;
    GreyResult removeReport(qint64 uid) override;
};

void registerLotReportList();
