/*
 * Lists the entries of one bank book for a period, lets the user set or remove the clearing date
 * of the current row, and shows how the book balance leads to the bank balance. showRows is the
 * centre: it checks the period, loads the local result set, works out the foot and picks a row;
 * row changes and printing both go through it. value() reads that result set at the list's current
 * row, so the two must keep the same order. m_foot and m_shownTo hold the last figures and their
 * date for the printed statement.
 */
#include "acc_bank_recon.h"
#include "acclist.h"
#include "cashbook.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "listreport.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "txt.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
// The local result set shared by the list, value() and the printed report; the destructor gives it
// up through unUSE.
const QString kRows = QStringLiteral("bankrecon_rows");
// The columns the list shows, then the stored ones the row's change compares.
constexpr int kShown = 8;

QString shownAmount(const Decimal& d) { return tn(d, 14, 2); }
QVariant amount(const Decimal& d) { return QVariant::fromValue(d); }

// The list's query: the shown texts first.
QString listSql(qint64 book, const QDate& from, const QDate& to, ReconRows rows)
{
    // The first eight columns must stay in the order of the list's headings and agree with kShown;
    // those after them are read by name through value(). A date of 20240405 is shown as
    // 05/04/2024, and a cheque date that is blank or begins with 1990 is shown blank.
    return S("SELECT CONCAT(SUBSTR(r.date, 7, 2), '/', SUBSTR(r.date, 5, 2), '/', SUBSTR(r.date, 1, 4)) AS dt, r.vn AS chqno, "
             "IF(TRIM(r.vndt) = '' OR r.vndt LIKE '1990%', '', CONCAT(SUBSTR(r.vndt, 7, 2), '/', SUBSTR(r.vndt, 5, 2), '/', SUBSTR(r.vndt, 1, 4))) AS chqdt, "
             "r.masname AS party, r.narration AS narration, r.deposit AS deposit, r.withdrawal AS withdrawal, "
             "IFNULL(DATE_FORMAT(r.clrdate, '%d/%m/%Y'), '') AS clrshown, r.date AS date, r.clear AS clear, r.storedclr AS storedclr, "
             "r.amt AS amt, r.uid AS uid FROM (") +
           bankReconRowsSql(book, from, to, rows) + S(") r");
}

} // namespace

acc_bank_recon::acc_bank_recon(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("acc_bank_recon"));
    setWindowTitle(S("Bank Reconciliation"));
    // Without the title bar's close button the ways out are Exit and Esc, and both set m_leaving.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    const HandOver& h = handover();
    // When the book cannot be read the screen still opens, with the handed-over name in its
    // heading and an error at the end of the constructor; showRows then refuses, and printing with
    // it.
    m_read = readCashBook(h.bk21, m_book);
    const QString name = m_read ? m_book.name.trimmed() : h.bkname.trimmed();

    dateFrom = new txt(S("txtfrom"), this, txt::Type::Date);
    dateTo = new txt(S("txtto"), this, txt::Type::Date);
    // The year's start to today, kept within the year.
    QDate to = qBound(ctx().dtbegfyr, today(), ctx().dtendfyr.isValid() ? ctx().dtendfyr : today());
    // For a year from 1 April 2024 to 31 March 2025, opened on 10 June 2025, the period is the
    // whole year. Without a valid year start both boxes take the same date.
    dateFrom->setValue(ctx().dtbegfyr.isValid() ? ctx().dtbegfyr : to);
    dateTo->setValue(to);
    for (txt* b : {dateFrom, dateTo}) b->setFixedWidth(100);
    m_kinds = new QButtonGroup(this);
    auto* kinds = new QHBoxLayout;
    // The button ids run 1, 2, 3 in caption order and are cast straight to ReconRows, so the
    // captions and that enum must stay in step.
    int id = 1;
    for (const char* caption : {"Uncleared", "Cleared", "All"}) {
        auto* o = new QRadioButton(S(caption), this);
        o->setObjectName(S("opt") + S(caption).toLower());
        m_kinds->addButton(o, id++);
        kinds->addWidget(o);
    }
    // Checking a button from code does not emit idClicked, so m_rows is not set here and its
    // starting value must agree with button 1.
    m_kinds->button(1)->setChecked(true);
    // A click only records the choice; the list follows at the next showRows.
    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int k) { m_rows = static_cast<ReconRows>(k); });
    showButton = new btn(S("cmdshow"), this, S("&Show"));
    showButton->setDefault(true);

    listBox = columnList(this, S("80,70,80,230,250,100,100,80"),
                         S("Date,Chq.No.,Chq.Date,Party,Narration,Deposit,Withdrawal,Clear Date"));
    listBox->setMinimumSize(1000, 330);
    connect(listBox->list1(), &lst::interactiveChange, this, [this] { rowChanged(); });

    clearDate = new txt(S("txtclrdate"), this, txt::Type::Date);
    // A cheque of March may clear in April: the clearing date is not kept within the year.
    clearDate->datecheck = false;
    clearDate->setValue(today());
    clearDate->setFixedWidth(100);
    setButton = commandButton("cmdset", S("Set &Clearing Date"), this);
    clearButton = commandButton("cmdunset", S("&Uncleared"), this);
    printButton = commandButton("cmdprint", S("&Print"), this);
    exitButton = commandButton("cmdexit", S("E&xit"), this);

    booksBox = shownBox(S("txtbooks"), this, 140);
    depositsBox = shownBox(S("txtdeposits"), this, 140);
    issuesBox = shownBox(S("txtissues"), this, 140);
    bankBox = shownBox(S("txtbank"), this, 140);

    auto* top = new QGridLayout;
    pairGridSpacing(top);
    addPair(top, 0, 0, new lbl(S("lblfrom"), this, S("From")), dateFrom);
    addPair(top, 0, 1, new lbl(S("lblto"), this, S("To")), dateTo);
    top->addLayout(kinds, 0, pairCaptionColumn(2));
    top->addWidget(showButton, 0, pairCaptionColumn(2) + 1);
    top->setColumnStretch(pairCaptionColumn(2) + 2, 1);

    auto* change = new QGridLayout;
    pairGridSpacing(change);
    addPair(change, 0, 0, new lbl(S("lblclrdate"), this, S("Clearing Date")), clearDate);
    change->addWidget(setButton, 0, pairCaptionColumn(1));
    change->addWidget(clearButton, 0, pairCaptionColumn(1) + 1);
    change->setColumnStretch(pairCaptionColumn(1) + 2, 1);

    auto* foot = new QGridLayout;
    foot->setHorizontalSpacing(10);
    // Read downwards the captions make a sum: books 10000.00, add issues 2000.00, less deposits
    // 500.00, gives 11500.00 at the bank. print() repeats the same order.
    const std::pair<const char*, QLineEdit*> figures[] = {{"Balance as per Books", booksBox},
                                                          {"Add: Cheques Issued, not Cleared", issuesBox},
                                                          {"Less: Deposits, not Cleared", depositsBox},
                                                          {"Balance as per Bank", bankBox}};
    int row = 0;
    for (const auto& [caption, box] : figures) {
        foot->addWidget(new QLabel(S(caption), this), row, 0);
        foot->addWidget(box, row++, 1);
    }
    foot->setColumnStretch(2, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(printButton);
    bar->addWidget(exitButton);

    QVBoxLayout* body = headedBody(this, screenHeading(S("Bank Reconciliation : ") + name, this));
    body->addLayout(top);
    body->addWidget(listBox, 1);
    body->addLayout(change);
    // The clearing date's Setup button stands a little taller than its box.
    body->addSpacing(8);
    body->addLayout(foot);
    body->addLayout(bar);

    connect(showButton, &QPushButton::clicked, this, [this] { showRows(); });
    connect(setButton, &QPushButton::clicked, this, [this] { setClearing(); });
    connect(clearButton, &QPushButton::clicked, this, [this] { clearClearing(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(exitButton, &QPushButton::clicked, this, [this] {
        m_leaving = true;
        QDialog::reject();
    });
    resize(1200, 700);
    if (!m_read) msg::error(S("No Books defined or selected, please check"));
    dateFrom->setFocus();
}

acc_bank_recon::~acc_bank_recon() { unUSE(kRows); }

void acc_bank_recon::reject()
{
    // Exit is the way out; Esc runs it.
    m_leaving = true;
    QDialog::reject();
}

void acc_bank_recon::setRows(ReconRows rows)
{
    // Set directly because setChecked does not emit idClicked. The list is not reloaded; the
    // caller runs showRows for that.
    m_rows = rows;
    if (QAbstractButton* b = m_kinds->button(int(rows))) b->setChecked(true);
}

bool acc_bank_recon::periodValid()
{
    const QDate from = dateFrom->value().toDate(), to = dateTo->value().toDate();
    // Both ends of the year count as inside: in a year ending 31 March 2025 that day passes and 1
    // April 2025 is refused. An empty date fails as invalid.
    const auto inYear = [](const QDate& d) { return d.isValid() && d >= ctx().dtbegfyr && d <= ctx().dtendfyr; };
    if (dateFrom->hasInvalidDate() || dateTo->hasInvalidDate() || !inYear(from) || !inYear(to)) {
        msg::error(S("Dates must lie within the financial year"));
        (inYear(from) ? dateTo : dateFrom)->setFocus();
        return false;
    }
    if (from > to) {
        msg::error(S("From date cannot be after the To date"));
        dateFrom->setFocus();
        return false;
    }
    return true;
}

bool acc_bank_recon::showRows()
{
    if (!m_read || !periodValid()) return false;
    const QDate from = dateFrom->value().toDate(), to = dateTo->value().toDate();
    // The uid must be read before listRows refills the result set that value() reads. The row is
    // found again by uid, as its position may change with the period or the kind of rows.
    const qint64 keep = currentRow() >= 0 ? value(S("uid")).toLongLong() : 0;
    listRows(listBox->list1(), listSql(m_book.id, from, to, m_rows), kRows, kShown);
    // The foot takes only the To date: it is a balance on a day, not a total of the listed period.
    // If it fails the list is already reloaded, but m_foot and m_shownTo keep their former values,
    // and the false return stops print().
    const std::optional<BankReconFoot> f = bankReconFoot(m_book, to);
    if (!f) {
        companyFailure();
        return false;
    }
    m_foot = *f;
    m_shownTo = to;
    showFoot();
    const int at = keep > 0 ? rowOfId(kRows, keep, S("uid")) : -1;
    // A row that is no longer listed gives way to the first one; on an empty list chooseRow does
    // nothing.
    chooseRow(at >= 0 ? at : 0);
    listBox->list1()->setFocus();
    // An empty list still counts as success; only a missing result set does not.
    return rs(kRows) != nullptr;
}

void acc_bank_recon::showFoot()
{
    booksBox->setText(shownAmount(m_foot.books));
    depositsBox->setText(shownAmount(m_foot.deposits));
    issuesBox->setText(shownAmount(m_foot.issues));
    bankBox->setText(shownAmount(m_foot.bank()));
}

int acc_bank_recon::rowCount() const { return cursorRows(kRows); }

// Gives -1 for an empty result set whatever the list itself reports, so callers need only test for
// a negative row.
int acc_bank_recon::currentRow() const { return rowCount() > 0 ? listBox->list1()->currentRow() : -1; }

bool acc_bank_recon::chooseRow(int row)
{
    if (row < 0 || row >= rowCount()) return false;
    listBox->list1()->setCurrentRow(row);
    // Called directly because after a reload the same position may hold another entry, and the
    // clearing date must follow it even when the list's row number has not changed.
    rowChanged();
    return true;
}

QVariant acc_bank_recon::value(const QString& column) const { return cursorValue(kRows, currentRow(), column); }

void acc_bank_recon::rowChanged()
{
    if (currentRow() < 0) return;
    // A cleared row shows its clearing date; a pending one its entry date, the earliest it may take.
    const bool cleared = value(S("clear")).toLongLong() != 0;
    const QDate stored = dateOf(value(S("storedclr")));
    // A cleared row without a readable stored date also falls back to its entry date, turned from
    // 8-character text into a date.
    clearDate->setValue(cleared && stored.isValid() ? stored : c8tod(value(S("date")).toString()));
}

bool acc_bank_recon::setClearing()
{
    const QDate on = clearDate->value().toDate();
    // An empty date must be stopped here, because changeRow takes an invalid QDate as the order to
    // remove the clearing.
    if (clearDate->hasInvalidDate() || !on.isValid()) {
        msg::error(S("Enter a valid clearing date"));
        clearDate->setFocus();
        return false;
    }
    return changeRow(on);
}

bool acc_bank_recon::clearClearing() { return changeRow(QDate()); }

bool acc_bank_recon::changeRow(const QDate& on)
{
    if (currentRow() < 0) return false;
    if (!getrights(ctx().usercd, S("bankrecon"), rightslv::kEdit)) return false;
    // The row as it was loaded, not as it is stored now: setReconciled gets it along with the new
    // date and can answer Changed when the entry is no longer what the user saw.
    ReconSeen seen;
    seen.uid = value(S("uid")).toLongLong();
    seen.date8 = value(S("date")).toString().trimmed();
    seen.amt = amountOf(value(S("amt")));
    seen.clear = value(S("clear")).toLongLong() != 0;
    seen.clrdate = dateOf(value(S("storedclr")));
    // Only Changed reloads the list among the refusals, so that the user decides again on current
    // values. BeforeEntry leaves the row as it is and returns to the date box for another try.
    switch (setReconciled(m_book.id, seen, on)) {
    case ReconOutcome::BeforeEntry:
        msg::error(kReconBeforeEntry);
        clearDate->setFocus();
        return false;
    case ReconOutcome::Changed:
        msg::error(kReconChanged);
        showRows();
        return false;
    case ReconOutcome::Failed:
        companyFailure();
        return false;
    case ReconOutcome::Done:
        break;
    }
    // Taken before the reload, since showRows goes to the first row when the changed one has left
    // the list. Clearing the last of five uncleared rows, at place 4, leaves four, and the smaller
    // of 4 and 3 picks the new last row. With no rows left, chooseRow refuses -1.
    const int place = currentRow();
    showRows();
    // The row may have left the list (an uncleared list loses a row just cleared).
    chooseRow(qMin(place, rowCount() - 1));
    return true;
}

bool acc_bank_recon::print(QString* file)
{
    // Reloads first, so that the printed rows and foot belong to the dates now in the boxes; a bad
    // period or a failed foot prints nothing.
    if (!showRows()) return false;
    ListReport def;
    def.title = S("Bank Reconciliation Statement : ") + m_book.name.trimmed();
    def.subtitle = S("From ") + dtoc(dateFrom->value().toDate()) + S(" To ") + dtoc(m_shownTo);
    def.pageLines = 60;
    // The returned lambdas keep the bare pointer and are called later, while the report is built,
    // so pass string literals, which outlive them. `number` hands over a Decimal rather than text.
    const auto text = [](const char* c) { return [c](ResultSet* s) { return QVariant(s->text(S(c)).trimmed()); }; };
    const auto number = [](const char* c) { return [c](ResultSet* s) { return amount(s->num(S(c))); }; };
    def.columns = {{S("Date"), 54, text("dt")},
                   {S("Chq.No."), 34, [](ResultSet* s) { return QVariant(QString::number(s->integer(S("chqno")))); }},
                   {S("Chq.Date"), 54, text("chqdt")},      {S("Party"), 84, text("party")},
                   {S("Narration"), 72, text("narration")}, {S("Deposit"), 54, number("deposit")},
                   {S("Withdrawal"), 54, number("withdrawal")}, {S("Clear Date"), 54, text("clrshown")}};
    xmlobj rep;
    if (!buildListReport(def, kRows, rep)) return false;
    rep.nolnprint = 1;
    const std::pair<QString, Decimal> lines[] = {{S("Balance as per Books on ") + dtoc(m_shownTo), m_foot.books},
                                                 {S("Add: Cheques Issued, not Cleared"), m_foot.issues},
                                                 {S("Less: Deposits, not Cleared"), m_foot.deposits},
                                                 {S("Balance as per Bank"), m_foot.bank()}};
    // The row buffer is reused, so it is cleared before each foot line; otherwise cells of an
    // earlier line could stay in it.
    for (const auto& [caption, figure] : lines) {
        rep.clearList(rep.xmlrow1);
        rep.xmlrow1[3] = caption;
        rep.xmlrow1[6] = amount(figure);
        rep.pg_ftline();
    }
    const bool ok = rep.xmlshow();
    // The caller's `file` is set to empty when the report could not be shown, but the early
    // returns above leave it untouched.
    if (file) *file = ok ? rep.XMLNAME : QString();
    return ok;
}

void registerBankReconScreen()
{
    // The factory makes a new dialog at each call, so the hand-over is read afresh each time the
    // screen is opened.
    registerScreen(S("forms\\acc\\acc_bank_recon"), []() -> std::unique_ptr<QDialog> { return std::make_unique<acc_bank_recon>(); });
}
