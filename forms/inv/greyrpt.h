#pragma once
// The grey reports of the process house: the list "Grey Report for (Process House)" on the
// master list base (filters, searches, the panel with the linked invoice, the print), and the
// entry "Grey Report Modification" on the master entry base (proposal, net rate, the loop of
// new reports). The reads and saves are data/grey/greyreports; the two mode choices of the
// menu entry are registered here too.
#include "greyreports.h"
#include "masterbase.h"

#include <QDate>

class QCheckBox;
class QPushButton;
class dropdownlst;
class txt;
struct ListReport;

// What the entry asks of the list that opened it.
class GreyReportHost {
public:
    virtual ~GreyReportHost() = default;
    virtual void reportsChanged() = 0;
};

class greyrpt : public MasterListBase, public GreyReportHost {
    Q_OBJECT
public:
    explicit greyrpt(QWidget* parent = nullptr);

    void reportsChanged() override { refreshList(); }
    // The searches; false after "Date Not Found" or "Report No. Not Found".
    bool findDate();
    bool findReport();
    bool findSlip();
    // "Print": the workbook of the listed rows; false after "No Transaction".
    bool print(QString* file = nullptr);
    ListReport printReport() const;
    GreyFilter filter() const;

    QCheckBox* enableFilter;
    QCheckBox* byParty;
    QCheckBox* byProduct;
    dropdownlst* partyList;
    dropdownlst* productList;
    txt* fromDate;
    txt* toDate;
    txt* srchDate;
    txt* srchRpt;
    txt* srchSlip;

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

class greyrptadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit greyrptadd(QWidget* parent = nullptr);

    void load() override;
    bool save() override;
    // "Rate" from "Gross Rate" and "Less %".
    void netRate();
    GreyReport typed() const;

    txt* dateBox;
    QLineEdit* rptBox;
    QLineEdit* slipBox;
    QLineEdit* pcsBox;
    QLineEdit* meterBox;
    QLineEdit* grateBox;
    QLineEdit* lessBox;
    QLineEdit* rateBox;
    dropdownlst* partyList;
    dropdownlst* markaList;

private:
    void propose();
    bool m_setting = false;
    qint64 m_uid = -99;
};

void registerGreyReportScreens();
