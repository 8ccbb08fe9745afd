/*
 * Browses the journals of one book and starts the work done on them. The constructor builds the
 * pages and buttons and then calls buildList(), which runs listSql() into a named result set.
 * Choosing a row makes rowChanged() copy its uid to m_current, and editing, deleting, printing and
 * the bill-wise work act on that uid, so it must follow the selection. A journal can span several
 * rows: its lines share uid, while euid identifies the line. Amounts are signed, negative for
 * debit and positive for credit.
 */
#include "jrnlshow.h"
#include "acclist.h"
#include "accprint.h"
#include "billwisesheet.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "journal.h"
#include "lbl.h"
#include "masterbase.h"
#include "msg.h"
#include "numbers.h"
#include "postrows.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "txt.h"
#include "xmlobj.h"
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>

namespace {

const QString kList = QStringLiteral("jrnlst");
// Used in turn by billDetail() and mismatch(), each of which queries it afresh.
const QString kRows = QStringLiteral("jrnlrpt");
const QString kMenu = QStringLiteral("jrnbvc");
const QString kEntry = QStringLiteral("forms\\acc\\jrnlshowadd");

// The detail panel: label name, caption, and the list columns it shows.
struct PanelRow {
    const char* name;
    const char* caption;
    QStringList columns;
};
// An entry here gives both the label and its content: the constructor makes the label and
// rowChanged() finds it again by name. The columns must be among those selected by listSql(), and
// an amount column must also be named in rowChanged() to be shown with two decimals.
const PanelRow kPanel[] = {
    {"lbladdress", "Address", {QStringLiteral("add1"), QStringLiteral("add2")}},
    {"lblcity", "City", {QStringLiteral("city")}},
    {"lblnaration", "Naration", {QStringLiteral("desa"), QStringLiteral("desb"), QStringLiteral("des3"), QStringLiteral("des4")}},
    {"lbldisc", "Discount", {QStringLiteral("disc")}},
    {"lblintrs", "Interest", {QStringLiteral("intrs")}},
    {"lbltds", "TDS", {QStringLiteral("tds")}},
    {"lbltdsac", "TDS A/c", {QStringLiteral("tdsname")}},
    {"lbldiscac", "Discount A/c", {QStringLiteral("discname")}},
};

bool allowed(const QString& levels) { return getrights(ctx().usercd, kMenu, levels); }
qint64 branchId() { return ctx().branchcode.trimmed().toLongLong(); }
QString dmy(const QString& date8) { return c8toc(date8.trimmed()); }


} // namespace

jrnlshow::jrnlshow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("jrnlshow"));
    setWindowTitle(QStringLiteral("Journal"));
    plainModalScreen(this);
    const HandOver& h = handover();
    m_book = h.bkcode21.trimmed().toLongLong();
    m_ledger = h.LedgerEditMode;
    if (m_ledger) {
        Connection* c = Connection::get(ctx().compcn);
        // The hand-over brings a line's id, while the list and m_current work by journal id, so
        // the line's journal is looked up first. When nothing is found, -1 is used and not 0,
        // because listSql() takes 0 to mean no single journal and would list the whole date range.
        const QVariant v = c ? c->scalar(QStringLiteral("SELECT uid FROM tjll WHERE euid=%1").arg(tin(h.uid21))) : QVariant();
        m_journal = v.isValid() ? v.toLongLong() : -1;
        m_current = m_journal;
    }

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgfjrnl"));
    auto* listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("pglist"));
    // The headings follow the first seven columns selected by listSql(), in the same order.
    m_list = columnList(listPage, QStringLiteral("90,40,30,300,150,110,110"),
                        QStringLiteral("Date,DVN,TB,Account/Party,City,Debit,Credit"));
    m_list->setMinimumSize(860, 320);
    connect(m_list->list1(), &lst::interactiveChange, this, [this] { rowChanged(); });
    m_panel = new QWidget(listPage);
    m_panel->setObjectName(QStringLiteral("cntdetail"));
    auto* panel = new QFormLayout(m_panel);
    panel->setVerticalSpacing(1);
    for (const PanelRow& p : kPanel) {
        auto* value = new QLabel(m_panel);
        value->setObjectName(QLatin1String(p.name));
        value->setMinimumWidth(300);
        panel->addRow(new QLabel(QLatin1String(p.caption), m_panel), value);
    }
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(m_list, 1);
    listLayout->addWidget(m_panel);
    m_pages->addTab(listPage, QStringLiteral("List of Journal Entries"));
    auto* findPage = new QWidget;
    findPage->setObjectName(QStringLiteral("pgfind"));
    auto* findLayout = new QHBoxLayout(findPage);
    findLayout->addWidget(new lbl(QStringLiteral("lblsrchdate"), findPage, QStringLiteral("Search By Date")));
    m_findDate = new txt(QStringLiteral("txtsrchdate"), findPage, txt::Type::Date);
    m_findDate->datecheck = false;
    m_findDate->setValue(QDate::currentDate());
    findLayout->addWidget(m_findDate);
    auto* findBtn = commandButton("cmdfind", QStringLiteral("Find"), findPage);
    connect(findBtn, &QPushButton::clicked, this, [this] { find(); });
    findLayout->addWidget(findBtn);
    findLayout->addStretch(1);
    if (!m_ledger) {
        m_pages->addTab(findPage, QStringLiteral("Find"));
    } else {
        // In ledger mode the page gets no tab but stays hidden under the dialog, so that it has an
        // owner and findDate() still returns a live box.
        findPage->setParent(this);
        findPage->hide();
    }

    auto* buttons = new QVBoxLayout;
    // The helper takes methods that return nothing; billDetail() and mismatch() return a file name
    // and are therefore connected separately.
    auto button = [&](const char* name, const QString& caption, void (jrnlshow::*slot)()) {
        auto* b = commandButton(name, caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    m_add = button("cmdadd", QStringLiteral("Add (F2)"), &jrnlshow::add);
    button("cmdedit", QStringLiteral("Edit (F3)"), &jrnlshow::edit);
    button("cmddel", QStringLiteral("Del (F4)"), &jrnlshow::del);
    button("cmduser", QStringLiteral("User Detail"), &jrnlshow::userDetail);
    button("cmdprint", QStringLiteral("Print"), &jrnlshow::print);
    auto* detail = commandButton("cmdbtbdetail", QStringLiteral("Show Bill to Bill detail of Voucher"), this);
    connect(detail, &QPushButton::clicked, this, [this] { billDetail(); });
    buttons->addWidget(detail);
    button("cmdbtbclear", QStringLiteral("Clear Bill to Bill detail"), &jrnlshow::clearBills);
    auto* mism = commandButton("cmdmismatch", QStringLiteral("Print Mismatch Entry"), this);
    connect(mism, &QPushButton::clicked, this, [this] { mismatch(); });
    buttons->addWidget(mism);
    buttons->addStretch(1);
    auto* exitBtn = commandButton("cmdexit", QStringLiteral("Exit"), this);
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exitBtn);
    m_add->setVisible(!m_ledger);
    m_add->setEnabled(!m_ledger);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(14, 10, 14, 12);
    body->addWidget(m_pages, 1);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->addWidget(screenHeading(windowTitle(), this));
    main->addLayout(body);

    // The shortcuts call the methods directly and not through the buttons, so hiding the Add
    // button does not stop F2; add() tests the ledger mode itself.
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [this] { add(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { edit(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this, [this] { del(); });
    // Must follow the building of the list and the detail labels, as rowChanged() writes to the
    // labels even when there are no rows.
    buildList();
}

// The set is kept by name and not as a member, so it has to be released here.
jrnlshow::~jrnlshow() { unUSE(kList); }

// Builds the query for one journal or, when journal is 0, for a range of dates; book and branch
// limit both. Dates are eight-digit text with the year first, so BETWEEN on text follows date
// order, and 20240405 is shown as 05/04/2024. An amount of -500 becomes "By" with debit 500, and
// 500 becomes "To" with credit 500. The inner join on mas leaves out a line whose account is
// missing, while a missing discount or TDS account just gives an empty name.
QString jrnlshow::listSql(qint64 book, qint64 branch, qint64 journal, const QDate& from, const QDate& to)
{
    const QString which = journal != 0 ? QStringLiteral("t.uid=%1").arg(tin(journal))
                                       : QStringLiteral("t.date BETWEEN %1 AND %2").arg(sqlq(date8(from)), sqlq(date8(to)));
    return QStringLiteral(
               "SELECT CONCAT(SUBSTR(t.date,7,2),'/',SUBSTR(t.date,5,2),'/',SUBSTR(t.date,1,4)) AS sdate, t.dvn, "
               "IF(t.amt>0,'To','By') AS tb, m.name, m.city, IF(t.amt<0,-t.amt,0) AS debit, IF(t.amt>0,t.amt,0) AS credit, "
               "t.date, t.cd, t.uid, t.euid, t.id_mas, m.add1, m.add2, t.desa, t.desb, t.des3, t.des4, t.disc, t.intrs, t.tds, "
               "t.id_discac, t.id_tdsac, IFNULL(d.name,'') AS discname, IFNULL(s.name,'') AS tdsname "
               "FROM tjll t JOIN mas m ON m.id=t.id_mas LEFT JOIN mas d ON d.id=t.id_discac AND t.id_discac<>0 "
               "LEFT JOIN mas s ON s.id=t.id_tdsac AND t.id_tdsac<>0 "
               "WHERE t.id_mbook=%1 AND t.id_mbrnch=%2 AND %3 ORDER BY t.date, t.dvn, t.euid, t.amt")
        .arg(tin(book), tin(branch), which);
}

void jrnlshow::buildList()
{
    listRows(m_list->list1(), listSql(m_book, branchId(), m_ledger ? m_journal : 0, ctx().dtbegfyr, ctx().dtendfyr), kList, 7);
    ResultSet* r = rs(kList);
    if (!r || r->rowCount() == 0) {
        // Clears the panel. m_current keeps its old value here, so an action that uses it has to
        // test rowCount() first.
        rowChanged();
        return;
    }
    // The last row is the fallback when the current journal is not listed, as on a normal opening,
    // when m_current is still 0, or after a deletion. The search stops at the first match because
    // the lines of a journal share one uid.
    int row = r->rowCount() - 1;
    for (int i = 1; i <= r->rowCount(); ++i) {
        if (r->valueAt(i, QStringLiteral("uid")).toLongLong() == m_current) {
            row = i - 1;
            break;
        }
    }
    chooseRow(row);
}

int jrnlshow::rowCount() const
{
    ResultSet* r = rs(kList);
    return r ? r->rowCount() : 0;
}

int jrnlshow::currentRow() const { return m_list->list1()->currentRow(); }

bool jrnlshow::chooseRow(int row)
{
    if (row < 0 || row >= rowCount()) return false;
    m_list->list1()->setCurrentRow(row);
    // Called outright so that m_current and the panel follow a row set by code as well as one
    // picked by the user.
    rowChanged();
    return true;
}

// Gives null when no panel label has that name.
QLabel* jrnlshow::detail(const QString& name) const { return m_panel->findChild<QLabel*>(name); }

void jrnlshow::rowChanged()
{
    ResultSet* r = rs(kList);
    const int row = currentRow();
    const bool on = r && row >= 0 && row < r->rowCount();
    if (on) {
        // List rows count from 0 and set rows from 1. This must come before the reads by column
        // name, which take the row the set stands on.
        r->go(row + 1);
        m_current = r->integer(QStringLiteral("uid"));
    }
    for (const PanelRow& p : kPanel) {
        QStringList parts;
        if (on)
            for (const QString& col : p.columns) {
                const QVariant v = r->value(col);
                // These columns are shown as amounts with two decimals, 12.5 as 12.50; the others
                // as trimmed text.
                const bool number = col == u"disc" || col == u"intrs" || col == u"tds";
                parts << (number ? Decimal::fromString(v.toString()).toString(2) : v.toString().trimmed());
            }
        // The values stand one below another, and an empty one still takes its line. With no row
        // chosen, parts is empty and the label is cleared.
        if (QLabel* l = detail(QLatin1String(p.name))) l->setText(parts.join(u'\n'));
    }
}

bool jrnlshow::refusedAsLocked()
{
    ResultSet* r = rs(kList);
    const int row = currentRow();
    // No chosen row counts as not refused, so the caller has to rule out an empty list itself, as
    // edit() and del() do.
    if (!r || row < 0 || row >= r->rowCount()) return false;
    // The date is taken from the listed row and not read again from the table. An empty answer
    // means that the lock does not apply.
    const QString refusal = journalLockRefusal(m_book, c8tod(r->valueAt(row + 1, QStringLiteral("date")).toString().trimmed()));
    if (refusal.isEmpty()) return false;
    msg::error(refusal);
    return true;
}

bool jrnlshow::refusedAsCashBank()
{
    if (!journalFromCashBank(m_current)) return false;
    msg::show({QStringLiteral("This Journal is made by a Cash/Bank entry, change that entry"), journal::kTitle, msg::Icon::Error});
    return true;
}

void jrnlshow::add()
{
    if (m_ledger || !allowed(rightslv::kAdd)) return;
    // Entry and refresh repeat until the question gets an answer other than Yes. The hand-over is
    // filled again in each round, as it is shared with the other screens and may have changed in
    // between.
    do {
        HandOver& h = handover();
        h.addmode21 = true;
        h.uid21 = 0;
        h.bkcode21 = QString::number(m_book);
        // Through this pointer the entry can set m_current after a save, so that buildList() then
        // stands on the new journal.
        h.callFromForm1 = this;
        runScreen(kEntry);
        buildList();
    } while (msg::show({QStringLiteral("Add New Entry"), QStringLiteral("ZAV:Alert"), msg::Icon::Question, msg::Buttons::YesNo, 1})
             == msg::Answer::Yes);
}

void jrnlshow::edit()
{
    // The tests run from left to right and stop at the first that applies: the user's right, the
    // empty list, then the two refusals, which show their own messages. The list test has to
    // precede refusedAsLocked(), which lets an empty list pass.
    if (!allowed(rightslv::kEdit) || rowCount() == 0 || refusedAsLocked() || refusedAsCashBank()) return;
    HandOver& h = handover();
    h.addmode21 = false;
    h.uid21 = m_current;
    h.bkcode21 = QString::number(m_book);
    h.callFromForm1 = this;
    printareaname(QStringLiteral("jrnl.txt"));
    runScreen(kEntry);
    printareaname(QStringLiteral("jrnl.txt"));
    buildList();
}

void jrnlshow::del()
{
    if (!allowed(rightslv::kDelete) || rowCount() == 0 || refusedAsLocked() || refusedAsCashBank()) return;
    if (msg::show({QStringLiteral("Are Sure to Delete Entry"), QStringLiteral("ZAV:Report"), msg::Icon::Question, msg::Buttons::YesNo, 2})
        != msg::Answer::Yes)
        return;
    QString why;
    if (!deleteJournal(m_current, m_book, &why)) {
        // The detailed reason goes to stderr, while the user sees a general message and the list
        // stays as it was.
        std::fprintf(stderr, "journal delete: %s\n", qPrintable(why));
        msg::show({QStringLiteral("Error in Deletion, Try Again"), journal::kTitle, msg::Icon::Error});
        return;
    }
    // The deleted uid is no longer found, so the selection falls to the last row.
    buildList();
}

void jrnlshow::userDetail()
{
    if (rowCount() == 0) return;
    const QString text = userDetailText(QStringLiteral("tjll"), m_current, QDateTime::currentDateTime(), nullptr, QStringLiteral("uid"));
    msg::show({text, QStringLiteral("ZAV:Info"), msg::Icon::Information});
}

bool jrnlshow::find()
{
    ResultSet* r = rs(kList);
    const QString day = date8(m_findDate->value().toDate());
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        // Searches the rows already loaded, so a date outside the listed range is not found. Both
        // sides are eight-digit text such as 20240405, and as the list is in date order, the first
        // match is the day's first line.
        if (r->valueAt(i, QStringLiteral("date")).toString().trimmed() == day) {
            // The Find button is on the other page, so the list page has to be brought forward
            // before its list can take the focus.
            m_pages->setCurrentIndex(0);
            chooseRow(i - 1);
            m_list->list1()->setFocus();
            return true;
        }
    }
    msg::show({QStringLiteral("Date Not Found"), msg::kError, msg::Icon::Error});
    return false;
}

void jrnlshow::print()
{
    if (rowCount() == 0) return;
    accprint::journalVoucher(m_book, m_current);
}

QString jrnlshow::billDetail()
{
    ResultSet* list = rs(kList);
    Connection* c = Connection::get(ctx().compcn);
    if (!list || rowCount() == 0 || !c) return {};
    QString date;
    // Finds the heading's date; any line of the journal will do, so the search ends at the first.
    for (int i = 1; i <= list->rowCount(); ++i)
        if (list->valueAt(i, QStringLiteral("uid")).toLongLong() == m_current) {
            date = list->valueAt(i, QStringLiteral("date")).toString();
            break;
        }
    // The uid of an olgr row is a line id and not a journal id, so the subquery first turns the
    // journal's uid into the euid values of its lines.
    const QString sql = QStringLiteral(
                            "SELECT m.name, m.city, o.bndt, o.bn, o.amt, o.id_mas FROM olgr o JOIN mas m ON m.id=o.id_mas "
                            "WHERE o.id_mbook=%2 AND o.uid IN (SELECT euid FROM tjll WHERE uid=%1) "
                            "ORDER BY m.name, m.city, o.bndt, o.bn")
                            .arg(tin(m_current), tin(m_book));
    if (c->query(sql, kRows) < 0) {
        companyFailure();
        return {};
    }
    ResultSet* r = rs(kRows);
    xmlobj rep;
    rep.nocolums = 6;
    rep.pgorient = QStringLiteral("Landscape");
    rep.pg_varclear();
    rep.hdng = QStringLiteral("Bill to Bill adjusted in Journal");
    rep.hdng1 = QStringLiteral("Date :") + dmy(date);
    billwise::head(rep);
    qint64 party = 0;
    Decimal sum;
    for (r->first(); !r->eof(); r->skip()) {
        const qint64 p = r->integer(QStringLiteral("id_mas"));
        const bool first = p != party;
        // A change of party id closes the group before it. Rows of 100 and 50 for party 7 followed
        // by 30 for party 9 give a total of 150 ahead of party 9's line, and the 30 is totalled
        // after the loop. Party 0 stands for "none yet" and keeps a total from appearing before
        // the first row.
        if (first && party != 0) billwise::total(rep, sum);
        if (first) {
            party = p;
            sum = Decimal();
        }
        const Decimal amt = r->num(QStringLiteral("amt")).rounded(2);
        sum += amt;
        billwise::line(rep, r, first, amt);
    }
    // The last party has no change of id after it, so its total is written here; with no rows at
    // all there is none to write.
    if (party != 0) billwise::total(rep, sum);
    unUSE(kRows);
    return rep.xmlshow() ? rep.XMLNAME : QString();
}

void jrnlshow::clearBills()
{
    if (rowCount() == 0 || !allowed(rightslv::kDelete)) return;
    if (msg::show({QStringLiteral("Are you sure to delete outstanding details, this process can't undo"), QStringLiteral("ZAV:Alert"),
                   msg::Icon::Question, msg::Buttons::YesNo, 2})
        != msg::Answer::Yes)
        return;
    // A negative result is the sign of failure. The list is not read again, because it shows
    // columns of tjll and mas and none of the bill-wise rows.
    if (clearJournalBills(m_current, m_book) < 0) companyFailure();
}

// The inner query sums the signed amounts of each journal and keeps those that do not come to 0;
// the outer one then fetches the lines of these journals. Lines of -100 and 60 print as debit 100
// and credit 60, with a difference of 40.00 below them. The left join keeps a line in the report
// even when its account is missing.
QString jrnlshow::mismatch()
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {};
    // The day is fixed: the journals of 31 March 2016 whose lines of that day do not balance.
    const QString sql = QStringLiteral(
        "SELECT t.date, t.dvn, t.euid, t.amt, m.name FROM tjll t LEFT JOIN mas m ON m.id=t.id_mas "
        "WHERE t.uid IN (SELECT uid FROM tjll WHERE date='20160331' GROUP BY uid HAVING SUM(amt)<>0) "
        "ORDER BY t.date, t.dvn, t.euid, t.amt");
    if (c->query(sql, kRows) < 0) {
        companyFailure();
        return {};
    }
    ResultSet* r = rs(kRows);
    if (!r || r->rowCount() == 0) {
        unUSE(kRows);
        msg::show({QStringLiteral("No Transction"), journal::kTitle, msg::Icon::Error});
        return {};
    }
    xmlobj rep;
    rep.nocolums = 5;
    rep.autofitcols = true;
    rep.pg_varclear();
    rep.hdng = QStringLiteral("Missmatch Journal Entries list");
    rep.hdng1 = QStringLiteral("..");
    const char* const heads[] = {"Date", "Dvn", "Account", "Debit", "Credit"};
    for (int i = 0; i < 5; ++i) {
        rep.colidx.append({QString::number(i + 1), QStringLiteral("80")});
        rep.colhdng1[i] = QLatin1String(heads[i]);
    }
    rep.pg_head();
    Decimal dr, cr, allDr, allCr;
    // Writes both the subtotals and the grand total. The row buffer is shared with the ordinary
    // lines, so it is cleared before it is filled.
    auto total = [&](const Decimal& d, const Decimal& k) {
        rep.clearList(rep.xmlrow1);
        rep.xmlrow1[2] = QStringLiteral("Diff. ") + tn(d - k, 12, 2);
        rep.xmlrow1[3] = QVariant::fromValue(d);
        rep.xmlrow1[4] = QVariant::fromValue(k);
        rep.nolnprint = 1;
        rep.pg_ftline();
    };
    qint64 dvn = 0;
    // A separate flag is needed because 0 could itself be a voucher number and so cannot stand for
    // "no line yet".
    bool started = false;
    for (r->first(); !r->eof(); r->skip()) {
        const qint64 n = r->integer(QStringLiteral("dvn"));
        if (started && n != dvn) {
            total(dr, cr);
            dr = cr = Decimal();
        }
        started = true;
        dvn = n;
        const Decimal amt = r->num(QStringLiteral("amt")).rounded(2);
        // The sign picks the column: -100 gives debit 100 and credit 0, and 60 gives debit 0 and
        // credit 60.
        const Decimal d = amt.isNegative() ? -amt : Decimal(), k = amt.isNegative() ? Decimal() : amt;
        dr += d;
        cr += k;
        allDr += d;
        allCr += k;
        rep.clearList(rep.xmlrow1);
        rep.xmlrow1[0] = dmy(r->text(QStringLiteral("date")));
        rep.xmlrow1[1] = QVariant::fromValue(Decimal(static_cast<long long>(n)));
        rep.xmlrow1[2] = r->text(QStringLiteral("name")).trimmed();
        rep.xmlrow1[3] = QVariant::fromValue(d);
        rep.xmlrow1[4] = QVariant::fromValue(k);
        rep.nolnprint = 1;
        rep.pg_line();
    }
    // The first call closes the last voucher number, which the loop cannot do, and the second
    // writes the sums over all lines. At least one line was read, since an empty result has
    // already returned above.
    total(dr, cr);
    total(allDr, allCr);
    unUSE(kRows);
    return rep.xmlshow() ? rep.XMLNAME : QString();
}
