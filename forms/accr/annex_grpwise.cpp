/*
 * Lists the accounts of one group that have a non-zero balance as at a chosen date, prints that
 * list and opens the ledger of a listed account. The constructor fills the dialog's own working
 * tables once, and showList() then works out balances in them and copies the matching rows into
 * the set named by m_listSet. The ledger and the print both read that set, so they act on the last
 * list shown. The date also goes to the shared ctx().date2, and the tables are lent to the ledger
 * through handover().
 */
#include "annex_grpwise.h"
#include "annex.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "listreport.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "sqltext.h"
#include "trialbal.h"
#include "txt.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <atomic>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Gives each dialog its own set names, so two open at once don't overwrite each other's rows. One
// counter serves all base names: the first dialog gets masoplst_1 and grplist_2, the next
// masoplst_3 and grplist_4.
QString serialName(const char* base)
{
    static std::atomic<int> serial{0};
    return S(base) + u'_' + QString::number(++serial);
}

} // namespace

annex_grpwise::annex_grpwise(QWidget* parent) : QDialog(parent), m_tables(std::make_unique<TrialWorkTables>())
{
    setObjectName(S("annex_grpwise"));
    plainModalScreen(this);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowTitle(S("ANNEXURE"));
    m_listSet = serialName("masoplst");
    m_grpSet = serialName("grplist");

    m_grp = entryLookup(this, S("grplst"), m_grpSet, S("SELECT name, id FROM magm ORDER BY name"), S("agm"), 1, S("250"));
    m_grp->getwidth = 400;
    m_date = new txt(S("date"), this, txt::Type::Date);
    m_date->datecheck = false;
    m_date->setFixedWidth(110);
    m_date->setValue(QDate::currentDate());
    m_show = new btn(S("Command1"), this, S("&Show List"));
    m_list = new clist(S("outlst"), this);
    m_list->setTitle(S("ANNEXURE"));
    m_list->setColnos(4);
    m_list->setColwdth(S("300,150,120,120"));
    m_list->setColhdng(S("Account,City,Dr.Balance,Cr.Balance"));
    m_list->setMinimumHeight(360);
    m_list->setMinimumWidth(m_list->columnsWidth());
    m_list->list1()->installEventFilter(this);
    m_drTotal = new QLineEdit(this);
    m_drTotal->setObjectName(S("drbal"));
    m_crTotal = new QLineEdit(this);
    m_crTotal->setObjectName(S("crbal"));
    m_lines = new QLineEdit(this);
    m_lines->setObjectName(S("lstadrow"));
    for (QLineEdit* b : {m_drTotal, m_crTotal, m_lines}) {
        b->setReadOnly(true);
        b->setAlignment(Qt::AlignRight);
        b->setFixedWidth(130);
    }
    m_print = new btn(S("dtl"), this, S("&Print"));
    m_exit = new btn(S("cmdexit"), this, S("E&xit"));

    auto* pick = new QGridLayout;
    pick->addWidget(new lbl(S("lblgrp"), this, S("A/c Group ")), 0, 0);
    pick->addWidget(m_grp, 0, 1);
    pick->addWidget(new lbl(S("lbldate"), this, S("Date")), 0, 2);
    auto* dateRow = new QHBoxLayout;
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->addWidget(m_date);
    dateRow->addSpacing(txtbtn::room(m_date->font()));   // the box's Setup button
    pick->addLayout(dateRow, 0, 3);
    pick->addWidget(m_show, 0, 4);
    pick->setColumnStretch(1, 1);
    auto* sums = new QHBoxLayout;
    sums->addStretch(1);
    sums->addWidget(new lbl(S("lbltot"), this, S("Totals:")));
    sums->addWidget(m_drTotal);
    sums->addWidget(m_crTotal);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(new lbl(S("lbllines"), this, S("No. Lines Exported")));
    buttons->addWidget(m_lines);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    auto* main = new QVBoxLayout(this);
    main->addLayout(pick);
    main->addWidget(m_list, 1);
    main->addLayout(sums);
    main->addLayout(buttons);

    // Neither the group picker nor the date box is connected here: a new choice takes effect with
    // Show List, F5 or the rebuild after a ledger visit.
    connect(m_show, &QPushButton::clicked, this, [this] { showList(); });
    connect(m_list->list1(), &lst::doubleClickedRow, this, [this](int row) { openLedger(row); });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    // The order matters: showList() needs a picked group and filled tables. It still runs after a
    // failed fill, once the error has been shown.
    chooseFirst(m_grp);
    QString why;
    if (!m_tables->fill(Connection::get(ctx().compcn), &why)) msg::serverError(why);
    showList();
    m_list->list1()->setFocus();
}

// The list lets go of its set before that set is released. The destructor must be defined here,
// where TrialWorkTables is a complete type, because the header only forward-declares it for the
// unique_ptr.
annex_grpwise::~annex_grpwise()
{
    m_list->list1()->setRowSource(QString());
    unUSE(m_listSet);
    unUSE(m_grpSet);
}

bool annex_grpwise::showList()
{
    const QDate d = m_date->value().toDate();
    ctx().date2 = d;
    const qint64 group = lookupId(m_grp);
    // The null test comes first, because the build and the query below both dereference the
    // tables.
    const bool built = m_tables->mas() && grpbalbld(*m_tables, d, group);
    const QString sql = built ? S("SELECT id, name, city, clbal FROM %1 WHERE clbal<>0 AND id_magm=%2 ORDER BY name, city")
                                    .arg(m_tables->mas()->table(), idText(group))
                              : QString();
    // Runs even when the build failed: the empty statement clears the previous group's rows, so
    // they can't be taken for the new one's.
    annexure::fillList(sql, m_listSet, m_list, m_drTotal, m_crTotal, &m_dr, &m_cr);
    return built;
}

bool annex_grpwise::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_list->list1() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_F3) {
            // With no current row this passes -1, which openLedger() ignores.
            openLedger(m_list->list1()->currentRow());
            return true;
        }
        if (key == Qt::Key_F5) {
            showList();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void annex_grpwise::openLedger(int row)
{
    ResultSet* set = rs(m_listSet);
    if (!set || row < 0 || row >= set->rowCount()) return;
    // List rows count from 0 and set rows from 1, so list row 0 is set row 1. The id is read now
    // because showList() below replaces the set.
    const qint64 id = set->valueAt(row + 1, S("id")).toLongLong();
    {
        // The block confines the handover to the ledger visit, ending it before the list is
        // rebuilt.
        HandOverScope scope;
        handover().trialTables = m_tables.get();
        // Set again because the date box may have been edited since the last showList().
        ctx().date2 = m_date->value().toDate();
        if (!annexure::openLedger(m_tables->mas(), id)) return;
    }
    showList();
    // Fetched afresh, since the rebuild may have replaced the set and moved the account. If its
    // balance is now zero it is no longer listed, and no row is selected here.
    set = rs(m_listSet);
    for (int r = 1; set && r <= set->rowCount(); ++r)
        if (set->valueAt(r, S("id")).toLongLong() == id) {
            m_list->list1()->setCurrentRow(r - 1);
            break;
        }
}

bool annex_grpwise::print(QString* file)
{
    // Every listed account prints, however many: the totals are those of the lines shown.
    ListReport r = annexure::plainPrint(S("ANNEXURE"), S("Annexure of ") + lookupValue(m_grp, S("name")).toString().trimmed(), false, m_dr, m_cr);
    // Shows the running line number in the box while the report is being written.
    r.progress = [this](int next) { m_lines->setText(QString::number(next)); };
    return writeListReport(r, m_listSet, file);
}
