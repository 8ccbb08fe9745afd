/*
 * Explains why a trial balance does not agree, working from the tables the opener left in the
 * handover. The constructor does everything: it totals the schedule-wise trial, then lists the
 * accounts whose schedule has no row, and fills the boxes and the list. The destructor takes the
 * list off its result set before releasing it.
 */
#include "tbl_error.h"
#include "accrreport.h"
#include "bpt_trialview.h"
#include "clist.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "resultset.h"
#include "screenlook.h"
#include "trialbal.h"
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QString S(const char* s) { return QString::fromLatin1(s); }
} // namespace

tbl_error::tbl_error(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("tbl_error"));
    plainModalScreen(this);
    setWindowTitle(S("Difference in Trial Balance"));
    static int serial = 0;
    // The running number gives each dialog its own result sets, so a second one does not replace
    // the rows the first is showing.
    m_listSet = S("tblerr_") + QString::number(++serial);

    m_date = accr::shownAmountBox("txtdate", this);
    m_date->setAlignment(Qt::AlignLeft);
    m_date->setText(dtoc(ctx().date2));
    m_dr = accr::shownAmountBox("txtdrtot", this);
    m_cr = accr::shownAmountBox("txtcrtot", this);
    m_diff = accr::shownAmountBox("txtdiff", this);
    for (QLineEdit* b : {m_date, m_dr, m_cr, m_diff}) b->setFixedWidth(160);
    m_list = new clist(S("lstmissing"), this);
    m_list->setTitle(S("Accounts under a missing schedule"));
    m_list->setColnos(4);
    m_list->setColwdth(S("300,200,180,180"));
    m_list->setColhdng(S("Account,City,Dr.Balance,Cr.Balance"));
    m_list->setMinimumHeight(260);
    m_list->setMinimumWidth(m_list->columnsWidth());
    m_exit = new btn(S("cmdexit"), this, S("E&xit"));

    TrialWorkTables* t = handover().trialTables;
    // dr and cr are the totals shown. adr and acr only receive the totals of the listed accounts
    // and are not displayed.
    Decimal dr, cr, adr, acr;
    const QString totals = S("tblerr_sum_") + QString::number(serial);
    if (t && t->mas() && t->msch()) {
        trialAmountRows(bpt_trialview::styleSql(*t, bpt_trialview::ScheduleWise), totals, &dr, &cr);
        // Only the two totals are needed from this set, so it is released at once.
        unUSE(totals);
        // An account whose id_asch is null matches no schedule either, so it is listed as well.
        trialAmountRows(S("SELECT m.id, m.name, m.city, m.clbal FROM %1 m WHERE m.clbal<>0 AND NOT EXISTS "
                          "(SELECT 1 FROM %2 s WHERE s.id=m.id_asch) ORDER BY m.name, m.city")
                            .arg(t->mas()->table(), t->msch()->table()),
                        m_listSet, &adr, &acr);
    } else {
        // Without the working tables dr and cr are not filled in, and the difference shown is
        // zero.
        trialAmountRows(QString(), m_listSet, &adr, &acr);
    }
    m_dr->setText(dr.toString(2));
    m_cr->setText(cr.toString(2));
    // Positive when credits are larger: Dr 900 and Cr 1000 show 100.00, the other way round
    // -100.00.
    m_diff->setText((cr - dr).toString(2));
    m_list->list1()->setRowSource(m_listSet, {S("account"), S("city"), S("dr"), S("cr")});

    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, new lbl(S("lbldate"), this, S("As on")), m_date);
    addPair(grid, 1, 0, new lbl(S("lbldr"), this, S("Dr.Total")), m_dr);
    addPair(grid, 1, 1, new lbl(S("lblcr"), this, S("Cr.Total")), m_cr);
    addPair(grid, 2, 0, new lbl(S("lbldiff"), this, S("Difference")), m_diff);
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(m_list, 1);
    main->addWidget(m_exit, 0, Qt::AlignRight);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

tbl_error::~tbl_error()
{
    // Detached first, so the list does not point at a set that has been released.
    m_list->list1()->setRowSource(QString());
    unUSE(m_listSet);
}
