#pragma once
// The entry-mode chooser of a new interest memo line: bill only, receipt only or a bill with
// its part receipts. It waits while the chosen line screen is open and closes with it.
#include <QDialog>

class QPushButton;

class drshowaddemode : public QDialog {
    Q_OBJECT
public:
    explicit drshowaddemode(QWidget* parent = nullptr);

    // Opens the line screen at `module` for new lines, then closes.
    void choose(const QString& module);

    QPushButton* billsButton;
    QPushButton* receiptsButton;
    QPushButton* combinedButton;
    QPushButton* exitButton;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
