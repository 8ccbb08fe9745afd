/*
 * Lists, edits, deletes and prints two kinds of note that share the table twslh and are told apart
 * by crdtype. What differs between the kinds sits in a descriptor, and the list and entry screens
 * ask it for columns, joins, controls and number column. The list passes book, menu id and note
 * uid to the entry through the shared hand-over. The entry then shows the stored note or proposes
 * a number and date, and saves the row together with its posting in one transaction. Both screens
 * of both kinds are registered at the end.
 */
#include "ffpnotes.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "farepl.h"
#include "handover.h"
#include "lookups.h"
#include "msg.h"
#include "nextnumber.h"
#include "numbers.h"
#include "querybuilder.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tempfiles.h"
#include "txt.h"
#include "voucherfamily.h"
#include "voucherremoval.h"
#include "xlobj.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

const QString kError = QStringLiteral("ZAV:Error");

// Null without a company connection, so callers test the result before using it.
Connection* company() { return Connection::get(ctx().compcn); }

// The descriptors are tied together by names. The number and amountBox names must also occur in
// controls, because the entry uses those two boxes without a null test; the same holds for "date".
QVector<FeltNoteKind> makeKinds()
{
    FeltNoteKind claim;
    claim.crdtype = 1;
    claim.list = S("ffp_claim");
    claim.entry = S("ffp_claimadd");
    claim.menuid = S("crdrdealer");
    claim.caption = S("Claim Voucher");
    claim.entryCaption = S("Claim Add/Edit");
    claim.listTitle = S("Claims ");
    // Headings, widths and colnos run in step with the leading columns of the select: 8 here, from
    // DATE to psno. The columns after those are not shown in the grid but are read by name for the
    // panel, the searches and the print.
    claim.colhdng = S("Date,Claim No,Dr. Party,Cr. Party, Amount,Disc.,Disc Vn, Disc.Nar");
    claim.colwdth = S("100,70,200,200,100,100,70,200");
    claim.colnos = 8;
    // DATE is formatted for display, while dt keeps the raw column that findByDate compares and
    // printClaim formats. Renaming an alias here means changing the reads in rowChanged and
    // printClaim too.
    claim.columns = S("c8toc(h.`date`) AS `DATE`, h.bn, d.name AS drname, c.name AS crname, LPAD(h.netamt, 10, ' ') AS amount, "
                      "LPAD(h.onamt, 8, ' ') AS disc, h.slno, h.psno, d.add1 AS dadd, c.add1 AS cadd, d.city AS drcity, "
                      "c.city AS crcity, h.uid, h.remark, h.remarkb, h.`date` AS dt, h.uid AS id");
    // Both are inner joins, so a claim is listed when both of its party ids exist in mas.
    claim.joins = S(" JOIN mas d ON d.id = h.id_mas JOIN mas c ON c.id = h.id_drcode");
    // This one name is used as the table column for sorting, searching and proposing, as the
    // entry's box name, and with "1" added as the key in the save's value bag.
    claim.number = S("bn");
    claim.crParty = true;
    claim.partyTick = S("Dr. Party");
    claim.srchDate = S("Srch->Date");
    claim.srchNo = S("Srch->No.");
    claim.panel = claim.print = true;
    claim.amountBox = S("amt");
    claim.controls = QStringList{S("date"), S("bn"), S("amt"), S("onamt"), S("slno"), S("psno"), S("drmas"), S("crmas"), S("remark"), S("remarkb")};
    claim.slnoDigits = 7;

    FeltNoteKind voucher;
    voucher.crdtype = 2;
    voucher.list = S("ffp_discv");
    voucher.entry = S("ffp_discvadd");
    voucher.menuid = S("ffpdiscvch");
    voucher.caption = S("Discount Voucher");
    voucher.entryCaption = S("Discount Voucher Add/Edit");
    voucher.listTitle = S("Discount Vouchers");
    voucher.colhdng = S("Date,Vch No. ,Party,Address, Disc., Disc.Nar");
    voucher.colwdth = S("100,100,200,200,100,200");
    voucher.colnos = 6;
    voucher.columns = S("c8toc(h.`date`) AS `DATE`, h.slno, d.name AS drname, d.add1 AS dadd, LPAD(h.onamt, 8, ' ') AS disc, h.psno, "
                        "CAST(h.netamt AS CHAR) AS amount, h.uid, h.remark, h.remarkb, h.`date` AS dt, h.uid AS id");
    // One party is joined: this kind has no crmas control, so its id_drcode is saved as 0.
    voucher.joins = S(" JOIN mas d ON d.id = h.id_mas");
    voucher.number = S("slno");
    // The date range applies to this list even while the filter box is off; claims are then listed
    // for all dates.
    voucher.rangeAlways = true;
    voucher.partyTick = S("Party");
    voucher.srchDate = S("Search By Date");
    voucher.srchNo = S("Search By Rpt No.");
    // The proposal looks at the current financial year's vouchers alone, so earlier years do not
    // influence the next number. Claims look at the whole book.
    voucher.proposalInYear = true;
    // The amount that must not be zero on saving: the discount here, the claim amount for the
    // other kind.
    voucher.amountBox = S("onamt");
    voucher.controls = QStringList{S("date"), S("slno"), S("onamt"), S("psno"), S("drmas")};
    voucher.slnoDigits = 6;
    return {claim, voucher};
}

MasterDef listDef(const FeltNoteKind& k)
{
    MasterDef d;
    d.list = k.list;
    d.listSet = S("claimfll");
    d.entry = S("forms\\inv\\") + k.entry;
    d.menuid = k.menuid;
    d.table = S("twslh");
    d.caption = d.heading = k.caption;
    d.listTitle = k.listTitle;
    d.colhdng = k.colhdng;
    d.colwdth = k.colwdth;
    d.colnos = k.colnos;
    d.dup = master::DupForm::None;
    d.del = master::DeleteForm::Own;
    d.handField = S("uid21");
    // -99 stands for "no note" throughout: rowChanged sets it on an empty list, handOverMore
    // passes it for an add, and fill falls back to it.
    d.addCode = -99;
    d.keyColumn = S("uid");
    d.nameColumn = k.number;
    return d;
}

// The notes of the kind in the book that its number proposal reads, and their order: the last
// of them gives the next number and the proposed date.
QString proposalRows(const FeltNoteKind& k, qint64 book)
{
    // Unlike the list's query this has no branch condition, so a book's numbering runs across its
    // branches.
    QString where = QStringLiteral("id_mbook = %1 AND crdtype = %2").arg(idText(book), sqlq(QString::number(k.crdtype)));
    if (k.proposalInYear)
        where += QStringLiteral(" AND `date` BETWEEN %1 AND %2").arg(sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
    return where;
}

QStringList proposalOrder(const FeltNoteKind& k)
{
    // Date comes before number: with note 15 dated 1 May and note 12 dated 5 May, note 12 is the
    // last. The cast compares by value, so 10 follows 9 even when the column holds text.
    return {S("`date`"), QStringLiteral("CAST(%1 AS UNSIGNED)").arg(k.number)};
}

// Blank parts are left out, so an empty address with the city "Pune" gives "Pune" without a
// leading comma.
QString joinedAddress(const QString& add, const QString& city)
{
    QStringList parts;
    for (const QString& p : {add.trimmed(), city.trimmed()})
        if (!p.isEmpty()) parts << p;
    return parts.join(QStringLiteral(", "));
}

// A row of the panel for a box made on it, with room at the box's right for its Setup button,
// and a "Find" button after it.
// A second box (`caption`, `box2`) may follow on the row.
QWidget* boxRow(QWidget* row, txt* box, QPushButton* button = nullptr, const QString& caption = {}, txt* box2 = nullptr)
{
    auto* l = new QHBoxLayout(row);
    // The Setup button stands a pixel above and below its box.
    l->setContentsMargins(0, 2, 0, 2);
    l->setSpacing(0);
    // The gap is measured from the box's own font, so it follows the text size; the layout's own
    // spacing is zero to keep the gap exact.
    const int setup = box->fontMetrics().horizontalAdvance(QStringLiteral("Setup")) + 16;
    for (txt* b : {box, box2}) {
        if (!b) continue;
        if (b == box2) l->addWidget(new QLabel(caption, row));
        b->setFixedWidth(130);
        l->addWidget(b);
        l->addSpacing(setup);
    }
    if (button) {
        button->setParent(row);
        l->addWidget(button);
    }
    l->addStretch(1);
    return row;
}

// The row comes first and bare, because its boxes are built with it as their parent before boxRow
// lays them out.
QWidget* panelRow(QWidget* parent, const QString& name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

// A filter's tick box and its account lookup on one row of the panel.
QWidget* partyRow(QWidget* parent, const QString& name, QCheckBox* tick, dropdownlst* lookup)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // A common minimum width lines up the lookups of the two party rows despite their different
    // captions.
    tick->setMinimumWidth(90);
    l->addWidget(tick);
    l->addWidget(lookup);
    l->addStretch(1);
    return w;
}

} // namespace

// The kinds are built on the first call and live until the program ends, so the returned pointer
// can be kept, as the registered screen factories do. An unknown crdtype gives null.
const FeltNoteKind* feltNoteKind(int crdtype)
{
    static const QVector<FeltNoteKind> kinds = makeKinds();
    for (const FeltNoteKind& k : kinds)
        if (k.crdtype == crdtype) return &k;
    return nullptr;
}

// ---- The list --------------------------------------------------------------------------------

ffp_notelist::ffp_notelist(const FeltNoteKind& kind, QWidget* parent) : MasterListBase(listDef(kind), parent), m_kind(kind)
{
    rememberRow = false;    // every reading selects the first note
    // The hand-over is shared between screens, so the menu id and book are copied now and written
    // back by handOverMore. A blank or non-numeric book code becomes 0.
    const HandOver& h = handover();
    m_menuid = h.menuid1;
    m_book = h.bkcode21.trimmed().toLongLong();

    QWidget* rowRange = panelRow(this, S("rowrange"));
    dtfrom = new txt(S("dtfrom"), rowRange, txt::Type::Date);
    dtto = new txt(S("dtto"), rowRange, txt::Type::Date);
    for (txt* d : {dtfrom, dtto}) d->datecheck = false;
    // The range starts as the financial year, so a list that always applies it opens on the
    // current year's notes.
    dtfrom->setValue(ctx().dtbegfyr);
    dtto->setValue(ctx().dtendfyr);
    addDetailRow(S("From"), boxRow(rowRange, dtfrom, nullptr, S("To  "), dtto));
    const QString accounts = S("SELECT name, add1, city, id FROM mas ORDER BY name");
    drmaslst = entryLookup(this, S("drmaslst"), S("ffpdrmaslst"), accounts, {}, 3, S("280,280,150"));
    drmaschk = new QCheckBox(kind.partyTick, this);
    drmaschk->setObjectName(S("drmaschk"));
    addDetailRow(QString(), partyRow(this, S("rowdrmas"), drmaschk, drmaslst));
    // The second lookup and its tick box exist just for kinds with a credit party; the init loop
    // and listQuery test the pointers for that reason.
    if (kind.crParty) {
        crmaslst = entryLookup(this, S("crmaslst"), S("ffpcrmaslst"), accounts, {}, 3, S("280,280,150"));
        crmaschk = new QCheckBox(S("Cr. Party"), this);
        crmaschk->setObjectName(S("crmaschk"));
        addDetailRow(QString(), partyRow(this, S("rowcrmas"), crmaschk, crmaslst));
    }
    isFilter = new QCheckBox(S("Enable Filter"), this);
    isFilter->setObjectName(S("isFilter"));
    addDetailRow(QString(), isFilter);
    // This is the one filter control connected to a new reading here. A changed date or party tick
    // counts from the next refresh.
    connect(isFilter, &QCheckBox::toggled, this, [this] { refreshList(); });
    for (dropdownlst* d : {drmaslst, crmaslst})
        if (d) d->init();

    // The names given here are the ones rowChanged looks up to fill the boxes, so the two lists
    // have to agree.
    if (kind.panel) {
        addDetail(S("Date"), S("txtdate"));
        addDetail(S("Claim No."), S("txtbn"));
        addDetail(S("Dr. Party"), S("txtdrname"));
        addDetail(QString(), S("txtdadd"));
        addDetail(S("Cr. Party"), S("txtcrname"));
        addDetail(QString(), S("txtcadd"));
        addDetail(S("Remark"), S("txtremark"));
        addDetail(QString(), S("txtremarkb"));
        addDetail(S("Disc. V.No"), S("txtslno"));
        addDetail(S("Disc. B.N. "), S("txtpsno"));
    }

    QWidget* rowDate = panelRow(this, S("rowsrchdt"));
    QWidget* rowNo = panelRow(this, S("rowsrchbn"));
    srchdt = new txt(S("srchdt"), rowDate, txt::Type::Date);
    srchdt->datecheck = false;
    srchdt->setValue(today());
    srchbn = new txt(S("srchbn"), rowNo, txt::Type::Number);
    srchbn->setDecimals(0);
    srchbn->setNumberRule(6, false);
    srchbn->onGotevent = [this] { srchbn->clear(); };
    cmdFindDate = new QPushButton(S("Find"), this);
    cmdFindDate->setObjectName(S("cmdFindDate"));
    cmdFindNo = new QPushButton(S("Find"), this);
    cmdFindNo->setObjectName(S("cmdFindNo"));
    // In a dialog, Enter would otherwise press an auto-default button, and a Find could run while
    // the user is typing elsewhere.
    for (QPushButton* b : {cmdFindDate, cmdFindNo}) b->setAutoDefault(false);
    connect(cmdFindDate, &QPushButton::clicked, this, [this] { findByDate(); });
    connect(cmdFindNo, &QPushButton::clicked, this, [this] { findByNumber(); });
    addDetailRow(kind.srchDate, boxRow(rowDate, srchdt, cmdFindDate));
    addDetailRow(kind.srchNo, boxRow(rowNo, srchbn, cmdFindNo));
    side()->addStretch(1);

    if (kind.print) addCommand(S("cmdvprnt"), S("&Print"), [this] { printClaim(); });
    resize(1340, 700);
}

QString ffp_notelist::listQuery() const
{
    // Branch, book and kind always apply; the conditions added below narrow that set.
    QStringList where{QStringLiteral("h.id_mbrnch = %1").arg(idText(ctx().branchcode.trimmed().toLongLong())),
                      QStringLiteral("h.id_mbook = %1").arg(idText(m_book)),
                      QStringLiteral("h.crdtype = %1").arg(sqlq(QString::number(m_kind.crdtype)))};
    const bool filter = isFilter->isChecked();
    if (filter || m_kind.rangeAlways)
        where << QStringLiteral("h.`date` BETWEEN %1 AND %2").arg(sqlq(dtos(dtfrom->value().toDate())), sqlq(dtos(dtto->value().toDate())));
    // A party tick has no effect on its own: the filter box must be on as well. With both parties
    // ticked, a note has to match both.
    if (filter && drmaschk->isChecked()) where << QStringLiteral("h.id_mas = %1").arg(idText(lookupId(drmaslst)));
    if (filter && crmaschk && crmaschk->isChecked()) where << QStringLiteral("h.id_drcode = %1").arg(idText(lookupId(crmaslst)));
    // The order is date, then number by value, then uid for ties. Both searches stop at the first
    // match, so this order also decides which of several equal notes they find.
    return QStringLiteral("SELECT %1 FROM twslh h%2 WHERE %3 ORDER BY h.`date`, CAST(h.%4 AS UNSIGNED), h.uid")
        .arg(m_kind.columns, m_kind.joins, where.join(QStringLiteral(" AND ")), m_kind.number);
}

void ffp_notelist::rowChanged()
{
    const bool any = rowCount() > 0;
    // Set before the panel test, because handOverMore and deleteOwn need the uid for kinds without
    // a panel too.
    m_uid = any ? currentNumber(S("uid")).toLongLong() : -99;
    if (!m_kind.panel) return;
    // On an empty list each value is an empty string, so the boxes are cleared instead of keeping
    // the last note's text.
    auto val = [&](const char* c) { return any ? currentValue(QLatin1String(c)).toString().trimmed() : QString(); };
    const std::pair<const char*, QString> shown[] = {
        {"txtdate", val("DATE")}, {"txtbn", val("bn")}, {"txtdrname", val("drname")},
        {"txtdadd", joinedAddress(val("dadd"), val("drcity"))}, {"txtcrname", val("crname")},
        {"txtcadd", joinedAddress(val("cadd"), val("crcity"))}, {"txtremark", val("remark")},
        {"txtremarkb", val("remarkb")}, {"txtslno", val("slno")}, {"txtpsno", val("psno")}};
    for (const auto& [name, value] : shown)
        if (QLineEdit* box = detail(QLatin1String(name))) box->setText(value);
}

void ffp_notelist::handOverMore(bool add)
{
    HandOver& h = handover();
    h.bkcode21 = QString::number(m_book);
    h.menuid1 = m_menuid;
    // The uid and the flag are set together because fill looks at both: it loads a stored note
    // when addmode is off and the uid is above 0.
    h.uid21 = add ? -99 : m_uid;
    h.addmode21 = add;
}

void ffp_notelist::deleteOwn()
{
    if (rowCount() == 0) return;
    if (msg::confirm(S("Are You Sure?"), S("ZAV:Alert"), true)) {
        VoucherFamily note;
        // The same code and table that cmdsave gives to the posting, so a note is removed under
        // the identity it was saved with; change them together.
        note.subtype = S("SCR");
        note.invflh = S("twslh");
        const SalesResult r = removeVoucher(note, m_uid, m_book, m_menuid + u' ' + m_kind.list);
        if (!r.ok) msg::show({S("Error occured during Deleting... "), S("ZAV::Error"), msg::Icon::Error, msg::Buttons::Ok});
        else handover().bkcode21 = QString::number(m_book);
    }
    // Runs after a refusal or a failed deletion as well, so the list shows what the table now
    // holds.
    refreshList();
}

// Searches the rows already read, so a note outside the current filter or range is reported as not
// found. An empty search date skips the loop and ends in the same message.
bool ffp_notelist::findByDate()
{
    const QString want = dtos(srchdt->value().toDate());
    ResultSet* r = rows();
    // Result rows count from 1 and chooseRow from 0: a match in row 3 selects grid row 2.
    for (int i = 1; r && !want.isEmpty() && i <= r->rowCount(); ++i)
        if (r->valueAt(i, S("dt")).toString().trimmed() == want) return chooseRow(i - 1);
    msg::show({S("Date Not Found"), kError, msg::Icon::None, msg::Buttons::Ok});
    return false;
}

bool ffp_notelist::findByNumber()
{
    // The typed value is reduced to plain digits and compared as text, so "0012" looks for "12". A
    // blank box stays blank instead of becoming 0, and finds nothing.
    const QString want = srchbn->text().trimmed().isEmpty() ? QString() : numOf(srchbn->value()).toString(0);
    ResultSet* r = rows();
    for (int i = 1; r && !want.isEmpty() && i <= r->rowCount(); ++i)
        if (r->valueAt(i, m_kind.number).toString().trimmed() == want) return chooseRow(i - 1);
    msg::show({S("Claim No. Not Found"), kError, msg::Icon::None, msg::Buttons::Ok});
    return false;
}

// Fills the workbook named in the book's record with the selected note, then prints or shows it.
// Returns the workbook's path, or an empty string when the kind has no print, the list is empty,
// or no workbook could be opened.
QString ffp_notelist::printClaim()
{
    if (!m_kind.print || rowCount() == 0) return {};
    const bool direct = msg::show({S("Print Direct"), kError, msg::Icon::Question, msg::Buttons::YesNo, 2}) == msg::Answer::Yes;
    Connection* c = company();
    const QVariant file = c ? c->scalar(QStringLiteral("SELECT filename FROM mbook WHERE id = %1").arg(idText(m_book))) : QVariant();
    // An invalid value with an error text is a failed query. Without one it falls through to the
    // next test and is treated as a book that has no print file.
    if (!file.isValid() && c && !c->lastError().isEmpty()) {
        msg::serverError(c->lastError());
        return {};
    }
    if (file.toString().trimmed().isEmpty()) {
        msg::error(kPrintFileMissing, kPrintErrorTitle);
        return {};
    }
    XlWorkbook* wb = xlOpenTemplate(file.toString());
    if (!wb) return {};
    // The remarks below go to the active sheet, so hdata has to be active before they are written.
    wb->activate(S("hdata"));
    auto put = [&](const char* name, const XlValue& v) { wb->setValue(QLatin1String(name), v); };
    auto val = [&](const char* column) { return currentValue(QLatin1String(column)).toString().trimmed(); };
    // The sign is dropped, so -1250 prints as 1250. Figures and words both come from this value
    // and therefore agree.
    const Decimal amount = Decimal::fromString(val("amount")).abs().rounded(2);
    put("compnm", ctx().compname.trimmed());
    put("compad1", ctx().compadd1.trimmed());
    put("compad2", ctx().compadd2.trimmed());
    put("compCT1", ctx().compcity.trimmed());
    if (XlSheet* sh = wb->activeSheet()) {
        // The remarks go in by position, rows 55 and 56 of column 2, while the other values use
        // names. Moving those cells in the template breaks just these two.
        sh->setValue(55, 2, XlValue(val("remark")));
        sh->setValue(56, 2, XlValue(val("remarkb")));
    }
    put("bn", val("bn"));
    put("amt", amount);
    put("DATE", c8toc(val("dt")));
    // The party printed is the credit side; the debit party does not appear on the form.
    put("pname", val("crname"));
    put("padd1", val("cadd"));
    put("padd2", QString());
    put("PCITY", val("crcity"));
    put("aword", ntw(amount, 80).w1);
    // Brought to the front once the data is in, so the workbook stands on this sheet when it is
    // printed or shown.
    wb->activate(S("sheet1"));
    xlg().xlsheet = wb->activeSheet();
    // Read before the branch below, which closes the workbook after direct printing.
    const QString path = wb->path();
    XlApplication* app = xlg().xlapp;
    if (direct) {
        app->printOut(wb);
        app->close(wb);
    } else {
        app->show(wb);
    }
    return path;
}

// ---- The entry -------------------------------------------------------------------------------

ffp_noteadd::ffp_noteadd(const FeltNoteKind& kind, QWidget* parent) : VoucherEntry(kind.entry, parent), m_kind(kind)
{
    setWindowTitle(kind.entryCaption);
    heading->setText(kind.entryCaption);
    headerPages->setTabText(0, kind.entryCaption);
    // A note is a single record without lines, so the line and footer areas of the voucher base
    // are hidden.
    lineArea->hide();
    footerPages->hide();
    QWidget* p = headerPage;
    const QString accounts = S("SELECT name, add1, id FROM mas ORDER BY name");
    // Boxes appear in the order of the kind's list, each registered under its name for later
    // lookup. A name that matches none of the branches gets no box.
    for (const QString& c : kind.controls) {
        if (c == u"date") {
            auto* b = place(p, c, new txt(c, p, txt::Type::Date), S("Date"));
            b->datecheck = false;   // any date is accepted
        } else if (c == u"bn" || c == u"amt" || c == u"slno" || c == u"onamt") {
            const bool disc = c == u"onamt";
            const QString caption = c == u"bn" ? S("Claim No") : c == u"amt" ? S("Amount") : disc ? S("Discount") : S("Disc. V.No");
            auto* b = place(p, c, new txt(c, p, txt::Type::Number), caption);
            // The discount alone takes decimals. The other number boxes hold whole values, which
            // is why numberText can write them with none.
            b->setDecimals(disc ? 2 : 0);
            b->setNumberRule(disc ? 5 : c == u"slno" ? kind.slnoDigits : 6, false);
        } else if (c == u"psno" || c == u"remark" || c == u"remarkb") {
            const bool remark = c != u"psno";
            auto* b = place(p, c, new txt(c, p), c == u"psno" ? S("Disc. BN (Remark)") : c == u"remark" ? S("Remark") : QString(), remark);
            b->setMaxLength(remark ? 60 : 20);
        } else if (c == u"drmas" || c == u"crmas") {
            place(p, c, voucherEntryLookup(p, c, S("ffp") + c, accounts, S("acc"), 2, S("250,133")),
                  c == u"drmas" ? S("Dr. Party") : S("Party"), true);
        }
    }
    // The fields stay at the top when the screen is taller than they need.
    auto* g = static_cast<QGridLayout*>(p->layout());
    g->setRowStretch(g->rowCount(), 1);
    btnSave->setText(S("&Save"));
    btnExit->setText(S("E&xit"));
    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    resize(1000, 320);
}

// An absent box reads as empty text, which lets cmdsave collect the same fields for both kinds.
QString ffp_noteadd::text(const char* name) const
{
    auto* b = control<txt>(QLatin1String(name));
    return b ? b->text().trimmed() : QString();
}

// A number box's value as its digits; 0 when it is blank or absent.
QString ffp_noteadd::numberText(const char* name) const
{
    auto* b = control<txt>(QLatin1String(name));
    return b && !b->text().trimmed().isEmpty() ? numOf(b->value()).toString(0) : S("0");
}

void ffp_noteadd::Load()
{
    m_book = takeHandOver().book;
    // The lookups are initialised before fill, because fill selects the stored parties in them.
    for (const char* name : {"drmas", "crmas"})
        if (auto* d = control<dropdownlst>(QLatin1String(name))) d->init();
    fill();
}

// Gives the next number and, through the pointer, the date of the last note. Both are read in one
// transaction so that they describe the same state of the book. A failed read reports the error,
// returns 1 and leaves the date as the caller set it.
qint64 ffp_noteadd::proposal(QDate* date) const
{
    Connection* c = company();
    NextNumber n;
    QVariant last;
    const bool read = c && c->inTransaction([&] {
        n = nextAfterLast(c, {m_book}, S("twslh"), m_kind.number, proposalRows(m_kind, m_book), proposalOrder(m_kind));
        if (!n.ok) return false;
        QStringList order;
        // Turns the ascending order round, so LIMIT 1 picks the same last note that the number is
        // counted from.
        for (const QString& o : proposalOrder(m_kind)) order << o + S(" DESC");
        last = c->scalar(QStringLiteral("SELECT `date` FROM twslh WHERE %1 ORDER BY %2 LIMIT 1")
                             .arg(proposalRows(m_kind, m_book), order.join(QStringLiteral(", "))));
        return true;
    });
    if (!read) {
        msg::serverError(!n.error.isEmpty() ? n.error : c ? c->lastError() : S("no company connection"));
        return 1;
    }
    *date = c8tod(last.toString());
    // This one date is treated as no date and leaves the box blank.
    if (*date == QDate(1990, 1, 1)) *date = QDate();
    return n.number;
}

// Used on opening and again after each added note. The party lookups are not cleared, so the
// parties of one note stay selected for the next.
void ffp_noteadd::fill()
{
    auto box = [this](const char* n) { return control<txt>(QLatin1String(n)); };
    for (const char* n : {"bn", "amt", "onamt", "slno", "psno", "remark", "remarkb"})
        if (txt* b = box(n)) b->clear();
    if (!m_addmode && m_invuid > 0) {
        Connection* c = company();
        bool found = false;
        if (c)
            (void)c->forEachRow(QStringLiteral("SELECT `date`, bn, amt, onamt, remark, remarkb, slno, psno, id_mas, id_drcode "
                                               "FROM twslh WHERE uid = %1").arg(idText(m_invuid)),
                                [&](const RawRow& r) {
                                    found = true;
                                    box("date")->setValue(c8tod(QString::fromUtf8(r.bytes(0))));
                                    // The names follow the select's columns 1 to 7, as column 0 is
                                    // the date; columns 8 and 9 are the parties. Reordering the
                                    // select means reordering this list and those indexes.
                                    const QString texts[] = {S("bn"), S("amt"), S("onamt"), S("remark"), S("remarkb"), S("slno"), S("psno")};
                                    for (int i = 0; i < 7; ++i)
                                        if (txt* b = box(texts[i].toLatin1().constData())) {
                                            const QString v = QString::fromUtf8(r.bytes(i + 1)).trimmed();
                                            if (b->valueType() == txt::Type::Number) b->setValue(QVariant::fromValue(Decimal::fromString(v)));
                                            else b->setText(v);
                                        }
                                    if (auto* d = control<dropdownlst>(S("drmas"))) d->setSeleval(r.integer(8));
                                    if (auto* d = control<dropdownlst>(S("crmas"))) d->setSeleval(r.integer(9));
                                });
        if (found) return;
        // Reached when the asked note was not read: the form turns into an add and goes on to
        // propose a new number.
        m_addmode = true;
        m_invuid = -99;
    }
    QDate last;
    // Kept so that cmdsave can tell an untouched proposal from a number typed by hand.
    m_proposed = proposal(&last);
    box(m_kind.number.toLatin1().constData())->setValue(QVariant::fromValue(Decimal(m_proposed)));
    box("date")->setValue(last);
    for (const char* n : {"amt", "onamt"})
        if (txt* b = box(n)) b->setValue(QVariant::fromValue(Decimal()));
}

bool ffp_noteadd::cmdsave()
{
    auto* amountBox = control<txt>(m_kind.amountBox);
    // Tests the kind's own amount box, before anything is read or written.
    if (numOf(amountBox->value()).isZero()) {
        msg::show({S("Amount is zero"), kError, msg::Icon::Error, msg::Buttons::Ok});
        amountBox->setFocus();
        return false;
    }
    const bool add = m_addmode || m_invuid <= 0;
    const bool claim = m_kind.crParty;
    const qint64 typed = numberText(m_kind.number.toLatin1().constData()).toLongLong();
    // Controls this kind lacks give zero here and in party below, so the bag holds the same keys
    // for both kinds.
    auto dec = [this](const char* n) { return control<txt>(QLatin1String(n)) ? numOf(control<txt>(QLatin1String(n))->value()) : Decimal(); };
    auto party = [this](const char* n) { auto* d = control<dropdownlst>(QLatin1String(n)); return d ? lookupId(d) : 0; };
    ValueBag bag;
    // Keys are the column names with "1" added; the update below builds its pairs by that rule.
    bag.set(S("crdtype1"), QString::number(m_kind.crdtype));
    bag.set(S("id_mbook1"), m_book);
    bag.set(S("branchcode"), ctx().branchcode.trimmed().toLongLong());
    bag.set(S("date1"), dtos(control<txt>(S("date"))->value().toDate()));
    bag.set(S("amt1"), dec("amt"));
    // The single amount box fills both amt and netamt.
    bag.set(S("netamt1"), dec("amt"));
    bag.set(S("onamt1"), dec("onamt"));
    bag.set(S("slno1"), numberText("slno"));
    bag.set(S("psno1"), text("psno"));
    bag.set(S("id_mas1"), party("drmas"));
    bag.set(S("id_drcode1"), party("crmas"));
    bag.set(S("remark1"), text("remark"));
    bag.set(S("remarkb1"), text("remarkb"));
    // A voucher leaves bn blank because its number is kept in slno.
    bag.set(S("bn1"), claim ? QString::number(typed) : QString());
    for (const char* id : {"id_magt1", "id_masffp1", "id_mtpt1"}) bag.set(QLatin1String(id), 0);
    bag.set(S("uid1"), m_invuid);

    Connection* c = company();
    if (!c) {
        msg::serverError(S("no company connection"));
        return false;
    }
    QString why;
    // Set inside the transaction and read after it, to tell a refused posting from a database
    // error.
    bool postingFailed = false;
    qint64 uid = m_invuid;
    // The row and its posting belong together: each failure returns false, so a note is not kept
    // without its posting.
    const bool saved = c->inTransaction([&] {
        if (add) {
            // A proposal left as it was is taken again under the book's lock, so two desktops
            // adding to one book do not both save it; a number typed by hand stays.
            if (typed == m_proposed) {
                const NextNumber n = nextAfterLast(c, {m_book}, S("twslh"), m_kind.number, proposalRows(m_kind, m_book), proposalOrder(m_kind));
                if (!n.ok) {
                    why = n.error;
                    return false;
                }
                // Replaces the number already in the bag, under "bn1" or "slno1". If 41 was
                // proposed and another desktop has saved 41 since, this note gets the number after
                // it.
                bag.set(m_kind.number + u'1', QString::number(n.number));
            }
            const StmtResult r = runStatementProgram(S("qry_twslhins_ffp"), bag, kQueryBuilder);
            if (!r.ok()) {
                why = r.error;
                return false;
            }
            uid = c->insertGetId(r.sqlquery);
            if (uid <= 0) return false;
        } else {
            // An edit writes just the columns named here. The branch and the three ids set to 0
            // above are not among them and keep their stored values.
            StatementBuilder b(bag);
            for (const char* col : {"date", "bn", "id_mas", "remark", "remarkb", "id_mbook", "amt", "netamt", "id_drcode", "slno", "psno",
                                    "onamt", "crdtype"})
                b.QrySetFields(QLatin1String(col), QLatin1String(col) + u'1');
            b.WhereSetFields(S("where"), S("uid"), S("="), S("uid1"));
            if (b.UpdQry(S("twslh")) < 0) {
                why = b.error();
                return false;
            }
            if (c->exec(b.sqlquery()) < 0) return false;
            if (c->affectedRows() != 1) {
                why = S("The note is no longer there: another desktop has deleted it");
                return false;
            }
        }
        // Runs after the row is written because the posting works from its uid, which for a new
        // note exists only after the insert.
        PostingInput in;
        in.bk1 = S("SCR");
        in.invflh = S("twslh");
        in.invflh2 = S("twslh2");
        in.recreatelgr = false;
        int qr = 0;
        farepl(uid, in, qr);
        // farepl answers through qr, and a negative value means the posting was refused.
        postingFailed = qr < 0;
        return !postingFailed;
    });
    if (!saved) {
        // A refused posting has shown its messages.
        if (!postingFailed) {
            // why carries the specific reason where one was given; otherwise the connection's last
            // error is used, as after a failed insert or update.
            const QString text = why.isEmpty() ? c->lastError() : why;
            createlog(text);
            msg::serverError(text);
        }
        return false;
    }
    if (!add) {
        closeEntry();
        return true;
    }
    // In add mode fill passes over the stored uid and proposes the next note, so the form stays
    // open for a run of entries; an edit closes it instead.
    m_invuid = uid;
    fill();
    if (QWidget* d = control(S("drmas"))) d->setFocus();
    return true;
}

void registerFeltNoteScreens()
{
    for (int crdtype : {1, 2}) {
        const FeltNoteKind* k = feltNoteKind(crdtype);
        // The lambdas keep the pointer, not a copy; it points into the static list of
        // feltNoteKind, and both codes in the loop exist there.
        registerScreen(S("forms\\inv\\") + k->list, [k]() -> std::unique_ptr<QDialog> { return std::make_unique<ffp_notelist>(*k); });
        registerScreen(S("forms\\inv\\") + k->entry, [k]() -> std::unique_ptr<QDialog> {
            auto s = std::make_unique<ffp_noteadd>(*k);
            // The entry takes the hand-over in Load and not in its constructor, so Load must run
            // before the dialog is returned; the list reads its own in the constructor.
            s->Load();
            return s;
        });
    }
}
