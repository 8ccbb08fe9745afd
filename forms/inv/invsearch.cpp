/*
 * Finds the vouchers of one book by a chosen criterion and hands the picked one back to the
 * browser screen that asked. The constructor takes book and subtype from the hand-over record and
 * settles the tables, chooseOption switches between the typed box and the pick list, and search
 * turns the choice into one SELECT. go or a double click then passes the row's uid to the caller.
 * The pick list and the result live in two named local sets; the result carries the uid in a sixth
 * column that the grid does not show.
 */
#include "invsearch.h"
#include "masterbase.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invshow.h"
#include "keycodes.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "stepping.h"
#include "txt.h"
#include "voucherfamily.h"
#include "voucherhosts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

const QString kResults = QStringLiteral("tmpInvList");
const QString kPick = QStringLiteral("srchlist");

// What an option searches: a typed text, a date, or a master chosen in the pick list.
enum class Input { Text, Date, Party, Agent, Transport, Station };

// The number is at once the button id, the case in search and the preset that the caller hands
// over, so renumbering an option means changing all of these. The two lists number apart: 3 is
// L.R. Wise in one and Party Wise in the other.
struct Option {
    int no;
    const char* caption;
    Input input;
};

const Option kVoucherOptions[] = {
    {1, "Invoice No", Input::Text},   {2, "Date", Input::Date},        {3, "L.R. Wise", Input::Text},
    {4, "Bale No Wise", Input::Text}, {5, "Party Wise", Input::Party}, {6, "Agent Wise", Input::Agent},
    {7, "Transport Wise", Input::Transport}, {8, "Party Ref. No.", Input::Text}, {9, "Station Wise", Input::Station},
};
const Option kOtherOptions[] = {
    {1, "No", Input::Text}, {2, "Date", Input::Date}, {3, "Party Wise", Input::Party}, {4, "Agent Wise", Input::Agent},
};

bool in(const QString& s, std::initializer_list<const char*> list)
{
    for (const char* x : list)
        if (s == QLatin1String(x)) return true;
    return false;
}

// A typed number as the statement takes it: 0 when the text is no number.
QString typedNumber(const QString& text)
{
    // The whole trimmed text must be a number: 0012 gives 12, but 12A gives 0.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return tin(ok ? n : 0);
}

QString matchText(const QString& col, const QString& text, bool any)
{
    // Typed 12 finds 112 and 12A with Any, but only 12 with Exact. The column is trimmed here
    // while the text is not, so callers pass it trimmed. The column name goes in unquoted and must
    // come from the code, never from the user.
    return any ? QStringLiteral("instr(%1, %2) > 0").arg(col, sqlq(text))
               : QStringLiteral("trim(%1) = %2").arg(col, sqlq(text));
}

} // namespace

QString searchPartiesSql()
{
    // The group id is padded to ten places behind a comma, so that 45 is looked up as a comma,
    // eight spaces and 45 and cannot match inside 145. The debsch and crdsch lists must hold their
    // ids in that same form. Parties of atype 11 or 12 are listed whatever their group.
    return QStringLiteral("select name, city, id from mas where instr(%1, concat(',', lpad(id_msch, 10, ' '))) > 0 "
                          "or trim(atype) in ('11', '12') order by name")
        .arg(sqlq(ctx().debsch + ctx().crdsch));
}

invsearch::invsearch(Kind kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    const bool other = kind == Kind::OtherNotes;
    setObjectName(other ? QStringLiteral("invothsearch") : QStringLiteral("invsearch"));
    setWindowTitle(other ? QStringLiteral("Advance Search") : QStringLiteral("Advance Search for Invoice "));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    setModal(true);

    const HandOver& h = handover();
    m_book = h.bkcode21.trimmed().toLongLong();
    m_sub = h.bkSub21.trimmed().toUpper();
    m_nongst = h.NonGst1;
    if (other) {
        m_h = QStringLiteral("tdrnh");
    } else {
        SalesBook book;
        QString error;
        // A book that cannot be read is only logged, and the table names are then worked out from
        // whatever the book record holds. If this leaves m_h empty, search gives up without a
        // query.
        if (!readSalesBook(ctx().compcn, m_book, &book, &error))
            qWarning().noquote() << "voucher search: book" << m_book << error;
        const VoucherFamily f = voucherFamily(m_sub, book, ctx().busstype, false, FamilyScreen::List);
        m_h = f.invflh;
        m_l = f.invfll;
        m_bktype = book.bktype;   // the book's own kind, whatever the subtype
    }

    auto* top = new QVBoxLayout(this);
    auto* opts = new QGroupBox(QStringLiteral("Search Options"), this);
    auto* og = new QGridLayout(opts);
    m_group = new QButtonGroup(this);
    int i = 0;
    for (const Option& o : other ? QVector<Option>(std::begin(kOtherOptions), std::end(kOtherOptions))
                                 : QVector<Option>(std::begin(kVoucherOptions), std::end(kVoucherOptions))) {
        // optionCaption depends on m_sub and m_bktype, so both must be set before the buttons are
        // made.
        auto* b = new QRadioButton(optionCaption(o.no), opts);
        b->setObjectName(QStringLiteral("option%1").arg(o.no));
        m_group->addButton(b, o.no);
        m_options << b;
        og->addWidget(b, i / 3, i % 3);
        ++i;
    }
    connect(m_group, &QButtonGroup::idClicked, this, &invsearch::chooseOption);
    top->addWidget(opts);

    auto* g = new QGridLayout;
    m_boxLabel = new QLabel(this);
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("searchBox"));
    enterMovesOn(m_box);
    typeFromFirstPosition(m_box);   // a date search is typed over from its first digit
    g->addWidget(m_boxLabel, 0, 0);
    g->addWidget(m_box, 0, 1);
    m_any = new QRadioButton(QStringLiteral("Any"), this);
    m_exact = new QRadioButton(QStringLiteral("Exact"), this);
    m_exact->setChecked(true);
    // Any, Exact, Basic Search and By Lot No share the dialog as parent, and Qt would treat them
    // as one exclusive set; the two button groups keep the pairs apart.
    auto* matchGroup = new QButtonGroup(this);
    matchGroup->addButton(m_any);
    matchGroup->addButton(m_exact);
    auto* ml = new QHBoxLayout;
    ml->addWidget(m_any);
    ml->addWidget(m_exact);
    g->addLayout(ml, 0, 2);
    m_pickLabel = new QLabel(this);
    m_pick = new dropdownlst(QStringLiteral("srchlist"), this);
    m_pick->ialias = kPick;
    m_pick->codevalue = QStringLiteral("id");
    m_pick->iorder = QStringLiteral("name");
    m_pick->codesele = true;
    m_pick->lostwidth = 300;
    m_pick->lostheight = 24;
    m_pick->getwidth = 300;
    m_pick->getheight = 200;
    m_pick->onInitproc = [this] { fillPickList(); };
    m_pick->setMinimumSize(m_pick->lostwidth, m_pick->lostheight);
    g->addWidget(m_pickLabel, 1, 0);
    g->addWidget(m_pick, 1, 1, 1, 2);
    m_basic = new QRadioButton(QStringLiteral("Basic Search"), this);
    m_byLot = new QRadioButton(QStringLiteral("By Lot No"), this);
    m_basic->setChecked(true);
    auto* lotGroup = new QButtonGroup(this);
    lotGroup->addButton(m_basic);
    lotGroup->addButton(m_byLot);
    g->addWidget(m_basic, 2, 0);
    g->addWidget(m_byLot, 2, 1);
    // The lot choice is offered only for vouchers and with COSTCENTER on; the other notes have no
    // line table in m_l to join.
    const bool lots = !other && setting(QStringLiteral("COSTCENTER")).toBool();
    for (QRadioButton* b : {m_basic, m_byLot}) {
        b->setVisible(lots);
        b->setEnabled(lots);
    }
    top->addLayout(g);

    m_results = new clist(QStringLiteral("searchResult"), this);
    m_results->setTitle(QStringLiteral("Search Result"));
    m_results->setColnos(5);
    // Five widths for five shown columns: the headings below and the names c1 to c5 in search must
    // stay in step with them.
    m_results->setColwdth(QStringLiteral("90,90,250,120,100"));
    m_results->setColhdng(other ? QStringLiteral("No,Date,Party,City,Amount")
                          : in(m_sub, {"PGD", "PGU"}) ? QStringLiteral("Inv No,Date,Party,City,Ref.No.")
                                                      : QStringLiteral("Inv No,Date,Party,City,Netamt"));
    m_results->setMinimumHeight(250);
    connect(m_results->list1(), &lst::doubleClickedRow, this, [this](int) { handOver(); });
    top->addWidget(m_results, 1);

    auto* bl = new QHBoxLayout;
    m_search = new QPushButton(QStringLiteral("Search"), this);
    m_go = new QPushButton(QStringLiteral("&Go Press F10"), this);
    m_exit = new QPushButton(QStringLiteral("E&xit"), this);
    for (QPushButton* b : {m_search, m_go, m_exit}) {
        b->setAutoDefault(false);
        bl->addWidget(b);
    }
    connect(m_search, &QPushButton::clicked, this, [this] { search(); });
    connect(m_go, &QPushButton::clicked, this, &invsearch::go);
    connect(m_exit, &QPushButton::clicked, this, &invsearch::exitScreen);
    top->addLayout(bl);
    new ScreenKeyFilter(this, [this](int code) {
        if (code == keycode::Esc) exitScreen();
        else if (code == keycode::F10) go();
        else return false;
        return true;
    });
    resize(720, 520);

    // A preset outside the list falls back to 1, for example 12 with nine options. chooseOption
    // comes last because it uses the box, the labels and the pick list made above.
    const int pre = h.defaopt21 >= 1 && h.defaopt21 <= int(m_options.size()) ? h.defaopt21 : 1;
    chooseOption(pre);
}

invsearch::~invsearch()
{
    // exitScreen closes the result set but not the pick list, which has to last as long as its
    // control.
    local::unUSE(kResults);
    local::unUSE(kPick);
}

QString invsearch::optionCaption(int option) const
{
    if (m_kind == Kind::OtherNotes) {
        for (const Option& o : kOtherOptions)
            if (o.no == option) return QLatin1String(o.caption);
        return {};
    }
    if (option == 1 && m_sub == u"SIP") return QStringLiteral("CH/PS.NO");
    // Subtypes that begin with P rename options 1, 8 and 4; whatever is not caught here falls
    // through to the table. For PUR, option 1 reads REF .NO, option 8 reads SR.NO and option 2
    // stays Date. Option 8's new caption goes with the slno comparison in search.
    if (m_sub.startsWith(u'P')) {
        if (option == 1) {
            if (m_sub == u"PIC") return QStringLiteral("SR.NO");
            if (m_sub == u"PZR") return QStringLiteral("CONF.NO");
            if (m_sub == u"PGD") return QStringLiteral("G.D.NO");
            return QStringLiteral("REF .NO");
        }
        if (option == 8 && in(m_sub, {"PJR", "PUR"})) return QStringLiteral("SR.NO");
        if (option == 4 && m_bktype == 5) return QStringLiteral("DO.NO");
    }
    for (const Option& o : kVoucherOptions)
        if (o.no == option) return QLatin1String(o.caption);
    return {};
}

static Input inputOf(invsearch::Kind kind, int option)
{
    if (kind == invsearch::Kind::OtherNotes) {
        for (const Option& o : kOtherOptions)
            if (o.no == option) return o.input;
    } else {
        for (const Option& o : kVoucherOptions)
            if (o.no == option) return o.input;
    }
    return Input::Text;
}

void invsearch::chooseOption(int option)
{
    m_option = option;
    // The constructor calls this method without a click, so the button is checked here. setChecked
    // does not emit idClicked, so this cannot call back into the method.
    if (QAbstractButton* b = m_group->button(option)) b->setChecked(true);
    const Input in = inputOf(m_kind, option);
    const QString label = QStringLiteral("Search by ") + optionCaption(option);
    const bool typed = in == Input::Text || in == Input::Date;
    m_box->setEnabled(typed);
    m_pick->setEnabled(!typed);
    if (typed) {
        m_boxLabel->setText(label);
        m_box->setText(in == Input::Date ? dtoc(today()) : QString());
        // The mask takes digits around fixed slashes, as in 05/03/2024, so the text from dtoc has
        // to have that shape. Other options clear the mask, or free text could not be typed.
        m_box->setInputMask(in == Input::Date ? QStringLiteral("99/99/9999") : QString());
        if (m_kind == Kind::Vouchers && option == 3) m_any->setChecked(true);
        m_box->setFocus();
    } else {
        m_pickLabel->setText(label);
        fillPickList();
        m_pick->setFocus();
    }
}

void invsearch::fillPickList()
{
    const Input in = inputOf(m_kind, m_option);
    QString sql;
    int cols = 1;
    switch (in) {
    case Input::Transport: sql = QStringLiteral("select name, id from mtpt order by name"); break;
    case Input::Agent: sql = QStringLiteral("select name, id from magt order by name"); break;
    case Input::Station:
        if (m_h.isEmpty()) return;
        // The stations come from the vouchers themselves, over all books and years of this header
        // table, so a listed station may still give no result for the current book and year.
        sql = QStringLiteral("select distinct trim(station) as name, trim(station) as id from %1 "
                             "where trim(station) <> '' order by name").arg(m_h);
        break;
    case Input::Party:
        sql = searchPartiesSql();
        cols = 2;
        break;
    default: return;
    }
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(sql, kPick) < 0) {
        if (c) qWarning().noquote() << "search: pick list failed:" << c->lastError() << sql;
        // An empty set replaces the list after a failure, so that choices from an earlier option
        // cannot be taken for ids of this one.
        local::create(kPick, {});
        return;
    }
    m_pick->source = kPick;
    // The shown columns come first in each statement and the id last, so the id stays out of
    // sight: party shows name and city, the others name alone.
    m_pick->cols = cols;
    m_pick->colwidth = cols == 2 ? QStringLiteral("200,100") : QStringLiteral("300");
    m_pick->setSourcetype(2);
}

QString invsearch::numberColumn(bool ruleB) const
{
    if (m_kind == Kind::OtherNotes) return QStringLiteral("h.slno");
    if (m_sub == u"SIP") return QStringLiteral("h.psno");
    if (in(m_sub, {"PGD", "PZR", "SDR", "PIC"})) return QStringLiteral("h.slno");
    // ruleB is set for lot searches and for options 5 to 7; it changes PJR alone, from bn to slno.
    if (ruleB && m_sub == u"PJR") return QStringLiteral("h.slno");
    return QStringLiteral("h.bn");
}

QString invsearch::fifthColumn(int option) const
{
    if (m_kind == Kind::OtherNotes) return QStringLiteral("h.netamt");
    const bool gd = in(m_sub, {"PGD", "PGU"});
    // PZR shows bn for a date search and PJR for options 5 to 7, while PGD and PGU show it for all
    // options. search first calls this with 3, which gives the plain default: bn for PGD and PGU,
    // otherwise netamt.
    if (option == 2 && (gd || m_sub == u"PZR")) return QStringLiteral("h.bn");
    if (option >= 5 && option <= 7 && (gd || m_sub == u"PJR")) return QStringLiteral("h.bn");
    if (gd) return QStringLiteral("h.bn");
    return QStringLiteral("h.netamt");
}

bool invsearch::search()
{
    const Input input = inputOf(m_kind, m_option);
    const QString text = m_box->text().trimmed();
    const bool any = m_any->isChecked();
    // A lot search overrides the chosen option: it needs typed text, ignores the pick list and
    // skips the option switch below.
    const bool lot = m_byLot->isVisible() && m_byLot->isChecked();
    if ((input == Input::Text || lot) && text.isEmpty()) {
        msg::error(QStringLiteral("Search Text cant be blank !!"));
        m_box->setFocus();
        return false;
    }
    QVariant picked;
    if (!lot && (input == Input::Party || input == Input::Agent || input == Input::Transport || input == Input::Station)) {
        picked = m_pick->seleval();
        if (input != Input::Station && picked.toLongLong() == 0) {
            msg::error(QStringLiteral("Error in selected list"));
            m_pick->setFocus();
            return false;
        }
    }
    if (m_h.isEmpty()) return false;

    const bool other = m_kind == Kind::OtherNotes;
    QString num = numberColumn(false);
    QString fifth = fifthColumn(3);
    QString cond, order, lines;
    bool inYear = true;
    if (lot) {
        num = numberColumn(true);
        // The join gives one row for each matching line, so a voucher with the lot on two lines
        // appears twice.
        lines = QStringLiteral(" inner join %1 l on l.uid = h.uid").arg(m_l);
        cond = matchText(QStringLiteral("l.lotno"), text, any);
    } else if (other) {
        fifth = QStringLiteral("h.netamt");
        switch (m_option) {
        // Any looks for the text inside slno, while Exact compares numbers, so that 0012 and 12
        // find the same note. Text that is no number is compared as 0.
        case 1: cond = any ? QStringLiteral("instr(h.slno, %1) > 0").arg(sqlq(text))
                           : QStringLiteral("%1 = %2").arg(leadingNumberSql(QStringLiteral("h.slno")), typedNumber(text)); break;
        case 2: cond = QStringLiteral("h.date = %1").arg(sqlq(dtos(ctod(text)))); inYear = false; break;
        case 3: cond = QStringLiteral("h.id_mas = %1").arg(tin(picked.toLongLong())); break;
        default: cond = QStringLiteral("h.id_magt = %1").arg(tin(picked.toLongLong())); break;
        }
        order = QStringLiteral("h.date desc, %1 desc").arg(leadingNumberSql(QStringLiteral("h.slno")));
    } else {
        switch (m_option) {
        case 1:
            if (m_sub == u"SIP") {
                cond = matchText(QStringLiteral("h.psno"), text, any);
                order = QStringLiteral("h.date desc, h.bn desc");
            } else if (in(m_sub, {"PGD", "PGU", "PUC", "PZR", "PIC", "PTI", "PTR", "SDR"})) {
                // PGU, PUC, PTI and PTR show slno only in this search; elsewhere numberColumn
                // gives them bn. Both columns are therefore set here and not left at the defaults
                // from above.
                num = QStringLiteral("h.slno");
                fifth = in(m_sub, {"PGD", "PGU"}) ? QStringLiteral("h.bn") : QStringLiteral("h.netamt");
                cond = any ? QStringLiteral("instr(h.slno, %1) > 0").arg(sqlq(text))
                           : QStringLiteral("%1 = %2").arg(leadingNumberSql(QStringLiteral("h.slno")), typedNumber(text));
                order = QStringLiteral("h.date desc, %1 desc").arg(leadingNumberSql(QStringLiteral("h.slno")));
            } else if (m_sub == u"PJR") {
                num = QStringLiteral("h.bn");
                fifth = QStringLiteral("h.slno");
                // Exact compares bn as text, but with the typed number written out afresh, so 0012
                // finds a stored 12. Here bn is the number shown and slno the fifth column, the
                // reverse of what PJR shows for options 5 to 7.
                cond = any ? QStringLiteral("instr(h.bn, %1) > 0").arg(sqlq(text))
                           : QStringLiteral("trim(h.bn) = %1").arg(sqlq(typedNumber(text)));
                order = QStringLiteral("h.date desc, h.bn desc");
            } else {
                num = QStringLiteral("h.bn");
                cond = matchText(QStringLiteral("h.bn"), text, any);
                order = QStringLiteral("h.date desc, h.bn desc");
            }
            break;
        case 2:
            fifth = fifthColumn(2);
            cond = QStringLiteral("h.date = %1").arg(sqlq(dtos(ctod(text))));
            inYear = false;
            break;
        case 3: cond = matchText(QStringLiteral("h.grno"), text, any); break;
        case 4:
            lines = QStringLiteral(" inner join %1 l on l.uid = h.uid").arg(m_l);
            cond = matchText(QStringLiteral("l.baleno"), text, any);
            break;
        case 5: case 6: case 7: {
            num = numberColumn(true);
            fifth = fifthColumn(m_option);
            const char* col = m_option == 5 ? "h.id_mas" : m_option == 6 ? "h.id_magt" : "h.id_mtpt";
            cond = QStringLiteral("%1 = %2").arg(QLatin1String(col), tin(picked.toLongLong()));
            break;
        }
        case 8:
            // For PJR and PUR the number comparison applies whether Any or Exact is chosen.
            cond = in(m_sub, {"PJR", "PUR"})
                       ? QStringLiteral("%1 = %2").arg(leadingNumberSql(QStringLiteral("h.slno")), typedNumber(text))
                       : matchText(QStringLiteral("h.bn"), text, any);
            break;
        default:
            // This is a match within the text, so picking DELHI also finds NEW DELHI.
            cond = QStringLiteral("instr(h.station, %1) > 0").arg(sqlq(picked.toString().trimmed()));
            break;
        }
    }
    if (order.isEmpty()) order = QStringLiteral("h.date desc, %1 desc").arg(num);
    QStringList where{QStringLiteral("h.id_mbook = %1").arg(tin(m_book)), cond};
    // Both ends of the financial year count. A date search goes without this limit, so it can
    // reach a voucher of another year.
    if (inYear)
        where << QStringLiteral("h.date between %1 and %2").arg(sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
    if (!other && (m_sub == u"SCR" || m_sub == u"SCD")) where << QStringLiteral("h.nongst = %1").arg(tin(m_nongst));
    // All six parts go in through one arg call, so that a percent sign and digit in the typed text
    // are not taken for a placeholder; a chain of calls would break this. The inner join on mas
    // leaves out vouchers whose party has no master row. handOver reads the uid as c6.
    m_sql = QStringLiteral("select %1 as c1, c8toc(h.date) as c2, m.name as c3, m.city as c4, %2 as c5, h.uid as c6 "
                           "from %3 h inner join mas m on m.id = h.id_mas%4 where %5 order by %6")
                .arg(num, fifth, m_h, lines, where.join(QStringLiteral(" and ")), order);
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(m_sql, kResults) < 0) {
        if (c) qWarning().noquote() << "search failed:" << c->lastError() << m_sql;
        // A failed query leaves an empty result, not the rows of the search before, and still
        // counts as a search, so go will close the screen.
        local::create(kResults, {});
    }
    m_searched = true;
    m_results->list1()->setRowSource(kResults, {QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"),
                                                QStringLiteral("c4"), QStringLiteral("c5")});
    // All the orders begin with the date descending, so the row chosen at once is one of the
    // latest date, and F10 straight after a search hands it over.
    if (ResultSet* rs = local::find(kResults); rs && rs->rowCount() > 0) m_results->list1()->setCurrentRow(0);
    m_results->list1()->setFocus();
    return true;
}

bool invsearch::handOver()
{
    ResultSet* rs = local::find(kResults);
    const int row = m_results->list1()->currentRow();
    if (!rs || row < 0 || row >= rs->rowCount()) return false;
    // The grid counts rows from 0 and the result set from 1, so grid row 0 is read as row 1.
    const qint64 uid = rs->valueAt(row + 1, QStringLiteral("c6")).toLongLong();
    VoucherBrowser* caller = handedOn<VoucherBrowser>(handover().formName1);
    if (!caller) return false;
    // valfill takes no argument, so the uid must be set before it is called.
    caller->setInvuid(uid);
    caller->valfill();
    return true;
}

void invsearch::go()
{
    if (!m_searched) {
        msg::error(QStringLiteral("No Search Result, Please search somthing to go"));
        return;
    }
    // The result is ignored: with no row chosen the screen closes all the same and the caller
    // keeps its voucher.
    handOver();
    exitScreen();
}

void invsearch::exitScreen()
{
    // The grid lets go of the set before it is closed, so that it is not left showing rows that
    // are gone. Exit and go both end in accept, so the dialog's result does not tell them apart.
    m_results->list1()->setRowSource(QString());
    local::unUSE(kResults);
    accept();
}

void invsearch::keyPressEvent(QKeyEvent* e)
{
    // Esc is the screen's Exit (handled by the key filter), never a bare reject.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void registerInvsearchScreens()
{
    // Both names build the same class, and the kind given here decides the table, the options and
    // the headings. A new dialog is made on each call, so the hand-over record must be filled
    // before the screen is opened.
    registerScreen(QStringLiteral("forms\\inv\\invsearch"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<invsearch>(invsearch::Kind::Vouchers); });
    registerScreen(QStringLiteral("forms\\inv\\invothsearch"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<invsearch>(invsearch::Kind::OtherNotes); });
}
