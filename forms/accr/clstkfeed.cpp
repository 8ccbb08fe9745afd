/*
 * Lays out a dialog around one editable grid, fed by the row source the caller names. The
 * constructor does all the work: it describes the grid, initialises it and opens the value column
 * for typing. Continue ends the dialog through accept.
 */
#include "clstkfeed.h"
#include "lbl.h"
#include "mygrid.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

clstkfeed::clstkfeed(const QString& stockList, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("clstkfeed"));
    setWindowTitle(QStringLiteral("Closing Stock Feed "));
    m_grid = new mygrid(QStringLiteral("grid1"), this);
    m_grid->setRowSource(stockList, {QStringLiteral("name"), QStringLiteral("clstock")});
    // Two fields are bound, so the headings and the widths carry two entries each, and the grid is
    // told all of it before my_init.
    m_grid->cols = 2;
    m_grid->colsheading = QStringLiteral("Tax Category,Stock Vale");
    m_grid->colswidth = QStringLiteral("250,200");
    m_grid->my_init();
    m_grid->setEditable(true);
    m_grid->setColumnReadOnly(0);
    m_grid->setMinimumSize(470, 260);
    // What to type and how to go on: the grid alone said neither.
    auto* help = new QLabel(QStringLiteral("Type the closing stock value of each tax category, then Continue (or Esc) to build "
                                           "the trial balance with them."),
                            this);
    help->setObjectName(QStringLiteral("lblhelp"));
    help->setWordWrap(true);
    m_continue = new btn(QStringLiteral("cmdcontinue"), this, QStringLiteral("&Continue"));
    // Without this, Enter pressed while typing could press Continue and close the dialog early.
    m_continue->setAutoDefault(false);
    connect(m_continue, &QPushButton::clicked, this, &QDialog::accept);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(4, 4, 4, 4);
    body->addWidget(help);
    body->addWidget(m_grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_continue);
    body->addLayout(buttons);
    resize(480, 360);
}
