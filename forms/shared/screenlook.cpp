#include "screenlook.h"
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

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
    if (QScreen* s = QGuiApplication::primaryScreen()) w->setGeometry(s->availableGeometry());
}
