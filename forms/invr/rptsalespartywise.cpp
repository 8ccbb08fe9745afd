/*
 * Builds the party-wise sales screen and its reports. run() stores the chosen period in the shared
 * context and hands over to the method for the selected report type, which collects its choices
 * into a run structure. partyProductReport and billWiseReport then read the lines by SQL, from the
 * open company or from several firms, sort and group them in memory, and pass rows with keys and
 * amounts to writeRuns for headings and totals. The dispatch letters and the all-party list build
 * their own queries instead. Party ticks and letter bills pass through named result sets, so the
 * constructor fills those before the widgets that read them, and the destructor releases them.
 */
#include "rptsalespartywise.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "firmlist.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "repeatedtexts.h"
#include "resultset.h"
#include "rowchunks.h"
#include "runwriter.h"
#include "screens.h"
#include "sqltext.h"
#include "stepping.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QRadioButton>
#include <QSet>
#include <algorithm>
#include <numeric>

namespace {

// Names of shared result sets: the constructor fills kWork with the parties and their tick marks,
// kList is what the party list shows, and kBills lives just long enough to pass a letter its
// bills.
const QString kWork = QStringLiteral("masAliaTmp");
const QString kList = QStringLiteral("masList");
const QString kProducts = QStringLiteral("prdlist");
const QString kFirms = QStringLiteral("MixFirmLists");
const QString kBills = QStringLiteral("tmpPrdList");
const QString kCaption = QStringLiteral("Str_Ar-B-10");
const QString kWhole = QStringLiteral("No_Cell9");
// Joins a grouping key to the text shown for it. The headings take the part after the last
// separator, so the key in front can hold what it likes without being printed.
const QChar kSep = u'\x1f';

// Keeps a cell's value as a Decimal inside the variant, so the report receives a number and not a
// formatted text.
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// The object name matters as much as the caption: tick() finds a check box by it, so renaming one
// breaks that lookup.
QCheckBox* box(QWidget* parent, const char* name, const QString& caption, bool on)
{
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setChecked(on);
    return b;
}

// One heading with its width. Both are given as literals in the startReport calls, so the pointer
// stays valid for the whole run.
struct Column {
    const char* heading;
    int width;
};

// Lays out the columns and prints the page head. The clearing comes before the columns are filled
// in, and pg_head comes last because it needs the headings and both title lines in place. Column
// numbers in colidx start at 1, while colhdng1 is indexed from 0.
void startReport(xmlobj& rep, const QVector<Column>& cols, const QString& title, const QString& line)
{
    rep.nocolums = int(cols.size());
    rep.colhdngrows = 1;
    rep.pg_varclear();
    for (int i = 0; i < cols.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(cols[i].width)});
        rep.colhdng1[i] = QString::fromLatin1(cols[i].heading);
    }
    rep.hdng = title;
    rep.hdng1 = line;
    rep.pg_head();
}

// Takes the period from the shared context, not from the date fields, so it is right only after
// run() has stored the dates. BETWEEN includes both end days.
QString within(const QString& column) { return QStringLiteral("%1 BETWEEN %2 AND %3").arg(column, sqlq(ctx().cdate1), sqlq(ctx().cdate2)); }

// Names in the server's order: case ignored first, then exactly.
bool nameBefore(const QString& a, const QString& b)
{
    // For "abc" and "ABC" the first comparison gives 0, and the exact one then puts "ABC" first,
    // since capital letters have the lower codes. Names that differ only in case thus still get
    // one fixed order.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// One row of the party-product statement.
struct QualityRow {
    QString party;          // the key of its party: the id, or name and city over the firms
    QString quality;
    Decimal pcs, meter, amt, rate;
    // Starts at 0 for rows gathered over the firms and grows with each row merged in; a
    // single-firm row is created with 1 and its rate already final.
    int rates = 0;          // per-firm rows whose mean rates make `rate`
    Decimal rateSum;
};

} // namespace

// One firm's share of the party-product report. Parties and product are matched by name, city and
// cut instead of by id, because the ids chosen on the screen belong to the open company. The party
// list must not be empty, or the OR group becomes an empty pair of brackets. partyProductReport
// reads the seven columns by position, so their order is fixed.
QString partyProductFirmSql(const PartyProductRun& run, const Firm& f)
{
    QStringList match;
    for (const PartyPick& p : run.parties) match << u'(' + FirmList::partyMatch(QStringLiteral("m"), p.name, p.city) + u')';
    QStringList where{QStringLiteral("l.date BETWEEN %1 AND %2").arg(sqlq(dtos(run.from)), sqlq(dtos(run.to))),
                      u'(' + match.join(QStringLiteral(" OR ")) + u')'};
    if (run.productId) where << FirmList::productMatch(QStringLiteral("p"), run.productName, run.productCut);
    // Grouping by cut gives a quality sold in two cuts two rows here. Each carries its own mean
    // price, and both count when partyProductReport averages the rates.
    return QStringLiteral("SELECT TRIM(m.name), TRIM(m.city), TRIM(p.name), SUM(l.pcs), SUM(l.meter), SUM(l.amt + l.adl), "
                          "AVG(l.price) FROM %1 l JOIN %2 p ON p.id = l.id_mprd JOIN %3 m ON m.id = l.id_mas WHERE %4 "
                          "GROUP BY TRIM(m.name), TRIM(m.city), TRIM(p.name), p.cut")
        .arg(FirmList::table(f, QStringLiteral("tslsl")), FirmList::table(f, QStringLiteral("mprd")), FirmList::table(f, QStringLiteral("mas")),
             where.join(QStringLiteral(" AND ")));
}

// Writes the report into rep without showing it. A null run.firms means the open company alone.
// Failures are reported to the user here before Failed is returned, while Empty is returned
// without a message and before rep is touched.
AnalysisOutcome partyProductReport(xmlobj& rep, const PartyProductRun& run)
{
    const QVector<PartyPick>& parties = run.parties;
    const bool mix = run.firms != nullptr;
    const qint64 productId = run.productId;
    const QString dates = QStringLiteral("l.date BETWEEN %1 AND %2").arg(sqlq(dtos(run.from)), sqlq(dtos(run.to)));
    QString why;
    QVector<QualityRow> rows;
    if (!mix) {
        QStringList ids;
        for (const PartyPick& p : parties) ids << QString::number(p.id);
        // The ids are numbers turned to text, so they need no quoting. With no party the list
        // would be an empty IN (), which is why partyProduct refuses an empty choice first.
        QStringList where{dates, QStringLiteral("l.id_mas IN (%1)").arg(ids.join(u','))};
        if (productId) where << QStringLiteral("l.id_mprd = ") + QString::number(productId);
        // Name and city stand in the GROUP BY beside the id because the ORDER BY sorts on them.
        // Cut is grouped too but not selected, so one quality may appear on several rows, one for
        // each cut.
        const QString sql = QStringLiteral("SELECT l.id_mas, p.name, SUM(l.pcs), SUM(l.meter), SUM(l.amt + l.adl), AVG(l.price) "
                                           "FROM tslsl l JOIN mprd p ON p.id = l.id_mprd JOIN mas m ON m.id = l.id_mas WHERE %1 "
                                           "GROUP BY l.id_mas, m.name, m.city, p.name, p.cut ORDER BY m.name, m.city, p.name, p.cut")
                                .arg(where.join(QStringLiteral(" AND ")));
        Connection* c = Connection::get(ctx().compcn);
        if (!c || c->forEachRow(sql, [&](const RawRow& r) {
                // The party key here is the id as text, and the loop that builds the output makes
                // the same key from PartyPick::id. Both must keep the same form or the rows find
                // no party.
                rows.append({r.text(0).trimmed(), r.text(1).trimmed(), r.decimal(2), r.decimal(3), r.decimal(4), r.decimal(5), 1, {}});
            }) < 0) {
            msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
            return AnalysisOutcome::Failed;
        }
    } else {
        const auto select = [&run](const Firm& f) { return partyProductFirmSql(run, f); };
        FirmList firms;
        if (!firms.check(Connection::get(ctx().compcn), run.firms->firms(), &why)) {
            msg::serverError(why);
            return AnalysisOutcome::Failed;
        }
        // The firms' rows again by party and quality name: cuts merge, the rate is the mean
        // of the per-firm means.
        QMap<QString, int> at;
        if (!firms.forEachRow(Connection::get(ctx().compcn), select,
                              [&](const RawRow& r) {
                                  // Over several firms the key is made from name and city, so one
                                  // party held under different ids in the firms falls together.
                                  const QString party = FirmList::partyKey(r.text(0), r.text(1));
                                  const QString quality = r.text(2).trimmed();
                                  const QString key = party + kSep + quality;
                                  auto it = at.find(key);
                                  if (it == at.end()) {
                                      // The map holds a position and not a pointer, since a later
                                      // append may move the rows. The size taken before the append
                                      // is the place the new row gets.
                                      it = at.insert(key, int(rows.size()));
                                      rows.append({party, quality, {}, {}, {}, {}, 0, {}});
                                  }
                                  QualityRow& q = rows[*it];
                                  q.pcs += r.decimal(3);
                                  q.meter += r.decimal(4);
                                  q.amt += r.decimal(5);
                                  // Rates are summed and counted here and divided after the last
                                  // firm has been read, because the number of contributing rows is
                                  // not known before.
                                  q.rateSum += r.decimal(6);
                                  ++q.rates;
                              },
                              &why)) {
            msg::serverError(why);
            return AnalysisOutcome::Failed;
        }
        // Each firm's row weighs the same whatever its number of lines: means of 100 and 110 give
        // 210 / 2 = 105. If the first firm has two cuts at 100 and 120, the result is 330 / 3 =
        // 110. The count is at least 1, since a row is created and counted in the same step.
        for (QualityRow& q : rows) q.rate = q.rateSum / Decimal::fromString(QString::number(q.rates));
        // Sorted by quality alone, because the loop below picks out each party's rows in turn and
        // keeps this order within them. In the single-firm case the server has already sorted.
        std::stable_sort(rows.begin(), rows.end(), [](const QualityRow& a, const QualityRow& b) { return nameBefore(a.quality, b.quality); });
    }
    if (rows.isEmpty()) return AnalysisOutcome::Empty;

    // The parties in name order, each with its rows.
    QVector<RunRow> out;
    for (const PartyPick& p : parties) {
        const QString key = mix ? FirmList::partyKey(p.name, p.city) : QString::number(p.id);
        for (const QualityRow& q : rows) {
            if (q.party != key) continue;
            RunRow r;
            // The key in front keeps two parties with the same name and city apart when their ids
            // differ, while the heading shows just the part after the separator.
            r.keys = {key + kSep + analysis::nameCity(p.name, p.city)};
            r.cells = {q.quality, num(q.pcs), num(q.meter), num(q.rate), num(q.amt)};
            r.styles = {QString(), kWhole};
            // The places here are the ones the totals read: 0 pieces, 1 meters, 2 amount. The rate
            // is left out, as a sum of rates means nothing, and its total cell stays blank.
            r.amounts = {q.pcs, q.meter, q.amt};
            out.append(std::move(r));
        }
    }
    QString line = periodText(PeriodStyle::AsOnDate, run.from, run.to);
    if (productId) line += QStringLiteral(" Quality :") + (run.productName + u' ' + run.productCut.toString(2)).trimmed();
    startReport(rep, {{"Quality", 200}, {"Pcs", 60}, {"Meter", 70}, {"Avg. Rate ", 80}, {"Amount", 80}},
                QStringLiteral("Party-Product Wise Sales Analysis"), line);
    // Makes a total row for a label. The five cells must follow the column order of startReport,
    // with the label under Quality and an empty text under the rate.
    const auto sums = [](const char* label) {
        return [label](const RunTotals& t) {
            return QVariantList{QString::fromLatin1(label), num(t.sums.value(0)), num(t.sums.value(1)), QString(), num(t.sums.value(2))};
        };
    };
    RunReport def;
    RunLevel party;
    party.heading = [](const RunRow& r) { return QVariantList{QStringLiteral("PARTY: ") + r.keys[0].section(kSep, -1)}; };
    party.headingStyles = {kCaption + QStringLiteral(",3")};
    party.totalRow = sums("Total");
    def.levels = {party};
    def.grandTotal = sums("Grand Total");
    writeRuns(rep, def, out);
    return AnalysisOutcome::Done;
}

// The full set of columns in print order, each with the condition that brings it in. The second
// text is the field name that billWiseReport looks up in its own list; a name not found there
// would print as empty cells under the heading.
const QVector<BillWiseColumn>& billWiseColumnTable()
{
    using W = BillWiseColumn::When;
    static const QVector<BillWiseColumn> table = {
        {"Quality", "prdname", "", W::Always},     {"Bale No", "baleno", "", W::Always},
        {"Bill No", "bn", "", W::Always},          {"Date", "date", "", W::Always},
        {"Rate", "price", "", W::Always},          {"Pcs", "pcs", "No_Colh5-R", W::Always},
        {"Cut", "cut", "", W::Always},             {"Meter", "meter", "", W::Always},
        {"Packing", "pckname", "", W::Always},     {"Txbl.Amt", "amt", "", W::Always},
        {"Inv.Amt", "netamt", "", W::Always},      {"Sp.Rate", "sprate", "", W::SpecialRate},
        {"Marka", "marka", "", W::Marka},          {"L.R.No", "grno", "", W::Marka},
        {"LR Date", "grdt", "", W::Marka},         {"Transport", "tptname", "", W::Marka},
        {"Station", "station", "", W::Marka},
        // The firm's own order number is shown as the confirmation, the party's as the order.
        {"Conf.No.", "ordno", "", W::OrderDetails}, {"Conf.Dt", "orddt", "", W::OrderDetails},
        {"Order No.", "confno", "", W::OrderDetails}, {"Order Dt", "confdt", "", W::OrderDetails},
        {"Remark", "remark", "", W::TypeTwo},      {"Add/Less", "addless", "", W::TypeTwo},
    };
    return table;
}

// Keeps the table's order and drops what the options leave out. With type 2, marka on and the
// other two options off, it gives 11 fixed columns, 5 of marka and 2 of type two, 18 in all.
QVector<BillWiseColumn> billWiseColumns(const BillWiseOptions& o)
{
    using W = BillWiseColumn::When;
    QVector<BillWiseColumn> out;
    for (const BillWiseColumn& c : billWiseColumnTable()) {
        const bool on = c.when == W::Always || (c.when == W::SpecialRate && o.specialRate) || (c.when == W::Marka && o.marka)
                        || (c.when == W::OrderDetails && o.orderDetails) || (c.when == W::TypeTwo && o.type == 2);
        if (on) out.append(c);
    }
    return out;
}

// The marka columns need the wider page, which in turn holds fewer lines: 33 instead of 51. run()
// puts portrait and 51 back before each report, so the change does not carry over to the next one.
void billWisePage(xmlobj& rep, const BillWiseOptions& o)
{
    rep.pgorient = o.marka ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    rep.pagelmt = o.marka ? 33 : 51;
}

namespace {

// A line (type 2) or a bill's quality and rate (type 3) of the bill-wise lists.
struct BillLine {
    QString party;          // the party's key: its id, or name and city over the firms
    // Stays 0 for the open company alone. Over several firms it indexes the firm list, and
    // together with uid it identifies a bill, since two firms may use the same uid.
    int place = 0;          // the firm's place in the list
    QString fcode;
    // uid ties a line to its bill and euid orders the lines within a firm. productId has meaning
    // within one firm, so it is left out of the keys that span firms.
    qint64 uid = 0, euid = 0, productId = 0;
    QString product, baleno, bn, date, packing, desa, desb, goods, goodsb, grno, grdt, transport, station, ordno, orddt, confno,
        confdt, remark, remarkb, stamp;
    Decimal productCut, price, pcs, cut, meter, amt, adl, netamt, sprate;
    AddLessBill addLess;
    qint64 number = 0;      // the bill number read as a number
};

// The goods option adds three more texts with single blanks between them; desa and desb join
// without one. For type 3 the stamp goes in front unless the text already contains it: stamp "B1"
// is added to "A7" to give "B1 A7", but "AB12" stays as it is. The check is case-sensitive.
QString markaText(const BillLine& l, const BillWiseRun& run)
{
    QString text = l.desa.trimmed();
    if (run.goods) text += l.desb.trimmed() + u' ' + l.goods.trimmed() + u' ' + l.goodsb.trimmed();
    if (run.columns.type == 3 && !l.stamp.trimmed().isEmpty() && !text.contains(l.stamp.trimmed())) text = l.stamp.trimmed() + u' ' + text;
    return text;
}

// Pads to four places so counts line up under each other: 12 becomes two blanks and "12". A longer
// number is kept whole.
QString bales4(const Decimal& d) { return d.toString(0).rightJustified(4); }

} // namespace

// A line moves as bytes, so the growing list of a long run is moved in one block.
Q_DECLARE_TYPEINFO(BillLine, Q_RELOCATABLE_TYPE);

// Builds the select for one firm, or for the open company when f is null. With a firm the tables
// are named through FirmList and parties are matched by name and city; without one the plain table
// names and the ids serve. billWiseReport reads the columns by position, 0 to 36 and the add/less
// amounts from 37, so a column can be added or moved only together with that reader.
QString billWiseFirmSql(const BillWiseRun& run, const Firm* f, int place)
{
    const auto t = [f](const char* name) { return f ? FirmList::table(*f, QString::fromLatin1(name)) : QString::fromLatin1(name); };
    QStringList where{QStringLiteral("l.date BETWEEN %1 AND %2").arg(sqlq(dtos(run.from)), sqlq(dtos(run.to)))};
    if (!f) {
        QStringList ids;
        for (const PartyPick& p : run.parties) ids << QString::number(p.id);
        where << QStringLiteral("l.id_mas IN (%1)").arg(ids.join(u','));
        if (run.productId) where << QStringLiteral("l.id_mprd = ") + QString::number(run.productId);
    } else {
        QStringList match;
        for (const PartyPick& p : run.parties) match << u'(' + FirmList::partyMatch(QStringLiteral("m"), p.name, p.city) + u')';
        where << u'(' + match.join(QStringLiteral(" OR ")) + u')';
        if (run.productId) where << FirmList::productMatch(QStringLiteral("p"), run.productName, run.productCut);
    }
    // The stamp is a left join with an empty text in its place, so a line without a stamp stays in
    // the report; the other joins are inner and need their row. The place and firm code are
    // selected as constants, so a row still tells its firm after the union. All arguments go in
    // with one arg call, which does not expand a percent sign inside a party's name.
    return QStringLiteral("SELECT l.id_mas, TRIM(m.name), TRIM(m.city), %1, %2, p.id, TRIM(p.name), p.cut, l.uid, l.euid, l.baleno, TRIM(h.bn), "
                          "l.date, l.price, l.pcs, l.cut, l.meter, l.amt, l.adl, pk.name, h.netamt, l.sprate, l.desa, l.desb, l.goodsdtl, "
                          "l.goodsdtlb, h.grno, h.grdt, tp.name, h.station, h.ordno, h.orddt, h.confno, h.confdt, h.remark, h.remarkb, "
                          "COALESCE(st.stamp, ''), %3 FROM %4 l JOIN %5 h ON h.uid = l.uid JOIN %6 p ON p.id = l.id_mprd JOIN %7 pk ON "
                          "pk.id = l.id_mpack JOIN %8 tp ON tp.id = h.id_mtpt JOIN %9 m ON m.id = h.id_mas LEFT JOIN %10 st ON "
                          "st.id = l.id_mstamp WHERE %11")
        .arg(QString::number(place), f ? sqlq(f->fcode) : QStringLiteral("''"), addLessColumns(QStringLiteral("h")),
             t(run.challan ? "topenl" : "tslsl"), t(run.challan ? "topenh" : "tslsh"), t("mprd"), t("mpack"), t("mtpt"), t("mas"),
             t("mstamp"), where.join(QStringLiteral(" AND ")));
}

// Works in stages: read the lines, order them, merge them for type 3 or fetch add/less texts for
// type 2, place them under their parties, make the rows, then write. Each stage relies on the
// order left by the one before. rep is not touched until the rows are ready, so Failed and Empty
// leave it as it was.
AnalysisOutcome billWiseReport(xmlobj& rep, const BillWiseRun& run)
{
    const bool mix = run.firms != nullptr;
    const bool two = run.columns.type == 2;
    Connection* c = Connection::get(ctx().compcn);
    QVector<Firm> firms;
    QString sql, why;
    if (!mix) {
        sql = billWiseFirmSql(run, nullptr, 0);
    } else {
        FirmList list;
        if (!list.check(c, run.firms->firms(), &why)) {
            msg::serverError(why);
            return AnalysisOutcome::Failed;
        }
        firms = list.firms();
        QStringList parts;
        // The loop index becomes the firm's place, so it must index the same checked list that is
        // used later for bill numbers and add/less texts.
        for (int i = 0; i < firms.size(); ++i) parts << u'(' + billWiseFirmSql(run, &firms[i], i) + u')';
        sql = parts.join(QStringLiteral(" UNION ALL "));
    }
    // Only the texts the chosen columns show are taken from a row.
    const bool marka = run.columns.marka, orders = run.columns.orderDetails, remarks = two;
    QVector<BillLine> lines;
    RepeatedTexts same;
    const auto trimmed = [&](const RawRow& r, unsigned int i) { return same.of(r, {i}, i, [&] { return r.text(i).trimmed(); }); };
    // With no firm in the list the statement is empty; the read is then skipped and the report
    // ends as Empty instead of failing on the server.
    if (!c || (!sql.isEmpty() && c->forEachRow(sql, [&](const RawRow& r) {
                   BillLine l;
                   // The list in braces names the columns the text is made from, here both name
                   // and city, so a repeated text is taken again only when all of them agree.
                   l.party = mix ? same.of(r, {1, 2}, 1, [&] { return FirmList::partyKey(r.text(1), r.text(2)); }) : trimmed(r, 0);
                   l.place = int(r.integer(3));
                   l.fcode = trimmed(r, 4);
                   l.productId = r.integer(5);
                   l.product = trimmed(r, 6);
                   l.productCut = r.decimal(7);
                   l.uid = r.integer(8);
                   l.euid = r.integer(9);
                   l.baleno = trimmed(r, 10);
                   l.bn = trimmed(r, 11);
                   // Read from the plain bill number, before the next step puts the firm into the
                   // text. In the other order the number would be looked for in a text that may
                   // begin with the firm code.
                   l.number = leadingNumber(l.bn);
                   // Depends on the firm as well as on the number, hence both columns 3 and 11:
                   // bill 12 of two firms must give two texts.
                   if (mix) l.bn = same.of(r, {3, 11}, 3, [&] { return FirmList::numberText(firms.value(l.place), l.bn); });
                   l.date = trimmed(r, 12);
                   l.price = r.decimal(13);
                   l.pcs = r.decimal(14);
                   l.cut = r.decimal(15);
                   l.meter = r.decimal(16);
                   l.amt = r.decimal(17);
                   l.adl = r.decimal(18);
                   l.packing = trimmed(r, 19);
                   l.netamt = r.decimal(20);
                   l.sprate = r.decimal(21);
                   // Fields of options that are off stay empty and cost nothing to copy. A column
                   // added to the marka group needs its field read here, or it prints blank.
                   if (marka) {
                       l.desa = r.text(22);
                       l.desb = r.text(23);
                       l.goods = r.text(24);
                       l.goodsb = r.text(25);
                       l.grno = r.text(26).trimmed();
                       l.grdt = r.text(27);
                       l.transport = r.text(28).trimmed();
                       l.station = r.text(29).trimmed();
                       l.stamp = r.text(36);
                   }
                   if (orders) {
                       l.ordno = r.text(30).trimmed();
                       l.orddt = r.text(31);
                       l.confno = r.text(32).trimmed();
                       l.confdt = r.text(33);
                   }
                   if (remarks) {
                       l.remark = same.of(r, {34}, 34, [&] { return r.text(34); });
                       l.remarkb = same.of(r, {35}, 35, [&] { return r.text(35); });
                   }
                   l.addLess.uid = l.uid;
                   // Column 37 is where addLessColumns begins in the select; the uid set just
                   // before links the amounts to their bill.
                   addLessAmounts(r, 37, &l.addLess);
                   lines.append(std::move(l));
               }) < 0)) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return AnalysisOutcome::Failed;
    }
    if (lines.isEmpty()) return AnalysisOutcome::Empty;

    // The lines by firm and line id; a line is large, so their places are sorted, not the lines.
    QVector<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    // This order decides which line is first of a bill, and so which one supplies the shared
    // fields in type 3. It also settles ties later, because the sort within a party is stable.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const BillLine& a = lines[x];
        const BillLine& b = lines[y];
        return a.place != b.place ? a.place < b.place : a.euid < b.euid;
    });
    // Type 3: a row per bill, quality and rate, its other fields from its first line.
    if (!two) {
        QVector<BillLine> grouped;
        QHash<QString, int> at;
        for (int i : std::as_const(order)) {
            const BillLine& l = lines[i];
            // The firm's place is part of the key since bills of two firms may share a uid. Cut
            // and rate enter as fixed-decimal texts, so equal values give equal keys.
            const QString key = QStringLiteral("%1|%2|%3|%4|%5").arg(QString::number(l.place), QString::number(l.uid), l.product,
                                                                      l.productCut.toString(2), l.price.toString(4));
            auto it = at.find(key);
            if (it == at.end()) {
                at.insert(key, int(grouped.size()));
                grouped.append(l);
                // The type 3 amount includes adl, while type 2 goes on showing amt alone. Two
                // lines of one bill, quality and rate with 5500 + 50 and 2750 + 0 become one row
                // of 8300, their pieces and meters summed as well.
                grouped.back().amt = l.amt + l.adl;
                continue;
            }
            BillLine& g = grouped[*it];
            g.pcs += l.pcs;
            g.meter += l.meter;
            g.amt += l.amt + l.adl;
        }
        lines = std::move(grouped);
        // The old places point into the longer list and must not be used on the merged one. The
        // merged rows were appended in sorted order, so counting from 0 keeps it.
        order.resize(lines.size());
        std::iota(order.begin(), order.end(), 0);
    }

    // The sundries of the bills, one read a firm.
    using BillKey = std::pair<int, qint64>;   // place and bill
    QHash<BillKey, QString> addLess;
    if (two) {
        // Bills are collected by firm so that addLessTexts gets one list for each firm, and the
        // seen set hands over a bill with many lines once.
        QMap<int, QVector<AddLessBill>> bills;
        QSet<BillKey> seen;
        for (int i : std::as_const(order)) {
            const BillLine& l = lines[i];
            const BillKey key{l.place, l.uid};
            if (seen.contains(key)) continue;
            seen.insert(key);
            bills[l.place].append(l.addLess);
        }
        for (auto it = bills.begin(); it != bills.end(); ++it) {
            QHash<qint64, QString> texts;
            // The map key is the firm's place, so it indexes the firm list directly; a null firm
            // stands for the open company, as in billWiseFirmSql.
            const Firm* f = mix ? &firms[it.key()] : nullptr;
            if (!addLessTexts(f, run.challan, it.value(), &texts, &why)) {
                msg::serverError(why);
                return AnalysisOutcome::Failed;
            }
            // The texts come back by uid alone. Adding the place keeps equal uids of two firms
            // from overwriting each other.
            for (auto t = texts.begin(); t != texts.end(); ++t) addLess.insert({it.key(), t.key()}, t.value());
        }
    }

    // Each party's rows in the chosen order.
    const auto before = [&](const BillLine& a, const BillLine& b) {
        if (run.qualityOrder) {
            if (const int n = QString::compare(a.product, b.product, Qt::CaseInsensitive)) return n < 0;
            if (!mix) {
                if (a.productId != b.productId) return a.productId < b.productId;
                if (a.date != b.date) return a.date < b.date;
                return a.bn < b.bn;
            }
            if (a.productCut != b.productCut) return a.productCut < b.productCut;
            if (a.date != b.date) return a.date < b.date;
            if (a.number != b.number) return a.number < b.number;
            return a.fcode < b.fcode;
        }
        if (a.date != b.date) return a.date < b.date;
        // Comparing numbers puts bill 9 before bill 10, where the texts would sort the other way
        // round.
        if (a.number != b.number) return a.number < b.number;
        if (mix && a.fcode != b.fcode) return a.fcode < b.fcode;
        return QString::compare(a.product, b.product, Qt::CaseInsensitive) < 0;
    };
    const QVector<BillWiseColumn> cols = billWiseColumns(run.columns);
    // The places are searched for by field name so that the totals follow the table if its columns
    // are reordered. The three fields belong to columns that are present with every option, so
    // each place is found.
    int pcsCol = -1, meterCol = -1, amtCol = -1;
    for (int i = 0; i < cols.size(); ++i) {
        const QLatin1String f(cols[i].field);
        if (f == QLatin1String("pcs")) pcsCol = i;
        if (f == QLatin1String("meter")) meterCol = i;
        if (f == QLatin1String("amt")) amtCol = i;
    }
    // Each column's field as its place in this list, found once.
    static const char* const kFields[] = {"prdname", "baleno", "bn", "date", "price", "pcs", "cut", "meter",
                                          "pckname", "amt", "netamt", "sprate", "marka", "grno", "grdt", "tptname",
                                          "station", "ordno", "orddt", "confno", "confdt", "remark", "addless"};
    QVector<int> kinds;
    for (const BillWiseColumn& col : cols) {
        int kind = -1;
        for (int k = 0; k < int(std::size(kFields)); ++k)
            if (qstrcmp(col.field, kFields[k]) == 0) kind = k;
        kinds << kind;
    }
    const int width = int(cols.size());
    // Each party's lines in the chosen order under its heading; a bill's "Add/Less" text goes
    // on its first line of the list.
    struct Placed {
        int line;
        int party;
        bool firstOfBill;
    };
    std::vector<Placed> placed;
    placed.reserve(size_t(lines.size()));
    QStringList headings;
    QSet<BillKey> billsDone;
    QHash<QString, QVector<int>> byParty;
    // One pass sorts the lines into parties, instead of searching all lines again for each party.
    // Appending in order keeps firm and line id order for equal rows.
    for (int i : std::as_const(order)) byParty[lines[i].party].append(i);
    for (const PartyPick& p : run.parties) {
        const QString key = mix ? FirmList::partyKey(p.name, p.city) : QString::number(p.id);
        QVector<int> mine = byParty.value(key);
        std::stable_sort(mine.begin(), mine.end(), [&](int a, int b) { return before(lines[a], lines[b]); });
        // The heading is added even for a party without lines, but it is printed only through a
        // row that points to it, so such a party leaves no trace in the report.
        headings << key + kSep + analysis::nameCity(p.name, p.city);
        for (int at : std::as_const(mine)) {
            const BillKey bill{lines[at].place, lines[at].uid};
            // Decided here, in one pass over the final order, because a thread working on a part
            // of the list could not know whether the bill has appeared in an earlier part.
            const bool first = !billsDone.contains(bill);
            if (first) billsDone.insert(bill);
            placed.push_back({at, int(headings.size()) - 1, first});
        }
    }
    // The rows are made side by side in parts of the list (they only read what they share).
    QVector<RunRow> out(qsizetype(placed.size()));
    // The list has its full size and its data pointer is taken once before the threads start. Each
    // thread writes its own range of rows, so no lock is needed, and as_const on the shared
    // containers keeps Qt from detaching them in the middle of the work.
    RunRow* const made = out.data();
    // Below 4096 rows a single part does the work; the cost of starting threads would not pay for
    // so few.
    const size_t parts = placed.size() >= 4096 ? report::reportThreads(6) : 1;
    report::inParts(placed.size(), parts, [&](size_t from, size_t to) {
        // A party's lines go by date and bill: a day's date text and a bill's remark are made
        // once. An amount repeated down its column (a bill's rate and total, the cut) shares the
        // cell value made for the line before: such a value is stored apart from its cell.
        QString date, dateText, remarkText;
        // No firm has place -1, so the first bill always makes its remark text. These remembered
        // values belong to one part and are not shared between threads.
        BillKey remarkBill{-1, 0};
        struct Amount {
            Decimal value;
            QVariant cell;
        };
        Amount amounts[std::size(kFields)];
        const auto amount = [&amounts](int kind, const Decimal& d) -> const QVariant& {
            Amount& a = amounts[kind];
            // The check for an invalid cell covers the first use: a first amount equal to the
            // default Decimal would otherwise match and leave the cell empty.
            if (!a.cell.isValid() || a.value != d) {
                a.value = d;
                a.cell = num(d);
            }
            return a.cell;
        };
        for (size_t i = from; i < to; ++i) {
            const Placed& at = placed[i];
            const BillLine& l = std::as_const(lines)[at.line];
            RunRow& r = made[i];
            // The quality group needs cut and id beside the name, so two products of the same name
            // are totalled apart. Over several firms the id is replaced by 0, which lets the same
            // name and cut from different firms share a total.
            const QString group = run.qualityOrder ? l.product + u'|' + l.productCut.toString(2) + u'|' + QString::number(mix ? 0 : l.productId)
                                                   : l.date;
            // The order of the keys is the order of the levels given to writeRuns: party first,
            // then quality or date.
            r.keys = {std::as_const(headings)[at.party], group};
            const BillKey bill{l.place, l.uid};
            const QString text = at.firstOfBill ? addLess.value(bill) : QString();
            r.cells.reserve(width);
            // One cell is appended for each column, even for a kind without a case, so cells and
            // headings cannot shift against each other.
            for (int kind : std::as_const(kinds)) {
                QVariant v;
                switch (kind) {
                case 0: v = l.product; break;
                case 1: v = l.baleno; break;
                case 2: v = l.bn; break;
                case 3:
                    if (!sameText(l.date, date)) {
                        date = l.date;
                        dateText = analysis::shortDate(l.date);
                    }
                    v = dateText;
                    break;
                case 4: v = amount(kind, l.price); break;
                case 5: v = amount(kind, l.pcs); break;
                case 6: v = amount(kind, l.cut); break;
                case 7: v = amount(kind, l.meter); break;
                case 8: v = l.packing; break;
                case 9: v = amount(kind, l.amt); break;
                case 10: v = amount(kind, l.netamt); break;
                case 11: v = amount(kind, l.sprate); break;
                case 12: v = markaText(l, run); break;
                case 13: v = l.grno; break;
                // The first ten characters cut off a time of day: "2024-04-05 00:00:00" is read as
                // 2024-04-05.
                case 14: v = analysis::shortDate(QDate::fromString(l.grdt.left(10), Qt::ISODate)); break;
                case 15: v = l.transport; break;
                case 16: v = l.station; break;
                case 17: v = l.ordno; break;
                case 18: v = analysis::longDate(QDate::fromString(l.orddt.left(10), Qt::ISODate)); break;
                case 19: v = l.confno; break;
                case 20: v = analysis::longDate(QDate::fromString(l.confdt.left(10), Qt::ISODate)); break;
                case 21:
                    if (remarkBill != bill) {
                        remarkBill = bill;
                        remarkText = l.remark.trimmed() + u' ' + l.remarkb.trimmed();
                    }
                    v = remarkText;
                    break;
                case 22: v = text; break;
                default: break;
                }
                r.cells.append(std::move(v));
            }
            // These are read by position in the totals: 0 pieces, 1 meters, 2 amount. The bill's
            // net amount is left out, since it repeats on each of the bill's rows and would be
            // counted several times.
            r.amounts = {l.pcs, l.meter, l.amt};
            r.bale = l.baleno;
        }
    });
    // Starts with an empty text in every column, as the width changes with the options, and then
    // fills four cells. The label and the bale count share the first cell, under Quality.
    const auto sums = [=](const QString& label) {
        return [=](const RunTotals& t) {
            QVariantList cells;
            for (int i = 0; i < width; ++i) cells << QVariant(QString());
            cells[0] = label + bales4(t.bales);
            cells[pcsCol] = num(t.sums.value(0));
            cells[meterCol] = num(t.sums.value(1));
            cells[amtCol] = num(t.sums.value(2));
            return cells;
        };
    };
    // One style for each column, built in the same loop order as the cells. It is used for type 2
    // alone, where explicitTotalStyles is set.
    QStringList boxed;
    for (int i = 0; i < width; ++i)
        boxed << (i == 0 || i == pcsCol ? QStringLiteral("No_Cell16-box") : i == meterCol || i == amtCol ? QStringLiteral("No_Cell17-box") : QStringLiteral("Str_Ar-N-10"));

    rep.nocolums = width;
    rep.colhdngrows = 1;
    // Page direction and length are set before pg_head prints the first page, so the head already
    // has the right format.
    billWisePage(rep, run.columns);
    rep.pg_varclear();
    for (int i = 0; i < width; ++i) {
        rep.colidx.append({QString::number(i + 1), QStringLiteral("40")});
        rep.colhdng1[i] = QString::fromLatin1(cols[i].heading);
    }
    if (pcsCol >= 0) rep.colhdngs1[pcsCol] = QStringLiteral("No_Colh5-R");
    QString line = periodText(PeriodStyle::AsOnDate, run.from, run.to);
    if (run.productId) line += QStringLiteral(" Quality :") + (run.productName + u' ' + run.productCut.toString(2)).trimmed();
    rep.hdng = QStringLiteral("Party/Product/Bill Wise Sales Analysis");
    rep.hdng1 = line;
    rep.pg_head();

    RunReport def;
    RunLevel party;
    party.heading = [](const RunRow& r) { return QVariantList{QStringLiteral("PARTY: ") + r.keys[0].section(kSep, -1)}; };
    // The heading and total closures hold copies or read the row passed in, so they do not depend
    // on the loop variables above.
    party.headingStyles = {kCaption + QStringLiteral(",7")};
    party.totalRow = sums(QStringLiteral("Total Bales "));
    RunLevel group;
    group.totalRow = sums(run.qualityOrder ? QStringLiteral("Qlt.Tot.Bales ") : QStringLiteral("Date Tot.Bales "));
    group.emptyRowAfter = false;
    // Set for type 3 in date order and for no other combination; the quality order and type 2 keep
    // the default rule for their group totals.
    if (!two && !run.qualityOrder) group.total = RunLevel::Total::TwoOrMoreBales;
    if (two) {
        def.explicitTotalStyles = true;
        party.totalStyles = boxed;
        group.totalStyles = boxed;
    }
    def.levels = {party, group};
    def.bales = BaleCount::ChangesInBlock;
    def.grandTotal = sums(QStringLiteral("Grand Total "));
    writeRuns(rep, def, out);
    return AnalysisOutcome::Done;
}

// The position in this list plus 1 is the type number that run() and typeChanged() test, so a
// caption cannot be moved without changing those.
QStringList rptsalespartywise::typeCaptions()
{
    return {QStringLiteral("Party-Product Wise"),         QStringLiteral("Party-Product-Bill Wise"),
            QStringLiteral("Party-Product-Bill Wise Summ"), QStringLiteral("Party Bill Dispatch Letter"),
            QStringLiteral("Monthly Summary"),             QStringLiteral("Party Bill Dispatch Letter 2"),
            QStringLiteral("All Party Sales")};
}

// Builds the screen from top to bottom, as each addRow call adds the next row. The party data is
// read first because the list's source selects from it, and the type signal is connected last
// because its handler uses widgets made further down.
rptsalespartywise::rptsalespartywise(QWidget* parent)
    : ReportScreen(
          [] {
              ReportScreen::Options o = analysis::screenOptions(QStringLiteral("rptsalespartywise"), QStringLiteral("Party Wise Sales Analysis"));
              o.printButton = false;
              return o;
          }(),
          parent)
{
    m_rep.pgorient = QStringLiteral("Portrait");
    m_rep.pagelmt = 51;
    m_rep.autofitcols = true;

    Connection* c = Connection::get(ctx().compcn);
    // Adds a blank tik column to each party, where the tick mark is kept. If the read fails the
    // user is told and the screen is still built; tickedParties then copes with a missing result
    // set.
    if (!c || c->query(QStringLiteral("SELECT name, ' ' AS tik, city, add1, add2, id FROM mas ORDER BY name, id"), kWork) < 0)
        msg::serverError(c ? c->lastError() : QString());

    m_type = new QListWidget(this);
    m_type->setObjectName(QStringLiteral("regType"));
    m_type->addItems(typeCaptions());
    m_type->setFixedHeight(134);
    m_type->setCurrentRow(0);
    addRow(QStringLiteral("Report Type"), m_type);

    m_parties = new dropdownlst(kList, this);
    m_parties->ialias = kList;
    m_parties->codevalue = QStringLiteral("id");
    m_parties->iorder = QStringLiteral("name");
    m_parties->codesele = true;
    m_parties->multisele = true;
    // Ticks go to kWork, the set that tickedParties reads, and not to the list's own copy in
    // kList.
    m_parties->tikfile = kWork;
    m_parties->lostheight = 150;
    m_parties->setMinimumSize(540, 150);
    m_parties->onInitproc = [this] {
        m_parties->source = QStringLiteral("SELECT name AS name, tik AS tik, city AS city, id AS id, add1 AS add1, add2 AS add2 FROM %1 "
                                           "ORDER BY name, id")
                                .arg(kWork);
        m_parties->cols = 3;
        m_parties->colwidth = QStringLiteral("350,30,150");
        m_parties->setSourcetype(3);
    };
    addRow(QStringLiteral("Select Party"), m_parties);

    // The name and cut from this set are read back by partyProduct and billWise, which need them
    // for the caption and to match the product in other firms. The cut is padded on the left so
    // the figures line up: 5.5 shows as two blanks and "5.50".
    m_products = entryLookup(this, kProducts, kProducts,
                             QStringLiteral("SELECT id, name, LPAD(CAST(ROUND(cut, 2) AS DECIMAL(10, 2)), 6, ' ') AS cut FROM mprd "
                                            "ORDER BY name, id"),
                             {}, 2, QStringLiteral("350,80"));
    m_products->init();
    m_productWise = addTickedLookup(QStringLiteral("isPrdWise"), QStringLiteral("Product Wise"), m_products, false);

    auto* ticks = new QWidget(this);
    auto* tr = new QHBoxLayout(ticks);
    tr->setContentsMargins(0, 0, 0, 0);
    addRow(QString(), ticks);
    addMixFirm(QStringLiteral("IsMixFirm"), QStringLiteral("Mix Firm"), true);
    // The tick stands in the row of the other two.
    tr->addWidget(mixFirmTick());
    m_packingSlip = box(ticks, "ispkslip", QStringLiteral("Detail From Packing Slip/Challan"), false);
    tr->addWidget(m_packingSlip);
    m_printDirect = box(ticks, "cmdHtmlView", QStringLiteral("&Print Direct"), false);
    tr->addWidget(m_printDirect);
    tr->addStretch(1);

    m_options = new QGroupBox(this);
    m_options->setObjectName(QStringLiteral("contPara"));
    auto* grid = new QGridLayout(m_options);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    m_marka = box(m_options, "isMarka", QStringLiteral("Print Marka/L.R Details"), true);
    m_specialRate = box(m_options, "isSpRate", QStringLiteral("Print Special Rate"), false);
    m_orderDetails = box(m_options, "isOrderDetails", QStringLiteral("Order Details"), true);
    m_goods = box(m_options, "isgoodsdtl", QStringLiteral("Goods Detail"), true);
    int cell = 0;
    for (QCheckBox* b : {m_marka, m_specialRate, m_orderDetails, m_goods}) {
        // Fills two columns row by row: the third box has cell 2, which gives row 1, column 0.
        grid->addWidget(b, cell / 2, cell % 2);
        ++cell;
    }
    addRow(QString(), m_options);

    m_orderRow = new QWidget(this);
    m_orderRow->setObjectName(QStringLiteral("rpt2order"));
    auto* orow = new QHBoxLayout(m_orderRow);
    orow->setContentsMargins(0, 0, 0, 0);
    m_order = new QButtonGroup(m_orderRow);
    int id = 1;
    for (const QString& caption : {QStringLiteral("Quality Wise Order"), QStringLiteral("Date+Bale no Wise Order")}) {
        auto* b = new QRadioButton(caption, m_orderRow);
        b->setObjectName(QStringLiteral("rpt2order_%1").arg(id));
        // The id goes into the name before the next line raises it, so "rpt2order_1" is the button
        // with id 1. billWise takes id 1 for quality order.
        m_order->addButton(b, id++);
        orow->addWidget(b);
    }
    m_order->button(2)->setChecked(true);
    orow->addStretch(1);
    addRow(QString(), m_orderRow);

    // The firm list as the screen's own result set, for the screens it opens.
    if (Connection* sys = Connection::get(ctx().softcon)) (void)sys->query(QStringLiteral("SELECT * FROM mixrpt ORDER BY id"), kFirms);

    connect(m_type, &QListWidget::currentRowChanged, this, [this] { typeChanged(); });
    // Called once by hand because row 0 was selected before the signal was connected; without it
    // the options and the order row would not match the first type.
    typeChanged();
}

rptsalespartywise::~rptsalespartywise()
{
    unUSE(kBills);
    unUSE(kList);
    unUSE(kWork);
    unUSE(kFirms);
}

// Gives null when no check box of that name exists, so a caller must use the exact object name
// given in the constructor.
QCheckBox* rptsalespartywise::tick(const QString& name) const { return findChild<QCheckBox*>(name); }

// Asks for a selected item as well as a current one, since a list can have a current row that is
// not selected. It returns 0 in that case, which run() answers with "Invalid Choice".
int rptsalespartywise::reportType() const
{
    const int row = m_type->currentRow();
    return row >= 0 && m_type->currentItem() && m_type->currentItem()->isSelected() ? row + 1 : 0;
}

// Types count from 1 and rows from 0. Type 0 gives row -1, which clears the current row, so
// reportType then returns 0 too.
void rptsalespartywise::setReportType(int type) { m_type->setCurrentRow(type - 1); }

void rptsalespartywise::typeChanged()
{
    const int type = m_type->currentRow() + 1;
    m_options->setEnabled(type != 1);
    const bool billWise = type == 2 || type == 3;
    m_orderRow->setVisible(billWise);
    m_orderRow->setEnabled(billWise);
    // Cleared on each change of type, so a tick made for one letter does not stay on unseen when
    // the box is hidden or carry over to the other letter.
    m_printDirect->setChecked(false);
    m_printDirect->setVisible(type == 4 || type == 6);
}

// Collects the records marked "#" in the order of kWork, by name and id, which is also the order
// the reports print them in. Records count from 1. A missing result set gives an empty list, the
// same as no tick.
QVector<rptsalespartywise::Party> rptsalespartywise::tickedParties() const
{
    QVector<Party> out;
    ResultSet* w = rs(kWork);
    if (!w) return out;
    for (int rec = 1; rec <= w->rowCount(); ++rec) {
        if (w->valueAt(rec, QStringLiteral("tik")).toString().trimmed() != QLatin1String("#")) continue;
        out.append({w->valueAt(rec, QStringLiteral("id")).toLongLong(), w->valueAt(rec, QStringLiteral("name")).toString().trimmed(),
                    w->valueAt(rec, QStringLiteral("city")).toString().trimmed(), w->valueAt(rec, QStringLiteral("add1")).toString(),
                    w->valueAt(rec, QStringLiteral("add2")).toString()});
    }
    return out;
}

// Reads the row under the cursor in the displayed list, whether it is ticked or not. On false, out
// is left untouched; the range check covers an empty list and no current row.
bool rptsalespartywise::highlightedParty(Party* out) const
{
    ResultSet* list = rs(kList);
    const int rec = m_parties->currentRecord();
    if (!list || rec < 1 || rec > list->rowCount()) return false;
    out->id = list->valueAt(rec, QStringLiteral("id")).toLongLong();
    out->name = list->valueAt(rec, QStringLiteral("name")).toString();
    out->city = list->valueAt(rec, QStringLiteral("city")).toString();
    out->add1 = list->valueAt(rec, QStringLiteral("add1")).toString();
    out->add2 = list->valueAt(rec, QStringLiteral("add2")).toString();
    return true;
}

// Stores the period in the shared context before anything else, because within() and the dispatch
// letters read it there. The chosen type's method then returns the outcome for the base class.
ReportScreen::Outcome rptsalespartywise::run(bool)
{
    const QDate from = fromDate(), to = toDate();
    ctx().date1 = from;
    ctx().date2 = to;
    ctx().cdate1 = dtos(from);
    ctx().cdate2 = dtos(to);
    ctx().frmto = periodText(PeriodStyle::FromColonUpto, from, to);
    // The bill-wise lists may have turned the page.
    m_rep.pgorient = QStringLiteral("Portrait");
    m_rep.pagelmt = 51;
    switch (reportType()) {
    case 1: return partyProduct();
    case 2:
    case 3: return billWise(reportType());
    case 4: return dispatchLetter(false);
    case 5: runScreen(QStringLiteral("forms\\invr\\rptsalespartywise_mon_sal")); return Outcome::Done;
    case 6: return dispatchLetter(true);
    case 7: return allParties();
    default: msg::show({QStringLiteral("Invalid Choice"), QString(), msg::Icon::None}); return Outcome::Failed;
    }
}

// Type 1: pieces, meters, amount and mean rate per party and quality.
ReportScreen::Outcome rptsalespartywise::partyProduct()
{
    PartyProductRun run;
    run.from = fromDate();
    run.to = toDate();
    run.parties = tickedParties();
    if (run.parties.isEmpty()) {
        msg::error(QStringLiteral("No Party Selected "), QStringLiteral("ZAV::Error"));
        m_parties->text1()->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    const bool mix = mixFirmChecked();
    QString why;
    // The limit applies only over several firms, where each party adds its own name and city match
    // to every firm's statement. It is checked before the firm list itself.
    if (mix && !FirmList::withinLimit(int(run.parties.size()), QStringLiteral("party"), &why)) {
        msg::error(why, msg::kError);
        return Outcome::Failed;
    }
    if (mix) {
        if (!mixFirmUsable()) return Outcome::Failed;
        // Only the address is kept, so the firm list must stay unchanged until the report has been
        // made.
        run.firms = &mixFirmList();
    }
    if (m_productWise->isChecked()) {
        run.productId = lookupId(m_products);
        // A product id of 0 means no product filter further on. The name and cut are looked up for
        // the caption and, over several firms, for the match by name.
        if (ResultSet* p = rs(kProducts))
            for (int rec = 1; rec <= p->rowCount(); ++rec)
                if (p->valueAt(rec, QStringLiteral("id")).toLongLong() == run.productId) {
                    run.productName = p->valueAt(rec, QStringLiteral("name")).toString().trimmed();
                    run.productCut = Decimal::fromString(p->valueAt(rec, QStringLiteral("cut")).toString());
                }
    }
    switch (partyProductReport(m_rep, run)) {
    // Done from the report means the rows were written; the outcome still depends on showing them.
    case AnalysisOutcome::Done: return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
    case AnalysisOutcome::Empty: return Outcome::Empty;
    default: return Outcome::Failed;
    }
}

// Types 2 and 3: the chosen parties' sales bill by bill.
ReportScreen::Outcome rptsalespartywise::billWise(int type)
{
    BillWiseRun run;
    run.from = fromDate();
    run.to = toDate();
    run.parties = tickedParties();
    if (run.parties.isEmpty()) {
        // With nothing ticked the highlighted party is taken instead, unlike type 1, which
        // refuses. If there is none either, the result is Empty and no query is sent.
        Party p;
        if (highlightedParty(&p)) run.parties = {p};
    }
    if (run.parties.isEmpty()) return Outcome::Empty;
    // The report prints parties in the order of this list, so it is sorted here. The sort is
    // stable, so parties of the same name stay in the order they were ticked from.
    std::stable_sort(run.parties.begin(), run.parties.end(), [](const Party& a, const Party& b) { return nameBefore(a.name, b.name); });
    QString why;
    if (mixFirmChecked()) {
        if (!FirmList::withinLimit(int(run.parties.size()), QStringLiteral("party"), &why)) {
            msg::error(why, msg::kError);
            return Outcome::Failed;
        }
        if (!mixFirmUsable()) return Outcome::Failed;
        run.firms = &mixFirmList();
    }
    if (m_productWise->isChecked()) {
        run.productId = lookupId(m_products);
        if (ResultSet* p = rs(kProducts))
            for (int rec = 1; rec <= p->rowCount(); ++rec)
                if (p->valueAt(rec, QStringLiteral("id")).toLongLong() == run.productId) {
                    run.productName = p->valueAt(rec, QStringLiteral("name")).toString().trimmed();
                    run.productCut = Decimal::fromString(p->valueAt(rec, QStringLiteral("cut")).toString());
                }
    }
    // Switches the query from the sales tables to topenl and topenh, and is passed on to
    // addLessTexts so that the sundries come from the same kind of bill.
    run.challan = m_packingSlip->isChecked();
    run.goods = m_goods->isChecked();
    run.qualityOrder = m_order->checkedId() == 1;
    // Filled by position, so the values must follow the order in which BillWiseOptions declares
    // its fields.
    run.columns = {type, m_specialRate->isChecked(), m_marka->isChecked(), m_orderDetails->isChecked()};
    switch (billWiseReport(m_rep, run)) {
    case AnalysisOutcome::Done: return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
    case AnalysisOutcome::Empty: return Outcome::Empty;
    default: return Outcome::Failed;
    }
}

// Types 4 and 6: the highlighted party's bills handed to its dispatch letter.
ReportScreen::Outcome rptsalespartywise::dispatchLetter(bool second)
{
    Party party;
    if (!highlightedParty(&party)) return Outcome::Empty;
    const auto select = [&](const Firm* f) {
        const auto t = [f](const char* name) { return f ? FirmList::table(*f, QString::fromLatin1(name)) : QString::fromLatin1(name); };
        // Over several firms the code goes in front, so bill 12 of firm "AB" shows as "AB-12".
        // bnno is still taken from the plain number, so the sort does not depend on the code.
        const QString bn = f ? QStringLiteral("CONCAT(%1, '-', TRIM(h.bn))").arg(sqlq(f->fcode)) : QStringLiteral("TRIM(h.bn)");
        QString quality;
        if (second)
            quality = QStringLiteral(", (SELECT s.desa FROM %1 s WHERE s.uid = h.uid ORDER BY s.euid LIMIT 1) AS QLT").arg(t("tslsl"));
        // The aliases are needed beyond this statement: the ORDER BY added after the union sorts
        // on date, bnno and fcode, and the stored result set carries these names. The selects of
        // all firms must keep the same columns for the union.
        return QStringLiteral("SELECT h.grno AS grno, h.grdt AS grdt, tp.name AS tptname, m.name AS masname, m.city AS mascity, "
                              "h.station AS station, h.ordno AS ordno, h.orddt AS orddt, h.confno AS confno, h.confdt AS confdt, "
                              "g.name AS agtname, g.city AS agtcity, h.uid AS uid, %1 AS bn, h.date AS date, h.amt AS amt, "
                              "h.id_mas AS id_mas, h.netamt AS netamt, h.nobales AS nobales, %2 AS bnno, %3 AS fcode%4 "
                              "FROM %5 h JOIN %6 tp ON tp.id = h.id_mtpt JOIN %7 g ON g.id = h.id_magt JOIN %8 m ON m.id = h.id_mas "
                              "WHERE %9 AND %10")
            .arg(bn, leadingNumberSql(QStringLiteral("TRIM(h.bn)")), f ? sqlq(f->fcode) : QStringLiteral("''"), quality, t("tslsh"),
                 t("mtpt"), t("magt"), t("mas"), within(QStringLiteral("h.date")), FirmList::partyMatch(QStringLiteral("m"), party.name, party.city));
    };
    QString sql;
    if (!mixFirmChecked()) {
        sql = select(nullptr);
    } else {
        if (!mixFirmUsable()) return Outcome::Failed;
        FirmList firms;
        QString why;
        if (!firms.check(Connection::get(ctx().compcn), mixFirmList().firms(), &why)) {
            msg::serverError(why);
            return Outcome::Failed;
        }
        if (firms.isEmpty()) return Outcome::Empty;
        // The reference is turned into a pointer because select uses null for the open company;
        // the firm needs to exist only during the call, as the result is text.
        sql = firms.unionSql([&](const Firm& f) { return select(&f); });
    }
    // Bills of one date by their number read as a number, then (over several firms) the firm.
    sql += QStringLiteral(" ORDER BY date, bnno, fcode");
    const Outcome read = queryRows(sql, kBills);
    // Stops on a failed or empty read, before the stored letter input is replaced.
    if (read != Outcome::Done) return read;
    // Starts from a fresh input, so nothing from a letter made earlier on this screen remains in a
    // field not set here.
    m_letter = CoverLetterInput{};
    m_letter.name = party.name;
    m_letter.add1 = party.add1;
    m_letter.add2 = party.add2;
    m_letter.city = party.city;
    m_letter.date1 = ctx().date1;
    m_letter.frmto = ctx().frmto;
    m_letter.view = !m_printDirect->isChecked();
    ctx().htmlview = m_letter.view;
    // Reads the bills out of kBills, so it has to come before the unUSE below.
    m_letter.bills = coverBills(kBills);
    const bool ok = second ? party_cover_letter2(m_letter) : party_cover_letter(m_letter);
    unUSE(kBills);
    return ok ? Outcome::Done : Outcome::Failed;
}

// Type 7: every party that billed in the period with its net sales and bales.
ReportScreen::Outcome rptsalespartywise::allParties()
{
    ctx().frmto = periodText(PeriodStyle::FromTo, fromDate(), toDate());
    const QString sql = QStringLiteral("SELECT m.name, m.add1, m.city, SUM(h.netamt - h.roamt - h.lstamt), SUM(h.nobales) "
                                       "FROM tslsh h JOIN mas m ON m.id = h.id_mas WHERE %1 "
                                       "GROUP BY m.id, m.name, m.add1, m.city ORDER BY m.name, m.id")
                            .arg(within(QStringLiteral("h.date")));
    QVector<RunRow> out;
    if (!fetchRows(sql, [&](const RawRow& r) {
            RunRow row;
            // One empty key puts every row into a single group, whose own total is switched off
            // below, so just the grand total is printed.
            row.keys = {QString()};
            const Decimal sale = r.decimal(3), bales = r.decimal(4);
            // The serial number is the list's size before this row is added, plus 1, so it runs 1,
            // 2, 3 in the server's name order.
            row.cells = {num(Decimal::fromString(QString::number(out.size() + 1))), r.text(0).trimmed(), r.text(1).trimmed(),
                         r.text(2).trimmed(), num(sale), num(bales)};
            row.styles = {kWhole};
            row.amounts = {sale, bales};
            out.append(std::move(row));
        }))
        return Outcome::Failed;
    // Tells the user itself and returns Failed, where the other types return Empty without a
    // message of their own.
    if (out.isEmpty()) {
        msg::error(QStringLiteral("No Transaction"), msg::kError);
        return Outcome::Failed;
    }
    startReport(m_rep, {{"Sno", 45}, {"Party", 45}, {"Address", 45}, {"City", 45}, {"Total Sale", 45}, {"Bales", 45}},
                QStringLiteral("All Party Sales "), ctx().frmto);
    RunReport def;
    RunLevel all;
    all.total = RunLevel::Total::Never;
    def.levels = {all};
    def.grandTotal = [](const RunTotals& t) {
        // The sale total is rounded to whole units while the rows keep their decimals: 1234.56
        // shows in the total row as 1235. The rounding is applied after summing, so it does not
        // add up over the rows.
        return QVariantList{QString(), QStringLiteral("Total:"), QString(), QString(), num(t.sums.value(0).rounded(0)), num(t.sums.value(1))};
    };
    writeRuns(m_rep, def, out);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Has to run before the screen can be opened by this name. The factory makes a new screen on each
// call and passes its ownership to the caller.
void registerPartyWiseSales()
{
    registerScreen(QStringLiteral("forms\\invr\\rptsalespartywise"), [] { return std::unique_ptr<QDialog>(new rptsalespartywise); });
}
