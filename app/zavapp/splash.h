#pragma once
// The welcome window: product name, version and the kinds of business the program serves.
// It is modeless and has no control of its own; the program that shows it closes it.
#include <QWidget>

class splash : public QWidget {
    Q_OBJECT
public:
    explicit splash(QWidget* parent = nullptr);
    // The wait of every refresh: two seconds or until a key is pressed (none in development
    // mode). Serves events while it waits.
    void holdOnRefresh(int ms = 2000);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_keyPressed = false;
};
