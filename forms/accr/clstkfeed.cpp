#include "clstkfeed.h"
#include "mygrid.h"
#include <QVBoxLayout>

clstkfeed::clstkfeed(const QString& stockList, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("clstkfeed"));
    setWindowTitle(QStringLiteral("Closing Stock Feed "));
    m_grid = new mygrid(QStringLiteral("grid1"), this);
    m_grid->setRowSource(stockList, {QStringLiteral("name"), QStringLiteral("clstock")});
    m_grid->cols = 2;
    m_grid->colsheading = QStringLiteral("Tax Category,Stock Vale");
    m_grid->colswidth = QStringLiteral("250,200");
    m_grid->my_init();
    m_grid->setEditable(true);
    m_grid->setColumnReadOnly(0);
    m_grid->setMinimumSize(470, 260);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(4, 4, 4, 4);
    body->addWidget(m_grid);
    resize(480, 300);
}
