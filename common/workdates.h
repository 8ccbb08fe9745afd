#pragma once
// The working-dates screen: the financial year a user works in, asked at sign-in and when the
// main window changes the year.
#include <QDate>
#include <QDialog>

class QDateEdit;

struct WorkingDates {
    QDate begcuryrdt;
    QDate endcuryrdt;
};

class workdates : public QDialog {
    Q_OBJECT
public:
    // Shows `from` and `to` (the caller's begcuryrdt and endcuryrdt).
    workdates(const QDate& from, const QDate& to, QWidget* parent = nullptr);
    // Leaving "From": "To" becomes 31 March of the financial year holding the "From" date.
    void fromLeft();
    // "Set Financial Year": true when the dates were taken and the screen closed; a To date
    // before the From date is refused with a message.
    bool setFinancialYear();
    WorkingDates dates() const { return m_dates; }

    void reject() override {}   // the button is the only way out

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    WorkingDates m_dates;
    bool m_done = false;
};

// Opens the screen on ctx().begcuryrdt and ctx().endcuryrdt; when it closes, begcuryrdt and
// dtbegfyr hold "From", endcuryrdt and dtendfyr hold "To".
WorkingDates runWorkdates();

inline const QString kToBeforeFrom = QStringLiteral("To Date Cannot be Before From Date");
