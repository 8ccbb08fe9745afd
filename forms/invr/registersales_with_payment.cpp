/*
 * Prints sales bills with their lines on the left and their receipts on the right, in party blocks
 * with totals, amount due and average days to payment. The screen keeps a local result set of
 * firms with a tick; draw() takes the ticked ones, has their database names checked and writes the
 * filter rows that its statements use. Bills and lines come from one union over the firms, while
 * tax, sundries, payments and credits are read firm by firm. All of it is joined in memory by the
 * firm's index in the checked list, so that list must not change during a run. Sorting then
 * decides how bills fall into blocks, and PaymentDays carries the sums behind the averages from
 * bill to block to grand total.
 */
#include "registersales_with_payment.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "firmlist.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "registerfilters.h"
#include "resultset.h"
#include "sqltext.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QHash>
#include <algorithm>

// ---- average days --------------------------------------------------------------------------------

void PaymentDays::addBill(const Decimal& net, const QDate& billDate, const QVector<QPair<Decimal, QDate>>& receipts, const QDate& periodEnd)
{
    // The rate of 18 per cent over 365 days weighs both sums alike and cancels out of the quotient.
    Decimal received;
    // Weighs a receipt by the days from its date to the period end, both counted. With the period
    // ending 30 April, 1000 received on 11 April weighs 1000 * 20 = 20000. A receipt on the day
    // after the end weighs nothing, and a later one counts negative.
    for (const auto& [amt, date] : receipts) received += amt * Decimal(date.daysTo(periodEnd) + 1);
    // A bill without receipts stays out of all three sums, so the average speaks for bills that
    // have been paid at least in part.
    if (received.isZero()) return;
    // The same weighing for the bill: 1000 billed on 1 April gives 30000 at 30 April. The full net
    // amount goes in even when part is unpaid, which treats the unpaid part as paid the day after
    // the period end.
    billSum += net * Decimal(billDate.daysTo(periodEnd) + 1);
    receiptSum += received;
    netSum += net;
}

// The difference of the weighted sums over the net amount is the average delay: (30000 - 20000) /
// 1000 = 10 days. Had just 500 been received on 11 April, it would be (30000 - 10000) / 1000 = 20.
// The zero test also keeps the division from meeting a zero net sum.
Decimal PaymentDays::average() const
{
    if (receiptSum.isZero() || netSum.isZero()) return Decimal();
    return (billSum - receiptSum).dividedBy(netSum, 0);
}

// Adds the sums and not the averages, so larger bills keep their weight: 1000 at 10 days with 3000
// at 30 days gives 25, not 20.
void PaymentDays::add(const PaymentDays& o)
{
    billSum += o.billSum;
    receiptSum += o.receiptSum;
    netSum += o.netSum;
}

namespace {

// The firm table with its ticks; the name below it is the picker's own result set, selected from
// this one.
const QString kFirms = QStringLiteral("MixDBList");
const QString kFirmRows = QStringLiteral("MixDBList_show");
const QString kBold = QStringLiteral("Str_Ar-B-10,12");     // merged over columns 1 to 13
const QString kText = QStringLiteral("Str_Arn-9");
const QString kNum = QStringLiteral("No_Cell19");
const QString kTotal = QStringLiteral("No_Colh7-B");
constexpr int kCols = 14;

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
// A text column that holds an amount (some deductions are kept as text).
Decimal amountOf(const QString& text) { return Decimal::fromString(text.trimmed()); }

struct Bill {
    // The index into the checked firm list in draw(), not the firm's id; it picks the bill's
    // FirmData.
    int firm = 0;
    qint64 uid = 0, book = 0, party = 0;
    QString date, bn;
    // adl is the net of additions and deductions, positive when it raises the bill.
    Decimal net, lstamt, adl;
    QString exremark, name, add1, city, phone1, phone2, smsno, lfno;
};
struct Line {
    QString bale, text;
    Decimal price, amt;
};
struct Payment {
    qint64 book = 0;
    QDate date;
    // adj is interest less discount, commission and tds, so deductions make it negative.
    Decimal amt, adj;
    QString remark;
};
struct Credit {
    QString date, bn;
    Decimal balance;
};
// What one firm's grouped reads gave, by bill.
struct FirmData {
    // Bill uids come from separate tables per firm and may coincide between firms, which is why
    // these maps are kept per firm.
    QHash<qint64, QVector<Line>> lines;
    QHash<qint64, Decimal> tax;
    QHash<qint64, QString> sundries;
    QHash<QString, QVector<Payment>> payments;      // by party id, trimmed bill number, bill date
};
// Payments carry no bill uid, so they meet their bill by this text. The separator keeps the parts
// apart: party 12 with bill 45 and party 124 with bill 5 would otherwise run together. Both sides
// must build the key here, so that they are trimmed alike.
QString paymentKey(qint64 party, const QString& bn, const QString& date)
{
    return QString::number(party) + u'\x1f' + bn.trimmed() + u'\x1f' + date.trimmed();
}

struct Totals {
    Decimal gross, adl, lstamt, net, receipts, adj;
    void add(const Totals& o)
    {
        gross += o.gross, adl += o.adl, lstamt += o.lstamt, net += o.net, receipts += o.receipts, adj += o.adj;
    }
};

// Zero also stands for "no paid bill", so it prints nothing.
QString avgText(const Decimal& avg) { return avg.isZero() ? QString() : QStringLiteral("    Avg.Days:") + avg.toString(2); }

} // namespace

registersales_with_payment::registersales_with_payment(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("registersales_with_payment"), QStringLiteral("SALES REGISTER WITH PAYMENT DETAIL")),
                   parent)
{
    // Option 2 is Bill Wise; draw() treats any other value as Party Wise.
    m_order = addOptions(QStringLiteral("optOrder"), {QStringLiteral("Party Wise"), QStringLiteral("Bill Wise")}, 1);
    QCheckBox* mix = addMixFirm(QStringLiteral("chkMixFirm"), QStringLiteral("Mix Firm"));
    m_firmPick = new dropdownlst(QStringLiteral("lstFirms"), this);
    m_firmPick->ialias = kFirmRows;
    m_firmPick->codevalue = QStringLiteral("id");
    m_firmPick->iorder = QStringLiteral("fcode");
    m_firmPick->codesele = true;
    m_firmPick->multisele = true;
    m_firmPick->tikfile = kFirms;
    m_firmPick->lostheight = 90;
    m_firmPick->setMinimumSize(200, 90);
    // Run when the picker sets itself up, and again from rebuildFirms() after the firm table was
    // refilled.
    m_firmPick->onInitproc = [this] {
        m_firmPick->source = QStringLiteral("SELECT fcode AS fcode, tik AS tik, id AS id FROM %1").arg(kFirms);
        m_firmPick->cols = 2;
        m_firmPick->colwidth = QStringLiteral("120,30");
        m_firmPick->setSourcetype(3);
    };
    // Builds the firm table before the picker is placed, so the SELECT above has something to
    // read. The same call follows when Mix Firm is toggled.
    rebuildFirms();
    addRow(QString(), m_firmPick);
    connect(mix, &QCheckBox::toggled, this, [this] { rebuildFirms(); });
    m_filters = new RegisterFilters(this);
    addRow(QString(), m_filters);
    // A failure to load the filters is reported, but the screen is still built.
    if (QString why; !m_filters->loaded(&why)) msg::serverError(why);
    m_status = new lbl(QStringLiteral("lblStatus"), this, QString());
    addRow(QString(), m_status);
}

// The picker's rows are selected from the firm table, so they are released first.
registersales_with_payment::~registersales_with_payment()
{
    unUSE(kFirmRows);
    unUSE(kFirms);
}

// The current firm is in the list whatever the tick says: alone when Mix Firm is off, and appended
// when the mix list lacks its database. Firms are matched by database name, which avoids a second
// entry for the current one.
void registersales_with_payment::rebuildFirms()
{
    QVector<Firm> firms;
    Firm own;
    own.fcode = ctx().compname.left(5);
    own.compdb = ctx().compdatabase.trimmed();
    own.compcode = ctx().compcode.trimmed();
    if (mixFirmChecked()) firms = mixFirmList().firms();
    if (!firmByDatabase(firms, own.compdb)) firms.append(own);
    ResultSet* r = local::create(kFirms, {{QStringLiteral("fcode"), Kind::Text, 10}, {QStringLiteral("tik"), Kind::Text, 1},
                                          {QStringLiteral("id"), Kind::Integer}, {QStringLiteral("compdb"), Kind::Text, 64},
                                          {QStringLiteral("compcode"), Kind::Text, 10}});
    // Each firm starts ticked, so toggling Mix Firm discards earlier unticking.
    for (const Firm& f : firms)
        r->append({{QStringLiteral("fcode"), f.fcode}, {QStringLiteral("tik"), QStringLiteral("#")}, {QStringLiteral("id"), f.id},
                   {QStringLiteral("compdb"), f.compdb}, {QStringLiteral("compcode"), f.compcode}});
    r->first();
    // A source type of 0 means the picker has not set itself up yet; it will then read the new
    // table on its own.
    if (m_firmPick->sourcetype() != 0 && m_firmPick->onInitproc) m_firmPick->onInitproc();
}

// Ticks or unticks by trimmed fcode, so firms sharing a code change together. The UPDATE goes
// straight to the table behind the result set, hence the invalidate() afterwards. Without a firm
// table nothing happens.
void registersales_with_payment::markFirm(const QString& fcode, bool marked)
{
    ResultSet* r = rs(kFirms);
    if (!r) return;
    (void)local::exec(QStringLiteral("UPDATE %1 SET tik = %2 WHERE TRIM(fcode) = %3")
                          .arg(r->table(), marked ? QStringLiteral("'#'") : QStringLiteral("' '"), sqlq(fcode.trimmed())));
    r->invalidate();
}

ReportScreen::Outcome registersales_with_payment::run(bool)
{
    return showDrawn([this](xmlobj& rep) { return draw(rep); });
}

bool registersales_with_payment::cells(xmlobj& rep) { return drawnCells(draw(rep)); }

// Each read that fails shows its message here and ends the run as Failed. Rows are written after
// all reads are done.
ReportScreen::Outcome registersales_with_payment::draw(xmlobj& rep)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return Outcome::Failed;
    if (!mixFirmUsable()) return Outcome::Failed;
    const QDate from = fromDate(), to = toDate();
    const bool partyWise = option(m_order) != 2;

    // The marked firms, their database names checked before any statement names them.
    QVector<Firm> marked;
    // The return inside the callback skips one row, not the loop. No ticked firm gives Empty and
    // no statement is sent.
    if (ResultSet* r = rs(kFirms))
        r->eachRow([&] {
            if (r->text(QStringLiteral("tik")).trimmed() != QLatin1String("#")) return;
            marked.append(Firm{r->integer(QStringLiteral("id")), r->text(QStringLiteral("fcode")).trimmed(),
                               r->text(QStringLiteral("compdb")).trimmed(), r->text(QStringLiteral("compcode")).trimmed()});
        });
    if (marked.isEmpty()) return Outcome::Empty;
    FirmList firms;
    QString why;
    if (!firms.check(c, marked, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    // From here on a firm is known by its position in this list; data, Bill::firm and the firm
    // column of the unions all use it.
    const QVector<Firm>& list = firms.firms();

    RunFilterRows filterRows;
    // Has to come before the first statement built with billWhere, which takes part of its
    // condition from filterRows.match().
    if (!filterRows.write(c, m_filters->runNames(), &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    // The index goes into the unions as a constant column, so a returned row tells which firm it
    // came from: rows of the second firm carry 1.
    auto firmIndex = [&list](const Firm& f) {
        for (int i = 0; i < list.size(); ++i)
            if (list[i].compdb == f.compdb) return i;
        return 0;
    };
    auto t = [](const Firm& f, const char* table) { return FirmList::table(f, QString::fromLatin1(table)); };
    // The one definition of which bills belong to the run. The reads of bills, lines, tax,
    // sundries and payments all build on it; a condition added to one of them alone would leave
    // them covering different bills.
    auto billWhere = [&](const Firm& f) {
        return QStringLiteral("h.date BETWEEN %1 AND %2 AND h.id_mbook IN (SELECT id FROM %3 WHERE bktype = 1) AND %4")
            .arg(sqlq(dtos(from)), sqlq(dtos(to)), t(f, "mbook"), filterRows.match(f, QStringLiteral("h"), QStringLiteral("m")));
    };
    auto billUids = [&](const Firm& f) {
        return QStringLiteral("SELECT h.uid FROM %1 h JOIN %2 m ON m.id = h.id_mas WHERE %3").arg(t(f, "tslsh"), t(f, "mas"), billWhere(f));
    };

    // Bills and lines of every firm, one statement each.
    QVector<Bill> bills;
    const QString billsSql = firms.unionSql([&](const Firm& f) {
        return QStringLiteral("SELECT %1 AS firm, h.uid, h.id_mbook, h.id_mas, h.date, h.bn, h.netamt, h.lstamt, h.sst, h.onamt, h.`for`, "
                              "h.`less`, h.fret, h.insu, h.postag, h.addamt, h.exremark, m.name, m.add1, m.city, m.phone1, m.phone2, "
                              "m.smsno, m.lfno FROM %2 h JOIN %3 m ON m.id = h.id_mas WHERE %4")
            .arg(QString::number(firmIndex(f)), t(f, "tslsh"), t(f, "mas"), billWhere(f));
    });
    if (c->forEachRow(billsSql, [&bills](const RawRow& r) {
            Bill b;
            b.firm = int(r.integer(0));
            b.uid = r.integer(1);
            b.book = r.integer(2);
            b.party = r.integer(3);
            b.date = r.text(4).trimmed();
            b.bn = r.text(5).trimmed();
            b.net = r.decimal(6);
            b.lstamt = r.decimal(7);
            // sst and `for` are read as text and turned into amounts, the other two as decimals.
            // Additions of 100 against deductions of 20 and 5 give an adl of 75.
            const Decimal less = amountOf(r.text(8)) + r.decimal(9) + amountOf(r.text(10)) + r.decimal(11);
            const Decimal more = r.decimal(12) + r.decimal(13) + r.decimal(14) + r.decimal(15);
            b.adl = more - less;
            b.exremark = r.text(16).trimmed();
            b.name = r.text(17).trimmed();
            b.add1 = r.text(18).trimmed();
            b.city = r.text(19).trimmed();
            b.phone1 = r.text(20).trimmed();
            b.phone2 = r.text(21).trimmed();
            b.smsno = r.text(22).trimmed();
            b.lfno = r.text(23).trimmed();
            bills.append(std::move(b));
        }) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    // Stops before the further reads, which all depend on bills being there.
    if (bills.isEmpty()) return Outcome::Empty;

    QVector<FirmData> data(list.size());
    // The joins require the line's product and pack to exist. The gross amount of a bill is later
    // summed from these lines, not taken from its header.
    const QString linesSql = firms.unionSql([&](const Firm& f) {
        return QStringLiteral("SELECT %1 AS firm, l.uid, l.baleno, p.name, l.desa, l.price, l.amt FROM %2 l JOIN %3 p ON p.id = l.id_mprd "
                              "JOIN %4 k ON k.id = l.id_mpack WHERE l.date BETWEEN %5 AND %6 AND l.uid IN (%7)")
            .arg(QString::number(firmIndex(f)), t(f, "tslsl"), t(f, "mprd"), t(f, "mpack"), sqlq(dtos(from)), sqlq(dtos(to)), billUids(f));
    });
    if (c->forEachRow(linesSql, [&data](const RawRow& r) {
            Line l{r.text(2).trimmed(), r.text(3).trimmed() + u' ' + r.text(4).trimmed(), r.decimal(5), r.decimal(6)};
            data[int(r.integer(0))].lines[r.integer(1)].append(std::move(l));
        }) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }

    // Each firm's tax, sundries, payments and credits, read once and joined here.
    QHash<QString, QVector<Credit>> credits;      // by party name and city, firms in list order
    const QString nl = ctx().excelnextline;
    for (int i = 0; i < list.size(); ++i) {
        const Firm& f = list[i];
        FirmData& d = data[i];
        // Runs one statement for the current firm and, on an error, names that firm in the
        // message. Callers must give up on false.
        auto read = [&](const QString& sql, const std::function<void(const RawRow&)>& visit) {
            if (c->forEachRow(sql, visit) >= 0) return true;
            msg::serverError(firmFailure(f, c->lastError()));
            return false;
        };
        if (!read(QStringLiteral("SELECT uid, SUM(sgstamt + cgstamt + igstamt) FROM %1 WHERE uid IN (%2) GROUP BY uid").arg(t(f, "tslsh2"), billUids(f)),
                  [&d](const RawRow& r) { d.tax[r.integer(0)] = r.decimal(1); }))
            return Outcome::Failed;
        // Charges are kept per line in one table and per bill in the other. UNION ALL keeps equal
        // amounts that a plain UNION would merge, and the grouping then adds up the same charge at
        // the same rate. Two lines of 50 at 2.5 come out as one entry, "heading @2.50=100.00".
        const QString sundries = QStringLiteral(
            "SELECT x.uid, s.heading, x.bvalue, SUM(x.sndamt) FROM (SELECT uid, id_mbillsnd, bvalue, ctype, sndamt, euid AS rid FROM %1 "
            "WHERE sndamt <> 0 AND uid IN (%3) UNION ALL SELECT uid, id_mbillsnd, bvalue, ctype, sndamt, uid FROM %2 WHERE sndamt <> 0 "
            "AND uid IN (%3)) x LEFT JOIN %4 s ON s.id = x.id_mbillsnd GROUP BY x.uid, x.id_mbillsnd, x.bvalue, x.ctype, s.heading, "
            "s.method, s.sortorder ORDER BY x.uid, s.method, s.sortorder, MIN(x.rid)")
                                     .arg(t(f, "tslslcalc"), t(f, "tslshcalc"), billUids(f), t(f, "mbillsnd"));
        // Builds one text per bill, an entry per charge, in the order the statement returns them.
        if (!read(sundries, [&d, &nl](const RawRow& r) {
                QString& text = d.sundries[r.integer(0)];
                if (!text.isEmpty()) text += nl;
                text += r.text(1).trimmed() + QStringLiteral(" @") + r.decimal(2).toString(2) + u'=' + r.decimal(3).toString(2);
            }))
            return Outcome::Failed;
        // Adds five groups of three columns behind the 13 fixed ones: amount, account name,
        // remark. Group s starts at column 13 + 3 * s, so 'c' with s = 2 is read from 19, 20 and
        // 21. A new fixed column in the SELECT moves these indexes.
        QString slotCols, slotJoins;
        for (const char s : {'a', 'b', 'c', 'd', 'e'}) {
            slotCols += QStringLiteral(", o.adjamt%1, a%1.name, o.adjrem%1").arg(QChar::fromLatin1(s));
            slotJoins += QStringLiteral(" LEFT JOIN %1 a%2 ON a%2.id = o.id_mas_adj%2").arg(t(f, "mas"), QChar::fromLatin1(s));
        }
        // The bills' keys first, then their rows of the outstanding by its (party, bill date)
        // index; the bill's own book is left out when the rows meet their bill.
        const QString payments = QStringLiteral(
            "SELECT o.id_mas, o.bn, o.bndt, o.id_mbook, o.date, o.amt, o.intr, o.disc, o.bcomm, o.tds, b.book, j.dvn, n.bn%1 FROM "
            "(SELECT DISTINCT h.id_mas, h.date AS bndt, TRIM(h.bn) AS bn FROM %7 h JOIN %8 m ON m.id = h.id_mas WHERE %9) k JOIN %2 o "
            "ON o.id_mas = k.id_mas AND o.bndt = k.bndt AND TRIM(o.bn) = k.bn LEFT JOIN %3 b ON b.id = o.id_mbook LEFT JOIN %4 j ON "
            "j.id_mbook = o.id_mbook AND j.euid = o.uid LEFT JOIN %5 n ON n.id_mbook = o.id_mbook AND n.uid = o.uid%6 ORDER BY o.euid")
                                     .arg(slotCols, t(f, "olgr"), t(f, "mbook"), t(f, "tjll"), t(f, "twslh"), slotJoins, t(f, "tslsh"),
                                          t(f, "mas"), billWhere(f));
        // The inner SELECT is DISTINCT because two bills with the same party, date and number
        // would otherwise return their payments twice. The nine texts go in through one arg()
        // call, which replaces in a single pass, so a percent sign inside an inserted text is not
        // taken for a placeholder.
        if (!read(payments, [&d, &nl](const RawRow& r) {
                Payment p;
                p.book = r.integer(3);
                p.date = c8tod(r.text(4));
                p.amt = r.decimal(5);
                // With interest 0, discount 100 and tds 10 this gives -110. The amount due adds it
                // to net less receipts, so a bill of 1000 settled with 890 comes to 0.
                p.adj = r.decimal(6) - r.decimal(7) - r.decimal(8) - r.decimal(9);
                const QString book = r.text(10).trimmed();
                p.remark = book + u' ';
                // The book code decides where the extra text comes from: the joined tjll row for
                // J01, the joined bill number for SCR and SCD, none for other books.
                if (book.compare(QLatin1String("J01"), Qt::CaseInsensitive) == 0) p.remark += r.text(11).trimmed() + QStringLiteral(", ");
                else if (book.compare(QLatin1String("SCR"), Qt::CaseInsensitive) == 0 || book.compare(QLatin1String("SCD"), Qt::CaseInsensitive) == 0)
                    p.remark += r.text(12).trimmed() + QStringLiteral(", ");
                for (unsigned s = 0; s < 5; ++s) {
                    const Decimal amt = r.decimal(13 + 3 * s);
                    if (amt.isZero()) continue;
                    p.remark += nl + u'(' + amt.toString(2) + QStringLiteral(") ") + r.text(14 + 3 * s).trimmed() + QStringLiteral(", ") +
                                r.text(15 + 3 * s).trimmed();
                }
                d.payments[paymentKey(r.integer(0), r.text(1), r.text(2))].append(std::move(p));
            }))
            return Outcome::Failed;
        // Credits are read only for the party order. Balances are summed per party, bill date and
        // bill number, and kept when above zero and when the first entry by euid is not older than
        // the period start. SUBSTRING_INDEX over the ordered GROUP_CONCAT picks that first entry:
        // "20240401,20240510" gives 20240401.
        if (partyWise) {
            const QString balance = QStringLiteral("SUM(o.amt + o.disc + o.bcomm - o.intr + o.tds)");
            const QString sql = QStringLiteral(
                "SELECT TRIM(m.name), TRIM(m.city), o.bndt, TRIM(o.bn), %1, SUBSTRING_INDEX(GROUP_CONCAT(o.date ORDER BY o.euid), ',', 1) AS d, "
                "SUBSTRING_INDEX(GROUP_CONCAT(IFNULL(b.name, '') ORDER BY o.euid SEPARATOR 0x1f), 0x1f, 1) AS bk FROM %2 o JOIN %3 m "
                "ON m.id = o.id_mas JOIN %4 s ON s.id = m.id_msch LEFT JOIN %5 b ON b.id = o.id_mbook WHERE s.schtype = 1 AND m.outvw = 1 "
                "AND UPPER(TRIM(o.bn)) NOT LIKE 'ADV.SEC%' GROUP BY o.id_mas, m.name, m.city, o.bndt, TRIM(o.bn) HAVING %1 > 0 AND d >= %6 "
                "ORDER BY bk, TRIM(m.name), o.bndt, TRIM(o.bn)")
                                    .arg(balance, t(f, "olgr"), t(f, "mas"), t(f, "msch"), t(f, "mbook"), sqlq(dtos(from)));
            if (!read(sql, [&credits](const RawRow& r) {
                    // The date kept is that of the first entry, not the bill date. Keying by name
                    // and city lets credits from several firms meet under one party, whose ids may
                    // differ from firm to firm.
                    credits[FirmList::partyKey(r.text(0), r.text(1))].append(Credit{r.text(5).trimmed(), r.text(3).trimmed(), r.decimal(4)});
                }))
                return Outcome::Failed;
        }
    }

    // The order; equal keys keep the order read.
    std::stable_sort(bills.begin(), bills.end(), [partyWise](const Bill& a, const Bill& b) {
        // Party order sorts by name and city first, again not by id, so one party's bills from
        // several firms stand together. Dates compare as text, which works because they are stored
        // year first.
        if (partyWise) {
            if (const int n = a.name.compare(b.name, Qt::CaseInsensitive)) return n < 0;
            if (const int n = a.city.compare(b.city, Qt::CaseInsensitive)) return n < 0;
        }
        if (a.date != b.date) return a.date < b.date;
        return leadingNumber(a.bn) < leadingNumber(b.bn);
    });

    rep.page = 5;
    rep.pgorient = QStringLiteral("Landscape");
    rep.nocolums = kCols;
    rep.colhdngrows = 1;
    rep.pg_varclear();
    // The entries must number kCols: the position is the column, and the cells below are set by
    // these positions.
    const QVector<QPair<QString, int>> heads = {{"DATE", 45},     {"INV NO", 45}, {"QUALITY ", 100}, {"RATE", 35},     {"GROSS AMT", 80},
                                                {"ADL DESC", 75}, {"ADL AMT", 70}, {"GST", 55},       {"NETAMT", 85},   {"DAYS", 35},
                                                {"REC DATE", 50}, {"ADJ AMT", 50}, {"RECEIPT", 60},   {"ADJ REMARK", 80}};
    for (int i = 0; i < heads.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(heads[i].second)});
        rep.colhdng1[i] = heads[i].first;
    }
    rep.hdng = QStringLiteral("SALES REGISTER WITH PAYMENT DETAILS");
    rep.hdng1 = period(PeriodStyle::AsOnDateFromCaps);
    rep.pg_head();

    const QStringList firstStyles = {QString(), QString(), kText, kNum, kNum, kText, kNum, kNum, kNum, kNum, kNum, kNum, kNum, kText};
    Totals grand;
    PaymentDays grandDays;
    // Fills the columns that can be added up; rate, days and dates stay blank. An invalid QVariant
    // as label leaves its cell empty, as in the block totals.
    auto totalsRow = [&](const Totals& s, const QVariant& label) {
        QVariantList cells(kCols);
        cells[2] = label;
        cells[4] = num(s.gross), cells[6] = num(s.adl), cells[7] = num(s.lstamt), cells[8] = num(s.net), cells[11] = num(s.adj),
        cells[12] = num(s.receipts);
        rep.writeLine(cells, {QString(), QString(), QString(), QString(), kTotal, QString(), kTotal, kTotal, kTotal, QString(), QString(),
                              kTotal, kTotal});
    };
    // The loop has no step of its own: a block takes the following bills with the same party key,
    // and i moves to its end at the bottom. In bill order a party can have several blocks: bills
    // of A, A, B, A make three.
    for (int i = 0; i < bills.size();) {
        const QString key = FirmList::partyKey(bills[i].name, bills[i].city);
        int end = i;
        while (end < bills.size() && FirmList::partyKey(bills[end].name, bills[end].city) == key) ++end;
        // Address, phones and LF number are taken from the first bill of the block.
        const Bill& p = bills[i];
        // The party line.
        QString party = p.name;
        if (!p.add1.isEmpty()) party += QStringLiteral(", ") + p.add1;
        if (!p.city.isEmpty()) party += QStringLiteral(", ") + p.city;
        for (const QString& ph : {p.phone1, p.phone2})
            if (!ph.isEmpty()) party += QStringLiteral("# ") + ph;
        // Printed only when it reads as an amount other than zero, which leaves out a stored 0.
        if (!amountOf(p.smsno).isZero()) party += QStringLiteral("# ") + p.smsno;
        party += QStringLiteral(" LF No.") + p.lfno;
        rep.writeLine({party}, {kBold});

        Totals block;
        PaymentDays days;
        for (int k = i; k < end; ++k) {
            const Bill& b = bills[k];
            m_status->setText(analysis::nameCity(b.name, b.city) + QStringLiteral("  Date:") + analysis::longDate(b.date) + QStringLiteral("  ") + b.bn);
            const FirmData& d = data[b.firm];
            // Works on a copy, since the lines are sorted here. leadingNumber() decides first and
            // the bale text settles ties, so that 9 comes before 10, which plain text order would
            // reverse.
            QVector<Line> lines = d.lines.value(b.uid);
            std::stable_sort(lines.begin(), lines.end(), [](const Line& x, const Line& y) {
                const qint64 a = leadingNumber(x.bale), c2 = leadingNumber(y.bale);
                return a != c2 ? a < c2 : x.bale < y.bale;
            });
            QVector<Payment> pays;
            for (const Payment& pay : d.payments.value(paymentKey(b.party, b.bn, b.date)))
                if (pay.book != b.book) pays.append(pay);
            Decimal gross, received, adjusted;
            for (const Line& l : lines) gross += l.amt;
            QVector<QPair<Decimal, QDate>> receipts;
            for (const Payment& pay : pays) {
                received += pay.amt;
                adjusted += pay.adj;
                receipts.append({pay.amt, pay.date});
            }
            const QDate billDate = c8tod(b.date);
            // Lines and receipts share rows by position alone; a line and a receipt side by side
            // have no other relation. Two lines and three receipts take three rows, and a bill
            // with neither still takes one.
            const int rows = int(std::max<qsizetype>({1, lines.size(), pays.size()}));
            for (int r = 0; r < rows; ++r) {
                QVariantList cells(kCols);
                // The bill's own amounts appear on its first row alone, so the column adds up to
                // the block total.
                if (r == 0) {
                    cells[0] = analysis::shortDate(b.date);
                    cells[1] = b.bn;
                    cells[4] = num(gross);
                    cells[5] = d.sundries.value(b.uid);
                    cells[6] = num(b.adl);
                    cells[7] = num(d.tax.value(b.uid));
                    cells[8] = num(b.net);
                }
                if (r < lines.size()) cells[2] = lines[r].text, cells[3] = num(lines[r].price);
                if (r < pays.size()) {
                    const Payment& pay = pays[r];
                    // Both days count: a receipt on the bill date shows 1, and one ten days later
                    // shows 11.
                    cells[9] = num(Decimal(billDate.daysTo(pay.date) + 1));
                    cells[10] = analysis::longDate(pay.date);
                    cells[11] = num(pay.adj);
                    cells[12] = num(pay.amt);
                    cells[13] = pay.remark;
                }
                rep.writeLine(cells, firstStyles);
            }
            if (!b.exremark.isEmpty()) rep.writeLine({QString(), QString(), b.exremark}, {QString(), QString(), kText + QStringLiteral(",10")});
            block.gross += gross, block.adl += b.adl, block.lstamt += b.lstamt, block.net += b.net, block.receipts += received,
                block.adj += adjusted;
            // Only the received amounts enter the average, not the adjustments, and they are
            // weighed against the end of the chosen period.
            days.addBill(b.net, billDate, receipts, to);
        }
        // Credits follow the party's bills and raise the block's receipts, which lowers the amount
        // due; the average days do not see them. As blocks come from bills, the credits of a party
        // without a bill in the run are not printed.
        if (partyWise)
            for (const Credit& cr : credits.value(key)) {
                QVariantList cells(kCols);
                cells[0] = analysis::shortDate(cr.date), cells[1] = cr.bn, cells[10] = analysis::shortDate(cr.date), cells[12] = num(cr.balance);
                rep.writeLine(cells, {QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                                      QString(), kNum, kNum, kNum});
                block.receipts += cr.balance;
            }
        totalsRow(block, QVariant());
        // Net 1000, receipts 900 and a discount of 50, held as adj -50, leave 50 due. A negative
        // result means more was received than billed.
        const Decimal due = block.net - block.receipts + block.adj;
        rep.writeLine({QStringLiteral("Due : ") + due.toString(2) + QStringLiteral("   ") + avgText(days.average())}, {kBold});
        rep.writeLine({});
        // Taken after the credits were added, so the grand receipts include them.
        grand.add(block);
        grandDays.add(days);
        i = end;
    }
    totalsRow(grand, QStringLiteral("Total") + avgText(grandDays.average()));
    m_status->setText(QString());
    // Comes after the last statement that uses the filter rows. If the removal fails, the run
    // counts as Failed although the report has been filled.
    if (!filterRows.remove(&why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    return Outcome::Done;
}
