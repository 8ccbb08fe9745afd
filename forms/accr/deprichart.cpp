/*
 * Works out, prints and optionally posts a depreciation chart. view() drives the main path: it
 * reads the assets, copies their rates into the local table masdep, lets the second dialog edit
 * that table, reads the rates back, computes the chart and writes the report. The table has to
 * exist before the rates dialog is built and is released once the rates are read. Posting and the
 * delete command both take their year from the date box through postingYear and stop when there is
 * no depreciation book.
 */
#include "deprichart.h"
#include "bizprocs.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "txt.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
const QString kMenu = QStringLiteral("depcht");
const QString kNoBook = QStringLiteral("No Depriciation Book (DEP) defined in Book Master");

QVariant amount(const Decimal& d) { return QVariant::fromValue(d); }

// One report column: an upper heading with its style, the lower heading and the width. Empty upper
// texts leave that cell of the first heading row blank.
struct Head {
    const char* row1;
    const char* style1;
    const char* row2;
    int width;
};
// Same order as the cells and totals arrays in writeReport, which walks eleven entries by index; a
// column added or moved here has to change there too.
const Head kColumns[] = {
    {"", "", "Fixed Assets Name ", 120},
    {"", "", "Opening Balance", 60},
    {"Upto 30 September", "Str_Colh2-B,2", "Purchased", 60},
    {"", "", "Dep.% of 12 Months", 40},
    {"", "", "Dep. of 12 Months", 60},
    {"After 30 September", "Str_Colh2-B,2", "Purchased", 60},
    {"", "", "Dep.% of 6 Months", 40},
    {"", "", "Dep. of 6 Months", 60},
    {"", "", "Before Depreciation", 60},
    {"", "", "Total Depreciation", 60},
    {"", "", "Net Balance", 60},
};

} // namespace

const QString deprichart::kWorkTable = QStringLiteral("masdep");

// Binds its grid to masdep by name, so fillRates has to have created the table before this runs.
// Column 0, the asset name, is read-only; the two rates are open for typing.
deprichartpercentfeed::deprichartpercentfeed(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("deprichartpercentfeed"));
    setWindowTitle(S("Set Dep. Percent of Fixed Assets"));
    m_grid = new mygrid(S("grid1"), this);
    m_grid->setRowSource(deprichart::kWorkTable, {S("NAME"), S("deprt"), S("deprt1")});
    m_grid->cols = 3;
    m_grid->colsheading = S("Fixed Assets,Dep.% 12 months,Dep.% 6 months");
    m_grid->colswidth = S("300,150,150");
    m_grid->my_init();
    m_grid->setEditable(true);
    m_grid->setColumnReadOnly(0);
    // The working table keeps a rate of at most two digits before the point.
    for (int col : {1, 2}) m_grid->setColumnRange(col, Decimal(), Decimal::fromString(u"99.99"));
    m_grid->setMinimumSize(640, 360);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(4, 4, 4, 4);
    body->addWidget(m_grid);
    resize(650, 400);
}

deprichart::deprichart(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("deprichart"));
    plainModalScreen(this);
    setWindowTitle(S("Depreciation Chart"));
    auto* heading = new lbl(S("lblhead"), this, S("Depreciation Chart"));
    m_yes = new QRadioButton(S("Yes"), this);
    m_yes->setObjectName(S("optyes"));
    m_no = new QRadioButton(S("No"), this);
    m_no->setObjectName(S("optno"));
    auto* choice = new QButtonGroup(this);
    choice->addButton(m_yes);
    choice->addButton(m_no);
    // No is preselected, so View posts nothing unless the user switches to Yes.
    m_no->setChecked(true);
    m_date = new txt(S("postDate"), this, txt::Type::Date);
    m_date->setFixedWidth(110);
    m_date->setValue(getTbDate());
    m_view = new btn(S("cmdView"), this, S("&View"));
    m_delete = new btn(S("Btn1"), this, S("&Delete Old Posted Entries"));
    m_exit = new btn(S("cmdExit"), this, S("E&xit"));

    auto* options = new QHBoxLayout;
    options->addWidget(m_yes);
    options->addWidget(m_no);
    options->addStretch();
    auto* grid = new QGridLayout;
    pairGridSpacing(grid, 8);
    grid->addWidget(new lbl(S("lblpost"), this, S("Post Depreciation in Account")), 0, 0);
    grid->addLayout(options, 0, 1);
    grid->addWidget(new lbl(S("lbldate"), this, S("Date upto Depreciation Calculation & Post")), 1, 0);
    grid->addWidget(m_date, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 180);   // the date box and its Setup button
    auto* buttons = new QHBoxLayout;
    for (btn* b : {m_view, m_delete, m_exit}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 14);
    body->addLayout(grid);
    body->addSpacing(10);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(heading);
    main->addLayout(body);

    connect(m_view, &QPushButton::clicked, this, [this] { view(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteOld(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

// view() releases the table itself after reading the rates back; this covers a table still in use
// when the dialog goes.
deprichart::~deprichart() { unUSE(kWorkTable); }

// Creates masdep and adds one row for each asset, with names cut to 40 characters and rates
// rounded to 2 decimals to fit the columns. Returns false when the table could not be created;
// view() then stops. The cursor is left on the first row.
bool deprichart::fillRates(const QVector<depreciation::Asset>& assets)
{
    ResultSet* t = local::create(kWorkTable, {{S("ID"), Kind::Integer, 12, 0},
                                              {S("NAME"), Kind::Text, 40, 0},
                                              {S("id_msch"), Kind::Integer, 12, 0},
                                              {S("depamount"), Kind::Number, 12, 2},
                                              {S("deprt"), Kind::Number, 5, 2},
                                              {S("deprt1"), Kind::Number, 5, 2},
                                              {S("opbal"), Kind::Number, 12, 2}});
    if (!t) return false;
    for (const depreciation::Asset& a : assets)
        t->append({{S("ID"), a.id}, {S("NAME"), a.name.left(40)}, {S("id_msch"), a.schedule}, {S("depamount"), amount(Decimal())},
                   {S("deprt"), amount(a.deprt.rounded(2))}, {S("deprt1"), amount(a.deprt1.rounded(2))}, {S("opbal"), amount(a.opbal)}});
    t->first();
    return true;
}

// Collects the typed rates by asset id, sends those that differ to the master and, once it has
// taken them, copies them into assets. If an asset's 12-month rate goes from 10 to 15, one entry
// is written with both of its rates, the 6-month one as it stands. Every early return leaves
// assets as they were read, and the chart is then worked out from those.
void deprichart::readRates(QVector<depreciation::Asset>& assets)
{
    ResultSet* t = rs(kWorkTable);
    if (!t) return;
    QHash<qint64, QPair<Decimal, Decimal>> typed;
    for (t->first(); !t->eof(); t->skip()) typed.insert(t->integer(S("ID")), {t->num(S("deprt")).rounded(2), t->num(S("deprt1")).rounded(2)});
    QVector<depreciation::Rate> changed;
    for (const depreciation::Asset& a : assets) {
        const auto it = typed.constFind(a.id);
        // An asset without a row in the table keeps its stored rates.
        if (it == typed.cend()) continue;
        if (it->first != a.deprt || it->second != a.deprt1) changed.append({a.id, it->first, it->second});
    }
    // With nothing changed, neither the rights check nor the write is reached.
    if (changed.isEmpty()) return;
    // Without the edit right, or when the master refuses them, the stored rates count.
    if (!getrights(ctx().usercd, kMenu, rightslv::kEdit)) return;
    QString why;
    if (!depreciation::writeRates(changed, &why)) {
        msg::serverError(why);
        return;
    }
    // Reached after a successful write, so the chart and the master work from the same rates.
    for (depreciation::Asset& a : assets) {
        const auto it = typed.constFind(a.id);
        if (it == typed.cend()) continue;
        a.deprt = it->first;
        a.deprt1 = it->second;
    }
}

// The order matters: account and assets are checked before the rates dialog opens, and posting
// comes after the report is written. A true result says that the report exists, not that the
// posting went through.
bool deprichart::view()
{
    // Forgets the previous run first, so a run that stops early does not leave an old report name
    // or chart behind.
    m_report.clear();
    m_chart = {};
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const qint64 account = setting(S("cddepri")).toInt();
    QString accountName;
    bool found = false;
    // An account setting of 0 skips the query and leaves found false, so it ends in the same
    // message as an id that mas does not hold.
    if (account != 0 && c->forEachRow(S("SELECT name FROM mas WHERE id=%1").arg(account), [&](const RawRow& r) {
            found = true;
            accountName = r.text(0).trimmed();
        }) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    if (!found) {
        msg::error(S("No Depriciation A/c defined in Master"), S("ZAV::Error"));
        return false;
    }
    depreciation::Books books;
    QVector<depreciation::Asset> assets;
    QString why;
    if (!depreciation::readBooks(&books, &why) || !depreciation::readAssets(&assets, &why)) {
        msg::serverError(why);
        return false;
    }
    if (assets.isEmpty()) {
        msg::show({S("No Fixed Assets to Calculate Depriciation"), S("ZAV::Alert"), msg::Icon::Warning});
        // With no assets there is nothing to do here, so the whole screen closes, not just this
        // command.
        QDialog::reject();
        return false;
    }
    if (!fillRates(assets)) return false;
    {
        // The inner block destroys the dialog, and with it the grid bound to masdep, before the
        // table is released below.
        deprichartpercentfeed rates(this);
        // The result is not looked at: however the dialog is closed, the rates typed so far are
        // read back.
        rates.exec();
    }
    readRates(assets);
    unUSE(kWorkTable);

    QVector<depreciation::LedgerSums> sums;
    // The ledger sums cover the financial year held in the context, whereas posting uses the year
    // of the date box.
    if (!depreciation::readLedger(ctx().dtbegfyr, ctx().dtendfyr, &sums, &why)) {
        msg::serverError(why);
        return false;
    }
    m_chart = depreciation::chart(assets, sums, books);
    if (!writeReport(m_chart)) return false;
    // A chart whose total depreciation is zero is printed but not posted.
    if (m_yes->isChecked() && !m_chart.d.isZero()) postChart(m_chart, accountName);
    return true;
}

// Writes two heading rows, one row for each chart line and a footer. Balances are shown without
// sign in the lines.
bool deprichart::writeReport(const depreciation::Chart& ch)
{
    xmlobj rep;
    rep.nocolums = 11;
    rep.colhdngrows = 2;
    rep.pgorient = S("Landscape");
    rep.pagelmt = 48;
    rep.sh = 6;
    rep.ar = 6;
    rep.pml = Decimal(1);
    rep.growrows = true;   // a long asset name wraps whole in its cell
    rep.pg_varclear();
    rep.hdng = S("DEPRECIATION CHART ");
    for (int i = 0; i < 11; ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(kColumns[i].width)});
        rep.colhdng1[i] = QLatin1String(kColumns[i].row1);
        rep.colhdngs1[i] = QLatin1String(kColumns[i].style1);
        rep.colhdng2[i] = QLatin1String(kColumns[i].row2);
    }
    rep.pg_head();
    for (const depreciation::Line& l : ch.lines) {
        // The ninth cell, "Before Depreciation", is b1 plus a2: with b1 at 1000 and a2 at 200 it
        // shows 1200.
        const QVariant cells[] = {l.name, amount(l.opening.abs()), amount(l.a1), amount(l.deprt), amount(l.f), amount(l.a2),
                                  amount(l.deprt1), amount(l.h), amount((l.b1 + l.a2).abs()), amount(l.d), amount(l.n.abs())};
        for (int col = 0; col < 11; ++col) rep.setvalue(rep.lastaddrow, col + 1, cells[col]);
        rep.newline();
    }
    // The rate columns and the two part-year depreciation columns stay blank; only the combined
    // depreciation carries a total.
    const QVariant totals[] = {S("Total : -"), amount(ch.openings.abs()), amount(ch.a1), QString(), QString(), amount(ch.a2),
                               QString(), QString(), amount(ch.before.abs()), amount(ch.d), amount(ch.n)};
    for (int col = 0; col < 11; ++col) rep.setvalue(rep.lastaddrow, col + 1, totals[col], S("Footer"));
    rep.newline();
    if (!rep.xmlshow()) return false;
    // Kept after xmlshow has succeeded, so a failed report leaves lastReport empty while lastChart
    // still holds the figures.
    m_report = rep.XMLNAME;
    return true;
}

// Finds the working year that contains the date in the box. Returns false for an empty or invalid
// date or when the year's limits do not parse; both callers then stop without a message.
bool deprichart::postingYear(QDate* from, QDate* to) const
{
    const QDate d = m_date->value().toDate();
    if (!d.isValid()) return false;
    const WrkYear y = getWrkYear(d);
    *from = QDate::fromString(y.begyrdt, S("dd/MM/yyyy"));
    *to = QDate::fromString(y.endyrdt, S("dd/MM/yyyy"));
    return from->isValid() && to->isValid();
}

// Posts the chart's depreciation under the depreciation book, one credit for each asset. Book,
// edit right and year are all checked before post is called, so a refusal at any of them leaves
// the posted entries untouched.
void deprichart::postChart(const depreciation::Chart& ch, const QString& accountName)
{
    depreciation::Books books;
    QString why;
    if (!depreciation::readBooks(&books, &why)) {
        msg::serverError(why);
        return;
    }
    // Nothing is removed when the rows could not be written under a book of their own.
    if (books.dep == 0) {
        msg::error(kNoBook, S("ZAV::Error"));
        return;
    }
    if (!getrights(ctx().usercd, kMenu, rightslv::kEdit)) return;
    depreciation::Posting p;
    p.book = books.dep;
    // The same setting view() looked up, so accountName belongs to this account.
    p.account = setting(S("cddepri")).toInt();
    p.accountName = accountName;
    p.date = m_date->value().toDate();
    if (!postingYear(&p.from, &p.to)) return;
    for (const depreciation::Line& l : ch.lines)
        if (!l.d.isZero()) p.credits.append({l.id, l.d});
    // Failed is the one result reported; any other ends quietly.
    if (depreciation::post(p, &why) == depreciation::Result::Failed) msg::serverError(why);
}

// Removes the depreciation book's entries for the year of the date box. The user sees the exact
// range in the question before anything is deleted.
void deprichart::deleteOld()
{
    QDate from, to;
    if (!postingYear(&from, &to)) return;
    depreciation::Books books;
    QString why;
    if (!depreciation::readBooks(&books, &why)) {
        msg::serverError(why);
        return;
    }
    if (books.dep == 0) {
        msg::error(kNoBook, S("ZAV::Error"));
        return;
    }
    if (!msg::confirm(S("Are You sure to delete entries from:") + dtoc(from) + S(" to:") + dtoc(to), S("ZAV::Error"), true)) return;
    // Checked after the question: a user without the delete right gets no further message and
    // nothing is removed.
    if (!getrights(ctx().usercd, kMenu, rightslv::kDelete)) return;
    if (!depreciation::removeYear(books.dep, from, to, &why)) {
        msg::serverError(why);
        return;
    }
    msg::show({S("Process Complete"), S("ZAV:Alert"), msg::Icon::Information});
}
