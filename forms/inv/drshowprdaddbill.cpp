/*
 * Enters a memo line for a bill alone, without receipts. Enter in the bill date looks the bill up
 * and fills amount, credit days and rate; computeLine() then works out the maximum discount and
 * the interest up to the figures shown, and lineColumns() stores the boxes. The bill's tax has no
 * box and lives in m_tax between the lookup and the calculation.
 */
#include "drshowprdaddbill.h"

#include "connection.h"
#include "context.h"
#include "drshowprdaddrec.h"
#include "resultset.h"
#include "txt.h"

#include <QLabel>

namespace {

LineEntryConfig billConfig()
{
    LineEntryConfig c;
    c.objectName = QStringLiteral("drshowprdaddbill");
    c.caption = QStringLiteral("Item Modification Window (Only Bills)");
    c.fields = {
        {"bn", "Bill No.", 0, 10},          {"bndt", "Bill Date", 3, 0},        {"bnamt", "Bill Amount", 1, 2, false, true, true},
        {"crdays", "Cr.Days", 1, 0, false, false, true},        {"irate", "Int.Rate", 1, 2},        {"discper", "Max Disc%", 1, 2, false, true},
        {"discr", "Disc.in A/c", 1, 2, false, true}, {"intr", "Int. in A/c", 1, 2, false, true},
        {"short", "Short Amount", 1, 2},    {"interest", "Interest", 1, 2},     {"amt", "Final Debit Amt", 1, 2, true},
    };
    return c;
}

} // namespace

drshowprdaddbill::drshowprdaddbill(QWidget* parent) : MemoLineScreen(billConfig(), parent)
{
    // Clearing the rate to 0 never touches the master.
    m_rateQuestionOnZero = false;
    // The lookup hangs on the date box, not the number box, because lookupMemoBill() is given both
    // number and date, and the date is entered second.
    onEnter(QStringLiteral("bndt"), [this] { billLookup(); });
    addCaption(QStringLiteral("lblinterest"), QStringLiteral("Interest"));
}

void drshowprdaddbill::clearLine()
{
    setText(QStringLiteral("bn"), {});
    setDate(QStringLiteral("bndt"), today());
    // discper is not reset, so the percentage carries over to the next line.
    for (const char* n : {"bnamt", "crdays", "discr", "intr", "short", "interest", "amt"}) setNumber(QLatin1String(n), {});
    setNumber(QStringLiteral("irate"), masterRate());
    // Keeps the tax of the last bill out of the next one's calculation.
    m_tax = {};
    box(QStringLiteral("bn"))->setFocus();
}

void drshowprdaddbill::loadLine()
{
    const QString name = QStringLiteral("drbillline") + uniq();
    if (ResultSet* r = storedLine(name)) {
        setText(QStringLiteral("bn"), r->text(QStringLiteral("bn")).trimmed());
        setDate(QStringLiteral("bndt"), c8tod(r->text(QStringLiteral("bndt")).trimmed()));
        for (const char* n : {"bnamt", "crdays", "discper"}) setNumber(QLatin1String(n), decimalOf(r->value(QLatin1String(n))));
        loadCommon(r);
    }
    unUSE(name);
    // lineColumns() does not write m_tax, so there is none to restore: a loaded line starts from 0
    // and gets its tax once billLookup() finds the bill.
    m_tax = {};
    box(QStringLiteral("bn"))->setFocus();
}

void drshowprdaddbill::billLookup()
{
    const MemoBillLookup f = lookupMemoBill(Connection::get(ctx().compcn), party(), text(QStringLiteral("bn")), date(QStringLiteral("bndt")));
    if (!f.ok) {
        msg::serverError(f.error);
        return;
    }
    // An unknown bill leaves the typed amount alone, yet the credit days and rate below are still
    // filled in. After a failed lookup nothing changes.
    if (f.billFound) {
        setNumber(QStringLiteral("bnamt"), f.netamt);
        m_tax = f.lstamt;
    }
    setNumber(QStringLiteral("crdays"), Decimal(f.crday));
    setNumber(QStringLiteral("irate"), f.intrate);
    holdMaster(f.crday, f.intrate);
}

void drshowprdaddbill::computeLine()
{
    // This line has no receipt date, so the memo's own date is passed along with the bill date and
    // credit days.
    const BillLineFigures f = billLineInterest(number(QStringLiteral("bnamt")), m_tax, number(QStringLiteral("discper")),
                                               number(QStringLiteral("irate")), date(QStringLiteral("bndt")), whole(QStringLiteral("crdays")),
                                               memoDate());
    // The maximum discount is only a proposal for an empty box. With a maximum of 120, a 0 becomes
    // 120, while a 75 already there stays 75. The interest goes into the caption and leaves the
    // interest box as it is.
    if (number(QStringLiteral("discr")).isZero()) setNumber(QStringLiteral("discr"), f.maxDisc);
    captionLabel(QStringLiteral("lblinterest"))->setText(interestText(QStringLiteral("Interest : "), f.interest));
}

QVector<SaveCheck> drshowprdaddbill::saveChecks()
{
    // Holds only a pointer to the text, so it must be given string literals, which outlive the
    // returned checks.
    auto fixed = [](const char* s) { return [t = QLatin1String(s)] { return QString(t); }; };
    return {
        {[this] { return text(QStringLiteral("bn")).trimmed().isEmpty(); }, fixed("Bill No. Blank Not Allowed"), msg::kError,
         msg::Icon::Error, box(QStringLiteral("bn"))},
        {[this] { return !date(QStringLiteral("bndt")).isValid(); }, fixed("Bill Date Blank Not Allowed"), msg::kError, msg::Icon::Error,
         box(QStringLiteral("bndt"))},
        {[this] { return number(QStringLiteral("bnamt")).isZero(); }, fixed("Bill Amount Zero Not Allowed"), msg::kError, msg::Icon::Error,
         box(QStringLiteral("bnamt"))},
    };
}

void drshowprdaddbill::lineColumns(LineColumns& cols)
{
    // Entry type 1 marks a bill-only line; the combined and plain-format screens store 0.
    cols.put(QStringLiteral("enttype"), 1);
    cols.put(QStringLiteral("bn"), text(QStringLiteral("bn")).trimmed());
    cols.put(QStringLiteral("bndt"), d8(date(QStringLiteral("bndt"))));
    cols.put(QStringLiteral("bnamt"), number(QStringLiteral("bnamt")).toString(2));
    cols.put(QStringLiteral("crdays"), whole(QStringLiteral("crdays")));
    cols.put(QStringLiteral("irate"), number(QStringLiteral("irate")).toString(2));
    cols.put(QStringLiteral("discper"), number(QStringLiteral("discper")).toString(2));
    blankMemoParts(cols, false);
    // Three decimals, as on the combined line, while the other amounts are stored with two.
    cols.put(QStringLiteral("discr"), number(QStringLiteral("discr")).toString(3));
    for (const char* n : {"intr", "short", "interest", "amt"}) cols.put(QLatin1String(n), number(QLatin1String(n)).toString(2));
}
