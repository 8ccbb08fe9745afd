#pragma once
// The working financial year (ctx().dtbegfyr to dtendfyr) as every entry tests its date: the
// date boxes of the screens and the procedures that screens and imports share.
#include <QDate>
#include <QString>

bool inWorkingYear(const QDate& d);
// "Date is out of Financial year 01/04/2024 To 31/03/2025"
QString outOfYearText();
// Why a date cannot be an entry's date: "Invalid Date" for an empty or impossible one, the
// out-of-year text for one outside the working year; empty when it can.
QString entryDateRefusal(const QDate& d);
