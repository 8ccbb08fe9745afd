#pragma once
// The window the program waits in until the main window with its menu is built: it shows the
// company and year the run works in, and its one command ends the program through closeprog.
#include <QWidget>

class QLabel;

class PlainWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlainWindow(QWidget* parent = nullptr);
    // The caption "ZAV Warpion :" followed by the version texts.
    static QString defaultCaption();
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_company = nullptr;
    QLabel* m_details = nullptr;
};

// The one plain window of the run (created on first use).
PlainWindow* plainWindow();
