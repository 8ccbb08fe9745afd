/*
 * Runs the screens for keeping master tables: a list over one query, from which rows are added,
 * edited and deleted, and an entry form whose boxes are bound to columns. A MasterDef supplies the
 * table, captions, statement programs and variants of each step to both. The list puts an id or
 * add code and the mode into handover(), runs the entry screen and then reads its rows again. The
 * entry screen copies those values in its constructor, fills its boxes when first shown, and on
 * saving gathers them into a ValueBag that is checked and written in one transaction.
 */
#include "masterbase.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "typedwork.h"
#include "lbl.h"
#include "masters.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screenfit.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractSpinBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

using namespace master;

namespace {

// Looked up at each call instead of being kept, so it follows ctx().compcn as it stands at that
// moment. The callers here test for null before using it.
Connection* company() { return Connection::get(ctx().compcn); }

} // namespace

// ---- Shared steps ----------------------------------------------------------------------------

int masterDuplicateCount(const MasterDef& def, const QString& name, qint64 exceptId)
{
    // A result of -1 means the names could not be counted (no connection, or no value came back).
    // It must be told apart from 0, which means the name is free.
    Connection* c = company();
    if (!c) return -1;
    const QString col = def.nameColumn;
    // Both forms ignore outer blanks. With dupCaseBlind a typed "cash " meets a stored "CASH";
    // with BINARY the comparison goes byte by byte and the two count as different names.
    const QString same = def.dupCaseBlind
        ? QStringLiteral("UPPER(TRIM(%1)) = UPPER(TRIM(%2))").arg(col, sqlq(name))
        : QStringLiteral("BINARY TRIM(%1) = BINARY TRIM(%2)").arg(col, sqlq(name));
    // The row being edited is left out, since otherwise saving it under its unchanged name would
    // find itself. For an add the caller passes -1 as the id to leave out.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND id <> %3")
                            .arg(def.table, same, QString::number(exceptId));
    const QVariant n = c->scalar(sql);
    if (!n.isValid()) return -1;
    return n.toInt();
}

// True lets the save go on. The two OnAdd forms are skipped for an edit. When the name is taken,
// the message is shown in each remaining case, but only Refuse and RefuseOnAdd return false and
// put the focus back; the others just warn. A count that failed also returns false, because the
// name could not be proved free.
bool masterDuplicateCheck(const MasterDef& def, const QString& name, bool addmode, qint64 editedId,
                          QWidget* focusBack)
{
    if (def.dup == DupForm::None) return true;
    if (!addmode && (def.dup == DupForm::WarnOnAdd || def.dup == DupForm::RefuseOnAdd)) return true;
    const int n = masterDuplicateCount(def, name, addmode ? -1 : editedId);
    if (n < 0) {
        Connection* c = company();
        const QString why = c ? c->lastError() : QStringLiteral("no company connection");
        createlog(why);
        msg::serverError(why);
        return false;
    }
    if (n == 0) return true;
    msg::show({name.trimmed() + def.dupText, kDuplicateTitle, msg::Icon::None, msg::Buttons::Ok});
    const bool refuse = def.dup == DupForm::Refuse || def.dup == DupForm::RefuseOnAdd;
    if (refuse && focusBack) focusBack->setFocus(Qt::OtherFocusReason);
    return !refuse;
}

// Finds out whether other tables still refer to `id`. Read `ok` first: false means the counts
// could not be read, not that the row is free. With no links defined the answer is ok without
// touching the database. deleteDirect() takes an index of 0 or more as "in use".
LinkHit masterLinkCheck(const MasterDef& def, qint64 id)
{
    LinkHit hit;
    if (def.links.isEmpty()) {
        hit.ok = true;
        return hit;
    }
    Connection* c = company();
    if (!c) return hit;
    QStringList counts;
    // The counts are subqueries of one SELECT, in the order of def.links, so column i of the
    // single row belongs to link i. Reordering one without the other would blame the wrong table.
    for (const Link& l : def.links)
        counts << QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE %2 = %3)").arg(l.table, l.column, idText(id));
    const QString alias = QStringLiteral("codechk");
    if (c->query(QStringLiteral("SELECT ") + counts.join(QStringLiteral(", ")), alias) < 0) return hit;
    ResultSet* r = rs(alias);
    hit.ok = r && r->rowCount() == 1;
    if (hit.ok) {
        r->first();
        for (int i = 0; i < def.links.size(); ++i) {
            // The search stops at the first link with rows. With counts 0, 4, 2 the hit is index 1
            // with count 4, so the order of def.links decides which reason the user reads.
            const qint64 n = r->value(i).toLongLong();
            if (n != 0) {
                hit.index = i;
                hit.count = n;
                break;
            }
        }
    }
    unUSE(alias);
    return hit;
}

// The user names come from subqueries, so a row whose user no longer exists is still read, with an
// empty name. `ok` reports on the query and not on the row: an id that is not found leaves it true
// and gives a text with empty names.
QString userDetailText(const QString& table, qint64 id, const QDateTime& now, bool* ok, const QString& keyColumn)
{
    Connection* c = company();
    const QString alias = QStringLiteral("TmpTrntime");
    const QString sql = QStringLiteral(
        "SELECT IFNULL(m.uaddtime, '') AS uaddtime, IFNULL(m.uedittime, '') AS uedittime, "
        "IFNULL((SELECT u.name FROM unames u WHERE u.code = m.id_uadd LIMIT 1), '') AS addname, "
        "IFNULL((SELECT u.name FROM unames u WHERE u.code = m.id_uedit LIMIT 1), '') AS editname "
        "FROM %1 m WHERE m.%3 = %2 LIMIT 1").arg(table, idText(id), keyColumn);
    QString addName, editName, addTime, editTime;
    const bool read = c && c->query(sql, alias) >= 0;
    if (ok) *ok = read;
    if (ResultSet* r = rs(alias); read && r && r->rowCount() > 0) {
        r->first();
        addName = r->text(QStringLiteral("addname")).trimmed();
        editName = r->text(QStringLiteral("editname")).trimmed();
        addTime = r->text(QStringLiteral("uaddtime"));
        editTime = r->text(QStringLiteral("uedittime"));
    }
    unUSE(alias);
    return QStringLiteral("Added By :%1, %2\nEdited By :%3, %4")
        .arg(addName, userDetailTime(addTime, now), editName, userDetailTime(editTime, now));
}

// Runs `work` in a transaction and logs and shows a failure itself, so callers need no message of
// their own. `work` returns false to fail and may put a reason into `why`; if it leaves that
// empty, the connection's last error is shown.
bool inOneTransaction(const std::function<bool(Connection*, QString* why)>& work)
{
    Connection* c = company();
    if (!c) {
        msg::serverError(QStringLiteral("no company connection"));
        return false;
    }
    QString why;
    const bool ok = c->inTransaction([&] { return work(c, &why); });
    if (!ok) {
        if (why.isEmpty()) why = c->lastError();
        createlog(why);
        msg::serverError(why);
    }
    return ok;
}

// Listens to textEdited, which Qt does not emit for setText(), so the correction made inside the
// handler does not call the handler again.
void upperCaseBox(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& t) {
        const QString up = t.toUpper();
        if (up == t) return;
        // setText() moves the cursor to the end. Without putting it back, a letter typed in the
        // middle of a word would send the following ones to its end.
        const int pos = box->cursorPosition();
        box->setText(up);
        box->setCursorPosition(pos);
    });
}

// For 5 digits and 2 decimals the pattern is ^\d{0,5}(\.\d{0,2})?$, so 12345.67, .5 and an empty
// box are accepted, while a minus sign or a sixth whole digit is not.
void numberMask(QLineEdit* box, int digits, int decimals)
{
    const QString pattern = decimals > 0 ? QStringLiteral("^\\d{0,%1}(\\.\\d{0,%2})?$").arg(QString::number(digits), QString::number(decimals))
                                         : QStringLiteral("^\\d{0,%1}$").arg(digits);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}


// ---- List screen -----------------------------------------------------------------------------

MasterListBase::MasterListBase(const MasterDef& def, QWidget* parent) : QDialog(parent), m_def(def)
{
    // The constructor reads no rows. That waits for showEvent(), by which time a derived screen's
    // constructor has added its details and commands.
    setObjectName(def.list);
    setWindowTitle(def.caption);
    plainModalScreen(this);

    QWidget* list = nullptr;
    // One of m_clist and m_lookup is created, never both. The other methods test m_clist and
    // otherwise use m_lookup, so a further list kind would need a branch in each of them.
    if (def.listKind == ListKind::Clist) {
        m_clist = new clist(QStringLiteral("clist1"), this);
        m_clist->setTitle(def.listTitle);
        m_clist->setColnos(def.colnos);
        m_clist->setColwdth(def.colwdth);
        m_clist->setColhdng(def.colhdng);
        m_clist->setMinimumSize(360, 320);
        connect(m_clist->list1(), &lst::interactiveChange, this, [this] { rowChanged(); });
        connect(m_clist->list1(), &lst::doubleClickedRow, this, [this](int) { editEntry(); });
        list = m_clist;
    } else {
        m_lookup = new dropdownlst(QStringLiteral("lstmaster"), this);
        m_lookup->ialias = setName();
        m_lookup->codevalue = QStringLiteral("id");
        m_lookup->codesele = true;
        m_lookup->source = setName();
        m_lookup->cols = def.colnos;
        m_lookup->colwidth = def.colwdth;
        m_lookup->getheight = m_lookup->lostheight = 420;
        m_lookup->setMinimumSize(360, 420);
        // The order column is the first column of the result set, so it can be set only once the
        // rows exist. refreshList() calls this hook again after each read; without a result set it
        // does nothing.
        m_lookup->onInitproc = [this] {
            if (ResultSet* r = rows()) {
                m_lookup->iorder = r->columnNames().value(0);
                m_lookup->setSourcetype(2);
            }
        };
        m_lookup->onInterchange = [this] { rowChanged(); };
        list = m_lookup;
    }

    // The panels beside the list scroll when they are more than the display holds; the
    // commands stay below them.
    auto* panels = new QWidget(this);
    panels->setObjectName(QStringLiteral("panels"));
    m_side = new QVBoxLayout(panels);
    m_side->setContentsMargins(0, 0, 0, 0);
    m_buttons = new QVBoxLayout;
    // Auto-default is switched off because QDialog would otherwise let Enter press one of these
    // buttons. The button is returned so that Exit can be kept in m_exit, the mark in front of
    // which addCommand() inserts.
    auto command = [this](const char* name, const QString& caption, auto fn) {
        auto* b = new btn(QString::fromLatin1(name), this, caption);
        b->setMinimumWidth(140);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, fn);
        m_buttons->addWidget(b);
        return b;
    };
    command("cmdadd", QStringLiteral("&Add (F2)"), [this] { addEntry(); });
    command("cmdedit", QStringLiteral("&Edit (F3)"), [this] { editEntry(); });
    command("cmddel", QStringLiteral("&Del (F4)"), [this] { deleteEntry(); });
    if (def.userDetail) command("cmduser", QStringLiteral("&User Detail"), [this] { userDetail(); });
    m_exit = command("cmdexit", QStringLiteral("E&xit"), [this] { reject(); });
    // Shortcuts rather than key handlers: program-wide hot keys leave these keys to the screen,
    // and a focused lookup that opens masters takes F2 and F3 by its shortcut override.
    // A key does nothing while the list has disabled its button.
    const std::tuple<Qt::Key, void (MasterListBase::*)(), const char*> keys[] = {
        {Qt::Key_F2, &MasterListBase::addEntry, "cmdadd"}, {Qt::Key_F3, &MasterListBase::editEntry, "cmdedit"},
        {Qt::Key_F4, &MasterListBase::deleteEntry, "cmddel"}};
    // F4 gets a shortcut only when the definition asks for it; the Del button is there either way.
    // The captures copy fn and name under new names because C++17 does not allow a structured
    // binding to be captured directly.
    for (const auto& [key, fn, name] : keys)
        if (key != Qt::Key_F4 || def.f4Key)
            connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this, fn = fn, name = name] {
                if (QPushButton* b = button(QString::fromLatin1(name)); b && !b->isEnabled()) return;
                (this->*fn)();
            });

    auto* right = new QVBoxLayout;
    right->addWidget(new ScreenScroll(panels, this));
    right->addSpacing(10);
    right->addLayout(m_buttons);
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(14, 12, 14, 14);
    body->setSpacing(18);
    body->addWidget(list, 1);
    body->addLayout(right);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(screenHeading(def.heading, this));
    main->addLayout(body);
}

MasterListBase::~MasterListBase()
{
    // The rows are kept under an alias outside this object, so the screen has to release them
    // itself.
    unUSE(setName());
}

void MasterListBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog gets a show event each time it is shown again. The flag keeps the first filling
    // from being repeated, which would read the list again and move the focus.
    if (m_shown) return;
    m_shown = true;
    refreshList();
    if (m_clist) m_clist->list1()->setFocus(Qt::OtherFocusReason);
}

// Places the button just before Exit, so added commands keep the order of the calls and Exit stays
// last. Call it before commandsInRows(): afterwards the buttons sit in a nested grid, Exit is no
// longer found in m_buttons, and the new button lands below the grid.
QPushButton* MasterListBase::addCommand(const QString& name, const QString& caption, std::function<void()> fn)
{
    auto* b = new btn(name, this, caption);
    b->setMinimumWidth(140);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [fn = std::move(fn)] { fn(); });
    m_buttons->insertWidget(m_buttons->indexOf(m_exit), b);
    return b;
}

// Widens the list to its columns but never below 360. A lookup list is left as it is.
void MasterListBase::fitListToColumns()
{
    if (m_clist) m_clist->setMinimumWidth(std::max(360, m_clist->columnsWidth()));
}

// takeAt() hands over the layout item, which must be deleted here, while the button stays a child
// of the dialog and can be placed anew. With 2 columns the fifth button (i = 4) goes to row 2,
// column 0. `columns` must be at least 1.
void MasterListBase::commandsInRows(int columns)
{
    QList<QWidget*> buttons;
    while (QLayoutItem* item = m_buttons->takeAt(0)) {
        if (item->widget()) buttons << item->widget();
        delete item;
    }
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    for (int i = 0; i < buttons.size(); ++i) grid->addWidget(buttons[i], i / columns, i % columns);
    m_buttons->addLayout(grid);
}

QPushButton* MasterListBase::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

// The box only displays, so it takes no focus, and Tab passes it by.
QLineEdit* MasterListBase::addDetail(const QString& caption, const QString& name)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumWidth(260);
    addDetailRow(caption, box);
    return box;
}

void MasterListBase::addDetailRow(const QString& caption, QWidget* field)
{
    if (!m_details) {
        m_details = new QGridLayout;
        m_details->setHorizontalSpacing(10);
        // Tight rows: the longest panels (tax categories) must fit the screen with their buttons.
        m_details->setVerticalSpacing(3);
        m_side->addLayout(m_details);
    }
    // An empty QGridLayout already reports one row, so the first detail goes into row 1 and row 0
    // stays empty without taking up height.
    const int row = m_details->rowCount();
    // The label's name is the field's with its first three letters replaced: txtcity gives
    // lblcity. The field therefore needs its object name before it is passed in.
    m_details->addWidget(new lbl(QStringLiteral("lbl") + field->objectName().mid(3), this, caption), row, 0);
    m_details->addWidget(field, row, 1);
}

QLineEdit* MasterListBase::detail(const QString& name) const { return findChild<QLineEdit*>(name); }

ResultSet* MasterListBase::rows() const { return rs(setName()); }

int MasterListBase::rowCount() const
{
    ResultSet* r = rows();
    return r ? r->rowCount() : 0;
}

// Counted from 0, with -1 for an empty list. The lookup and the result set count records from 1,
// hence the subtraction here and the row + 1 in the methods that read values.
int MasterListBase::currentRow() const
{
    if (rowCount() == 0) return -1;
    if (m_clist) return m_clist->list1()->currentRow();
    return m_lookup->currentRecord() - 1;
}

QVariant MasterListBase::currentValue(const QString& column) const
{
    ResultSet* r = rows();
    const int row = currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return {};
    return r->valueAt(row + 1, column);
}

Decimal MasterListBase::currentNumber(const QString& column) const
{
    ResultSet* r = rows();
    const int row = currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return {};
    // num() reads from the current record, so the result set has to be moved first. It is left
    // standing on this row afterwards.
    r->go(row + 1);
    return r->num(column);
}

qint64 MasterListBase::currentId() const
{
    return currentNumber(QStringLiteral("id")).toLongLong();
}

QString MasterListBase::currentName() const
{
    return currentValue(m_def.nameColumn).toString().trimmed();
}

// Calls rowChanged() itself, so the screen follows the new row whether or not the control reports
// a choice made by code. False means the row does not exist and the choice was not touched.
bool MasterListBase::chooseRow(int row)
{
    ResultSet* r = rows();
    if (!r || row < 0 || row >= r->rowCount()) return false;
    if (m_clist) m_clist->list1()->setCurrentRow(row);
    else m_lookup->setSeleval(r->valueAt(row + 1, QStringLiteral("id")));
    rowChanged();
    return true;
}

// Goes through the rows from the top and compares ids as numbers after trimming, so an id
// delivered as padded text still matches. When no row holds it, the current choice stays.
bool MasterListBase::chooseId(qint64 id)
{
    ResultSet* r = rows();
    if (!r) return false;
    for (int i = 1; i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("id")).toString().trimmed().toLongLong() == id) return chooseRow(i - 1);
    return false;
}

void MasterListBase::refreshList()
{
    const bool had = rowCount() > 0;
    // The id is remembered before the query replaces the rows, because positions shift: if id 17
    // stood in row 4 and an entry is added above it, it is found again in row 5.
    const qint64 keep = had ? currentId() : 0;
    Connection* c = company();
    // A failed read is logged and shown but does not end the method. If a result set is still open
    // under the name, the list is set up from it; otherwise the method returns below.
    if (!c || c->query(listQuery(), setName()) < 0) {
        const QString why = c ? c->lastError() : QStringLiteral("no company connection");
        createlog(why);
        msg::serverError(why);
    }
    ResultSet* r = rows();
    if (!r) return;
    if (m_clist) {
        // The first colnos columns of the query are the ones shown. Further columns stay readable
        // through currentValue() without appearing in the list.
        m_clist->list1()->setRowSource(setName(), r->columnNames().mid(0, m_def.colnos));
        m_clist->list1()->requery();
    } else {
        m_lookup->init();
        m_lookup->onInitproc();
    }
    // The former row is chosen again if rememberRow is set and its id is still there; otherwise
    // the first row is. An empty list has nothing to choose, so rowChanged() is called directly to
    // let the screen react to having no row.
    if (!(rememberRow && had && chooseId(keep)) && r->rowCount() > 0) chooseRow(0);
    else if (r->rowCount() == 0) rowChanged();
    if (m_def.focusAfterLoad) focusList();
}

// With rights switched off in the definition, getrights() is not asked and the action is allowed.
bool MasterListBase::rightsFor(const QString& levels)
{
    return !m_def.rights || getrights(ctx().usercd, m_def.menuid, levels);
}

void MasterListBase::openEntry(bool add)
{
    if (!rightsFor(add ? rightslv::kAdd : rightslv::kEdit)) return;
    if (!add && !mayEdit()) return;
    // The hand-over has to be complete before runScreen(), because the entry screen copies it in
    // its constructor. handOverMore() comes after the common fields and so can still replace them.
    // frmmaster is what later keeps the entry open after an add.
    HandOver& h = handover();
    h.set(m_def.handField, add ? m_def.addCode : QVariant(currentId()));
    h.addmode = add;
    h.frmmaster = add || m_def.editFromList;
    handOverMore(add);
    // A list outside the masters names its entry by its whole module path.
    const QString entry = entryScreen();
    runScreen(entry.contains(u'\\') ? entry : masterModule(entry));
    // The list is read again whether or not the entry saved, and entryClosed() runs after that,
    // when the new rows are in place.
    backToList();
    entryClosed();
}

void MasterListBase::addEntry() { openEntry(true); }
void MasterListBase::editEntry() { openEntry(false); }

void MasterListBase::deleteEntry()
{
    if (!rightsFor(rightslv::kDelete)) return;
    if (!mayDelete()) return;
    switch (m_def.del) {
    case DeleteForm::Direct: deleteDirect(); break;
    case DeleteForm::MergeScreen: deleteByScreen(); break;
    case DeleteForm::Notice: deleteNotice(); break;
    case DeleteForm::Own: deleteOwn(); break;
    }
}

void MasterListBase::deleteDirect()
{
    if (rowCount() == 0) return;
    // The id is taken before the question is asked, so the link check and the DELETE both work on
    // the row that was current at that moment.
    const qint64 id = currentId();
    if (!msg::confirm(kDeleteQuestion + currentName(), kConfirmTitle, true, msg::Icon::Question)) {
        refreshList();
        return;
    }
    const LinkHit hit = masterLinkCheck(m_def, id);
    if (!hit.ok) {
        Connection* c = company();
        const QString why = c ? c->lastError() : QStringLiteral("no company connection");
        createlog(why);
        msg::serverError(why);
        return;
    }
    if (hit.index >= 0) {
        // The row stays and the list stays as it is.
        msg::show({kLinkText + QString::number(hit.count) + m_def.links[hit.index].words, kDeletionAborted,
                   msg::Icon::None, msg::Buttons::Ok});
        return;
    }
    // A refusal (a row another desktop deleted first among them) is shown by the runner; the
    // list then shows what is stored.
    const bool gone = inOneTransaction([&](Connection* c, QString* why) {
        // Deleting a row that no longer exists is no error in SQL; it merely affects no rows. The
        // count is therefore tested, and kRowGone becomes the reason shown. When exec() itself
        // fails, `why` stays empty so that the connection's error is shown instead.
        if (c->exec(QStringLiteral("DELETE FROM %1 WHERE id = %2").arg(m_def.table, idText(id))) < 0) return false;
        if (c->affectedRows() >= 1) return true;
        *why = kRowGone;
        return false;
    });
    // The list is refreshed before deleted() is called, so a derived screen finds the rows as they
    // are after the deletion. A failed deletion does not reach deleted().
    refreshList();
    if (gone) deleted();
}

void MasterListBase::deleteByScreen()
{
    // Cities hand over their trimmed name, the others their id (books in two fields).
    const bool byName = m_def.mergeField.compare(QLatin1String("name21"), Qt::CaseInsensitive) == 0;
    // mergeField may name several fields separated by commas, and each of them receives the same
    // value: "a, b" sets both a and b to the current id.
    for (const QString& field : m_def.mergeField.split(u',', Qt::SkipEmptyParts))
        handover().set(field.trimmed(), byName ? QVariant(currentName()) : QVariant(currentId()));
    runScreen(masterModule(m_def.mergeScreen));
    backToList();
}

void MasterListBase::backToList()
{
    refreshList();
    // Without a window manager nothing gives the activation back when the screen above closes,
    // and the keys of this screen need it.
    if (isVisible()) activateWindow();
    focusList();
}

void MasterListBase::focusList()
{
    if (m_clist) m_clist->list1()->setFocus(Qt::OtherFocusReason);
    else m_lookup->setFocus(Qt::OtherFocusReason);
}

void MasterListBase::deleteNotice()
{
    if (rowCount() == 0) return;
    msg::waitNotice(m_def.notice, 1500);
}

void MasterListBase::userDetail(const QDateTime& now)
{
    // A negative id ends the command without a message. It stands for an empty list here, and
    // userDetailId() can return one to the same effect.
    const qint64 id = rowCount() > 0 ? userDetailId() : -1;
    if (id < 0) return;
    bool ok = false;
    const QString text = userDetailText(m_def.table, id, now, &ok);
    if (!ok) {
        Connection* c = company();
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return;
    }
    msg::info(text, kInfoTitle);
}

// ---- Entry screen ----------------------------------------------------------------------------

MasterEntryBase::MasterEntryBase(const MasterDef& def, QWidget* parent) : QDialog(parent), m_def(def)
{
    setObjectName(def.entry);
    plainModalScreen(this);
    // handover() is one shared object that the next openEntry() writes again, so the values are
    // copied into members now instead of being read when needed.
    const HandOver& h = handover();
    // code21 is a member of its own, and its name is compared without regard to case. Any other
    // field is looked up in the map by exact spelling; one that is not there gives an invalid
    // value, which editedId() turns into 0.
    code21 = def.handField.compare(QLatin1String("code21"), Qt::CaseInsensitive) == 0
                 ? h.code21 : h.toMap().value(def.handField);
    addmode = h.addmode;
    frmmaster = h.frmmaster;

    m_heading = screenHeading(QString(), this);
    // The fields scroll when they are more than the display holds; Save and Exit stay below.
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("fields"));
    m_grid = new QGridLayout(fields);
    // A pixel above and below: a date box's Setup button stands out of its box by one.
    m_grid->setContentsMargins(0, 1, 0, 1);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(8);
    auto* saveBtn = new btn(QStringLiteral("cmdsave"), this, QStringLiteral("&Save"));
    auto* exitBtn = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    // Without this, Enter in a box could press Save; here it is meant to move to the next field.
    for (btn* b : {saveBtn, exitBtn}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    connect(saveBtn, &QPushButton::clicked, this, [this] { save(); });
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveBtn);
    buttons->addWidget(exitBtn);
    QVBoxLayout* body = headedBody(this, m_heading);
    body->addWidget(new ScreenScroll(fields, this), 1);
    body->addSpacing(6);
    body->addLayout(buttons);
}

void MasterEntryBase::setHeading(const QString& text)
{
    m_heading->setText(text);
}

// A null caption and an empty one differ. QString() means no label and lets the field span both
// columns, while "" makes an empty label and keeps the field in the second column.
void MasterEntryBase::addRow(const QString& caption, QWidget* field, const QString& labelName)
{
    const int row = m_grid->rowCount();
    if (caption.isNull()) {
        m_grid->addWidget(field, row, 0, 1, 2);
        return;
    }
    const QString name = labelName.isEmpty() ? QStringLiteral("lbl") + field->objectName() : labelName;
    m_grid->addWidget(new lbl(name, this, caption), row, 0);
    m_grid->addWidget(field, row, 1);
}

void MasterEntryBase::addField(QWidget* field)
{
    m_grid->addWidget(field, m_grid->rowCount(), 1);
}

QLineEdit* MasterEntryBase::textField(const QString& column, int maxLength, bool upper)
{
    auto* b = new QLineEdit(this);
    b->setObjectName(QStringLiteral("txt") + column.toLower());
    b->setMaxLength(maxLength);
    b->setMinimumWidth(maxLength > 20 ? 320 : 120);
    if (upper) upperCaseBox(b);
    enterMovesOn(b);
    // Being in m_bound is what makes a box take part in clearing, filling and saving. The kind
    // letter must match the widget, because the loops over m_bound cast by it unchecked: t and n
    // are QLineEdit, c is QCheckBox, l is QComboBox.
    m_bound.append({column, b, 't'});
    return b;
}

QLineEdit* MasterEntryBase::numberField(const QString& column, int digits, int decimals)
{
    auto* b = new QLineEdit(this);
    b->setObjectName(QStringLiteral("txt") + column.toLower());
    // Leaves room for the decimal point: 8 digits with 2 decimals allow 11 characters, 8 digits
    // without decimals allow 8.
    b->setMaxLength(digits + (decimals > 0 ? decimals + 1 : 0));
    b->setMaximumWidth(120);
    b->setAlignment(Qt::AlignRight);
    numberMask(b, digits, decimals);
    enterMovesOn(b);
    m_bound.append({column, b, 'n', decimals});
    return b;
}

QCheckBox* MasterEntryBase::checkField(const QString& column, const QString& caption)
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QStringLiteral("chk") + column.toLower());
    m_bound.append({column, c, 'c'});
    return c;
}

// The value saved is the position in the list plus firstValue: with firstValue 1 the third item is
// stored as 3. Reordering `items` changes the meaning of stored rows.
QComboBox* MasterEntryBase::choiceField(const QString& column, const QStringList& items, int firstValue)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QStringLiteral("cmb") + column.toLower());
    c->addItems(items);
    enterMovesOn(c);
    m_bound.append({column, c, 'l', 0, firstValue});
    return c;
}

// Null when no text field is bound to the definition's name column; the callers then work with an
// empty name or no box. The pointer leads into m_bound, so do not keep it while fields are still
// being added.
const MasterEntryBase::Bound* MasterEntryBase::nameBinding() const
{
    for (const Bound& b : m_bound)
        if (b.kind == 't' && b.column.compare(m_def.nameColumn, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
}

void MasterEntryBase::clearFields()
{
    for (const Bound& b : m_bound) {
        switch (b.kind) {
        case 't': static_cast<QLineEdit*>(b.widget)->clear(); break;
        case 'n': static_cast<QLineEdit*>(b.widget)->setText(Decimal().toString(b.decimals)); break;
        case 'c': static_cast<QCheckBox*>(b.widget)->setChecked(false); break;
        case 'l': static_cast<QComboBox*>(b.widget)->setCurrentIndex(0); break;
        }
    }
}

void MasterEntryBase::fillFields(ResultSet* r)
{
    for (const Bound& b : m_bound) {
        switch (b.kind) {
        case 't': static_cast<QLineEdit*>(b.widget)->setText(r->text(b.column).trimmed()); break;
        case 'n': static_cast<QLineEdit*>(b.widget)->setText(r->num(b.column).toString(b.decimals)); break;
        case 'c': static_cast<QCheckBox*>(b.widget)->setChecked(r->logical(b.column)); break;
        case 'l': {
            auto* c = static_cast<QComboBox*>(b.widget);
            // Undoes the offset of choiceField(): a stored 3 with first value 1 selects position
            // 2. A value outside the items, such as 0 in the same list (position -1), selects the
            // first item.
            const long long i = r->num(b.column).toLongLong() - b.first;
            c->setCurrentIndex(i >= 0 && i < c->count() ? int(i) : 0);
            break;
        }
        }
    }
}

QVariantMap MasterEntryBase::fieldValues() const
{
    QVariantMap v;
    for (const Bound& b : m_bound) {
        // The keys are lower case whatever the spelling in the binding, so two bindings that
        // differ only in case would share one entry.
        const QString name = b.column.toLower();
        switch (b.kind) {
        case 't': v.insert(name, static_cast<QLineEdit*>(b.widget)->text()); break;
        case 'n': v.insert(name, QVariant::fromValue(Decimal::fromString(static_cast<QLineEdit*>(b.widget)->text().trimmed()))); break;
        case 'c': v.insert(name, static_cast<QCheckBox*>(b.widget)->isChecked()); break;
        case 'l': v.insert(name, static_cast<QComboBox*>(b.widget)->currentIndex() + b.first); break;
        }
    }
    return v;
}

void MasterEntryBase::collect(ValueBag& bag) const
{
    const QVariantMap v = fieldValues();
    // A column called name is stored as NAME1. A statement program has to use that form to reach
    // the value of a box.
    for (auto it = v.cbegin(); it != v.cend(); ++it) bag.set(it.key().toUpper() + u'1', it.value());
}

QString MasterEntryBase::typedName() const
{
    const Bound* b = nameBinding();
    return b ? static_cast<QLineEdit*>(b->widget)->text() : QString();
}

QWidget* MasterEntryBase::nameBox() const
{
    const Bound* b = nameBinding();
    return b ? b->widget : nullptr;
}

void MasterEntryBase::clearName()
{
    if (const Bound* b = nameBinding()) static_cast<QLineEdit*>(b->widget)->clear();
}

// An invalid, empty or non-numeric hand-over value gives 0, as toLongLong() does when it cannot
// convert.
qint64 MasterEntryBase::editedId() const
{
    return code21.toString().trimmed().toLongLong();
}

void MasterEntryBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // load() sets the flag, so showing the dialog again does not overwrite what was typed. Filling
    // waits until here because the fields added by a derived constructor must be bound first.
    if (m_loaded) return;
    sideCommandsByClick(this, {QStringLiteral("cmdsave"), QStringLiteral("cmdexit")});
    load();
    // Watched from here on: what the first filling did is no typing.
    m_work = new TypedWork(this);
}

// Exit, Esc and closing the window all come through here, so typed work is asked about in one
// place. A save closes with accept() and is not asked. Before the first show there is no m_work
// and nothing to lose.
void MasterEntryBase::reject()
{
    if (m_work && !m_work->mayLeave(typedName())) return;
    QDialog::reject();
}

// Enter on the number pad carries the keypad modifier and counts as plain Enter. With Ctrl, Shift
// or Alt, or with the focus on something other than these box types, the key goes on to QDialog.
void MasterEntryBase::keyPressEvent(QKeyEvent* e)
{
    // Enter that a box of the screen leaves unused moves on, as it does from the bound boxes.
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
    QWidget* f = focusWidget();
    if (enter && f && (qobject_cast<QLineEdit*>(f) || qobject_cast<QComboBox*>(f) || qobject_cast<QAbstractSpinBox*>(f))) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void MasterEntryBase::load()
{
    m_loaded = true;
    // Clearing comes first, so an add starts from empty boxes and an edit whose row cannot be read
    // shows nothing left from an earlier filling.
    clearFields();
    if (!addmode) {
        Connection* c = company();
        const QString alias = m_def.entry;
        // All columns are read and the boxes take theirs by name, so a newly bound field needs no
        // change here as long as the table has its column.
        if (!c || c->query(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(m_def.table, m_def.keyColumn, idText(editedId())), alias) < 0) {
            msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        } else if (ResultSet* r = rs(alias); r && r->rowCount() > 0) {
            r->first();
            fillFields(r);
        }
        unUSE(alias);
    }
    // Null during the first filling, since showEvent() creates it afterwards. When load() is
    // called again, the reset keeps the newly filled values from counting as typed.
    if (m_work) m_work->reset();
    if (QWidget* n = nameBox()) n->setFocus(Qt::OtherFocusReason);
}

// save() calls this inside its transaction; a result that is not ok makes that transaction fail
// with the result's error as the reason.
StmtResult MasterEntryBase::write(const ValueBag& bag)
{
    const QString program = addmode ? m_def.insProgram : m_def.updProgram;
    return runStatementProgram(program, bag, QStringLiteral("Application"));
}

void MasterEntryBase::afterAdd()
{
    if (QWidget* n = nameBox()) n->setFocus(Qt::OtherFocusReason);
}

// Each return of false comes before anything is cleared or closed, so the user can correct the
// entry and save again.
bool MasterEntryBase::save()
{
    ValueBag bag;
    // The boxes are read before the checks run. A value that ownChecks() writes into a box would
    // therefore not reach this bag.
    collect(bag);
    const QString name = typedName();
    if (m_def.blankCheck && name.trimmed().isEmpty()) {
        msg::error(m_def.blankName, m_def.blankTitle);
        if (QWidget* n = nameBox()) n->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // ownChecks() runs once, before or after the duplicate check as the definition says. The order
    // decides which message appears first when both would object.
    if (!m_def.checksAfterDuplicate && !ownChecks()) return false;
    bag.set(QStringLiteral("timeStmp"), tin(Decimal(static_cast<long long>(TIMESTAMP()))));
    if (!masterDuplicateCheck(m_def, name, addmode, editedId(), nameBox())) return false;
    if (m_def.checksAfterDuplicate && !ownChecks()) return false;
    if (!addmode) bag.set(QStringLiteral("id1"), editedId());
    const bool ok = inOneTransaction([&](Connection*, QString* why) {
        const StmtResult r = write(bag);
        if (!r.ok()) *why = r.error;
        return r.ok();
    });
    // inOneTransaction() has already shown the reason, so no second message is given.
    if (!ok) return false;
    if (m_work) m_work->reset();
    saved();
    // After an add from a master list the screen stays open for the next one: only the name is
    // cleared here, and the other boxes keep their contents. An add opened from elsewhere closes,
    // as does an edit or a definition with closeAfterAdd.
    if (addmode && !m_def.closeAfterAdd) {
        clearName();
        if (frmmaster) afterAdd();
        else accept();
    } else {
        accept();
    }
    return true;
}
