/*
 * Runs a modal dialog that spreads one voucher amount over a party's outstanding bills. The open
 * items live in a shared local result set named by the request; ticks, edits and new references
 * write straight into that set, and the on-screen list is a sorted copy rebuilt after each change.
 * Amounts are signed, credit positive and debit negative, and the signed adjustments must add up
 * to the voucher amount before a normal exit is allowed. A mode (idle, edit, new reference)
 * decides which fields are open and whether the checks on leaving a field run. On leaving, the set
 * keeps the adjustments, and a flag in the request tells of an abort.
 */
#include "accbilldue.h"
#include "acclist.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "lbl.h"
#include "masterbase.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include <QCheckBox>
#include <QHash>
#include <QSet>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// One alias serves the short-lived queries of load() and readBillValues(), so each result must be
// released with unUSE before the next query takes the name.
const QString kParty = QStringLiteral("billdue_party");
// Joins bill number and date into one key. A control character is used because it does not turn up
// in typed bill numbers, so number "1" with date "220240101" cannot match number "12" with date
// "20240101".
const QString kSeparator = QStringLiteral("\x1f");
const QString kNoDisc = QStringLiteral("Disc.  %");

QString S(const char* s) { return QString::fromLatin1(s); }

// A setting whose missing value counts as its stated default.
bool yes(const char* name, bool fallback)
{
    const QString n = S(name);
    return hasSetting(n) ? setting(n).toBool() : fallback;
}

// Only the first eight characters are read, so a stored date followed by a time still parses.
// Blank or malformed text gives an invalid QDate, which is why callers test isValid() before
// counting days.
QDate day8(const QString& s) { return QDate::fromString(s.trimmed().left(8), QStringLiteral("yyyyMMdd")); }

// Rounding to two decimals on the way out keeps the zero tests and comparisons of the checks
// exact.
Decimal amountOf(const txt* box) { return box->value().value<Decimal>().rounded(2); }
void put(txt* box, const Decimal& v) { box->setValue(QVariant::fromValue(v)); }

QString amountText(const Decimal& v) { return tn(v, 12, 2).trimmed(); }

} // namespace

// Order matters here: the boxes and labels must exist before setMode() and load() touch them, and
// the key filter goes on last so that it reaches each child built above.
accbilldue::accbilldue(BillDueRequest& req, QWidget* parent) : QDialog(parent), m_req(req)
{
    // The counter gives each window its own view name, so a second window opened while the first
    // is alive does not overwrite its list. The destructor releases the name.
    static int windows = 0;
    m_view = QStringLiteral("billdue_view%1").arg(++windows);
    setObjectName(S("accbilldue"));
    setWindowTitle(S("Bill to Bill Outstanding"));
    plainModalScreen(this);
    m_req.aborted = false;
    // Display-only depends on DispOnly being present at all, not on the value it holds.
    m_dispOnly = req.DispOnly.has_value();
    m_trading = ctx().cmpsoftmode == 2;
    // Allowances can be switched off only in trading mode. Elsewhere m_noAllowances stays false,
    // and editItem() relies on that when it puts the focus on the percent box.
    m_noAllowances = m_trading && !yes("DISCINB2BW", true);
    m_multi = yes("OSMULTIACS", false);
    m_schemeAuto = yes("SCHINBNADJ", false);
    m_discAuto = yes("DISCINBNADJ", true);
    // The target sum in signed form: an amount of 1000 becomes +1000 (credit side) when recvbl21
    // is set and -1000 (debit side) otherwise. The recamt column must add up to this figure.
    m_A = (req.recvbl21 ? req.amt21 : -req.amt21).rounded(2);
    // The first as-on date is kept apart so that unticking Advance Payment can return to it.
    m_firstAsOn = m_asOn = billDueAsOn(req);

    m_list = new clist(S("clist1"), this);
    m_list->setTitle(S("Outstanding"));
    m_list->setColnos(13);
    m_list->setColwdth(S("90,75,110,90,25,30,90,25,70,60,60,60,60"));
    m_list->setColhdng(S("B.N.,Date,Disc.in.Bill,Amount,C/D,Sel,Adjust Amt,C/D,Disc,Intr,TDS,Scheme,Ret/Adj"));
    m_list->setMinimumSize(900, 260);
    // The fields follow the list only while idle. During an edit a row change must not overwrite
    // what has been typed; m_cur remembers which record the edit belongs to.
    connect(m_list->list1(), &lst::interactiveChange, this, [this] { if (m_mode == Mode::Idle) showItem(); });

    auto number = [this](const char* name, int digits, int dec) {
        auto* t = new txt(S(name), this, txt::Type::Number);
        t->setDecimals(dec);
        numberMask(t, digits, dec);
        t->setFixedWidth(100);
        return t;
    };
    m_bn = new txt(S("txtbn"), this);
    m_bn->setMaxLength(20);
    m_bn->setFixedWidth(130);
    m_bndt = new txt(S("txtbndt"), this, txt::Type::Date);
    m_bndt->datecheck = false;
    m_bndt->setFixedWidth(100);
    m_amt = number("txtamt", 7, 2);
    m_side = new txt(S("txtcd"), this);
    m_side->setMaxLength(1);
    m_side->setFixedWidth(30);
    m_pct = number("txtdiscper", 2, 2);
    m_pct->setFixedWidth(60);
    m_disc = number("txtdisc", 7, 2);
    m_intr = number("txtintr", 7, 2);
    m_tds = number("txttds", 7, 2);
    m_scheme = number("txtscheme", 7, 2);
    m_ret = number("txtsretadj", 7, 2);
    m_remark = new txt(S("txtremark"), this);
    m_remark->setMaxLength(100);
    m_remark->setFixedWidth(380);
    m_billAmt = shownBox(S("txtbillamt"), this, 100);
    m_billSide = shownBox(S("txtbillcd"), this, 30);

    // The checks on leaving a field are guarded by the mode, since in idle mode the boxes merely
    // show stored values and a recalculation would replace them.
    m_amt->onLostevent = [this] { if (m_mode != Mode::Idle) amountCheck(); };
    m_side->onLostevent = [this] {
        if (m_mode == Mode::Idle) return;
        if (sideValid(m_side)) amountCheck();
        else m_side->setFocus(Qt::OtherFocusReason);
    };
    // A zero percent is skipped, because amountCheck() would otherwise derive the discount again
    // and overwrite one typed by hand.
    m_pct->onLostevent = [this] { if (m_mode != Mode::Idle && !amountOf(m_pct).isZero()) amountCheck(); };
    // The limit is tested first; only an accepted discount goes on to discountLeft(), which works
    // out the scheme from it.
    m_disc->onLostevent = [this] {
        if (m_mode == Mode::Idle) return;
        if (maximaValid()) discountLeft();
        else m_disc->setFocus(Qt::OtherFocusReason);
    };
    for (txt* t : {m_intr, m_scheme})
        t->onLostevent = [this, t] { if (m_mode != Mode::Idle && !maximaValid()) t->setFocus(Qt::OtherFocusReason); };

    m_total = shownBox(S("txttotal"), this, 110);
    m_toAdjust = shownBox(S("txttoadjust"), this, 110);
    m_diff = shownBox(S("txtdiff"), this, 110);
    m_sumAdj = shownBox(S("txtsumadj"), this, 110);   // the whole amount can be adjusted
    m_sumDisc = shownBox(S("txtsumdisc"), this, 70);
    m_sumIntr = shownBox(S("txtsumintr"), this, 60);
    m_sumTds = shownBox(S("txtsumtds"), this, 60);
    m_sumScheme = shownBox(S("txtsumscheme"), this, 60);
    m_sumRet = shownBox(S("txtsumret"), this, 60);

    auto label = [this](const char* name, const QString& caption) { return new lbl(S(name), this, caption); };
    m_lblDiff = label("lbldiff", S("Difference"));
    m_lblCredit = label("lblcrnote", S("."));
    m_lblDays = label("lbldays", S("Days :"));
    m_lblDisc = label("lbldiscper", kNoDisc);
    m_lblInt = label("lblint", S("INT: "));
    m_lblDue = label("lbldue", QString());
    m_lblAddLess = label("lbladdless", QString());
    m_lblAnalysis = label("lblanalysis", S("."));
    m_lblF10 = label("lblf10", S("Exit Without Save Press F10"));
    m_lblSettled = label("lblsettled", S("ADJ. SETTELD CAN'T SHOW IN O/S"));
    m_lblSettled->setVisible(false);
    m_picture = new QLabel(this);
    m_picture->setObjectName(S("imgcrnote"));
    m_picture->setPixmap(QPixmap(S("graphics/right.bmp")));
    m_picture->setVisible(false);

    auto button = [this](const char* name, const QString& caption, auto fn) {
        auto* b = new btn(S(name), this, caption);
        // In a QDialog, Enter would otherwise press an auto-default button, so finishing a field
        // with Enter could trigger a command.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, fn);
        return b;
    };
    m_save = button("cmdsave", S("Save"), [this] { saveItem(); });
    m_exit = button("cmdexit", S("Exit"), [this] { exitWindow(); });
    m_clear = button("cmdclear", S("Clear Data (Delte all adj. and make fresh o/s)"), [this] { clearData(); });
    m_newPart = button("cmdnewpart", S("Save As New Part"), [this] { saveAsNewPart(); });
    m_retAdj = button("cmdretadj", S("Ret.Adj.(auto)"), [this] { returnAdjust(); });
    m_detail = button("cmddetail", S("Get Detail of Vch F7"), [this] { sourceVoucher(); });
    m_advance = new QCheckBox(S("Advance Payment"), this);
    m_advance->setObjectName(S("chkadvance"));
    m_analysis = new QCheckBox(S("Calculate Average Days and payment analysis"), this);
    m_analysis->setObjectName(S("chkanalysis"));
    m_analysis->setChecked(true);
    // The clicked signal is used rather than toggled: it does not fire when setAdvance() or
    // setAnalysis() calls setChecked(), so the handlers do not call themselves again.
    connect(m_advance, &QCheckBox::clicked, this, [this](bool on) { setAdvance(on); });
    connect(m_analysis, &QCheckBox::clicked, this, [this](bool on) { setAnalysis(on); });

    // Layout: list, totals, the item's fields, the commands.
    auto* totals = new QHBoxLayout;
    totals->addWidget(label("lbltotals", S("Totals:")));
    totals->addWidget(m_total);
    totals->addSpacing(12);
    totals->addWidget(label("lbladjs", S("Adjustments:")));
    for (QLineEdit* e : {m_sumAdj, m_sumDisc, m_sumIntr, m_sumTds, m_sumScheme, m_sumRet}) totals->addWidget(e);
    totals->addStretch(1);
    auto* state = new QHBoxLayout;
    state->addWidget(label("lbltoadjust", S("Total Amount to Adjust")));
    state->addWidget(m_toAdjust);
    state->addSpacing(12);
    state->addWidget(m_lblDiff);
    state->addWidget(m_diff);
    state->addSpacing(12);
    state->addWidget(m_picture);
    state->addWidget(m_lblCredit);
    state->addWidget(m_retAdj);
    state->addStretch(1);
    state->addWidget(label("lblpart", S("ALL PART AMOUNT IS IN TOP OF LIST")));

    // Two rows of boxes, each label above its box; each box leaves room for its setup button.
    auto* fields = new QGridLayout;
    int row = 0, col = 0;
    auto field = [&](const char* name, const QString& caption, QWidget* w) {
        fields->addWidget(label(name, caption), row, col, 1, 2);
        fields->addWidget(w, row + 1, col);
        fields->addItem(new QSpacerItem(qobject_cast<txt*>(w) ? 52 : 6, 1), row + 1, col + 1);
        col += 2;
    };
    field("lblbn", S("Bill No"), m_bn);
    field("lblbndt", S("Date"), m_bndt);
    field("lblbillamt", S("Bill Amount"), m_billAmt);
    field("lblbillcd", S("C/D"), m_billSide);
    field("lblamt", S("Adjust Amt"), m_amt);
    field("lblcd", S("C/D"), m_side);
    row = 2;
    col = 0;
    field("lblpct", S("Disc %"), m_pct);
    field("lbldisc", S("Discount"), m_disc);
    field("lblintr", S("Interest"), m_intr);
    field("lbltds", S("TDS"), m_tds);
    field("lblscheme", S("Scheme"), m_scheme);
    field("lblret", S("Return/Cr Note Adj."), m_ret);
    fields->addWidget(label("lblretnote", S("To Less Rec. Amt in Comm. Statement")), row + 1, col);
    fields->setColumnStretch(col + 1, 1);
    auto* more = new QHBoxLayout;
    more->addWidget(label("lblremark", S("Remark")));
    more->addWidget(m_remark);
    more->addSpacing(52);
    more->addStretch(1);
    auto* info = new QHBoxLayout;
    for (QLabel* l : {static_cast<QLabel*>(m_lblDue), static_cast<QLabel*>(m_lblDays), static_cast<QLabel*>(m_lblDisc),
                      static_cast<QLabel*>(m_lblInt), static_cast<QLabel*>(m_lblAddLess)})
        info->addWidget(l);
    info->addStretch(1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_advance);
    boxes->addWidget(m_analysis);
    boxes->addWidget(m_lblAnalysis, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_save, m_clear, m_newPart, m_detail, m_exit}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_lblSettled);
    buttons->addWidget(m_lblF10);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addWidget(m_list, 1);
    body->addLayout(totals);
    body->addLayout(state);
    body->addLayout(fields);
    body->addLayout(more);
    body->addLayout(info);
    body->addLayout(boxes);
    body->addLayout(buttons);
    m_heading = screenHeading(windowTitle(), this);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->addWidget(m_heading);
    main->addLayout(body);

    const QString sub = req.bkSub21.trimmed().toUpper();
    // The same test as in abortWindow(): the F10 hint shows just for the vouchers on which F10
    // works. Change both together.
    m_lblF10->setVisible(sub.startsWith(u'C') || sub.startsWith(u'B') || sub.startsWith(u'J'));
    for (txt* t : {m_bn, m_bndt, m_amt, m_side, m_pct, m_disc, m_intr, m_tds, m_scheme, m_ret, m_remark}) t->init();
    setMode(Mode::Idle);
    load();
    // The filter sits on each child because a key goes first to the widget that has the focus, and
    // a text box could consume it before the dialog sees it.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

accbilldue::~accbilldue()
{
    unUSE(m_view);
}

// ---- Loading -------------------------------------------------------------------------------

void accbilldue::load()
{
    Connection* c = Connection::get(ctx().compcn);
    qint64 party = m_req.mas21;
    if (c && c->query(QStringLiteral("SELECT name, add1, city, intrate, crday FROM mas WHERE id = %1")
                          .arg(idText(party)),
                      kParty) >= 0) {
        if (ResultSet* r = rs(kParty); r && r->first()) {
            setWindowTitle(QStringLiteral("PARTY :%1,%2,%3")
                               .arg(r->text(S("name")).trimmed(), r->text(S("add1")).trimmed(), r->text(S("city")).trimmed()));
            m_rate = r->num(S("intrate"));
            m_crday = int(r->integer(S("crday")));
        }
        unUSE(kParty);
    }
    // A party without an interest rate is reckoned at 24 percent. A rate of exactly zero cannot be
    // told from a missing one and gets the same default.
    if (m_rate.isZero()) m_rate = 24;
    m_heading->setText(windowTitle());
    m_creditBooks.clear();
    // These book ids decide which items count as credit notes in creditNoteTotal(). The notpost
    // condition applies to the SCR books alone; PUR books qualify by bktype.
    if (c && c->query(S("SELECT id FROM mbook WHERE (notpost = 0 AND book = 'SCR') OR (book = 'PUR' AND bktype = 1)"), kParty) >= 0) {
        ResultSet* r = rs(kParty);
        for (int i = 1; i <= r->rowCount(); ++i) {
            r->go(i);
            m_creditBooks << r->integer(S("id"));
        }
        unUSE(kParty);
    }
    // A set still open shows the adjustments made earlier; the server is not read.
    if (!rs(m_req.idf1)) {
        const BillDueLoad how = loadOpenItems(m_req, m_asOn);
        if (how != BillDueLoad::Ok) {
            if (how == BillDueLoad::NoSet) msg::error(kNoBillDueSet, S("ZAV::Error"));
            else msg::serverError(c ? c->lastError() : QString());
            return;
        }
    }
    m_loaded = true;
    m_toAdjust->setText(amountText(m_A.abs()));
    rebuildList();
    chooseRow(0);
    m_list->list1()->setFocus(Qt::OtherFocusReason);
}

// Throws away the working set with the adjustments in it and reads the items afresh. The set has
// to be closed before load(), which would otherwise find it open and keep the old items. The bill
// values are marked unread so that the analysis fetches them again too.
void accbilldue::reload()
{
    unUSE(m_req.idf1);
    m_valuesRead = false;
    setMode(Mode::Idle);
    m_loaded = false;
    load();
    if (!m_loaded) leave();   // it has said why
}

// Serves both the mouse and Alt+A. A click arrives with the box already changed, the key does not,
// hence the comparison before setChecked(). The as-on date becomes today's when on, and the items
// are read again for it, which drops adjustments not yet saved.
void accbilldue::setAdvance(bool on)
{
    if (m_advance->isChecked() != on) m_advance->setChecked(on);
    m_asOn = on ? dtos(QDate::currentDate()) : m_firstAsOn;
    reload();
}

void accbilldue::setAnalysis(bool on)
{
    if (m_analysis->isChecked() != on) m_analysis->setChecked(on);
    // Passing the current advance state keeps the as-on date in step with its box while the items
    // are reloaded.
    setAdvance(m_advance->isChecked());
}

// ---- The list ------------------------------------------------------------------------------

void accbilldue::rebuildList()
{
    ResultSet* set = rs(m_req.idf1);
    if (!set) return;
    // The selection is kept by position, not by bill: if rows were added or removed, the same
    // position may hold another item afterwards.
    const int keep = currentRow();
    // With several discount accounts the discount can be negative, so its sign is shown; otherwise
    // only the size matters.
    const QString disc = m_multi ? S("printf('%9.2f', IFNULL(disc, 0))") : S("printf('%9.2f', ABS(IFNULL(disc, 0)))");
    // Items on the voucher's own side come first, for example credit items when recvbl21 is set.
    // The rest, including new references with amount zero, follow by date and number.
    const QString first = m_req.recvbl21 ? S("IFNULL(s.amt, 0) > 0") : S("IFNULL(s.amt, 0) < 0");
    // The view is sorted differently from the set, so rno carries each row's place in the set,
    // counted by rowid. recnoOfRow() depends on it: a third list row may well be record 7 of the
    // set.
    const QString sql = QStringLiteral(
        "SELECT TRIM(bn) AS bn, substr(bndt, 7, 2) || '/' || substr(bndt, 5, 2) || '/' || substr(bndt, 1, 4) AS bndt,"
        " CASE WHEN ROUND(IFNULL(bnadlamt, 0), 2) <> 0 THEN printf('%9.2f', bnadlamt) || ' %' || printf('%6.2f', bnadlamt * 100.0 / ABS(amt))"
        " ELSE printf('%9.2f', 0) || '       ' END AS dib,"
        " printf('%12.2f', ABS(IFNULL(amt, 0))) AS amount,"
        " CASE WHEN ROUND(IFNULL(amt, 0), 2) > 0 THEN 'C' WHEN ROUND(IFNULL(amt, 0), 2) < 0 THEN 'D' ELSE '' END AS cd,"
        " CASE WHEN IFNULL(tik, 0) <> 0 THEN '#' ELSE '' END AS sel,"
        " printf('%12.2f', ABS(IFNULL(recamt, 0))) AS adj,"
        " CASE WHEN ROUND(IFNULL(recamt, 0), 2) > 0 THEN 'C' WHEN ROUND(IFNULL(recamt, 0), 2) < 0 THEN 'D' ELSE '' END AS adjcd,"
        " %1 AS disc, printf('%9.2f', ABS(IFNULL(intr, 0))) AS intr, printf('%9.2f', ABS(IFNULL(tds, 0))) AS tds,"
        " printf('%9.2f', ABS(IFNULL(bcomm, 0))) AS scheme, printf('%9.2f', ABS(IFNULL(sretadj, 0))) AS ret,"
        " (SELECT COUNT(*) FROM %3 x WHERE x.rowid <= s.rowid) AS rno"
        " FROM %3 s ORDER BY CASE WHEN %2 THEN 0 ELSE 1 END, s.bndt, TRIM(s.bn)")
                            .arg(disc, first, set->table());
    local::selectInto(sql, m_view);
    lst* l = m_list->list1();
    const QStringList cols{S("bn"), S("bndt"), S("dib"), S("amount"), S("cd"), S("sel"), S("adj"), S("adjcd"),
                           S("disc"), S("intr"), S("tds"), S("scheme"), S("ret")};
    // Once the list is bound to this view a requery is enough; the columns are set only the first
    // time.
    if (l->rowModel()->alias().compare(m_view, Qt::CaseInsensitive) == 0 && l->rowModel()->columnCount() > 0) l->requery();
    else l->setRowSource(m_view, cols);
    if (keep >= 0 && keep < rowCount()) l->setCurrentRow(keep);
    showTotals();
}

int accbilldue::rowCount() const
{
    ResultSet* v = rs(m_view);
    return v ? v->rowCount() : 0;
}

int accbilldue::currentRow() const { return m_list->list1()->currentRow(); }

// Turns a list row, counted from 0, into a record number of the set, counted from 1. The result 0
// means no such row, and callers must test for it before go().
int accbilldue::recnoOfRow(int row) const
{
    ResultSet* v = rs(m_view);
    if (!v || row < 0 || row >= v->rowCount()) return 0;
    return int(v->valueAt(row + 1, S("rno")).toLongLong());
}

// Returns false for a row outside the list, such as row 0 of an empty one. The fields are
// refreshed only when idle, for the same reason as in the list's change handler.
bool accbilldue::chooseRow(int row)
{
    if (row < 0 || row >= rowCount()) return false;
    m_list->list1()->setCurrentRow(row);
    if (m_mode == Mode::Idle) showItem();
    return true;
}

// Adjusted so far minus target, signed. With a target of +1000 and 600 adjusted it is -400: on the
// credit side a negative result means money still to place. With a target of -1000 the open part
// shows as positive instead.
Decimal accbilldue::difference() const
{
    ResultSet* set = rs(m_req.idf1);
    Decimal sum;
    if (set)
        for (int i = 1; i <= set->rowCount(); ++i) sum += paisa(set->valueAt(i, S("recamt")));
    return sum - m_A;
}

bool accbilldue::creditNoteBook(qint64 book) const { return m_creditBooks.contains(book); }

// Adds the full amount of each credit note item that takes part in the adjustment, not the part of
// it adjusted. It is zero unless recvbl21 is set, which hides the return adjustment controls in
// showTotals().
Decimal accbilldue::creditNoteTotal() const
{
    ResultSet* set = rs(m_req.idf1);
    Decimal total;
    if (!set || !m_req.recvbl21) return total;
    for (int i = 1; i <= set->rowCount(); ++i)
        if (!paisa(set->valueAt(i, S("recamt"))).isZero() && creditNoteBook(set->valueAt(i, S("id_mbook")).toLongLong()))
            total += paisa(set->valueAt(i, S("amt"))).abs();
    return total;
}

void accbilldue::showTotals()
{
    ResultSet* set = rs(m_req.idf1);
    if (!set) return;
    Decimal amt, rec, disc, intr, tds, scheme, ret;
    for (int i = 1; i <= set->rowCount(); ++i) {
        amt += paisa(set->valueAt(i, S("amt"))).abs();
        // Only recamt is summed with its sign, because opposite adjustments must cancel out to be
        // compared with the target. The other columns are totals of size.
        rec += paisa(set->valueAt(i, S("recamt")));
        disc += paisa(set->valueAt(i, S("disc"))).abs();
        intr += paisa(set->valueAt(i, S("intr"))).abs();
        tds += paisa(set->valueAt(i, S("tds"))).abs();
        scheme += paisa(set->valueAt(i, S("bcomm"))).abs();
        ret += paisa(set->valueAt(i, S("sretadj"))).abs();
    }
    m_total->setText(amountText(amt));
    m_sumAdj->setText(amountText(rec.abs()));
    m_sumDisc->setText(amountText(disc));
    m_sumIntr->setText(amountText(intr));
    m_sumTds->setText(amountText(tds));
    m_sumScheme->setText(amountText(scheme));
    m_sumRet->setText(amountText(ret));
    const Decimal d = rec - m_A;
    m_diff->setText(amountText(d));
    m_diff->setVisible(!d.isZero());
    m_lblDiff->setVisible(!d.isZero());
    const Decimal cn = creditNoteTotal();
    m_lblCredit->setText(cn.isZero() ? S(".") : S("Total Goods Ret/Cr.Note/Adj in Rec Amt:") + cn.toString(2));
    m_picture->setVisible(!cn.isZero());
    // Visibility also governs the shortcut: handleKey() ignores Alt+R while this button is hidden.
    m_retAdj->setVisible(!cn.isZero());
    analysis();
}

// The fields show the current item.
void accbilldue::showItem()
{
    ResultSet* set = rs(m_req.idf1);
    const int rec = recnoOfRow(currentRow());
    if (!set || !rec || !set->go(rec)) return;
    const Decimal amt = paisa(set->value(S("amt"))), recamt = paisa(set->value(S("recamt")));
    const Decimal B = amt.abs();
    m_bn->setValue(set->text(S("bn")).trimmed());
    m_bndt->setValue(day8(set->text(S("bndt"))));
    m_billAmt->setText(amountText(B));
    m_billSide->setText(QString(billSide(amt)).trimmed());
    m_side->setValue(QString(billSide(recamt)).trimmed());
    put(m_amt, recamt.abs());
    // The percent is an input that amountCheck() turns into a discount and then clears; it is not
    // stored, so there is nothing to show.
    put(m_pct, Decimal());
    put(m_disc, paisa(set->value(S("disc"))).abs());
    put(m_intr, paisa(set->value(S("intr"))).abs());
    put(m_tds, paisa(set->value(S("tds"))).abs());
    put(m_scheme, paisa(set->value(S("bcomm"))).abs());
    put(m_ret, paisa(set->value(S("sretadj"))).abs());
    // The remark is taken from drrem if that holds text or drnote is non-zero, otherwise from
    // crrem. saveItem() writes drrem and blanks crrem.
    const bool dr = !paisa(set->value(S("drnote"))).isZero() || !set->text(S("drrem")).trimmed().isEmpty();
    m_remark->setValue(set->text(dr ? S("drrem") : S("crrem")).trimmed());

    // Days are counted to the request's reference date, not to the clock, so reopening the same
    // voucher later gives the same figures.
    const QDate today = day8(m_req.refdt21), billDate = day8(set->text(S("bndt")));
    QDate due = set->date(S("duedate"));
    // The two 1990 dates are treated as "no due date", and the bill date takes their place.
    if (!due.isValid() || due == QDate(1990, 1, 1) || due == QDate(1990, 12, 31)) due = billDate;
    // The credit days come off the days past the due date: 40 days past with 30 credit days leaves
    // 10. A bill still within its credit days gives a negative count and so a negative interest.
    const qint64 late = due.isValid() && today.isValid() ? due.daysTo(today) - m_crday : 0;
    const Decimal interest = interestFor(B, m_rate, late, 2);
    m_lblDue->setText(S("Due Date: ") + dtoc(due));
    m_lblInt->setText(QStringLiteral("INT: %1 @ %2 % Late.Days:%3")
                          .arg(padNum(interest, 12, 2), m_rate.toString(2), Decimal(static_cast<long long>(late)).toString(2)));
    const qint64 days = billDate.isValid() && today.isValid() ? billDate.daysTo(today) : 0;
    m_lblDays->setText(S("Days :") + QString::number(days));
    const Decimal disc = amountOf(m_disc);
    m_lblDisc->setText(S("Disc. ") + (B.isZero() ? Decimal() : disc * Decimal(100) / B).toString(2) + S("%"));
    const Decimal addLess = paisa(set->value(S("bnadlamt")));
    m_lblAddLess->setText(addLess.isZero() ? QString()
                                           : S("Add/Less In Invoice: ") + padNum(addLess, 15, 2) + S("@ ")
                                                 + (B.isZero() ? Decimal() : addLess * Decimal(100) / B).toString(2) + S("%"));
}

// ---- Keys ----------------------------------------------------------------------------------

bool accbilldue::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Space ticks only in the list; elsewhere it types.
        if (k->key() == Qt::Key_Space && o != m_list->list1() && k->modifiers() == Qt::NoModifier) return QDialog::eventFilter(o, e);
        if (handleKey(k->key(), k->modifiers())) return true;
    }
    return QDialog::eventFilter(o, e);
}

// Returns true for each key it claims, even when the command is not available at the moment, so
// that Alt+S with Save disabled does not fall through to the focused box.
bool accbilldue::handleKey(int key, Qt::KeyboardModifiers mods)
{
    if (mods & Qt::AltModifier) {
        switch (key) {
        case Qt::Key_S: if (m_save->isEnabled()) saveItem(); return true;
        case Qt::Key_X: exitWindow(); return true;
        case Qt::Key_C: clearData(); return true;
        case Qt::Key_N: saveAsNewPart(); return true;
        case Qt::Key_R: if (m_retAdj->isVisible()) returnAdjust(); return true;
        case Qt::Key_G: sourceVoucher(); return true;
        case Qt::Key_A: setAdvance(!m_advance->isChecked()); return true;
        default: return false;
        }
    }
    switch (key) {
    case Qt::Key_Space:
        if (!(m_dispOnly && m_trading)) tick();
        return true;
    case Qt::Key_F2: newReference(); return true;
    case Qt::Key_F3: editItem(); return true;
    case Qt::Key_F7: sourceVoucher(); return true;
    case Qt::Key_F10: abortWindow(); return true;
    case Qt::Key_F12: settle(); return true;
    case Qt::Key_Escape: return true;   // the window ends by Exit or F10 only
    default: return false;
    }
}

// ---- Commands ------------------------------------------------------------------------------

void accbilldue::setMode(Mode m)
{
    m_mode = m;
    for (txt* t : {m_bn, m_bndt, m_amt, m_side, m_pct, m_disc, m_intr, m_tds, m_scheme, m_ret, m_remark}) t->setEnabled(false);
    m_save->setEnabled(false);
    if (m == Mode::Idle) return;
    for (txt* t : {m_amt, m_side, m_remark}) t->setEnabled(true);
    m_save->setEnabled(true);
    if (m == Mode::NewReference) {
        m_remark->setEnabled(false);
        for (txt* t : {m_bn, m_bndt}) t->setEnabled(true);
        // A new reference has no bill behind it, so the allowance boxes stay closed and only
        // number, date, amount and side can be entered.
        return;
    }
    if (!m_noAllowances) {
        for (txt* t : {m_pct, m_disc, m_ret}) t->setEnabled(true);
        // With several discount accounts, interest, TDS and scheme are closed; only percent,
        // discount and return adjustment remain.
        for (txt* t : {m_intr, m_tds, m_scheme}) t->setEnabled(!m_multi);
    }
}

// Toggles the current item: a ticked one is set back to zero, an unticked one gets an amount
// worked out from the bill and the open difference. All rows that share its number and date
// receive the same values. Display-only blocks this only in trading mode.
void accbilldue::tick()
{
    if (m_dispOnly && m_trading) return;
    ResultSet* set = rs(m_req.idf1);
    const int rec = recnoOfRow(currentRow());
    if (!set || !rec || !set->go(rec)) return;
    const QString key = set->text(S("bn")).trimmed() + kSeparator + set->text(S("bndt")).trimmed();
    const bool ticked = !paisa(set->valueAt(rec, S("tik"))).isZero();
    const Decimal amt = paisa(set->value(S("amt")));
    const Decimal B = amt.abs(), D = difference();
    const bool credit = amt > Decimal(), recv = m_req.recvbl21;
    Decimal P, disc;
    // An item on the voucher's own side is set off in full with the opposite sign, which enlarges
    // what the remaining bills can take. A credit item of 200 with recvbl21 set gives -200.
    if (recv && credit) P = -B;
    else if (!recv && !credit) P = B;
    else if (D.isNegative()) {
        // Example with a target of +1000 and nothing placed, so D is -1000: a debit bill of 1200
        // gets 1000 and the missing 200 becomes discount, while a bill of 700 gets 700 and leaves
        // 300 for the next tick.
        if (!credit) {
            if (B > D.abs()) { P = D.abs(); disc = B - D.abs(); }
            else P = B;
        } else P = B > D.abs() ? D : -B;
    } else P = credit ? -B : B;
    // Without allowances, or with several discount accounts, the shortfall is not booked as
    // discount; the rest of the bill is left unadjusted.
    if (m_noAllowances || m_multi) disc = Decimal();
    for (int i = 1; i <= set->rowCount(); ++i) {
        set->go(i);
        if (set->text(S("bn")).trimmed() + kSeparator + set->text(S("bndt")).trimmed() != key) continue;
        set->setValue(S("recamt"), QVariant::fromValue(ticked ? Decimal() : P));
        set->setValue(S("tik"), ticked ? 0 : 1);
        set->setValue(S("disc"), QVariant::fromValue(ticked ? Decimal() : disc));
    }
    rebuildList();
    showItem();
}

// Opens the current item for editing. The fields are filled from the set first and m_cur is
// recorded, since the list may move afterwards. An item without an adjustment gets a proposed
// amount.
void accbilldue::editItem()
{
    if (m_dispOnly) return;
    ResultSet* set = rs(m_req.idf1);
    const int rec = recnoOfRow(currentRow());
    if (!set || !rec) return;
    setMode(Mode::Idle);
    showItem();
    m_cur = rec;
    setMode(Mode::Edit);
    if (m_remark->text().trimmed().isEmpty()) m_remark->setValue(m_req.nar21);
    m_maxDisc = m_maxIntr = m_maxTds = m_maxScheme = Decimal();
    if (amountOf(m_amt).isZero()) {
        // R is what is left to place: the target less the adjustments on the voucher's side, plus
        // those on the other. With target 1000, one bill at C 600 and a return at D 100, R is 1000
        // - 600 + 100 = 500.
        Decimal R = m_A.abs();
        for (int i = 1; i <= set->rowCount(); ++i) {
            const Decimal r = paisa(set->valueAt(i, S("recamt")));
            const QChar side = billSide(r);
            if (side == (m_req.recvbl21 ? u'D' : u'C')) R += r.abs();
            else R -= r.abs();
        }
        R = R.abs();
        set->go(rec);
        const Decimal B = paisa(set->value(S("amt"))).abs();
        const bool onAccount = set->text(S("bn")).trimmed().startsWith(S("ON"), Qt::CaseInsensitive);
        // The proposal is capped at the bill, so with 500 left a bill of 300 gets 300. Items whose
        // number starts with ON take the whole rest, as their own amount sets no limit.
        put(m_amt, onAccount ? R : std::min(B, R));
        m_side->setValue(m_req.recvbl21 ? S("C") : S("D"));
    }
    if (m_trading) m_amt->setFocus(Qt::OtherFocusReason);
    else m_pct->setFocus(Qt::OtherFocusReason);
}

// Starts an entry for a number not in the list, proposing the full voucher amount. m_cur is 0
// because no record exists yet. The bill amount is shown as zero, which makes amountCheck() take
// its path without allowances and keep the maxima at zero.
void accbilldue::newReference()
{
    if (m_dispOnly) return;
    setMode(Mode::NewReference);
    m_cur = 0;
    m_bn->setValue(proposePartNumber(m_req.mas21, m_asOn, m_req.recvbl21, PartNumbering::Window, m_req.idf1, m_req.refdt21));
    for (txt* t : {m_disc, m_intr, m_tds, m_scheme, m_ret, m_pct}) put(t, Decimal());
    m_billAmt->setText(amountText(Decimal()));
    m_billSide->clear();
    m_remark->setValue(m_req.nar21);
    m_bndt->setValue(day8(m_req.refdt21));
    put(m_amt, m_A.abs());
    m_side->setValue(m_req.recvbl21 && !m_A.isNegative() ? S("C") : S("D"));
    m_maxDisc = m_maxIntr = m_maxTds = m_maxScheme = Decimal();
    m_bn->setFocus(Qt::OtherFocusReason);
}

// Writes the upper-case letter back into the box, so a typed "c" is accepted and later comparisons
// with C or D hold.
bool accbilldue::sideValid(txt* box)
{
    const QString s = box->text().trimmed().toUpper();
    box->setValue(s);
    if (s == u"C" || s == u"D") return true;
    msg::error(S("Only C or D Allowed, C=Credit,D=Debit"));
    return false;
}

// Derives discount or interest from the gap between bill and adjusted amount, and sets the maxima
// that maximaValid() tests. It runs when the amount, the side or a non-zero percent is left, and
// overwrites the allowance boxes each time, so these are to be typed after the amount.
void accbilldue::amountCheck()
{
    const Decimal B = Decimal::fromString(m_billAmt->text()).rounded(2);
    Decimal P = amountOf(m_amt);
    const QString billCd = m_billSide->text().trimmed(), adjCd = m_side->text().trimmed().toUpper();
    const QString bn = m_bn->text().trimmed();
    auto noAllowance = [this] { m_maxDisc = m_maxIntr = m_maxTds = m_maxScheme = Decimal(); m_lblDisc->setText(kNoDisc); };
    // An adjustment on the bill's own side increases the balance instead of paying it, so no
    // allowance can arise from it.
    if (!billCd.isEmpty() && adjCd == billCd) {
        for (txt* t : {m_disc, m_intr, m_pct, m_tds}) put(t, Decimal());
        noAllowance();
        return;
    }
    // Without a bill amount there is no gap to measure, and returning here also protects the
    // division by B further down.
    if (bn.startsWith(S("ON"), Qt::CaseInsensitive) || B.isZero()) {
        put(m_pct, Decimal());
        noAllowance();
        return;
    }
    Decimal disc, intr, tds;
    if (m_noAllowances) {
        put(m_pct, Decimal());
        m_maxDisc = Decimal();
    } else {
        const Decimal pct = amountOf(m_pct);
        if (!pct.isZero()) {
            // The discount from a percent is rounded to whole units: 2.5 percent of 1010 is 25.25,
            // so the discount is 25 and the amount becomes 985. Clearing the percent afterwards
            // keeps it from being applied again the next time a field is left.
            disc = (pct * B / Decimal(100)).rounded(0);
            P = B - disc;
            put(m_amt, P);
            put(m_pct, Decimal());
        }
        if (B > P) {
            // A short payment is taken as discount: bill 1000, amount 950, discount 50. For
            // business type 5 nothing is proposed, but the maximum of 50 is still recorded.
            disc = ctx().busstype == 5 ? Decimal() : B - P;
            m_maxDisc = B - P;
        } else {
            put(m_pct, Decimal());
            disc = Decimal();
            // An overpayment is taken as interest: bill 1000, amount 1060, interest 60. With
            // several discount accounts it is held as a discount of -60 instead.
            intr = P - B;
            if (m_multi) { disc = B - P; intr = Decimal(); }
            m_maxDisc = Decimal();
        }
        // With automatic discount off the box is left at zero, while m_maxDisc keeps the gap found
        // above.
        if (!m_discAuto) disc = Decimal();
    }
    m_maxIntr = intr;
    m_maxTds = tds;
    put(m_disc, disc);
    put(m_intr, intr);
    // No TDS is worked out here, so this clears the box; a TDS amount has to be entered after the
    // amount, side and percent.
    put(m_tds, tds);
    m_lblDisc->setText(S("Disc. ") + (disc * Decimal(100) / B).toString(2) + S("%"));
    const QDate billDate = m_bndt->value().toDate(), today = day8(m_req.refdt21);
    m_lblDays->setText(S("Days :") + QString::number(billDate.isValid() && today.isValid() ? billDate.daysTo(today) : 0));
}

// Runs after a discount has been accepted. If automatic scheme is on, what neither the payment nor
// the discount covers becomes the scheme: bill 1000, amount 900, discount 60 gives scheme 40. In
// other cases the scheme box is cleared.
void accbilldue::discountLeft()
{
    const Decimal B = Decimal::fromString(m_billAmt->text()).rounded(2), P = amountOf(m_amt);
    Decimal disc = amountOf(m_disc);
    Decimal S0;
    if (m_schemeAuto && !disc.isZero() && !P.isZero()) {
        const Decimal s = B - P - disc;
        if (s > Decimal()) S0 = s;
    }
    put(m_scheme, S0);
    m_maxScheme = S0;
    if (!m_multi) return;
    ResultSet* set = rs(m_req.idf1);
    if (!disc.isZero()) {
        // The split window is not part of this system: it hands back no split, so the
        // discount is given up.
        runScreen(S("forms\\acc\\accbilldue_multiacs"));
        put(m_disc, Decimal());
        disc = Decimal();
    }
    // With no discount left, the five split accounts of the edited record are blanked so that an
    // earlier split does not stay behind. A new reference has m_cur 0 and is skipped.
    if (disc.isZero() && set && m_cur && set->go(m_cur)) {
        for (const char* s : {"a", "b", "c", "d", "e"}) {
            const QString x = S(s);
            set->setValue(S("id_mas_adj") + x, 0);
            set->setValue(S("adjamt") + x, 0);
            set->setValue(S("adjrem") + x, QString());
        }
    }
}

// The limits bind only while a new reference is entered; an edit is checked by its total in
// saveItem(). A value equal to its maximum passes, and business type 5 has no limit on interest.
bool accbilldue::maximaValid()
{
    if (m_mode != Mode::NewReference) return true;
    const std::tuple<txt*, Decimal, const char*> checks[] = {
        {m_disc, m_maxDisc, "Maximum Discount "}, {m_intr, m_maxIntr, "Maximum Interest "}, {m_scheme, m_maxScheme, "Maximum Scheme "}};
    for (const auto& [box, max, text] : checks) {
        if (box == m_intr && ctx().busstype == 5) continue;
        if (amountOf(box) > max) {
            msg::error(S(text) + max.toString(2));
            return false;
        }
    }
    return true;
}

// Writes the fields into the set and returns to idle. When a check fails it returns false with the
// mode unchanged, so the user can correct the entry.
bool accbilldue::saveItem()
{
    if (m_mode == Mode::Idle) return false;
    ResultSet* set = rs(m_req.idf1);
    if (!set) return false;
    if (!sideValid(m_side) || !maximaValid()) return false;
    // Amounts are typed without a sign and the side supplies it. Adjustment, discount, interest
    // and TDS are stored signed; scheme and return adjustment are stored as typed.
    const Decimal f = m_side->text().trimmed() == u"D" ? Decimal(-1) : Decimal(1);
    const Decimal P = amountOf(m_amt), disc = amountOf(m_disc), intr = amountOf(m_intr), tds = amountOf(m_tds),
                  scheme = amountOf(m_scheme), ret = amountOf(m_ret);
    const Decimal B = Decimal::fromString(m_billAmt->text()).rounded(2);
    const QString bn = m_bn->text().trimmed();
    const QString remark = m_remark->text().trimmed().left(100);
    if (m_mode == Mode::Edit && m_req.recvbl21) {
        const Decimal T = P + disc + scheme + tds - intr, O = disc + scheme + tds - intr;
        // Payment and allowances together may not exceed the bill: 960 plus a discount of 50
        // against 1000 is 10 too much and is refused. Interest is subtracted, so 1010 with
        // interest 10 passes. A plain overpayment without allowances is let through, and so is an
        // item with bill amount zero.
        if ((B - T).isNegative() && !T.isZero() && !B.isZero() && !O.isZero()) {
            msg::error(S("Difference in Adjustment :") + (B - T).toString(2));
            return false;
        }
    }
    if (m_mode == Mode::NewReference) {
        // A new reference must not repeat a number already in the set, whatever its date or letter
        // case.
        for (int i = 1; i <= set->rowCount(); ++i)
            if (set->valueAt(i, S("bn")).toString().trimmed().compare(bn, Qt::CaseInsensitive) == 0) {
                msg::error(S("Refrence ") + bn + S(" already in due list"), S("ZAV:Eror"));
                return false;
            }
        // A zero amount appends nothing, yet the entry still ends normally. The record is stored
        // with amt 0 and isnewadj 1, the pair by which clearSet() recognises it.
        if (!P.isZero()) {
            const QString date8 = dtos(m_bndt->value().toDate());
            set->append({{S("bn"), bn}, {S("bndt"), date8}, {S("date"), date8}, {S("amt"), 0},
                         {S("recamt"), QVariant::fromValue(P * f)}, {S("disc"), QVariant::fromValue(disc * f)},
                         {S("intr"), QVariant::fromValue(intr * f)}, {S("tds"), QVariant::fromValue(tds * f)},
                         {S("bcomm"), QVariant::fromValue(scheme)}, {S("isnewadj"), 1}, {S("drrem"), remark},
                         {S("sretadj"), QVariant::fromValue(ret)}, {S("crnote"), 0}, {S("drnote"), 0}, {S("crrem"), QString()}});
        }
    } else if (set->go(m_cur)) {
        // The key is taken before the loop, because go() moves the current record. Each row with
        // the same number and date gets the same values, as in tick().
        const QString key = set->text(S("bn")).trimmed() + kSeparator + set->text(S("bndt")).trimmed();
        for (int i = 1; i <= set->rowCount(); ++i) {
            set->go(i);
            if (set->text(S("bn")).trimmed() + kSeparator + set->text(S("bndt")).trimmed() != key) continue;
            set->setValue(S("recamt"), QVariant::fromValue(P * f));
            set->setValue(S("disc"), QVariant::fromValue(disc * f));
            set->setValue(S("intr"), QVariant::fromValue(intr * f));
            set->setValue(S("tds"), QVariant::fromValue(tds * f));
            set->setValue(S("bcomm"), QVariant::fromValue(scheme));
            set->setValue(S("sretadj"), QVariant::fromValue(ret));
            set->setValue(S("crnote"), 0);
            set->setValue(S("drnote"), 0);
            set->setValue(S("crrem"), QString());
            set->setValue(S("drrem"), remark);
        }
    }
    setMode(Mode::Idle);
    m_cur = 0;
    rebuildList();
    showItem();
    m_list->list1()->setFocus(Qt::OtherFocusReason);
    return true;
}

// Resets the set to no adjustments without asking and without refreshing the list; both callers
// confirm first and rebuild afterwards.
void accbilldue::clearSet()
{
    ResultSet* set = rs(m_req.idf1);
    if (!set) return;
    // The loop runs backwards because deleting a record shifts those after it; going forwards
    // would skip the one that moves into the gap.
    for (int i = set->rowCount(); i >= 1; --i) {
        set->go(i);
        // This voucher's saved new references go, and so do the new references made here,
        // which hold nothing once their adjustment is gone.
        const bool own = set->integer(S("uid")) == m_req.uid21 && set->integer(S("id_mbook")) == m_req.bkCode21;
        const bool madeHere = set->integer(S("isnewadj")) == 1 && paisa(set->value(S("amt"))).isZero();
        if (own || madeHere) {
            set->deleteRow();
            continue;
        }
        for (const char* c : {"recamt", "disc", "intr", "tds", "crnote", "drnote", "bcomm", "sretadj", "tik"})
            set->setValue(S(c), 0);
        for (const char* c : {"crrem", "drrem"}) set->setValue(S(c), QString());
    }
}

void accbilldue::clearData()
{
    if (m_dispOnly || !rs(m_req.idf1)) return;
    if (!msg::confirm(S("Clear all Out Standing"), msg::kError, true)) return;
    clearSet();
    setMode(Mode::Idle);
    rebuildList();
    showItem();
}

// Drops all adjustments and places the whole signed amount on one new reference, so the difference
// becomes zero and exitWindow() will let the user leave.
void accbilldue::saveAsNewPart()
{
    ResultSet* set = rs(m_req.idf1);
    if (m_dispOnly || !set) return;
    if (!msg::confirm(S("Clear all Out Standing"), msg::kError, true)) return;
    clearSet();
    // The number is requested after clearSet(), when the references that were just removed are no
    // longer in the set handed to it.
    const QString bn = proposePartNumber(m_req.mas21, m_asOn, m_req.recvbl21, PartNumbering::Window, m_req.idf1, m_req.refdt21);
    set->append({{S("bn"), bn}, {S("bndt"), m_req.refdt21}, {S("date"), m_req.refdt21}, {S("amt"), 0},
                 {S("recamt"), QVariant::fromValue(m_A)}, {S("disc"), 0}, {S("intr"), 0}, {S("tds"), 0}, {S("bcomm"), 0},
                 {S("isnewadj"), 1}, {S("drrem"), QString()}, {S("sretamt"), 0}, {S("sretadj"), 0}});
    setMode(Mode::Idle);
    rebuildList();
    showItem();
}

// Spreads the credit note total over the debit items being adjusted, in list order, and records
// each share in sretadj. It leaves recamt alone, so the difference does not change. It also runs
// on every normal exit and replaces a return amount typed by hand on the rows it reaches.
void accbilldue::returnAdjust()
{
    if (m_req.bkSub21.trimmed().compare(S("ADJ"), Qt::CaseInsensitive) == 0 || !m_req.recvbl21) return;
    Decimal rest = creditNoteTotal();
    if (rest.isZero()) return;
    ResultSet* set = rs(m_req.idf1);
    for (int row = 0; row < rowCount() && rest > Decimal(); ++row) {
        const int rec = recnoOfRow(row);
        if (!set->go(rec)) continue;
        const Decimal amt = paisa(set->value(S("amt")));
        if (!amt.isNegative() || paisa(set->value(S("recamt"))).isZero()) continue;
        // Each bill takes at most its taxable amount, or its full amount if none is stored. A
        // total of 500 over bills with caps 300 and 400 gives 300 and 200.
        Decimal cap = paisa(set->value(S("taxonamt")));
        if (cap.isZero()) cap = amt.abs();
        const Decimal take = std::min(rest, cap);
        set->setValue(S("sretadj"), QVariant::fromValue(take));
        rest -= take;
    }
    rebuildList();
}

// The normal way out, also used by Alt+X and by closing the window. It returns false and stays
// open while the difference is not zero; a display-only or unloaded window leaves without the
// check.
bool accbilldue::exitWindow()
{
    if (m_dispOnly || !m_loaded) {
        leave();
        return true;
    }
    returnAdjust();
    if (!difference().isZero()) {
        msg::error(S("Amount Not Adjusted Completly "));
        return false;
    }
    leave();
    return true;
}

// Leaves without requiring a zero difference, for vouchers whose bkSub21 starts with C, B or J.
// Nothing in the set is undone here, so the caller has to look at m_req.aborted.
void accbilldue::abortWindow()
{
    const QString sub = m_req.bkSub21.trimmed().toUpper();
    if (!(sub.startsWith(u'C') || sub.startsWith(u'B') || sub.startsWith(u'J'))) return;
    m_req.aborted = true;
    leave();
}

void accbilldue::leave()
{
    // Raised before done() so that a reject() arriving while the dialog closes goes to QDialog
    // instead of starting exitWindow() again. The result is Accepted on every path through here,
    // including an abort.
    m_closing = true;
    done(QDialog::Accepted);
}

// Marks as settled each item whose adjustment and discount do not add up to zero. Items without
// either keep their billsett value, and the method does not take a mark away.
void accbilldue::settle()
{
    if (m_dispOnly) return;
    ResultSet* set = rs(m_req.idf1);
    if (!set) return;
    for (int i = 1; i <= set->rowCount(); ++i) {
        set->go(i);
        if (!(paisa(set->value(S("recamt"))) + paisa(set->value(S("disc")))).isZero()) set->setValue(S("billsett"), 1);
    }
    m_lblSettled->setVisible(true);
}

void accbilldue::sourceVoucher()
{
    const QString sub = m_req.bkSub21.trimmed().toUpper();
    if (sub == u"SCR" || sub == u"SCD") return;
    ResultSet* set = rs(m_req.idf1);
    const int rec = recnoOfRow(currentRow());
    if (!set || !rec || !set->go(rec)) return;
    openSourceVoucher(set->integer(S("uid")), set->integer(S("id_mbook")));
    // The list may have been rebuilt by a screen that reads the same names.
    rebuildList();
}

// The bill values of the party's items, read once a load: the sales invoice's net amount, else
// the bill's first debit row that is not this voucher's; less what credit notes noted on it.
void accbilldue::readBillValues()
{
    m_values.clear();
    // Set before the connection is tested, so a failed read is not tried again on each rebuild of
    // the list; reload() clears it.
    m_valuesRead = true;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return;
    const QString party = idText(m_req.mas21);
    QHash<QString, Decimal> sales, firstDebit, notes;
    if (c->query(QStringLiteral("SELECT TRIM(bn) AS bn, date, netamt FROM tslsh WHERE id_mas = %1 ORDER BY uid").arg(party), kParty) >= 0) {
        ResultSet* r = rs(kParty);
        for (int i = 1; i <= r->rowCount(); ++i) {
            r->go(i);
            const QString key = r->text(S("bn")).trimmed() + kSeparator + r->text(S("date")).trimmed();
            // The first invoice by uid wins when a number and date occur twice.
            if (!sales.contains(key)) sales.insert(key, paisa(r->value(S("netamt"))));
        }
        unUSE(kParty);
    }
    if (c->query(QStringLiteral("SELECT TRIM(o.bn) AS bn, o.bndt, o.amt, o.uid, o.id_mbook, o.vn, IFNULL(b.book, '') AS book"
                                " FROM olgr o LEFT JOIN mbook b ON b.id = o.id_mbook WHERE o.id_mas = %1 ORDER BY o.euid")
                     .arg(party),
                 kParty) >= 0) {
        ResultSet* r = rs(kParty);
        for (int i = 1; i <= r->rowCount(); ++i) {
            r->go(i);
            const QString key = r->text(S("bn")).trimmed() + kSeparator + r->text(S("bndt")).trimmed();
            const Decimal amt = paisa(r->value(S("amt")));
            const bool mine = r->integer(S("uid")) == m_req.uid21 && r->integer(S("id_mbook")) == m_req.bkCode21;
            if (amt.isNegative() && !mine && !firstDebit.contains(key)) firstDebit.insert(key, amt.abs());
            // Notes are summed with their sign, credit positive, from SCR rows that have vn 0. An
            // invoice of 1180 with a note of 180 ends up with a value of 1000.
            if (r->integer(S("vn")) == 0 && r->text(S("book")).trimmed().compare(S("SCR"), Qt::CaseInsensitive) == 0)
                notes[key] += amt;
        }
        unUSE(kParty);
    }
    // Only keys with an invoice or a debit row get a value. A key known from notes alone is left
    // out and reads as zero in analysis().
    QSet<QString> keys(sales.keyBegin(), sales.keyEnd());
    for (auto it = firstDebit.cbegin(); it != firstDebit.cend(); ++it) keys.insert(it.key());
    for (const QString& k : keys) m_values.insert(k, sales.value(k, firstDebit.value(k)) - notes.value(k));
}

// Computes the average discount and the average payment days of the items being adjusted, weighted
// by amount. Called from showTotals(), it works on the set as it stands; the bill values are
// fetched on first use only.
void accbilldue::analysis()
{
    if (!m_req.recvbl21) {
        m_lblAnalysis->setText(S("."));
        return;
    }
    if (!m_analysis->isChecked()) return;
    if (!m_valuesRead) readBillValues();
    ResultSet* set = rs(m_req.idf1);
    if (!set) return;
    const QDate today = day8(m_req.refdt21);
    Decimal sumV, sumI1, sumI2, base, discTotal;
    for (int i = 1; i <= set->rowCount(); ++i) {
        if (paisa(set->valueAt(i, S("recamt"))).isZero()) continue;
        const QString bn = set->valueAt(i, S("bn")).toString().trimmed(), bndt = set->valueAt(i, S("bndt")).toString().trimmed();
        const Decimal amt = paisa(set->valueAt(i, S("amt")));
        const Decimal V = m_values.value(bn + kSeparator + bndt);
        const QDate billDate = day8(bndt);
        qint64 d = billDate.isValid() && today.isValid() ? billDate.daysTo(today) : 0;
        qint64 n = d - m_crday;
        // An item without a bill value, such as one known only as a credit, counts its days
        // negatively, so it pulls the average down instead of up.
        if (V.isZero()) n = d = -d;
        sumV += V;
        sumI1 += interestFor(amt.abs(), m_rate, d, 0);
        sumI2 += interestFor(amt.abs(), m_rate, n, 0);
        const Decimal disc = paisa(set->valueAt(i, S("disc")));
        discTotal += m_multi ? disc : disc.abs();
        if (amt.isNegative()) {
            // The discount percent is measured against the taxable amounts of the debit items,
            // falling back to the full amount where none is stored.
            const Decimal tax = paisa(set->valueAt(i, S("taxonamt")));
            base += tax.isZero() ? amt.abs() : tax;
        }
    }
    // P, the interest of one day on the bill values, divides the interest sums: sum / P is
    // sum x 36500 / (sumV x rate), rounded once.
    const Decimal P100 = sumV * m_rate;
    QString text = S("All Avg. Disc %:");
    text += base.isZero() || discTotal.isZero() ? S(" ") : (discTotal * Decimal(100) / base).rounded(2).toString(2);
    if (!P100.isZero())
        text += S(",Days.:") + (sumI1 * Decimal(36500)).dividedBy(P100, 2).toString(0) + S(",Net Days:")
                + (sumI2 * Decimal(36500)).dividedBy(P100, 2).toString(0);
    m_lblAnalysis->setText(text);
}

Decimal accbilldue::interestFor(const Decimal& amount, const Decimal& ratePercent, qint64 days, int decimals)
{
    // amount x rate x days is exact; one division by 100 x 365 rounds once.
    return (amount * ratePercent * Decimal(static_cast<long long>(days))).dividedBy(Decimal(36500), decimals);
}

// Finds a label by its object name and returns an empty string when none matches.
QString accbilldue::captionOf(const char* label) const
{
    const auto* l = findChild<QLabel*>(S(label));
    return l ? l->text() : QString();
}

// QDialog calls this when the window is closed from its title bar. Such a close therefore goes
// through exitWindow() and is refused while the amount is not fully adjusted.
void accbilldue::reject()
{
    if (m_closing) { QDialog::reject(); return; }
    exitWindow();
}
