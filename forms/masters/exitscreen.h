#pragma once
// A modal screen without a close box that neither Esc nor the window closes: only its Exit
// button (exitScreen) leaves it.
#include <QDialog>

class ExitOnlyScreen : public QDialog {
public:
    explicit ExitOnlyScreen(QWidget* parent = nullptr) : QDialog(parent)
    {
        setModal(true);
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    void reject() override {}
    void exitScreen() { QDialog::reject(); }
};
