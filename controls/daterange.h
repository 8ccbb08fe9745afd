#pragma once
// The From/To date range of the report screens. It starts on the working financial year,
// ending today when today lies inside it; a screen reads date1 and date2.
#include <QDate>
#include <QFrame>
#include <functional>

class QDateEdit;
class QLabel;

class date : public QFrame {
    Q_OBJECT
public:
    // `fromToday`: the second make, whose dates both start at today.
    explicit date(const QString& name, QWidget* parent = nullptr, bool fromToday = false);

    QDate fromDate() const;
    QDate toDate() const;
    void setRange(const QDate& from, const QDate& to);
    // The starting range for a given today (creation uses the real one).
    void start(const QDate& today);
    static QPair<QDate, QDate> startRange(const QDate& begfyr, const QDate& endfyr, const QDate& today);

    QDateEdit* date1() const { return m_date1; }
    QDateEdit* date2() const { return m_date2; }

    // What leaving To does: refuses an inverted range with a message and puts the focus on
    // From. True when the range stands.
    bool checkRange();
    // Puts the focus back on From after a refused range, ready to take the corrected date.
    void focusFrom();
    // Leaving To runs `action` in place of the range check (an empty action brings the check back).
    void setToLeaveAction(std::function<void()> action) { m_toLeave = std::move(action); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void paint(QDateEdit* box, bool focused);
    QDateEdit* m_date1;
    QDateEdit* m_date2;
    bool m_fromToday;
    std::function<void()> m_toLeave;
};
