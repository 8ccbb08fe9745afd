/*
 * A report screen whose bill number range follows its date range. Leaving the To date runs
 * fillBillRange(), which puts the lowest and highest bill number of those dates into the two
 * boxes, where the user may narrow them. billRangeStands() checks the boxes, and
 * invoiceCondition() turns dates and numbers into the SQL condition for a report's query.
 */
#include "billrange.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "stepping.h"
#include "txt.h"
#include <QHBoxLayout>

namespace {

ReportScreen::Options billRangeOptions(const QString& objectName, const QString& caption)
{
    ReportScreen::Options o;
    o.objectName = objectName;
    o.caption = caption;
    o.emptyMessage = QStringLiteral("No Transction");
    o.emptyTitle = QStringLiteral("ZAV::Error");
    return o;
}

} // namespace

txt* wholeNumberBox(QWidget* parent, const char* name)
{
    auto* b = new txt(QString::fromLatin1(name), parent, txt::Type::Number);
    b->setDecimals(0);
    b->setNumberRule(10, false);
    b->setValue(QVariant::fromValue(Decimal()));
    b->setFixedWidth(110);
    return b;
}

// The query must yield two numbers per row, low then high. Without a row, or after an error, the
// targets keep their values, so callers set them beforehand.
bool readLowHigh(const QString& sql, qint64* low, qint64* high)
{
    Connection* c = Connection::get(ctx().compcn);
    if (c && c->forEachRow(sql, [&](const RawRow& r) {
            *low = r.integer(0);
            *high = r.integer(1);
        }) >= 0)
        return true;
    msg::serverError(c ? c->lastError() : QString());
    return false;
}

BillRangeScreen::BillRangeScreen(const QString& objectName, const QString& caption, QWidget* parent)
    : ReportScreen(billRangeOptions(objectName, caption), parent)
{
    // Each box keeps room on its right and a pixel above and below for its Setup button.
    auto row = [this](const QString& caption, txt* box) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 2, 0, 2);
        h->addWidget(box);
        h->addSpacing(72);
        h->addStretch(1);
        addRow(caption, w);
    };
    m_from = wholeNumberBox(this, "balefrom");
    m_to = wholeNumberBox(this, "baleto");
    row(QStringLiteral("Inv. From"), m_from);
    row(QStringLiteral("Inv. To"), m_to);
    // Runs on leaving the box, so it replaces bounds typed earlier.
    dateRange()->setToLeaveAction([this] { fillBillRange(); });
}

qint64 BillRangeScreen::fromBill() const { return numOf(m_from->value()).toLongLong(); }
qint64 BillRangeScreen::toBill() const { return numOf(m_to->value()).toLongLong(); }

// Bill numbers are stored as text, where '9' sorts above '10', so they are compared by their
// number. The filled range and the report's condition both use this expression and so agree on
// which bills are inside.
QString BillRangeScreen::billNumberSql(const QString& column) { return leadingNumberSql(QStringLiteral("TRIM(%1)").arg(column)); }

QString BillRangeScreen::invoiceCondition(const QString& alias) const
{
    // Both ranges include their ends. The values go into one arg() call, so a percent sign inside
    // one of them is not taken for a placeholder.
    return QStringLiteral("%1.date BETWEEN %2 AND %3 AND %4 BETWEEN %5 AND %6")
        .arg(alias, sqlq(dtos(fromDate())), sqlq(dtos(toDate())), billNumberSql(alias + QStringLiteral(".bn")),
             QString::number(fromBill()), QString::number(toBill()));
}

void BillRangeScreen::fillBillRange()
{
    const QString n = billNumberSql(QStringLiteral("bn"));
    qint64 low = 0, high = 0;
    // With no bills in the period, COALESCE turns the NULLs into 0 and both boxes show 0. If the
    // query fails, they keep what they had.
    if (!readLowHigh(QStringLiteral("SELECT COALESCE(MIN(%1), 0), COALESCE(MAX(%1), 0) FROM tslsh WHERE date BETWEEN %2 AND %3")
                         .arg(n, sqlq(dtos(fromDate())), sqlq(dtos(toDate()))),
                     &low, &high))
        return;
    m_from->setValue(QVariant::fromValue(Decimal(low)));
    m_to->setValue(QVariant::fromValue(Decimal(high)));
}

// Equal bounds are allowed: 5 to 5 selects one number, while 7 to 5 is refused and the cursor goes
// to the From box.
bool BillRangeScreen::billRangeStands()
{
    if (toBill() >= fromBill()) return true;
    msg::error(QStringLiteral("Bills From and To Range Invalid"), QStringLiteral("ZAV:Error"));
    m_from->setFocus(Qt::OtherFocusReason);
    return false;
}
