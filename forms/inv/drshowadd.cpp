/*
 * Enters and edits one debit note memo: a header, its lines and a footer with two remarks and the
 * total. Load takes the opening and the book, valfill fills the boxes from the stored header or
 * from proposals, and cmdsave stores the header, which lines need before they can be added.
 * m_addmode and m_invuid together tell whether the memo is stored yet, and nearly every step asks
 * them. Lines are reloaded into m_lines, which feeds the grid and the figures, while changed
 * remarks and removed lines go through cmdcalc to have the totals run again.
 */
#include "drshowadd.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "keycodes.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "schedules.h"
#include "screens.h"
#include "txt.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kLines = QStringLiteral("ilnsdespADD");
const QString kParties = QStringLiteral("drmasdisp");
const QString kAgents = QStringLiteral("dragtdisp");
const QString kAccounts = QStringLiteral("drcodedisp");
const QString kHead = QStringLiteral("drheadadd");
const QString kReport = QStringLiteral("ZAV:Report");
const QString kOnlyLine = QStringLiteral("At Least One item require in Voucher, If you want to delete complete Voucher. Please Exit and delete by F4");

// Looked up anew at each use and not kept. It may be null, which valfill tests before its own
// query.
Connection* company() { return Connection::get(ctx().compcn); }

QString amount(const Decimal& d) { return d.toString(2); }

// A blank server date shows blank.
QString shownDate(const QString& d8) { return d8.trimmed().isEmpty() ? QString() : c8toc(d8); }

// The line list's columns: heading, result-set column.
struct GridCol {
    const char* heading;
    const char* field;
};
// The field names must be columns of the set made in showMemoLines, and the number of entries must
// match the widths given there: 13 here, 2 in the plain list.
const GridCol kInterestCols[] = {{"Bill No", "bn"},     {"Bill Date", "bndt"}, {"Amount", "bnamt"},   {"Cr.Days", "crdays"},
                                 {"Rec.Amt", "recamt"}, {"Rec.Date", "recdate"}, {"Disc.", "discr"},  {"L.Days", "avgdays"},
                                 {"Short", "short"},    {"Interest", "interest"}, {"Amount", "amt"}, {"I.D", "days"},
                                 {"Int.", "intcal"}};
const GridCol kPlainCols[] = {{"Description", "descr"}, {"Amount", "amt"}};

} // namespace

drshowadd::drshowadd(QWidget* parent) : HeaderLinesEntryBase(QStringLiteral("drshowadd"), kLines, parent)
{
    ownSets({kHead});
    buildControls();
    keyTable();
    resize(1180, 680);
}

void drshowadd::buildControls()
{
    headerPages->setTabText(0, QStringLiteral("Header"));
    QWidget* h = headerPage;
    auto box = [this](QWidget* page, const char* name, const QString& caption, txt::Type t = txt::Type::Text, bool wide = false) {
        return place(page, QLatin1String(name), new txt(QLatin1String(name), page, t), caption, wide);
    };
    dateBox = box(h, "txtdate", QStringLiteral("Date"), txt::Type::Date);
    serialBox = box(h, "txtslno", QStringLiteral("Serial No."));
    serialBox->setMaxLength(6);
    // At most six digits, so the number always fits its integer. An empty box is let through and
    // reads as serial 0 in header().
    serialBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), serialBox));
    // Reached by a click only: Tab passes it by.
    serialBox->setFocusPolicy(Qt::ClickFocus);
    plainBox = place(h, QStringLiteral("chkplain"), new QCheckBox(QStringLiteral("Plain Format"), h));
    // Parties come from the debtor and creditor schedules, or have atype 11 or 12. The query below
    // leaves out locked ones and takes a null lock as not locked.
    const QString who = QStringLiteral("(%1 or %2 or atype in (11, 12))").arg(schedulesCondition(ctx().debsch), schedulesCondition(ctx().crdsch));
    // partyText reads add1, city, crday, rstno and id_magt from this set by name. They must stay
    // in the select even where the list does not show them, or the party's boxes and the proposed
    // agent come out empty.
    partyList = place(h, QStringLiteral("lstmas"),
                      voucherEntryLookup(h, QStringLiteral("lstmas"), kParties,
                             QStringLiteral("select name, add1, city, crday, rstno, id_magt, id from mas where %1 and "
                                            "ifnull(`lock`, 0) = 0 order by name")
                                 .arg(who),
                             QStringLiteral("acc"), 3, QStringLiteral("220,120,80")),
                      QStringLiteral("Party"), true);
    addBox = box(h, "txtadd1", QStringLiteral("Party Add"));
    cityBox = box(h, "txtcity", QStringLiteral("City"));
    crdayBox = box(h, "txtcrday", QStringLiteral("Cr.Days"), txt::Type::Number);
    crdayBox->setDecimals(0);
    tinBox = box(h, "txttin", QStringLiteral("TIN"));
    dueDateBox = box(h, "txtduedate", QStringLiteral("Due Date"), txt::Type::Date);
    dueDateBox->datecheck = false;
    // These five mirror the chosen party and are filled by code, so the user cannot type in them.
    for (txt* t : {addBox, cityBox, crdayBox, tinBox, dueDateBox}) t->setEnabled(false);
    agentList = place(h, QStringLiteral("lstagent"),
                      voucherEntryLookup(h, QStringLiteral("lstagent"), kAgents, QStringLiteral("select name, id from magt order by name"),
                             QStringLiteral("agt")),
                      QStringLiteral("Agent"));
    // The counter account is kept with the memo but never offered.
    drcodeList = place(h, QStringLiteral("lstdrcode"),
                       voucherEntryLookup(h, QStringLiteral("lstdrcode"), kAccounts, QStringLiteral("select name, id from mas order by name"),
                              QStringLiteral("acc")),
                       QString());
    showControl(QStringLiteral("lstdrcode"), false);
    setTabOrder(dateBox, partyList);
    setTabOrder(partyList, agentList);
    setTabOrder(agentList, btnSave);

    // Lines: the list with its figures, and the line buttons.
    linePages = new QTabWidget(lineArea);
    linePages->setObjectName(QStringLiteral("linePages"));
    auto* items = new QWidget(linePages);
    auto* il = new QHBoxLayout(items);
    il->setContentsMargins(2, 2, 2, 2);
    grid = new mygrid(QStringLiteral("grdlines"), items);
    il->addWidget(grid, 1);
    auto* figures = new QGridLayout;
    auto figure = [&](const QString& caption, const char* name) {
        auto* l = new QLabel(items);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        // Taken once, before anything is added: the caption makes the grid grow, and asking again
        // for the figure would put it one row lower than its caption.
        const int r = figures->rowCount();
        figures->addWidget(new QLabel(caption, items), r, 0);
        figures->addWidget(l, r, 1);
        return l;
    };
    billAmtLabel = figure(QStringLiteral("Bill Amt"), "lblbillamt");
    recAmtLabel = figure(QStringLiteral("Rec. Amt"), "lblrecamt");
    interestLabel = figure(QStringLiteral("Interest By Computer"), "lblintcal");
    discLabel = figure(QStringLiteral("Disc."), "lbldisc");
    shortLabel = figure(QStringLiteral("Short"), "lblshort");
    figures->setRowStretch(figures->rowCount(), 1);
    il->addLayout(figures);
    linePages->addTab(items, QStringLiteral("Item Information"));
    buildLineArea(false, linePages);

    // Footer: the remarks and the memo's total.
    footerPages->removeTab(1);
    // Removing a tab does not delete its page widget, so this page is hidden as well.
    lrPage->hide();
    footerPages->setTabText(0, QStringLiteral("Footer"));
    footerPage = amountPage;
    remarkBox = box(amountPage, "txtremark", QStringLiteral("Remark"), txt::Type::Text, true);
    remarkbBox = box(amountPage, "txtremarkb", QString(), txt::Type::Text, true);
    for (txt* t : {remarkBox, remarkbBox}) {
        t->setMaxLength(30);
        // The column name is the object name without "txt": "txtremark" gives remark, "txtremarkb"
        // gives remarkb. Renaming a box would therefore change the column it stands for.
        t->fieldnm = t->objectName().mid(3);
        t->tablenm = QStringLiteral("tdrnh");
        t->onLostevent = [this, t] {
            // Compared with the text last loaded or stored, so passing through an untouched box
            // does not run the totals again. A memo not yet stored has no totals to run.
            const QString was = t == remarkBox ? m_remarkWas : m_remarkbWas;
            if (m_invuid > 0 && !m_addmode && t->text() != was) cmdcalc();
        };
    }
    totalLabel = place(amountPage, QStringLiteral("lbltotal"), new QLabel(amountPage), QStringLiteral("Total Amount"));
    totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    remarkbBox->installEventFilter(this);

    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    // valfill sets this box too, so when its state changes there the grid is rebuilt in the middle
    // of the fill and once more near its end.
    connect(plainBox, &QCheckBox::toggled, this, [this] { rebuildLineGrid(); });
    partyList->onLeave = [this] { partyLeft(); };
}

void drshowadd::keyTable()
{
    auto keys = &VoucherEntry::lineKeysFree;
    auto inFooter = [this] {
        QWidget* w = QApplication::focusWidget();
        return w == remarkBox || w == remarkbBox;
    };
    // Both conditions hold while a remark has the focus, so the narrower row stands first: there
    // Esc ends the memo, elsewhere it goes to the footer.
    setLineKeys({
        {keycode::Esc, [keys, inFooter] { return keys() && inFooter(); }, [this] { leaveFooter(false); }},
        {keycode::Esc, keys, [this] { escapeToFooter(); }},
    });
}

bool drshowadd::Load()
{
    takeOpening();
    m_busstype = ctx().busstype;
    if (!readBook(QStringLiteral("Book not found"))) return false;
    // The line limit holds for subtypes beginning with S. For the others it is 0, which
    // enableLines reads as no limit.
    m_limit = m_subtype.startsWith(u'S') ? m_itemLimit : 0;
    return true;
}

MemoDefaults drshowadd::defaults() const
{
    return memoDefaults(company(), m_book, ctx().branchcode.trimmed().toLongLong(), ctx().dtbegfyr, ctx().dtendfyr);
}

void drshowadd::valfill()
{
    const bool isNew = m_addmode || m_invuid <= 0;
    Connection* c = company();
    ResultSet* head = nullptr;
    if (!isNew && c
        && c->query(QStringLiteral("select * from tdrnh where uid = %1 and id_mbrnch = %2")
                        .arg(idText(m_invuid), idText(ctx().branchcode.trimmed().toLongLong())),
                    kHead)
               >= 0)
        head = rs(kHead);
    // An empty answer is treated like no answer: head goes back to null, and the two readers below
    // then give blank text and 0. That is why most boxes can be filled without a separate case for
    // a new memo.
    if (head && head->rowCount() > 0) head->first();
    else head = nullptr;
    auto text = [head](const char* col) { return head ? head->text(QLatin1String(col)).trimmed() : QString(); };
    auto integer = [head](const char* col) { return head ? head->integer(QLatin1String(col)) : qint64(0); };

    showMode(m_contadd, QStringLiteral("DEBIT NOTE "));
    initLookups({partyList, agentList, drcodeList});
    m_euid = 0;
    m_storedParty = integer("id_mas");
    m_storedDrcode = integer("id_drcode");
    drcodeList->setSeleval(m_storedDrcode);
    if (!isNew) {
        partyList->setSeleval(m_storedParty);
        agentList->setSeleval(integer("id_magt"));
        // For a stored memo the address, city and credit days come from the party list as it is
        // now, not from the stored header. The TIN and due date stay blank until the party list is
        // left.
        addBox->setText(partyText(QStringLiteral("add1")));
        cityBox->setText(partyText(QStringLiteral("city")));
        crdayBox->setValue(QVariant::fromValue(Decimal(partyText(QStringLiteral("crday")).toLongLong())));
        tinBox->clear();
        dueDateBox->setValue(QDate());
    }
    remarkBox->setText(text("remark"));
    remarkbBox->setText(text("remarkb"));
    // Read back from the boxes and not from the row, because a box cuts its text at 30 characters.
    // Compared with the uncut value, a longer remark would look edited when nobody had touched it.
    m_remarkWas = remarkBox->text();
    m_remarkbWas = remarkbBox->text();
    dateBox->setValue(c8tod(text("date")));
    serialBox->setText(isNew ? QString() : QString::number(integer("slno")));
    plainBox->setChecked(integer("drtype") == 1);
    // The format can be chosen only while the memo is new; cmdsave hides the box once the header
    // is stored.
    plainBox->setVisible(isNew);
    // The tests in this class ask whether the id is above 0, so -99 counts as not stored. It has
    // to be set before rebuildLineGrid, which loads the lines by this id.
    m_invuid = isNew ? -99 : integer("uid");
    if (isNew) {
        const MemoDefaults d = defaults();
        serialBox->setText(QString::number(d.slno));
        // Kept apart from the box, since the user may type over the number: cmdsave passes on both
        // the proposed serial and the one the box then holds.
        m_proposedSlno = d.slno;
        if (setting(QStringLiteral("ISLSTWDATE")).toBool() && d.lastDate.isValid()) dateBox->setValue(d.lastDate);
        partyList->setSeleval(d.lastParty);
        agentList->setSeleval(partyAgent());
        addBox->clear();
        cityBox->clear();
        tinBox->clear();
    }
    rebuildLineGrid();
    if (isNew) enableLines(false);
    // Has to come before partyLeft, which counts the due date from this box. The last memo's date,
    // when the setting asks for it, is already in place and is not replaced.
    if (dateBox->value().toDate().isNull()) dateBox->setValue(today());
    // A proposed party fills the header as a chosen one does.
    if (isNew && lookupId(partyList) > 0) partyLeft();
    dateBox->setFocus();
}

// A Decimal is taken out of the variant by its type and makes its own text; other values go
// through the variant and are trimmed. With no value the text is empty, which the numeric callers
// turn into 0.
QString drshowadd::partyText(const QString& col) const
{
    const QVariant v = lookupValue(partyList, col);
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString();
    return v.isValid() ? v.toString().trimmed() : QString();
}

qint64 drshowadd::partyAgent() const { return partyText(QStringLiteral("id_magt")).toLongLong(); }

bool drshowadd::plainFormat() const { return plainBox->isChecked(); }

QString drshowadd::headerBillNo() const { return serialBox->text().trimmed(); }

void drshowadd::partyLeft()
{
    addBox->setText(partyText(QStringLiteral("add1")));
    cityBox->setText(partyText(QStringLiteral("city")));
    const qint64 days = partyText(QStringLiteral("crday")).toLongLong();
    crdayBox->setValue(QVariant::fromValue(Decimal(days)));
    tinBox->setText(partyText(QStringLiteral("rstno")));
    const QDate d = dateBox->value().toDate();
    // Example: 10 March with 30 credit days gives 9 April. Without a valid date the due date is
    // blank too.
    dueDateBox->setValue(d.isValid() ? d.addDays(days) : QDate());
    // A stored memo whose party has not changed keeps its own agent, which may differ from the
    // party's usual one. A new memo, or another party, takes the agent from the party's record.
    if (m_addmode || m_invuid <= 0 || lookupId(partyList) != m_storedParty) agentList->setSeleval(partyAgent());
}

MemoHeader drshowadd::header() const
{
    MemoHeader h;
    // A new memo carries uid 0, so the -99 used on the screen never reaches the insert.
    h.uid = m_addmode ? 0 : m_invuid;
    h.book = m_book;
    h.branch = ctx().branchcode.trimmed().toLongLong();
    h.slno = serialBox->text().trimmed().toLongLong();
    h.date = dateBox->value().toDate();
    h.party = lookupId(partyList);
    h.agent = lookupId(agentList);
    h.drcode = lookupId(drcodeList);
    h.drtype = plainBox->isChecked() ? 1 : 0;
    h.name = partyText(QStringLiteral("name"));
    h.add1 = addBox->text().trimmed();
    h.city = cityBox->text().trimmed();
    h.tin = tinBox->text().trimmed();
    // authusercode is stored when it is not blank, otherwise usercd.
    h.user = ctx().authusercode.trimmed().isEmpty() ? ctx().usercd : ctx().authusercode;
    return h;
}

// Stores the header, by update for a stored memo and by insert for a new one. False means nothing
// was stored, and the screen keeps its state so the user can correct and save again.
bool drshowadd::cmdsave()
{
    const MemoHeader h = header();
    if (!passChecks({{h.party == 0, QStringLiteral("Error in party name please check"), partyList},
                     {h.agent == 0, QStringLiteral("Error in agent/sales man name please check"), agentList},
                     {!h.date.isValid(), QStringLiteral("Blank Date Not Allowed"), dateBox}}))
        return false;
    if (!headerDateInYear(dateBox)) return false;
    Connection* c = company();
    // Taken now, because the insert branch changes both m_addmode and m_invuid, and headerStored
    // at the end still has to know that this was the first save.
    const bool first = m_addmode || m_invuid <= 0;
    if (!first) {
        const MemoResult r = updateMemoHeader(c, h);
        if (!r.ok) {
            msg::error(r.message, kMemoErrorTitle);
            return false;
        }
        // From here on this is the party whose agent choice partyLeft leaves alone.
        m_storedParty = h.party;
    } else {
        MemoHeader in = h;
        in.yearFrom = ctx().dtbegfyr;
        in.yearTo = ctx().dtendfyr;
        in.proposed = m_proposedSlno;
        // The first try goes without the user's consent to a taken serial, so such a number comes
        // back as serialTaken and can be asked about. Answering No stores nothing.
        MemoResult r = insertMemoHeader(c, in);
        if (!r.ok && r.serialTaken) {
            // The serial typed is another memo's: kept only when the user says so.
            if (!msg::confirm(kMemoSerialTaken, msg::kConfirm, true)) {
                dateBox->setFocus();
                return false;
            }
            in.serialConfirmed = true;
            // Whatever goes wrong in this second try falls to the general message below; the
            // question is not put twice.
            r = insertMemoHeader(c, in);
        }
        if (!r.ok) {
            // The screen stays on the unsaved new memo.
            msg::error(r.message, kMemoErrorTitle);
            return false;
        }
        // The memo turns into a stored one only after the insert has succeeded. Setting these
        // earlier would make the next save an update of a header that does not exist.
        m_invuid = r.uid;
        m_addmode = false;
        m_storedParty = h.party;
        // The insert reports the serial it stored, and the box shows that one from now on.
        serialBox->setText(QString::number(r.slno));
    }
    plainBox->setVisible(false);
    headerStored(m_invuid, first);
    return true;
}

void drshowadd::enableLines(bool on)
{
    linePages->setEnabled(on);
    controlsPage->setEnabled(on);
    footerPage->setEnabled(on);
    // Example: with a limit of 5, Add is on at 4 lines and off at 5. With a limit of 0 the number
    // of lines does not matter.
    btnAdd->setEnabled(on && (m_limit <= 0 || lineCount() < m_limit));
}

// Stores the two remarks and has the memo's totals worked out again. A memo not yet stored is
// refused without a message, so callers need not test for it first.
bool drshowadd::cmdcalc()
{
    if (m_invuid <= 0 || m_addmode) return false;
    MemoTotalsInput in;
    in.uid = m_invuid;
    in.remark = remarkBox->text().trimmed();
    in.remarkb = remarkbBox->text().trimmed();
    in.separate = setting(QStringLiteral("DRNSEPAMTGEN")).toBool();
    const MemoTotals t = runMemoTotals(company(), in);
    if (!t.ok) {
        msg::error(t.message, kMemoErrorTitle);
        return false;
    }
    // The untrimmed box text becomes the new mark, because that is what the later comparisons use.
    // Without this each leave of a changed remark would run the totals again.
    m_remarkWas = remarkBox->text();
    m_remarkbWas = remarkbBox->text();
    // In this mode the lines are loaded afresh after the run, so that the grid and the figures
    // show what is now stored.
    if (in.separate) rebuildLineGrid();
    return true;
}

void drshowadd::rebuildLineGrid()
{
    // Emptied first, so an unsaved memo gets an empty grid and figures from an empty list instead
    // of those of the memo shown before.
    m_lines = MemoLines();
    if (m_invuid > 0 && !m_addmode) {
        m_lines = loadMemoLines(company(), m_invuid, MemoView::Entry);
        if (!m_lines.ok) msg::error(kQryError + m_lines.statement, kMemoErrorTitle);
    }
    showMemoLines(grid, kLines, m_lines, plainFormat());
    showFigures();

    // Comes after the grid has its new rows, as the count decides: with no lines the line and
    // footer pages are switched off.
    enableLines(lineCount() > 0);
    placeOnLine(false);
}

void showMemoLines(mygrid* grid, const QString& name, const MemoLines& lines, bool plain)
{
    // The cells below are written by position in this same order, from bn at 0 to intcal at 12,
    // then descr 13, euid 14 and enttype 15. A column added here needs its cell at the same place
    // in the loop.
    ResultSet* r = local::create(name, {{QStringLiteral("bn"), Kind::Text, 10, 0},       {QStringLiteral("bndt"), Kind::Text, 10, 0},
                                        {QStringLiteral("bnamt"), Kind::Text, 14, 0},    {QStringLiteral("crdays"), Kind::Text, 5, 0},
                                        {QStringLiteral("recamt"), Kind::Text, 14, 0},   {QStringLiteral("recdate"), Kind::Text, 10, 0},
                                        {QStringLiteral("discr"), Kind::Text, 14, 0},    {QStringLiteral("avgdays"), Kind::Text, 8, 0},
                                        {QStringLiteral("short"), Kind::Text, 14, 0},    {QStringLiteral("interest"), Kind::Text, 14, 0},
                                        {QStringLiteral("amt"), Kind::Text, 14, 0},      {QStringLiteral("days"), Kind::Text, 6, 0},
                                        {QStringLiteral("intcal"), Kind::Text, 12, 0},   {QStringLiteral("descr"), Kind::Text, 200, 0},
                                        {QStringLiteral("euid"), Kind::Integer, 10, 0},  {QStringLiteral("enttype"), Kind::Integer, 1, 0}});
    // The rows stay in memory, as a server read's do: a memo may hold thousands of lines, and
    // the grid only steps through them.
    ServerRows in(r);
    // A line starts as the last line of its kind (bills and receipts take turns): the cells
    // whose values repeat (the zero columns, a bill's days, the blank descriptions) stay as they
    // are, and only those that differ are made.
    QString t, figure;
    t.reserve(64);
    figure.reserve(32);
    constexpr int kKinds = 4;
    int lastOfKind[kKinds] = {-1, -1, -1, -1};
    int row = 0;
    for (const MemoLine& l : std::as_const(lines.lines)) {
        // An entry type outside 0 to 3 shares slot 0, which keeps the index inside the array.
        const int kind = l.enttype >= 0 && l.enttype < kKinds ? l.enttype : 0;
        // Example: for types 1, 2, 1 the third line starts as row 0, the last of type 1. The first
        // line of a type starts as the row just before it, and the very first line has none (-1),
        // so its cells are all written.
        const int from = lastOfKind[kind] >= 0 ? lastOfKind[kind] : row - 1;
        const MemoLine* prev = from >= 0 ? &lines.lines[from] : nullptr;
        // Row numbers and positions in lines.lines run together, so the copied row and prev are
        // the same line. They have to be: a cell is skipped when prev holds an equal value, which
        // is right only if the row was copied from prev.
        if (prev) in.startAs(from);
        int col = 0;
        const auto cell = [&](auto MemoLine::*field, auto make) {
            if (!prev || prev->*field != l.*field) {
                t.resize(0);
                make(l.*field);
                in.text(col, t);
            }
            // Counts on even when the cell was left as copied, otherwise the cells after it would
            // land one column too far left.
            ++col;
        };
        const auto asText = [&](const QString& v) { t += v; };
        const auto asDate = [&](const QString& v) { t += shownDate(v); };
        const auto asAmount = [&](const Decimal& v) { v.appendTo(t, 2); };
        const auto asWhole = [&](int v) { Decimal(v).appendTo(t, 0); };
        cell(&MemoLine::bn, asText);
        cell(&MemoLine::bndt, asDate);
        cell(&MemoLine::bnamt, asAmount);
        cell(&MemoLine::crdays, asWhole);
        cell(&MemoLine::received, asAmount);
        cell(&MemoLine::recdate1, asDate);
        cell(&MemoLine::discr, asAmount);
        cell(&MemoLine::avgdays, asAmount);
        cell(&MemoLine::shortAmt, asAmount);
        cell(&MemoLine::interest, asAmount);
        cell(&MemoLine::amt, asAmount);
        cell(&MemoLine::days, asWhole);
        // padNum(v, 12, 2), without a text of its own.
        cell(&MemoLine::intcal, [&](const Decimal& v) {
            figure.resize(0);
            v.appendTo(figure, 2);
            // Example: 45.50 takes 5 characters and gets 7 blanks in front. A figure longer than
            // 12 characters shows twelve asterisks instead of a cut number.
            if (figure.size() > 12) {
                t.fill(u'*', 12);
                return;
            }
            t.fill(u' ', 12 - figure.size());
            t += figure;
        });
        // Made from two fields, so it cannot go through cell. The outer trim drops the joining
        // blank when one part is empty: a blank desa with "Freight" gives "Freight".
        if (!prev || prev->desa != l.desa || prev->desb != l.desb) {
            t = (l.desa.trimmed() + u' ' + l.desb.trimmed()).trimmed();
            in.text(col, t);
        }
        ++col;
        // The id and type are written for each row without comparing, since the id tells
        // lineScreen which line is meant and a copied row may be of another type.
        in.number(col++, l.euid);
        in.number(col, qint64(l.enttype));
        in.step();
        // Noted after the row is finished, so the next line of this type starts from it.
        lastOfKind[kind] = row;
        ++row;
    }
    in.finish();
    QStringList fields, headings;
    const auto addCols = [&](const auto& cols) {
        for (const GridCol& g : cols) {
            fields << QLatin1String(g.field);
            headings << QLatin1String(g.heading);
        }
    };
    if (plain) addCols(kPlainCols);
    else addCols(kInterestCols);
    // The columns are set before the rows: a grid shown before takes them with its one reset for
    // the new rows, and only the first showing lays them out on its own.
    grid->cols = int(fields.size());
    grid->colsheading = headings.join(u',');
    // One width for each column of the list chosen above; change them together with kPlainCols or
    // kInterestCols.
    grid->colswidth = plain ? QStringLiteral("600,120") : QStringLiteral("70,85,85,55,85,85,60,55,70,70,80,40,80");
    grid->setRowSource(name, fields);
    if (!grid->applied()) grid->my_init();
}

// The sums arrive with the loaded lines and are not added up here, so call this after m_lines has
// been replaced.
void drshowadd::showFigures()
{
    billAmtLabel->setText(amount(m_lines.billAmt));
    recAmtLabel->setText(amount(m_lines.recAmt));
    interestLabel->setText(amount(m_lines.interest));
    discLabel->setText(amount(m_lines.disc));
    shortLabel->setText(amount(m_lines.shortAmt));
    totalLabel->setText(amount(m_lines.amt));
}

// ---- Line buttons ---------------------------------------------------------------------------

void drshowadd::prepareLineScreen(HandOver& h, bool)
{
    h.bktype21 = m_busstype;
    // The line screen is given the same limit by which enableLines switches Add off.
    h.invItemLimit21 = m_limit;
}

// The plain format has one screen for adding and editing. Otherwise Add opens drshowaddemode, and
// Edit goes by the type of the line whose euid is m_euid: 1 the bill screen, 2 the receipt screen.
// Other types, and a line not found (type stays 0), open drshowprdadd.
QString drshowadd::lineScreen(bool edit) const
{
    if (plainFormat()) return QStringLiteral("forms\\inv\\drshowprdadd_desa");
    int enttype = 0;
    for (const MemoLine& l : std::as_const(m_lines.lines))
        if (l.euid == m_euid) enttype = l.enttype;
    return !edit         ? QStringLiteral("forms\\inv\\drshowaddemode")
           : enttype == 1 ? QStringLiteral("forms\\inv\\drshowprdaddbill")
           : enttype == 2 ? QStringLiteral("forms\\inv\\drshowprdaddrec")
                          : QStringLiteral("forms\\inv\\drshowprdadd");
}

bool drshowadd::lineAddAllowed() const { return controlsPage->isEnabled() && btnAdd->isEnabled(); }

// A stored memo must keep at least one line. With one left the message is shown and the line
// stays, whatever is answered.
bool drshowadd::lineDeletable()
{
    if (lineCount() > 1) return true;
    msg::show({kOnlyLine, kReport, msg::Icon::Question, msg::Buttons::YesNo});
    return false;
}

bool drshowadd::removeLine(qint64 euid)
{
    bool only = false;
    // lineDeletable went by the count on the screen; here the delete itself reports through only
    // that the line was the last. That case has its own message, so the general error is not shown
    // as well.
    const MemoResult r = deleteMemoLine(company(), m_invuid, euid, &only);
    if (only) msg::show({kOnlyLine, kReport, msg::Icon::Question, msg::Buttons::YesNo});
    else if (!r.ok) msg::error(r.message, kMemoErrorTitle);
    // The totals are run again only when a line has really gone.
    if (r.ok) cmdcalc();
    return r.ok;
}

// ---- Footer and Exit ------------------------------------------------------------------------

void drshowadd::escapeToFooter()
{
    // The footer belongs to a stored memo with lines; in other cases Esc does nothing here.
    if (m_invuid <= 0 || m_addmode || lineCount() == 0) return;
    footerPage->setEnabled(true);
    // Enabled before the focus is set, because a disabled box cannot take it.
    remarkBox->setEnabled(true);
    remarkbBox->setEnabled(true);
    remarkBox->setFocus();
}

void drshowadd::leaveFooter(bool byEnter) { finishEntry(byEnter ? partyList : nullptr); }

// Counted in the database and not in the grid, so it does not depend on what the screen has
// loaded.
int drshowadd::storedLineCount() const { return int(memoLineCount(company(), m_invuid)); }

HeaderLinesEntryBase::HeaderFate drshowadd::dropHeaderWithoutLines()
{
    Connection* c = company();
    // The lines are counted again just before the drop, and a count other than 0 keeps the header.
    // Failed is told apart from Kept so the caller knows the drop was tried, and the reason has
    // been shown by then.
    if (memoLineCount(c, m_invuid) != 0) return HeaderFate::Kept;
    QString why;
    if (dropMemoWithoutLines(c, m_invuid, &why)) return HeaderFate::Dropped;
    msg::error(why, kMemoErrorTitle);
    return HeaderFate::Failed;
}

bool drshowadd::eventFilter(QObject* watched, QEvent* event)
{
    // Enter or Tab leaving the second remark ends the memo.
    if (watched == remarkbBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            // Runs before leaveFooter moves on, while the screen still stands on this memo. It
            // also renews the marks, so the box's own leave event finds nothing changed and does
            // not run the totals a second time.
            if (remarkbBox->text() != m_remarkbWas || remarkBox->text() != m_remarkWas) cmdcalc();
            leaveFooter(true);
            // The key is used up here, otherwise the box would also act on it. Shift+Tab arrives
            // as another key and still goes back as usual.
            return true;
        }
    }
    return VoucherEntry::eventFilter(watched, event);
}

void registerDrshowaddScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\drshowadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<drshowadd>();
        // Load comes first because valfill works with the book it has read. When the book is
        // missing no screen is given back, and the half-made one is destroyed here.
        if (!s->Load()) return nullptr;
        s->valfill();
        return s;
    });
}
