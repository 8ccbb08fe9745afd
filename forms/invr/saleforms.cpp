/*
 * Records the C form number and date of sales bills and reports which bills have one. The list
 * screen reads the bills into a named result set; feed() puts the chosen bill's ids in handover()
 * and runs the entry screen, which reads the bill, updates its header row and logs the form for
 * the next entry. The list is then read again. One report class serves both the pending and the
 * received register, with a query that differs in its test for a blank cform. Screens reach each
 * other by registered path, and the result sets are found by name, so both must match wherever
 * they are used.
 */
#include "saleforms.h"
#include "forminv.h"
#include "analysisframe.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "formbooks.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "txt.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The start of the paths used to register, run and list the screens; a path spelt differently in
// one place would not be found.
const QString kPath = QStringLiteral("forms\\invr\\");
// The sales bill header table the screens read and the entry writes.
const QString kInvsaleh = QStringLiteral("tslsh");
// Result set names: the bills list stays open as long as its screen, the single bill only while
// the entry screen copies its values.
const QString kBills = QStringLiteral("saleforminvbills");
const QString kBill = QStringLiteral("saleforminvbill");

// Can be null, so callers test it before a query.
Connection* company() { return Connection::get(ctx().compcn); }

// The bill's central-sales test of the pending and received lists: at least one line whose
// category is marked "C" (a bill counts once however many such lines it has).
const QString kCentralLine = QStringLiteral(
    "EXISTS (SELECT 1 FROM tslsl l JOIN mstcat c ON c.id = l.id_mstcat WHERE l.uid = h.uid AND c.cstlst = 'C')");

} // namespace

// ---- the bills list ----

sale_forminv::sale_forminv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("sale_forminv"));
    setWindowTitle(QStringLiteral("C From No. Feeding"));
    plainModalScreen(this);
    QLabel* heading = screenHeading(windowTitle(), this);

    m_range = new date(QStringLiteral("daterange"), this);
    m_range->setRange(ctx().dtbegfyr, ctx().dtendfyr);
    m_partyWise = new QCheckBox(QStringLiteral("Party Wise"), this);
    m_partyWise->setObjectName(QStringLiteral("chkparty"));
    // Offers only accounts under the schedules in debsch and crdsch, unlike the reports below,
    // which offer every account.
    m_parties = entryLookup(this, QStringLiteral("lstparty"), QStringLiteral("saleforminvparties"),
                            QStringLiteral("SELECT id, name, add1, city FROM mas WHERE %1 ORDER BY name")
                                .arg(schedulesCondition(ctx().debsch + ctx().crdsch)),
                            {}, 3, QStringLiteral("250,220,150"));
    m_parties->setMinimumWidth(340);
    m_parties->setEnabled(false);
    // The tick, not the enabled state, is what showBills() reads, so a party left chosen in the
    // box has no effect once the tick is off.
    connect(m_partyWise, &QCheckBox::toggled, this, [this](bool on) {
        m_parties->setEnabled(on);
        if (on) m_parties->setFocus(Qt::OtherFocusReason);
    });

    auto* showBtn = new btn(QStringLiteral("cmdshow"), this, QStringLiteral("&Show"));
    auto* exitBtn = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    for (btn* b : {showBtn, exitBtn}) {
        // A push button in a QDialog is auto-default unless told otherwise, and Enter in a field
        // could then press it.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    connect(showBtn, &QPushButton::clicked, this, [this] { showBills(); });
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);

    m_list = new clist(QStringLiteral("clist1"), this);
    m_list->setTitle(QStringLiteral("(F3 to feed Form No.)"));
    m_list->setColnos(6);
    // Six widths and six headings for the first six columns of the query in showBills(); a change
    // to one needs the same change in the others.
    m_list->setColwdth(QStringLiteral("280,100,100,100,120,100"));
    m_list->setColhdng(QStringLiteral("Name,City,Date,Bill No,C Form,Rec.Date"));
    m_list->setMinimumSize(840, 320);
    // A shortcut on the dialog works from whichever of its controls has the focus.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { feed(); });

    auto* filters = new QGridLayout;
    filters->setHorizontalSpacing(12);
    filters->addWidget(m_range, 0, 0, Qt::AlignTop);
    filters->addWidget(m_partyWise, 0, 1, Qt::AlignTop);
    filters->addWidget(m_parties, 0, 2, Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(showBtn);
    buttons->addWidget(exitBtn);
    buttons->addStretch(1);
    filters->addLayout(buttons, 0, 3);
    QVBoxLayout* body = headedBody(this, heading);
    body->addLayout(filters);
    body->addWidget(m_list, 1);
    // Comes last because it reads the range and the party tick and fills the list, which must
    // exist by then.
    showBills();
}

sale_forminv::~sale_forminv()
{
    for (const QString& s : {kBills, QStringLiteral("saleforminvparties")}) unUSE(s);
}

int sale_forminv::rowCount() const
{
    // A set that was never opened counts as no rows, which also guards feed() against a null
    // result set.
    ResultSet* r = rs(kBills);
    return r ? r->rowCount() : 0;
}

qint64 sale_forminv::currentUid() const { return formbills::uidAt(kBills, m_list->list1()->currentRow()); }

bool sale_forminv::chooseUid(qint64 uid)
{
    // When the uid is not in the list, the current row stays where it was and the answer is false.
    const int row = formbills::rowOf(kBills, uid);
    if (row >= 0) m_list->list1()->setCurrentRow(row);
    return row >= 0;
}

void sale_forminv::showBills()
{
    const QString party = m_partyWise->isChecked() ? QStringLiteral(" AND h.id_mas = %1").arg(idText(lookupId(m_parties))) : QString();
    // The category on the bill's header decides here, while the two reports test the categories of
    // its lines through kCentralLine. uid and id_mas come last so that the list can leave them
    // out. The percent sign in 'SLI%' stands before a quote, not a digit, so arg() does not take
    // it for a place marker.
    const QString sql = QStringLiteral(
        "SELECT TRIM(m.name) AS pname, TRIM(IFNULL(m.city, '')) AS pcity, %1 AS bdate, TRIM(h.bn) AS bn, TRIM(IFNULL(h.cform, '')) AS cform, "
        "%2 AS cfrmdt, h.uid AS uid, h.id_mas AS id_mas FROM %3 h JOIN mas m ON m.id = h.id_mas JOIN mstcat c ON c.id = h.id_mstcat "
        "JOIN mbook b ON b.id = h.id_mbook WHERE h.date BETWEEN %4 AND %5 AND c.cstlst = 'C' AND b.book LIKE 'SLI%'%6 "
        "ORDER BY m.name, h.date, h.bn, h.uid")
                            .arg(formbooks::shownDateSql(QStringLiteral("h.date")), formbooks::shownDateSql(QStringLiteral("IFNULL(h.cfrmdt, '')")),
                                 kInvsaleh, sqlq(dtos(m_range->fromDate())), sqlq(dtos(m_range->toDate())), party);
    Connection* c = company();
    if (!c || c->query(sql, kBills) < 0) msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
    if (ResultSet* r = rs(kBills)) {
        // Shows the first six columns only; uid and id_mas stay in the set for currentUid() and
        // feed().
        m_list->list1()->setRowSource(kBills, r->columnNames().mid(0, 6));
        m_list->list1()->requery();
        // Puts the selection on the first row after each read, so F3 has a bill to work on.
        if (r->rowCount() > 0) m_list->list1()->setCurrentRow(0);
    }
}

void sale_forminv::feed()
{
    if (rowCount() == 0) return;
    const qint64 uid = currentUid();
    ResultSet* r = rs(kBills);
    HandOver& h = handover();
    // Both ids must be set before runScreen(), because the entry screen reads them in its
    // constructor.
    h.uid21 = uid;
    // The list counts rows from 0 and the result set from 1: list row 0 is record 1.
    h.id_mas21 = r->valueAt(m_list->list1()->currentRow() + 1, QStringLiteral("id_mas")).toString().trimmed().toLongLong();
    runScreen(kPath + QStringLiteral("sale_forminvadd"));
    // The result of the entry is not looked at, so the list is read again after a cancel too. That
    // moves the selection to the top, and chooseUid() brings it back to the bill just fed.
    showBills();
    chooseUid(uid);
    if (isVisible()) activateWindow();
    m_list->list1()->setFocus(Qt::OtherFocusReason);
}

// ---- the entry of one bill ----

sale_forminvadd::sale_forminvadd(QWidget* parent) : QDialog(parent)
{
    const HandOver& h = handover();
    // Kept in the object, since save() runs later and must write to the bill that was opened even
    // if handover() has changed by then.
    m_uid = h.uid21;
    setObjectName(QStringLiteral("sale_forminvadd"));
    plainModalScreen(this);

    Connection* c = company();
    const QString buyer = c ? c->scalar(QStringLiteral("SELECT name FROM mas WHERE id = %1").arg(idText(h.id_mas21.toLongLong()))).toString().trimmed()
                            : QString();
    QString bn, bdate, cform, cfrmdt;
    Decimal amount;
    // IFNULL turns a form number or date not yet entered into an empty text, which the tests below
    // take as "none".
    if (!c || c->query(QStringLiteral("SELECT bn, date, IFNULL(cform, '') AS cform, IFNULL(cfrmdt, '') AS cfrmdt, uid, netamt FROM %1 WHERE uid = %2")
                           .arg(kInvsaleh, idText(m_uid)),
                       kBill) < 0)
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
    if (ResultSet* r = rs(kBill); r && r->rowCount() > 0) {
        r->first();
        bn = r->text(QStringLiteral("bn")).trimmed();
        bdate = r->text(QStringLiteral("date")).trimmed();
        cform = r->text(QStringLiteral("cform")).trimmed();
        cfrmdt = r->text(QStringLiteral("cfrmdt")).trimmed();
        amount = r->num(QStringLiteral("netamt"));
    }
    // Everything needed is now in local variables. If no row came back they are still blank and
    // the screen opens all the same; save() then finds that the bill is gone.
    unUSE(kBill);

    // The last form saved is proposed to a bill that holds no number yet; the date after the
    // line's last comma, so a number holding a comma comes back whole.
    QString number = cform;
    // A bill without a form date starts from its own bill date.
    QDate when = c8tod(cfrmdt.isEmpty() ? bdate : cfrmdt);
    const QString log = ReadFormLog().trimmed();
    // A number already on the bill is never replaced by the logged one. For a log of "A,12,"
    // followed by a date, the last comma is at index 4, so the number is "A,12" and the rest is
    // read as the date. A date that cannot be read leaves the bill's date standing. A log of three
    // characters or fewer is passed over.
    if (cform.isEmpty() && log.size() > 3) {
        const int comma = log.lastIndexOf(u',');
        if (comma >= 0) {
            number = log.left(comma).trimmed();
            const QDate d = QDate::fromString(log.mid(comma + 1).trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (d.isValid()) when = d;
        }
    }

    formbills::EntryPage page;
    page.heading = buyer;
    page.billNo = bn;
    page.billDate = dtoc(c8tod(bdate));
    page.amount = amount.toString(2);
    page.amountName = QStringLiteral("txtnetamt");
    page.amountCaption = QStringLiteral("Amount");
    page.formNo = number;
    page.formName = QStringLiteral("txtcform");
    page.formCaption = QStringLiteral("C Form No");
    page.formLength = 15;
    page.dateName = QStringLiteral("txtcfrmdt");
    page.when = when;
    // The page calls save() through the lambda, and the returned fields are kept because save()
    // reads the number and the date from them.
    const formbills::EntryFields f = formbills::buildEntry(this, page, [this] { save(); });
    m_bn = f.billNo;
    m_formno = f.formNo;
    m_date = f.date;
}

bool sale_forminvadd::save()
{
    // Checked before anything is read or written; without the edit right the screen stays open and
    // the bill is untouched.
    if (!getrights(ctx().usercd, QStringLiteral("formmgmt"), rightslv::kEdit)) return false;
    const QString no = m_formno->text().trimmed();
    const QDate d = m_date->value().toDate();
    Connection* c = company();
    if (!c) return false;
    // A blank number is written as well. It clears the form from the bill, which then meets the
    // blank test of the pending report again.
    if (c->exec(QStringLiteral("UPDATE %1 SET cform = %2, cfrmdt = %3 WHERE uid = %4").arg(kInvsaleh, sqlq(no), sqlq(formbooks::d8(d)), idText(m_uid))) < 0) {
        msg::serverError(c->lastError());
        m_formno->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // MySQL by default counts only rows whose values changed, so saving the same number and date
    // again reports 0. The count by uid tells that harmless case from a bill deleted in the
    // meantime.
    if (c->affectedRows() < 1 && !c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE uid = %2").arg(kInvsaleh, idText(m_uid))).toInt()) {
        msg::error(formbooks::kBillGone, QStringLiteral("ZAV::Error"));
        return false;
    }
    // Logged only after the update has gone through, in the form the constructor splits at the
    // last comma: number, comma, date. Without a valid date nothing follows the comma.
    createFormLog(no + u',' + (d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    accept();
    return true;
}

// ---- the pending and received lists ----

SaleFormReport::SaleFormReport(bool received, QWidget* parent)
    : ReportScreen(
          [received] {
              // The options are built while the base class is being constructed, before m_received
              // is set, so the lambda works from the parameter.
              ReportScreen::Options o;
              o.objectName = received ? QStringLiteral("sale_form_c_rec") : QStringLiteral("sale_form_c_pending");
              o.caption = received ? QStringLiteral("C Form Received") : QStringLiteral("Pending C Form Register");
              o.printButton = false;
              o.emptyMessage = QStringLiteral("No Transaction !! ");
              o.emptyTitle = QStringLiteral("ZAV");
              return o;
          }(),
          parent),
      m_received(received)
{
    // Gives each register its own lookup result sets, so closing one does not release those of the
    // other. The destructor builds the same names again.
    const QString tag = received ? QStringLiteral("salecrec") : QStringLiteral("salecpend");
    dateRange()->setRange(ctx().dtbegfyr, ctx().dtendfyr);
    m_order = addOptions(QStringLiteral("optorder"), {QStringLiteral("Party Wise"), QStringLiteral("Date Wise")});
    m_parties = entryLookup(this, QStringLiteral("lstparty"), tag + QStringLiteral("parties"),
                            QStringLiteral("SELECT id, name, add1, city FROM mas ORDER BY name"), {}, 3, QStringLiteral("200,150,100"));
    m_partyTick = addTickedLookup(QStringLiteral("chkparty"), QStringLiteral("Party Wise "), m_parties);
    m_brokers = entryLookup(this, QStringLiteral("lstbroker"), tag + QStringLiteral("brokers"),
                            QStringLiteral("SELECT id, name FROM magt ORDER BY name"), {}, 1, QStringLiteral("300"));
    m_brokerTick = addTickedLookup(QStringLiteral("chkbroker"), QStringLiteral("Broker Wise "), m_brokers);
    m_agencies = entryLookup(this, QStringLiteral("lstagency"), tag + QStringLiteral("agencies"),
                             QStringLiteral("SELECT id, name FROM magy ORDER BY name"), {}, 1, QStringLiteral("300"));
    m_agencyTick = addTickedLookup(QStringLiteral("chkagency"), QStringLiteral("Agency Wise"), m_agencies);
    // Only the pending register has a summary, which is why run() tests the pointer before it
    // reads the tick.
    if (!received) {
        m_summary = new QCheckBox(QStringLiteral("Summary"), this);
        m_summary->setObjectName(QStringLiteral("chksummary"));
        addRow(QString(), m_summary);
    }
}

SaleFormReport::~SaleFormReport()
{
    const QString tag = m_received ? QStringLiteral("salecrec") : QStringLiteral("salecpend");
    for (const char* s : {"parties", "brokers", "agencies"}) unUSE(tag + QLatin1String(s));
}

ReportScreen::Outcome SaleFormReport::run(bool)
{
    const bool summary = m_summary && m_summary->isChecked();
    // Options count from 1 in the order they were added: 1 is party wise, 2 date wise.
    const bool partyWise = option(m_order) == 1;
    QString filter;
    QString broker, agency;
    // Each condition opens with " AND", so any mix of ticks, or none, can follow the fixed
    // conditions of the query.
    if (m_partyTick->isChecked()) filter += QStringLiteral(" AND h.id_mas = %1").arg(idText(lookupId(m_parties)));
    if (m_brokerTick->isChecked()) {
        filter += QStringLiteral(" AND h.id_magt = %1").arg(idText(lookupId(m_brokers)));
        broker = QStringLiteral("Broker : ") + lookupRowValue(m_brokers, QStringLiteral("name")).toString().trimmed();
    }
    if (m_agencyTick->isChecked()) {
        filter += QStringLiteral(" AND h.id_magy = %1").arg(idText(lookupId(m_agencies)));
        agency = QStringLiteral("Agency : ") + lookupRowValue(m_agencies, QStringLiteral("name")).toString().trimmed();
    }
    // The summary groups by account: two accounts of one name and city stay apart.
    const QString order = summary ? QStringLiteral("m.name, m.city, h.id_mas, h.date, h.bn, h.uid")
                        : partyWise ? QStringLiteral("m.name, h.date, h.bn, h.uid")
                                    : QStringLiteral("h.date, h.bn, m.name, h.uid");
    // One query for both registers: the sign before '' is <> for received and = for pending, and a
    // form number of blanks counts as none. kCentralLine refers to the header by the alias h, so
    // that alias must stay.
    const QString sql = QStringLiteral(
        "SELECT h.id_mas, TRIM(m.name), TRIM(IFNULL(m.city, '')), h.date, TRIM(h.bn), IFNULL(h.netamt, 0), TRIM(IFNULL(h.cform, '')), "
        "IFNULL(h.cfrmdt, '') FROM %1 h JOIN mas m ON m.id = h.id_mas JOIN mbook b ON b.id = h.id_mbook "
        "WHERE b.book LIKE 'SLI%' AND h.date BETWEEN %2 AND %3 AND TRIM(IFNULL(h.cform, '')) %4 '' AND %5%6 ORDER BY %7")
                            .arg(kInvsaleh, sqlq(dtos(fromDate())), sqlq(dtos(toDate())), m_received ? QStringLiteral("<>") : QStringLiteral("="),
                                 kCentralLine, filter, order);
    struct Bill {
        qint64 party;
        QString name, city, date, bn, cform, cfrmdt;
        Decimal amount;
    };
    std::vector<Bill> bills;
    if (!fetchRows(sql, [&](const RawRow& r) {
            // The amount is column 5 of the query but the last member of Bill, so the indexes do
            // not run in order here.
            bills.push_back({r.integer(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(6), r.text(7), r.decimal(5)});
        }))
        return Outcome::Failed;
    if (bills.empty()) return Outcome::Empty;

    xmlobj rep;
    rep.pagelmt = 52;
    const QStringList heads = summary ? QStringList{"Party", "City", "Qtr", "No.Bills", "Bill Amount"}
                                      : QStringList{"Party", "City", "Bill Date", "Bill No", "Bill Amount"};
    QList<int> widths = {180, 90, 55, 55, 60};
    QStringList cols = heads;
    // The received register adds two columns. The width list must grow with them, since the loop
    // below reads one width for each column.
    if (m_received) {
        cols << QStringLiteral("Form No") << QStringLiteral("Rec.Date");
        widths = QList<int>(7, 180);
    }
    rep.nocolums = int(cols.size());
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Portrait");
    rep.autofitcols = m_received;
    rep.pg_varclear();
    for (int i = 0; i < cols.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
        rep.colhdng1[i] = cols[i];
    }
    const QString periodText = period(PeriodStyle::FromToColon);
    rep.hdng = m_received ? QStringLiteral("C Form Received") : QStringLiteral("Party Wise C Form Pending ");
    rep.hdng1 = m_received ? periodText + u' ' + broker + u' ' + agency : periodText + broker + u' ' + agency;
    rep.pg_head();
    const QStringList footer(rep.nocolums, QStringLiteral("Footer"));
    auto amount = [](const Decimal& d) { return QVariant::fromValue(d); };
    Decimal total;
    if (!summary) {
        for (size_t i = 0; i < bills.size(); ++i) {
            const Bill& b = bills[i];
            // Two blank rows part the parties, in party order only; by date, neighbouring bills
            // often belong to different parties. The test on i keeps the gap from opening the
            // report.
            if (partyWise && i > 0 && b.party != bills[i - 1].party) {
                rep.newline();
                rep.newline();
            }
            QVariantList cells{b.name, b.city, analysis::longDate(b.date), b.bn, amount(b.amount)};
            if (m_received) cells << b.cform << analysis::shortDate(b.cfrmdt);
            rep.writeLine(cells);
            total += b.amount;
        }
    } else {
        const QStringList boldTotal = {QString(), QString(), QStringLiteral("No_Colh1-B"), QStringLiteral("No_Colh1-B"), QStringLiteral("No_Colh1-B")};
        size_t i = 0;
        // The three loops share i, and only the innermost moves it. The bill that opens a quarter
        // always passes that loop's test, so each round uses up at least one bill. Every loop
        // tests the size again, because i may have reached the end inside it.
        while (i < bills.size()) {
            const qint64 party = bills[i].party;
            int groupCount = 0;
            Decimal groupSum;
            bool first = true;
            while (i < bills.size() && bills[i].party == party) {
                // Rows are sorted by date within an account, so bills of one quarter stand
                // together. Bills of 100 and 200 in one quarter and 50 in the next give a row of 2
                // bills and 300, a row of 1 and 50, and a total of 3 and 350.
                const int qtr = DateQtr(c8tod(bills[i].date));
                int count = 0;
                Decimal sum;
                // Stays valid while i moves on, as nothing is added to bills after the read.
                const Bill& head = bills[i];
                while (i < bills.size() && bills[i].party == party && DateQtr(c8tod(bills[i].date)) == qtr) {
                    ++count;
                    sum += bills[i].amount;
                    ++i;
                }
                // Name and city stand on the account's first quarter row only.
                rep.writeLine({first ? head.name : QString(), first ? head.city : QString(), QStringLiteral("Qtr-") + QString::number(qtr),
                               amount(Decimal(count)), amount(sum)});
                first = false;
                groupCount += count;
                groupSum += sum;
            }
            rep.writeLine({QString(), QString(), QStringLiteral("Total"), amount(Decimal(groupCount)), amount(groupSum)}, boldTotal);
            rep.newline();
            total += groupSum;
        }
    }
    QVariantList foot;
    for (int k = 0; k < rep.nocolums; ++k) foot << QString();
    foot[0] = QStringLiteral("Total");
    // Bill Amount is at index 4 in the summary, the pending and the received layout alike; the two
    // extra received columns stay blank in this row.
    foot[4] = amount(total);
    rep.writeLine(foot, footer);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// ---- the menu ----

namespace {

ReportMenu::Options manageMenu()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("sale_formmanage");
    o.caption = QStringLiteral("C Form Management");
    // Each button opens a screen by its path, which must be one registered below.
    o.buttons = {{QStringLiteral("C From No Feeding in Invoice"), kPath + QStringLiteral("sale_forminv"), {}, {}},
                 {QStringLiteral("C Form Pending Report"), kPath + QStringLiteral("sale_form_c_pending"), {}, {}},
                 {QStringLiteral("C Form Received Report"), kPath + QStringLiteral("sale_form_c_rec"), {}, {}}};
    return o;
}

} // namespace

void registerSaleFormScreens()
{
    // What is registered is a way to make the screen, not the screen itself, so a constructor that
    // reads handover() runs when the screen is made and not at registration.
    registerScreen(kPath + QStringLiteral("sale_forminv"), [] { return std::unique_ptr<QDialog>(new sale_forminv); });
    registerScreen(kPath + QStringLiteral("sale_forminvadd"), [] { return std::unique_ptr<QDialog>(new sale_forminvadd); });
    registerScreen(kPath + QStringLiteral("sale_form_c_pending"), [] { return std::unique_ptr<QDialog>(new sale_form_c_pending); });
    registerScreen(kPath + QStringLiteral("sale_form_c_rec"), [] { return std::unique_ptr<QDialog>(new sale_form_c_rec); });
    registerScreen(kPath + QStringLiteral("sale_formmanage"), [] { return std::unique_ptr<QDialog>(new ReportMenu(manageMenu())); });
}
