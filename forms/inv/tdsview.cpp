/*
 * Shows the TDS figures in a grid over the shared local set kTdsDisp and keeps the total in step
 * while the focus moves. A cell move calls focusMoved, which writes the amounts and the total into
 * the set, and the grid is read again afterwards. The figures are handed back through the set, not
 * through the dialog's result.
 */
#include "tdsview.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "tdscalc.h"
#include "tdspur.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QString S(const char* s) { return QString::fromLatin1(s); }
}

tdsview::tdsview(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("tdsview"));
    setWindowTitle(S("TDS Calculated"));
    setModal(true);
    ResultSet* d = rs(kTdsDisp);
    if (!d) d = makeTdsDisp();
    // Recalculating needs both the setting and exactly five rows; a set of four rows is treated as
    // the plain list even with the setting on.
    m_recalc = setting(S("TDSCALCEDIT")).toBool() && d && d->rowCount() == 5;
    auto* top = new QVBoxLayout(this);
    m_grid = new mygrid(S("grdtds"), this);
    m_grid->setRowSource(kTdsDisp, {S("nm1"), S("vl1"), S("nm2"), S("vl2")});
    m_grid->cols = 4;
    m_grid->colsheading = S("TDS Desc,TDS Rates,Desc,TDS Amount");
    m_grid->colswidth = S("150,80,180,110");
    m_grid->setMinimumSize(540, 150);
    top->addWidget(m_grid);
    // Enter presses OK, which takes the figures as they stand.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(S("OK"), this);
    m_ok->setObjectName(S("cmdok"));
    m_ok->setDefault(true);
    buttons->addWidget(m_ok);
    top->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // In an editable list Enter moves through the figures, and from the last one on to OK.
    connect(m_grid, &mygrid::lastColumnEntered, this, [this](int row) {
        if (row == m_grid->model()->rowCount() - 1) m_ok->setFocus();
    });
    m_grid->my_init();
    const bool editable = setting(S("TDSEDITABLE")).toBool();
    m_grid->setEditable(editable);
    if (editable) {
        m_grid->setColumnReadOnly(0);
        m_grid->setColumnReadOnly(2);
    }
    m_grid->requery();
    connect(m_grid, &mygrid::cellMoved, this, [this](int row, int col) {
        if (m_refreshing) return;
        focusMoved(row);
        // The grid shows the new figures once the move is over.
        QTimer::singleShot(0, this, [this, row, col] {
            // setCurrentCell moves the cell focus again, so without the flag one move could start
            // the next without end.
            m_refreshing = true;
            m_grid->requery();
            m_grid->setCurrentCell(row, col);
            m_refreshing = false;
        });
    });
    if (d && d->rowCount() > 0) m_grid->setCurrentCell(0, editable ? 1 : 0);
}

// Set rows count from 1. The plain list has amounts in rows 1 to 3 and the total in 4, so 1000, 20
// and 10 give 1030; the recalculating list has the bill amount in row 1 and the rest one row
// lower. put moves the record pointer, so it is restored at the end.
void tdsview::focusMoved(int row)
{
    ResultSet* d = rs(kTdsDisp);
    const int rows = m_recalc ? 5 : 4;
    if (!d || d->rowCount() < rows) return;
    const int keep = d->recno();
    const auto amount = [d](int r) { return numOf(d->valueAt(r, S("vl2"))); };
    const auto put = [d](int r, const Decimal& v) {
        d->go(r);
        d->setValue(S("vl2"), QVariant::fromValue(v));
    };
    const int first = m_recalc ? 2 : 1;
    if (m_recalc && row == 0) {
        const auto rate = [d](int r) { return numOf(d->valueAt(r, S("vl1"))); };
        const Decimal tds = tdsAmounts(amount(1), {rate(2), Decimal(), Decimal()}).tds;
        const TdsAmounts a = tdsWithCesses(tds, {rate(2), rate(3), rate(4)});
        put(2, a.tds);
        put(3, a.edu);
        put(4, a.sec);
    }
    put(rows, amount(first) + amount(first + 1) + amount(first + 2));
    d->go(keep);
}

void registerTdsView()
{
    registerScreen(S("forms\\inv\\tdsview"), []() -> std::unique_ptr<QDialog> { return std::make_unique<tdsview>(); });
    // The result of exec is ignored: Esc leaves the figures in the set just as OK does.
    setTdsConfirm([] {
        tdsview v;
        v.exec();
    });
}
