/*
 * Picks accounts and prints address stickers for them, through three local result sets that are
 * found by name. The first show reads the accounts once from the company connection into kAll. A
 * filter run copies the matching rows into kFilter, the candidate list, and the add buttons copy
 * rows from there into kSelected, which printing and viewing use. The further filter screen
 * narrows kAll itself, so rows it drops stay out of later filter runs until a new screen reads the
 * accounts again. load() has to come first, because it creates the sets that the other steps look
 * up.
 */
#include "masacc_sticker.h"
#include "masterbase.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "printlayout.h"
#include "resultset.h"
#include "screens.h"
#include "sticker.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

const QString kAll = QStringLiteral("allmaslist");
const QString kFilter = QStringLiteral("masfilterlist");
// May hold the same account several times, one row per sticker wanted.
const QString kSelected = QStringLiteral("masselected");
const QString kLayout = QStringLiteral("labels\\master");
// Used for the count line only; it does not set the layout's own page size, so the two have to
// agree.
constexpr int kPerPage = 16;

// The sticker row, in its order; the first five are the columns the lists show.
const QString kStickerSql = QStringLiteral(
    "SELECT m.name, m.add1, m.add2, m.city, 0 AS cnt, m.add3, m.id_magt, m.id_msch, m.disct, m.pin, m.phone1, "
    "m.phone2, m.id, m.id_magm, IF(c.id IS NULL, m.courier, c.name) AS courier, m.sadd1, m.sadd2, m.sadd3, m.scity, "
    "m.sdisct, m.spin, m.sphone1, m.sphone2, m.pstate FROM mas m LEFT JOIN mcourier c ON c.id = m.id_mcourier "
    "ORDER BY m.name");

// The address columns and the second-address columns that replace them.
const char* const kSecondAddress[][2] = {{"add1", "sadd1"}, {"add2", "sadd2"},   {"add3", "sadd3"},     {"city", "scity"},
                                         {"disct", "sdisct"}, {"pin", "spin"}, {"phone1", "sphone1"}, {"phone2", "sphone2"}};

// The filters: tick box, caption, lookup, its result set, its query and the sticker column it
// compares (an id, or a name compared trimmed).
struct Filter {
    const char* tick;
    const char* caption;
    const char* list;
    const char* alias;
    const char* sql;
    const char* column;
    // True for city and state, because the sticker query carries them as names with no id to
    // compare.
    bool byName;
};
// The order here is the order of the rows on the screen. The constructor, load() and applyFilter()
// all loop over this table, so a further filter needs just an entry here, provided that its column
// is in kStickerSql.
const Filter kFilters[] = {
    {"chkschwise", "Schedule Wise", "lstsch", "stkmsch", "SELECT name, id FROM msch ORDER BY name", "id_msch", false},
    {"chkagtwise", "Agent Wise", "lstagt", "stkmagt", "SELECT name, id FROM magt ORDER BY name", "id_magt", false},
    {"chkgrpwise", "A/c Group Wise", "lstgrp", "stkmagm", "SELECT name, id FROM magm ORDER BY name", "id_magm", false},
    {"chkcitywise", "City Wise", "lstcity", "stkmarea", "SELECT name, disct, pin, id FROM marea ORDER BY name", "city", true},
    {"chkstatewise", "State Wise", "lststate", "stkmstates", "SELECT name, id FROM mstates ORDER BY name", "pstate", true},
};

qint64 idOf(ResultSet* r) { return r->num(QStringLiteral("id")).toLongLong(); }

// The rows of `from` that `keep` accepts, in their order.
QVector<QVariantList> rowsOf(ResultSet* from, const std::function<bool(ResultSet*)>& keep)
{
    QVector<QVariantList> rows;
    // The walk moves the set's current record, which others may rely on, so it is remembered here
    // and put back after the loop.
    const int at = from->recno();
    for (from->first(); !from->eof(); from->skip())
        if (keep(from)) rows << from->rowValues();
    from->go(at);
    return rows;
}

// Empties `to` and fills it with `rows` (one local transaction).
void refill(ResultSet* to, const QVector<QVariantList>& rows)
{
    // The rows are values already taken out of their set, so `to` may be the very set they came
    // from. Values are bound by position: `rows` must have the column order of `to`.
    to->zap();
    RowInserter ins(to);
    const int n = to->columns().size();
    for (const QVariantList& v : rows) {
        // value(i) gives an empty variant when a row is shorter than the column list, instead of
        // reading past its end.
        for (int i = 0; i < n; ++i) ins.bindValue(i, v.value(i));
        ins.step();
    }
    ins.finish();
    to->invalidate();
}

} // namespace

// Builds and wires the controls without reading any account; that waits for the first show. The
// object names set here are what tick() and filterList() search for, so they must match the names
// in kFilters and the literals used further down.
masacc_sticker::masacc_sticker(QWidget* parent) : ExitOnlyScreen(parent)
{
    setObjectName(QStringLiteral("masacc_sticker"));
    setWindowTitle(QStringLiteral("Sticker Printing"));
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);

    auto* filters = new QGridLayout;
    int line = 0;
    for (const Filter& f : kFilters) {
        auto* c = new QCheckBox(QString::fromLatin1(f.caption), this);
        c->setObjectName(QString::fromLatin1(f.tick));
        // The city lookup shows name, district and PIN, the first three columns of its query, so
        // that places of the same name can be told apart. The other lookups show the name alone.
        const bool city = QLatin1String(f.column) == u"city";
        dropdownlst* d = entryLookup(this, QString::fromLatin1(f.list), QString::fromLatin1(f.alias), QString::fromLatin1(f.sql),
                                     city ? QStringLiteral("city") : QString(), city ? 3 : 1,
                                     city ? QStringLiteral("160,80,60") : QString());
        d->lostwidth = 200;   // narrower than usual, so the screen fits beside the stickers
        d->setMinimumWidth(200);
        filters->addWidget(c, line, 0);
        filters->addWidget(d, line++, 1);
    }
    left->addLayout(filters);
    auto* filterButtons = new QHBoxLayout;
    // Makes a button, wires it to `fn` and puts it into the layout. It returns the button so that
    // a caller can keep it, as is done for m_view.
    auto command = [this](QBoxLayout* into, const char* name, const char* caption, std::function<void()> fn) {
        auto* b = new btn(QString::fromLatin1(name), this, QString::fromLatin1(caption));
        // In a dialog, Enter presses an auto-default button; switching that off keeps Enter in a
        // field from starting a command.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, fn);
        into->addWidget(b);
        return b;
    };
    command(filterButtons, "cmdfilter", "Apply Filter", [this] { applyFilter(); });
    command(filterButtons, "cmdmorefilter", "&MORE FILTERS", [this] { moreFilters(); });
    left->addLayout(filterButtons);

    m_candidates = new dropdownlst(QStringLiteral("lstcandidates"), this);
    m_candidates->ialias = m_candidates->source = kFilter;
    m_candidates->codevalue = QStringLiteral("id");
    m_candidates->iorder = QStringLiteral("name");
    m_candidates->codesele = true;
    m_candidates->cols = 4;
    m_candidates->colwidth = QStringLiteral("130,60,60,60");
    m_candidates->lostwidth = m_candidates->getwidth = 340;
    m_candidates->lostheight = m_candidates->getheight = 330;
    m_candidates->setMinimumSize(340, 330);
    m_candidates->onInitproc = [this] { m_candidates->setSourcetype(2); };
    left->addWidget(m_candidates);
    auto* addButtons = new QHBoxLayout;
    command(addButtons, "cmdaddsel", "&Add Selected", [this] { addSelected(); });
    command(addButtons, "cmdaddall", "Add All", [this] { addAll(); });
    left->addLayout(addButtons);

    auto* title = new QLabel(QStringLiteral("Selected Accounts"), this);
    title->setObjectName(QStringLiteral("lblselected"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    right->addWidget(title);
    m_selected = new mygrid(QStringLiteral("grdselected"), this);
    m_selected->setRowSource(kSelected, {QStringLiteral("name"), QStringLiteral("add1"), QStringLiteral("add2"),
                                         QStringLiteral("city"), QStringLiteral("cnt")});
    m_selected->cols = 5;
    m_selected->colsheading = QStringLiteral("Name,Address 1,Address 2,City,No.");
    m_selected->colswidth = QStringLiteral("300,200,200,150,50");
    m_selected->setMinimumSize(900, 360);
    right->addWidget(m_selected, 1);
    m_count = new lbl(QStringLiteral("lblcount"), this, QStringLiteral("."));
    m_count->init();
    m_count->setText(QStringLiteral("."));
    right->addWidget(m_count);

    auto* bottom = new QHBoxLayout;
    command(bottom, "cmdremove", "&Remove Selected", [this] { removeSelected(); });
    auto* second = new QCheckBox(QStringLiteral("Second Address Print"), this);
    second->setObjectName(QStringLiteral("chksecond"));
    bottom->addWidget(second);
    m_dos = new QRadioButton(QStringLiteral("DOS MODE"), this);
    m_dos->setObjectName(QStringLiteral("optdos"));
    auto* graphic = new QRadioButton(QStringLiteral("GRAPHIC MODE"), this);
    graphic->setObjectName(QStringLiteral("optgraphic"));
    graphic->setChecked(true);
    auto* mode = new QButtonGroup(this);
    mode->addButton(m_dos);
    mode->addButton(graphic);
    bottom->addWidget(m_dos);
    bottom->addWidget(graphic);
    // Watching m_dos alone is enough: the group is exclusive, so choosing graphic mode switches
    // m_dos off and the slot runs with false. m_view is assigned only further down, and
    // setDosMode() uses it, so m_dos must not be toggled before that.
    connect(m_dos, &QRadioButton::toggled, this, [this](bool on) { setDosMode(on); });
    right->addLayout(bottom);
    auto* print = new QHBoxLayout;
    command(print, "cmdprint", "&Print Stickers", [this] { printStickers(); });
    m_view = command(print, "cmdview", "&View Stickers", [this] { viewStickers(); });
    command(print, "cmdexit", "E&xit", [this] { exitScreen(); });
    right->addLayout(print);
}

masacc_sticker::~masacc_sticker()
{
    for (const QString& s : {kAll, kFilter, kSelected}) unUSE(s);
}

void masacc_sticker::showEvent(QShowEvent* e)
{
    // A screen can be shown more than once; the flag keeps a later show from reading again and
    // emptying the selection.
    if (!m_loaded) load();
    ExitOnlyScreen::showEvent(e);
}

QCheckBox* masacc_sticker::tick(const QString& name) const { return findChild<QCheckBox*>(name); }
dropdownlst* masacc_sticker::filterList(const QString& name) const { return findChild<dropdownlst*>(name); }
QString masacc_sticker::countLine() const { return m_count->text(); }

bool masacc_sticker::load()
{
    // Set before the read, so a failed read is not tried again, with its message, at each later
    // show.
    m_loaded = true;
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(kStickerSql, kAll) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return false;
    }
    // Both local sets take the exact columns of the query, because refill() copies by position and
    // addRow() by column name. No rows are put in here: the candidate list stays empty until a
    // filter is run, even one with no box ticked.
    const QVector<Column> cols = rs(kAll)->columns();
    local::create(kFilter, cols);
    local::create(kSelected, cols);
    m_candidates->setSourcetype(2);
    for (const Filter& f : kFilters) chooseFirst(filterList(QString::fromLatin1(f.list)));
    m_selected->my_init();
    m_selected->requery();
    return true;
}

// Replaces the whole candidate list with the rows of kAll that `keep` accepts, so the result never
// depends on the previous candidates. Rows with id 0 or below are left out whatever `keep` says.
void masacc_sticker::rebuildCandidates(const std::function<bool(ResultSet*)>& keep)
{
    ResultSet* all = rs(kAll);
    ResultSet* into = rs(kFilter);
    if (!all || !into) return;
    refill(into, rowsOf(all, [&keep](ResultSet* r) { return idOf(r) > 0 && keep(r); }));
    m_candidates->setSourcetype(2);
    // Records count from 1. An empty list gives an invalid variant, and then no candidate is
    // chosen.
    const QVariant first = into->rowCount() > 0 ? into->valueAt(1, QStringLiteral("id")) : QVariant();
    if (first.isValid()) m_candidates->setSeleval(first);
}

// Keeps the accounts that pass every ticked filter; with none ticked, all of kAll with an id above
// 0 come back. For example, with the agent of id 7 and the city Surat ticked, a row stays when
// id_magt is 7 and its trimmed city is exactly "Surat"; "SURAT" does not match, as the name
// comparison respects case.
void masacc_sticker::applyFilter()
{
    struct Test {
        QString column;
        bool byName;
        QVariant wanted;
    };
    // The wanted values are read from the lookups once, before the walk, rather than again for
    // each account.
    QVector<Test> tests;
    for (const Filter& f : kFilters) {
        if (!tick(QString::fromLatin1(f.tick))->isChecked()) continue;
        dropdownlst* d = filterList(QString::fromLatin1(f.list));
        if (f.byName) tests.append({QString::fromLatin1(f.column), true, lookupValue(d, QStringLiteral("name")).toString().trimmed()});
        else tests.append({QString::fromLatin1(f.column), false, lookupId(d)});
    }
    rebuildCandidates([&tests](ResultSet* r) {
        for (const Test& t : tests) {
            if (t.byName ? r->text(t.column).trimmed() != t.wanted.toString()
                         : r->num(t.column).toLongLong() != t.wanted.toLongLong())
                return false;
        }
        return true;
    });
}

void masacc_sticker::moreFilters()
{
    runScreen(QStringLiteral("forms\\masters\\masacc_sticker_filter"));
    // The other screen has already cut down kAll, so every remaining row is accepted. The tick
    // boxes of this screen are not looked at here; they count again at the next Apply Filter.
    rebuildCandidates([](ResultSet*) { return true; });
}

// Appends the current record of `from` to the selection, so the caller must have placed `from` on
// the wanted row. With the second address ticked, its values overwrite the first address columns,
// blank ones too. That choice is fixed when the row is added: changing the tick later leaves rows
// already selected as they are.
void masacc_sticker::addRow(ResultSet* from)
{
    ResultSet* to = rs(kSelected);
    QVariantMap row;
    for (const QString& c : from->columnNames()) row.insert(c, from->value(c));
    if (tick(QStringLiteral("chksecond"))->isChecked())
        for (const auto& [first, second] : kSecondAddress) row.insert(QString::fromLatin1(first), from->value(QString::fromLatin1(second)));
    to->append(row);
}

// Searches the candidates, not all accounts, so an account that the current filter leaves out
// gives false. When found, kFilter stays on its record.
bool masacc_sticker::chooseCandidate(qint64 id)
{
    ResultSet* f = rs(kFilter);
    if (!f) return false;
    for (f->first(); !f->eof(); f->skip())
        if (idOf(f) == id) {
            m_candidates->setSeleval(QVariant::fromValue(Decimal(id)));
            return true;
        }
    return false;
}

// Does not check whether the account is already selected, so pressing the button again adds
// another sticker for it. The candidate is chosen again at the end to make that repeat possible.
void masacc_sticker::addSelected()
{
    ResultSet* f = rs(kFilter);
    const int rec = m_candidates->currentRecord();
    if (!f || f->rowCount() == 0 || rec < 1) return;
    f->go(rec);
    addRow(f);
    showSelected();
    m_candidates->setFocus();
    m_candidates->setSeleval(f->valueAt(rec, QStringLiteral("id")));
}

// Unlike addSelected(), skips accounts that are already in the selection, so a second press adds
// nothing.
void masacc_sticker::addAll()
{
    ResultSet* f = rs(kFilter);
    ResultSet* sel = rs(kSelected);
    if (!f || !sel) return;
    // Collected before any row is added, which saves searching the selection once per candidate.
    QSet<qint64> chosen;
    for (sel->first(); !sel->eof(); sel->skip()) chosen.insert(idOf(sel));
    int added = 0;
    const int keep = m_candidates->currentRecord();
    for (f->first(); !f->eof(); f->skip()) {
        if (chosen.contains(idOf(f))) continue;
        addRow(f);
        ++added;
    }
    if (keep >= 1) f->go(keep);
    // showSelected() recounts by itself. With nothing added the grid can stay as it is, but the
    // walk above has left kSelected past its end, and recount() puts it back on the last row.
    if (added > 0) showSelected();
    else recount();
}

void masacc_sticker::removeSelected()
{
    ResultSet* sel = rs(kSelected);
    const int row = m_selected->currentRow();
    // Grid rows count from 0 and records from 1, so grid row 0 is record 1. A negative row means
    // that nothing is chosen.
    if (!sel || row < 0 || !sel->go(row + 1)) return;
    sel->deleteRow();
    showSelected();
}

// The recount comes before the requery, so that the grid picks up the new numbers. The highlight
// then goes to the last row, where an added account stands; after a removal it goes there too.
void masacc_sticker::showSelected()
{
    recount();
    m_selected->requery();
    if (ResultSet* sel = rs(kSelected); sel && sel->rowCount() > 0) m_selected->setCurrentRow(sel->rowCount() - 1);
}

void masacc_sticker::recount()
{
    ResultSet* sel = rs(kSelected);
    if (!sel) return;
    QString name, city;
    int cnt = 0;
    const int n = sel->rowCount();
    for (int rec = 1; rec <= n; ++rec) {
        sel->go(rec);
        const QString nm = sel->text(QStringLiteral("name")), ct = sel->text(QStringLiteral("city"));
        // Numbers only neighbouring rows with the same name and city. The rows A/X, A/X, B/Y, A/X
        // get 1, 2, 1, 1: the last one starts again because B/Y stands between.
        cnt = (rec > 1 && nm == name && ct == city) ? cnt + 1 : 1;
        name = nm;
        city = ct;
        sel->setValue(QStringLiteral("cnt"), cnt);
    }
    sel->last();
    // Rounds up to whole pages: 17 stickers give (17 + 15) / 16 = 2 pages and the line "Selected
    // 17/32 in Page(s) 2", where 32 is the room on those pages. An empty selection gives 0/0 and 0
    // pages.
    const int pages = (n + kPerPage - 1) / kPerPage;
    m_count->setText(QStringLiteral("Selected %1/%2 in Page(s) %3")
                         .arg(QString::number(n), QString::number(kPerPage * pages), QString::number(pages)));
}

void masacc_sticker::setDosMode(bool dos)
{
    // Runs from code as well as from the button's toggled signal. setChecked(true) sends that
    // signal and so enters this method again; the comparison then finds the state equal and the
    // calls end.
    if (m_dos->isChecked() != dos) m_dos->setChecked(dos);
    // Viewing goes through the graphic layout only, so the button is hidden in DOS mode.
    m_view->setVisible(!dos);
}

// Gives false without printing when nothing is selected; otherwise the result is that of the
// chosen printing route.
bool masacc_sticker::printStickers()
{
    ResultSet* sel = rs(kSelected);
    if (!sel || sel->rowCount() == 0) return false;
    if (m_dos->isChecked()) {
        // sticker() is given no set, so kSelected is made the current one and put on its first
        // record beforehand. recount() leaves it on the last.
        selealia(kSelected);
        sel->first();
        return sticker();
    }
    return printlayout::printLayout(kLayout, kSelected, false);
}

bool masacc_sticker::viewStickers()
{
    ResultSet* sel = rs(kSelected);
    // Same layout and rows as the graphic print; only the last argument differs.
    return sel && sel->rowCount() > 0 && printlayout::printLayout(kLayout, kSelected, true);
}

// ---- Further filters ---------------------------------------------------------------------------

masacc_sticker_filter::masacc_sticker_filter(QWidget* parent) : ExitOnlyScreen(parent)
{
    setObjectName(QStringLiteral("masacc_sticker_filter"));
    setWindowTitle(QStringLiteral("More Filters"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto box = [this](const char* name, int len) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(len);
        enterMovesOn(b);
        return b;
    };
    m_name = box("txtname", 100);
    m_disct = box("txtdisct", 40);
    m_pin = box("txtpin", 10);
    form->addRow(QStringLiteral("Name Contains"), m_name);
    form->addRow(QStringLiteral("District"), m_disct);
    form->addRow(QStringLiteral("PIN Code Starts With"), m_pin);
    top->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* ok = new btn(QStringLiteral("cmdapply"), this, QStringLiteral("&Apply"));
    auto* exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    ok->setAutoDefault(false);
    exit->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { apply(); });
    connect(exit, &QPushButton::clicked, this, [this] { exitScreen(); });
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    top->addLayout(buttons);
}

// Narrows kAll in place and returns how many accounts are left. A second use therefore narrows
// what the first one left, and clearing the boxes does not bring dropped accounts back.
int masacc_sticker_filter::apply()
{
    ResultSet* all = rs(kAll);
    if (!all) {
        exitScreen();
        return 0;
    }
    const QString name = m_name->text().trimmed(), disct = m_disct->text().trimmed(), pin = m_pin->text().trimmed();
    // rowsOf() has finished copying before refill() empties the same set; the other way round
    // there would be nothing left to copy. An empty box passes every row. The name may match
    // anywhere, the district must match as a whole, both ignoring case, and the PIN is compared
    // from its start: "39" keeps 395001 but not 400039.
    refill(all, rowsOf(all, [&](ResultSet* r) {
               return (name.isEmpty() || r->text(QStringLiteral("name")).contains(name, Qt::CaseInsensitive)) &&
                      (disct.isEmpty() || r->text(QStringLiteral("disct")).trimmed().compare(disct, Qt::CaseInsensitive) == 0) &&
                      (pin.isEmpty() || r->text(QStringLiteral("pin")).trimmed().startsWith(pin));
           }));
    const int left = all->rowCount();
    exitScreen();
    return left;
}
