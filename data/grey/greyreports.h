#pragma once
// The grey reports of the process house (tjgrpt): the next report's proposal, the net rate, the
// list and print query, and the checked insert, update and delete. One number sequence runs over
// the whole table (every branch, the lot-wise reports too); the insert's duplicate test and the
// insert run under the locks of the books that share it, so two desktops never store one number.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QVector>

class Connection;

struct GreyReport {
    qint64 uid = 0;             // 0: a new report
    QDate date;
    qint64 rptno = 0, slipno = 0, pcs = 0;
    Decimal meter, grate, less, rate;
    qint64 party = 0, product = 0, branch = 0;
};

// The report with the latest date, and on it the highest number, gives the date and its number
// plus one; an empty table gives 1 and the empty date. `ok` false when the server refused.
struct GreyProposal {
    bool ok = false;
    qint64 number = 1;
    QDate date;
    QString error;
};
GreyProposal greyReportProposal(Connection* c);

// The gross rate when the less percentage is 0, else gross - gross x less / 100, unrounded.
Decimal greyNetRate(const Decimal& grate, const Decimal& less);

struct GreyResult {
    bool ok = false;
    bool refused = false;       // the report's own refusal (duplicate, linked): `message` says it
    QString message;            // the refusal, or the server's text
    qint64 id = 0;
};
inline const QString kGreyDuplicate = QStringLiteral("Duplicate Report No.");
inline const QString kGreyLinked = QStringLiteral("Report Linked In Invoice ");
// A report names its party: one without is listed nowhere.
inline const QString kGreyNoParty = QStringLiteral("Select Party");

// The books whose locks guard the number: the grey receipt books (PUR of kind 1, PJR, PHR), whose
// receipt lines the lot-wise reports measure; the first book of the company when it has none.
QVector<qint64> greyReportBooks(Connection* c);
// A new report (uid 0): the books locked, the number looked up in the whole table, the report
// inserted with the lot columns empty and the book 0, in one transaction on connection `conn`.
GreyResult addGreyReport(int conn, const GreyReport& r);
// An edit by uid: the number is not checked, and the link, the lot columns and the book stay.
GreyResult updateGreyReport(int conn, const GreyReport& r);
// Deletes the report while it is free; a linked one (also one taken meanwhile) is refused.
GreyResult deleteGreyReport(int conn, qint64 uid);

// The list's and the print's rows (the local result set gryrptdisp): the reports of `branch`
// with a party and a quality in the masters, filtered as the list's ticks say, by date and
// number; the linked invoice's bill number and date beside each.
struct GreyFilter {
    bool enabled = false;
    bool byParty = false, byProduct = false;
    qint64 party = 0, product = 0;
    QDate from, to;
};
QString greyReportListSql(qint64 branch, const GreyFilter& f);
