/*
 * Offers three order reports with a choice between two books, and registers the menu and its
 * reports as screens by path. The choice changes two captions at once and reaches a report through
 * the shared handover: beforeOpen stores it there, and the report's constructor reads it for its
 * own title. The flag therefore has to be set before the report is built.
 */
#include "rptordbales.h"
#include "handover.h"
#include "lbl.h"
#include "rptordcancelsettel.h"
#include "rptordduedispatch.h"
#include "rptordduetoupdate.h"
#include "screens.h"
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString baleModule(const char* name) { return QStringLiteral("forms\\invr\\") + QLatin1String(name); }

ReportMenu::Options baleMenuOptions()
{
    const auto b = [](const char* caption, const char* screen) {
        return ReportButton{QString::fromLatin1(caption), baleModule(screen), {}, {}};
    };
    ReportMenu::Options o;
    o.objectName = QStringLiteral("rptordbales");
    o.caption = QStringLiteral("Order Report");
    o.buttons = {
        b("Due / Dispatch Register", "rptordduedispatch"),
        b("Canceled / Settel Register", "rptordcancelsettel"),
        b("Order Bales Pending to Update", "rptordduetoupdate"),
    };
    return o;
}

// Matched by position to the buttons of baleMenuOptions, so both lists change together.
const char* const kBaleButtonNames[] = {"cmdDueDsip", "cmdCanc", "Btn1"};
// Holds the first two buttons' captions; the third is absent and so keeps its text whichever book
// is chosen.
const char* const kBaleWordCaptions[] = {"Due / Dispatch Register", "Canceled / Settel Register"};

} // namespace

rptordbales::rptordbales(QWidget* parent) : ReportMenu(baleMenuOptions(), parent)
{
    m_book = new QButtonGroup(this);
    m_book->setObjectName(QStringLiteral("OptBkType"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    int value = 1;
    for (const char* caption : {"Order Book", "Assortment"}) {
        auto* t = new btn(QStringLiteral("OptBkType_%1").arg(value), this, QLatin1String(caption));
        t->setCheckable(true);
        t->setMinimumWidth(120);
        m_book->addButton(t, value++);
        row->addWidget(t);
    }
    row->addStretch(1);
    body()->addLayout(row);
    // Checked before the signal is connected, so the handler does not see it and the constructor
    // has to call rewriteCaptions itself.
    m_book->button(1)->setChecked(true);
    for (int i = 0; i < int(std::size(kBaleButtonNames)); ++i)
        if (btn* b = button(i)) b->setObjectName(QLatin1String(kBaleButtonNames[i]));
    // A switch toggles one button off and the other on; acting on the second alone gives one
    // rewrite.
    connect(m_book, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) rewriteCaptions();
    });
    rewriteCaptions();
}

// Id 2 is the second button made in the constructor, where the ids run from 1.
bool rptordbales::assortment() const { return m_book->checkedId() == 2; }

void rptordbales::chooseBook(int value)
{
    // A value other than 1 or 2 finds no button and leaves the choice as it was.
    if (QAbstractButton* b = m_book->button(value)) b->setChecked(true);
}

// Built afresh from the base caption each time, the word joined without a blank.
void rptordbales::rewriteCaptions()
{
    const QString word = assortment() ? QStringLiteral("Assortment") : QStringLiteral("Order-Book");
    for (int i = 0; i < int(std::size(kBaleWordCaptions)); ++i)
        if (btn* b = button(i)) b->setText(QLatin1String(kBaleWordCaptions[i]) + word);
}

bool rptordbales::beforeOpen(const ReportButton&)
{
    handover().isAssort21 = assortment();
    return true;
}

void registerOrderBaleReportScreens()
{
    registerScreen(baleModule("rptordbales"), [] { return std::unique_ptr<QDialog>(new rptordbales); });
    registerScreen(baleModule("rptordduedispatch"), [] { return std::unique_ptr<QDialog>(new rptordduedispatch); });
    registerScreen(baleModule("rptordcancelsettel"), [] { return std::unique_ptr<QDialog>(new rptordcancelsettel); });
    registerScreen(baleModule("rptordduetoupdate"), [] { return std::unique_ptr<QDialog>(new rptordduetoupdate); });
}
