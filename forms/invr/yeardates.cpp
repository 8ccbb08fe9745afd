/*
 * Clamps a starting date to the working year held in ctx() and builds checked date boxes from it.
 */
#include "yeardates.h"
#include "context.h"
#include "txt.h"

QDate intoWorkingYear(const QDate& start)
{
    const QDate first = ctx().dtbegfyr, last = ctx().dtendfyr;
    // An invalid start sorts before every valid date, so it too becomes the first day.
    if (first.isValid() && start < first) return first;
    if (last.isValid() && start > last) return last;
    return start;
}

txt* yearDateBox(QWidget* parent, const QString& name, const QDate& start)
{
    auto* box = new txt(name, parent, txt::Type::Date);
    box->datecheck = true;
    box->setValue(intoWorkingYear(start));
    box->setMaximumWidth(120);
    return box;
}

QDate boxDate(const txt* box) { return box ? box->value().toDate() : QDate(); }
