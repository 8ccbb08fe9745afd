#include "drshowprdaddrec.h"

#include "resultset.h"
#include "txt.h"

#include <QLabel>

namespace {

LineEntryConfig receiptConfig()
{
    LineEntryConfig c;
    c.objectName = QStringLiteral("drshowprdaddrec");
    c.caption = QStringLiteral("Item Modification Window ( Only Received)");
    c.fields = {
        {"recamt1", "Received Amt", 1, 2, false, true}, {"recdate1", "Received On", 3, 0, false, true},
        {"latedays1", "Days", 1, 0, false, true},       {"irate", "Int.Rate", 1, 2},
        {"discr", "Disc.in A/c", 1, 2},                 {"intr", "Int. in A/c", 1, 2},
        {"short", "Short Amount", 1, 2},                {"interest", "Interest", 1, 2},
        {"amt", "Final Debit Amt", 1, 2, true},
    };
    return c;
}

} // namespace

void blankMemoParts(LineColumns& cols, bool keepReceipt)
{
    if (!keepReceipt) {
        cols.put(QStringLiteral("recamt1"), QStringLiteral("0.00"));
        cols.put(QStringLiteral("recdate1"), QString());
        cols.put(QStringLiteral("latedays1"), 0);
    }
    for (const char* k : {"2", "3"}) {
        cols.put(QStringLiteral("recamt") + QLatin1String(k), QStringLiteral("0.00"));
        cols.put(QStringLiteral("recdate") + QLatin1String(k), QString());
        cols.put(QStringLiteral("latedays") + QLatin1String(k), 0);
    }
}

drshowprdaddrec::drshowprdaddrec(QWidget* parent) : MemoLineScreen(receiptConfig(), parent)
{
    addCaption(QStringLiteral("lblint"), QStringLiteral("Int. :"));
}

void drshowprdaddrec::clearLine()
{
    for (const char* n : {"recamt1", "latedays1", "discr", "intr", "short", "interest", "amt"}) setNumber(QLatin1String(n), {});
    setDate(QStringLiteral("recdate1"), {});
    setNumber(QStringLiteral("irate"), masterRate());
    box(QStringLiteral("recdate1"))->setFocus();
}

void drshowprdaddrec::loadLine()
{
    const QString name = QStringLiteral("drrecline") + uniq();
    if (ResultSet* r = storedLine(name)) {
        for (const char* n : {"recamt1", "latedays1"}) setNumber(QLatin1String(n), decimalOf(r->value(QLatin1String(n))));
        setDate(QStringLiteral("recdate1"), c8tod(r->text(QStringLiteral("recdate1")).trimmed()));
        loadCommon(r);
    }
    unUSE(name);
    box(QStringLiteral("recdate1"))->setFocus();
}

void drshowprdaddrec::computeLine()
{
    const ReceiptLineFigures f =
        receiptLineInterest(number(QStringLiteral("recamt1")), number(QStringLiteral("irate")), date(QStringLiteral("recdate1")), memoDate());
    setNumber(QStringLiteral("latedays1"), Decimal(f.days));
    captionLabel(QStringLiteral("lblint"))->setText(interestText(QStringLiteral("Int. : "), f.interest));
}

QVector<SaveCheck> drshowprdaddrec::saveChecks()
{
    auto fixed = [](const char* s) { return [t = QLatin1String(s)] { return QString(t); }; };
    return {
        {[this] { return number(QStringLiteral("recamt1")).isZero(); }, fixed("Received Amount Zero not allowed"), msg::kError,
         msg::Icon::Error, box(QStringLiteral("recamt1"))},
        {[this] { return !date(QStringLiteral("recdate1")).isValid(); }, fixed("Received Date Blank Not Allowed"), msg::kError,
         msg::Icon::Error, box(QStringLiteral("recdate1"))},
    };
}

void drshowprdaddrec::lineColumns(LineColumns& cols)
{
    cols.put(QStringLiteral("enttype"), 2);
    cols.put(QStringLiteral("bn"), QString());
    cols.put(QStringLiteral("bndt"), QString());
    cols.put(QStringLiteral("bnamt"), QStringLiteral("0.00"));
    cols.put(QStringLiteral("crdays"), 0);
    cols.put(QStringLiteral("irate"), number(QStringLiteral("irate")).toString(2));
    cols.put(QStringLiteral("recamt1"), number(QStringLiteral("recamt1")).toString(2));
    cols.put(QStringLiteral("recdate1"), d8(date(QStringLiteral("recdate1"))));
    cols.put(QStringLiteral("latedays1"), whole(QStringLiteral("latedays1")));
    blankMemoParts(cols, true);
    cols.put(QStringLiteral("discr"), number(QStringLiteral("discr")).toString(3));
    for (const char* n : {"intr", "short", "interest", "amt"}) cols.put(QLatin1String(n), number(QLatin1String(n)).toString(2));
}
