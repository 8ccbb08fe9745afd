/*
 * Enters a memo line that joins one bill with three part receipts. Enter in the bill number fills
 * the boxes from billLookup(), leaving a part box recalculates, and computeLine() passes a
 * snapshot of the boxes to combinedInterest() and writes the results back. lineColumns() then
 * turns the boxes into stored columns, and loadLine() reads them again. The tax and the maximum
 * discount have no box: they travel in m_tax and m_maxDisc, so whatever fills or clears the boxes
 * has to look after these two as well.
 */
#include "drshowprdadd.h"

#include "connection.h"
#include "context.h"
#include "lbl.h"
#include "resultset.h"
#include "screenlook.h"
#include "txt.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The first string of an entry is the key by which box(), text(), number() and date() find that
// box in the rest of the class, so a name changed here must change there too.
LineEntryConfig combinedConfig()
{
    LineEntryConfig c;
    c.objectName = QStringLiteral("drshowprdadd");
    c.caption = QStringLiteral("Item Modification Window");
    c.fields = {
        {"bn", "Bill No.", 0, 10},          {"bndt", "Bill Date", 3, 0},        {"bnamt", "Bill Amount", 1, 2, false, true, true},
        {"crdays", "Cr.Days", 1, 0, false, false, true},        {"irate", "Int.Rate", 1, 2},        {"discper", "Max. Disc % ", 1, 2, false, true},
        {"fcode", "Firm Code", 0, 6, false, true}, {"discr", "Disc.in A/c", 1, 2, false, true}, {"intr", "Int. in A/c", 1, 2, false, true},
        {"short", "Short Amount", 1, 2},    {"interest", "Interest", 1, 2},     {"amt", "Final Debit Amt", 1, 2, true},
        {"fyrfrom", "FYR Start Date", 3, 0, false, true}, {"fyrto", "FYR End Date", 3, 0, false, true},
    };
    return c;
}

const QString kNoReceiptDate = QStringLiteral("Receipt date blank not allowed");

} // namespace

drshowprdadd::drshowprdadd(QWidget* parent) : MemoLineScreen(combinedConfig(), parent)
{
    // The year limits are reached by mouse only, so Tab passes them by. They still matter, as
    // billLookup() searches between these two dates.
    for (const char* n : {"fyrfrom", "fyrto"}) box(QLatin1String(n))->setFocusPolicy(Qt::ClickFocus);
    onEnter(QStringLiteral("bn"), [this] { billLookup(); });

    auto* parts = new QGridLayout;
    // Room for each box's setup button.
    for (int c = 1; c <= 3; ++c) parts->setColumnMinimumWidth(c, 180);
    parts->setColumnMinimumWidth(4, 90);
    pairGridSpacing(parts, 3);
    for (int r = 1; r <= 3; ++r) parts->setRowMinimumHeight(r, 27);
    int col = 1;
    for (const char* head : {"Received Amt", "Received On", "Late Days"}) parts->addWidget(new QLabel(QLatin1String(head), this), 0, col++);
    // The part boxes are made after the configured ones, so the tab order has to be threaded by
    // hand. It runs from fcode through amount, date and late days of part 1, then parts 2 and 3,
    // and the setTabOrder() after the loop joins the last box to discr.
    QWidget* before = box(QStringLiteral("fcode"));
    for (int k = 0; k < 3; ++k) {
        parts->addWidget(new QLabel(QStringLiteral("Part ") + QString::number(k + 1), this), k + 1, 0);
        const struct {
            const char* col;
            txt::Type type;
        } boxes[] = {{"recamt", txt::Type::Number}, {"recdate", txt::Type::Date}, {"latedays", txt::Type::Number}};
        for (int b = 0; b < 3; ++b) {
            // part() adds one to the index: k = 0 with "recamt" names the box recamt1, and k = 2
            // gives recamt3. The stored columns bear the same names.
            auto* t = new txt(part(k, boxes[b].col), this, boxes[b].type);
            if (boxes[b].type == txt::Type::Number) t->setDecimals(b == 0 ? 2 : 0);
            else t->datecheck = false;
            t->setFixedWidth(110);
            t->onLostevent = [this] { recalc(); };
            parts->addWidget(t, k + 1, b + 1);
            setTabOrder(before, t);
            before = t;
        }
        addCaption(part(k, "lblday"), QStringLiteral("Day."), parts, k + 1, 4);
        addCaption(part(k, "lblint"), QStringLiteral("Int. : "), parts, k + 1, 5);
    }
    setTabOrder(before, box(QStringLiteral("discr")));
    // The later part's date is held against the earlier one's, each when its own box is left.
    const char* const order[] = {"Second Part Receive date must be higher from first part date",
                                 "Third Part Receive date must be higher from Second part date"};
    // Starts at 1 because part 1 has no predecessor. Equal dates pass, and so does a pair with
    // either date blank: after a first part of 10 May, 9 May is refused and 10 May accepted. The
    // lambda outlives this constructor, so it holds k and the message by value.
    for (int k = 1; k < 3; ++k)
        box(part(k, "recdate"))->refusal = [this, k, why = QLatin1String(order[k - 1])]() -> QString {
            const QDate d = date(part(k, "recdate")), prev = date(part(k - 1, "recdate"));
            return d.isValid() && prev.isValid() && d < prev ? QString(why) : QString();
        };
    addBlock(parts);
    addCaption(QStringLiteral("lblmaxdisc"), QString());
    addCaption(QStringLiteral("lblinterest"), QStringLiteral("Total Int.:"));
}

void drshowprdadd::clearLine()
{
    setText(QStringLiteral("bn"), {});
    setDate(QStringLiteral("bndt"), today());
    // discper and fcode are not in this list and keep what they hold from the line before.
    for (const char* n : {"bnamt", "crdays", "discr", "intr", "short", "interest", "amt"}) setNumber(QLatin1String(n), {});
    for (int k = 0; k < 3; ++k) {
        setNumber(part(k, "recamt"), {});
        setNumber(part(k, "latedays"), {});
        setDate(part(k, "recdate"), {});
    }
    setNumber(QStringLiteral("irate"), masterRate());
    setDate(QStringLiteral("fyrfrom"), ctx().dtbegfyr);
    setDate(QStringLiteral("fyrto"), ctx().dtendfyr);
    // Neither value shows in a box of its own, so a leftover would go unseen: the next bill would
    // be reckoned with the previous bill's tax.
    m_tax = {};
    m_maxDisc = {};
    box(QStringLiteral("bn"))->setFocus();
}

void drshowprdadd::loadLine()
{
    setDate(QStringLiteral("fyrfrom"), ctx().dtbegfyr);
    setDate(QStringLiteral("fyrto"), ctx().dtendfyr);
    const QString name = QStringLiteral("drcombline") + uniq();
    // Without a stored row the boxes stay as they are, apart from the year limits set above. The
    // result set is released by name in both cases, and only after loadCommon() has finished
    // reading from it.
    if (ResultSet* r = storedLine(name)) {
        setText(QStringLiteral("bn"), r->text(QStringLiteral("bn")).trimmed());
        setText(QStringLiteral("fcode"), r->text(QStringLiteral("fcode")).trimmed());
        setDate(QStringLiteral("bndt"), c8tod(r->text(QStringLiteral("bndt")).trimmed()));
        for (const char* n : {"bnamt", "crdays", "discper"}) setNumber(QLatin1String(n), decimalOf(r->value(QLatin1String(n))));
        for (int k = 0; k < 3; ++k) {
            setNumber(part(k, "recamt"), decimalOf(r->value(part(k, "recamt"))));
            setNumber(part(k, "latedays"), decimalOf(r->value(part(k, "latedays"))));
            setDate(part(k, "recdate"), c8tod(r->text(part(k, "recdate")).trimmed()));
        }
        // The tax has to come back with the line, since computeLine() hands it to
        // combinedInterest() and lineColumns() writes it out again on the next save.
        m_tax = decimalOf(r->value(QStringLiteral("lstamt")));
        m_maxDisc = decimalOf(r->value(QStringLiteral("max_damt")));
        loadCommon(r);
    }
    unUSE(name);
    box(QStringLiteral("bn"))->setFocus();
}

// Fills the line in three independent steps: the bill's date, amount and tax if it is found, the
// discount, interest and parts if it has credits, and the credit days and rate in either case. A
// failed lookup is reported and changes nothing.
void drshowprdadd::billLookup()
{
    const MemoBillLookup f = lookupCombinedBill(Connection::get(ctx().compcn), party(), text(QStringLiteral("bn")),
                                                date(QStringLiteral("fyrfrom")), date(QStringLiteral("fyrto")));
    if (!f.ok) {
        msg::serverError(f.error);
        return;
    }
    if (f.billFound) {
        setDate(QStringLiteral("bndt"), f.billDate);
        setNumber(QStringLiteral("bnamt"), f.netamt);
        m_tax = f.lstamt;
    }
    if (f.credits > 0) {
        setNumber(QStringLiteral("discr"), f.disc);
        setNumber(QStringLiteral("intr"), f.intr);
        // With one credit, part 1 is filled, part 2 stays untouched and part 3 gets amount 0 but
        // keeps its date. With two credits, parts 1 and 2 are filled and part 3 is treated the
        // same way.
        for (int k = 0; k < 3; ++k) {
            // A part the bill has no credit for keeps what it holds, but part 3's sum is 0.
            if (f.credits > k) {
                setNumber(part(k, "recamt"), f.parts[k].amount);
                setDate(part(k, "recdate"), f.parts[k].date);
            } else if (k == 2) {
                setNumber(part(k, "recamt"), {});
            }
        }
    }
    setNumber(QStringLiteral("crdays"), Decimal(f.crday));
    setNumber(QStringLiteral("irate"), f.intrate);
    // Receives the same two values just put into the boxes, so the base knows the master's terms
    // even after the user edits them.
    holdMaster(f.crday, f.intrate);
}

// Gathers everything the calculation needs, so combinedInterest() never touches a box. The late
// days are left out on purpose of the data flow: they are a result, not an input.
CombinedLine drshowprdadd::figuresIn() const
{
    CombinedLine l;
    l.bill = number(QStringLiteral("bnamt"));
    l.tax = m_tax;
    l.discPct = number(QStringLiteral("discper"));
    l.rate = number(QStringLiteral("irate"));
    l.discInAc = number(QStringLiteral("discr"));
    l.crdays = whole(QStringLiteral("crdays"));
    l.billDate = date(QStringLiteral("bndt"));
    for (int k = 0; k < 3; ++k) l.parts[k] = {number(part(k, "recamt")), date(part(k, "recdate"))};
    return l;
}

// Overwrites late days, interest, short and final amount on each run, so a figure typed into one
// of these boxes lasts only until the next recalculation. The days and interest of each part
// appear in captions alone and are not stored by lineColumns().
void drshowprdadd::computeLine()
{
    const CombinedFigures f = combinedInterest(figuresIn());
    // Kept for lineColumns(), which stores it as max_damt.
    m_maxDisc = f.maxDisc;
    for (int k = 0; k < 3; ++k) {
        setNumber(part(k, "latedays"), Decimal(f.lateDays[k]));
        captionLabel(part(k, "lblday"))->setText(QStringLiteral("Day.") + QString::number(f.days[k]));
        captionLabel(part(k, "lblint"))->setText(interestText(QStringLiteral("Int. : "), f.partInterest[k]));
    }
    setNumber(QStringLiteral("interest"), f.interest);
    setNumber(QStringLiteral("short"), f.shortAmt);
    setNumber(QStringLiteral("amt"), f.finalAmt);
    captionLabel(QStringLiteral("lblinterest"))->setText(interestText(QStringLiteral("Interest : "), f.interest));
    captionLabel(QStringLiteral("lblmaxdisc"))->setText(f.maxDisc.toString(2) + QStringLiteral(" on taxable ") + f.taxable.toString(2));
}

QVector<SaveCheck> drshowprdadd::saveChecks()
{
    // Wraps a constant text as the callback a check expects. The conditions are lambdas too, so
    // they read the boxes when a check is run, not when the list is built.
    auto fixed = [](const QString& s) { return [s] { return s; }; };
    QVector<SaveCheck> c;
    // Part 1 needs a date even if its amount is 0. Parts 2 and 3 need one only with an amount:
    // 500.00 without a date is refused, 0 without a date passes.
    c.push_back({[this] { return !date(part(0, "recdate")).isValid(); }, fixed(kNoReceiptDate), msg::kError, msg::Icon::Error,
                 box(part(0, "recdate"))});
    // A later part with an amount and no date would carry interest nobody can check.
    for (int k = 1; k < 3; ++k)
        c.push_back({[this, k] { return !number(part(k, "recamt")).isZero() && !date(part(k, "recdate")).isValid(); }, fixed(kNoReceiptDate),
                     msg::kError, msg::Icon::Error, box(part(k, "recdate"))});
    c.push_back({[this] { return text(QStringLiteral("bn")).trimmed().isEmpty(); }, fixed(QStringLiteral("Bill No. Blank Not Allowed")),
                 msg::kError, msg::Icon::Error, box(QStringLiteral("bn"))});
    c.push_back({[this] { return !date(QStringLiteral("bndt")).isValid(); }, fixed(QStringLiteral("Bill Date Blank Not Allowed")),
                 msg::kError, msg::Icon::Error, box(QStringLiteral("bndt"))});
    return c;
}

void drshowprdadd::lineColumns(LineColumns& cols)
{
    // Here `box` is the name of a box and hides the method box(). Amounts go out as text with a
    // fixed number of decimals, two unless the call says otherwise, as it does for discr with
    // three.
    auto amount = [&](const char* col, const QString& box, int dec = 2) { cols.put(QLatin1String(col), number(box).toString(dec)); };
    cols.put(QStringLiteral("enttype"), 0);
    cols.put(QStringLiteral("bn"), text(QStringLiteral("bn")).trimmed());
    cols.put(QStringLiteral("bndt"), d8(date(QStringLiteral("bndt"))));
    amount("bnamt", QStringLiteral("bnamt"));
    cols.put(QStringLiteral("lstamt"), m_tax.toString(2));
    cols.put(QStringLiteral("crdays"), whole(QStringLiteral("crdays")));
    amount("irate", QStringLiteral("irate"));
    amount("discper", QStringLiteral("discper"));
    cols.put(QStringLiteral("max_damt"), m_maxDisc.toString(2));
    cols.put(QStringLiteral("fcode"), text(QStringLiteral("fcode")).trimmed());
    // All three parts are written, used or not, so emptying a part on an existing line also
    // replaces its old values. Dates go through d8(), the form loadLine() reads back with c8tod().
    for (int k = 0; k < 3; ++k) {
        cols.put(part(k, "recamt"), number(part(k, "recamt")).toString(2));
        cols.put(part(k, "recdate"), d8(date(part(k, "recdate"))));
        cols.put(part(k, "latedays"), whole(part(k, "latedays")));
    }
    cols.put(QStringLiteral("avgdays"), QStringLiteral("0"));
    amount("discr", QStringLiteral("discr"), 3);
    amount("intr", QStringLiteral("intr"));
    amount("short", QStringLiteral("short"));
    amount("interest", QStringLiteral("interest"));
    amount("amt", QStringLiteral("amt"));
}
