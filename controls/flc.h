#pragma once
// Captions of their own make: the flashing caption (a red caption over a copy in the back
// colour, switched every 700 ms) and the caption with a drop shadow.
#include "appearance.h"
#include <QColor>
#include <QFrame>

class QLabel;
class QTimer;

class flc : public QFrame, public Refreshable {
    Q_OBJECT
public:
    explicit flc(const QString& name, QWidget* parent = nullptr);

    // Screens set the caption here; the copy underneath takes it at the next refresh (or run).
    QLabel* curstatred() const { return m_red; }
    QLabel* curstatblack() const { return m_black; }
    QTimer* Timer1() const { return m_timer; }
    void setCaption(const QString& text);
    void setColours(const QColor& fore, const QColor& back);
    QColor foreColour() const { return m_fore; }
    QColor backColour() const { return m_back; }
    bool onoff() const { return m_onoff; }

    void run();
    void stop();
    void refreshControl() override;
    // One tick of the timer.
    void tick();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QLabel* m_black;
    QLabel* m_red;
    QTimer* m_timer;
    QColor m_fore = QColor(255, 0, 0);
    QColor m_back = QColor(0, 0, 0);
    bool m_onoff = false;
};

class shadowlbl : public QFrame {
    Q_OBJECT
public:
    shadowlbl(const QString& name, const QString& caption, QWidget* parent = nullptr,
              const QColor& fore = QColor(0, 0, 128), const QColor& back = QColor(160, 160, 160));
    QLabel* label() const { return m_label; }
    QLabel* shadow() const { return m_shadow; }
    // Sizes the caption to its text and lays the shadow 1 pixel right and below it.
    void arrange();
private:
    QLabel* m_shadow;
    QLabel* m_label;
    QColor m_fore, m_back;
};
