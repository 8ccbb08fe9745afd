#pragma once
// The rows of a cash or bank book's report for a period, each with the book's balance after it:
// the balance is the period's opening (one server sum) plus a window sum that the server works
// out in the order of the report (date, receipts before payments, dvn, uid).
#include "cashbook.h"
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

enum class BookGrouping {
    None,           // one line a book row
    DateAndNumber,  // one line a date and number: amounts summed, the rest from the smallest uid
    Number,         // one line a number over every date up to To (the plain grouped layout)
};

struct BookReportRequest {
    qint64 book = 0;
    QDate from, to;
    BookBranches branches = BookBranches::all();
    BookGrouping grouping = BookGrouping::None;
    QDate yearStart;            // the opening row stands on the day before it
};

struct BookReportRow {
    qint64 uid = 0;             // 0: the book's opening row
    QDate date;
    qint64 dvn = 0, vn = 0;
    Decimal amt, disc, commi, bal;
    QString chqref, name, add1, add2, city;
    QString des[4];
    bool opening() const { return uid == 0; }
};

struct BookReport {
    CashBook book;
    Decimal opening;            // the balance before the first row of the period
    QVector<BookReportRow> rows;
};

// The statements the report sends: the period's opening (rows before From and the book
// account's opening) and the period's rows with the balance. `openingRow` is the book's opening
// as a row of its own when it falls in the period (every branch, From on or before the day
// before the year).
QString bookReportOpeningSql(const CashBook& book, const BookReportRequest& r);
QString bookReportSql(const CashBook& book, const BookReportRequest& r, const Decimal& opening,
                      const std::optional<Decimal>& openingRow);
// Reads the book and its rows. False with the server's reason when a read is refused.
bool readBookReport(const BookReportRequest& r, BookReport& out, QString* why);
