/*
 * Lists the unbilled challans of one sales book, lets the user tick them, and turns the ticked
 * ones into one invoice. Load takes the book from the handover and calls refresh, which fills the
 * work table, rebuilds the visible list and proposes the bill number and date. Ticks are written
 * to the work table and the list is drawn again from it, so tick and selectRange both end by
 * rebuilding the list. addToInvoice checks the input, hands the work table on by name and, once
 * the conversion has been tried, refreshes again.
 */
#include "felt_invgen.h"
#include "challan2inv.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "feltchallans.h"
#include "handover.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// The work table holds the pending challans with their ticks; the view holds just the rows of the
// chosen date range. tick therefore has to find a view row again in the work table by its uid.
const QString kChallans = S("tmpChFll");
const QString kParties = S("feltmasintlst");
const QString kView = S("feltchl_view");
const char* const kZavError2 = "ZAV::Error";

Connection* company() { return Connection::get(ctx().compcn); }
qint64 branch() { return ctx().branchcode.trimmed().toLongLong(); }

} // namespace

felt_invgen::felt_invgen(QWidget* parent) : ChallanTickScreen(parent, kChallans, kParties, kView)
{
    setObjectName(S("felt_invgen"));
    setWindowTitle(S("Due Challan List"));
    plainModalScreen(this);
    auto* top = new QVBoxLayout(this);
    top->addWidget(screenHeading(S("Due Challan List"), this));

    auto* body = new QHBoxLayout;
    auto* listSide = new QVBoxLayout;
    listSide->addWidget(new QLabel(S("Challan List"), this));
    chitdesp = new clist(S("chitdesp"), this);
    chitdesp->setTitle(S("Pending Challan/Inv (PRESS F6 TO ACCESS)"));
    chitdesp->setColnos(4);
    chitdesp->setColhdng(S("ChallanNo,Date,Amount,Select"));
    chitdesp->setColwdth(S("100,100,150,40"));
    chitdesp->setMinimumWidth(440);
    chitdesp->list1()->installEventFilter(this);
    listSide->addWidget(chitdesp, 1);
    auto* count = new QHBoxLayout;
    totalCount = new QLabel(S("0"), this);
    totalCount->setObjectName(S("totalCount"));
    count->addWidget(new QLabel(S("Total Count"), this));
    count->addWidget(totalCount);
    count->addStretch(1);
    listSide->addLayout(count);
    body->addLayout(listSide, 1);

    auto* form = new QGridLayout;
    pairGridSpacing(form);
    fromDate = new txt(S("fromDate"), this, txt::Type::Date);
    toDate = new txt(S("toDate"), this, txt::Type::Date);
    for (txt* d : {fromDate, toDate}) d->datecheck = false;
    masintlst = entryLookup(this, S("masintlst"), kParties,
                            S("SELECT name, add1, city, id FROM mas WHERE %1 ORDER BY name").arg(schedulesCondition(ctx().debsch)), S("acc"), 3,
                            S("220,160,100"));
    invNo = new txt(S("invNo"), this, txt::Type::Number);
    invNo->setDecimals(0);
    invNo->setNumberRule(10, false);
    invNo->setMaxLength(10);
    invDate = new txt(S("invDate"), this, txt::Type::Date);
    invDate->datecheck = false;
    for (QWidget* w : {static_cast<QWidget*>(fromDate), static_cast<QWidget*>(toDate), static_cast<QWidget*>(invNo), static_cast<QWidget*>(invDate)})
        w->setMaximumWidth(160);
    addPair(form, 0, 0, new QLabel(S("From"), this), fromDate);
    addPair(form, 1, 0, new QLabel(S("To"), this), toDate);
    cmdselect = new QPushButton(S("&Select Chalans"), this);
    cmdselect->setObjectName(S("cmdselect"));
    form->addWidget(cmdselect, 2, pairFieldColumn(0));
    addPair(form, 3, 0, new QLabel(S("Party"), this), masintlst);
    addPair(form, 4, 0, new QLabel(S("Invoice No."), this), invNo);
    addPair(form, 5, 0, new QLabel(S("Invoice Date"), this), invDate);
    form->setRowStretch(6, 1);
    body->addLayout(form, 1);
    top->addLayout(body, 1);

    auto* foot = new QHBoxLayout;
    cmdadd = new QPushButton(S("&Add to Invoice"), this);
    cmdadd->setObjectName(S("cmdadd"));
    cmdexit = new QPushButton(S("E&xit"), this);
    cmdexit->setObjectName(S("cmdexit"));
    // In a dialog Enter would otherwise click an auto-default button, which could start the
    // billing from an input field.
    for (QPushButton* b : {cmdselect, cmdadd, cmdexit}) b->setAutoDefault(false);
    foot->addStretch(1);
    foot->addWidget(cmdadd);
    foot->addWidget(cmdexit);
    top->addLayout(foot);

    connect(cmdselect, &QPushButton::clicked, this, &felt_invgen::selectRange);
    connect(cmdadd, &QPushButton::clicked, this, [this] { addToInvoice(); });
    connect(cmdexit, &QPushButton::clicked, this, &felt_invgen::cmdExit);
    resize(1000, 640);
}

void felt_invgen::Load()
{
    const HandOver& h = handover();
    m_book = h.bkcode21.trimmed().toLongLong();
    // This key decides which menu right addToInvoice checks; a caller that hands over none gets
    // chtoinv.
    m_menuid = h.menuid1.trimmed().isEmpty() ? S("chtoinv") : h.menuid1.trimmed();
    // The range must be set before refresh, because showChallans filters by it.
    fromDate->setValue(ctx().dtbegfyr);
    toDate->setValue(ctx().dtendfyr);
    if (masintlst->onInitproc) masintlst->onInitproc();
    chooseFirst(masintlst);
    refresh();
}

// uid_buid = 0 picks the unbilled challans, and IFNULL lets rows without a stock mark count as
// ordinary ones. The upper date limit is the end of the financial year worked out from today, not
// the one in the context. Each row starts with a blank tick.
void felt_invgen::readPending()
{
    const QDate end = getCurFynYear(today()).endcuryrdt;
    const QString sql = S("SELECT h.*, ' ' AS tik FROM topenh h WHERE h.id_mbook = %1 AND h.id_mbrnch = %2 AND h.uid_buid = 0 "
                          "AND IFNULL(h.is_stock, 0) <> 1 AND h.`date` <= %3 ORDER BY h.uid")
                            .arg(idText(m_book), idText(branch()), sqlq(dtos(end)));
    ChallanTickScreen::readPending(sql);
}

void felt_invgen::refresh()
{
    readPending();
    showChallans();
    const NextBill n = nextBillOf(S("tslsh"), m_book);
    // The list is already rebuilt at this point; a failure leaves the number and date boxes as
    // they were.
    if (!n.ok) {
        msg::serverError(n.error);
        return;
    }
    invNo->setValue(QVariant::fromValue(Decimal(n.number)));
    invDate->setValue(n.date);
}

// Dates are kept as yyyymmdd text, so 20240305 is cut into 05/03/2024 for display, while BETWEEN
// works on the stored form. Numbers are ordered as text, which puts an unpadded 10 before 9.
void felt_invgen::showChallans()
{
    const QDate from = fromDate->value().toDate(), to = toDate->value().toDate();
    const QString sql = S("SELECT psno, substr(`date`, 7, 2) || '/' || substr(`date`, 5, 2) || '/' || substr(`date`, 1, 4) AS shown, "
                          "netamt, tik, uid FROM %1 WHERE uid_buid = 0 AND id_mbook = %2 AND `date` BETWEEN %3 AND %4 "
                          "ORDER BY CAST(psno AS TEXT), `date`")
                            .arg(kChallans, idText(m_book), sqlq(dtos(from)), sqlq(dtos(to)));
    totalCount->setText(QString::number(listChallans(sql, {100, 100, 150, 40})));
}

void felt_invgen::tick(int row)
{
    ResultSet* v = rs(kView);
    ResultSet* all = rs(kChallans);
    if (!v || !all || row < 0 || row >= v->rowCount()) return;
    // List rows count from 0 and result set rows from 1, so list row 0 is record 1.
    const qint64 uid = v->valueAt(row + 1, S("uid")).toLongLong();
    for (int i = 1; i <= all->rowCount(); ++i)
        if (all->valueAt(i, S("uid")).toLongLong() == uid) {
            all->go(i);
            all->setValue(S("tik"), all->text(S("tik")).trimmed() == u"#" ? S(" ") : S("#"));
            break;
        }
    showChallans();
    // Rebuilding the list may lose the selected row. The order does not depend on the tick, so the
    // same index is still the same challan.
    chitdesp->list1()->setCurrentRow(row);
}

// Goes through the whole work table, so ticks set by hand outside the range are cleared. Both ends
// of the range count, and yyyymmdd text compares in calendar order: 20240331 is before 20240401.
void felt_invgen::selectRange()
{
    ResultSet* all = rs(kChallans);
    if (!all) return;
    const QString from = dtos(fromDate->value().toDate()), to = dtos(toDate->value().toDate());
    for (int i = 1; i <= all->rowCount(); ++i) {
        all->go(i);
        const QString d = all->text(S("date")).trimmed();
        all->setValue(S("tik"), d >= from && d <= to ? S("#") : S(" "));
    }
    showChallans();
}

// The checks run in the order right, date, ticks, back date, duplicate number, and the conversion
// is not called until they have passed.
bool felt_invgen::addToInvoice()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return false;
    const QDate date = invDate->value().toDate();
    if (!date.isValid() || date < ctx().dtbegfyr || date > ctx().dtendfyr) {
        msg::error(S("Invoice Date is not valid, Please Check!!"), QLatin1String(kZavError2));
        invDate->setFocus();
        return false;
    }
    if (feltTickedChallans(kChallans).isEmpty()) {
        msg::error(S("No Challan Selected, Please Check!!"), QLatin1String(kZavError2));
        return false;
    }
    const QString number = numOf(invNo->value()).toString(0);
    QString lastNo;
    QDate lastDate;
    // Asks only when a higher number gets an earlier date. With 120 of 10 May as the last bill,
    // 121 of 8 May brings the question, while 119 of 8 May passes without it.
    if (lastBillOf(S("tslsh"), m_book, &lastNo, &lastDate) && number.toLongLong() > lastNo.toLongLong() && date < lastDate) {
        if (!msg::confirm(S("Bill No not acceptable in back date entry"), msg::kError, true)) {
            invNo->setFocus();
            return false;
        }
    }
    Connection* c = company();
    // Stored numbers are compared trimmed because the bill number is handed on padded to ten
    // places. The same number may recur in another book, branch or financial year.
    if (c && c->scalar(S("SELECT 1 FROM tslsh WHERE id_mbook = %1 AND id_mbrnch = %2 AND `date` BETWEEN %3 AND %4 AND TRIM(bn) = %5 LIMIT 1")
                           .arg(idText(m_book), idText(branch()), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)), sqlq(number)))
                 .isValid()) {
        msg::error(S("Duplicate Bill No."), msg::kError);
        invNo->setFocus();
        return false;
    }
    FeltChallanBill in;
    in.workingSet = kChallans;
    in.party = lookupId(masintlst);
    // 57 becomes eight spaces and 57.
    in.number = number.rightJustified(10, u' ');
    in.date = date;
    in.book = m_book;
    int exeQry = 1;
    const FeltChallanResult r = feltChallansToInvoice(in, exeQry);
    // The failure has been shown; the list is read again either way.
    refresh();
    // Success needs both r.ok and an exeQry that is above 0 after the call.
    return r.ok && exeQry > 0;
}

void registerFeltInvgenScreen()
{
    registerScreen(S("forms\\inv\\felt_invgen"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<felt_invgen>();
        s->Load();
        return s;
    });
}
