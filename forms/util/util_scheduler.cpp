/*
 * Provides a list screen and an entry screen for dated reminders on top of the general master
 * screens. The message and the two day counts are fields made by the base class, while the date
 * box is created here and is therefore cleared, filled and collected here too. dateRefusal is the
 * one rule for the date, used by the box itself and by ownChecks. After a save or a delete the
 * main window's schedules are refreshed through a hook.
 */
#include "util_scheduler.h"
#include "catalogue.h"
#include "dates.h"
#include "menuhooks.h"
#include "msg.h"
#include "resultset.h"
#include "screens.h"
#include "txt.h"
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The hook may be unset, in which case nothing is refreshed.
void refreshMainSchedules()
{
    if (menuHooks().refreshSchedules) menuHooks().refreshSchedules();
}

// What a date column of the server holds.
bool fitsDateColumn(const QDate& d) { return d.isValid() && d >= QDate(1000, 1, 1) && d <= QDate(9999, 12, 31); }

// Finds a box by its object name, such as "txtbefored" for befored. ownChecks uses the result
// directly, so a box of that name must exist.
QLineEdit* daysBox(QWidget* w, const char* column)
{
    return w->findChild<QLineEdit*>(QStringLiteral("txt") + QLatin1String(column));
}

} // namespace

util_scheduler::util_scheduler(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("util_scheduler")), parent)
{
    fitListToColumns();
}

void util_scheduler::deleted() { refreshMainSchedules(); }

util_scheduleradd::util_scheduleradd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("util_scheduleradd")), parent)
{
    setWindowTitle(QStringLiteral("Time Schedule"));
    setHeading(QStringLiteral("Time Schedule"));
    // The length limit follows the catalogue's smsg column, with 150 used when the catalogue does
    // not have the field.
    const CatField* message = Catalogue::instance().field(QStringLiteral("tschd"), QStringLiteral("smsg"));
    addRow(QStringLiteral("Message"), textField(QStringLiteral("smsg"), message ? message->len : 150, false));
    m_date = new txt(QStringLiteral("txtsdate"), this, txt::Type::Date);
    // A reminder may fall in any year, not only the working one.
    m_date->datecheck = false;
    m_date->refusal = [this] { return dateRefusal(); };
    m_date->setFixedWidth(110);
    addRow(QStringLiteral("Date"), m_date);
    addRow(QStringLiteral("Days Before"), numberField(QStringLiteral("befored"), 3, 0));
    addRow(QStringLiteral("Days After"), numberField(QStringLiteral("nextd"), 3, 0));
}

QString util_scheduleradd::dateRefusal() const
{
    // Unreadable input is tested first, so that it is called invalid rather than missing. A real
    // date such as 31/12/0999 passes the first two tests and gets the range message.
    if (m_date->hasInvalidDate()) return QStringLiteral("Invalid Date");
    const QDate d = m_date->value().toDate();
    if (!d.isValid()) return kScheduleDateMissing;
    return fitsDateColumn(d) ? QString() : kScheduleDateRange;
}

void util_scheduleradd::clearFields()
{
    // The base class does not know m_date, so each of these overrides calls the base and then
    // handles the date box itself.
    MasterEntryBase::clearFields();
    m_date->setValue(today());
}

void util_scheduleradd::fillFields(ResultSet* row)
{
    MasterEntryBase::fillFields(row);
    m_date->setValue(row->date(QStringLiteral("sdate")));
}

void util_scheduleradd::collect(ValueBag& bag) const
{
    MasterEntryBase::collect(bag);
    bag.set(QStringLiteral("SDATE1"), m_date->value().toDate());
    // EDATE1 is the current day, not something typed on the screen.
    bag.set(QStringLiteral("EDATE1"), today());
}

bool util_scheduleradd::ownChecks()
{
    // Checks stop at the first failure and put the focus on the box concerned, so one message
    // appears at a time.
    const QString why = dateRefusal();
    if (!why.isEmpty()) {
        msg::error(why, master::kErrorTitle);
        m_date->setFocus(Qt::OtherFocusReason);
        return false;
    }
    for (const char* column : {"befored", "nextd"}) {
        QLineEdit* box = daysBox(this, column);
        const QString typed = box->text().trimmed();
        // An empty box reads as no days.
        bool whole = typed.isEmpty();
        // toInt clears the flag for text such as "1.5" or "abc", while "-1" and "1000" parse and
        // are caught by the range test.
        const int n = whole ? 0 : typed.toInt(&whole);
        if (!whole || n < 0 || n > 999) {
            msg::error(kScheduleDays, master::kErrorTitle);
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void util_scheduleradd::saved() { refreshMainSchedules(); }

void util_scheduleradd::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    MasterEntryBase::keyPressEvent(e);
}

void registerSchedulerScreens()
{
    // The second name must stay equal to what util_scheduler::entryScreen() returns.
    registerScreen(QStringLiteral("forms\\util\\util_scheduler"), [] { return std::unique_ptr<QDialog>(new util_scheduler); });
    registerScreen(QStringLiteral("forms\\util\\util_scheduleradd"), [] { return std::unique_ptr<QDialog>(new util_scheduleradd); });
}
