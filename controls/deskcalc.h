#pragma once
// The desk calculator: a small window shown inside a screen, worked from the keyboard
// (digits, . + - * / %, Enter or = for the result, Backspace, Delete clears the entry, C
// clears all, Esc closes). Sums are exact decimals.
#include "decimal.h"
#include <QFrame>

class QLineEdit;
class QLabel;

class deskcalc : public QFrame {
    Q_OBJECT
public:
    explicit deskcalc(QWidget* screen);

    // Shows the screen's calculator (one per screen), centred in it, with the focus.
    static deskcalc* showIn(QWidget* screen);

    // Feeds one key as typed ("0".."9", ".", "+", "-", "*", "/", "%", "=", "C", "CE", "BS").
    void press(const QString& key);
    QString display() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void setEntry(const QString& text);
    Decimal entryValue() const;
    void applyPending();

    QLineEdit* m_display = nullptr;
    QLabel* m_pendingLabel = nullptr;
    QString m_entry = QStringLiteral("0");
    bool m_fresh = true;          // the next digit starts a new entry
    Decimal m_acc;
    QString m_op;                 // pending operation
};
