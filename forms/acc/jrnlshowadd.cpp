/*
 * Runs the screen of one journal voucher, from building its boxes to handing the finished journal
 * over for storing. load() fills two work sets with the lines and their bill-wise rows, and
 * buildList() derives the visible list and the totals from them. openLine() starts the line
 * screen, which reaches those sets through the JournalLineHost names and reports back through
 * lineSaved(). save() passes the header and the amounts as first read to saveJournal() and closes
 * the screen on success. In the lines a positive amount is a credit and a negative one a debit,
 * and the line id euid ties the list, the lines and the bill rows together.
 */
#include "jrnlshowadd.h"
#include "acclist.h"
#include "catalogue.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "journal.h"
#include "keycodes.h"
#include "msg.h"
#include "numbers.h"
#include "postrows.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "voucherhosts.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// kLines and kBills hold the rows being edited. kList is only a picture of kLines that buildList
// makes anew, so a change written to kList alone is lost at the next rebuild.
const QString kLines = QStringLiteral("CrsrJrnlList");
const QString kBills = QStringLiteral("CrsrOlgr");
const QString kList = QStringLiteral("tmpJrnlList");
const QString kAccounts = QStringLiteral("jrnlMasAlia");
const QString kRead = QStringLiteral("jrnlStoredRows");

// Reads `sql` into the work set `dest` (every column by name).
bool readInto(Connection* c, const QString& sql, const QString& dest)
{
    // A failed query returns before the copy, so `dest` gets nothing. After a successful one kRead
    // is released whether or not the copy worked, which leaves the name free for the next call.
    if (c->query(sql, kRead) < 0) return false;
    const bool ok = ScaGatAll(kRead, dest);
    unUSE(kRead);
    return ok;
}

} // namespace

jrnlshowadd::jrnlshowadd(QWidget* parent) : VoucherEntry(QStringLiteral("jrnlshowadd"), parent)
{
    setWindowTitle(QStringLiteral("Journal Voucher"));
    const HandOver& h = handover();
    // The hand-over is copied into members at once, because openLine writes the same fields for
    // the line screen and a later read here would find the line's values.
    m_addmode = h.addmode21;
    m_uid = m_addmode ? 0 : h.uid21;
    m_invuid = m_uid;
    m_book = h.bkcode21.trimmed().toLongLong();
    m_caller = h.callFromForm1;

    headerPages->setTabText(0, QStringLiteral("Journal Voucher"));
    footerPages->hide();
    heading->setText(m_addmode ? QStringLiteral("(ADDITION) Journal Voucher") : QStringLiteral("(MODIFICATION) Journal Voucher"));
    Connection* c = Connection::get(ctx().compcn);
    if (c) bookLabel->setText(c->scalar(QStringLiteral("SELECT name FROM mbook WHERE id=%1").arg(tin(m_book))).toString().trimmed());

    m_date = place(headerPage, QStringLiteral("txtdate"), new txt(QStringLiteral("txtdate"), nullptr, txt::Type::Date), QStringLiteral("Date"));
    m_vno = place(headerPage, QStringLiteral("txtvno"), new txt(QStringLiteral("txtvno"), nullptr, txt::Type::Number), QStringLiteral("V.No"));
    m_vno->setDecimals(0);
    m_vno->setMaxLength(6);
    m_date->onLostevent = [this] { dateLeft(); };

    auto* area = static_cast<QVBoxLayout*>(lineArea->layout());
    // The seven widths and captions follow the order of the first seven columns selected in
    // buildList, and showRows is given the same 7. A column added or moved has to change in these
    // places together.
    m_list = columnList(lineArea, QStringLiteral("90,40,30,300,150,110,110"),
                        QStringLiteral("Date,DVN,TB,Account/Party,City,Debit,Credit"));
    m_list->setMinimumSize(860, 300);
    area->addWidget(m_list, 1);
    auto* totals = new QHBoxLayout;
    auto* note = new QLabel(QStringLiteral("Press Del Button on entry to delete a single entry"), lineArea);
    note->setObjectName(QStringLiteral("lblnote"));
    totals->addWidget(note);
    totals->addStretch(1);
    auto* cap = new QLabel(QStringLiteral("Totals"), lineArea);
    cap->setObjectName(QStringLiteral("lbltotals"));
    totals->addWidget(cap);
    m_debit = shownBox(QStringLiteral("txtdrtot"), lineArea, 110);
    m_credit = shownBox(QStringLiteral("txtcrtot"), lineArea, 110);
    totals->addWidget(m_debit);
    totals->addWidget(m_credit);
    area->addLayout(totals);
    m_list->list1()->installEventFilter(this);
    connect(m_list->list1(), &lst::doubleClickedRow, this, [this](int) { openLine(); });

    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    setKeyTable({{keycode::Esc, {}, [this] { exitEntry(); }}});
    // Comes after the boxes are built, since load writes into the date, the number, the list and
    // the totals.
    load();
    // A new journal starts at its date, a stored one at its lines.
    if (m_addmode) m_date->setFocus(Qt::OtherFocusReason);
    else m_list->list1()->setFocus(Qt::OtherFocusReason);
}

jrnlshowadd::~jrnlshowadd()
{
    for (const QString& n : {kLines, kBills, kList, kAccounts}) unUSE(n);
}

QString jrnlshowadd::linesSet() const { return kLines; }
QString jrnlshowadd::billsSet() const { return kBills; }
QString jrnlshowadd::listSet() const { return kList; }
QString jrnlshowadd::accountsSet() const { return kAccounts; }
QDate jrnlshowadd::journalDate() const { return m_date->value().toDate(); }
qint64 jrnlshowadd::journalNumber() const { return number(); }
qint64 jrnlshowadd::number() const { return m_vno->value().value<Decimal>().toLongLong(); }
void jrnlshowadd::setNumber(qint64 n) { m_vno->setValue(QVariant::fromValue(Decimal(static_cast<long long>(n)))); }

// Reads the whole account table, not just the accounts this journal uses. buildList joins on it
// for name and city, so it has to be filled before the list is built.
void jrnlshowadd::readAccounts()
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(QStringLiteral("SELECT id, name, add1, add2, city, crday, id_msch, id_magt, atype, outvw, id_mbook "
                                      "FROM mas ORDER BY name"),
                       kAccounts) < 0)
        companyFailure();
}

void jrnlshowadd::load()
{
    creatCursor(kLines, QStringLiteral("tjll"));
    creatCursor(kBills, QStringLiteral("olgr"));
    readAccounts();
    Connection* c = Connection::get(ctx().compcn);
    if (!m_addmode && c) {
        // The bill rows are read only if the lines were. A bill row belongs to a line when its uid
        // is the line's euid and both carry the same book; the uid alone does not decide it.
        if (!readInto(c, QStringLiteral("SELECT * FROM tjll WHERE uid=%1 ORDER BY euid").arg(tin(m_uid)), kLines)
            || !readInto(c, QStringLiteral("SELECT o.* FROM olgr o JOIN tjll t ON o.uid=t.euid AND o.id_mbook=t.id_mbook "
                                           "WHERE t.uid=%1 ORDER BY o.euid").arg(tin(m_uid)), kBills))
            companyFailure();
        ResultSet* l = rs(kLines);
        // Remembers each line's amount before anything can be edited. save() hands this map on
        // unchanged, so it must not be refreshed from kLines later.
        for (l->first(); !l->eof(); l->skip()) m_stored.insert(l->integer(QStringLiteral("euid")), l->num(QStringLiteral("amt")).rounded(2));
        if (l->first()) {
            m_addUser = l->text(QStringLiteral("id_uadd"));
            m_addTime = l->text(QStringLiteral("uaddtime"));
            // The lines carry the header's date and number themselves, so the first line is enough
            // to fill both boxes.
            m_date->setValue(QDate::fromString(l->text(QStringLiteral("date")).trimmed(), QStringLiteral("yyyyMMdd")));
            setNumber(l->integer(QStringLiteral("dvn")));
        }
    } else {
        m_date->setValue(QDate::currentDate());
        dateLeft();
    }
    buildList();
}

void jrnlshowadd::dateLeft()
{
    // A stored journal keeps its number when its date is changed. For a new one an invalid date,
    // or a proposal of 0 or less, leaves the number box as it was.
    if (!m_addmode) return;
    const QDate d = journalDate();
    if (!d.isValid()) return;
    const qint64 n = proposedJournalNumber(d);
    if (n > 0) setNumber(n);
}

void jrnlshowadd::buildList()
{
    ResultSet* lines = rs(kLines);
    ResultSet* acc = rs(kAccounts);
    if (!lines || !acc) return;
    // Taken before the list is refilled, so that the cursor can return to the same row. 0 means no
    // row was chosen and becomes row 1 below.
    const int keep = currentRow();
    // A line of -500 dated 20240315 shows as 15/03/2024, By, debit 500.00 and credit 0.00. Sorting
    // by the signed amount puts debits first, the largest on top, then zeroed lines, then credits.
    // The left join keeps a line in the list even when its account is not found; euid and amt ride
    // along behind the visible columns.
    local::selectInto(
        QStringLiteral("SELECT substr(l.date,7,2)||'/'||substr(l.date,5,2)||'/'||substr(l.date,1,4) AS date, l.dvn AS dvn, "
                       "CASE WHEN l.amt > 0 THEN 'To' ELSE 'By' END AS tb, m.name AS name, m.city AS city, "
                       "printf('%.2f', CASE WHEN l.amt < 0 THEN -l.amt ELSE 0 END) AS debit, "
                       "printf('%.2f', CASE WHEN l.amt > 0 THEN l.amt ELSE 0 END) AS credit, "
                       "l.euid AS euid, l.amt AS amt FROM %1 l LEFT JOIN %2 m ON m.id = l.id_mas ORDER BY l.amt, l.rowid")
            .arg(lines->table(), acc->table()),
        kList);
    // The blank last row has euid 0, which openLine takes as a new line and deleteLine ignores.
    if (ResultSet* list = rs(kList)) list->append({{QStringLiteral("euid"), 0}});
    showRows(m_list->list1(), kList, 7);
    const JournalTotals t = journalTotals(kLines);
    m_debit->setText(t.debit.toString(2));
    m_credit->setText(t.credit.toString(2));
    chooseRow(keep > 0 ? keep : 1);
}

int jrnlshowadd::currentRow() const { return m_list->list1()->currentRow() + 1; }

void jrnlshowadd::chooseRow(int row)
{
    ResultSet* list = rs(kList);
    if (!list || list->rowCount() == 0) return;
    // Limits the row to 1 up to the row count, then moves both the widget, which counts from 0,
    // and the work set, which counts from 1, so that the two stand on the same line.
    row = qBound(1, row, list->rowCount());
    m_list->list1()->setCurrentRow(row - 1);
    list->go(row);
}

void jrnlshowadd::openLine()
{
    ResultSet* list = rs(kList);
    if (!list || list->rowCount() == 0) return;
    const qint64 euid = list->valueAt(currentRow(), QStringLiteral("euid")).toLongLong();
    HandOver& h = handover();
    h.addmode21 = euid == 0;
    h.euid21 = euid;
    h.uid21 = m_uid;
    h.bkcode21 = QString::number(m_book);
    h.callFromForm1 = this;
    runScreen(QStringLiteral("forms\\acc\\jrnlshowaddln"));
    // Runs however the line screen was left, so lines saved there and a header changed before it
    // end up with the same date and number.
    takeHeader();
}

void jrnlshowadd::lineSaved()
{
    readAccounts();
    buildList();
}

void jrnlshowadd::deleteLine()
{
    ResultSet* list = rs(kList);
    ResultSet* lines = rs(kLines);
    if (!list || !lines || list->rowCount() == 0) return;
    const int row = currentRow();
    const qint64 euid = list->valueAt(row, QStringLiteral("euid")).toLongLong();
    if (euid == 0) return;
    // Only the amount is zeroed; the row stays in kLines with its id, where the save can find it.
    for (lines->first(); !lines->eof(); lines->skip())
        if (lines->integer(QStringLiteral("euid")) == euid) lines->setValue(QStringLiteral("amt"), QVariant::fromValue(Decimal()));
    buildList();
    // The zeroed line may have moved in the sort. With -500, 200 and 300, deleting row 3 gives
    // -500, 0, 200, so the cursor stays on row 3 but now stands on the 200.
    chooseRow(row);
}

void jrnlshowadd::takeHeader()
{
    ResultSet* lines = rs(kLines);
    if (!lines) return;
    const QString date = date8(journalDate());
    const qint64 n = number();
    for (lines->first(); !lines->eof(); lines->skip()) {
        if (lines->integer(QStringLiteral("euid")) == 0) continue;
        lines->setValue(QStringLiteral("date"), date);
        lines->setValue(QStringLiteral("dvn"), n);
    }
    buildList();
}

// Each refusal returns false and leaves the screen open with its work sets intact.
bool jrnlshowadd::save()
{
    if (!headerDateInYear(m_date)) return false;
    JournalSave s;
    s.book = m_book;
    s.uid = m_addmode ? 0 : m_uid;
    s.date = journalDate();
    s.dvn = number();
    s.stored = m_stored;
    s.addUser = m_addUser;
    s.addTime = m_addTime;
    if (!s.date.isValid()) {
        msg::error(QStringLiteral("Enter the journal's date"));
        return false;
    }
    const JournalSaved r = saveJournal(s);
    if (r.result != JournalSaved::Saved) return false;
    m_uid = r.uid;
    m_invuid = r.uid;
    // The number and id are taken from the result, not from the boxes, and the calling list is
    // told the new id before the screen closes. m_caller is a QPointer, so a list destroyed
    // meanwhile reads as null.
    setNumber(r.dvn);
    if (VoucherBrowser* b = handedOn<VoucherBrowser>(m_caller)) b->setInvuid(r.uid);
    closeEntry();
    return true;
}

void jrnlshowadd::exitEntry()
{
    // Unequal totals offer only leaving without saving or staying. Equal totals, which include an
    // empty journal at 0 and 0, offer saving; answering no closes without it, and a save that is
    // refused keeps the screen open.
    const JournalTotals t = journalTotals(kLines);
    if (t.debit != t.credit) {
        if (msg::confirm(QStringLiteral("Credit And Debit Amount mismatch, Exit Without Save "), journal::kTitle, true))
            closeEntry();
        return;
    }
    if (msg::confirm(QStringLiteral("Save & Exit "), msg::kConfirm, false)) save();
    else closeEntry();
}

bool jrnlshowadd::eventFilter(QObject* o, QEvent* e)
{
    // Returning true consumes the key, so the list does not also act on Enter or Del. Other events
    // go on to the base class.
    if (o == m_list->list1() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openLine();
            return true;
        }
        if (key == Qt::Key_Delete) {
            deleteLine();
            return true;
        }
    }
    return VoucherEntry::eventFilter(o, e);
}
