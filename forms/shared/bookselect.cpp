/*
 * Lets the user choose a book from a queried list and turns the choice into a screen to open.
 * Showing the dialog runs the first listing; Continue reads the highlighted id and passes it to
 * the subclass's continueWith(), which can describe the book in a BookFacts and let runBookRule()
 * pick the screen. Values for that screen travel in the shared handover(), which Exit partly
 * clears. The listing flags and counters tell row changes made by a refill from those made by the
 * user, and the first listing from later ones.
 */
#include "bookselect.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "tempfiles.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Trims only the tested value, not the table's texts: " S " matches "S", but a table text written
// with blanks around it matches nothing. An empty list matches nothing either.
bool anyText(const QStringList& texts, const QString& v)
{
    for (const QString& t : texts)
        if (t.compare(v.trimmed(), Qt::CaseSensitive) == 0) return true;
    return false;
}

QStringList latin(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* s : list) out << QString::fromLatin1(s);
    return out;
}

} // namespace

bool bookTermHolds(const BookTerm& t, const BookFacts& f)
{
    using T = BookTerm::Test;
    // The tests against a single number use values.value(0), which gives 0 for an empty list
    // instead of failing, so a term built without its number compares with 0.
    switch (t.test) {
    case T::BusType: return t.values.contains(f.busstype);
    case T::BusTypeAtMost: return f.busstype <= t.values.value(0);
    case T::Menu: return anyText(t.texts, f.menuid);
    case T::Subtype: return anyText(t.texts, f.subtype);
    case T::BookType: return t.values.contains(f.bktype);
    case T::BookTypeAtMost: return f.bktype <= t.values.value(0);
    // Just the first character counts, so a kind of "Sales" is tested as "S".
    case T::Kind: return anyText(t.texts, f.kind.left(1));
    case T::NewMethod: return f.newMethod;
    case T::OldMethod: return !f.newMethod;
    case T::ChToInv: return f.chtoinvtyp == t.values.value(0);
    case T::NameHas: return f.bookName.contains(t.texts.value(0), Qt::CaseInsensitive);
    case T::On: return setting(t.texts.value(0)).toBool();
    case T::Off: return !setting(t.texts.value(0)).toBool();
    case T::NumIs: return setting(t.texts.value(0)).toInt() == t.values.value(0);
    }
    return false;
}

// The result points into the caller's vector and is good only while that vector lives unchanged. A
// rule without terms holds for every book, so as a catch-all it has to stand last; rules after it
// are never reached.
const BookRule* chooseBookRule(const QVector<BookRule>& rules, const BookFacts& f)
{
    for (const BookRule& r : rules) {
        bool all = true;
        for (const BookTerm& t : r.when)
            if (!bookTermHolds(t, f)) { all = false; break; }
        if (all) return &r;
    }
    return nullptr;
}

QString runBookRule(const QVector<BookRule>& rules, const BookFacts& f)
{
    const BookRule* r = chooseBookRule(rules, f);
    // A matching rule with an empty module ends here as well, before its hand-over values are set,
    // and later rules are not tried. Such a rule can therefore block a combination that a broader
    // rule below it would open.
    if (!r || r->module.isEmpty()) {
        createlog(QStringLiteral("Book selection: menu %1, subtype %2, business type %3, book kind %4 opens nothing")
                      .arg(f.menuid, f.subtype, QString::number(f.busstype), QString::number(f.bktype)));
        return {};
    }
    // The values go in before runScreen(), so that the opened screen finds them while it is being
    // built.
    for (const auto& s : r->sets) handover().set(s.first, s.second);
    runScreen(r->module);
    return r->module;
}

namespace bookrule {
using T = BookTerm::Test;
// The makers fill BookTerm by position (test, texts, values); a change in the order of its members
// has to be followed in each of them.
BookTerm bus(std::initializer_list<int> types) { return {T::BusType, {}, QVector<int>(types)}; }
BookTerm busAtMost(int type) { return {T::BusTypeAtMost, {}, {type}}; }
BookTerm menu(std::initializer_list<const char*> ids) { return {T::Menu, latin(ids), {}}; }
BookTerm sub(std::initializer_list<const char*> subtypes) { return {T::Subtype, latin(subtypes), {}}; }
BookTerm btype(std::initializer_list<int> kinds) { return {T::BookType, {}, QVector<int>(kinds)}; }
BookTerm btypeAtMost(int kind) { return {T::BookTypeAtMost, {}, {kind}}; }
BookTerm kind(std::initializer_list<const char*> letters) { return {T::Kind, latin(letters), {}}; }
BookTerm newMethod() { return {T::NewMethod, {}, {}}; }
BookTerm oldMethod() { return {T::OldMethod, {}, {}}; }
BookTerm chToInv(int method) { return {T::ChToInv, {}, {method}}; }
BookTerm nameHas(const char* part) { return {T::NameHas, {QString::fromLatin1(part)}, {}}; }
BookTerm on(const char* setting) { return {T::On, {QString::fromLatin1(setting)}, {}}; }
BookTerm off(const char* setting) { return {T::Off, {QString::fromLatin1(setting)}, {}}; }
BookTerm num(const char* setting, int value) { return {T::NumIs, {QString::fromLatin1(setting)}, {value}}; }
BookRule rule(QVector<BookTerm> when, const char* module, QVector<QPair<QString, QVariant>> sets)
{
    return {std::move(when), QString::fromLatin1(module), std::move(sets)};
}
} // namespace bookrule

// ---- screen ----

BookSelectScreen::BookSelectScreen(const Options& options, QWidget* parent) : QDialog(parent), m_opt(options)
{
    setObjectName(m_opt.objectName);
    setWindowTitle(QStringLiteral("Book Selection"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    m_kind = new lbl(QStringLiteral("lbltype"), this, m_opt.kindCaption);
    QFont bold = m_kind->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_kind->setFont(bold);
    m_kind->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_kind, 0, 0, 1, 2);

    auto makeList = [this](const QString& name, const QString& cursor) {
        auto* d = new dropdownlst(name, this);
        d->ialias = cursor;
        d->codevalue = QStringLiteral("id");
        d->iorder = QStringLiteral("name");
        d->codesele = true;
        d->getwidth = 300;
        d->getheight = 160;
        d->lostwidth = 300;
        d->lostheight = 24;
        d->setMinimumSize(300, 24);
        // The lambda outlives makeList, so it holds the list pointer and the cursor name by value.
        // The query does not run here but when the list initialises.
        d->onInitproc = [this, d, cursor] { fillList(d, cursor); };
        return d;
    };
    grid->addWidget(new lbl(QStringLiteral("lblbook"), this, QStringLiteral("SELECT BOOK")), 1, 0);
    m_books = makeList(QStringLiteral("lstbook"), m_opt.bookCursor);
    grid->addWidget(m_books, 1, 1);
    int row = 2;
    if (!m_opt.secondSql.isEmpty()) {
        auto* l = new lbl(QStringLiteral("lblsecond"), this, m_opt.secondLabel);
        m_second = makeList(QStringLiteral("lstsecond"), m_opt.secondCursor);
        // A second list that is not shown is still built and filled, so secondChoice() can return
        // its highlighted id although the user never sees it.
        l->setVisible(m_opt.secondShown);
        m_second->setVisible(m_opt.secondShown);
        m_second->setEnabled(m_opt.secondShown);
        grid->addWidget(l, row, 0);
        grid->addWidget(m_second, row, 1);
        ++row;
    }
    if (m_opt.inactiveBox) {
        m_inactive = new QCheckBox(QStringLiteral("Select In-Active Book"), this);
        m_inactive->setObjectName(QStringLiteral("chkinactive"));
        m_inactive->setFocusPolicy(Qt::ClickFocus);   // skipped by Tab
        connect(m_inactive, &QCheckBox::toggled, this, [this] { listBooks(); });
        grid->addWidget(m_inactive, row++, 1);
    }
    for (int g = 0; g < m_opt.groups.size(); ++g) {
        const auto& def = m_opt.groups[g];
        auto* box = new QGroupBox(this);
        box->setObjectName(def.name);
        auto* lay = new QHBoxLayout(box);
        auto* group = new QButtonGroup(this);
        for (int i = 0; i < def.captions.size(); ++i) {
            auto* r = new QRadioButton(def.captions[i], box);
            r->setObjectName(QStringLiteral("%1_%2").arg(def.name, QString::number(i + 1)));
            // Button ids start at 1 to match `preselected` and option(): the second caption gives
            // 2. A `preselected` outside the captions leaves the group without a choice, and
            // checkedId() is then -1.
            group->addButton(r, i + 1);
            lay->addWidget(r);
            r->setChecked(i + 1 == def.preselected);
        }
        box->setVisible(def.shown);
        box->setEnabled(def.shown);
        m_groups << group;
        grid->addWidget(box, row++, 0, 1, 2);
    }

    m_continue = new btn(QStringLiteral("cmdcontinue"), this, QStringLiteral("&Continure"));
    m_exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    m_continue->setEnabled(m_opt.continueEnabled);
    connect(m_continue, &QPushButton::clicked, this, [this] { cmdContinue(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { cmdExit(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_continue);
    buttons->addWidget(m_exit);
    buttons->addStretch(1);

    // Continue is offered once a book was looked at: its row changed or the list was left.
    m_books->onInterchange = [this] {
        // Filling the list changes its row too; m_listing keeps that from counting as the user
        // having looked at a book.
        if (!m_listing) m_continue->setEnabled(true);
    };
    // Enter or Tab on the chosen book goes on to Continue, not past it to Exit.
    m_books->onKeyLeave = [this] { m_continue->setEnabled(true); };
    // Focus may sit on a child of the list, so both the list and its descendants count as "in the
    // list". Moving between them does nothing; only leaving for another widget, or for none at
    // all, enables Continue.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && (old == m_books || m_books->isAncestorOf(old)) && !(now && m_books->isAncestorOf(now)))
            m_continue->setEnabled(true);
    });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 18, 24, 18);
    outer->addLayout(grid);
    outer->addSpacing(12);
    outer->addLayout(buttons);
    outer->addStretch(1);
    setMinimumSize(520, 260 + 40 * m_opt.groups.size());
}

BookSelectScreen::~BookSelectScreen()
{
    // The focus moves while the children go: the watch of it must not reach them.
    disconnect(qApp, nullptr, this, nullptr);
    unUSE(m_opt.bookCursor);
    if (!m_opt.secondCursor.isEmpty()) unUSE(m_opt.secondCursor);
}

QString BookSelectScreen::kindCaption() const
{
    return m_kind->text();
}

void BookSelectScreen::fillList(dropdownlst* d, const QString& cursor)
{
    if (d == m_books) {
        ++m_listings;
        const bool inactive = m_inactive && m_inactive->isChecked();
        // Gives up only when the statement failed and no result set stands under the cursor's
        // name; otherwise the list is bound to the set that is there.
        if (sqlexec(ctx().compcn, bookSql(inactive), cursor) < 0 && !rs(cursor)) return;
    } else if (sqlexec(ctx().compcn, m_opt.secondSql, cursor) < 0 && !rs(cursor)) {
        return;
    }
    d->source = cursor;
    d->cols = 1;
    d->setSourcetype(2);
}

void BookSelectScreen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog gets a show event each time it is shown again; only the first one may list, or the
    // user's choice would be reset.
    if (m_listed) return;
    m_listed = true;
    if (m_second) m_second->init();
    listBooks();
}

void BookSelectScreen::listBooks()
{
    m_listing = true;
    const int before = m_listings;
    m_books->init();   // its first listing, unless showing the screen ran it already
    // The counter shows whether init() already went through fillList(). On a toggle of the
    // in-active box with m_listings at 1, an init() that does not query leaves it at 1, and the
    // explicit call brings it to 2; if init() did query, a second run is spared.
    if (m_listings == before) fillList(m_books, m_opt.bookCursor);
    m_books->setSeleval(m_books->storedCode());
    m_listing = false;
    ResultSet* r = rs(m_opt.bookCursor);
    // No book of the kind at all: nothing to choose, so the screen says so and goes.
    const bool first = !m_emptyChecked;
    m_emptyChecked = true;
    // Only the first listing can close the screen. Ticking the in-active box when there are no
    // such books just leaves an empty list, and the user can untick it.
    if (first && !(m_inactive && m_inactive->isChecked()) && (!r || r->rowCount() == 0)) {
        // Posted because this can run inside showEvent(): the message and the closing wait until
        // the dialog has finished showing.
        QTimer::singleShot(0, this, [this] {
            msg::error(QStringLiteral("No Books defined or selected, please check"));
            cmdExit();
        });
        return;
    }
    if (m_opt.continueAtOnce && r && r->rowCount() == 1) {
        // Posted, so that the screen is on show underneath the one it opens. The opening one book
        // has nothing to come back to: the screen closes with the one it opened, so the keys
        // that follow do not reach a selection left behind (and reopen the same list).
        m_continue->setEnabled(true);
        ++m_autoContinues;
        QTimer::singleShot(0, this, [this, first] {
            cmdContinue();
            // continueWith() may have closed the screen itself, hence the test. After a later
            // listing, such as a toggle that leaves one book, the screen stays open.
            if (first && isVisible()) cmdExit();
        });
    }
}

namespace {
qint64 codeOf(const QVariant& v)
{
    // A Decimal is a custom type inside the QVariant and is converted by its own method; anything
    // else is read as trimmed text. " 17 " gives 17, while an empty value, "abc" or "12.0" gives
    // 0, which callers take as nothing chosen.
    return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toLongLong() : v.toString().trimmed().toLongLong();
}
} // namespace

qint64 BookSelectScreen::chosenBook()
{
    return codeOf(m_books->seleval());
}

QVariant BookSelectScreen::chosenColumn(const QString& column)
{
    ResultSet* r = rs(m_opt.bookCursor);
    const qint64 id = chosenBook();
    if (!r || id == 0) return {};
    // Looked up by id: the list's current row stays where it is.
    for (int i = 1; i <= r->rowCount(); ++i) {
        // Rows count from 1. Both ids go through codeOf(), so a Decimal in the result set matches
        // a text code in the list.
        if (codeOf(r->valueAt(i, QStringLiteral("id"))) == id) return r->valueAt(i, column);
    }
    return {};
}

qint64 BookSelectScreen::chosenNumber(const QString& column)
{
    // With no book chosen or no matching row the column is an empty QVariant, which codeOf() turns
    // into 0.
    return codeOf(chosenColumn(column));
}

qint64 BookSelectScreen::secondChoice()
{
    return m_second ? codeOf(m_second->seleval()) : 0;
}

int BookSelectScreen::option(int n) const
{
    // An unknown group gives 0, while a group with no button checked gives -1.
    return n >= 0 && n < m_groups.size() ? m_groups[n]->checkedId() : 0;
}

void BookSelectScreen::cmdContinue()
{
    const qint64 book = chosenBook();
    if (book == 0) {
        msg::error(QStringLiteral("No Books defined or selected, please check"));
        return;
    }
    continueWith(book);
    // Back from the book's screen the clerk picks the next book from the list.
    if (isVisible()) m_books->setFocus(Qt::OtherFocusReason);
}

void BookSelectScreen::cmdExit()
{
    // The close box and Esc arrive here through reject(), so the dialog ends as accepted however
    // it is left; its result code does not tell whether a book was opened.
    handover().fltrstr.clear();
    handover().bksubtyp.clear();
    accept();
}
