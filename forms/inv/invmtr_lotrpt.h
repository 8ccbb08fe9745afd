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

class invmtr_lotrpt : public MasterListBase, public GreyReportHost {
    Q_OBJECT
public:
    explicit invmtr_lotrpt(QWidget* parent = nullptr);

    void reportsChanged() override { refreshList(); }
    GreyFilter filter() const;
    // The finds; false after "Date Not Found" or "Report No. Not Found".
    bool findDate();
    bool findReport();
    // "Meter Report" of the highlighted report; false when nothing was opened.
    bool meterReport();
    // "Print": the workbook of the listed reports; false after "No Transaction".
    bool print(QString* file = nullptr);
    ListReport printReport() const;

    QCheckBox* enableFilter;
    QCheckBox* byParty;
    QCheckBox* byProduct;
    dropdownlst* partyList;
    dropdownlst* productList;
    txt* fromDate;
    txt* toDate;
    txt* srchDate;
    txt* srchRpt;

protected:
    void rowChanged() override;
    bool mayEdit() override;
    bool mayDelete() override;
    QString listQuery() const override;
    void handOverMore(bool add) override;
    void deleteOwn() override;

private:
    bool freeReport();
    bool findRow(const QString& column, const QString& value, const QString& notFound);
    QString m_menuid;
};

void registerLotReportList();
