#pragma once
// The grey reports of the process house: the list "Grey Report for (Process House)" on the
// master list base (filters, searches, the panel with the linked invoice, the print), and the
// entry "Grey Report Modification" on the master entry base (proposal, net rate, the loop of
// new reports). The reads and saves are data/grey/greyreports; the two mode choices of the
// menu entry are registered here too.
#include "greyreports.h"
#include "masterbase.h"

#include <QDate>
#include <QVector>
#include <functional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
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

// What the grey report lists share: the filters (party, product, period), the finds by date and
// report number, the linked-report guard of Edit and Del, the delete with its question and the
// hand-over to the entry. A list gives its columns and panel, its query and its delete.
class GreyReportListBase : public MasterListBase, public GreyReportHost {
    Q_OBJECT
public:
    void reportsChanged() override { refreshList(); }
    GreyFilter filter() const;
    // The finds; false after "Date Not Found" or "Report No. Not Found".
    bool findDate();
    bool findReport();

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
    // `lookups` names the remembered party and product lists; the report number takes
    // `reportDigits` digits.
    GreyReportListBase(const MasterDef& def, const QString& lookups, int reportDigits, QWidget* parent);
    QGroupBox* filterBox() const { return m_filters; }
    // A box of finds, a row each: its caption, its box and its Find button; the box's grid.
    struct FindRow {
        const char* caption;
        txt* box;
        std::function<bool()> find;
    };
    QGroupBox* findsBox(const QString& title, const QVector<FindRow>& rows, QGridLayout** grid = nullptr);
    // A find box of `digits` digits (0: any text).
    static txt* searchBox(const char* name, QWidget* parent, int digits);
    bool findRow(const QString& column, const QString& value, const QString& notFound);
    // The delete of report `uid` in one transaction.
    virtual GreyResult removeReport(qint64 uid) = 0;

    bool mayEdit() override;
    bool mayDelete() override;
    void handOverMore(bool add) override;
    void deleteOwn() override;

private:
    bool freeReport();
    QString m_menuid;
    QGroupBox* m_filters;
};

class greyrpt : public GreyReportListBase {
    Q_OBJECT
public:
    explicit greyrpt(QWidget* parent = nullptr);

    bool findSlip();
    // "Print": the workbook of the listed rows; false after "No Transaction".
    bool print(QString* file = nullptr);
    ListReport printReport() const;

    txt* srchSlip;

protected:
    void rowChanged() override;
    QString listQuery() const override;
    GreyResult removeReport(qint64 uid) override;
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
