/*
 * Asks for the financial year in a frameless modal dialog and stores the answer in the context.
 * runWorkdates opens it on the context's dates; leaving the first date, or pressing Enter on it,
 * sets the second through fromLeft, and setFinancialYear checks the pair, keeps it in m_dates and
 * closes. Closing is refused until that has happened.
 */
#include "workdates.h"
#include "signinform.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QDateEdit* dateBox(QWidget* parent, const QString& name, const QDate& d)
{
    auto* e = new QDateEdit(parent);
    e->setObjectName(name);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    // A date box cannot be empty, so an invalid date is shown as today.
    e->setDate(d.isValid() ? d : QDate::currentDate());
    return e;
}
} // namespace

workdates::workdates(const QDate& from, const QDate& to, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("workdates"));
    setWindowTitle(QStringLiteral("Working dates"));
    setModal(true);
    m_dates = {from, to};

    auto* top = new QVBoxLayout(this);
    addHeading(top, this, QStringLiteral("Working Dates"));

    auto* grid = new QGridLayout;
    m_from = dateBox(this, QStringLiteral("txtFrom"), from);
    m_to = dateBox(this, QStringLiteral("txtTo"), to);
    grid->addWidget(new QLabel(QStringLiteral("From"), this), 0, 0);
    grid->addWidget(m_from, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), this), 1, 0);
    grid->addWidget(m_to, 1, 1);
    top->addLayout(grid);

    auto* set = new QPushButton(QStringLiteral("Set Financial Year"), this);
    set->setObjectName(QStringLiteral("cmdSet"));
    set->setAutoDefault(false);
    set->setDefault(true);     // Enter on the dates accepts them
    top->addWidget(set);
    connect(set, &QPushButton::clicked, this, [this] { setFinancialYear(); });
    m_from->installEventFilter(this);
    m_from->setFocus();
}

// The events are only watched and still go on to the date box.
bool workdates::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == m_from && ev->type() == QEvent::FocusOut) fromLeft();
    // Enter on the first date takes it as leaving it would, then accepts the dates.
    if (obj == m_from && ev->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(ev)->key();
        // Enter presses the default button without the focus leaving the box first, so without
        // this call "To" would keep the end of the former year.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) fromLeft();
    }
    return QDialog::eventFilter(obj, ev);
}

void workdates::fromLeft()
{
    const WrkYear y = getWrkYear(m_from->date());
    const QDate end = ctod(y.endyrdt);
    // When no valid year end comes back, "To" keeps its date.
    if (end.isValid()) m_to->setDate(end);
}

bool workdates::setFinancialYear()
{
    // Equal dates pass, so a period of one day is accepted.
    if (m_to->date() < m_from->date()) {
        msg::error(kToBeforeFrom);
        m_to->setFocus();
        return false;
    }
    m_dates = {m_from->date(), m_to->date()};
    // Set before accept(), because closeEvent turns a close away while this is false.
    m_done = true;
    accept();
    return true;
}

void workdates::closeEvent(QCloseEvent* e)
{
    if (!m_done) e->ignore();
    else QDialog::closeEvent(e);
}

WorkingDates runWorkdates()
{
    Context& c = ctx();
    workdates dlg(c.begcuryrdt, c.endcuryrdt, QApplication::activeWindow());
    dlg.exec();
    const WorkingDates d = dlg.dates();
    // Both pairs in the context are written together so that they name the same period.
    c.begcuryrdt = c.dtbegfyr = d.begcuryrdt;
    c.endcuryrdt = c.dtendfyr = d.endcuryrdt;
    return d;
}
