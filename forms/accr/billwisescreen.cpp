/*
 * Runs the dialog shared by the bill-wise screens: a party list, a date range, a grid and a row of
 * commands. start() fills the list and calls refreshData(), which gathers the data, builds the
 * lines of the current party and binds them to the grid. m_step holds the party's position in
 * m_parties, and the methods that need the party read it from there. storeOutput writes the lines
 * into the local set OUTPUT, and closeSets releases the sets when the dialog ends.
 */
#include "billwisescreen.h"
#include "billwise.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "resultset.h"
#include "screenlook.h"
#include "txt.h"
#include "xmlobj.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString kPartyList = QStringLiteral("FilterMas");
}

BillwiseScreen::BillwiseScreen(const Setup& setup, QWidget* parent) : QDialog(parent), m_setup(setup)
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.title);

    // The list counts its records from 1 and m_step from 0, hence the minus one.
    m_list = dueFilterList(this, [this] { loadParties(); }, [this] { m_step.choose(m_list->currentRecord() - 1); });
    m_from = new txt(QStringLiteral("date1"), this, txt::Type::Date);
    m_to = new txt(QStringLiteral("date2"), this, txt::Type::Date);
    m_from->setValue(ctx().dtbegfyr);
    m_to->setValue(ctx().dtendfyr);
    m_from->setFixedWidth(110);
    m_to->setFixedWidth(110);
    m_grid = new mygrid(QStringLiteral("grdoutput"), this);
    m_grid->setFocusPolicy(Qt::StrongFocus);

    auto* top = new QHBoxLayout;
    top->addWidget(new lbl(QStringLiteral("lbllist"), this, QStringLiteral("Party List")));
    top->addWidget(m_list);
    top->addSpacing(16);
    // The date boxes keep room for their Setup buttons.
    auto* dates = new QGridLayout;
    pairGridSpacing(dates);
    addPair(dates, 0, 0, new lbl(QStringLiteral("lblfrom"), this, QStringLiteral("From")), m_from);
    addPair(dates, 0, 1, new lbl(QStringLiteral("lblto"), this, QStringLiteral("To")), m_to);
    top->addLayout(dates);
    top->addStretch(1);

    m_commands = dueCommands(this, [this] { showParty(); }, [this] { next(); }, [this] { refreshData(); }, [this] { print(); });
    auto* check = new btn(QStringLiteral("cmdvchdetail"), this, QStringLiteral("Get Detail of Selected Voucher"));
    check->setMinimumHeight(32);
    connect(check, &QPushButton::clicked, this, [this] { voucherCheck(); });
    // Goes in before the last item of the command row, which stays at the end.
    m_commands->insertWidget(m_commands->count() - 1, check);

    m_body = new QVBoxLayout(this);
    m_body->addLayout(top);
    m_body->addWidget(m_grid, 1);
    m_body->addLayout(m_commands);
    resize(1300, 700);
}

BillwiseScreen::~BillwiseScreen() { closeSets(); }

void BillwiseScreen::start()
{
    // The list comes first, because refreshData works on the party that is current at that moment.
    m_list->init();
    refreshData();
}

void BillwiseScreen::loadParties()
{
    m_parties.clear();
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(m_setup.partySql, kPartyList) < 0) {
        msg::error(QStringLiteral("Error in Query ") + m_setup.partySql);
        // After a failed query an empty set with the same name takes its place, so the list still
        // has a source and the loop below finds no parties.
        local::create(kPartyList, {{QStringLiteral("name"), Kind::Text, 100, 0}, {QStringLiteral("id"), Kind::Integer, 0, 0}});
    }
    ResultSet* r = rs(kPartyList);
    for (int rec = 1; r && rec <= r->rowCount(); ++rec) {
        Party p;
        p.id = r->valueAt(rec, QStringLiteral("id")).toLongLong();
        p.name = r->valueAt(rec, QStringLiteral("name")).toString();
        // Not every party query selects city and id_msch; without them the fields keep their
        // defaults.
        if (r->hasColumn(QStringLiteral("city"))) p.city = r->valueAt(rec, QStringLiteral("city")).toString();
        if (r->hasColumn(QStringLiteral("id_msch"))) p.schedule = r->valueAt(rec, QStringLiteral("id_msch")).toLongLong();
        // Parties are added in record order, so record n is m_parties[n - 1]. The list's choice
        // and m_step depend on this match.
        m_parties.append(p);
    }
    m_list->source = kPartyList;
    m_list->cols = 3;
    m_list->colwidth = QStringLiteral("250,200,150");
    m_list->setSourcetype(2);
    m_step.reset(int(m_parties.size()));
    if (!m_parties.isEmpty()) m_list->setSeleval(m_parties.first().id);
}

// Gives 0, standing for no party, when the row is out of range, as with an empty list.
qint64 BillwiseScreen::partyAt(int row) const { return row >= 0 && row < m_parties.size() ? m_parties[row].id : 0; }
qint64 BillwiseScreen::party() const { return partyAt(m_step.current()); }
QString BillwiseScreen::partyName() const { return m_step.current() < 0 ? QString() : m_parties.value(m_step.current()).name; }
QString BillwiseScreen::partyCity() const { return m_step.current() < 0 ? QString() : m_parties.value(m_step.current()).city; }
qint64 BillwiseScreen::partySchedule() const { return m_step.current() < 0 ? 0 : m_parties.value(m_step.current()).schedule; }
QString BillwiseScreen::from8() const { return dtos(m_from->value().toDate()); }
QString BillwiseScreen::to8() const { return dtos(m_to->value().toDate()); }

// Moves the step and the list together so that both name the same party.
void BillwiseScreen::choose(int row)
{
    m_step.choose(row);
    if (row >= 0 && row < m_parties.size()) m_list->setSeleval(m_parties[row].id);
}

// An id that is not in the list leaves the current choice as it is.
void BillwiseScreen::chooseParty(qint64 id)
{
    for (int i = 0; i < m_parties.size(); ++i)
        if (m_parties[i].id == id) return choose(i);
}

bool BillwiseScreen::refreshData()
{
    // When gathering fails nothing is rebuilt, and the grid keeps its lines.
    if (!gather()) return false;
    return showParty();
}

bool BillwiseScreen::showParty()
{
    // A failed read keeps the lines shown.
    if (!build(party())) return false;
    bindGrid();
    return true;
}

bool BillwiseScreen::next() { return stepNext({}); }

// A party is accepted only if its lines were built and m_found is set. hasRows, when given, can
// turn a party down before anything is built for it; next() passes none.
bool BillwiseScreen::stepNext(const std::function<bool(int)>& hasRows)
{
    return m_step.next([this, &hasRows](int row) {
        if (hasRows && !hasRows(row)) return false;
        if (row < m_parties.size()) m_list->setSeleval(m_parties[row].id);
        return showParty() && m_found;
    });
}

void BillwiseScreen::bindGrid() { bindDueGrid(m_grid, m_setup.columns, m_found); }

int BillwiseScreen::currentLine() const { return m_grid->currentRow(); }

btn* BillwiseScreen::button(const QString& name) const { return findChild<btn*>(name); }

// Party and line are found again by id and uid, not by position, since positions can change once
// rows are gone.
void BillwiseScreen::reloadParty(qint64 party, qint64 uid)
{
    refreshData();
    chooseParty(party);
    placeOn(uid);
}

void BillwiseScreen::voucherCheck()
{
    qint64 uid = 0, book = 0, owner = 0;
    if (!lineVoucher(currentLine(), &uid, &book, &owner) || uid == 0) return;
    // Opening rows have no voucher behind them, so they stop here and cannot reach the delete
    // below.
    if (uid >= kOpeningUid) {
        msg::error(QStringLiteral("Opening Balance"));
        return;
    }
    // Remembered separately from owner: the rows deleted belong to the line's party, while the
    // screen returns to the party it was showing.
    const qint64 shown = party();
    beforeLookup();
    const VoucherLookup v = lookupVoucher(Connection::get(ctx().compcn), uid, book, m_setup.adjustments);
    switch (v.outcome) {
    case VoucherLookup::Outcome::Found: msg::info(v.text, msg::kInfo); return;
    case VoucherLookup::Outcome::Failed: msg::error(v.text); return;
    // An unknown kind must not fall through to the delete: nothing was searched, so the voucher
    // may well exist.
    case VoucherLookup::Outcome::UnknownKind:
        msg::info(QStringLiteral("The vouchers of this book are not looked up here"), msg::kInfo);
        return;
    case VoucherLookup::Outcome::NotFound: break;
    }
    if (!msg::confirm(QStringLiteral(" No Record found for this entry, this is unwanted entry, Delete it "), QStringLiteral("ZAV:Alert"), true))
        return;
    BillwiseDelete d;
    d.party = owner;
    // uid is nonzero here because of the check at the top, which keeps the delete to one voucher;
    // 0 would mean the payments of a period.
    d.uid = uid;
    d.book = book;
    const DeleteOutcome out = deleteBillwiseRows(d);
    if (!out.ok) {
        // An empty error means the user lacks the delete right, and then no message is shown here.
        if (!out.error.isEmpty()) msg::serverError(out.error);
        return;
    }
    reloadParty(shown, 0);
}

void BillwiseScreen::closeSets()
{
    // Both done() and the destructor come here, so the second call has to do nothing.
    if (m_closed) return;
    m_closed = true;
    // The grid lets go of its source before the sets it may be showing are closed.
    m_grid->setRowSource(QString());
    for (const QString& n : {QStringLiteral("OUTPUT"), QStringLiteral("OsResult"), QStringLiteral("DueResult"), kPartyList}) unUSE(n);
}

void BillwiseScreen::done(int r)
{
    // Closing by done() releases the sets at once, without waiting for the dialog to be destroyed.
    closeSets();
    QDialog::done(r);
}

bool BillwiseScreen::print()
{
    xmlobj rep;
    buildReport(rep);
    rep.xmlshow();
    return true;
}

void BillwiseScreen::startReport(xmlobj& rep, int columns, int width)
{
    rep.nocolums = columns;
    rep.autofitcols = true;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pg_varclear();
    // Each column gets its number, counted from 1, and the same width, both as text.
    for (int k = 1; k <= columns; ++k) rep.colidx.append({QString::number(k), QString::number(width)});
}

bool BillwiseScreen::storeOutput(const QVector<Column>& cols, const QVector<QVector<QVariant>>& rows)
{
    ResultSet* set = local::reuse(QStringLiteral("OUTPUT"), cols);
    if (!set) return false;
    // The grid only lists these rows: like a server's, they stay in memory (in the server's text
    // form) until local SQL or a write needs them in the table.
    ServerRows out(set);
    for (const QVector<QVariant>& v : rows) {
        for (int i = 0; i < cols.size(); ++i) {
            // A row shorter than the column list is filled up with nulls, so callers may leave
            // trailing values out.
            if (i >= v.size() || v[i].isNull()) {
                out.null(i);
                continue;
            }
            QByteArray text;
            if (cols[i].kind != Kind::Number) {
                text = v[i].toString().toUtf8();
            } else if (v[i].metaType() == QMetaType::fromType<Decimal>()) {
                // With two decimals in the column, 12.5 is written "12.50", while 12.345 would
                // lose a digit and is written "12.34500000".
                const Decimal d = v[i].value<Decimal>();
                // The column's own scale when it holds the value whole, the full scale otherwise.
                text = (d.rounded(cols[i].dec) == d ? d.toString(cols[i].dec) : d.toString(8)).toLatin1();
            } else {
                // Other number types go through their text into a Decimal, so they are written in
                // the same plain form at full scale.
                text = Decimal::fromString(v[i].toString()).toString(8).toLatin1();
            }
            out.text(i, text.constData(), int(text.size()));
        }
        // Ends the row; the values set before it belong to this row.
        out.step();
    }
    return out.finish();
}
