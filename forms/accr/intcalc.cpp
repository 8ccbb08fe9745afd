/*
 * Works out interest on party ledgers and, on a second screen, on agency bills matched with their
 * receipts. The chooser leaves the picked method in a one-time record that the interest screen
 * takes up in its constructor. On run that screen checks its boxes, reads the ledger lines, may
 * write rate and credit days back to mas, and passes the lines to the function of the method,
 * which returns a summary and writes to the report when given one. A reload replaces m_accounts,
 * so pointers into it do not outlive a store. The agency screen stores its terms before it reads
 * the bills.
 */
#include "intcalc.h"
#include "accrreport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "ledgerreader.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "schedules.h"
#include "sqltext.h"
#include "screens.h"
#include "txt.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QSet>
#include <algorithm>

namespace {

const QString kParties = QStringLiteral("MASINTLST");
const QString kSchedules = QStringLiteral("schintlst");
const QString kGroups = QStringLiteral("agmintlist");
const QString kAgParties = QStringLiteral("MASINTLST_AG");
const QString kRangeText = QStringLiteral("Starting Date is Greater than upto Date ");
const QString kRangeTitle = QStringLiteral("Zav:error");
const QString kZeroRate = QStringLiteral("Interest Rate is ZERO");
const QString kZeroRateTitle = QStringLiteral("ZAV:Eroor");
const QString kZeroDays = QStringLiteral("Days in Year can not be Zero");
const QString kNoParty = QStringLiteral("Select Party/Account");

// Carries the chooser's choice to the next interest screen. The set flag tells a real choice from
// none; while it is false the screen keeps the defaults of its own fields.
struct PendingMethod {
    bool set = false, fifo = false, mahajani = false;
};
PendingMethod& pending()
{
    static PendingMethod p;
    return p;
}

// The three buttons open the same screen and differ in caption only. beforeOpen compares those
// captions, so a caption changed here must be changed there too, or the button falls back to the
// product method.
ReportMenu::Options modeOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("intcalc_mode");
    o.caption = QStringLiteral("Interest Calculation");
    const QString screen = QStringLiteral("forms\\accr\\intcalc");
    o.buttons = {{QStringLiteral("Product Wise"), screen, {}, {}}, {QStringLiteral("Mahajani"), screen, {}, {}}, {QStringLiteral("Fifo"), screen, {}, {}}};
    o.exitCaption = QStringLiteral("Exit");
    return o;
}

ReportScreen::Options screenOptions(const char* name)
{
    ReportScreen::Options o;
    o.objectName = QString::fromLatin1(name);
    o.caption = QStringLiteral("Interest Calculation");
    o.printButton = false;
    return o;
}

txt* numberBox(const char* name, QWidget* parent, int decimals, int digits)
{
    auto* t = new txt(QString::fromLatin1(name), parent, txt::Type::Number);
    t->setDecimals(decimals);
    t->setNumberRule(digits, false);
    t->setMaximumWidth(110);
    return t;
}

QComboBox* yesNo(const char* name, QWidget* parent, bool yes)
{
    auto* b = new QComboBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    b->setCurrentIndex(yes ? 0 : 1);
    b->setMaximumWidth(80);
    return b;
}
bool isYes(const QComboBox* b) { return b->currentIndex() == 0; }

Decimal boxNumber(const txt* t) { return t->value().value<Decimal>(); }
int boxWhole(const txt* t) { return int(boxNumber(t).rounded(0).toString(0).toLongLong()); }

// The period ends today while the financial year is running, and on the year's last day once that
// has passed: with a year ending 31 March, 10 February before it gives 10 February and 10 June
// after it gives 31 March. An invalid year end gives today.
QDate defaultTo()
{
    const QDate t = today();
    return ctx().dtendfyr.isValid() && ctx().dtendfyr < t ? ctx().dtendfyr : t;
}

void setWidths(xmlobj& rep, const QVector<int>& widths)
{
    for (int k = 0; k < widths.size(); ++k) rep.colidx.append({QString::number(k + 1), QString::number(widths[k])});
}

// The frame every statement shares: portrait, 50 rows a page, the company lines, the title
// lines and the headings repeating on each page.
void startFrame(xmlobj& rep, int cols, const QVector<int>& widths, bool autofit)
{
    rep.nocolums = cols;
    rep.pagelmt = 50;
    rep.pagebrk = true;
    rep.pgorient = QStringLiteral("Portrait");
    rep.autofitcols = autofit;
    rep.pg_varclear();
    setWidths(rep, widths);
}

// Kept apart from startFrame because titles and column headings differ by statement: the callers
// set them between the two calls, and body lines follow after this one.
void endFrame(xmlobj& rep)
{
    rep.pg_head();
}

QVariant amountCell(const Decimal& d) { return QVariant::fromValue(d); }

// loadParties reads these columns by position, so an inserted or moved column must be carried into
// its indexes. The order by name also decides which account scheduleLeft and groupLeft find first.
QString partyListSql() { return QStringLiteral("SELECT name, add1, city, id, id_msch, id_magm, intrate, crday, opbal, pan FROM mas ORDER BY name"); }

// Reads mas twice: once into IntAccount records for the calculation, once under the alias for the
// drop-down. The result in out is replaced only after both reads succeeded, so a failed reload
// leaves the earlier accounts standing, while a successful one makes pointers into the old vector
// invalid. A missing connection returns false without a message.
bool loadParties(dropdownlst* list, const QString& alias, QVector<IntAccount>* out)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    QVector<IntAccount> rows;
    const int rc = c->forEachRow(partyListSql(), [&](const RawRow& r) {
        IntAccount a;
        a.name = QString::fromUtf8(r.bytes(0));
        a.add1 = QString::fromUtf8(r.bytes(1));
        a.city = QString::fromUtf8(r.bytes(2));
        a.id = r.integer(3);
        a.id_msch = r.integer(4);
        a.id_magm = r.integer(5);
        a.intrate = r.decimal(6);
        a.crday = int(r.integer(7));
        a.opbal = r.decimal(8);
        a.pan = QString::fromUtf8(r.bytes(9));
        rows.append(a);
    });
    if (rc < 0 || c->query(QStringLiteral("SELECT name, add1, city, id FROM mas ORDER BY name"), alias) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    *out = std::move(rows);
    const QVariant keep = list->storedCode();
    list->source = alias;
    list->cols = 3;
    list->colwidth = QStringLiteral("220,150,100");
    list->setSourcetype(2);
    if (keep.isValid()) list->setSeleval(keep);
    return true;
}

// The party list: it opens on the account last accepted on it, else on none.
dropdownlst* partyLookup(const QString& alias, QWidget* parent)
{
    dropdownlst* d = accr::codeLookup(alias, parent, 360, 520, 260);
    d->setMaximumWidth(560);
    d->firstRowDefault = false;
    return d;
}

// False after asking for the party when the list stands on none.
bool partyChosen(dropdownlst* party)
{
    if (party->seleval().toLongLong() > 0) return true;
    msg::error(kNoParty, QStringLiteral("ZAV:error"));
    party->setFocus(Qt::OtherFocusReason);
    return false;
}

void loadNames(dropdownlst* list, const QString& table, const QString& alias)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(QStringLiteral("SELECT name, id FROM %1 ORDER BY name").arg(table), alias) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return;
    }
    list->source = alias;
    list->cols = 1;
    list->setSourcetype(2);
}

QString nameOf(const QString& table, qint64 id)
{
    Connection* c = Connection::get(ctx().compcn);
    return c ? c->scalar(QStringLiteral("SELECT name FROM %1 WHERE id = %2").arg(table, idText(id))).toString().trimmed() : QString();
}

} // namespace

// ---- the chooser ----

intcalc_mode::intcalc_mode(QWidget* parent) : ReportMenu(modeOptions(), parent) {}

// The method has to be set before the interest screen is constructed, as its constructor reads it.
// Product Wise matches neither caption and so leaves both flags false.
bool intcalc_mode::beforeOpen(const ReportButton& row)
{
    intcalc::setNextMethod(row.caption == u"Fifo", row.caption == u"Mahajani");
    return true;
}

// ---- the interest screen ----

void intcalc::setNextMethod(bool fifo, bool mahajani) { pending() = {true, fifo, mahajani}; }

intcalc::intcalc(QWidget* parent) : ReportScreen(screenOptions("intcalc"), parent)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    dateRange()->setToLeaveAction([] {});   // the period is checked at View
    dateRange()->setRange(ctx().dtbegfyr, defaultTo());

    m_party = partyLookup(kParties, this);
    m_party->onLeave = [this] { partyLeft(); };
    addRow(QStringLiteral("Party/Account"), m_party);
    m_rate = numberBox("rateofint", this, 2, 3);
    addRow(QStringLiteral("Rate of Int."), m_rate);
    m_crday = numberBox("crday", this, 0, 3);
    addRow(QStringLiteral("Cr.Days"), m_crday);
    m_crdayRev = numberBox("crdayRev", this, 0, 3);
    addRow(QStringLiteral("Cr.Days (Reverse)"), m_crdayRev);
    m_nodyear = numberBox("nodyear", this, 0, 3);
    // Stands only when the screen opens without a choice from the chooser; otherwise setMahajani
    // below puts 360 or 365 here.
    m_nodyear->setValue(QVariant::fromValue(Decimal(360)));
    addRow(QStringLiteral("No. Days To Divide Interest for Per Day"), m_nodyear);
    m_lessCr = yesNo("lesscrdays", this, false);
    addRow(QStringLiteral("Less Cr.Days in Opening Balance"), m_lessCr);
    m_addDay = yesNo("addDay", this, true);
    addRow(QStringLiteral("Add One Day in Days"), m_addDay);
    m_sch = accr::codeLookup(kSchedules, this, 300, 300, 240);
    m_sch->onLeave = [this] { scheduleLeft(); };
    m_sch->setMaximumWidth(360);
    m_isSch = addTickedLookup(QStringLiteral("isSchwise"), QStringLiteral("Schedule Wise"), m_sch);
    m_agm = accr::codeLookup(kGroups, this, 300, 300, 240);
    m_agm->onLeave = [this] { groupLeft(); };
    m_agm->setMaximumWidth(360);
    m_isAgm = addTickedLookup(QStringLiteral("isAgmWise"), QStringLiteral("Group Wise"), m_agm);
    m_intupd = yesNo("intupd", this, false);
    addRow(QStringLiteral("Update Int.Rate to Master (Sch/Group Wise Only)"), m_intupd);
    const auto tick = [this](const char* name, const char* caption) {
        auto* t = new QCheckBox(QString::fromLatin1(caption), this);
        t->setObjectName(QString::fromLatin1(name));
        addRow(QString(), t);
        return t;
    };
    m_summary = tick("IsSummary", "Summary Only");
    m_onlyAnk = tick("isOnlyAnk", "Print olny Ank and Interest");
    m_newPage = tick("isnepage", "Start each a/c in new page");

    // Maps a book id to its book type in trimmed upper case; params passes the map on to the
    // calculation. A failed read is reported and the screen still opens.
    if (Connection* c = Connection::get(ctx().compcn)) {
        if (c->forEachRow(QStringLiteral("SELECT id, book FROM mbook ORDER BY name"),
                          [this](const RawRow& r) { m_bookType.insert(r.integer(0), QString::fromUtf8(r.bytes(1)).trimmed().toUpper()); })
            < 0)
            msg::serverError(c->lastError());
    }
    loadParties(m_party, kParties, &m_accounts);
    loadNames(m_sch, QStringLiteral("msch"), kSchedules);
    loadNames(m_agm, QStringLiteral("magm"), kGroups);
    if (const IntAccount* a = chosen()) copyFromAccount(*a);

    // The choice is used up here, so a later screen opened by another way does not inherit it.
    if (pending().set) {
        m_fifo = pending().fifo;
        setMahajani(pending().mahajani);
        pending() = {};
    }
}

intcalc::~intcalc()
{
    for (const QString& s : {kParties, kSchedules, kGroups}) unUSE(s);
}

// The Mahajani method fixes the divisor at 360 and locks the box; the other methods start from 365
// and leave it open to editing. Whatever stood in the box is overwritten.
void intcalc::setMahajani(bool on)
{
    m_mahajani = on;
    m_nodyear->setValue(QVariant::fromValue(Decimal(on ? 360 : 365)));
    // Locked read-only: a disabled box would be stored so in its appearance row.
    m_nodyear->setReadOnly(on);
}

// The result points into m_accounts and is void after a reload, which is why single copies the
// account first. Null means that the list stands on no loaded account.
const IntAccount* intcalc::chosen()
{
    const qint64 id = m_party->seleval().toLongLong();
    for (const IntAccount& a : m_accounts)
        if (a.id == id) return &a;
    return nullptr;
}

// Both credit-day boxes start from the same master value. Only the first is stored back; the
// reverse days live on the screen alone.
void intcalc::copyFromAccount(const IntAccount& a)
{
    m_rate->setValue(QVariant::fromValue(a.intrate));
    m_crday->setValue(QVariant::fromValue(Decimal(a.crday)));
    m_crdayRev->setValue(QVariant::fromValue(Decimal(a.crday)));
}

// Leaving the party list copies the master terms again, over whatever was typed into the rate and
// day boxes. With no account found the boxes keep their contents.
void intcalc::partyLeft()
{
    if (const IntAccount* a = chosen()) copyFromAccount(*a);
}

// Moves the party list to the schedule's first account by name, the order in which the accounts
// are loaded, and offers that account's terms in the boxes. Unless typed over, these are the terms
// stored for the whole selection when the update is switched on. A schedule without accounts
// changes nothing. groupLeft does the same by group.
void intcalc::scheduleLeft()
{
    const qint64 id = m_sch->seleval().toLongLong();
    for (const IntAccount& a : m_accounts)
        if (a.id_msch == id) {
            m_party->setSeleval(a.id);
            copyFromAccount(a);
            return;
        }
}

void intcalc::groupLeft()
{
    const qint64 id = m_agm->seleval().toLongLong();
    for (const IntAccount& a : m_accounts)
        if (a.id_magm == id) {
            m_party->setSeleval(a.id);
            copyFromAccount(a);
            return;
        }
}

// The selection is read before loading and set again after it, so a store does not lose the party
// the user stands on.
void intcalc::reloadParties()
{
    const qint64 id = m_party->seleval().toLongLong();
    if (loadParties(m_party, kParties, &m_accounts)) m_party->setSeleval(id);
}

// The rate is handed in and not read from the box, because the product methods use the rate in the
// master while Fifo uses the screen's. The remaining terms come from the boxes and hold for the
// whole run, except the kind, which follows the account's schedule; a schedule that passes the
// debtor test is not tested as creditor.
IntParams intcalc::params(const IntAccount& a, const Decimal& rate) const
{
    IntParams p;
    p.from = fromDate();
    p.to = toDate();
    p.rate = rate;
    p.crday = boxWhole(m_crday);
    p.crdayRev = boxWhole(m_crdayRev);
    p.nodyear = boxWhole(m_nodyear);
    p.lessCrOpening = isYes(m_lessCr);
    p.addDay = isYes(m_addDay);
    p.onlyAnk = m_onlyAnk->isChecked();
    p.kind = isDebtorSch(a.id_msch) ? IntParams::Kind::Debtor : isCreditorSch(a.id_msch) ? IntParams::Kind::Creditor : IntParams::Kind::Neither;
    p.bookType = m_bookType;
    return p;
}

// Fetches the ledger of all given accounts in one call and splits it by id. The opening is the
// master's opening plus the movement before the period: 1000 and -300 give 700. An id missing from
// either hash counts as zero.
bool intcalc::readAccounts(const QVector<qint64>& ids, QHash<qint64, Read>* out)
{
    Connection* c = Connection::get(ctx().compcn);
    LedgerPage page;
    QString why;
    if (!c || !readLedgerPage(c, ids, dtos(fromDate()), dtos(toDate()), &page, &why)) {
        msg::serverError(c ? why : QString());
        return false;
    }
    QHash<qint64, Decimal> opbal;
    for (const IntAccount& a : m_accounts) opbal.insert(a.id, a.opbal);
    for (qint64 id : ids) {
        Read r;
        r.opening = opbal.value(id) + page.before.value(id);
        bool moved = false;
        for (const LedgerLine& l : page.lines.value(id)) {
            r.lines.append({l.date, l.desa, l.amt, l.book, l.bn});
            if (!l.amt.isZero()) moved = true;
        }
        // Zero lines are kept for the statement but do not make an account count as moved. An
        // account is empty only when its opening is zero too.
        r.empty = r.opening.isZero() && !moved;
        out->insert(id, std::move(r));
    }
    return true;
}

// Writes the typed rate and credit days to the account's master row and reloads the accounts, so
// that the caller finds the new rate in m_accounts.
bool intcalc::storeOne(const IntAccount& a)
{
    if (!getrights(ctx().usercd, QStringLiteral("amas"), rightslv::kEditAlt)) return true;   // the statement runs, nothing stored
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = QStringLiteral("UPDATE mas SET intrate = %1, crday = %2 WHERE id = %3").arg(tn(boxNumber(m_rate), 12, 2), tin(boxWhole(m_crday)), idText(a.id));
    if (!c || c->exec(sql) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return false;
    }
    reloadParties();
    return true;
}

// Stores one rate and one number of credit days for all selected accounts, all or none. The
// pointers in sel must come from the current m_accounts and are not to be used after the call,
// since the reload replaces that vector.
bool intcalc::storeAll(const QVector<const IntAccount*>& sel)
{
    if (!getrights(ctx().usercd, QStringLiteral("amas"), rightslv::kEditAlt)) return true;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const QString rate = tn(boxNumber(m_rate), 12, 2), days = tin(boxWhole(m_crday));
    QString why;
    const bool ok = c->inTransaction([&] {
        for (const IntAccount* a : sel) {
            if (c->exec(QStringLiteral("UPDATE mas SET intrate = %1, crday = %2 WHERE id = %3").arg(rate, days, idText(a->id))) < 0) {
                why = c->lastError();
                return false;
            }
            // A count other than one stops the loop, and the false result gives up the updates
            // already made in this transaction.
            if (c->affectedRows() != 1) {
                why = QStringLiteral("Account ") + a->name.trimmed() + QStringLiteral(" was changed by another user; nothing stored");
                return false;
            }
        }
        return true;
    });
    if (!ok) {
        // The text in why stays empty when the updates ran but the transaction itself failed, for
        // example at commit; the connection's own error is shown then.
        msg::serverError(why.isEmpty() ? c->lastError() : why);
        return false;
    }
    reloadParties();
    return true;
}

QString intcalc::firstTitle(bool summary, bool leadingBlank) const
{
    const QString head = summary ? QStringLiteral("STATEMENT FOR INTEREST ") : leadingBlank ? QStringLiteral(" STATEMENT FOR INTEREST ") : QStringLiteral("STATEMENT FOR INTEREST ");
    return head + u'@' + padNum(boxNumber(m_rate), 5, 2) + QStringLiteral("% P.A. Credit Days : ") + padNum(Decimal(boxWhole(m_crday)), 9, 2);
}

ReportScreen::Outcome intcalc::run(bool)
{
    // A zero rate stops only the Fifo method, which takes its rate from this box; the product
    // methods use the rate held in the master.
    if (m_fifo && boxNumber(m_rate).isZero()) {
        msg::error(kZeroRate, kZeroRateTitle);
        m_rate->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    if (boxWhole(m_nodyear) == 0) {
        msg::error(kZeroDays);
        m_nodyear->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    if (fromDate() > toDate()) {
        msg::error(kRangeText, kRangeTitle);
        dateRange()->focusFrom();
        return Outcome::Failed;
    }
    if (m_isSch->isChecked() || m_isAgm->isChecked()) return all();
    if (!partyChosen(m_party)) return Outcome::Failed;
    const IntAccount* a = chosen();
    if (!a) {
        msg::error(QStringLiteral("No transaction found"), QStringLiteral("ZAV:error"));
        m_party->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    return single(*a);
}

ReportScreen::Outcome intcalc::single(const IntAccount& chosenAccount)
{
    const IntAccount a = chosenAccount;   // the list is loaded again after storing
    QHash<qint64, Read> read;
    if (!readAccounts({a.id}, &read)) return Outcome::Failed;
    const Read& r = read[a.id];
    // Checked before storeOne, so an account with nothing to report keeps its master terms.
    if (r.empty) {
        msg::error(QStringLiteral("No transaction found"), QStringLiteral("ZAV:error"));
        m_party->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    if (!storeOne(a)) return Outcome::Failed;
    // Looked up again because storeOne may have reloaded the accounts. With the right to edit,
    // this is the rate just typed; without it the earlier rate remains: 18 typed over a stored 12
    // gives 12 here, and the product methods work with 12.
    Decimal stored = a.intrate;
    for (const IntAccount& x : m_accounts)
        if (x.id == a.id) stored = x.intrate;

    xmlobj rep;
    const QString second = a.name.trimmed() + QStringLiteral(", ") + a.city.trimmed() + QStringLiteral("     FROM ") + dtoc(fromDate()) + QStringLiteral(" UPTO ") + dtoc(toDate());
    const bool summary = m_summary->isChecked();
    if (m_fifo) {
        startFrame(rep, 7, {70, 150, 60, 60, 40, 60, 60}, false);
        rep.hdng = QStringLiteral("INTEREST CALCULATION ") + u'@' + padNum(boxNumber(m_rate), 5, 2) + QStringLiteral("% P.A. Credit Days : ") +
                   padNum(Decimal(boxWhole(m_crday)), 9, 2) + QStringLiteral(", PAN:") + a.pan.trimmed();
        rep.hdng1 = second;
        rep.colhdngrows = 1;
        rep.colhdng1 = {QStringLiteral("DATE"), QStringLiteral("DESCRIPTION"), QStringLiteral("CR.AMOUNT"), QStringLiteral("DR.AMOUNT"), QStringLiteral("DAYS"),
                        QStringLiteral("CR.INTEREST"), QStringLiteral("DR.INTEREST")};
        endFrame(rep);
        const IntParams p = params(a, boxNumber(m_rate));
        fifocmd1(r.lines, r.opening, fifoOpeningDays(p), p, summary ? nullptr : &rep);
    } else {
        const IntParams p = params(a, stored);
        if (m_mahajani) {
            startFrame(rep, 8, {60, 60, 150, 40, 70, 70, 70, 70}, true);
            rep.colhdng1 = {QStringLiteral("DATE"), QStringLiteral("REF NO"), QStringLiteral("PARTICULAR"), QStringLiteral("DAYS"), QStringLiteral("DR AMT"),
                            QStringLiteral("CR AMT"), QStringLiteral("DR ANK"), QStringLiteral("CR ANK")};
        } else {
            startFrame(rep, 11, {60, 125, 60, 40, 75, 10, 60, 125, 60, 40, 75}, false);
            rep.colhdngrows = 2;
            // Two sides of five columns with a narrow gap between them: the credit side starts at
            // cell 6, and the suffix 4 matches the four further columns beside each heading's
            // first.
            rep.colhdng1 = {QStringLiteral("D E B I T"), {}, {}, {}, {}, {}, QStringLiteral("C R E D I T")};
            rep.colhdngs1 = {QStringLiteral("Str_Colh2-B,4"), {}, {}, {}, {}, {}, QStringLiteral("Str_Colh2-B,4")};
            rep.colhdng2 = {QStringLiteral("DATE"), QStringLiteral("DESC."), QStringLiteral("AMOUNT"), QStringLiteral("DAYS"), QStringLiteral("PRODUCT"), QString(),
                            QStringLiteral("DATE"), QStringLiteral("DESC."), QStringLiteral("AMOUNT"), QStringLiteral("DAYS"), QStringLiteral("PRODUCT")};
        }
        rep.hdng = firstTitle(false, true);
        rep.hdng1 = second;
        endFrame(rep);
        if (!summary) {
            if (m_mahajani) prdcmdDrCr(r.lines, r.opening, p, &rep);
            else prdcmd1(r.lines, r.opening, p, &rep);
        }
    }
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

ReportScreen::Outcome intcalc::all()
{
    const bool bySch = m_isSch->isChecked(), byAgm = m_isAgm->isChecked();
    // An id left at 0 is not compared: the filter below tests only what is ticked, and with both
    // ticks an account must satisfy both.
    const qint64 sch = bySch ? m_sch->seleval().toLongLong() : 0, agm = byAgm ? m_agm->seleval().toLongLong() : 0;
    QStringList names;
    if (bySch) names << QStringLiteral("Schedule:") + nameOf(QStringLiteral("msch"), sch);
    if (byAgm) names << QStringLiteral("Group: ") + nameOf(QStringLiteral("magm"), agm);
    const QString selection = names.join(QStringLiteral(", "));

    reloadParties();   // the accounts as the master holds them now (masintlstAll)
    QVector<qint64> ids;
    QSet<qint64> chosenIds;
    QVector<const IntAccount*> sel;
    for (const IntAccount& a : m_accounts)
        if ((!bySch || a.id_msch == sch) && (!byAgm || a.id_magm == agm)) {
            ids.append(a.id);
            chosenIds.insert(a.id);
        }
    if (isYes(m_intupd)) {
        QVector<const IntAccount*> toStore;
        for (const IntAccount& a : m_accounts)
            if (chosenIds.contains(a.id)) toStore.append(&a);
        if (!storeAll(toStore)) return Outcome::Failed;
    }
    // Built from the ids after the store, because storeAll reloads m_accounts and the pointers in
    // toStore no longer hold. The accounts now carry the new rate, so an update to 18 is used by
    // the product methods in the same run.
    for (const IntAccount& a : m_accounts)
        if (chosenIds.contains(a.id)) sel.append(&a);
    QHash<qint64, Read> read;
    if (!readAccounts(ids, &read)) return Outcome::Failed;

    const bool summary = m_summary->isChecked(), newPage = m_newPage->isChecked();
    const QString second = selection + QStringLiteral("     FROM ") + dtoc(fromDate()) + QStringLiteral(" UPTO ") + dtoc(toDate());
    const QString fromUpto = QStringLiteral("FROM ") + dtoc(fromDate()) + QStringLiteral(" UPTO ") + dtoc(toDate());
    const Decimal screenRate = boxNumber(m_rate);
    xmlobj rep;
    int cols = 7;
    if (m_fifo) {
        if (summary) {
            startFrame(rep, 9, {70, 150, 60, 60, 40, 60, 60, 60, 60}, false);
            rep.colhdng1 = {QStringLiteral("PARTY"), QStringLiteral("CITY"), QStringLiteral("PAN"), QStringLiteral("DR.AMOUNT"), QStringLiteral("CR.AMOUNT"),
                            QStringLiteral("BALANCE"), QStringLiteral("C/D"), QStringLiteral("INTEREST"), QStringLiteral("PAY/REC")};
            cols = 9;
        } else {
            startFrame(rep, 7, {70, 150, 60, 60, 40, 60, 60}, false);
            rep.colhdng1 = {QStringLiteral("DATE"), QStringLiteral("DESCRIPTION"), QStringLiteral("CR.AMOUNT"), QStringLiteral("DR.AMOUNT"), QStringLiteral("DAYS"),
                            QStringLiteral("CR.INTEREST"), QStringLiteral("DR.INTEREST")};
        }
        rep.hdng = firstTitle(summary, !summary);
        rep.hdng1 = second;
    } else if (summary) {
        startFrame(rep, 11, {70, 150, 60, 60, 40, 60, 60, 60, 60, 60, 60}, false);
        rep.colhdng1 = {QStringLiteral("PARTY"), QStringLiteral("CITY"), QStringLiteral("PAN"), QStringLiteral("DR.AMOUNT"), QStringLiteral("CR.AMOUNT"),
                        QStringLiteral("BALANCE"), QStringLiteral("C/D"), QStringLiteral("INT%"), QStringLiteral("INTEREST"), QStringLiteral("PAY/REC"),
                        QStringLiteral("TDS@10%")};
        rep.hdng = firstTitle(true, false);
        rep.hdng1 = second;
        cols = 11;
    } else if (m_mahajani) {
        startFrame(rep, 8, {30, 30, 120, 40, 70, 70, 70, 70}, false);
        cols = 8;
        // With a page for each account the headings are written above each one in the loop, so the
        // frame itself has none.
        if (newPage) {
            rep.colhdngrows = 0;
        } else {
            rep.colhdng1 = {QStringLiteral("DATE"), QStringLiteral("REF NO"), QStringLiteral("PARTICULAR"), QStringLiteral("DAYS"), QStringLiteral("DR AMT"),
                            QStringLiteral("CR AMT"), QStringLiteral("DR ANK"), QStringLiteral("CR ANK")};
            rep.hdng = firstTitle(false, true);
            rep.hdng1 = second;
        }
    } else {
        startFrame(rep, 11, {60, 125, 60, 40, 75, 10, 60, 125, 60, 40, 75}, false);
        rep.colhdngrows = 2;
        rep.colhdng1 = {QStringLiteral("D E B I T"), {}, {}, {}, {}, {}, QStringLiteral("C R E D I T")};
        rep.colhdngs1 = {QStringLiteral("Str_Colh2-B,4"), {}, {}, {}, {}, {}, QStringLiteral("Str_Colh2-B,4")};
        rep.colhdng2 = {QStringLiteral("DATE"), QStringLiteral("DESC."), QStringLiteral("AMOUNT"), QStringLiteral("DAYS"), QStringLiteral("PRODUCT"), QString(),
                        QStringLiteral("DATE"), QStringLiteral("DESC."), QStringLiteral("AMOUNT"), QStringLiteral("DAYS"), QStringLiteral("PRODUCT")};
        rep.hdng = firstTitle(false, true);
        rep.hdng1 = second;
        cols = 11;
    }
    endFrame(rep);

    Decimal sumDr, sumCr, receivable, payable, sumTds;
    const QString bold = QStringLiteral("Str_Ar-B-10");
    // Each account's kind, stored rate and name come from its own row; the party list ends on the
    // last account worked, as if it had been moved through them one by one.
    qint64 last = 0;
    for (const IntAccount* a : sel) {
        // Set ahead of the test for empty accounts, so the party list can also end on an account
        // that was left out.
        last = a->id;
        const Read& r = read[a->id];
        if (r.empty) continue;
        // Fifo charges the screen rate to all accounts, the product methods each account's own:
        // stored rates of 12 and 18 stay apart in one report.
        const IntParams p = params(*a, m_fifo ? screenRate : a->intrate);
        const QString pan = a->pan.trimmed();
        if (!summary) {
            if (!m_fifo && m_mahajani && newPage) {
                const QString across = bold + QStringLiteral(",7");
                rep.writeLine({firstTitle(false, true)}, {across});
                rep.writeLine({a->name.trimmed() + QStringLiteral(", ") + a->city.trimmed() + QStringLiteral(" PAN:") + pan}, {across});
                rep.writeLine({fromUpto}, {across});
                intTotalLine(rep, {QStringLiteral("DATE"), QStringLiteral("REF NO"), QStringLiteral("PARTICULAR"), QStringLiteral("DAYS"), QStringLiteral("DR AMT"),
                                   QStringLiteral("CR AMT"), QStringLiteral("DR ANK"), QStringLiteral("CR ANK")});
            } else {
                const QString text = a->name.trimmed() + QStringLiteral(", ") + a->city.trimmed() + (m_fifo ? QStringLiteral(", PAN:") : QStringLiteral(" PAN:")) + pan;
                rep.writeLine({text}, {bold + QStringLiteral(",6")});
            }
        }
        // Without a writer the calculation still returns its figures; the summary row is then
        // written from them.
        xmlobj* out = summary ? nullptr : &rep;
        const IntSummary s = m_fifo ? fifocmd1(r.lines, r.opening, fifoOpeningDays(p), p, out)
                           : m_mahajani ? prdcmdDrCr(r.lines, r.opening, p, out)
                                        : prdcmd1(r.lines, r.opening, p, out);
        if (newPage) rep.newpgbrk(rep.lastaddrow - 1);
        if (summary) {
            // The cells must follow the summary headings set above: nine for Fifo, eleven for the
            // other methods, which add the rate and the TDS.
            QVariantList row = {a->name.trimmed(), a->city.trimmed(), pan, amountCell(s.debit), amountCell(s.credit), amountCell(s.closing), s.cd};
            if (!m_fifo) row << amountCell(s.rate);
            row << amountCell(s.interest) << s.direction();
            if (!m_fifo) row << amountCell(s.tds);
            rep.writeLine(row);
            rep.writeLine({});
        } else {
            rep.writeLine({});
            rep.writeLine({});
        }
        sumDr += s.debit;
        sumCr += s.credit;
        (s.payable ? payable : receivable) += s.interest;
        sumTds += s.tds;
    }
    if (last) m_party->setSeleval(last);
    if (summary) {
        // Debit 5000 against credit 3000 shows a balance of 2000 Dr; equal sums leave the sign
        // blank. Interest is set off in the same way: 700 receivable and 200 payable give 500.
        const QString cd = sumCr > sumDr ? QStringLiteral("Cr") : sumDr > sumCr ? QStringLiteral("Dr") : QString();
        const Decimal net = (receivable - payable).abs();
        if (m_fifo)
            intTotalLine(rep, {QStringLiteral("Total:"), QString(), QString(), amountCell(sumDr), amountCell(sumCr), amountCell((sumCr - sumDr).abs()), cd,
                               amountCell(net), receivable > payable ? QStringLiteral("Receivable") : QStringLiteral("Payable")});
        else
            intTotalLine(rep, {QStringLiteral("Total:"), QString(), QString(), amountCell(sumDr), amountCell(sumCr), amountCell((sumCr - sumDr).abs()), cd,
                               QString(), amountCell(net), QString(), amountCell(sumTds)});
    }
    (void)cols;
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// ---- the agency bill-to-bill interest ----

QVector<AgIntRow> agencyInterestRows(const QVector<AgOlgr>& bills, const QVector<AgOlgr>& receipts, const QDate& from, int crday,
                                     const Decimal& rate, int nodyear)
{
    // The bills get their rows first, then the receipts are laid over them. A bill of 1 April with
    // 30 credit days falls due on 1 May. Bill amounts come in negative and are turned positive for
    // the statement.
    QVector<AgIntRow> rows;
    for (const AgOlgr& b : bills) {
        AgIntRow r;
        r.bn = b.bn;
        r.bndt = b.bndt;
        r.dramt = b.amt.abs();
        r.duedate = c8tod(b.bndt).addDays(crday);
        rows.append(r);
    }
    const auto fill = [](AgIntRow& r, const AgOlgr& c) {
        r.recamt = c.amt;
        r.intrec = c.intr;
        r.discamt = c.disc;
        r.tdsamt = c.tds;
        r.recdate = c.date;
    };
    for (const AgOlgr& c : receipts) {
        int at = -1;
        // Number and date together identify a bill, so one number may return on another date. The
        // search ends at the first match, which is the bill's own row where there is one, because
        // further receipt rows are appended behind it.
        for (int i = 0; i < rows.size() && at < 0; ++i)
            if (rows[i].bn == c.bn && rows[i].bndt == c.bndt) at = i;
        if (at < 0) {
            // A receipt without a bill among the rows is dropped, unless its bill date is on or
            // after the start and its number contains part in any letter case. It then gets a row
            // without a bill amount, so no interest is worked on it. The date test compares text,
            // which holds while both sides are written year first.
            if (c.bndt >= dtos(from) && c.bn.contains(QStringLiteral("part"), Qt::CaseInsensitive)) {
                AgIntRow r;
                r.bn = c.bn;
                r.bndt = c.bndt;
                r.duedate = c8tod(c.bndt);
                fill(r, c);
                rows.append(r);
            }
        } else if (rows[at].recamt.isZero()) {
            // The first receipt goes into the bill's own row. A zero received amount marks that
            // row as still open, so receipts must not come in with zero.
            fill(rows[at], c);
        } else {
            // A further receipt gets its own row with the bill's due date but no bill amount, so
            // that the bill is counted once in the totals and bears interest once.
            AgIntRow r;
            r.bn = c.bn;
            r.bndt = c.bndt;
            r.duedate = rows[at].duedate;
            fill(r, c);
            rows.append(r);
        }
    }
    for (AgIntRow& r : rows) {
        if (r.recamt.isZero()) continue;
        r.hasDays = true;
        // Counted from the due date to the receipt: due 1 May and received 21 May gives 20,
        // received 26 April gives -5, and the sign is passed on to the interest. Bills without a
        // receipt have been passed over.
        r.intdays = int(r.duedate.daysTo(c8tod(r.recdate)));
        // The bill amount, not the amount received, is the base. Rounding is done row by row, so
        // the total on the statement adds up the printed figures.
        if (!r.dramt.isZero()) r.intamt = ExactRatio::interest(r.intdays, rate, r.dramt, nodyear).rounded(2);
    }
    // Ordered by bill date, number and receipt date, which brings the further rows appended above
    // next to their bill. The stable sort keeps receipts of one day in the order they were read.
    std::stable_sort(rows.begin(), rows.end(), [](const AgIntRow& a, const AgIntRow& b) {
        if (a.bndt != b.bndt) return a.bndt < b.bndt;
        if (a.bn != b.bn) return a.bn < b.bn;
        return a.recdate < b.recdate;
    });
    return rows;
}

ag_intcalc::ag_intcalc(QWidget* parent) : ReportScreen(screenOptions("ag_intcalc"), parent)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    dateRange()->setToLeaveAction([] {});
    // The period runs to today here, even when that lies past the year end, unlike defaultTo on
    // the other screen.
    dateRange()->setRange(ctx().dtbegfyr, today());
    m_party = partyLookup(kAgParties, this);
    m_party->onLeave = [this] { partyLeft(); };
    addRow(QStringLiteral("Party/Account"), m_party);
    m_rate = numberBox("rateofint", this, 2, 3);
    addRow(QStringLiteral("Rate of Int."), m_rate);
    m_crday = numberBox("crday", this, 0, 3);
    addRow(QStringLiteral("Credit Days"), m_crday);
    m_nodyear = numberBox("nodyear", this, 0, 3);
    m_nodyear->setValue(QVariant::fromValue(Decimal(365)));
    addRow(QStringLiteral("No. Days in Year"), m_nodyear);
    // Room between the last box's Setup button and the buttons below.
    auto* gap = new QWidget(this);
    gap->setFixedHeight(12);
    addRow(QString(), gap);
    QVector<IntAccount> unused;
    loadParties(m_party, kAgParties, &unused);
    partyLeft();
}

ag_intcalc::~ag_intcalc() { unUSE(kAgParties); }

// Reads the terms fresh from the master, so a change made elsewhere shows as soon as the party
// list is left. Without a matching row the boxes stay as they are.
void ag_intcalc::partyLeft()
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return;
    (void)c->forEachRow(QStringLiteral("SELECT intrate, crday FROM mas WHERE id = %1").arg(idText(m_party->seleval().toLongLong())), [this](const RawRow& r) {
        m_rate->setValue(QVariant::fromValue(r.decimal(0)));
        m_crday->setValue(QVariant::fromValue(Decimal(r.integer(1))));
    });
}

ReportScreen::Outcome ag_intcalc::run(bool)
{
    if (!partyChosen(m_party)) return Outcome::Failed;
    const Decimal rate = boxNumber(m_rate);
    // A zero rate is refused before the update below, so it cannot replace the stored rate.
    if (rate.isZero()) {
        msg::error(kZeroRate, kZeroRateTitle);
        m_rate->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    const int nodyear = boxWhole(m_nodyear);
    if (nodyear == 0) {
        msg::error(kZeroDays);
        m_nodyear->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return Outcome::Failed;
    const qint64 id = m_party->seleval().toLongLong();
    const int crday = boxWhole(m_crday);
    // Stored on every run that gets past the rate, ahead of the period check; the column holds
    // whole days.
    if (c->exec(QStringLiteral("UPDATE mas SET intrate = %1, crday = %2 WHERE id = %3").arg(tn(rate, 12, 2), tin(crday), idText(id))) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    if (fromDate() > toDate()) {
        msg::error(kRangeText, kRangeTitle);
        dateRange()->focusFrom();
        return Outcome::Failed;
    }
    // Bills are the negative amounts dated in the period; receipts are the positive ones of any
    // date, so a bill is matched even if it was paid after the period's end.
    QVector<AgOlgr> bills, receipts;
    const QString sql = QStringLiteral("SELECT bn, bndt, date, amt, intr, disc, tds FROM olgr WHERE id_mas = %1 AND amt < 0 AND date >= %2 AND date <= %3 "
                                       "ORDER BY bndt, bn; "
                                       "SELECT bn, bndt, date, amt, intr, disc, tds FROM olgr WHERE id_mas = %1 AND amt > 0 ORDER BY bndt, bn")
                            .arg(idText(id), sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    // Both results come through the same callback and are told apart by the sign. The order of the
    // selected columns is the order in which AgOlgr is filled.
    const int rc = c->forEachRow(sql, [&](const RawRow& r) {
        AgOlgr o{QString::fromUtf8(r.bytes(0)), QString::fromUtf8(r.bytes(1)), QString::fromUtf8(r.bytes(2)), r.decimal(3), r.decimal(4), r.decimal(5), r.decimal(6)};
        (o.amt > Decimal() ? receipts : bills).append(o);
    });
    if (rc < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    const QVector<AgIntRow> rows = agencyInterestRows(bills, receipts, fromDate(), crday, rate, nodyear);

    QString name, city;
    (void)c->forEachRow(QStringLiteral("SELECT name, city FROM mas WHERE id = %1").arg(idText(id)), [&](const RawRow& r) {
        name = QString::fromUtf8(r.bytes(0)).trimmed();
        city = QString::fromUtf8(r.bytes(1)).trimmed();
    });
    xmlobj rep;
    startFrame(rep, 10, QVector<int>(10, 40), true);
    rep.hdng = QStringLiteral(" STATEMENT FOR INTEREST ") + u'@' + padNum(rate, 5, 2);
    rep.hdng1 = name + u',' + city + QStringLiteral("     FROM ") + dtoc(fromDate()) + QStringLiteral(" UPTO ") + dtoc(toDate());
    rep.colhdng1 = {QStringLiteral("DATE"), QStringLiteral("BILL NO"), QStringLiteral("AMOUNT"), QStringLiteral("REC.DATE"), QStringLiteral("AMOUNT"),
                    QStringLiteral("INT.DAYS"), QStringLiteral("INTEREST"), QStringLiteral("INT.REC."), QStringLiteral("TDS.DED."), QStringLiteral("DISCOUNT")};
    endFrame(rep);
    Decimal tBill, tRec, tInt, tIntRec, tTds, tDisc;
    for (const AgIntRow& r : rows) {
        // Days are left blank for a bill without a receipt, because 0 would mean received on the
        // due date.
        rep.writeLine({c8toc8(r.bndt), r.bn, amountCell(r.dramt), c8toc8(r.recdate), amountCell(r.recamt),
                       r.hasDays ? QVariant::fromValue(Decimal(r.intdays)) : QVariant(QString()), amountCell(r.intamt), amountCell(r.intrec),
                       amountCell(r.tdsamt), amountCell(r.discamt)});
        tBill += r.dramt;
        tRec += r.recamt;
        tInt += r.intamt;
        tIntRec += r.intrec;
        tTds += r.tdsamt;
        tDisc += r.discamt;
    }
    intTotalLine(rep, {QStringLiteral("Total"), QString(), amountCell(tBill), QString(), amountCell(tRec), QString(), amountCell(tInt), amountCell(tIntRec),
                       amountCell(tTds), amountCell(tDisc)});
    // Interest worked out less interest already received: 500 and 120 leave 380. It turns negative
    // when more was received than worked out.
    rep.writeLine({QStringLiteral("Balance Interest ") + (tInt - tIntRec).toString(2)}, {QStringLiteral("Str_Cell1,9")});
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// Makes the screens known by name; the intcalc name must match the one in modeOptions. The
// factories take no arguments and build a new screen when called, which is why the method has to
// travel through pending.
void registerIntcalcScreens()
{
    registerScreen(QStringLiteral("forms\\accr\\intcalc_mode"), []() -> std::unique_ptr<QDialog> { return std::make_unique<intcalc_mode>(); });
    registerScreen(QStringLiteral("forms\\accr\\intcalc"), []() -> std::unique_ptr<QDialog> { return std::make_unique<intcalc>(); });
    registerScreen(QStringLiteral("forms\\accr\\ag_intcalc"), []() -> std::unique_ptr<QDialog> { return std::make_unique<ag_intcalc>(); });
}
