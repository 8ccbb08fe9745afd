/*
 * Shows one document of a book at a time and leaves adding and editing to the entry screen that
 * entryModule() names. The book, menu id and subtype are taken from the shared hand-over record
 * and written back to it before the entry runs, since other screens use the same record.
 * Afterwards the list reloads from the uid the entry left current, or from the edited document's
 * own. takeBook() has to come before the commands and finds, which rely on its values.
 */
#include "headerlist.h"
#include "context.h"
#include "handover.h"
#include "keycodes.h"
#include "listfilters.h"
#include "msg.h"
#include "mygrid.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

HeaderListBase::HeaderListBase(const QString& name, QWidget* parent) : VoucherList(name, parent) {}

void HeaderListBase::addTitles(QBoxLayout* into, const QString& heading)
{
    auto* bookName = new QLabel(this);
    auto* title = new QLabel(heading, this);
    QFont bold = title->font();
    bold.setBold(true);
    for (QLabel* l : {bookName, title}) {
        l->setFont(bold);
        l->setAlignment(Qt::AlignHCenter);
        into->addWidget(l);
    }
    m_board.adopt(QStringLiteral("bookname"), bookName);
    m_board.adopt(QStringLiteral("heading"), title);
}

QGroupBox* HeaderListBase::area(const QString& caption, bool pairSpacing)
{
    auto* g = new QGroupBox(caption, this);
    auto* l = new QGridLayout(g);
    if (pairSpacing) pairGridSpacing(l);
    return g;
}

void HeaderListBase::addItems(QBoxLayout* top, bool pairSpacing)
{
    QGroupBox* items = area(QStringLiteral("Item Information"), pairSpacing);
    m_grid = new mygrid(QStringLiteral("ilns"), items);
    // The unchecked cast holds because area() gives its box a QGridLayout.
    static_cast<QGridLayout*>(items->layout())->addWidget(m_grid, 0, 0);
    top->addWidget(items, 1);
}

void HeaderListBase::bindEntryCommands(const std::function<void()>& add, const std::function<void()>& edit,
                                       const std::function<void()>& remove, const QVector<KeyRow>& more)
{
    btnAdd->setText(QStringLiteral("&Add (F2)"));
    btnEdit->setText(QStringLiteral("&Edit (F3)"));
    btnDelete->setText(QStringLiteral("&Del (F4)"));
    btnPrint->setText(QStringLiteral("&Print"));
    setNavigationCaptions();
    connect(btnAdd, &QPushButton::clicked, this, add);
    connect(btnEdit, &QPushButton::clicked, this, edit);
    connect(btnDelete, &QPushButton::clicked, this, remove);
    // The enabled tests are lambdas, so a key follows the button's state at the moment it is
    // asked, not at the time the table was built.
    QVector<KeyRow> rows{
        {keycode::F2, [this] { return btnAdd->isEnabled(); }, add},
        {keycode::F3, [this] { return btnEdit->isEnabled(); }, edit},
        {keycode::F4, [this] { return btnDelete->isEnabled(); }, remove},
        {keycode::PgUp, [this] { return btnPrev->isEnabled(); }, [this] { step(QStringLiteral("PRV")); }},
        {keycode::PgDn, [this] { return btnNext->isEnabled(); }, [this] { step(QStringLiteral("NXT")); }},
    };
    setKeyTable(rows + more);
}

void HeaderListBase::takeBook()
{
    const HandOver& h = handover();
    m_menuid = h.menuid1;
    // An empty or non-numeric code gives book 0, which is what toLongLong() returns on failure.
    m_book = h.bkcode21.trimmed().toLongLong();
    m_subtype = h.bksub.trimmed().toUpper();
}

bool HeaderListBase::addThroughEntry()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return false;
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_subtype;
    h.uid21 = -99;
    h.addmode21 = true;
    // Preset to the shown document, so an entry left without keeping anything brings the list back
    // to it: with 40 shown, the list returns to 40 unless the entry writes another uid, say 57.
    h.currentUid21 = m_invuid;
    entryOpening(h, true);
    runScreen(entryModule());
    showOrLast(handover().currentUid21);
    return true;
}

bool HeaderListBase::editThroughEntry(const std::function<bool()>& shown)
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kEditAlt)) return false;
    if (!shown()) return false;
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_subtype;
    h.uid21 = m_invuid;
    h.addmode21 = false;
    entryOpening(h, false);
    // Held in a local while the entry runs, so the list returns to the edited document even if
    // m_invuid changes meanwhile.
    const qint64 document = m_invuid;
    runScreen(entryModule());
    m_invuid = document;
    showVoucher();
    return true;
}

bool HeaderListBase::deleteShown(const std::function<bool()>& shown, const QString& question, const std::function<bool(qint64)>& remove,
                                 bool noneAfterFirst)
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    if (!shown()) return false;
    const qint64 doomed = m_invuid;
    // Asked before the delete, while the shown document is still there to search back from.
    const qint64 previous = voucherBefore(*this);
    if (!msg::confirm(question, QStringLiteral("ZAV:Report"), true)) return false;
    if (!remove(doomed)) {
        showVoucher();
        return false;
    }
    // voucherBefore() giving back the same uid means there was none earlier. Deleting 12 with 9
    // before it shows 9; deleting 12 as the first gives -99, or stays at 12 without
    // `noneAfterFirst`.
    m_invuid = noneAfterFirst && previous == doomed ? -99 : previous;
    showVoucher();
    return true;
}

bool HeaderListBase::showMatch(const QString& table, const QString& match, const QString& notFound, const QString& order)
{
    return showFirstOf(table, m_book, match, notFound,
                       [](const QString& text) { msg::show({text, QStringLiteral("ZAV:Error"), msg::Icon::None, msg::Buttons::Ok}); }, order);
}
