/*
 * A small menu dialog with one task button and Exit. The task button opens the balance comparison
 * screen by its registered path, and this dialog does no work of its own.
 */
#include "spact.h"
#include "lbl.h"
#include "screens.h"
#include <QVBoxLayout>

spact::spact(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("spact"));
    setWindowTitle(QStringLiteral("Special Activity"));
    auto* heading = new lbl(QStringLiteral("lblhead"), this, QStringLiteral("Special Activity"));
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    m_recon = new btn(QStringLiteral("cmdrecon"), this, QStringLiteral("Ledger Balance && Outstanding Balance Diff"));
    m_exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("Exit"));
    m_recon->setMinimumWidth(320);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 14);
    body->setSpacing(8);
    body->addWidget(m_recon);
    body->addWidget(m_exit);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(heading);
    main->addLayout(body);
    connect(m_recon, &QPushButton::clicked, this, [] { runScreen(QStringLiteral("forms\\util\\balrecon")); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}
