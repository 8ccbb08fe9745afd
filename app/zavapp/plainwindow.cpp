/*
 * Shows a bare window with the company, year and user, whose texts are read from the shared
 * context. The constructor builds two labels and a button, then fills the labels through
 * refresh(), which can run again later. The button and the close box both end in closeprog(), and
 * plainWindow() hands every caller the same instance.
 */
#include "plainwindow.h"
#include "context.h"
#include "dates.h"
#include "startup.h"
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlainWindow::PlainWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("zavwef"));
    auto* lay = new QVBoxLayout(this);
    m_company = new QLabel(this);
    QFont f = m_company->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    m_company->setFont(f);
    m_company->setAlignment(Qt::AlignCenter);
    m_details = new QLabel(this);
    m_details->setAlignment(Qt::AlignCenter);
    auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    connect(exit, &QPushButton::clicked, this, [] { closeprog(); });
    lay->addStretch(1);
    lay->addWidget(m_company);
    lay->addWidget(m_details);
    lay->addSpacing(24);
    lay->addWidget(exit, 0, Qt::AlignCenter);
    lay->addStretch(2);
    refresh();
}

QString PlainWindow::defaultCaption()
{
    return QStringLiteral("ZAV Warpion :") + ctx().version + ctx().subver + u' ';
}

// The labels hold copies of the context's texts, so a later change of company, year or user shows
// only after another call. An empty scrcompnm falls back to compname.
void PlainWindow::refresh()
{
    const Context& c = ctx();
    setWindowTitle(defaultCaption());
    m_company->setText(c.scrcompnm.isEmpty() ? c.compname : c.scrcompnm);
    m_details->setText(QStringLiteral("%1\nYear %2 to %3\nUser %4")
                           .arg(c.compdatabase, dtoc(c.dtbegfyr), dtoc(c.dtendfyr), c.uname));
}

void PlainWindow::closeEvent(QCloseEvent* event)
{
    // Leaving the window ends the program the one way it ends.
    event->ignore();
    closeprog();
}

PlainWindow* plainWindow()
{
    static PlainWindow* w = nullptr;
    if (!w) w = new PlainWindow();
    return w;
}
