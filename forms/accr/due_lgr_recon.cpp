/*
 * Shows a debtor's ledger lines merged with its outstanding bill rows, with the balances and
 * totals above the grid. build() reads the ledger, the party's bill rows and, where needed,
 * journal lines, passes them to buildRecon and stores the result for the base screen. The merged
 * lines stay in m_lines, and the drill-down, the deletes and the report work from them, with a
 * grid row used directly as an index. After a drill-down or a delete the party is loaded again.
 */
#include "due_lgr_recon.h"
#include "accrreport.h"
#include "cashvoucher.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "drilldown.h"
#include "lbl.h"
#include "ledgerreader.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "txt.h"
#include "xmlobj.h"
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>

namespace {

const QString kTrace = QStringLiteral("seleara.txt");

// The twelve columns stand in the same order as the first twelve of storeRecon and the twelve
// values of a report line; the three lists have to change together.
QVector<DueGridColumn> reconColumns()
{
    const auto c = [](const char* h, int w) { return DueGridColumn{QString::fromLatin1(h), w}; };
    // The dates and the side columns a little wider than 60 and 20, so that their texts show whole.
    return {c("Lgr.Date", 72), c("Description", 200), c("Dr.Amt", 90), c("Cr.Amt", 90), c("Balance", 90),   c("CD", 30),
            c("Os.Date", 72),  c("Os.Bn", 90),        c("Os.Amt", 90), c("Os.Cd", 46),  c("Diff.Amt", 90), c("Remark", 20)};
}

// The box shows a figure and takes no focus, so Tab passes it by. Its object name is what shown()
// searches for.
QLineEdit* balanceBox(const char* name, QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAlignment(Qt::AlignRight);
    b->setFixedWidth(140);
    return b;
}

// Hands the merged lines to the base screen as a table. Values are matched to columns by position,
// so both lists need the same order and length; the two phone columns and the name are filled with
// empty text.
bool storeRecon(const QVector<ReconLine>& lines)
{
    const auto t = [](const char* n, int len) { return Column{QString::fromLatin1(n), Kind::Text, len, 0}; };
    const auto n = [](const char* name, int len, int dec) { return Column{QString::fromLatin1(name), Kind::Number, len, dec}; };
    const QVector<Column> cols = {t("date", 10),     t("desa", 40),       n("dramt", 12, 2),   n("cramt", 12, 2),  n("bal", 12, 2),
                                  t("balcd", 1),     t("olgbndt", 10),    t("olgbn", 15),      n("olgamt", 12, 2), t("olgcd", 1),
                                  n("olgdiff", 12, 2), t("diff", 4),      n("rcno", 10, 0),    n("id_mas", 12, 0), t("phone1", 15),
                                  t("phone2", 15),   t("name", 30),       n("id_mbook", 11, 0), n("uid", 11, 0),   n("olgrextra", 1, 0),
                                  t("dt", 8)};
    QVector<QVector<QVariant>> rows;
    // A zero amount becomes a null value, so it is stored as no amount instead of 0.00.
    const auto amount = [](const Decimal& d) { return d.isZero() ? QVariant() : QVariant::fromValue(d); };
    for (const ReconLine& l : lines) {
        // An empty dt marks a line without a ledger entry. Such a line gets no balance, while a
        // ledger line keeps its balance even at zero: a settled account stores 0, not a blank.
        const bool ledger = !l.dt.isEmpty();
        rows.append(QVector<QVariant>{l.date,     l.desa,           amount(l.dramt), amount(l.cramt), ledger ? QVariant::fromValue(l.bal) : QVariant(),
                              l.balcd,    l.olgbndt,        l.olgbn,         amount(l.olgamt), l.olgcd,
                              amount(l.olgdiff), l.diff,    l.rcno,          l.id_mas,        QString(),
                              QString(),  QString(),        l.id_mbook,      l.uid,           l.olgrextra,
                              l.dt});
    }
    return BillwiseScreen::storeOutput(cols, rows);
}

// Negative is debit: -500 gives Dr, 500 gives Cr and zero gives no side.
QString sideOf(const Decimal& d) { return d.isNegative() ? QStringLiteral("Dr") : d.isZero() ? QString() : QStringLiteral("Cr"); }

} // namespace

// The party list is limited to accounts whose schedule has schtype 1. The balance boxes are made
// before start() because build() writes straight into them.
due_lgr_recon::due_lgr_recon(QWidget* parent)
    : BillwiseScreen({QStringLiteral("due_lgr_recon"), QStringLiteral("Ledger Merged with Outstanding Details"),
                      QStringLiteral("SELECT m.name, m.add1, m.city, m.id, m.id_msch FROM mas m JOIN msch s ON s.id = m.id_msch "
                                     "WHERE s.schtype = 1 ORDER BY m.name"),
                      reconColumns(), true},
                     parent)
{
    m_opbal = balanceBox("txtopbal", this);
    m_clbal = balanceBox("txtclbal", this);
    m_cr = balanceBox("txtcr", this);
    m_dr = balanceBox("txtdr", this);
    auto* boxes = new QHBoxLayout;
    const auto pair = [&](const char* name, const char* caption, QLineEdit* box) {
        boxes->addWidget(new lbl(QLatin1String(name), this, QLatin1String(caption)));
        boxes->addWidget(box);
        boxes->addSpacing(12);
    };
    pair("lblopbal", "Opening Balance", m_opbal);
    pair("lblcr", "Total Credit", m_cr);
    pair("lbldr", "Total Debit", m_dr);
    pair("lblclbal", "Closing Balance", m_clbal);
    boxes->addStretch(1);
    body()->insertLayout(1, boxes);

    // The repairs delete at once: reached with the mouse only.
    auto* repairs = new QHBoxLayout;
    repairs->addStretch(1);
    const auto repair = [&](const char* name, const char* caption, void (due_lgr_recon::*run)()) {
        auto* b = new btn(QLatin1String(name), this, QLatin1String(caption));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(28);
        connect(b, &QPushButton::clicked, this, run);
        repairs->addWidget(b);
    };
    repair("cmddelall", "Delete All Payment Rec. Detail from O/S", &due_lgr_recon::deleteAllPayments);
    repair("cmddelcur", "Delete Current Selected Payment Rec. Detail from O/S", &due_lgr_recon::deleteCurrent);
    body()->addLayout(repairs);

    // The filter sees key presses before the grid does, which lets Enter and F3 open the voucher.
    grid()->installEventFilter(this);
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { drill(); });
    start();
}

// The column list comes from billwiseRowColumns and the rows are read by readBillwiseRow; the two
// belong together. There is no date limit, so one read serves any range.
QString due_lgr_recon::partyRowsSql(qint64 party)
{
    return QStringLiteral("SELECT %1 FROM olgr o JOIN mas m ON m.id = o.id_mas WHERE o.id_mas = %2 ORDER BY o.date, o.bn, o.bndt")
        .arg(billwiseRowColumns(), idText(party));
}

// Gives one row for each book and amount, so two ledger lines of 500 in one journal book share a
// single result. The third column is null when tjll has no matching line.
QString due_lgr_recon::journalLinesSql(qint64 party, const QString& from8, const QString& to8)
{
    // The journal line of each journal book and amount of the party's ledger lines: the first by euid.
    return QStringLiteral("SELECT z.id_mbook, z.amt, (SELECT MIN(t.euid) FROM tjll t WHERE t.id_mbook = z.id_mbook AND t.id_mas = %1 "
                          "AND t.amt = z.amt) FROM zlgr z JOIN mbook b ON b.id = z.id_mbook WHERE b.type = 'J' AND z.id_mas = %1 "
                          "AND z.date BETWEEN %2 AND %3 GROUP BY z.id_mbook, z.amt")
        .arg(idText(party), sqlq(from8), sqlq(to8));
}

// Marks the kept rows as belonging to no party, so the next build() queries them again.
bool due_lgr_recon::gather()
{
    // Only the party's rows are read; Show reads them when they are not at hand.
    m_rowsOf = -1;
    return true;
}

// Fills the boxes, m_rows and m_lines for one party and stores the merged lines. Returns false on
// a missing connection, a failed read or a failed store. The balances are set before the bill rows
// are looked at, so they show even for a party that has none.
bool due_lgr_recon::build(qint64 party)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const QString from = from8(), to = to8();
    ReconFacts f;
    f.party = party;
    f.from8 = from;
    if (c->forEachRow(QStringLiteral("SELECT id, type, name FROM mbook"), [&f](const RawRow& r) {
            f.bookNames.insert(r.integer(0), QString::fromUtf8(r.bytes(2)));
            // The type is trimmed and upper-cased first, so padded or lower-case values still
            // count as journal books.
            if (QString::fromUtf8(r.bytes(1)).trimmed().toUpper() == u"J") f.journalBooks.insert(r.integer(0), true);
        }) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    LedgerSource source;
    source.accounts = {party};
    Ledger l;
    QString why;
    if (!readLedger(c, {source}, from, to, &l, &why)) {
        msg::serverError(why);
        return false;
    }
    m_opening = l.opening;
    m_closing = l.closing;
    m_credit = l.credit;
    m_debit = l.debit;
    m_closingText = balanceText(l.closing, BalanceSides::Ledger);
    m_opbal->setText(balanceText(l.opening, BalanceSides::Ledger));
    m_clbal->setText(m_closingText);
    m_cr->setText(l.credit.toString(2));
    m_dr->setText(l.debit.toString(2));

    // Building the same party again, for example with other dates, uses the rows already read,
    // since their query does not depend on the range.
    if (m_rowsOf != party) {
        QVector<BillwiseRow> rows;
        if (c->forEachRow(partyRowsSql(party), [&rows](const RawRow& r) { rows.append(readBillwiseRow(r)); }) < 0) {
            msg::serverError(c->lastError());
            return false;
        }
        m_rows = std::move(rows);
        m_rowsOf = party;
    }
    m_lines.clear();
    setFound(!m_rows.isEmpty());
    // A party without bill rows stores an empty result, which replaces the previous party's lines,
    // even if its ledger has entries.
    if (m_rows.isEmpty()) return storeRecon(m_lines);

    bool journals = false;
    // The journal query runs only if at least one ledger line belongs to a journal book.
    for (const LedgerLine& x : l.lines) journals = journals || f.journalBooks.value(x.book);
    if (journals
        && c->forEachRow(journalLinesSql(party, from, to), [&f](const RawRow& r) {
               // Skips groups for which no journal line was found, so no null id enters the map.
               if (r.values[2]) f.journalLines.insert(ReconFacts::journalKey(r.integer(0), r.decimal(1)), r.integer(2));
           }) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    for (const LedgerLine& x : l.lines) f.ledger.append({x.date, x.uid, x.book, x.vn, x.amt, x.balance, x.desa});
    f.rows = m_rows;
    m_lines = buildRecon(f);
    return storeRecon(m_lines);
}

// Returns the text of a box by its object name, or an empty string when no line edit has that
// name.
QString due_lgr_recon::shown(const char* box) const
{
    auto* b = findChild<QLineEdit*>(QLatin1String(box));
    return b ? b->text() : QString();
}

// Moves on to the next debtor that has bill rows. One query collects the matching ids among the
// parties after the current one, and the stepper then tests each row against that set instead of
// asking the server row by row.
bool due_lgr_recon::next()
{
    // With no party chosen, or past the end, the step is left to the base screen without a filter.
    if (stepper().pastEnd() || partyRow() < 0) return stepNext({});
    // The following debtors with a bill-wise row, in one query.
    QStringList ids;
    for (int i = partyRow() + 1; i < partyCount(); ++i) ids << idText(partyAt(i));
    QSet<qint64> with;
    Connection* c = Connection::get(ctx().compcn);
    if (!ids.isEmpty() && c
        && c->forEachRow(QStringLiteral("SELECT m.id FROM mas m WHERE m.id IN (%1) AND EXISTS (SELECT 1 FROM olgr o WHERE o.id_mas = m.id)")
                             .arg(ids.join(u',')),
                         [&with](const RawRow& r) { with.insert(r.integer(0)); }) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    // The filter refers to the local set, so it may be used only while stepNext runs. If no
    // parties follow, the set is empty and no row passes.
    return stepNext([this, &with](int row) { return with.contains(partyAt(row)); });
}

// Gives the voucher of a line whose olgrextra is 1. For other lines and for rows out of range it
// returns false and leaves the three outputs untouched.
bool due_lgr_recon::lineVoucher(int row, qint64* uid, qint64* book, qint64* party) const
{
    // The check acts on the extra rows only.
    if (row < 0 || row >= m_lines.size() || m_lines[row].olgrextra != 1) return false;
    *uid = m_lines[row].uid;
    *book = m_lines[row].id_mbook;
    *party = m_lines[row].id_mas;
    return true;
}

// Removes the trace file of an earlier lookup before printareaname is called with the same name.
void due_lgr_recon::beforeLookup()
{
    QFile::remove(ctx().progFile(kTrace));
    printareaname(kTrace);
}

// Selects the first line with this uid. When the voucher no longer appears, the current row stays
// as it is.
void due_lgr_recon::placeOn(qint64 uid)
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].uid == uid) {
            grid()->setCurrentRow(i);
            return;
        }
}

// Opens the voucher behind the current line, then reloads the screen and returns to the same party
// and voucher.
void due_lgr_recon::drill()
{
    const int row = currentLine();
    if (row < 0 || row >= m_lines.size()) return;
    // A copy, not a reference: the reload below can replace m_lines.
    const ReconLine l = m_lines[row];
    const QString d = l.dt.trimmed();
    // dtos text runs year, month, day, so comparing strings compares dates. Lines without a ledger
    // date are refused with the same message as those outside the financial year.
    if (d.isEmpty() || d < dtos(ctx().dtbegfyr) || d > dtos(ctx().dtendfyr)) {
        msg::error(kOutOfYear);
        return;
    }
    const qint64 shownParty = party();
    QFile::remove(ctx().progFile(kTrace));
    // Starts as the line's own uid and is passed by address, so the drill-down can name another
    // voucher to return to.
    qint64 after = l.uid;
    drillDown(reconDrill(), l.uid, l.id_mbook, d, &after);
    // The data is refreshed before the party is chosen, and the row is placed last, because it is
    // searched for in the rebuilt lines.
    refreshData();
    chooseParty(shownParty);
    placeOn(after);
    grid()->setFocus();
}

// Deletes for the party within the dates of the boxes, at once and without a question. An
// unsuccessful outcome without an error text ends quietly, with no reload.
void due_lgr_recon::deleteAllPayments()
{
    if (party() == 0) return;
    BillwiseDelete d;
    d.party = party();
    d.from8 = from8();
    d.to8 = to8();
    const DeleteOutcome out = deleteBillwiseRows(d);
    if (!out.ok) {
        if (!out.error.isEmpty()) msg::serverError(out.error);
        return;
    }
    reloadParty(d.party, 0);
}

// Deletes for the voucher of the current line, identified by uid and book with no date range.
// Lines with uid 0 have no voucher and are ignored.
void due_lgr_recon::deleteCurrent()
{
    const int row = currentLine();
    if (row < 0 || row >= m_lines.size() || m_lines[row].uid == 0) return;
    const ReconLine l = m_lines[row];
    // Uids from kOpeningUid upwards stand for the opening balance, which is refused here.
    if (l.uid >= kOpeningUid) {
        msg::error(QStringLiteral("Opening Balance"));
        return;
    }
    const qint64 shownParty = party();
    BillwiseDelete d;
    // The party is taken from the line, while the reload below goes back to the party on screen.
    d.party = l.id_mas;
    d.uid = l.uid;
    d.book = l.id_mbook;
    const DeleteOutcome out = deleteBillwiseRows(d);
    if (!out.ok) {
        if (!out.error.isEmpty()) msg::serverError(out.error);
        return;
    }
    reloadParty(shownParty, l.uid);
}

bool due_lgr_recon::eventFilter(QObject* o, QEvent* e)
{
    if (o == grid() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F3) {
            drill();
            // Returning true keeps the key from the grid; other keys and events go on to the base
            // screen.
            return true;
        }
    }
    return BillwiseScreen::eventFilter(o, e);
}

// Prints the state left by the last build(): an opening line, the merged lines and a grand total.
// Nothing is read from the server here, so the report matches the grid.
void due_lgr_recon::buildReport(xmlobj& rep) const
{
    startReport(rep, 12, 65);
    rep.hdng = QStringLiteral("Ledger merged with outstanding :%1 %2").arg(partyName().trimmed(), partyCity().trimmed());
    rep.hdng1 = QStringLiteral("From :%1 To : %2").arg(dtoc(fromBox()->value().toDate()), dtoc(toBox()->value().toDate()));
    rep.colhdng1 = {QStringLiteral("LGR.DATE"), QStringLiteral("DESCRIPTION"), QStringLiteral("DR.AMT"), QStringLiteral("CR.AMT"),
                    QStringLiteral("BALANCE"),  QStringLiteral("C/D"),         QStringLiteral("O/S DATE"), QStringLiteral("BILL.NO"),
                    QStringLiteral("ADJ.AMT"),  QStringLiteral("CD"),          QStringLiteral("DIFF.AMT"), QStringLiteral("MARK")};
    rep.pg_head();
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[1] = QStringLiteral("Opening Balance");
    // The amount is printed without its sign and the side goes in the next cell: -500 becomes 500
    // with Dr.
    rep.xmlrow1[4] = accr::amount(m_opening.abs());
    rep.xmlrow1[5] = sideOf(m_opening);
    rep.nolnprint = 1;
    rep.pg_line();
    for (const ReconLine& l : m_lines) {
        rep.clearList(rep.xmlrow1);
        // The twelve values follow the order of the headings above; the loop below copies them by
        // index.
        const QVariant v[] = {l.date,  l.desa.trimmed(), accr::amount(l.dramt), accr::amount(l.cramt), accr::amount(l.bal),    l.balcd,
                              l.olgbndt, l.olgbn.trimmed(), accr::amount(l.olgamt), l.olgcd,            accr::amount(l.olgdiff), l.diff};
        for (int k = 0; k < 12; ++k) rep.xmlrow1[k] = v[k];
        rep.nolnprint = 1;
        rep.pg_line();
    }
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[0] = QStringLiteral("Grand Total");
    rep.xmlrow1[2] = accr::amount(m_debit);
    rep.xmlrow1[3] = accr::amount(m_credit);
    // Here the balance is the text shown in the closing box, so the cell next to it is left empty.
    rep.xmlrow1[4] = m_closingText;
    rep.nolnprint = 1;
    rep.pg_ftline();
}
