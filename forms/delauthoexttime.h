#pragma once
// The supervisor's delete window: for the chosen number of minutes deletions need no second
// user's authorisation.
#include <QDialog>

class QSpinBox;

class delauthoexttime : public QDialog {
    Q_OBJECT
public:
    explicit delauthoexttime(QWidget* parent = nullptr);
    // "Set": opens the window for the minutes shown and closes the screen.
    void setWindow();
    QSpinBox* minutesBox() const { return m_minutes; }
private:
    QSpinBox* m_minutes = nullptr;
};
