/*
 * Shows one voucher of a sales book at a time on four tabs, with stepping, searching, editing, SMS
 * and recalculation started from the same screen. Load takes the book and subtype from the
 * hand-over record and resolves the tables, so it has to run before Init, which sets titles and
 * visible fields by subtype. Init ends in showVoucher, which reads header, master names, tax rows,
 * message log and usually the lines in one batch. The results lie in local result sets found by
 * name ("head", "invbk", "ilnsdesp" and the "invshow_" ones), and the panels, the grids and the
 * later commands read them there. Commands that change stored data finish by running showVoucher
 * again.
 */
#include "invshow.h"
#include "masterbase.h"
#include "catalogue.h"
#include "invordsrch.h"
#include "invsearch.h"
#include "screenlook.h"
#include "dispatchsms.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "keycodes.h"
#include "linegrid.h"
#include "mygrid.h"
#include "numbers.h"
#include "partyfindings.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "msg.h"
#include "screens.h"
#include "sqltext.h"
#include "voucherfamily.h"
#include "billtotalsrun.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// Tables of the list by subtype: header, tax summary, lines, line details, stepping function.
Connection* company() { return Connection::get(ctx().compcn); }

QString amount(const Decimal& d) { return d.toString(2); }

// Blank text is returned as an empty string before a conversion is tried, so an unset date shows
// as nothing.
QString dmy(const QString& c8) { return c8.trimmed().isEmpty() ? QString() : dtoc(c8tod(c8)); }

// A mobile number as the message queue keeps it: its digits as a whole number, 0 without any.
QString smsNumber(const QString& text)
{
    QString digits;
    for (QChar ch : text)
        if (ch.isDigit()) digits += ch;
    // Going through a number drops leading zeros: "0 123-45" gives the digits "012345" and then
    // "12345". smsStatusLines compares this text with the log's number written the same way, so
    // both sides must keep this form.
    return Decimal::fromString(digits.isEmpty() ? QStringLiteral("0") : digits).toString(0);
}

// A quantity shown whole when it is whole, else with 2 decimals.
QString wholeOr2(const Decimal& d) { return d == d.rounded(0) ? d.toString(0) : d.toString(2); }

// ---- Line grid layouts --------------------------------------------------------------------
// Over the line l, the quality p and the tax category t.
#define P_ "p mprd id_mprd"
// P_ and T_ name a join briefly as alias, table and key column, for the second member of a layout
// row. LP and LT are the same joins written out, for rows that leave that member empty and put
// their joins in the third.
#define T_ "t mstcat id_mstcat"
#define LP "left join mprd p on p.id = l.id_mprd "
#define LT "left join mstcat t on t.id = l.id_mstcat "
// Product name with its stamp in brackets, cut to 30 characters: name "ABC" and stamp "GOLD" give
// "ABC (GOLD)", and a blank stamp gives "ABC" without brackets. The ifnull calls matter because
// concat returns null as soon as one part is null. A layout that uses this must join mstamp as s.
#define STAMPED "left(concat(trim(ifnull(p.name,'')), if(trim(ifnull(s.stamp,'')) <> '', concat(' (', trim(s.stamp), ')'), '')), 30)"

// The column sets of the line grid, by the id that chooseLayout picks: heading, SQL expression
// and, for numbers, the decimals. %SPRATE% and %REMARK% are not SQL; linesSql replaces them when
// it builds the statement. An expression may use only aliases that its own row joins, besides l
// for the line.
const QVector<GridLayoutRow>& layouts()
{
    static const QVector<GridLayoutRow> t = {
        {1, "", LP LT,
         {{"Description", "trim(concat(trim(ifnull(l.desa,'')), ' ', trim(ifnull(l.desb,''))))"},
          {"HSN/SAC", "l.hsncode"}, {"Amount", "l.amt", 2}, {"Tax Type", "t.name"}}},
        {2, P_, LT "left join mas f on f.id = l.id_recmas",
         {{"Product", "p.name"}, {"Rpt No.", "l.lotno"}, {"Inward No", "l.baleno"}, {"Outward No", "l.psno"},
          {"Pcs", "l.pcs", 2}, {"P.On", "'P'"}, {"Rate", "l.price", 3}, {"Amount", "l.amt", 2},
          {"Felt", "f.name"}}},
        {3, P_ ";" T_, "left join mstamp s on s.id = l.id_mstamp",
         {{"Product", STAMPED}, {"Conf. No", "l.baleno"}, {"Pcs", "l.pcs", 2}, {"Cut", "l.cut", 3},
          {"Meter", "l.meter", 3}, {"P.On", "l.priceon"}, {"Rate", "l.price", 3},
          {"Sp.Rate", "%SPRATE%", 3}, {"Balance", "l.pcs - l.pcsr", 2}, {"Remark", "%REMARK%"}}},
        {4, "", LP LT "left join mmarka k on k.id = l.id_mmarka left join mcharg g on g.id = l.id_mcharg",
         {{"Product", "p.name"}, {"Marka", "k.name"}, {"Process", "g.name"}, {"Bale No", "l.baleno"},
          {"Pcs", "l.pcs", 0}, {"Meter", "l.meter", 2}, {"Rate", "l.price", 3},
          {"Amount", "l.amt", 2}, {"Tax", "t.name"}}},
        {41, "", LP LT "left join mmarka k on k.id = l.id_mmarka left join mcharg g on g.id = l.id_mcharg "
             "left join mchart c on c.id = l.id_mchart left join mclr r on r.id = l.id_mclr",
         {{"Product", "p.name"}, {"Marka", "k.name"}, {"Chart", "c.name"}, {"Colour", "r.name"}, {"Process", "g.name"},
          {"Bale No", "l.baleno"}, {"Pcs", "l.pcs", 0}, {"Cut", "l.cut", 2}, {"Meter", "l.meter", 2},
          {"GD", "l.fressec"}}},
        {5, P_ ";" T_, "",
         {{"Product", "p.name"}, {"Bale No", "l.baleno"}, {"Pcs/Than", "l.pcs", 2},
          {"Gross Meter", "l.gmeter", 2}, {"Fold", "l.fold", 2}, {"Meter", "l.meter", 2},
          {"Rate", "l.price", 3}, {"Amount", "l.amt", 2}}},
        {6, P_ ";" T_ "; k mpack id_mpack", "",
         {{"Product", "p.name"}, {"Process", "k.name"}, {"Marka", "l.desa"}, {"Bale No", "l.baleno"},
          {"Pcs", "l.pcs", 2}, {"Cut", "l.cut", 3}, {"Meter", "l.meter", 2}, {"F/S", "l.fressec"},
          {"P.On", "l.priceon"}, {"Rate", "l.price", 3}, {"Amount", "l.amt", 2}, {"Tax", "t.name"}}},
        {7, P_ ";" T_, "left join mstamp s on s.id = l.id_mstamp",
         {{"Product", STAMPED}, {"Bale No", "l.baleno"}, {"Pcs", "l.pcs", 2}, {"Cut", "l.cut", 3},
          {"Meter", "l.meter", 2}, {"Full Mtr", "l.fullmeter", 2}, {"F/S", "l.fressec"},
          {"P.On", "l.priceon"}, {"Rate", "l.price", 3}, {"Amount", "l.amt", 2},
          {"Sp.Rate", "l.sprate", 3}, {"S.Net", "if(l.sn = 1, 'Y', 'N')"}, {"Tax", "t.name"}}},
    };
    return t;
}

// The reference points into the static table, so showVoucher can keep its address while it reads
// the data. An id set in chooseLayout needs a row in that table.
const GridLayoutRow& layoutById(int id) { return gridLayoutRow(layouts(), id); }

} // namespace

// Creates the fields for every subtype at once, because the subtype is not known until Load. Init
// and showVoucher later hide, show and recaption them by name.
invshow::invshow(QWidget* parent) : VoucherList(QStringLiteral("invshow"), parent)
{
    setWindowTitle(QStringLiteral("Sales Voucher"));
    auto* top = new QVBoxLayout(this);
    auto* t1 = new QLabel(this);
    t1->setObjectName(QStringLiteral("title1"));
    auto* t2 = new QLabel(this);
    t2->setObjectName(QStringLiteral("title2"));
    // The two titles stand outside the tabs and are made here by hand; adopting them lets put()
    // reach them by name like the fields the board makes itself.
    m_board.adopt(QStringLiteral("title1"), t1);
    m_board.adopt(QStringLiteral("title2"), t2);
    top->addWidget(t1);
    top->addWidget(t2);

    m_pages = new QTabWidget(this);
    top->addWidget(m_pages, 1);
    auto page = [&](const QString& caption) { return FieldBoard::addPage(m_pages, caption); };
    // The order of these four calls fixes the tab indexes. addField recognises the header as page
    // 0 and the footer as page 2 to choose their number of columns, so a page inserted before them
    // would change both layouts.
    QWidget* header = page(QStringLiteral("Invoice Header"));
    QWidget* items = page(QStringLiteral("Item Information"));
    QWidget* footer = page(QStringLiteral("Footer"));
    QWidget* oth = page(QStringLiteral("Oth Dtl"));

    // Fields with an empty caption are mostly given their whole text later, such as "E-way BN: "
    // and the number. The copy1 to copy5 names are built from a loop counter in showVoucher, so
    // their numbering has to stay as it is.
    const char* headerFields[][2] = {
        {"date", "Date"}, {"invno", "Inv. No."}, {"party", "Party"}, {"address", ""}, {"agent", "Agt/S.Man"},
        {"slipno", "Ref. No."}, {"refno", "Ref. No."}, {"refdate", "Ref Date"}, {"duedate", "Due Date"},
        {"dracc", "Dr A/c"}, {"pan", "PAN:"}, {"gstin", ""}, {"shipto", "ShipTo"}, {"shipgstin", ""},
        {"ewaybn", ""}, {"ecomm", ""}, {"stockonly", ""}, {"settled", ""}, {"notekind", ""},
        {"users", ""}, {"meterreport", ""}, {"copies", "Copies Printed"},
        {"copy1", ""}, {"copy2", ""}, {"copy3", ""}, {"copy4", ""}, {"copy5", ""},
    };
    for (auto& f : headerFields) addField(header, QLatin1String(f[0]), QString::fromUtf8(f[1]));
    // Many of these names are also column names of the header table. showVoucher loops over such
    // names and uses one string both to read the column and to fill the field, so renaming a field
    // here would break that pairing.
    const char* footerFields[][2] = {
        {"ordrem1", "Remark"}, {"ordrem2", ""}, {"ordrem3", ""}, {"through", "Through"}, {"nobales", "No.Bales"},
        {"grno", "L.R.No."}, {"grdt", "Date"}, {"remark", "Remark"}, {"remarkb", ""}, {"station", "Station"},
        {"ordno", "Order No"}, {"orddt", "Order Date"}, {"weightpcs", "Appx.Weight"}, {"tptfret", "Freight"},
        {"policyn", "Policy"}, {"confno", "Party Order No."}, {"confdt", "Party Order Date"}, {"vehno", "Veh. No"},
        {"contno", ""}, {"totbales", "Tot.Bales"}, {"totpcs", "Total Pcs"}, {"totmeter", "Total Meter"},
        {"totamt", "Total Amount"}, {"partysms", ""}, {"agentsms", ""},
        {"crlmtextrf", "Cr Limit Extention Remark"}, {"sst", "SST"}, {"tpthan", "TP Less"}, {"othless", "Less %"},
        {"onamt", "Discount"}, {"for", "FOR"}, {"less", "Other Less"}, {"totless", "Total Less"},
        {"fret", "Freight"}, {"insu", "Insurance"}, {"postag", "Forwad/Post"}, {"addamt", "Other Add"},
        {"totadd", "Total Add"}, {"roamt", "Round Off"}, {"tcsamt", "TCS"}, {"lstamt", "GST"},
        {"netamt", "Net Amt"}, {"pdint", ""}, {"wcess", "Water Cess"},
    };
    for (auto& f : footerFields) addField(footer, QLatin1String(f[0]), QString::fromUtf8(f[1]));
    addField(footer, QStringLiteral("lrhint"), QString());
    // Filled once here. showVoucher lists this field among those it does not blank, and without
    // that the hint would vanish at the first voucher shown.
    put(QStringLiteral("lrhint"), QStringLiteral("F10:LR UPDATE/ VEH.NO"));
    auto* lrchecks = new QLabel(QStringLiteral("Tpt Copy Require  Sep.L.R.Each Bale  Third Party L.R."), footer);
    lrchecks->setObjectName(QStringLiteral("lrchecks"));
    // The item count of the layout serves as the row number. A row in use holds at least one item,
    // so the count lies past the last used row and the label lands below the fields.
    static_cast<QGridLayout*>(footer->layout())->addWidget(lrchecks, footer->layout()->count(), 0, 1, 2);

    btnResendSms = new QPushButton(QStringLiteral("Re-send SMS"), footer);
    btnResendSms->setObjectName(QStringLiteral("btnResendSms"));
    // A push button in a dialog is an auto-default button unless told otherwise, and Enter could
    // then press it and queue the messages unasked.
    btnResendSms->setAutoDefault(false);
    static_cast<QGridLayout*>(footer->layout())->addWidget(btnResendSms, footer->layout()->count(), 0);
    connect(btnResendSms, &QPushButton::clicked, this, [this] { resendSms(); });

    auto* tgrid = static_cast<QGridLayout*>(oth->layout());
    tgrid->addWidget(new QLabel(QStringLiteral("Tax Collected Detail"), oth), 0, 0, 1, 2);
    m_tax = new mygrid(QStringLiteral("taxGrid"), oth);
    tgrid->addWidget(m_tax, 1, 0, 1, 2);
    addField(oth, QStringLiteral("cashpanel"), QStringLiteral("Cash Paid"));
    addField(oth, QStringLiteral("recno"), QStringLiteral("Receipt No."));
    addField(oth, QStringLiteral("cashrec"), QStringLiteral("Amount"));

    auto* igrid = static_cast<QGridLayout*>(items->layout());
    m_grid = new mygrid(QStringLiteral("lineGrid"), items);
    igrid->addWidget(m_grid, 0, 0);
    // Both a row change and a click lead to lineChange, so the line id in the hand-over record and
    // the bale or container text follow the row the user is on.
    connect(m_grid, &mygrid::rowChanged, this, [this](int) { lineChange(); });
    connect(m_grid, &QAbstractItemView::clicked, this, [this] { lineChange(); });

    auto* fl = new QHBoxLayout(findPage);
    findDate = new QLineEdit(findPage);
    findDate->setObjectName(QStringLiteral("findDate"));
    enterMovesOn(findDate);
    findNumber = new QLineEdit(findPage);
    findNumber->setObjectName(QStringLiteral("findNumber"));
    findBale = new QLineEdit(findPage);
    findBale->setObjectName(QStringLiteral("findBale"));
    for (QWidget* w : {static_cast<QWidget*>(findDate), static_cast<QWidget*>(findNumber), static_cast<QWidget*>(findBale)})
        fl->addWidget(w);
    top->addWidget(findPage);
    top->addWidget(commandBar);
    connect(btnDelete, &QPushButton::clicked, this, [this] { deleteVoucher(); });
    // The line-information panel below the line grid, closed at first.
    auto* info = new QWidget(items);
    info->setObjectName(QStringLiteral("lineInfoPanel"));
    auto* infoRow = new QHBoxLayout(info);
    for (const char* caption : {"Sales Detail", "Meter Detail", "Purchase Detail"})
        infoRow->addWidget(new QLabel(QLatin1String(caption), info));
    igrid->addWidget(info, 1, 0);
    info->hide();
    buildCommands();
    resize(1000, 640);
    keyTable();
}

// These result sets are held by name outside the widget, so they do not go away with it and are
// dropped by name here.
invshow::~invshow()
{
    local::unUSE(QStringLiteral("head"));
    local::unUSE(QStringLiteral("invbk"));
    local::unUSE(QStringLiteral("ilnsdesp"));
}

void invshow::addField(QWidget* page, const QString& name, const QString& caption)
{
    // The long pages lay their fields out in columns, so that the list fits the display: the
    // header in two, the footer in three.
    const int pairs = page == m_pages->widget(0) ? 2 : page == m_pages->widget(2) ? 3 : 1;
    m_board.add(page, name, caption, pairs);
}

QLabel* invshow::field(const QString& name) const { return m_board.field(name); }
QString invshow::text(const QString& name) const { return m_board.text(name); }
bool invshow::shown(const QString& name) const { return m_board.shown(name); }
void invshow::put(const QString& name, const QString& value) { m_board.put(name, value); }
void invshow::setShown(const QString& name, bool on) { m_board.setShown(name, on); }

// ---- Load and Init ------------------------------------------------------------------------

void invshow::Load()
{
    takeMode();
    const HandOver& h = handover();
    m_menuid = h.menuid1;
    m_book = h.bkcode21.trimmed().toLongLong();
    m_subtype = h.bksub.trimmed().toUpper();
    // The hand-over value counts for the two note subtypes alone; for other books it is set to 0
    // whatever the caller left in the record.
    m_nongst = (m_subtype == u"SCR" || m_subtype == u"SCD") ? h.NonGst1 : 0;

    // The book's row stays available as "invbk" after Load: Init takes the title from it and
    // showVoucher the book type.
    read(QStringLiteral("select * from mbook where id = %1").arg(tin(m_book)), QStringLiteral("invbk"));
    ResultSet* bk = local::find(QStringLiteral("invbk"));
    SalesBook book;
    // Without a book row the default SalesBook goes into the family load, so the code below still
    // runs.
    if (bk && bk->first()) book = salesBookOf(*bk);
    const FamilyLoad load = loadVoucherFamily(m_subtype, book, FamilyScreen::List);
    const VoucherFamily& f = load.family;
    m_family = f;
    m_lockdate = f.lockDate;
    m_askDbAc = f.askDbAc;
    m_bktype = f.bktype;
    m_unitId = f.unitId;
    m_unitType = f.unitType;
    // Empty table names are meaningful from here on. Without m_h showVoucher stops early, without
    // m_h2 no tax summary is read, and without m_l no lines are read.
    m_h = f.invflh;
    m_h2 = f.invflh2;
    m_l = f.invfll;
    m_ld = f.invflld;
    const QString stepping = f.stepping;
    const bool note = m_subtype == u"SCR" || m_subtype == u"SCD";
    // The value -1 says that the book is not a note, because 0 is a possible value for a note.
    // openSearch passes the same pair of meanings.
    setStepping(stepping, m_book, note ? m_nongst : -1);
    if (note) handover().NonGst1 = m_nongst;
    // Needs the stepping set just above. Only the ordinary mode picks its opening voucher through
    // the stepping call; the other modes skip it.
    if (mode() == Mode::Ordinary) getuid(QStringLiteral("LST"));
}

void invshow::Init()
{
    applyMode();
    const bool sli = m_subtype == u"SLI", sip = m_subtype == u"SIP", pzr = m_subtype == u"PZR";
    // Print stays off until showVoucher has filled the fields. If the subtype has no header table,
    // showVoucher returns before enabling it.
    btnPrint->setEnabled(false);
    setShown(QStringLiteral("ewaybn"), sli);
    btnResendSms->setVisible(sli);
    btnResendSms->setEnabled(sli);
    // These fields start hidden, and showVoucher turns on the ones that apply. A field that
    // depends on the single voucher, such as "ecomm" or "settled", is set both ways there, so it
    // does not linger from the voucher shown before.
    setShown(QStringLiteral("dracc"), false);
    setShown(QStringLiteral("shipto"), false);
    setShown(QStringLiteral("shipgstin"), false);
    setShown(QStringLiteral("ecomm"), false);
    setShown(QStringLiteral("stockonly"), false);
    setShown(QStringLiteral("notekind"), false);
    setShown(QStringLiteral("settled"), false);
    for (const char* f : {"ordrem1", "ordrem2", "ordrem3", "crlmtextrf", "wcess", "pdint", "partysms", "agentsms"})
        setShown(QLatin1String(f), false);
    ResultSet* bk = local::find(QStringLiteral("invbk"));
    const QString bookName = bk && bk->rowCount() > 0 ? bk->text(QStringLiteral("name")).trimmed() : QString();

    // The order of the tests matters. An SLI or SIP book that asks for the debit account is caught
    // by the credit note test and gets that title with "Cr A/c"; without that flag it falls
    // through to the book's own name over SALES INVOICE or SALES CHALLAN. PZR matches none of
    // these and takes its titles in the block below.
    if (m_subtype == u"SHI") {
        put(QStringLiteral("title1"), QStringLiteral("PERFORMA CHALLAN"));
        put(QStringLiteral("title2"), QStringLiteral("PERFORMA CHALLAN"));
    } else if (m_subtype == u"SCD") {
        put(QStringLiteral("title1"), QStringLiteral("DEBIT NOTE"));
        put(QStringLiteral("title2"), QStringLiteral("DEBIT NOTE"));
        setShown(QStringLiteral("dracc"), true);
    } else if (m_subtype == u"SCR" || (m_askDbAc && (sli || sip))) {
        put(QStringLiteral("title1"), QStringLiteral("CREDIT NOTE"));
        put(QStringLiteral("title2"), QStringLiteral("CREDIT NOTE"));
        if (m_askDbAc) m_board.setCaption(QStringLiteral("dracc"), QStringLiteral("Cr A/c"));
        setShown(QStringLiteral("dracc"), true);
    } else if (sli || sip) {
        put(QStringLiteral("title1"), bookName);
        put(QStringLiteral("title2"), sip ? QStringLiteral("SALES CHALLAN") : QStringLiteral("SALES INVOICE"));
    }
    if (!pzr) {
        m_board.setCaption(QStringLiteral("slipno"), QStringLiteral("SLIP NO"));
        setShown(QStringLiteral("slipno"), true);
        setShown(QStringLiteral("refdate"), false);
    } else {
        put(QStringLiteral("title1"), QStringLiteral("ORDER "));
        put(QStringLiteral("title2"), QStringLiteral("SALES ORDER "));
        // An order shows none of the deductions, additions or tax amounts; showVoucher does not
        // fill them for PZR either.
        for (const char* f : {"sst", "tpthan", "othless", "onamt", "for", "less", "totless", "fret", "insu", "postag",
                              "addamt", "totadd", "roamt", "tcsamt", "lstamt", "netamt"})
            setShown(QLatin1String(f), false);
        setShown(QStringLiteral("refno"), true);
        setShown(QStringLiteral("refdate"), true);
    }
    offerCommands();
    showVoucher();
}

// ---- Show ---------------------------------------------------------------------------------

void invshow::showVoucher()
{
    // Every value but the titles and the key hint is the shown voucher's, blank when it gives none.
    const FieldBoard::Fill fill(m_board, {QStringLiteral("title1"), QStringLiteral("title2"), QStringLiteral("lrhint")});
    // Set before the early return, so the hand-over record names the voucher on display even when
    // nothing can be read.
    handover().uid21 = m_invuid;
    ResultSet* bk = local::find(QStringLiteral("invbk"));
    m_bk1.clear();
    if (bk && bk->rowCount() > 0) {
        bk->first();
        m_bk1 = bk->text(QStringLiteral("type")).trimmed().toUpper();
        // A book of type "O" is classed by the first letter of its "book" column: type "O" with
        // book "pq" gives "P", which sends the voucher to the serial number branch below instead
        // of the invoice branch.
        if (m_bk1 == u"O") m_bk1 = bk->text(QStringLiteral("book")).trimmed().left(1).toUpper();
    }
    const bool sli = m_subtype == u"SLI", sip = m_subtype == u"SIP", shi = m_subtype == u"SHI",
               scr = m_subtype == u"SCR", scd = m_subtype == u"SCD", pzr = m_subtype == u"PZR";
    if (m_h.isEmpty()) return;

    // The header, the names it points at, its tax summary, its message log and, but for a note
    // (whose header decides the lines' layout), its lines: one text after the stepping call.
    const bool note = scr || scd;
    const bool consignee = setting(QStringLiteral("CONSIGNEEASK")).toBool();
    // This flag both adds the account join to lookupSql and decides whether "dracc" is filled from
    // d_name. One value has to serve both, since the column does not exist without the join.
    const bool debitAccount = scr || scd || setting(QStringLiteral("SALCHRECISU")).toBool() || m_askDbAc || (sip && m_bktype == 2);
    // The same condition as the path that later reaches smsStatusLines, so the message log is read
    // exactly when it will be shown.
    const bool smsShown = sli && m_bk1 != u"P" && !pzr;
    // The two lists run in parallel: the result of the statement at one position is stored under
    // the name at the same position. A statement added to one list needs its name added to the
    // other at the same place.
    QStringList sqls{QStringLiteral("select * from %1 where uid = %2").arg(m_h, tin(m_invuid)), lookupSql(consignee, debitAccount)};
    QStringList names{QStringLiteral("head"), QStringLiteral("invshow_look")};
    if (!m_h2.isEmpty()) {
        sqls << taxSql();
        names << QStringLiteral("invshow_tax");
    }
    if (smsShown) {
        sqls << smsSql();
        names << QStringLiteral("invshow_sms");
    }
    // Stays null for a note, whose layout depends on a header value not yet read, and when there
    // is no lines table. Otherwise the lines travel in the same batch as the header, and the end
    // of this function only has to show them.
    const GridLayoutRow* lines = nullptr;
    if (!note && !m_l.isEmpty()) {
        lines = &chooseLayout();
        sqls << linesSql(*lines);
        names << QStringLiteral("ilnsdesp");
    }
    read(sqls, names);
    ResultSet* head = local::find(QStringLiteral("head"));
    const bool has = head && head->rowCount() > 0;
    if (has) head->first();
    // The header tables of the subtypes do not share all columns. A missing column or a missing
    // voucher reads as empty text, or as zero in the two helpers below, so the filling code can
    // ask for a column without testing the subtype.
    auto h = [&](const char* col) { return has && head->hasColumn(QLatin1String(col)) ? head->text(QLatin1String(col)) : QString(); };
    auto hn = [&](const char* col) { return has && head->hasColumn(QLatin1String(col)) ? head->num(QLatin1String(col)) : Decimal(); };
    auto hi = [&](const char* col) { return has && head->hasColumn(QLatin1String(col)) ? head->integer(QLatin1String(col)) : 0; };
    // The L.R., order and party reference dates are date columns.
    auto hd = [&](const char* col) {
        const QDate d = has && head->hasColumn(QLatin1String(col)) ? dateOf(head->value(QLatin1String(col))) : QDate();
        return d.isValid() ? dtoc(d) : QString();
    };
    if (!m_h2.isEmpty()) showTax();

    // The names of the header's masters, in one row.
    ResultSet* look = local::find(QStringLiteral("invshow_look"));
    // lookupSql gives one row even for a voucher that does not exist. A row therefore proves
    // nothing about the masters, and the "_found" columns have to be asked.
    const bool looked = look && look->rowCount() > 0 && look->first();
    auto lv = [&](const char* col) { return looked ? look->text(QLatin1String(col)) : QString(); };
    auto found = [&](const char* col) { return looked && look->integer(QLatin1String(col)) == 1; };

    // Party and its checks.
    const bool hasParty = found("p_found");
    auto pv = [&](const char* col) { return hasParty ? lv(col) : QString(); };
    put(QStringLiteral("party"), pv("p_name").trimmed());
    const bool ecomm = hasParty && look->logical(QStringLiteral("p_ecomm"));
    setShown(QStringLiteral("ecomm"), ecomm);
    if (ecomm) put(QStringLiteral("ecomm"), QStringLiteral("E-COMMERCE SALES"));
    // Empty means no party and "0" means a party without a number. smsStatusLines reports both as
    // not sent.
    m_massmsno = hasParty ? smsNumber(look->num(QStringLiteral("p_smsno")).toString(0)) : QString();
    const int atype = pv("p_atype").trimmed().toInt();
    const QString city = pv("p_city");
    // For these two account types the name and city are taken from the voucher's own header
    // instead of the party master. With the consignee setting on, the buyer's name and city
    // replace this text a few lines below.
    put(QStringLiteral("address"), (atype == 11 || atype == 12) ? h("name").trimmed() + QStringLiteral(" -") + h("city").trimmed()
                                                                 : pv("p_add1").trimmed() + QStringLiteral(" -") + city.trimmed());
    // No voucher (an empty book) has no party to check.
    const PartyFindings pf = hasParty ? partyFindings(ctx().compcn, pv("p_pan"), pv("p_gstin"), city) : PartyFindings{};
    put(QStringLiteral("pan"), hasParty ? panLine(pv("p_pan"), pf) : QString());
    put(QStringLiteral("gstin"), hasParty ? gstinLine(pv("p_gstin"), pf) : QString());

    if (consignee) {
        const bool hb = found("b_found");
        put(QStringLiteral("address"), hb ? lv("b_name").trimmed() + QStringLiteral(" - ") + lv("b_city").trimmed() : QStringLiteral(" - "));
        setShown(QStringLiteral("shipto"), true);
        setShown(QStringLiteral("shipgstin"), true);
        put(QStringLiteral("shipgstin"), QStringLiteral("SHIP TO GSTIN:") + (hb ? lv("b_gstin") : QString()));
    }
    if (debitAccount) put(QStringLiteral("dracc"), lv("d_name").trimmed());

    const bool hasAgt = found("a_found");
    put(QStringLiteral("agent"), hasAgt ? lv("a_name").trimmed() : QString());
    m_agtsmsno = hasAgt ? smsNumber(look->num(QStringLiteral("a_smsno")).toString(0)) : QString();
    put(QStringLiteral("through"), lv("t_name").trimmed());

    put(QStringLiteral("remark"), h("remark").trimmed());
    put(QStringLiteral("remarkb"), h("remarkb").trimmed());
    put(QStringLiteral("nobales"), wholeOr2(hn("nobales")));
    put(QStringLiteral("totbales"), wholeOr2(hn("nobales")));
    put(QStringLiteral("date"), has ? dmy(h("date")) : QString());
    put(QStringLiteral("duedate"), dmy(h("duedate")));
    put(QStringLiteral("totamt"), has ? amount(hn("amt")) : QString());
    showText(findDate, has ? dmy(h("date")) : QString());
    // The search box starts with the number this subtype is known by: psno for a challan, slno for
    // an order, bn otherwise. The order number is padded on the left to five characters, so "42"
    // gets three spaces in front.
    showText(findNumber, sip ? h("psno").trimmed() : pzr ? h("slno").trimmed().rightJustified(5) : h("bn").trimmed());

    // Copies printed.
    const bool copies = (sli || sip || pzr) && !h("printstr").trimmed().isEmpty();
    setShown(QStringLiteral("copies"), copies);
    const char* copyCaptions[] = {"Orginal", "Agent", "Office", "Tpt", "Dup."};
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("copy%1").arg(i + 1);
        // The print string holds one digit for each kind of copy made: "13" shows "Orginal" and
        // "Office" and hides the other three.
        const bool on = copies && h("printstr").contains(QChar(u'1' + i));
        put(name, QLatin1String(copyCaptions[i]));
        setShown(name, on);
    }

    // Everything except orders and books classed "P" goes through this branch; those two are shown
    // by serial number, without amounts, in the branch at the end.
    if (m_bk1 != u"P" && !pzr) {
        put(QStringLiteral("invno"), sip ? h("psno").trimmed().left(5) : h("bn").trimmed());
        m_board.setCaption(QStringLiteral("invno"), sip ? QStringLiteral("Ch/Slip") : QStringLiteral("Inv.No."));
        // Sums for display, taken from the header's stored amounts: sst 10, onamt 50 and less 5
        // give a total of 65. Round off, TCS and GST belong to neither total and have their own
        // fields.
        const Decimal totLess = hn("sst") + hn("onamt") + hn("for") + hn("less") + hn("othless");
        const Decimal totAdd = hn("fret") + hn("insu") + hn("postag") + hn("addamt");
        for (const char* f : {"sst", "tpthan", "othless", "onamt", "for", "less", "fret", "insu", "postag", "addamt",
                              "roamt", "tcsamt", "lstamt"})
            put(QLatin1String(f), has ? amount(hn(f)) : QString());
        put(QStringLiteral("totless"), has ? amount(totLess) : QString());
        put(QStringLiteral("totadd"), has ? amount(totAdd) : QString());
        // Grouped in the Indian manner without decimals, so 1234567 reads 12,34,567.
        put(QStringLiteral("netamt"), has ? indianGrouped(hn("netamt"), 0) : QString());
        if (m_bktype == 2) {
            setShown(QStringLiteral("wcess"), true);
            put(QStringLiteral("wcess"), amount(hn("wcessamt")));
        }
        // The name itself was already put into "dracc" above, as debitAccount includes this very
        // case. Only the caption and the visibility change here.
        if (sip && m_bktype == 2) {
            m_board.setCaption(QStringLiteral("dracc"), QStringLiteral("Disp.to.Unit"));
            setShown(QStringLiteral("dracc"), true);
            setShown(QStringLiteral("stockonly"), hi("is_stock") == 1);
            put(QStringLiteral("stockonly"), QStringLiteral("Stock Only"));
        }
        setShown(QStringLiteral("cashpanel"), sli);
        setShown(QStringLiteral("recno"), sli);
        setShown(QStringLiteral("cashrec"), sli);
        if (sli) {
            // One day's interest on the amount before GST and round off, at a yearly percentage
            // over 360 days, hence the divisor 36000. A net of 105000 with GST 5000, no round off
            // and rate 18 gives 100000 * 18 / 36000 = 50.00. A zero rate hides the field.
            const Decimal rate = setting(QStringLiteral("ACCPDINT")).toDecimal();
            setShown(QStringLiteral("pdint"), !rate.isZero());
            if (!rate.isZero())
                put(QStringLiteral("pdint"), QStringLiteral("P.D.Int: ") +
                                                 ((hn("netamt") - hn("lstamt") - hn("roamt")) * rate / Decimal(36000)).toString(2));
            put(QStringLiteral("ewaybn"), QStringLiteral("E-way BN: ") + h("ewaybn").trimmed());
            put(QStringLiteral("slipno"), h("slno").trimmed());
            put(QStringLiteral("refno"), h("psno").trimmed());
            put(QStringLiteral("recno"), h("recno").trimmed());
            put(QStringLiteral("cashrec"), has ? amount(hn("cashrec")) : QString());
            put(QStringLiteral("meterreport"), m_bktype == 2 ? (hi("uid_invuid") == 0 ? QStringLiteral("Meter Report Not Feeded")
                                                                                       : QStringLiteral("Report Added"))
                                                             : QString());
            // Relies on the party and agent numbers kept further up for this same voucher.
            smsStatusLines();
        } else if (sip) {
            // The linked bill's number and its kind: bill 120 of type SLI shows "120-Inv.", and
            // another type shows "120-Chl". Init hid the reference date for subtypes other than
            // PZR, so it is turned on again here for the bill's date.
            put(QStringLiteral("refno"), h("bn").trimmed() + QStringLiteral("-") +
                                             (h("bntype").trimmed().toUpper() == u"SLI" ? QStringLiteral("Inv.") : QStringLiteral("Chl")));
            put(QStringLiteral("refdate"), dmy(h("bndate")));
            setShown(QStringLiteral("refdate"), true);
        } else if (shi) {
            put(QStringLiteral("slipno"), h("slno").trimmed());
            put(QStringLiteral("refno"), h("psno").trimmed());
        } else if (scr || scd) {
            put(QStringLiteral("refno"), h("psno").trimmed());
            // Must be set before the lines of a note are read at the end of this function, because
            // chooseLayout uses it to pick the columns.
            m_crdtype = int(hi("crdtype"));
            const QString pre = scr ? QStringLiteral("CRN") : QStringLiteral("DRN");
            const QString kind = m_crdtype == 1 ? QStringLiteral(": Return Item Wise")
                               : m_crdtype == 2 ? QStringLiteral(": Other")
                               : m_crdtype == 3 ? QStringLiteral(": Rate Diff Item Wise")
                                                : QStringLiteral(":");
            put(QStringLiteral("notekind"), pre + kind);
            setShown(QStringLiteral("notekind"), true);
        }
        if (sip) {
            // A voucher with both marks shows as settled. The visibility is set on each voucher,
            // so the text disappears again when the next one has neither mark.
            if (hi("issettel") == 1) put(QStringLiteral("settled"), QStringLiteral("Setteled- ") + dmy(h("sdate")));
            else if (hi("iscancel") == 1) put(QStringLiteral("settled"), QStringLiteral("Canceled- ") + dmy(h("cdate")));
            setShown(QStringLiteral("settled"), hi("issettel") == 1 || hi("iscancel") == 1);
        }
        for (const char* f : {"grno", "vehno", "station", "ordno"}) put(QLatin1String(f), h(f).trimmed());
        put(QStringLiteral("grdt"), hd("grdt"));
        put(QStringLiteral("orddt"), hd("orddt"));
        if (sli || shi || sip) {
            put(QStringLiteral("confno"), h("confno").trimmed());
            put(QStringLiteral("confdt"), hd("confdt"));
        }
        put(QStringLiteral("weightpcs"), has ? amount(hn("weightpcs")) : QString());
        put(QStringLiteral("tptfret"), has ? amount(hn("tptfret")) : QString());
        put(QStringLiteral("policyn"), h("policyn").trimmed());
        btnPrint->setEnabled(true);
    } else {
        btnPrint->setEnabled(true);
        m_board.setCaption(QStringLiteral("invno"), QStringLiteral("Sno."));
        put(QStringLiteral("invno"), h("slno").trimmed().rightJustified(5));
        put(QStringLiteral("refno"), h("bn").trimmed());
        put(QStringLiteral("refdate"), hd("bdate"));
        put(QStringLiteral("station"), h("station").trimmed());
        for (const char* f : {"ordrem1", "ordrem2", "ordrem3", "crlmtextrf"}) {
            setShown(QLatin1String(f), true);
            put(QLatin1String(f), h(f).trimmed());
        }
        // The order branch reuses fields made for invoices: "slipno" turns into the assortment
        // answer, and "dracc" turns into the bale count when that setting is on.
        setShown(QStringLiteral("totbales"), false);
        m_board.setCaption(QStringLiteral("slipno"), QStringLiteral("Assort."));
        setShown(QStringLiteral("slipno"), true);
        put(QStringLiteral("slipno"), hi("isassort") == 1 ? QStringLiteral("Yes") : QStringLiteral("No"));
        if (setting(QStringLiteral("ORDINBALES")).toBool()) {
            m_board.setCaption(QStringLiteral("dracc"), QStringLiteral("Bales :"));
            setShown(QStringLiteral("dracc"), true);
            QString t = QStringLiteral("Order: ") + wholeOr2(hn("ordbales"));
            // Without dispatches or cancellations only the ordered bales show. With 10 ordered, 4
            // dispatched and 1 cancelled the text goes on with "Desp.:4", "Canc.:1" and a due
            // figure of 5, padded to ten characters.
            if (!hn("ordb_rec").isZero() || !hn("ordb_can").isZero())
                t += QStringLiteral(", Desp.:") + wholeOr2(hn("ordb_rec")) + QStringLiteral(", Canc.:") + wholeOr2(hn("ordb_can")) +
                     QStringLiteral(", Due=") + wholeOr2(hn("ordbales") - hn("ordb_rec") - hn("ordb_can")).rightJustified(10);
            put(QStringLiteral("dracc"), t);
        }
        if (hi("issettel") == 1) put(QStringLiteral("settled"), QStringLiteral("Setteled- ") + dmy(h("sdate")));
        else if (hi("iscancel") == 1) put(QStringLiteral("settled"), QStringLiteral("Canceled- ") + dmy(h("cdate")));
        setShown(QStringLiteral("settled"), hi("issettel") == 1 || hi("iscancel") == 1);
    }

    QString users = QStringLiteral("Add:") + lv("u_add").trimmed() + QStringLiteral(",  Edit:") + lv("u_edit").trimmed();
    if (sli || sip) users += QStringLiteral(",  LR:") + lv("u_lr").trimmed() + QStringLiteral(",  EB:") + lv("u_eb").trimmed();
    put(QStringLiteral("users"), has ? users : QStringLiteral("User:"));
    // Lines read in the batch are shown at once. For a note the layout can be chosen only now that
    // its kind is known, so refreshGrid chooses it and runs the second read.
    if (lines) showLines(*lines);
    else refreshGrid();
}

// Builds one statement that fetches the names of the masters the header points at, instead of a
// query for each. The flags add the buyer and account joins, and showVoucher may read the b_ and
// d_ columns only under the same flags.
QString invshow::lookupSql(bool consignee, bool debitAccount) const
{
    // A column the header table lacks reads as none, as the header's own value would.
    const auto has = [this](const char* col) { return Catalogue::instance().field(m_h, QLatin1String(col)) != nullptr; };
    // A null or absent id becomes 0. The joins are left joins, so an id without a master yields
    // nulls and a false "_found" value rather than losing the row.
    const auto id = [&](const char* col) {
        return has(col) ? QStringLiteral("coalesce(h.`%1`, 0)").arg(QLatin1String(col)) : QStringLiteral("0");
    };
    // User names come from subqueries limited to one row. A join on the code would repeat the
    // whole row if two users shared a code, and an unlimited subquery would fail.
    const auto user = [&](const char* col, const char* as) {
        const QString code = has(col) ? QStringLiteral("coalesce(trim(h.`") + QLatin1String(col) + QStringLiteral("`), '')") : QStringLiteral("''");
        return QStringLiteral(", (select u.name from unames u where trim(u.code) = %1 limit 1) as %2").arg(code, QLatin1String(as));
    };
    QString cols = QStringLiteral("m.id is not null as p_found, m.name as p_name, m.add1 as p_add1, m.city as p_city, m.atype as p_atype, "
                                  "m.pan as p_pan, m.gstin as p_gstin, m.ecomm as p_ecomm, m.smsno as p_smsno, "
                                  "a.id is not null as a_found, a.name as a_name, a.smsno as a_smsno, t.name as t_name") +
                   user("id_uadd", "u_add") + user("id_uedit", "u_edit") + user("id_uedit_lr", "u_lr") + user("id_uedit_eb", "u_eb");
    QString joins = QStringLiteral(" left join mas m on m.id = %1 left join magt a on a.id = %2 left join mtpt t on t.id = %3")
                        .arg(id("id_mas"), id("id_magt"), id("id_mtpt"));
    if (consignee) {
        cols += QStringLiteral(", b.id is not null as b_found, b.name as b_name, b.city as b_city, b.gstin as b_gstin");
        joins += QStringLiteral(" left join mas b on b.id = %1").arg(id("id_masbuyer"));
    }
    if (debitAccount) {
        cols += QStringLiteral(", d.name as d_name");
        joins += QStringLiteral(" left join mas d on d.id = %1").arg(id("id_drcode"));
    }
    // Selecting from a constant row and left joining the header keeps exactly that one row when
    // the voucher id is not found. The header join has to come first, since the other joins refer
    // to h.
    return QStringLiteral("select %1 from (select 1) o left join %2 h on h.uid = %3%4").arg(cols, m_h, tin(m_invuid), joins);
}

// The order by time is what makes smsStatusLines end on the latest status, as it lets later rows
// overwrite earlier ones.
QString invshow::smsSql() const
{
    return QStringLiteral("select smsno, smsstat from tsmslog where id_mbook = %1 and uid = %2 order by datetime, smsno")
        .arg(tin(m_book), tin(m_invuid));
}

void invshow::smsStatusLines()
{
    ResultSet* s = local::find(QStringLiteral("invshow_sms"));
    // Walks through the whole log and keeps the last row for the number. If its earlier row has a
    // blank status and its later one "Sent", the line reads "Party.SMS:Sent"; if the last status
    // is blank it reads "Report Pending". No matching row leaves "Not Sent".
    auto status = [&](const QString& number, const QString& lead) {
        QString line = lead + QStringLiteral(" Not Sent");
        if (!s || number == u"0") return line;
        for (int r = 1; r <= s->rowCount(); ++r) {
            s->go(r);
            if (s->num(QStringLiteral("smsno")).toString(0) != number) continue;
            const QString st = s->text(QStringLiteral("smsstat")).trimmed();
            line = lead + u':' + (st.isEmpty() ? QStringLiteral("Report Pending") : st);
        }
        return line;
    };
    setShown(QStringLiteral("partysms"), true);
    setShown(QStringLiteral("agentsms"), true);
    put(QStringLiteral("partysms"), status(m_massmsno, QStringLiteral("Party.SMS")));
    put(QStringLiteral("agentsms"), status(m_agtsmsno, QStringLiteral("Agent.SMS")));
}

// ---- Line grid ----------------------------------------------------------------------------

void invshow::refreshGrid()
{
    // The layout is chosen before the test for a lines table, because m_layout is also read by
    // linesSql and lineChange and should fit the current voucher.
    const GridLayoutRow& lay = chooseLayout();
    if (m_l.isEmpty()) return;
    read(linesSql(lay), QStringLiteral("ilnsdesp"));
    showLines(lay);
}

// The first matching test wins, and the result is kept in m_layout for linesSql and lineChange.
// For example, an SLI book of type 2 gets layout 6 with COSTCENTER off; with it on it gets 41 or
// 4, depending on CLRDYESTK. For a note m_crdtype must already hold the shown voucher's value.
const GridLayoutRow& invshow::chooseLayout()
{
    const bool costcenter = setting(QStringLiteral("COSTCENTER")).toBool();
    const bool sli = m_subtype == u"SLI", sip = m_subtype == u"SIP";
    if ((m_subtype == u"SCR" || m_subtype == u"SCD") && (m_crdtype == 2 || m_crdtype == 4)) m_layout = 1;
    else if (ctx().busstype == 4) m_layout = 2;
    else if (m_subtype == u"PZR") m_layout = 3;
    else if (sli && costcenter && m_bktype == 2) m_layout = setting(QStringLiteral("CLRDYESTK")).toBool() ? 41 : 4;
    else if (m_bktype == 3) m_layout = 5;
    else if ((sli || sip) && m_bktype == 2 && !costcenter) m_layout = 6;
    else m_layout = 7;
    return layoutById(m_layout);
}

QString invshow::linesSql(const GridLayoutRow& lay) const
{
    const bool sip = m_subtype == u"SIP";
    LineQueryOptions o;
    // Replaces the two placeholders of the layout table and hands other expressions back
    // unchanged.
    o.source = [](const QString& e) -> QString {
        if (e == u"%SPRATE%") return setting(QStringLiteral("SPRTININV")).toBool() ? QStringLiteral("l.sprate") : QStringLiteral("0");
        // The state of an order line: nothing left gives "Despatched". With 10 pieces, 4 of them
        // sent, and an order 12 days old it reads "Partly Dispatched : 12 Days", and with none
        // sent just "12 Days". A null in the calculation gives blank text. The days count up to
        // today, so the text changes without the order changing.
        if (e == u"%REMARK%")
            return QStringLiteral("if(l.pcs - l.pcsr = 0, 'Despatched', ifnull(concat(if(l.pcsr <> 0, 'Partly Dispatched : ', ''), "
                                  "datediff(%1, c8tod(l.date)), ' Days'), ''))")
                .arg(sqlq(getDateServerFormat(today())));
        return e;
    };
    // The sums of the footer and what other screens read of a line.
    o.extra << QStringLiteral("l.euid, l.uid, l.id_mprd, l.id_mgrp, l.id_mstcat, ifnull(l.pcs,0) as tpcs, "
                              "ifnull(l.meter,0) as tmeter, ifnull(l.amt,0) as tamt");
    // resendSms takes the quality for its message from this column of the first line, and it tests
    // for the column because layouts 1 and 3 come without it.
    if (m_layout != 1 && m_layout != 3) o.extra << QStringLiteral("ifnull(p.name, '') as name");
    // lineChange looks this column up by index and skips the field when it is absent.
    if (sip && m_bktype == 1) o.extra << QStringLiteral("l.contno");
    return lineGridSql(lay, m_l, m_invuid, o);
}

// Expects "ilnsdesp" to have been read with the statement for this same layout, since the grid
// takes its columns from the layout and its rows from that result set.
void invshow::showLines(const GridLayoutRow& lay)
{
    // A read that failed shows no lines.
    if (!local::find(QStringLiteral("ilnsdesp"))) local::create(QStringLiteral("ilnsdesp"), {});
    applyGridLayout(m_grid, lay, QStringLiteral("ilnsdesp"));
    if (m_grid->model()->rowCount() > 0) m_grid->setCurrentRow(0);
    lineChange();
}

// Runs on each row move and after each load. It recomputes the totals over all lines, remembers
// the id of the current one and passes it on through the hand-over record. With no line current
// the id passed on is 0.
void invshow::lineChange()
{
    ResultSet* rs = local::find(QStringLiteral("ilnsdesp"));
    const int row = m_grid->currentRow();
    m_euid = 0;
    Decimal pcs, meter, amt;
    // The empty result set that stands in after a failed read has no columns, so this test also
    // covers that case.
    if (rs && rs->hasColumn(QStringLiteral("euid"))) {
        // One local pass over the few columns wanted: the totals follow every move of the row.
        const QVector<int> cols{rs->columnIndex(QStringLiteral("tpcs")), rs->columnIndex(QStringLiteral("tmeter")),
                                rs->columnIndex(QStringLiteral("tamt")), rs->columnIndex(QStringLiteral("euid")),
                                rs->columnIndex(QStringLiteral("contno"))};
        int r = 0;
        rs->forEachRow(cols, [&](const QVariantList& v) {
            pcs += numOf(v[0]);
            meter += numOf(v[1]);
            amt += numOf(v[2]);
            // r counts from 0 like the grid rows, while the result set counts from 1: grid row 0
            // is record 1, hence the row + 1 below when the cursor is moved.
            if (r++ == row) {
                m_euid = numOf(v[3]).toLongLong();
                if (cols[4] >= 0) put(QStringLiteral("contno"), v[4].toString().trimmed());
            }
        });
        rs->go(row + 1);
    }
    // Layout 1 lists plain amounts, so its piece and meter totals are shown as zero and only the
    // amount is kept. For business type 4 the meters alone are cleared.
    if (m_layout == 1) pcs = meter = Decimal();
    else if (ctx().busstype == 4) meter = Decimal();
    handover().euid21 = m_euid;
    if (!rs || rs->rowCount() == 0) return;   // the header's amount stays
    put(QStringLiteral("totpcs"), pcs.toString(2));
    put(QStringLiteral("totmeter"), meter.toString(2));
    put(QStringLiteral("totamt"), amt.toString(2));
}

// Reads and shows the tax rows alone, for use when the rest of the voucher on display need not be
// read again.
void invshow::refreshTaxSummary()
{
    if (m_h2.isEmpty()) return;
    read(taxSql(), QStringLiteral("invshow_tax"));
    showTax();
}

QString invshow::taxSql() const
{
    const bool pzr = m_subtype == u"PZR";
    // An order's rows have one tax amount, while the others also split it into three. The casts
    // give the amounts two decimals. The inner join leaves out rows whose tax category does not
    // exist.
    const QString cols = pzr ? QStringLiteral("t.name, cast(h.tsale as decimal(16,2)) as tsale, cast(h.lstamt as decimal(16,2)) as lstamt")
                             : QStringLiteral("t.name, cast(h.tsale as decimal(16,2)) as tsale, cast(h.lstamt as decimal(16,2)) as lstamt, "
                                              "cast(h.sgstamt as decimal(16,2)) as sgstamt, cast(h.cgstamt as decimal(16,2)) as cgstamt, "
                                              "cast(h.igstamt as decimal(16,2)) as igstamt");
    return QStringLiteral("select %1 from %2 h inner join mstcat t on t.id = h.id_mstcat where h.uid = %3 order by t.name")
        .arg(cols, m_h2, tin(m_invuid));
}

void invshow::showTax()
{
    const bool pzr = m_subtype == u"PZR";
    // A read that failed shows no rows.
    if (!local::find(QStringLiteral("invshow_tax"))) local::create(QStringLiteral("invshow_tax"), {});
    // The columns before the rows: a grid shown before takes them with its one reset for the new
    // rows, and only the first showing lays them out on its own.
    m_tax->cols = pzr ? 3 : 6;
    // Headings and widths need as many entries as cols, in the order of the columns selected in
    // taxSql. A column added there has to be added to all three settings here.
    m_tax->colsheading = pzr ? QStringLiteral("Tax Type,Collected on,Total GST")
                             : QStringLiteral("Tax Type,Collected on,Total GST, SGST,CGST,IGST");
    m_tax->colswidth = pzr ? QStringLiteral("150,100,100") : QStringLiteral("150,100,100,90,90,90");
    m_tax->setRowSource(QStringLiteral("invshow_tax"));
    if (!m_tax->applied()) m_tax->my_init();
}

// ---- Keys ---------------------------------------------------------------------------------

void invshow::keyTable()
{
    auto notLedger = [this] { return !ledger(); };
    // A row holds the key, a condition and the action. The conditions are functions, so they see
    // the button state, mode and settings of the moment the key is pressed. Ctrl+F12 stands twice
    // without a clash: the first row wants SLI, and releaseBillingLink refuses everything but SIP.
    setKeyTable({
        {keycode::F2, [this] { return btnAdd->isEnabled(); }, [this] { addVoucher(); }},
        {keycode::F3, [this] { return btnEdit->isEnabled(); }, [this] { editVoucher(); }},
        {keycode::F4, [this] { return btnDelete->isEnabled(); }, [this] { deleteVoucher(); }},
        {keycode::F10, notLedger, [this] { updateLr(); }},
        // Shows "Rate Upd" for the rest of the list's life.
        {keycode::CtrlF12, [this] { return m_subtype == u"SLI" && !ledger(); },
         [this] {
             m_rateUpdShown = true;
             offerCommands();
         }},
        {keycode::PgUp, [this] { return btnPrev->isEnabled() && !ledger(); }, [this] { step(QStringLiteral("PRV")); }},
        {keycode::PgDn, [this] { return btnNext->isEnabled() && !ledger(); }, [this] { step(QStringLiteral("NXT")); }},
        {keycode::F7, notLedger, [this] { findNumber->setFocus(); }},
        {keycode::F9, notLedger, [this] { findBale->setFocus(); }},
        {keycode::F8, notLedger, [this] { openSearch(2); }},
        {keycode::ShiftF9, notLedger, [this] { openSearch(3); }},
        {keycode::CtrlF11, notLedger, [this] { openSearch(5); }},
        {keycode::CtrlF12, [] { return setting(QStringLiteral("CHBILLUNLINK")).toBool(); }, [this] { releaseBillingLink(); }},
        {keycode::CtrlF3, [] { return setting(QStringLiteral("UTILSHRTKEY")).toBool(); }, [this] { recalculate(); }},
    });
}

// Queues the dispatch messages of the shown invoice again for party and agent, then opens the sent
// log. It works from the "head" and "ilnsdesp" rows already on display, so showVoucher must have
// run. False means that nothing was queued; the code and queue failures also show a message.
bool invshow::resendSms()
{
    if (m_subtype != u"SLI") return false;
    const QString code = setting(QStringLiteral("COMPSMSCD")).toText().trimmed();
    if (code.isEmpty()) {
        msg::error(QStringLiteral("Your SMS Authorization Code is Empty,\r Please Check your SMS Code or Purchase A SMS Code"));
        return false;
    }
    ResultSet* head = local::find(QStringLiteral("head"));
    if (!head || head->rowCount() == 0) return false;
    head->first();
    DispatchFacts f;
    f.bn = head->text(QStringLiteral("bn"));
    f.grno = head->text(QStringLiteral("grno"));
    f.grdt = dtos(dateOf(head->value(QStringLiteral("grdt"))));
    f.netamt = head->num(QStringLiteral("netamt"));
    f.nobales = head->num(QStringLiteral("nobales"));
    f.company = ctx().compname;
    if (ResultSet* lines = local::find(QStringLiteral("ilnsdesp")); lines && lines->rowCount() > 0 && lines->hasColumn(QStringLiteral("name")))
        f.quality = lines->valueAt(1, QStringLiteral("name")).toString();

    QList<QueuedSms> rows;
    read(QStringLiteral("select name, city, ig_sms, smsno, smsno2 from mas where id = %1").arg(tin(head->integer(QStringLiteral("id_mas")))),
         QStringLiteral("invshow_smsparty"));
    ResultSet* p = local::find(QStringLiteral("invshow_smsparty"));
    Decimal party1, party2;
    if (p && p->rowCount() > 0) {
        p->first();
        f.partyName = p->text(QStringLiteral("name"));
        f.partyCity = p->text(QStringLiteral("city"));
        // A party marked with ig_sms 1 keeps both numbers at zero, and the agent's numbers are not
        // affected by that mark.
        if (p->integer(QStringLiteral("ig_sms")) != 1) {
            party1 = smsNumberOf(p->num(QStringLiteral("smsno")).toString(0));
            party2 = smsNumberOf(p->num(QStringLiteral("smsno2")).toString(0));
        }
    }
    f.transporter = one(QStringLiteral("select name from mtpt where id = %1").arg(tin(head->integer(QStringLiteral("id_mtpt")))));
    read(QStringLiteral("select smsno, smsno2 from magt where id = %1").arg(tin(head->integer(QStringLiteral("id_magt")))),
         QStringLiteral("invshow_smsagent"));
    ResultSet* a = local::find(QStringLiteral("invshow_smsagent"));
    Decimal agent1, agent2;
    if (a && a->rowCount() > 0) {
        a->first();
        agent1 = smsNumberOf(a->num(QStringLiteral("smsno")).toString(0));
        agent2 = smsNumberOf(a->num(QStringLiteral("smsno2")).toString(0));
    }
    // Whether the short wording is used depends on the company's code and the configured list of
    // codes. The choice is made once and applies to both texts.
    const bool shortFormat = shortSmsFormat(code, setting(QStringLiteral("SMSSHORTCODES")).toText());
    const QString partyText = partyDispatchMessage(f, shortFormat);
    const QString agentText = agentDispatchMessage(f, shortFormat);
    // Two texts for up to four numbers: both party numbers share one text and both agent numbers
    // the other.
    rows << QueuedSms{party1, partyText} << QueuedSms{party2, partyText} << QueuedSms{agent1, agentText}
         << QueuedSms{agent2, agentText};
    QString error;
    if (!queueDispatchSms(ctx().compcn, head->integer(QStringLiteral("id_mbook")), head->integer(QStringLiteral("uid")), rows,
                          QDateTime::currentDateTime(), &error)) {
        qWarning().noquote() << "voucher list: dispatch messages not queued:" << error;
        msg::error(QStringLiteral("Error Generating SMS Log"));
        msg::error(QStringLiteral("Error in SMS Sending"));
        return false;
    }
    msg::info(QStringLiteral("Process Complete, Press Ok to Open Next Screen"), msg::kError);
    runScreen(QStringLiteral("forms\\util\\smssentlog"));
    return true;
}

// Detaches the shown challan from its bill by clearing the bill fields in the header and in the
// lines. Subtype, rights and date are checked before anything is written. True means that the
// change is stored and the voucher has been read again.
bool invshow::releaseBillingLink()
{
    // Only challans carry a billing link.
    if (m_subtype != u"SIP" || m_invuid <= 0) return false;
    ResultSet* head = local::find(QStringLiteral("head"));
    if (!head || head->rowCount() == 0) return false;
    head->first();
    if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    if (!modifiable(c8tod(head->text(QStringLiteral("date"))))) return false;
    handover().invuid21 = m_invuid;
    Connection* c = company();
    if (!c) return false;
    const QString uid = tin(m_invuid);
    const QString header = QStringLiteral("update %1 set bn = '', bndate = '', bntype = '', uid_buid = 0 where uid = %2").arg(m_h, uid);
    const QString lines = QStringLiteral("update %1 set bn = '', bntype = '', bill = '0', uid_buid = 0 where uid = %2").arg(m_l, uid);
    // Header and lines change together or not at all; otherwise a challan could look unbilled
    // while its lines still point at the bill. A negative result counts as failure, so a statement
    // that matches no rows does not undo the other one.
    if (!c->inTransaction([&] { return c->exec(header) >= 0 && c->exec(lines) >= 0; })) {
        qWarning().noquote() << "voucher list: billing link not released:" << c->lastError();
        msg::error(QStringLiteral("Billing link not released: ") + c->lastError());
        return false;
    }
    showVoucher();
    return true;
}

// Tells whether a voucher of this date may be changed, and shows the reason when it may not. The
// lock day itself is locked and the day after it is free, while the first and last day of the
// working year are both allowed. Without a lock date the first test is skipped, and an invalid
// date is refused by the second.
bool invshow::modifiable(const QDate& date) const
{
    if (m_lockdate.isValid() && date.isValid() && date <= m_lockdate) {
        msg::error(QStringLiteral("entries locked upto ") + dtoc(m_lockdate));
        return false;
    }
    if (!date.isValid() || date < ctx().dtbegfyr || date > ctx().dtendfyr) {
        msg::error(QStringLiteral("Entry modification not allowed out of working financial date"));
        return false;
    }
    return true;
}

// Runs the bill totals again for the shown voucher, after the same date check as
// releaseBillingLink but with the alteration right instead of the deletion right. The family found
// in Load tells the run which tables to work on.
bool invshow::recalculate()
{
    if (m_invuid <= 0) return false;
    ResultSet* head = local::find(QStringLiteral("head"));
    if (!head || head->rowCount() == 0) return false;
    head->first();
    if (!getrights(ctx().usercd, m_menuid, rightslv::kEditAlt)) return false;
    if (!modifiable(c8tod(head->text(QStringLiteral("date"))))) return false;
    BillRun run;
    run.family = m_family;
    run.uid = m_invuid;
    run.stored = true;
    const bool done = runBillTotals(run).ok;
    // Read again whether or not the run succeeded, so the screen shows what is stored now; the
    // result still tells the caller how the run ended.
    showVoucher();
    return done;
}

// Opens the search for this book on the given option. The last argument follows the rule used for
// stepping: the note's own value, or -1 for other subtypes.
void invshow::openSearch(int option)
{
    openVoucherSearch(m_book, m_subtype, option, (m_subtype == u"SCR" || m_subtype == u"SCD") ? m_nongst : -1);
}

void registerInvshowScreen()
{
    // The factory runs Load before Init because Init depends on the subtype, the flags and the
    // "invbk" row that Load sets. The screen it returns already shows a voucher.
    registerScreen(QStringLiteral("forms\\inv\\invshow"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshow>();
        s->Load();
        s->Init();
        return s;
    });
    // Lists the ledger drill-down and the book selection name for books that this list serves.
    for (const char* m : {"forms\\inv\\invshow_new", "forms\\inv\\gen_invshow", "forms\\inv\\invshowgreysales"})
        registerScreenAlias(QLatin1String(m), QStringLiteral("forms\\inv\\invshow"));
    // The search screens opened from this list are registered along with it, so a caller needs
    // only this one function.
    registerInvsearchScreens();
    registerInvordsrchScreen();
}
