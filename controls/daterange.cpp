#include "daterange.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

date::date(const QString& name, QWidget* parent, bool fromToday) : QFrame(parent), m_fromToday(fromToday)
{
    setObjectName(name);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(8, 6, 8, 6);
    lay->setHorizontalSpacing(8);
    auto* head = new QLabel(QStringLiteral("Date Range"), this);
    head->setObjectName(QStringLiteral("Label1"));
    QFont hf = head->font();
    hf.setBold(true);
    head->setFont(hf);
    auto* from = new QLabel(QStringLiteral("From"), this);
    from->setObjectName(QStringLiteral("Label2"));
    auto* to = new QLabel(QStringLiteral("To"), this);
    to->setObjectName(QStringLiteral("Label3"));
    auto makeBox = [this](const QString& n) {
        auto* b = new QDateEdit(this);
        b->setObjectName(n);
        b->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        b->setCalendarPopup(false);
        b->setButtonSymbols(QAbstractSpinBox::NoButtons);
        b->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        b->setMinimumWidth(92);
        b->installEventFilter(this);
        paint(b, false);
        return b;
    };
    m_date1 = makeBox(QStringLiteral("date1"));
    m_date2 = makeBox(QStringLiteral("date2"));
    from->setBuddy(m_date1);
    to->setBuddy(m_date2);
    lay->addWidget(head, 0, 0, 1, 4);
    lay->addWidget(from, 1, 0);
    lay->addWidget(m_date1, 1, 1);
    lay->addWidget(to, 1, 2);
    lay->addWidget(m_date2, 1, 3);
    lay->setColumnStretch(4, 1);
    start(today());
}

QPair<QDate, QDate> date::startRange(const QDate& begfyr, const QDate& endfyr, const QDate& today)
{
    QDate to = endfyr < today ? endfyr : today;
    // A working year that lies ahead of today: the whole year, never an inverted range.
    if (to < begfyr) to = endfyr;
    return {begfyr, to};
}

void date::start(const QDate& today)
{
    if (m_fromToday) {
        setRange(today, today);
        return;
    }
    auto r = startRange(ctx().dtbegfyr, ctx().dtendfyr, today);
    setRange(r.first, r.second);
}

QDate date::fromDate() const { return m_date1->date(); }
QDate date::toDate() const { return m_date2->date(); }

void date::setRange(const QDate& from, const QDate& to)
{
    if (from.isValid()) m_date1->setDate(from);
    if (to.isValid()) m_date2->setDate(to);
}

void date::paint(QDateEdit* box, bool focused)
{
    box->setStyleSheet(focused ? QStringLiteral("QDateEdit { background-color: rgb(255,255,0); }")
                               : QStringLiteral("QDateEdit { background-color: rgb(255,255,255); }"));
}

bool date::checkRange()
{
    if (fromDate() <= toDate()) return true;
    msg::error(QStringLiteral("Invalid Date Range"), QStringLiteral("ZAV::Error"));
    focusFrom();
    return false;
}

void date::focusFrom()
{
    // Set once the focus change under way is over (a focus set while To is being left would be
    // undone by it), with the day taken, so that typing replaces the date from its start.
    auto take = [box = m_date1] {
        box->setFocus(Qt::OtherFocusReason);
        box->setCurrentSection(QDateTimeEdit::DaySection);
        box->setSelectedSection(QDateTimeEdit::DaySection);
    };
    take();
    QTimer::singleShot(0, m_date1, take);
}

bool date::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QDateEdit*>(o);
    if (box && (box == m_date1 || box == m_date2)) {
        switch (e->type()) {
        case QEvent::FocusIn:
            paint(box, true);
            break;
        case QEvent::FocusOut: {
            paint(box, false);
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (box == m_date2 && r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) {
                box->interpretText();
                if (m_toLeave)
                    m_toLeave();
                else
                    checkRange();
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // Enter takes the date and moves on to the next control, wherever in the date it
            // stands (a Tab sent to the box would step from day to month to year).
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
                box->interpretText();
                QWidget* w = box;
                for (int guard = 0; guard < 2000; ++guard) {
                    w = w->nextInFocusChain();
                    if (!w || w == box) break;
                    if (box->isAncestorOf(w) || w->window() != box->window()) continue;
                    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                        w->setFocus(Qt::TabFocusReason);
                        break;
                    }
                }
                return true;
            }
            break;
        }
        default: break;
        }
    }
    return QFrame::eventFilter(o, e);
}
