/*
 * Shows the pending source lines and lets the keyboard tick, search and leave them. The tick lives
 * in the result set's tik column, not in the grid, so a change is written there and followed by a
 * requery. The result set is found by one fixed name, which instances of this list share. Its rows
 * count from 1 and the grid's from 0, hence the steps of one between them. Keys reach the list
 * through an event filter on the grid.
 */
#include "pcsduelist.h"

#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "txt.h"
#include <QKeyEvent>
#include <QLineEdit>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

const QString kTick = QStringLiteral("#");

// A Decimal passes as it is; other types go through their text.
Decimal number(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>() : Decimal::fromString(v.toString().trimmed());
}

} // namespace

PcsDueList::PcsDueList(QLineEdit* search, QWidget* parent) : clist(QStringLiteral("PcsDueList"), parent), m_search(search)
{
    setColumns({S("no"), S("dt"), S("baleno"), S("pcs"), S("pcsdue"), S("tik"), S("desa"), S("desb")},
               S("Ref.No,Date ,Conf.No.,Order, Bal.,#,Marka,Design"), S("80,64,70,56,56,16,110,110"));
    // Asked at each key press, so a changed setting works at once, and a screen may put its own
    // rule here. Only the key handler asks it; toggleCurrent called directly does not.
    canTick = [] { return !setting(S("ORDINBALES")).toBool(); };
    list1()->installEventFilter(this);
    if (m_search)
        connect(m_search, &QLineEdit::returnPressed, this, [this] { searchFromField(); });
}

txt* PcsDueList::makeSearchBox(QWidget* parent)
{
    auto* t = new txt(S("srch"), parent);
    t->setMaxLength(10);
    t->setFocusPolicy(Qt::ClickFocus);
    t->setFixedWidth(120);
    return t;
}

// Heads and widths need one comma-separated entry per field, eight each for the default columns.
// The fields take effect at the next build.
void PcsDueList::setColumns(const QStringList& fields, const QString& heads, const QString& widths)
{
    m_fields = fields;
    setColnos(int(fields.size()));
    setColwdth(widths);
    setColhdng(heads);
}

void PcsDueList::build(const Loader& load, qint64 drawnOn)
{
    QString statement;
    if (load(kCursor, &statement) < 0) {
        msg::Box b;
        b.text = S("Error Query Execution ") + statement;
        b.title = S("ZAV::Server Error");
        b.icon = msg::Icon::Error;
        msg::show(b);
        return;
    }
    list1()->setRowSource(kCursor, m_fields);
    ResultSet* r = rs(kCursor);
    // The grid row of the first match: if the drawn line fills records 3 and 4, both are ticked
    // and stand is 2. It stays -1 without a match, and the first row then becomes current.
    int stand = -1;
    // A source line may give several rows (one a meter report): all of them are ticked.
    if (r && drawnOn > 0)
        for (r->first(); !r->eof(); r->skip())
            if (r->integer(S("euid")) == drawnOn) {
                r->setValue(S("tik"), kTick);
                if (stand < 0) stand = r->recno() - 1;
            }
    // Must follow the ticking, or the grid would not show the new marks.
    list1()->requery();
    if (rowCount() > 0) list1()->setCurrentRow(std::max(stand, 0));
}

int PcsDueList::tickedRow() const
{
    ResultSet* r = rs(kCursor);
    for (int i = 1; r && i <= r->rowCount(); ++i)
        if (r->valueAt(i, S("tik")).toString().trimmed() == kTick) return i;
    return 0;
}

int PcsDueList::rowCount() const
{
    ResultSet* r = rs(kCursor);
    return r ? r->rowCount() : 0;
}

qint64 PcsDueList::tickedLine(Decimal* ordered, Decimal* issued) const
{
    ResultSet* r = rs(kCursor);
    const int i = tickedRow();
    // With nothing ticked, ordered and issued keep what the caller put in them.
    if (!r || i == 0) return 0;
    if (ordered) *ordered = number(r->valueAt(i, S("pcs")));
    if (issued) *issued = number(r->valueAt(i, S("pcsr")));
    return r->valueAt(i, S("euid")).toLongLong();
}

bool PcsDueList::toggleCurrent()
{
    ResultSet* r = rs(kCursor);
    const int row = list1()->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return false;
    // At most one row is ticked: while another one is, Space does nothing.
    for (int i = 1; i <= r->rowCount(); ++i)
        if (i != row + 1 && r->valueAt(i, S("tik")).toString().trimmed() == kTick) return false;
    // The reads and the write below work on the set's current record, so it is moved to the grid's
    // row first.
    r->go(row + 1);
    const bool ticked = r->text(S("tik")).trimmed() != kTick;
    r->setValue(S("tik"), ticked ? kTick : S(" "));
    const qint64 euid = r->integer(S("euid"));
    list1()->requery();
    list1()->setCurrentRow(row);
    // Called last, so the handler finds the tick stored and the grid redrawn.
    if (onToggle) onToggle(euid, ticked);
    return true;
}

void PcsDueList::moveOn()
{
    QWidget* w = list1();
    // The walk normally ends on coming back to the list; the bound stops it if the chain never
    // does.
    for (int guard = 0; guard < 2000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == list1()) return;
        if (isAncestorOf(w) || w->window() != window()) continue;
        // Only controls reachable by Tab qualify, so a box from makeSearchBox, which takes focus
        // by click alone, is passed over.
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Gives a grid row from 0, or -1; an empty prefix matches nothing. Upper and lower case differ.
int PcsDueList::firstMatch(const QString& prefix) const
{
    ResultSet* r = rs(kCursor);
    if (!r || prefix.isEmpty()) return -1;
    for (int i = 1; i <= r->rowCount(); ++i)
        if (r->valueAt(i, S("no")).toString().trimmed().startsWith(prefix)) return i - 1;
    return -1;
}

bool PcsDueList::typeAhead(QChar c)
{
    const QString wanted = (m_search ? m_search->text() : QString()) + c;
    const int row = firstMatch(wanted);
    if (row < 0) return false;
    // The field grows only on a match: with "12" in it, typing 5 looks for "125", and if no row
    // starts so it stays "12".
    if (m_search) m_search->setText(wanted);
    list1()->setCurrentRow(row);
    return true;
}

void PcsDueList::searchFromField()
{
    const int row = firstMatch(m_search ? m_search->text().trimmed() : QString());
    if (row < 0) {
        msg::waitNotice(S("Entry Not Found"), 1500);
        return;
    }
    list1()->setCurrentRow(row);
    // Back in the list, so Space or Enter acts on the found row at once.
    list1()->setFocus(Qt::OtherFocusReason);
}

bool PcsDueList::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == list1() && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // When ticking is off, Space falls through to the base class; its code 32 lies below the
        // search range.
        if (k->key() == Qt::Key_Space && (!canTick || canTick())) {
            toggleCurrent();
            return true;
        }
        // Enter leaves the list for the box after it, as in every other control of the line.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (enterTakes && tickedRow() == 0 && (!canTick || canTick())) toggleCurrent();
            moveOn();
            return true;
        }
        // Codes 33 (!) to 122 (z) search.
        if (t.size() == 1 && t[0].unicode() >= 33 && t[0].unicode() <= 122) {
            // A character without a match is swallowed too, so the grid never acts on it. Keys
            // without text, such as the arrows, pass on to the base class.
            typeAhead(t[0]);
            return true;
        }
    }
    return clist::eventFilter(watched, e);
}
