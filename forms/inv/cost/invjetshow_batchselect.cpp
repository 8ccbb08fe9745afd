/*
 * A modal list shows rows that its caller has already put in a local set and reports the choice by
 * moving that set's current row, so the caller reads the set and not a return value. The
 * constructor binds the columns and selects the first row; take and reject move the set before the
 * dialog closes. The set has to be filled before the dialog is built.
 */
#include "invjetshow_batchselect.h"
#include "clist.h"
#include "resultset.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
const QString kSet = QStringLiteral("BaleData");
}

invjetshow_batchselect::invjetshow_batchselect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("invjetshow_batchselect"));
    setWindowTitle(QStringLiteral("Batch Selection"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    list = new clist(QStringLiteral("lstbatch"), this);
    list->setTitle(QStringLiteral("Select Batch"));
    list->setColnos(8);
    list->setColwdth(QStringLiteral("70,80,150,70,80,70,150,70"));
    list->setColhdng(QStringLiteral("Batch No,Date,Product / Quality,Pcs,Meter,Lot No,Marka,Weight"));
    v->addWidget(list);
    list->list1()->setRowSource(kSet, {QStringLiteral("batchno"), QStringLiteral("bdate"), QStringLiteral("product"),
                                       QStringLiteral("pcs"), QStringLiteral("meter"), QStringLiteral("lotno"),
                                       QStringLiteral("marka"), QStringLiteral("weight")});
    list->list1()->requery();
    list->list1()->installEventFilter(this);
    connect(list->list1(), &lst::doubleClickedRow, this, [this](int) { take(); });
    if (ResultSet* r = local::find(kSet); r && r->rowCount() > 0) list->list1()->setCurrentRow(0);
    resize(list->columnsWidth() + 24, 360);
    list->list1()->setFocus();
}

void invjetshow_batchselect::take()
{
    ResultSet* r = local::find(kSet);
    const int row = list->list1()->currentRow();
    // List rows count from 0 and set rows from 1, so list row 2 becomes set row 3. With no valid
    // row the set stays where it was.
    if (r && row >= 0 && row < r->rowCount()) r->go(row + 1);
    accept();
}

void invjetshow_batchselect::reject()
{
    // One past the last row leaves the set at its end, which the caller tests with eof to tell Esc
    // from a row taken.
    if (ResultSet* r = local::find(kSet)) r->go(r->rowCount() + 1);
    QDialog::reject();
}

bool invjetshow_batchselect::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            take();
            // Returning true ends the key here, so the list does not handle Enter a second time.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
