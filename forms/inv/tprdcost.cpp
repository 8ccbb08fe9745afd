/*
 * Lists the dated cost sheets of qualities and edits one of them. The entry screen holds a figure
 * both in its box and, in full, in m_values, and its calculations read the full one. cmdcalmeter
 * takes grey cost, process cost and sale rate from costsheet and fills two local sets; cmdpcost
 * and cmdscost turn the figures into ready and sales costs, also when a box is left; detail prints
 * either set. save writes the stored columns through a statement program in one transaction.
 */
#include "tprdcost.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tempfiles.h"
#include "txt.h"
#include "xmlobj.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Local sets with the lines behind the calculated costs: created in the constructor, filled by
// cmdcalmeter, printed by detail and released in done. While a set has no rows, detail says there
// is nothing to print.
const QString kGreyCostSet = QStringLiteral("GreyCost");
const QString kProcCostSet = QStringLiteral("procCost");
const QString kCostEntry = QStringLiteral("forms\\inv\\tprdcostadd");

Connection* costDb() { return Connection::get(ctx().compcn); }

MasterDef costListDef()
{
    MasterDef d;
    d.list = QStringLiteral("tprdcost");
    d.entry = kCostEntry;
    d.menuid = QStringLiteral("prdmas");
    d.table = QStringLiteral("tprdcost");
    d.caption = QStringLiteral("Quality/Product Cost");
    d.heading = d.caption;
    d.listTitle = d.caption;
    d.colnos = 2;
    d.colhdng = QStringLiteral("Quality/Product,Effective Date");
    d.colwdth = QStringLiteral("250,100");
    d.dup = master::DupForm::None;
    return d;
}

MasterDef costEntryDef()
{
    MasterDef d = costListDef();
    d.entry = QStringLiteral("tprdcostadd");
    return d;
}

// The number boxes in the order of the screen: column, caption, leave action (1 ready cost,
// 2 sales cost, 3 both), read-only.
struct CostBoxRow {
    const char* column;
    const char* caption;
    // Read as bits: 1 runs cmdpcost and 2 runs cmdscost. Fold has 3 because both costs depend on
    // it; with 0, leaving the box works out nothing.
    int leave;
    bool readOnly;
};
const CostBoxRow kCostLeft[] = {
    {"grey", "Grey Cost", 1, false},       {"interest", "Interest", 1, false}, {"process", "Process", 1, false},
    {"transport", "Transport", 1, false},  {"short", "Short", 1, false},       {"sst", "S.S.T.", 1, false},
    {"packing", "Packing", 1, false},      {"fold", "Fold", 3, false},
    {"cost100", "Ready Cost 100 Fold", 0, true}, {"costfold", "Ready Cost As Per Fold", 0, true},
};
// cut, smeter and procthan are not in kCostStored, so they aren't saved and start at zero on an
// opened sheet; Calculate Meter fills them. The column name is also the key in m_boxes and
// m_values.
const CostBoxRow kCostRight[] = {
    {"srate", "Sale.Rate", 2, false},      {"discount", "Discount %", 2, false}, {"dalali", "Dalali %", 2, false},
    {"office", "Office %", 2, false},      {"other", "Other Exp. %", 2, false},
    {"scost100", "Sales Cost 100 Fold", 0, true}, {"scostfold", "Sales Cost As Per Fold", 0, true},
    {"cut", "Average Meter Cut", 0, true}, {"smeter", "Sales Meter", 0, true},
    {"procthan", "Process Per Than", 1, false},
};
// The stored columns among them.
const char* const kCostStored[] = {"grey", "interest", "process", "transport", "short", "sst", "packing", "fold",
                               "cost100", "costfold", "srate", "discount", "dalali", "office", "other",
                               "scost100", "scostfold"};

QString twoDec(const Decimal& d) { return d.toString(2); }

} // namespace

// ---- The list --------------------------------------------------------------------------------

tprdcost::tprdcost(QWidget* parent) : MasterListBase(costListDef(), parent)
{
    fitListToColumns();
    addDetail(QStringLiteral("Quality/Product"), QStringLiteral("txtprdname"));
    side()->addStretch(1);
}

// effdate is compared as text, which works because dtos puts the year first: with dtbegfyr at 1
// April 2024, a sheet of 31 March 2024 isn't listed. The left join keeps a sheet whose group is
// gone, with an empty name.
QString tprdcost::listQuery() const
{
    return QStringLiteral("SELECT IFNULL(g.name, '') AS name, c8toc(t.effdate) AS effdt, t.id AS id FROM tprdcost t "
                          "LEFT JOIN mgrp g ON g.id = t.id_mgrp WHERE t.effdate >= %1 ORDER BY name, t.effdate, t.id")
        .arg(sqlq(dtos(ctx().dtbegfyr)));
}

void tprdcost::rowChanged()
{
    if (QLineEdit* b = detail(QStringLiteral("txtprdname"))) b->setText(currentName());
}

// ---- The entry -------------------------------------------------------------------------------

tprdcostadd::tprdcostadd(QWidget* parent) : MasterEntryBase(costEntryDef(), parent)
{
    setWindowTitle(QStringLiteral("Quality Cost"));
    m_id = code21.toLongLong();
    m_group = entryLookup(this, QStringLiteral("lstgrp"), QStringLiteral("tprdcostgrp"),
                          QStringLiteral("SELECT name, id FROM mgrp ORDER BY name"));
    auto* cols = new QWidget(this);
    auto* g = new QGridLayout(cols);
    m_group->setParent(cols);
    m_date = new txt(QStringLiteral("txteffdate"), cols, txt::Type::Date);
    m_date->setMaximumWidth(110);
    g->addWidget(new lbl(QStringLiteral("lblgrp"), cols, QStringLiteral("Quality/Product")), 0, 0);
    g->addWidget(m_group, 0, 1, 1, 4);
    g->addWidget(new lbl(QStringLiteral("lbleffdate"), cols, QStringLiteral("Effective Date")), 1, 0);
    g->addWidget(m_date, 1, 1);
    // A pixel above and below: the Setup buttons stand out of their boxes by one.
    g->setContentsMargins(0, 1, 0, 1);
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(6);
    auto place = [&](const CostBoxRow& r, int row, int col) {
        const QString column = QLatin1String(r.column);
        auto* b = new txt(QStringLiteral("txt") + column, cols, txt::Type::Number);
        b->setDecimals(2);
        b->setNumberRule(5, false);
        b->setMaximumWidth(110);
        b->setReadOnly(r.readOnly);
        b->setValue(QVariant::fromValue(Decimal()));
        m_boxes.insert(column, b);
        m_values.insert(column, Decimal());
        // What the user types is the box's value; what a step puts there keeps its decimals.
        connect(b, &QLineEdit::textEdited, this,
                [this, column](const QString& t) { m_values[column] = Decimal::fromString(t.trimmed()); });
        const int leave = r.leave;
        if (leave)
            b->onLostevent = [this, leave] {
                // For Fold the ready cost runs first, so if it changes the fold, cmdscost reads
                // the changed one.
                if (leave & 1) cmdpcost();
                if (leave & 2) cmdscost();
            };
        g->addWidget(new lbl(QStringLiteral("lbl") + column, cols, QLatin1String(r.caption)), row, col);
        g->addWidget(b, row, col + 1);
    };
    // Rows 0 and 1 hold the quality and the date. The left boxes use columns 0 and 1, the right
    // ones 3 and 4, which leaves 2 and 5 for the Setup buttons.
    int row = 2;
    for (const CostBoxRow& r : kCostLeft) place(r, row++, 0);
    row = 2;
    for (const CostBoxRow& r : kCostRight) place(r, row++, 3);
    // Room for each box's Setup button beside it.
    const int room = txtbtn::room(font()) + 4;
    g->setColumnMinimumWidth(2, room + 12);
    g->setColumnMinimumWidth(5, room);
    addRow(QString(), cols);

    m_purLine = new QLabel(this);
    m_purLine->setObjectName(QStringLiteral("lblpur"));
    m_salLine = new QLabel(this);
    m_salLine->setObjectName(QStringLiteral("lblsales"));
    addRow(QString(), m_purLine);
    addRow(QString(), m_salLine);

    auto* buttons = new QWidget(this);
    auto* h = new QHBoxLayout(buttons);
    h->setContentsMargins(0, 0, 0, 0);
    auto* calc = new btn(QStringLiteral("cmdcalmeter"), buttons, QStringLiteral("Calculate Meter"));
    auto* proc = new btn(QStringLiteral("cmdproccost"), buttons, QStringLiteral("&Process Cost Detail"));
    auto* grey = new btn(QStringLiteral("Command1"), buttons, QStringLiteral("&Grey Cost Detail"));
    for (btn* b : {calc, proc, grey}) {
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    h->addStretch(1);
    connect(calc, &QPushButton::clicked, this, [this] { (void)cmdcalmeter(); });
    connect(proc, &QPushButton::clicked, this, [this] { (void)cmdproccost(); });
    connect(grey, &QPushButton::clicked, this, [this] { (void)greyCostDetail(); });
    addRow(QString(), buttons);

    costsheet::createCostSet(kGreyCostSet);
    costsheet::createCostSet(kProcCostSet);
}

// Accepts any letter case, as the keys are lower case; num and put need the key exactly. Null for
// an unknown column.
txt* tprdcostadd::box(const QString& column) const { return m_boxes.value(column.toLower()); }

Decimal tprdcostadd::num(const QString& column) const { return m_values.value(column); }

// m_values gets the full figure while the box shows two decimals: 12.3412 shows as 12.34, and
// later calculations still use 12.3412 until the user types over it.
void tprdcostadd::put(const QString& column, const Decimal& v)
{
    m_values[column] = v;
    if (txt* b = m_boxes.value(column)) b->setValue(QVariant::fromValue(v));
}

QString tprdcostadd::effdate8() const { return dtos(m_date->value().toDate()); }

// Resets the grey cost and the date only. After a new sheet is saved the other figures stay in the
// boxes as a start for the next one.
void tprdcostadd::opening()
{
    put(QStringLiteral("grey"), Decimal());
    m_date->setValue(today());
}

// A dialog can be shown more than once; m_loaded keeps a later show from reading the sheet over
// the user's changes.
void tprdcostadd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_loaded) load();
}

void tprdcostadd::load()
{
    m_loaded = true;
    m_group->init();
    if (m_group->onInitproc) m_group->onInitproc();
    setHeading(addmode ? QStringLiteral("Addition") : QStringLiteral("Modification"));
    if (addmode) {
        m_group->setSeleval(0);
        opening();
    } else {
        QString columns;
        // The stored columns come first and in the order of kCostStored, so the loop below can
        // read them by a running index: 0 to 16 for the 17 columns, then 17 for id_mgrp and 18 for
        // effdate.
        for (const char* col : kCostStored) columns += u'`' + QLatin1String(col) + QStringLiteral("`, ");
        bool found = false;
        Connection* c = costDb();
        (void)c->forEachRow(QStringLiteral("SELECT %1id_mgrp, effdate FROM tprdcost WHERE id = %2").arg(columns, idText(m_id)),
                            [&](const RawRow& r) {
                                unsigned i = 0;
                                for (const char* col : kCostStored) put(QLatin1String(col), r.decimal(i++));
                                m_group->setSeleval(r.integer(i++));
                                m_date->setValue(c8tod(r.text(i)));
                                found = true;
                            });
        if (!found && !c->lastError().isEmpty()) msg::serverError(c->lastError());
    }
    m_group->setFocus(Qt::OtherFocusReason);
}

void tprdcostadd::cmdpcost()
{
    costsheet::Components k;
    k.grey = num(QStringLiteral("grey"));
    k.interest = num(QStringLiteral("interest"));
    k.process = num(QStringLiteral("process"));
    k.transport = num(QStringLiteral("transport"));
    k.shortage = num(QStringLiteral("short"));
    k.sst = num(QStringLiteral("sst"));
    k.packing = num(QStringLiteral("packing"));
    const costsheet::ReadyCost r = costsheet::readyCost(k, num(QStringLiteral("fold")));
    put(QStringLiteral("cost100"), r.cost100);
    // readyCost returns the fold it worked with. Where that differs from the one given, the box
    // follows, so that the fold and costfold on the screen belong together.
    if (num(QStringLiteral("fold")) != r.fold) put(QStringLiteral("fold"), r.fold);
    put(QStringLiteral("costfold"), r.costfold);
}

void tprdcostadd::cmdscost()
{
    costsheet::SalesInput in;
    in.srate = num(QStringLiteral("srate"));
    in.discount = num(QStringLiteral("discount"));
    in.dalali = num(QStringLiteral("dalali"));
    in.office = num(QStringLiteral("office"));
    in.other = num(QStringLiteral("other"));
    const costsheet::SalesCost s = costsheet::salesCost(in, num(QStringLiteral("fold")));
    put(QStringLiteral("scost100"), s.scost100);
    if (num(QStringLiteral("fold")) != s.fold) put(QStringLiteral("fold"), s.fold);
    put(QStringLiteral("scostfold"), s.scostfold);
}

// A failed calculation returns before a box or a set is changed here. The order matters: the grey
// rate is put before the first cmdpcost, and that run may change the fold which cmdscost then
// reads.
bool tprdcostadd::cmdcalmeter()
{
    const costsheet::MeterCalc m = costsheet::calculateMeter(costDb(), lookupId(m_group), effdate8());
    if (!m.ok) {
        msg::serverError(m.error);
        return false;
    }
    const costsheet::GreyFifo& f = m.fifo;
    costsheet::fillCostSet(kGreyCostSet, f.greyCost);
    put(QStringLiteral("cut"), m.cut);
    put(QStringLiteral("grey"), f.avgRate);
    cmdpcost();
    m_purLine->setText(QStringLiteral("Purchase :: Meter : %1, G.Amt:%2, Bal.Meter:%3")
                           .arg(twoDec(f.purMeters), twoDec(f.purAmount), twoDec(f.balMeters)));
    m_salLine->setText(QStringLiteral("Sales :: Meter : %1, G.Amt:%2").arg(twoDec(f.salMeters), twoDec(f.salAmount)));
    put(QStringLiteral("srate"), f.salRate);
    cmdscost();
    costsheet::fillCostSet(kProcCostSet, m.procCost);
    m_stockAtProcess = m.stockAtProcess;
    m_pieces = m.pieces;
    put(QStringLiteral("procthan"), m.perThan);
    put(QStringLiteral("process"), m.perMeter);
    put(QStringLiteral("smeter"), f.salMeters);
    // Run again because the process cost per meter was put after the first run; without this,
    // cost100 and costfold would still rest on the old one.
    cmdpcost();
    return true;
}

// Prints the date, bill, pieces, meters and amount of the rows in one of the two sets, then the
// totals and the closing lines that depend on grey. False when the set is missing or empty, else
// the outcome of xmlshow.
bool tprdcostadd::detail(const QString& set, const QString& title, bool grey)
{
    ResultSet* rs = local::find(set);
    if (!rs || rs->rowCount() == 0) {
        msg::error(QStringLiteral("Nothing to print"));
        return false;
    }
    xmlobj rep;
    rep.nocolums = 5;
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pagelmt = 30;
    rep.autofitcols = false;
    rep.pg_varclear();
    const char* headings[] = {"Date", "Bill No", "Pcs", "Meter", "Amount"};
    for (int i = 0; i < 5; ++i) {
        rep.colidx.append({QString::number(i + 1), QStringLiteral("100")});
        rep.colhdng1[i] = QLatin1String(headings[i]);
    }
    rep.hdng = title;
    rep.hdng1 = QStringLiteral("Quality Wise :%1, Avg.Cut:%2 mtr").arg(lookupValue(m_group, QStringLiteral("name")).toString().trimmed(), twoDec(num(QStringLiteral("cut"))));
    rep.hdng2 = QStringLiteral("as on ") + c8toc(effdate8());
    rep.pg_head();
    Decimal pcs, meter, amt;
    const QVector<int> cols{rs->columnIndex(QStringLiteral("date")), rs->columnIndex(QStringLiteral("bn")),
                            rs->columnIndex(QStringLiteral("pcs")), rs->columnIndex(QStringLiteral("meter")),
                            rs->columnIndex(QStringLiteral("amt"))};
    (void)rs->forEachRow(cols, [&](const QVariantList& v) {
        const Decimal p = numOf(v[2]), m = numOf(v[3]), a = numOf(v[4]);
        pcs += p;
        meter += m;
        amt += a;
        rep.writeLine({c8toc(v[0].toString()), v[1].toString().trimmed(), QVariant::fromValue(p), QVariant::fromValue(m),
                       QVariant::fromValue(a)});
    });
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[0] = QStringLiteral("Total");
    rep.xmlrow1[2] = QVariant::fromValue(pcs);
    rep.xmlrow1[3] = QVariant::fromValue(meter);
    rep.xmlrow1[4] = QVariant::fromValue(amt);
    rep.nolnprint = 1;
    rep.pg_ftline();
    const QVariant zero = QVariant::fromValue(Decimal());
    if (grey) {
        // Ten pieces, 1000 meters and an amount of 25000 give 2500 per than and 25 per meter.
        // Without pieces the first shows zero, and without meters the second line is left out, so
        // nothing is divided by zero.
        rep.writeLine({QStringLiteral("Per Than"), QString(), QVariant::fromValue(pcs.isZero() ? Decimal() : amt / pcs), zero, zero});
        if (!meter.isZero()) rep.writeLine({QStringLiteral("Per Meter"), QString(), QVariant::fromValue(amt / meter), zero, zero});
    } else {
        // The divisor is the piece count kept by cmdcalmeter, not the sum of the rows: 12000 over
        // 40 pieces gives 300. A count of zero is taken as 1, so the line then shows the whole
        // amount.
        const Decimal p = m_pieces.isZero() ? Decimal(1) : m_pieces;
        rep.writeLine({QStringLiteral("Per Than"), QString(), QVariant::fromValue(amt / p), QStringLiteral("Thans "), QVariant::fromValue(p)});
        rep.writeLine({QStringLiteral("Stock @Proc"), QString(), QVariant::fromValue(m_stockAtProcess), QString(), zero});
    }
    return rep.xmlshow();
}

bool tprdcostadd::cmdproccost() { return detail(kProcCostSet, QStringLiteral("Process Purchase Cost"), false); }
bool tprdcostadd::greyCostDetail() { return detail(kGreyCostSet, QStringLiteral("Grey Purchase Cost"), true); }

// Stores the full figures from m_values. The names in the bag carry a 1 after the column name, as
// in grey1 and id1, and qry_tprdcostupd is run with them. Returns false after logging and showing
// the reason.
bool tprdcostadd::save()
{
    Connection* c = costDb();
    const qint64 grp = lookupId(m_group);
    ValueBag bag;
    for (const char* col : kCostStored) bag.set(QLatin1String(col) + QStringLiteral("1"), QVariant::fromValue(num(QLatin1String(col))));
    bag.set(QStringLiteral("id_mgrp1"), grp);
    bag.set(QStringLiteral("effdate1"), effdate8());
    // Worked on in a copy, so m_id keeps its value when the transaction fails.
    qint64 id = m_id;
    QString why;
    const bool ok = c->inTransaction([&] {
        if (addmode) {
            // A new sheet starts as a row holding only its group, which gives the id that the
            // program is run with. Both steps are in one transaction, so a failing program leaves
            // no bare row behind.
            id = c->insertGetId(QStringLiteral("INSERT INTO tprdcost (id_mgrp) VALUES (%1)").arg(idText(grp)));
            if (id < 0) return false;
        }
        bag.set(QStringLiteral("id1"), id);
        const StmtResult r = runStatementProgram(QStringLiteral("qry_tprdcostupd"), bag, QStringLiteral("App"));
        if (!r.ok()) why = r.error;
        return r.ok();
    });
    if (!ok) {
        if (why.isEmpty()) why = c->lastError();
        if (why.isEmpty()) why = QStringLiteral("The cost sheet is no longer there");
        createlog(why);
        msg::serverError(why);
        return false;
    }
    if (!addmode) {
        m_id = id;
        accept();
        return true;
    }
    // addmode is still on, so the screen stays open and the next save inserts another sheet.
    m_id = id;
    opening();
    m_group->setFocus(Qt::OtherFocusReason);
    return true;
}

// In QDialog accept and reject both end here, so the sets are released whether the sheet was saved
// or given up.
void tprdcostadd::done(int r)
{
    unUSE(kProcCostSet);
    unUSE(kGreyCostSet);
    MasterEntryBase::done(r);
}

void registerQualityCostScreens()
{
    registerScreen(QStringLiteral("forms\\inv\\tprdcost"), []() -> std::unique_ptr<QDialog> { return std::make_unique<tprdcost>(); });
    registerScreen(kCostEntry, []() -> std::unique_ptr<QDialog> { return std::make_unique<tprdcostadd>(); });
}
