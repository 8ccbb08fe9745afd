#pragma once
// The From and To boxes of the reports that take their period in two plain date boxes: each
// refuses a date outside the working financial year when it is left, and starts inside it.
#include <QDate>
#include <QString>

class QWidget;
class txt;

// `start` moved into the working financial year (the nearer end when it lies outside).
QDate intoWorkingYear(const QDate& start);
// A date box of the working year starting at `start` (moved into the year).
txt* yearDateBox(QWidget* parent, const QString& name, const QDate& start);
// Its date; the empty date when it holds none.
QDate boxDate(const txt* box);
