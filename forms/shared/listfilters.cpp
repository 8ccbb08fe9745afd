/*
 * Builds the row of find boxes of a voucher list, turns a box's value into an SQL condition, and
 * answers questions about the shown voucher from local sets. The boxes and buttons come back in
 * matching order, so one index serves both; no click is connected here.
 */
#include "listfilters.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "sqltext.h"
#include "voucherlist.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

FindArea buildFindArea(QWidget* page, std::initializer_list<FindBoxRow> rows, int freeColumns)
{
    FindArea a;
    a.grid = new QGridLayout(page);
    // The boxes' buttons stand a pixel above and below their boxes.
    a.grid->setContentsMargins(0, 2, 0, 2);
    for (const FindBoxRow& r : rows) {
        txt* box = new txt(QLatin1String(r.box), page, r.type);
        if (r.type == txt::Type::Number) {
            box->setDecimals(0);
            box->onGotevent = [box] { box->setValue(QVariant::fromValue(Decimal())); };
        } else if (r.type == txt::Type::Text) {
            box->onGotevent = [box] { box->setValue(QString()); };
        }
        a.boxes << box;
    }
    for (const FindBoxRow& r : rows) {
        auto* b = new QPushButton(QStringLiteral("Find"), page);
        b->setObjectName(QLatin1String(r.button));
        b->setAutoDefault(false);
        a.buttons << b;
    }
    pairGridSpacing(a.grid);
    // Each box uses up two caption-and-box pairs: its own, and the next one's caption column for
    // its button. Box 0 is at pair 0 with its button at pair 1, box 1 at pair 2 with its button at
    // pair 3.
    int pair = 0;
    for (const FindBoxRow& r : rows) {
        const int at = pair / 2;
        addPair(a.grid, 0, pair, new QLabel(QLatin1String(r.caption), page), a.boxes[at]);
        a.grid->addWidget(a.buttons[at], 0, pairCaptionColumn(pair + 1));
        pair += 2;
    }
    // `pair - 1` is the last button's pair, so the stretch falls behind that button and the free
    // columns.
    a.grid->setColumnStretch(pairCaptionColumn(pair - 1) + 1 + freeColumns, 1);
    return a;
}

QString dateMatch(const txt* box)
{
    const QDate d = box->value().toDate();
    return QStringLiteral("`date` = ") + sqlq(d.isValid() ? dtos(d) : QString());
}

QString yearNumberMatch(const txt* box, const char* column)
{
    // Text that cannot be read as a whole number gives 0, and the match then looks for number 0.
    // The value is a plain integer and needs no quoting.
    const qint64 n = numOf(box->value()).toString(0).toLongLong();
    return QStringLiteral("`date` between %1 and %2 and %3 = %4")
        .arg(sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)), QLatin1String(column), QString::number(n));
}

LineSums lineSums(const QString& lines, const char* pcs, const char* amount)
{
    LineSums s;
    ResultSet* r = local::find(lines);
    s.count = r ? r->rowCount() : 0;
    // Rows count from 1. Without a set the count is 0, so the loop never touches the null `r`.
    for (int i = 1; i <= s.count; ++i) {
        s.pcs += numOf(r->valueAt(i, QLatin1String(pcs)));
        s.amount += numOf(r->valueAt(i, QLatin1String(amount)));
    }
    return s;
}

bool headShown(const VoucherList& list, const QString& head)
{
    ResultSet* h = local::find(head);
    return list.invuid() > 0 && h && h->rowCount() > 0;
}

qint64 voucherBefore(VoucherList& list)
{
    const qint64 shown = list.invuid();
    // The step leaves its answer in the list's own uid, which is why the shown uid is saved first
    // and put back afterwards.
    list.getuid(QStringLiteral("PRV"));
    const qint64 previous = list.invuid();
    list.setInvuid(shown);
    return previous;
}
