/*
 * Ties sales invoices and grey reports to one job-work invoice and works out the meter shortage
 * between them. load() reads the candidates once into m_inv and m_rpt; from then on these two
 * lists are the truth, and showLists() copies them into two local sets that the screen displays.
 * Row n of a displayed list is element n of its QList, which is how Space, caught in
 * eventFilter(), finds the offer to toggle. Each toggle redraws the lists and then calls
 * recompute(), which fills m_f and proposes the credit note's number and date. save() runs
 * recompute() once more and passes the ticks, figures and note data to mtradjust::save().
 */
#include "invmtrrptadd.h"

#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
// Fixed names of the local sets behind the two lists: showLists() creates them anew at each
// redraw, the destructor drops them.
const QString kInvSet = QStringLiteral("mtradjinv"), kRptSet = QStringLiteral("mtradjrpt");
Connection* conn() { return Connection::get(ctx().compcn); }
QString id(qint64 v) { return QString::number(v); }

// One number box of the screen: digits and decimals limit what can be typed, and input false makes
// it a display box that is read-only and takes no focus.
struct BoxDef {
    const char* name;
    const char* caption;
    int digits, decimals;
    bool input;
};
// The position in this table decides the place on screen, three boxes to a row. The names are the
// keys by which box() finds them again, so renaming one here means renaming it in load(),
// recompute(), inputs() and save() too.
const BoxDef kBoxes[] = {
    {"txtpcsi", "Total Invoice PCS", 12, 2, false}, {"txtpcsr", "Total Report PCS", 12, 2, false},
    {"txtdiffpcs", "Diff. PCS", 12, 2, false},       {"txtmeteri", "Total Invoice Meter", 12, 2, false},
    {"txtmeterr", "Total Report Meter", 12, 2, false}, {"txtsortagert", "Shortage %", 2, 3, true},
    {"txtshortage", "", 12, 2, false},                 {"txtdiffmeter", "Diff. Meter", 12, 2, false},
    {"txtnetmeter", "Net Meter Short", 12, 2, false},  {"txtrate", "Rate", 5, 2, true},
    {"txtamt", "Amount", 12, 2, false},                {"txtmanual", "Manual Meter", 6, 2, true},
    {"txtcrno", "Cr. Note No. (*)", 6, 0, true},       {"txttotthan", "Total Than", 12, 2, false},
    {"txtavgrate", "Avg. Rate", 12, 2, false},
};

// A null box counts as a default Decimal, so a reader need not test the result of box() first.
Decimal num(const txt* b) { return b ? b->value().value<Decimal>() : Decimal(); }

} // namespace

// Builds every widget before load() runs as the last step, because load() and showLists() write
// straight into boxes they look up by name.
invmtrrptadd::invmtrrptadd(qint64 invoice, qint64 book, QWidget* parent) : QDialog(parent), m_invoice(invoice), m_book(book)
{
    setObjectName(S("invmtrrptadd"));
    setWindowTitle(S("Meter Report Adjustment"));
    plainModalScreen(this);
    m_invList = new clist(S("lstinvoices"), this);
    m_invList->setTitle(S("Invoices"));
    m_invList->setColnos(5);
    m_invList->setColwdth(S("80,90,60,90,30"));
    m_invList->setColhdng(S("Date,Bill No.,Pcs,Meter,#"));
    m_rptList = new clist(S("lstreports"), this);
    m_rptList->setTitle(S("Reports"));
    m_rptList->setColnos(6);
    m_rptList->setColwdth(S("80,70,60,90,70,30"));
    m_rptList->setColhdng(S("Date,Rpt.No,Than,Meter,Net Rate,#"));
    for (clist* l : {m_invList, m_rptList}) {
        l->setMinimumSize(400, 260);
        // The filter sits on the inner list, the widget that has the focus, so that Space reaches
        // eventFilter() before the list handles it.
        l->list1()->installEventFilter(this);
    }
    auto* grid = new QGridLayout;
    pairGridSpacing(grid, 8);   // a Setup button is taller than its box
    int at = 0;
    for (const BoxDef& d : kBoxes) {
        auto* b = new txt(QLatin1String(d.name), this, txt::Type::Number);
        b->setDecimals(d.decimals);
        b->setNumberRule(d.digits, false);
        b->setFixedWidth(110);
        if (!d.input) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        // Each box takes three grid columns: label, box, and room for its Setup button. The sixth
        // entry, txtsortagert, has at = 5 and so lands in row 1, column 6, with its box in column
        // 7.
        const int row = at / 3, col = (at % 3) * 3;
        // An empty caption (txtshortage) gets no label, but the box keeps its usual column so that
        // the grid stays aligned.
        if (*d.caption) grid->addWidget(new lbl(QLatin1String(d.name) + S("_l"), this, QLatin1String(d.caption)), row, col);
        grid->addWidget(b, row, col + 1);
        ++at;
        // Leaving an input box works the figures out again. txtcrno is left out because it is no
        // input to the figures: recompute() itself fills it.
        if (d.input && QLatin1String(d.name) != "txtcrno") b->onLostevent = [this] { recompute(); };
    }
    m_manual = new QCheckBox(S("Calculate From Manual Meter"), this);
    m_manual->setObjectName(S("chkmanual"));
    auto* date = new txt(S("txtcrdate"), this, txt::Type::Date);
    date->setFixedWidth(110);
    // Each box leaves room for its Setup button.
    for (int c : {2, 5, 8}) grid->setColumnMinimumWidth(c, txtbtn::room(date->font()) + 16);
    grid->setColumnStretch(9, 1);
    // With 15 boxes at is 15 here, so the tick and the note's date go to row 6, below the last box
    // row, 4.
    grid->addWidget(m_manual, at / 3 + 1, 0, 1, 3);
    grid->addWidget(new lbl(S("txtcrdate_l"), this, S("Date (*)")), at / 3 + 1, 3);
    grid->addWidget(date, at / 3 + 1, 4);
    // The tick, the manual meter and the note's boxes are out of the Tab order.
    for (QWidget* w : std::initializer_list<QWidget*>{m_manual, box("txtmanual"), box("txtcrno"), date}) w->setFocusPolicy(Qt::ClickFocus);
    auto* saveBtn = new btn(S("cmdsave"), this, S("&Save"));
    auto* exitBtn = new btn(S("cmdexit"), this, S("E&xit"));
    saveBtn->setAutoDefault(false);
    exitBtn->setAutoDefault(false);
    connect(saveBtn, &QPushButton::clicked, this, [this] { save(); });
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_invList, 1);
    lists->addWidget(m_rptList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveBtn);
    buttons->addWidget(exitBtn);
    // The adjusting invoice, read only.
    auto* head = new QHBoxLayout;
    for (const auto& [name, caption, width] : {std::tuple{"txtbn", "Bill No.", 110}, {"txtdate", "Date", 110}, {"txtparty", "Party", 320}}) {
        auto* b = new txt(QLatin1String(name), this);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(width);
        head->addWidget(new lbl(QLatin1String(name) + S("_l"), this, QLatin1String(caption)));
        head->addWidget(b);
        head->addSpacing(txtbtn::room(b->font()) + 12);
    }
    head->addStretch(1);
    QVBoxLayout* body = headedBody(this, screenHeading(windowTitle(), this));
    body->addLayout(head);
    body->addLayout(lists, 1);
    body->addLayout(grid);
    body->addLayout(buttons);
    load();
}

invmtrrptadd::~invmtrrptadd()
{
    unUSE(kInvSet);
    unUSE(kRptSet);
}

// Null when no txt has that name. Most callers use the result unchecked, so the name must be one
// given in the constructor.
txt* invmtrrptadd::box(const char* name) const { return findChild<txt*>(QLatin1String(name)); }

// The order of the reads matters: the invoice header gives the date and party, its lines give the
// products, and all of these limit the two offer queries. The stored adjustment is read after
// that, and the lists are shown last, when every box has its value.
void invmtrrptadd::load()
{
    Connection* c = conn();
    if (!c) return;
    const QString inv = id(m_invoice);
    (void)c->forEachRow(S("SELECT bn, date, id_mas FROM tslsh WHERE uid = ") + inv, [&](const RawRow& r) {
        m_billNo = QString::fromUtf8(r.bytes(0)).trimmed();
        m_date = c8tod(QString::fromUtf8(r.bytes(1)));
        m_party = r.integer(2);
    });
    QStringList products;
    bool first = true;
    (void)c->forEachRow(S("SELECT l.id_mprd, l.id_magt, l.id_mstcat, COALESCE(s.id_masr, 0) FROM tslsl l LEFT JOIN mstcat s ON s.id = l.id_mstcat "
                          "WHERE l.uid = ") + inv + S(" ORDER BY l.euid"),
                        [&](const RawRow& r) {
                            products << id(r.integer(0));
                            // Every line adds its product to the list, but the agent, category,
                            // product and return account of the saved note come from the first
                            // line alone, the one with the lowest euid.
                            if (!first) return;
                            first = false;
                            m_product = r.integer(0);
                            m_agent = r.integer(1);
                            m_category = r.integer(2);
                            m_returnAccount = r.integer(3);
                        });
    findChild<txt*>(S("txtbn"))->setValue(m_billNo);
    findChild<txt*>(S("txtdate"))->setValue(m_date);
    findChild<txt*>(S("txtparty"))->setValue(c->scalar(S("SELECT name FROM mas WHERE id = ") + id(m_party)).toString().trimmed());
    products.removeDuplicates();
    // SQL rejects an empty IN (), so an invoice without lines asks for product 0 instead.
    const QString prds = products.isEmpty() ? S("0") : products.join(u',');
    (void)c->forEachRow(S("SELECT COALESCE(issaree, 0), COALESCE(priceon, '') FROM mprd WHERE id IN (") + prds + S(") ORDER BY name LIMIT 1"),
                        [&](const RawRow& r) {
                            // With several products on the invoice, only the first by name decides
                            // this flag, which goes to the calculation through inputs().
                            m_noPieceDifference = r.integer(0) == 1 || QString::fromUtf8(r.bytes(1)).trimmed().toUpper() == u"M";
                        });
    // Both offer queries take rows up to the invoice's date whose uid_invuid is 0 (free) or this
    // invoice. For invoice 57, a row with 0 is offered unticked, one with 57 comes ticked, and one
    // linked to 58 is not offered.
    const QString date = sqlq(dtos(m_date)), party = id(m_party);
    (void)c->forEachRow(S("SELECT h.uid, h.date, h.bn, SUM(l.pcs), SUM(l.meter), MAX(l.uid_invuid) FROM tslsl l JOIN tslsh h ON h.uid = l.uid "
                          "WHERE l.uid_invuid IN (0, %1) AND l.date <= %2 AND l.id_mprd IN (%3) AND l.id_mas = %4 "
                          "GROUP BY h.uid, h.date, h.bn ORDER BY h.date, h.bn")
                            .arg(inv, date, prds, party),
                        [&](const RawRow& r) {
                            // The query lets in only lines with 0 or this invoice, so
                            // MAX(uid_invuid) equals the invoice as soon as one line of the bill
                            // is linked to it, and the whole bill then shows as ticked.
                            m_inv << Offer{r.integer(0), QString::fromUtf8(r.bytes(1)), QString::fromUtf8(r.bytes(2)).trimmed(), r.decimal(3),
                                           r.decimal(4), Decimal(), r.integer(5) == m_invoice};
                        });
    (void)c->forEachRow(S("SELECT uid, date, rptno, pcs, meter, rate, uid_invuid FROM tjgrpt WHERE uid_invuid IN (0, %1) AND date <= %2 "
                          "AND id_mprd IN (%3) AND id_mas = %4 ORDER BY date, rptno")
                            .arg(inv, date, prds, party),
                        [&](const RawRow& r) {
                            // Unlike the invoices, a report carries its rate, which inputs()
                            // passes on for the calculation.
                            m_rpt << Offer{r.integer(0), QString::fromUtf8(r.bytes(1)), QString::fromUtf8(r.bytes(2)).trimmed(), r.decimal(3),
                                           r.decimal(4), r.decimal(5), r.integer(6) == m_invoice};
                        });
    // The stored adjustment shows as it was saved; nothing is recomputed.
    bool stored = false;
    qint64 note = 0;
    (void)c->forEachRow(S("SELECT sortagert, shortage, rate, meteri, meterr, diffmeter, netmeter, diffpcs, pcsi, pcsr, amt, crno, id_linkunq "
                          "FROM tslshr WHERE uid = ") + inv,
                        [&](const RawRow& r) {
                            stored = true;
                            // These names stand in the order of the first eleven columns of the
                            // SELECT; a column added or moved there must be moved here as well.
                            const char* names[] = {"txtsortagert", "txtshortage", "txtrate", "txtmeteri", "txtmeterr", "txtdiffmeter",
                                                   "txtnetmeter", "txtdiffpcs", "txtpcsi", "txtpcsr", "txtamt"};
                            for (unsigned i = 0; i < 11; ++i) box(names[i])->setValue(QVariant::fromValue(r.decimal(i)));
                            // The stored number is kept so that recompute() can offer it again.
                            // Blank or non-numeric text becomes 0, which counts as no kept number.
                            m_kept = QString::fromUtf8(r.bytes(11)).trimmed().toInt();
                            note = r.integer(12);
                            m_linkedNote = note != 0;
                            // The amount is the one figure put back into m_f, in time for the
                            // notePositive() test below; the others stay at their defaults until
                            // recompute() runs.
                            m_f.amount = r.decimal(10);
                        });
    // Without a stored adjustment every box starts at zero, and the shortage figures appear at the
    // first toggle or the first input box left.
    if (!stored)
        for (const BoxDef& d : kBoxes) box(d.name)->setValue(QVariant::fromValue(Decimal()));
    if (stored && m_f.notePositive() && note != 0)
        (void)c->forEachRow(S("SELECT bn, date FROM twslh WHERE uid = ") + id(note), [&](const RawRow& r) {
            box("txtcrno")->setValue(QVariant::fromValue(Decimal(QString::fromUtf8(r.bytes(0)).trimmed().toInt())));
            findChild<txt*>(S("txtcrdate"))->setValue(c8tod(QString::fromUtf8(r.bytes(1))));
        });
    showLists();
}

// Rebuilds both sets from m_inv and m_rpt and binds them to the lists again. The shortage figures
// are not touched, so load() can call it without changing a stored adjustment on screen.
void invmtrrptadd::showLists()
{
    const auto fill = [](const QString& name, const QList<Offer>& rows, bool reports) {
        QVector<Column> cols{{S("date"), Kind::Text, 10}, {S("no"), Kind::Text, 20}, {S("pcs"), Kind::Number, 12, 2},
                             {S("meter"), Kind::Number, 14, 2}};
        if (reports) cols << Column{S("rate"), Kind::Number, 12, 2};
        cols << Column{S("sel"), Kind::Text, 1};
        ResultSet* set = local::create(name, cols);
        for (const Offer& o : rows) {
            QVariantMap m{{S("date"), c8toc8(o.date)}, {S("no"), o.number}, {S("pcs"), QVariant::fromValue(o.pcs)},
                          {S("meter"), QVariant::fromValue(o.meter)}, {S("sel"), o.ticked ? S("#") : QString()}};
            if (reports) m.insert(S("rate"), QVariant::fromValue(o.rate));
            set->append(m);
        }
    };
    fill(kInvSet, m_inv, false);
    fill(kRptSet, m_rpt, true);
    for (auto [list, set, reports] : {std::tuple{m_invList, kInvSet, false}, std::tuple{m_rptList, kRptSet, true}}) {
        // Binding the set again would lose the cursor, so the current row is read before and set
        // after, and repeated Space presses stay on the same row. No current row (-1) becomes row
        // 0.
        const int keep = list->list1()->currentRow();
        QStringList cols{S("date"), S("no"), S("pcs"), S("meter")};
        if (reports) cols << S("rate");
        cols << S("sel");
        list->list1()->setRowSource(set, cols);
        list->list1()->requery();
        list->list1()->setCurrentRow(std::max(keep, 0));
    }
    // Information only: the ticked reports' than and their average rate.
    const mtradjust::Figures f = mtradjust::compute(inputs());
    // The result is kept in a local variable and not in m_f, so opening a saved adjustment leaves
    // its stored figures as they are.
    box("txttotthan")->setValue(QVariant::fromValue(f.totalThan));
    box("txtavgrate")->setValue(QVariant::fromValue(f.avgRate));
}

// Passes every offer along with its tick, not just the ticked ones; the invoices get an empty rate
// because they have none.
mtradjust::Inputs invmtrrptadd::inputs() const
{
    mtradjust::Inputs in;
    for (const Offer& o : m_inv) in.invoices << mtradjust::Row{o.ticked, o.pcs, o.meter, Decimal()};
    for (const Offer& o : m_rpt) in.reports << mtradjust::Row{o.ticked, o.pcs, o.meter, o.rate};
    in.shortagePercent = num(box("txtsortagert"));
    in.rate = num(box("txtrate"));
    in.manual = m_manual->isChecked();
    in.manualMeter = num(box("txtmanual"));
    in.noPieceDifference = m_noPieceDifference;
    return in;
}

// The single place that fills all of m_f. It shows the figures, then either clears the note's
// number and date or proposes both.
void invmtrrptadd::recompute()
{
    m_f = mtradjust::compute(inputs());
    const std::pair<const char*, Decimal> shown[] = {
        {"txtpcsi", m_f.pcsI},       {"txtpcsr", m_f.pcsR},          {"txtdiffpcs", m_f.diffPcs}, {"txtmeteri", m_f.meterI},
        {"txtmeterr", m_f.meterR},   {"txtshortage", m_f.shortage},  {"txtdiffmeter", m_f.diffMeter},
        {"txtnetmeter", m_f.netMeter}, {"txtamt", m_f.amount}};
    for (const auto& [name, value] : shown) box(name)->setValue(QVariant::fromValue(value));
    txt* number = box("txtcrno");
    txt* date = findChild<txt*>(S("txtcrdate"));
    // Without a positive note there is nothing to number, so old values must not stay in the
    // boxes, from which save() reads them.
    if (!m_f.notePositive()) {
        number->setValue(QVariant::fromValue(Decimal()));
        date->setValue(QDate());
        return;
    }
    const QDate from = ctx().dtbegfyr, to = ctx().dtendfyr;
    const qint64 branch = ctx().branchcode.toLongLong();
    const int highest = mtradjust::highestNote(m_book, branch, from, to);
    // The kept number is looked up only when there is one. Together with the year's highest number
    // for this book and branch, it lets proposeNumber() choose between the old number and a new
    // one.
    const bool taken = m_kept > 0 && mtradjust::noteNumberTaken(m_book, branch, from, to, m_kept);
    number->setValue(QVariant::fromValue(Decimal(mtradjust::proposeNumber(highest, m_linkedNote, m_kept, taken))));
    date->setValue(m_date);
}

// The row is checked first because a list without a current row passes -1. The lists are redrawn
// before recompute(), so the marks and the figures both follow the new tick.
void invmtrrptadd::toggleInvoice(int row)
{
    if (row < 0 || row >= m_inv.size()) return;
    m_inv[row].ticked = !m_inv[row].ticked;
    showLists();
    recompute();
}

void invmtrrptadd::toggleReport(int row)
{
    if (row < 0 || row >= m_rpt.size()) return;
    m_rpt[row].ticked = !m_rpt[row].ticked;
    showLists();
    recompute();
}

// Collects the uids of the ticked offers, then the figures and the note. True means stored and the
// dialog accepted.
bool invmtrrptadd::save()
{
    mtradjust::SaveInput in;
    for (const Offer& o : m_inv)
        if (o.ticked) in.invoices << o.uid;
    for (const Offer& o : m_rpt)
        if (o.ticked) in.reports << o.uid;
    // Yes leaves without saving. No goes on and saves the adjustment with an empty report list.
    if (in.reports.isEmpty() && msg::confirm(S("Report Not Selected Exit Without Save"), msg::kError, false)) {
        reject();
        return false;
    }
    // After load() of a stored adjustment m_f holds little more than the amount, so the figures
    // are worked out here even when the user changed nothing. The number and date read below are
    // those this call has just put into the boxes.
    recompute();
    in.invoice = m_invoice;
    in.f = m_f;
    in.shortagePercent = num(box("txtsortagert"));
    in.book = m_book;
    in.branch = ctx().branchcode.toLongLong();
    in.yearFrom = ctx().dtbegfyr;
    in.yearTo = ctx().dtendfyr;
    in.number = int(num(box("txtcrno")).toLongLong());
    in.date = findChild<txt*>(S("txtcrdate"))->value().toDate();
    in.billNo = m_billNo;
    in.party = m_party;
    in.agent = m_agent;
    in.product = m_product;
    in.category = m_category;
    in.returnAccount = m_returnAccount;
    const mtradjust::SaveResult r = mtradjust::save(in);
    if (!r.ok) {
        // A zero note number sends the user to the rate box; after any failure the dialog stays
        // open with its ticks.
        if (r.zeroNumber) box("txtrate")->setFocus();
        return false;
    }
    // A later opening shows the replaced note's number again.
    m_linkedNote = r.note != 0;
    msg::info(S("Process Completed"), S("ZAV:Info"));
    accept();
    return true;
}

// Returns true for a Space it handles, which keeps the list from acting on the same key. Other
// keys and other widgets go on to QDialog.
bool invmtrrptadd::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        if (o == m_invList->list1()) {
            toggleInvoice(m_invList->list1()->currentRow());
            return true;
        }
        if (o == m_rptList->list1()) {
            toggleReport(m_rptList->list1()->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void registerInvmtrrptadd()
{
    registerScreen(S("forms\\inv\\invmtrrptadd"), []() -> std::unique_ptr<QDialog> {
        Connection* c = conn();
        // The credit-note book is the SCR book with the lowest id. A missing connection gives 0 as
        // well and ends in the same message, and the null result means no dialog is opened.
        const qint64 book = c ? numOf(c->scalar(S("SELECT id FROM mbook WHERE book = 'SCR' ORDER BY id LIMIT 1"))).toLongLong() : 0;
        if (book <= 0) {
            msg::error(S("No Credit Note book found in book master "), S("ZAV::Error"));
            return nullptr;
        }
        return std::make_unique<invmtrrptadd>(handover().uid21, book);
    });
}
