#pragma once
// "Time Schedule": the reminder messages that the main window lists as near expiry or expired
// (table tschd), on the master list and entry screens. Every save and delete reads the main
// window's schedule lists again.
#include "masterbase.h"

class txt;

// The message shown when a schedule's date lies outside what a date column holds.
inline const QString kScheduleDateRange = QStringLiteral("Date must lie between 01/01/1000 and 31/12/9999");
inline const QString kScheduleDateMissing = QStringLiteral("Enter the date of the schedule");
inline const QString kScheduleDays = QStringLiteral("Days must be a whole number from 0 to 999");

class util_scheduler : public MasterListBase {
    Q_OBJECT
public:
    explicit util_scheduler(QWidget* parent = nullptr);

protected:
    QString entryScreen() const override { return QStringLiteral("forms\\util\\util_scheduleradd"); }
    void deleted() override;
};

class util_scheduleradd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit util_scheduleradd(QWidget* parent = nullptr);
    txt* dateBox() const { return m_date; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    bool ownChecks() override;
    void saved() override;
    // Exit is the only way out: Esc leaves typed work where it is.
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Why the date box's value cannot be saved; empty when it can.
    QString dateRefusal() const;
    txt* m_date;
};

// Registers the list and its entry at forms\util\util_scheduler and forms\util\util_scheduleradd.
void registerSchedulerScreens();
