/*
 * Hooks the leaving of the memo line's boxes to recalculation and to the question whether the
 * party's master should follow a changed value. Loading a line or preparing the next one first
 * reads the party's interest rate, because creditDaysLeft and rateLeft compare the boxes with the
 * held values; holdMaster replaces both after a look-up. A derived screen supplies clearLine and
 * may add captions, blocks and Enter actions. The end registers the screens under their module
 * names.
 */
#include "memolinescreen.h"

#include "connection.h"
#include "context.h"
#include "drshowaddemode.h"
#include "drshowprdadd_desa.h"
#include "drshowprdadd.h"
#include "drshowprdaddbill.h"
#include "drshowprdaddrec.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "txt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

Connection* memoDb() { return Connection::get(ctx().compcn); }

// Runs before the base constructor, so the base already starts with the memo's variant and tables;
// whatever else the screen configured passes through unchanged.
LineEntryConfig memoConfig(LineEntryConfig c)
{
    c.variant = LineVariant::Memo;
    c.headerTable = QStringLiteral("tdrnh");
    c.lineTable = QStringLiteral("tdrnl");
    return c;
}

} // namespace

// The loops and look-ups here reach only boxes that exist once the base constructor is done; a box
// added later by a derived constructor gets neither the relaxed date check nor a hook.
MemoLineScreen::MemoLineScreen(LineEntryConfig config, QWidget* parent) : LineEntryBase(memoConfig(std::move(config)), parent)
{
    // The dates of bills and receipts lie in any year.
    for (txt* b : findChildren<txt*>())
        if (b->valueType() == txt::Type::Date) b->datecheck = false;
    // A screen without one of these boxes skips its hook, so one constructor serves line screens
    // with different boxes.
    for (const char* n : {"short", "interest"})
        if (txt* b = box(QLatin1String(n))) b->onLostevent = [this] { finalLeft(); };
    if (txt* b = box(QStringLiteral("crdays"))) b->onLostevent = [this] { creditDaysLeft(); };
    if (txt* b = box(QStringLiteral("irate"))) b->onLostevent = [this] { rateLeft(); };
}

QDate MemoLineScreen::date(const QString& name) const
{
    txt* b = box(name);
    return b ? b->value().toDate() : QDate();
}

void MemoLineScreen::setDate(const QString& name, const QDate& d)
{
    // An invalid date is stored as a null QDate, which keeps the value date-typed, rather than as
    // an empty QVariant.
    if (txt* b = box(name)) b->setValue(d.isValid() ? QVariant(d) : QVariant(QDate()));
}

QLabel* MemoLineScreen::captionLabel(const QString& name) const { return m_labels.value(name); }

QLabel* MemoLineScreen::addCaption(const QString& name, const QString& text, QGridLayout* grid, int row, int col)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    m_labels.insert(name, l);
    if (grid) grid->addWidget(l, row, col);
    else {
        auto* h = new QHBoxLayout;
        h->addWidget(l);
        h->addStretch(1);
        addBlock(h);
    }
    return l;
}

void MemoLineScreen::addBlock(QLayout* block)
{
    // Into the body, just above the row of the buttons.
    for (QBoxLayout* body : findChildren<QBoxLayout*>())
        for (int i = 0; i < body->count(); ++i)
            if (QLayout* row = body->itemAt(i)->layout(); row && row->indexOf(saveButton()) >= 0) {
                // Taking the button row's own index pushes that row down, so blocks stand in the
                // order they were added: with the buttons at 3, the first block goes to 3 and the
                // next to 4.
                body->insertLayout(i, block);
                return;
            }
}

// The box must already exist. A second call for the same box replaces its action.
void MemoLineScreen::onEnter(const QString& name, std::function<void()> run)
{
    txt* b = box(name);
    b->installEventFilter(this);
    m_onEnter.insert(b, std::move(run));
}

bool MemoLineScreen::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && m_onEnter.contains(o)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // The action runs before the base sees the key, so what a look-up fills in is there when
        // Enter is handled.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) m_onEnter.value(o)();
    }
    return LineEntryBase::eventFilter(o, e);
}

// Longer values are not cut: 1234.50 gets five leading spaces, while a text over 12 characters
// stays whole.
QString MemoLineScreen::interestText(const QString& prefix, const Decimal& v) { return prefix + v.toString(2).rightJustified(12, u' '); }

bool MemoLineScreen::loadExtras(Connection* c)
{
    m_masterRate = partyInterestRate(c, party());
    // Until holdMaster brings the party's days, any credit days other than 0 count as changed.
    m_masterDays = 0;
    return true;
}

void MemoLineScreen::prepareNextLine()
{
    // Read before clearLine, so the screen's proposals can use the current master rate.
    m_masterRate = partyInterestRate(memoDb(), party());
    m_masterDays = 0;
    clearLine();
}

void MemoLineScreen::holdMaster(int days, const Decimal& rate)
{
    m_masterDays = days;
    m_masterRate = rate;
}

void MemoLineScreen::loadCommon(ResultSet* r)
{
    for (const char* n : {"discr", "intr", "short", "interest", "amt"}) setNumber(QLatin1String(n), decimalOf(r->value(QLatin1String(n))));
    const Decimal rate = decimalOf(r->value(QStringLiteral("irate")));
    // A stored rate of 0 counts as none: with 18 held, a stored 0 shows 18 and a stored 12 shows
    // 12. The held rate must therefore be read before this runs.
    setNumber(QStringLiteral("irate"), rate.isZero() ? m_masterRate : rate);
}

bool MemoLineScreen::askMaster(const QString& text)
{
    const msg::Box b{text, QStringLiteral("ZAV:Alert"), msg::Icon::Question, msg::Buttons::YesNo, 1};
    if (msg::show(b) != msg::Answer::Yes) return false;
    // Changing the account master takes the right to edit accounts; refused, the line goes on.
    return getrights(ctx().usercd, QStringLiteral("amas"), rightslv::kEdit);
}

// With 30 held and 45 typed the question comes; after Yes and a successful write 45 is held, and
// leaving the box again is silent.
void MemoLineScreen::creditDaysLeft()
{
    const int days = whole(QStringLiteral("crdays"));
    if (days != m_masterDays && askMaster(QStringLiteral("Credit Days Changed, Update in Master"))) {
        QString why;
        // The held value moves only after the master took the change. After No, a missing right or
        // a failed write the difference remains, so the next leaving asks again; the line is
        // recalculated with the typed days in each case.
        if (setPartyCreditDays(memoDb(), party(), days, &why)) m_masterDays = days;
        else msg::serverError(why);
    }
    cmdAmtCal();
}

void MemoLineScreen::rateLeft()
{
    const Decimal rate = number(QStringLiteral("irate"));
    // The cheap tests stand before askMaster, so its box appears only for a real difference.
    if (rate != m_masterRate && (m_rateQuestionOnZero || !rate.isZero())
        && askMaster(QStringLiteral("Interest Rate Changed, Update in Master"))) {
        QString why;
        if (setPartyInterestRate(memoDb(), party(), rate, &why)) m_masterRate = rate;
        else msg::serverError(why);
    }
    cmdAmtCal();
}

void MemoLineScreen::finalLeft()
{
    // Replaces whatever the box held: 500 short and 45.50 interest give 545.50.
    setNumber(QStringLiteral("amt"), number(QStringLiteral("short")) + number(QStringLiteral("interest")));
}

// ---- Registration ---------------------------------------------------------------------------

namespace {

// T needs a default constructor and a Load that returns false on failure; the dialog is then
// destroyed and the caller gets null instead of a half-filled screen.
template <typename T>
void registerLineScreen(const QString& module)
{
    registerScreen(module, []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<T>();
        if (!s->Load()) return nullptr;
        return s;
    });
}

} // namespace

void registerMemoLineScreens()
{
    registerLineScreen<drshowprdadd_desa>(QStringLiteral("forms\\inv\\drshowprdadd_desa"));
    registerLineScreen<drshowprdadd>(QStringLiteral("forms\\inv\\drshowprdadd"));
    registerLineScreen<drshowprdaddbill>(QStringLiteral("forms\\inv\\drshowprdaddbill"));
    registerLineScreen<drshowprdaddrec>(QStringLiteral("forms\\inv\\drshowprdaddrec"));
    registerScreen(QStringLiteral("forms\\inv\\drshowaddemode"), []() -> std::unique_ptr<QDialog> { return std::make_unique<drshowaddemode>(); });
}
