#pragma once
// The caption label, the command button and the caption box of every screen.
//
// A label keeps its caption, font, colours, border and enabled flag in its row of the
// appearance store; a right-click (or the menu key) opens its appearance menu. Its key comes
// from its object name and the names of the screen and containers that hold it, so each
// label needs a stable object name.
#include "appearance.h"
#include <QDialog>
#include <QLabel>
#include <QPushButton>

class QLineEdit;

class lbl : public QLabel, public Refreshable {
    Q_OBJECT
public:
    explicit lbl(const QString& name, QWidget* parent = nullptr, const QString& caption = QStringLiteral("Label1"));

    // The creation step: loads the row (a label the screen made disabled stores that), takes
    // the stored caption and applies the row. Runs by itself when the label is first shown.
    void init();
    // Applies the stored row: caption, font, enabled, colours, border.
    void initsetup();
    void refreshControl() override;

    // The appearance menu at the pointer, and the action of one of its entries.
    void openMenu();
    void menuAction(const QString& entry);

    bool oldbold() const { return m_oldbold; }
    bool moveevnt() const { return m_moveevnt; }
    bool isMoving() const { return m_moving; }
    // Ends a move as the click on the label does: records the place in the row.
    void endMove();

    static QString className() { return QStringLiteral("lbl"); }

protected:
    void showEvent(QShowEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    ObjDim row() const { return objload(appearanceKey(this), className()); }
    void save(const ObjDim& d) { objsave(appearanceKey(this), d); }
    void editCaption();
    void startMove();
    void stopFollowing();
    void setHover(bool on);

    bool m_inited = false;
    bool m_oldbold = false;
    bool m_moveevnt = false;
    bool m_moving = false;
    bool m_hover = false;
};

// The command button: a hand pointer over it; Enter presses it like Space (the screen watch).
// The standard buttons take their access keys by themselves: "Add (F2)" A, "Edit (F3)" E,
// "Del (F4)" D, "Save" S, "Exit" X, "User Detail" U; other captions mark their own with "&".
class btn : public QPushButton {
    Q_OBJECT
public:
    explicit btn(const QString& name, QWidget* parent = nullptr, const QString& caption = QStringLiteral("Button"));
    // The caption with the standard button's access key marked; any other caption as it is.
    static QString withAccessKey(const QString& caption);
};

// The caption box: Enter takes the typed text, Esc leaves it.
class lblcaption : public QDialog {
    Q_OBJECT
public:
    lblcaption(const QString& capt, const QFont& font, QWidget* parent = nullptr);
    QLineEdit* txtcapt() const { return m_txt; }
    // Runs the box; the typed text, or nothing after Esc.
    std::optional<QString> run();
private:
    QLineEdit* m_txt;
};
