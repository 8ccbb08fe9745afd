/*
 * Runs a modal browser that holds one voucher uid, m_invuid, and moves, finds, guards or hands on
 * that uid before a list's showVoucher() reads and displays it. A button, shortcut or key row ends
 * in step(), which lets getuid() pick the next uid from an order list or a server function and
 * then redisplays. Command rows pass through runCommandSteps(), which checks, hands over, opens a
 * screen or does the row's work, and redisplays as the row asks. A list calls takeMode() before
 * applyMode(), and sets its stepping before the first step. Failed reads go to the log, not to the
 * screen.
 */
#include "voucherlist.h"
#include "tdspur.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "keycodes.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screenfit.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "stepping.h"

#include <QBoxLayout>
#include <QHash>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QShortcut>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtDebug>

namespace {

class ClearOnFocus : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the box still handle the focus event itself, so the cursor and the
    // focus frame appear as usual after the text is cleared.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched)) box->clear();
        return false;
    }
};

} // namespace

// Builds the buttons and two empty holders, commandBar and findPage. Neither is put in a layout of
// the screen here, so the list places them itself.
VoucherList::VoucherList(const QString& name, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    setModal(true);
    commandBar = new QWidget(this);
    commandBar->setObjectName(QStringLiteral("commandBar"));
    auto* bar = new QHBoxLayout(commandBar);
    bar->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const char* objectName, const QString& caption) {
        auto* b = new QPushButton(caption, commandBar);
        b->setObjectName(QLatin1String(objectName));
        // In a dialog a push button is auto-default unless told otherwise, and Enter in a text box
        // would then press one of them.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    btnFirst = button("btnFirst", QStringLiteral("First"));
    btnPrev = button("btnPrev", QStringLiteral("Prev."));
    btnNext = button("btnNext", QStringLiteral("Next"));
    btnLast = button("btnLast", QStringLiteral("Last"));
    btnAdd = button("btnAdd", QStringLiteral("Add"));
    btnEdit = button("btnEdit", QStringLiteral("Edit"));
    btnDelete = button("btnDelete", QStringLiteral("Delete"));
    btnPrint = button("btnPrint", QStringLiteral("Print"));
    btnExit = button("btnExit", QStringLiteral("Exit"));
    findPage = new QWidget(this);
    findPage->setObjectName(QStringLiteral("findPage"));

    connect(btnFirst, &QPushButton::clicked, this, [this] { step(QStringLiteral("FST")); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { step(QStringLiteral("PRV")); });
    connect(btnNext, &QPushButton::clicked, this, [this] { step(QStringLiteral("NXT")); });
    connect(btnLast, &QPushButton::clicked, this, [this] { step(QStringLiteral("LST")); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // Home and End go to the first and the last voucher as their buttons do (nothing where the
    // mode took the buttons away). They have no screen key code: shortcuts of this screen, which
    // a text box keeps for its own cursor.
    for (const auto& [key, b] : {std::pair{Qt::Key_Home, btnFirst}, {Qt::Key_End, btnLast}}) {
        // The shortcut goes through click(), which does nothing on a disabled button, so
        // applyMode() also switches off Home and End.
        auto* s = new QShortcut(QKeySequence(key), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, b, &QPushButton::click);
    }
    // The key table is read at each key press, so a list may set or replace it after construction.
    m_keyFilter = new ScreenKeyFilter(this, [this](int code) { return handleKey(code); });
}

VoucherList::~VoucherList() = default;

// Bill-wise is tested first and wins when both flags are set. Both edit modes start on the
// handed-over uid21; an ordinary list starts on -99, no voucher, until something steps or finds.
void VoucherList::takeMode()
{
    const HandOver& h = handover();
    if (h.OlgrEditMode) {
        m_mode = Mode::BillWise;
        m_invuid = h.uid21;
    } else if (h.LedgerEditMode) {
        m_mode = Mode::Ledger;
        m_invuid = h.uid21;
    } else {
        m_mode = Mode::Ordinary;
        m_invuid = -99;
    }
}

// Turns the optional values into the filter list, leaving out negative ones: series 3 without a
// unit gives {3}; no series, unit 12 and autogen 1 give {12, 1}. The autogen flag goes in only
// together with a unit.
void VoucherList::setStepping(const QString& function, qint64 bookId, int series, qint64 unit, int autogen)
{
    QVector<qint64> filters;
    if (series >= 0) filters << series;
    if (unit >= 0) filters << unit << autogen;
    setStepping(function, bookId, filters);
}

void VoucherList::setStepping(const QString& function, qint64 bookId, const QVector<qint64>& filters)
{
    // m_ordered is left as it is: getuid() looks at it first, so an order list set earlier keeps
    // precedence over this function.
    m_function = function;
    m_bookId = bookId;
    m_filters = filters;
}

void VoucherList::setSteppingOrder(QVector<qint64> uids)
{
    m_ordered = true;
    m_pastEnd = false;
    m_order = std::move(uids);
}

void VoucherList::setSteppingOrder(QVector<qint64> uids, bool pastEnd)
{
    setSteppingOrder(std::move(uids));
    // Must follow the call above, which resets m_pastEnd to false.
    m_pastEnd = pastEnd;
}

// Changes m_invuid only and shows nothing; step() does the display. True means the lookup worked,
// not that the voucher changed: at either end of the list it answers true and stays.
bool VoucherList::getuid(const QString& button)
{
    if (m_ordered) {
        // With the order {5, 8, 9} and 8 shown, PRV gives 5 and NXT gives 9; a further NXT stays
        // on 9. A uid not in the list has position -1, which is why NXT asks for at >= 0:
        // otherwise -1 + 1 would jump to the first voucher.
        const qsizetype at = m_order.indexOf(m_invuid);
        if (button == u"FST") m_invuid = m_order.isEmpty() ? -99 : m_order.first();
        else if (button == u"LST") m_invuid = m_order.isEmpty() ? -99 : m_order.last();
        else if (button == u"PRV" && at > 0) m_invuid = m_order[at - 1];
        else if (button == u"PRV" && at < 0 && m_pastEnd && !m_order.isEmpty()) m_invuid = m_order.last();
        else if (button == u"NXT" && at >= 0 && at + 1 < m_order.size()) m_invuid = m_order[at + 1];
        return true;
    }
    if (m_function.isEmpty()) return false;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const QString branch = tin(ctx().branchcode.trimmed().toLongLong());
    // The six arguments a stepping function may take, keyed by parameter name, so a known function
    // can have them in its own order. A blank branch code converts to 0.
    const QHash<QString, QString> common{{QStringLiteral("unq2"), tin(m_invuid)},
                                         {QStringLiteral("brnch"), branch},
                                         {QStringLiteral("btnid"), sqlq(button)},
                                         {QStringLiteral("InvBkCode"), tin(m_bookId)},
                                         {QStringLiteral("begdate"), sqlq(dtos(ctx().dtbegfyr))},
                                         {QStringLiteral("enddate"), sqlq(dtos(ctx().dtendfyr))}};
    QStringList args;
    int filter = 0;
    // Names found in `common` take their value from there, and each other name takes the next
    // filter. Missing filters become 0: two filter names with filters {3} get 3 and 0. The order
    // of m_filters must therefore follow the function's declaration.
    if (const SteppingFunction* f = findSteppingFunction(m_function)) {
        // The function's own order: a filter ("name:TYPE:column") takes the next filter value.
        for (const QString& p : QString::fromLatin1(f->params).split(u' ', Qt::SkipEmptyParts)) {
            if (common.contains(p)) args << common.value(p);
            else args << tin(filter < m_filters.size() ? m_filters[filter++] : 0);
        }
    } else {
        // For a function without a declaration the six common arguments come first in this fixed
        // order, followed by the filters as given.
        for (const char* p : {"unq2", "brnch", "btnid", "InvBkCode", "begdate", "enddate"}) args << common.value(QLatin1String(p));
        for (qint64 v : std::as_const(m_filters)) args << tin(v);
    }
    const QString sql = QStringLiteral("select %1(%2) as uid").arg(m_function, args.join(u", "));
    // The answer straight from the server's row: a landed set of one value cost more than the call.
    qint64 uid = 0;
    bool answered = false;
    // A negative result is a failed call; no row or a null uid counts as a failure too. In these
    // cases m_invuid keeps its value.
    if (c->forEachRow(sql, [&](const RawRow& r) {
            uid = r.integer(0);
            answered = !r.isNull(0);
        }) < 0 || !answered) {
        qWarning().noquote() << "voucher list: stepping failed:" << c->lastError() << sql;
        return false;
    }
    // -99 is the server's answer for no such voucher. By default the list stays where it is, as
    // when Next is pressed on the last voucher.
    if (uid != -99 || m_noneAnswerShown) m_invuid = uid;
    return true;
}

// Call it once for a list: the connections add up, and a second call would make one click run the
// work twice.
void VoucherList::ownCommandBar(const std::function<void()>& add, const std::function<void()>& edit, const std::function<void()>& del)
{
    auto* bar = static_cast<QHBoxLayout*>(commandBar->layout());
    const std::pair<QPushButton*, const char*> order[] = {{btnAdd, "Add (F2)"},          {btnEdit, "Edit (F3)"},
                                                          {btnDelete, "Del (F4)"},      {btnFirst, "First (Home)"},
                                                          {btnLast, "Last (End)"},      {btnPrev, "Prev (PgUp)"},
                                                          {btnNext, "Next (PgDwn)"},   {btnExit, "Exit"}};
    // Removing and adding again moves a button to the end, so after the loop the eight stand in
    // table order. Print is not among them and ends up in front of Add.
    for (const auto& [b, caption] : order) {
        bar->removeWidget(b);
        bar->addWidget(b);
        b->setText(QLatin1String(caption));
    }
    connect(btnAdd, &QPushButton::clicked, this, add);
    connect(btnEdit, &QPushButton::clicked, this, edit);
    connect(btnDelete, &QPushButton::clicked, this, del);
    // Replaces the whole key table, so rows set earlier are gone and a later setKeyTable() drops
    // these.
    setKeyTable({
        {keycode::F2, [] { return true; }, add},
        {keycode::F3, [] { return true; }, edit},
        {keycode::F4, [] { return true; }, del},
        {keycode::PgUp, [] { return true; }, [this] { step(QStringLiteral("PRV")); }},
        {keycode::PgDn, [] { return true; }, [this] { step(QStringLiteral("NXT")); }},
    });
}

// The answer of getuid() is not needed: after a failed lookup m_invuid is unchanged and the same
// voucher is read and shown again.
void VoucherList::step(const QString& button)
{
    getuid(button);
    showVoucher();
}

void VoucherList::showOrLast(qint64 uid)
{
    m_invuid = uid;
    showVoucher();
    // Asked after the display, so a list that overrides voucherShown() can answer by what
    // showVoucher() found. With the default test a uid of 0 or -99 leads to the last voucher.
    if (!voucherShown()) step(QStringLiteral("LST"));
}

bool VoucherList::read(const QString& sql, const QString& name) const
{
    Connection* c = Connection::get(ctx().compcn);
    // Only a negative result is a failure; a read that finds no rows succeeds.
    if (c && c->query(sql, name) >= 0) return true;
    qWarning().noquote() << objectName() << "read failed:" << (c ? c->lastError() : QString()) << sql;
    local::unUSE(name);
    return false;
}

bool VoucherList::read(const QStringList& sqls, const QStringList& names) const
{
    Connection* c = Connection::get(ctx().compcn);
    // One round trip for the whole batch. Lists of different length skip it and go to the single
    // reads below, which stop at the shorter list.
    if (c && sqls.size() == names.size() && c->query(sqls.join(QStringLiteral(";\n")), names) >= 0) return true;
    bool all = true;
    // read() stands before && so that it runs even after an earlier one failed; the other way
    // round the first failure would skip the rest.
    for (qsizetype i = 0; i < sqls.size() && i < names.size(); ++i) all = read(sqls[i], names[i]) && all;
    return all;
}

// No connection, a failed read, no row and a null value all come back as an empty string, so a
// caller cannot tell them apart. A missing value without an error text is not logged.
QString VoucherList::one(const QString& sql) const
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {};
    const QVariant v = c->scalar(sql);
    if (!v.isValid() && !c->lastError().isEmpty()) qWarning().noquote() << objectName() << "read failed:" << c->lastError() << sql;
    return v.toString();
}

// A ledger list keeps Edit, Delete, Print and Exit; a bill-wise list keeps Print and Exit. Nothing
// here shows a button again, so the mode must be settled first.
void VoucherList::applyMode()
{
    if (m_mode == Mode::Ordinary) return;
    for (QWidget* w : {static_cast<QWidget*>(btnLast), static_cast<QWidget*>(btnAdd), static_cast<QWidget*>(btnNext),
                       static_cast<QWidget*>(btnPrev), static_cast<QWidget*>(btnFirst), findPage}) {
        w->hide();
        // Hiding alone is not enough: runCommandObject() and click() look at the enabled state.
        w->setEnabled(false);
    }
    if (m_mode == Mode::BillWise) {
        for (QPushButton* b : {btnEdit, btnDelete}) {
            b->hide();
            b->setEnabled(false);
        }
    }
}

bool VoucherList::handleKey(int code) { return runKeyTable(m_keys, code); }

void VoucherList::openVoucherSearch(qint64 book, const QString& subtype, int option, int series)
{
    // The record must be filled before runScreen(). Through formName1 the search can reach this
    // list as a VoucherBrowser, set its uid and have it shown. NonGst1 keeps its former value when
    // no series is given.
    HandOver& h = handover();
    h.olduid1 = m_invuid;
    h.bkcode21 = QString::number(book);
    h.bkSub21 = subtype;
    h.formName1 = this;
    h.defaopt21 = option;
    if (series >= 0) h.NonGst1 = series;
    runScreen(QStringLiteral("forms\\inv\\invsearch"));
}

// The checks run from the cheapest to those that may show a message, and the first refusal leaves
// without hand-over or redisplay.
bool VoucherList::runCommandSteps(bool offered, bool needsVoucher, const QString& rights, bool guarded,
                                  const std::function<void()>& handover, const QString& module, CommandAfter after,
                                  const std::function<bool()>& work)
{
    if (!offered) return false;
    if (needsVoucher && !voucherShown()) return false;
    if (!rights.isEmpty() && !getrights(ctx().usercd, commandMenu(), rights)) return false;
    if (guarded && !dateGuard()) return false;
    // Here `handover` is the row's function, which hides the global handover() of the same name.
    if (handover) handover();
    // Kept because the opened screen or the work may change m_invuid through setInvuid(); Return
    // puts it back before the display.
    const qint64 before = m_invuid;
    bool done = true;
    if (work) done = work();
    else if (!module.isEmpty()) done = runScreen(module);
    if (after == CommandAfter::Return) m_invuid = before;
    // Runs even when the work or the screen answered false, so the card shows the voucher as it
    // now stands.
    if (after != CommandAfter::Nothing) showVoucher();
    return done;
}

bool VoucherList::passGuard(GuardKind kind, const QString& text, const QString& title, bool rightsOnYes) const
{
    switch (kind) {
    case GuardKind::Stop:
        msg::error(text, title);
        return false;
    case GuardKind::Inform:
        msg::info(text, title);
        return true;
    case GuardKind::Ask:
        if (!msg::confirm(text, title, true)) return false;
        // Rights are looked up only after Yes, so a clerk who says No sees no rights refusal.
        return !rightsOnYes || getrights(ctx().usercd, commandMenu(), rightslv::kDelete);
    }
    return false;
}

bool VoucherList::showFirstOf(const QString& table, qint64 book, const QString& match, const QString& notFound,
                              const std::function<void(const QString&)>& refuse, const QString& order)
{
    Connection* c = Connection::get(ctx().compcn);
    // `match` is pasted in as a condition behind AND, so one that contains OR needs its own
    // parentheses. All parts go in by a single arg() call, which keeps a percent sign with a digit
    // inside `match` from being taken for a place marker.
    const QString sql = QStringLiteral("SELECT uid FROM %1 WHERE id_mbook = %2 AND id_mbrnch = %3 AND %4 %5 LIMIT 1")
                            .arg(table, tin(book), tin(ctx().branchcode.trimmed().toLongLong()), match,
                                 order.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + order);
    const QVariant uid = c && !table.isEmpty() ? c->scalar(sql) : QVariant();
    // A missing connection or an empty table name also ends here. The shown voucher stays as it
    // was.
    if (!uid.isValid()) {
        if (c && !c->lastError().isEmpty()) qWarning().noquote() << objectName() << "find failed:" << c->lastError() << sql;
        refuse(notFound);
        return false;
    }
    m_invuid = uid.toLongLong();
    showVoucher();
    return true;
}

QString VoucherList::numberValue(const QString& typed)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*([-+]?[0-9]*\\.?[0-9]*)"));
    // The pattern also matches an empty lead, so there is always a capture. " -3.5kg" gives -3.5
    // and "1,200" gives 1, as the comma ends the number.
    return tn(Decimal::fromString(lead.match(typed).captured(1)), 20, 4);
}

void VoucherList::clearOnFocus(QLineEdit* box)
{
    // One filter object serves all boxes of the list and goes with it. Installing it twice on a
    // box does no harm, since Qt keeps a single entry.
    if (!m_clearOnFocus) m_clearOnFocus = new ClearOnFocus(this);
    box->installEventFilter(m_clearOnFocus);
}

void VoucherList::setNavigationCaptions()
{
    btnFirst->setText(QStringLiteral("&First"));
    btnLast->setText(QStringLiteral("&Last"));
    btnPrev->setText(QStringLiteral("Pre&v. (Pg.Up)"));
    btnNext->setText(QStringLiteral("&Next (Pg.Dn)"));
    btnExit->setText(QStringLiteral("E&xit"));
}

// `box` must sit directly in its parent's layout, not in a nested one, because its position is
// looked up there.
QPushButton* VoucherList::addFindButton(QLineEdit* box, const QString& object, const std::function<void()>& find)
{
    auto* b = new QPushButton(QStringLiteral("Find"), box->parentWidget());
    b->setObjectName(object);
    b->setAutoDefault(false);
    QLayout* l = box->parentWidget()->layout();
    if (auto* row = qobject_cast<QBoxLayout*>(l)) {
        row->insertWidget(row->indexOf(box) + 1, b);
    } else if (auto* grid = qobject_cast<QGridLayout*>(l)) {
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(box), &r, &c, &rs, &cs);
        // The column after the box's whole span: a box in column 1 that spans 2 columns gets its
        // button in column 3.
        grid->addWidget(b, r, c + cs);
    }
    connect(b, &QPushButton::clicked, this, find);
    return b;
}

void VoucherList::setOffered(QPushButton* b, bool on)
{
    b->setVisible(on);
    b->setEnabled(on);
}

// A row without a button in the map counts as live, so a command that has only a key can still
// run.
bool VoucherList::buttonLive(QPushButton* b) { return !b || b->isEnabled(); }

QPushButton* VoucherList::commandButton(const QString& object, const QString& caption, CommandWhere where, const CommandPlaces& places,
                                        const std::function<void(const QString&)>& run, bool connectIt)
{
    const QHash<QString, QPushButton*> shell{{QStringLiteral("btnAdd"), btnAdd}, {QStringLiteral("btnEdit"), btnEdit},
                                             {QStringLiteral("btnDelete"), btnDelete}, {QStringLiteral("btnPrint"), btnPrint}};
    // The shell's four buttons are reused by object name and stay where they are; `where` matters
    // only for the others.
    QPushButton* b = shell.value(object);
    if (!b) {
        QWidget* parent = where == CommandWhere::Find ? findPage
                          : where == CommandWhere::Header && places.header ? places.header->parentWidget()
                                                                          : commandBar;
        b = new QPushButton(parent);
        b->setObjectName(object);
        b->setAutoDefault(false);
        // A row whose place was not supplied falls through to the command bar, just before Exit.
        // Adding a button to that layout also makes the bar its parent.
        if (where == CommandWhere::Find && places.find) places.find(b);
        else if (where == CommandWhere::Header && places.header) places.header->addWidget(b, places.header->rowCount(), 0);
        else if (auto* bar = qobject_cast<QBoxLayout*>(commandBar->layout())) bar->insertWidget(bar->indexOf(btnExit), b);
    }
    // `run` and `object` are captured by value, because the references end with this call while
    // the connection lives on.
    if (connectIt) connect(b, &QPushButton::clicked, this, [run, object] { run(object); });
    b->setText(caption);
    return b;
}

// `values` must match the question marks of `match` in number and order. There is no ordering, so
// with several matches the server decides which one is shown.
bool VoucherList::showFirstOfBound(const QString& table, qint64 book, const QString& match, const QVariantList& values,
                                   const QString& notFound, const std::function<void(const QString&)>& refuse)
{
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = QStringLiteral("SELECT uid FROM %1 WHERE id_mbook = %2 AND id_mbrnch = %3 AND %4 LIMIT 1")
                            .arg(table, tin(book), tin(ctx().branchcode.trimmed().toLongLong()), match);
    QVariant uid;
    if (c && !table.isEmpty()) {
        QSqlQuery q(c->db());
        bool ran = q.prepare(sql);
        for (const QVariant& v : values) q.addBindValue(v);
        // exec() is skipped after a failed prepare, so the logged error is the one from prepare.
        ran = ran && q.exec();
        if (!ran) qWarning().noquote() << objectName() << "find failed:" << q.lastError().text() << sql;
        else if (q.next()) uid = q.value(0);
    }
    // A valid variant can still hold a database null, which would otherwise turn into uid 0.
    if (!uid.isValid() || uid.isNull()) {
        refuse(notFound);
        return false;
    }
    m_invuid = uid.toLongLong();
    showVoucher();
    return true;
}

bool VoucherList::billAdjustedElsewhere(qint64 party, qint64 book) const
{
    // The voucher's own bill-wise row names the bill; other books' rows of the party against it.
    const QString p = tin(party), b = tin(book), uid = tin(m_invuid);
    // The inner select takes bill number and date from the voucher's own row. Without such a row
    // the join is empty and the result is count 0 and sum 0, that is, not adjusted. A null number
    // or date matches nothing, as = is not true for nulls.
    const QString sql = QStringLiteral(
        "select count(o.amt), coalesce(sum(o.amt), 0) from olgr o join (select bn, bndt from olgr where id_mas = %1 and id_mbook = %2 "
        "and uid = %3 limit 1) b on o.bn = b.bn and o.bndt = b.bndt where o.id_mas = %1 and o.id_mbook <> %2 and o.uid <> %3")
                            .arg(p, b, uid);
    Connection* c = Connection::get(ctx().compcn);
    qint64 rows = 0;
    Decimal sum;
    if (!c || c->forEachRow(sql, [&](const RawRow& r) {
            rows = r.integer(0);
            sum = r.decimal(1);
        }) < 0) {
        qWarning().noquote() << objectName() << "bill-wise rows not read:" << (c ? c->lastError() : QString()) << sql;
        return false;
    }
    // Rows that cancel out do not count: 500 and -500 give 2 rows but a sum of 0, so the answer is
    // false.
    return rows != 0 && !sum.isZero();
}

// An unreadable state is not None, so it counts as deducted here as well.
bool VoucherList::tdsDeducted(qint64 book) const { return ttdslState(m_invuid, book) != TtdslState::None; }

// A deduction that cannot be read is taken as held by a challan: the voucher is not deleted.
bool VoucherList::tdsChallanMade(qint64 book) const
{
    // Read once into `s`, so both comparisons judge the same answer.
    const TtdslState s = ttdslState(m_invuid, book);
    return s == TtdslState::InChallan || s == TtdslState::Unknown;
}

void VoucherList::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A screen can be shown more than once; it is fitted on the first showing only, so a later one
    // keeps the size and place it has.
    if (m_placed) return;
    m_placed = true;
    fitToRoom(this, true);
}
