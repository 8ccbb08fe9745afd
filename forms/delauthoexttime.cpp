/*
 * A small modal dialog that takes a number of minutes and opens the delete window for that long.
 * Set goes through setWindow(), which passes the time on and accepts the dialog; Exit rejects it
 * and leaves the delete window as it was.
 */
#include "delauthoexttime.h"
#include "lbl.h"
#include "rights.h"
#include "screenlook.h"
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

delauthoexttime::delauthoexttime(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("delauthoexttime"));
    setWindowTitle(QStringLiteral("Delete Authorization"));
    plainModalScreen(this);
    m_minutes = new QSpinBox(this);
    m_minutes->setObjectName(QStringLiteral("spnminutes"));
    // The spin box itself keeps the time between one minute and eight hours, so setWindow() needs
    // no check for zero or negative input.
    m_minutes->setRange(1, 480);
    m_minutes->setValue(10);
    m_minutes->setSuffix(QStringLiteral(" Minutes"));
    auto* set = new btn(QStringLiteral("cmdset"), this, QStringLiteral("&Set"));
    auto* exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new lbl(QStringLiteral("lblminutes"), this, QStringLiteral("Delete Without Authorization For")));
    row->addWidget(m_minutes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(set);
    buttons->addWidget(exit);
    buttons->addStretch(1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(18, 12, 18, 14);
    body->addLayout(row);
    body->addSpacing(8);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(screenHeading(QStringLiteral("DELETE AUTHORIZATION"), this));
    main->addLayout(body);
    connect(set, &QPushButton::clicked, this, [this] { setWindow(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void delauthoexttime::setWindow()
{
    // openDeleteWindow is given seconds: the preset 10 minutes become 600, and the longest choice,
    // 480 minutes, becomes 28800.
    openDeleteWindow(qint64(m_minutes->value()) * 60);
    accept();
}
