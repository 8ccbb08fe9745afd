/*
 * Builds the look that screens share: a heading band, a frameless modal dialog, a maximised
 * window, and grids of caption and field pairs. headedBody makes the screen's top-level layout, so
 * the screen must not have one yet, and the caller fills the body it returns. pairGridSpacing sets
 * the gaps of a grid that addPair then fills.
 */
#include "screenlook.h"
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "screenfit.h"
#include "txt.h"

QLabel* screenHeading(const QString& text, QWidget* parent)
{
    auto* h = new QLabel(text, parent);
    h->setObjectName(QStringLiteral("lblHeading"));
    QFont f = h->font();
    f.setPointSize(f.pointSize() + 5);
    f.setBold(true);
    h->setFont(f);
    h->setAlignment(Qt::AlignCenter);
    h->setMinimumHeight(h->sizeHint().height() + 12);
    h->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; padding: 4px; }"));
    return h;
}

QVBoxLayout* headedBody(QWidget* screen, QLabel* heading)
{
    auto* main = new QVBoxLayout(screen);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(heading);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(18, 14, 18, 14);
    main->addLayout(body);
    return body;
}

void plainModalScreen(QDialog* d)
{
    d->setModal(true);
    d->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    d->setStyleSheet(QStringLiteral("QDialog { border: 1px solid #1f4e79; }"));
}

void fillScreen(QWidget* w)
{
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    w->setGeometry(screenRoom(w).marginsRemoved(frameAllowance(w)));
}

void pairGridSpacing(QGridLayout* g, int vertical)
{
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(vertical);
}

void addPair(QGridLayout* g, int row, int pair, QWidget* caption, QWidget* field, int pairsSpanned)
{
    if (caption) g->addWidget(caption, row, pairCaptionColumn(pair));
    // Pair 0 spanning three pairs has last = 2, so the field runs from column 1 to column 7, seven
    // columns wide, and the gap for the button is column 8. A span below 1 counts as 1.
    const int last = pair + std::max(1, pairsSpanned) - 1;
    g->addWidget(field, row, pairFieldColumn(pair), 1, pairFieldColumn(last) - pairFieldColumn(pair) + 1);
    const int room = txtbtn::room(field->font());
    const int gap = pairFieldColumn(last) + 1;
    // A column the grid does not have yet has no width to read.
    if (gap >= g->columnCount() || g->columnMinimumWidth(gap) < room) g->setColumnMinimumWidth(gap, room);
}

void showText(QLineEdit* box, const QString& text)
{
    if (box->isModified() || box->text() != text) box->setText(text);
}

void sideCommandsByClick(QWidget* screen, const QStringList& kept)
{
    // Buttons that Tab cannot reach keep their policy, so one with NoFocus does not start taking
    // the focus by click. Buttons created after the call are not touched.
    for (QPushButton* b : screen->findChildren<QPushButton*>())
        if (!kept.contains(b->objectName(), Qt::CaseInsensitive) && (b->focusPolicy() & Qt::TabFocus)) b->setFocusPolicy(Qt::ClickFocus);
}
