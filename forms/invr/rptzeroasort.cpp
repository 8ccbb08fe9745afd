/*
 * Offers six order reports for either of two books and hands the chosen book to the screen being
 * opened. The toggle pair holds the choice; switching it rewrites the captions of the first four
 * buttons, and beforeOpen copies it into the shared handover. The report screens read the handover
 * while they are being built, so it has to be filled before their factory runs. Two screens serve
 * two buttons each, told apart by the flag listed with the button.
 */
#include "rptzeroasort.h"
#include "handover.h"
#include "lbl.h"
#include "missingnumbers.h"
#include "rptzeroasortcancsettle.h"
#include "rptzeroasortduedispatch.h"
#include "rptzeroasortentrylist.h"
#include "screens.h"
#include "sqltext.h"
#include "dates.h"
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Buttons and registrations both build their paths here, so a screen is opened under the same path
// it was registered with.
QString module(const char* name) { return QStringLiteral("forms\\invr\\") + QLatin1String(name); }

// The rows in the order of the screen; the first four carry the book word.
ReportMenu::Options orderMenuOptions()
{
    const auto b = [](const char* caption, const char* screen, QVector<QPair<QString, QVariant>> sets) {
        return ReportButton{QString::fromLatin1(caption), module(screen), {}, std::move(sets)};
    };
    ReportMenu::Options o;
    o.objectName = QStringLiteral("rptzeroasort");
    o.caption = QStringLiteral("Order Report");
    // The position in this list is the index used by kButtonNames and kWordCaptions, so a button
    // moved or inserted here needs the same change in both arrays.
    o.buttons = {
        b("Due to Dispatch ", "rptzeroasortduedispatch", {{QStringLiteral("isDispatch21"), false}}),
        b("Dispatched ", "rptzeroasortduedispatch", {{QStringLiteral("isDispatch21"), true}}),
        b("Canceled ", "rptzeroasortcancsettle", {{QStringLiteral("isCancel21"), true}}),
        b("Settled ", "rptzeroasortcancsettle", {{QStringLiteral("isCancel21"), false}}),
        b("Missing Refrence No in Orders", "rptzeroasort_missing", {}),
        b("Entry Register", "rptzeroasortentrylist", {}),
    };
    return o;
}

const char* const kButtonNames[] = {"cmdDueDsip", "cmdDisp", "cmdCanc", "cmdSett", "Btn1", "Btn2"};
// The blank at the end of each caption separates it from the book word: "Settled " and
// "Assortment" give "Settled Assortment".
const char* const kWordCaptions[] = {"Due to Dispatch ", "Dispatched ", "Canceled ", "Settled "};

// The order numbers of the book's headers dated within the period.
MissingMember missingMember()
{
    // The book is read once and captured by value, so the title and the number query of an open
    // screen stay with the same book even if the handover changes later.
    const bool assort = handover().isAssort21;
    MissingMember m;
    m.module = module("rptzeroasort_missing");
    m.objectName = QStringLiteral("rptzeroasort_missing");
    m.title = QStringLiteral("Missing Order List  ") + (assort ? QStringLiteral("(Assortment )") : QString());
    m.period = PeriodStyle::FromToColon;
    // The third argument is not used; the series depends only on the dates and the book.
    m.series = [assort](const QDate& from, const QDate& to, qint64) {
        return NumberSeries{QStringLiteral("tpzrh"), QStringLiteral("bn"),
                            QStringLiteral("date BETWEEN %1 AND %2 AND isassort = %3")
                                .arg(sqlq(dtos(from)), sqlq(dtos(to)), assort ? QStringLiteral("1") : QStringLiteral("0"))};
    };
    return m;
}

} // namespace

rptzeroasort::rptzeroasort(QWidget* parent) : ReportMenu(orderMenuOptions(), parent)
{
    m_book = new QButtonGroup(this);
    m_book->setObjectName(QStringLiteral("OptBkType"));
    m_book->setExclusive(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The ids 1 and 2 given here are what chooseBook accepts and what assortment tests for.
    int value = 1;
    for (const char* caption : {"Order Book", "Assortment"}) {
        auto* t = new btn(QStringLiteral("OptBkType_%1").arg(value), this, QLatin1String(caption));
        t->setCheckable(true);
        t->setMinimumWidth(120);
        m_book->addButton(t, value);
        row->addWidget(t);
        ++value;
    }
    row->addStretch(1);
    body()->addLayout(row);
    // The order book is checked before the signal is connected, so the first captions come from
    // the explicit call at the end of the constructor.
    m_book->button(1)->setChecked(true);
    for (int i = 0; i < int(std::size(kButtonNames)); ++i)
        if (btn* b = button(i)) b->setObjectName(QLatin1String(kButtonNames[i]));
    // A switch reports two toggles, one button going off and the other on; acting only on the
    // latter rewrites the captions once.
    connect(m_book, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) rewriteCaptions();
    });
    rewriteCaptions();
}

bool rptzeroasort::assortment() const { return m_book->checkedId() == 2; }

void rptzeroasort::chooseBook(int value)
{
    // A value without a button is ignored. Checking the button raises the same toggle signal as a
    // press, so the captions follow.
    if (QAbstractButton* b = m_book->button(value)) b->setChecked(true);
}

void rptzeroasort::rewriteCaptions()
{
    const QString word = assortment() ? QStringLiteral("Assortment") : QStringLiteral("Order-Book");
    // Only the first four buttons are touched; "Missing Refrence No in Orders" and "Entry
    // Register" keep their fixed captions.
    for (int i = 0; i < int(std::size(kWordCaptions)); ++i)
        if (btn* b = button(i)) b->setText(QLatin1String(kWordCaptions[i]) + word);
}

bool rptzeroasort::beforeOpen(const ReportButton&)
{
    // Written at each opening rather than at each toggle, so the handover holds this menu's book
    // even if something else changed it in between.
    handover().isAssort21 = assortment();
    return true;
}

void registerOrderReportScreens()
{
    // Each factory builds a new screen on every call, so its constructor picks up the handover
    // values of that opening.
    registerScreen(module("rptzeroasort"), [] { return std::unique_ptr<QDialog>(new rptzeroasort); });
    registerScreen(module("rptzeroasortentrylist"), [] { return std::unique_ptr<QDialog>(new rptzeroasortentrylist); });
    registerScreen(module("rptzeroasortduedispatch"), [] { return std::unique_ptr<QDialog>(new rptzeroasortduedispatch); });
    registerScreen(module("rptzeroasortcancsettle"), [] { return std::unique_ptr<QDialog>(new rptzeroasortcancsettle); });
    // The book is the menu's of the moment the screen opens.
    registerScreen(module("rptzeroasort_missing"),
                   [] { return std::unique_ptr<QDialog>(new MissingNumbers(missingMember())); });
}
