#include "invlinestyles.h"
#include "dates.h"
#include "invworkbook.h"
#include "printrows.h"
#include "registry.h"
#include "resultset.h"
#include "xlmodel.h"
#include <QSet>
#include <utility>

namespace invlines {

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
QString rtrim(QString s)
{
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

// What the three styles do differently; one row each.
struct Style {
    QChar text;             // column of second-line texts
    bool lineRow2;          // pack name in B, stamp in R, no S and T, cut/rate/amount as stored
    bool raise;             // transport-copy increase of rate and amount
    bool subHead;           // the L54 marker is obeyed
    bool fullMeter;         // FULLMTRPRNT is obeyed
    bool packRow;           // the pack row of a line with its narration still to place
    bool blankLine;         // BlankLinein2prd is obeyed
    bool descABrackets;     // description A row in brackets
    bool descBAlways;       // description B row also when desBwithDesA put it on A's row
    bool sNetRow;           // the super-net row gets "S.Net" in G whatever SnPrint says
    bool snprintonly;       // snprintonly is obeyed
    bool oneNarration;      // price-basis words and "S.Net"/"Net" as one text in G
};

const Style kStyles[3] = {
    //    text lineRow2 raise  subHead fullM  packRow blank  descA( descB  sNet   snonly oneNarr
    {u'B', false, true, true, true, true, true, false, false, false, true, false},
    {u'R', true, false, false, true, false, false, false, true, true, false, true},
    {u'B', false, true, true, false, true, true, true, false, true, false, false},
};

// The row writer of one voucher: a row counter from 54 and the sink.
class Rows {
public:
    explicit Rows(CellSink& s) : m_sink(s) {}
    int next() { return ++m_row; }
    int row() const { return m_row; }
    // Texts, numbers and whole numbers go to the sink as they are, without a QVariant each.
    template <typename V> void put(QChar col, int row, const V& v) { m_sink.putAt(row, col.unicode() - u'A' + 1, v); }

private:
    CellSink& m_sink;
    int m_row = 54;
};

QString priceWords(const QString& priceon)
{
    const QString p = priceon.trimmed().toUpper();
    if (p == u"F" || p == u"M") return S("P.Mtr ");
    if (p == u"K") return S("P.Kg ");
    if (p == u"P") return S("P.Pcs ");
    return {};
}

// A meter-detail figure: whole numbers in 4 characters, others in 9 with 3 decimals, both
// right-aligned; a wider value is written whole.
QString figure(const Decimal& d)
{
    return d == d.truncated(0) ? d.toString(0).rightJustified(4) : d.toString(3).rightJustified(9);
}

} // namespace

QStringList meterTexts(const QList<Detail>& details)
{
    QStringList texts(12);
    int at = 0;
    for (const Detail& d : details) {
        if (at >= 12) break;
        Decimal total, each;
        if (!d.unq.trimmed().isEmpty()) {
            total = d.meter;
            each = d.pcs.isZero() ? Decimal() : d.meter / d.pcs;
        } else {
            total = d.meter * d.pcs;
            each = d.meter;
        }
        texts[at] += figure(each) + S(" x ") + d.pcs.rounded(0).toString(0).rightJustified(4) + u'=' + figure(total) + S(" , ");
        if (texts[at].size() > 50) ++at;
    }
    texts.removeAll(QString());
    return texts;
}

void printStyle(CellSink& sink, const Input& in, int style)
{
    const Style& st = kStyles[style == 2 ? 1 : style == 3 ? 2 : 0];
    const Options& o = in.opt;
    Rows rows(sink);
    int serial = 0;
    const bool packDetails = (in.partyPackDetails || in.ISPACKDTL) && in.subtype != u"PCR" && !in.tptCopy;
    for (const Line& l : in.lines) {
        const int lineRow = rows.next();
        ++serial;
        const Product prd = in.products.value(l.product);
        const QString pack = in.packs.value(l.pack).trimmed();
        const bool perM = l.priceon.trimmed().toUpper() == u"M";
        Decimal rate = l.price, amount = l.amt;
        if (st.raise && in.tptCopy && !in.perInc.isZero()) {
            rate = rate + rate * in.perInc / Decimal(100);
            amount = rate * (perM ? l.meter : l.pcs);
        }
        rows.put(u'A', lineRow, serial);
        rows.put(u'B', lineRow, st.lineRow2 ? pack : prd.name.trimmed());
        rows.put(u'C', lineRow, l.baleno);
        rows.put(u'D', lineRow, l.pcs);
        if (st.lineRow2 || !l.cut.isZero()) rows.put(u'E', lineRow, l.cut);
        rows.put(u'F', lineRow, l.meter);
        rows.put(u'G', lineRow, rate);
        rows.put(u'H', lineRow, amount);
        rows.put(u'I', lineRow, l.psno);
        rows.put(u'J', lineRow, u'\'' + c8toc(l.psdt));
        rows.put(u'K', lineRow, pack);
        rows.put(u'M', lineRow, l.desa);
        rows.put(u'N', lineRow, l.desb);
        rows.put(u'O', lineRow, l.priceon);
        rows.put(u'P', lineRow, l.ignorecut ? 1 : 0);
        rows.put(u'Q', lineRow, l.priceon);
        if (st.lineRow2) {
            rows.put(u'R', lineRow, in.stamps.value(l.stamp).trimmed() + S(" (") + prd.name.trimmed() + u')');
        } else {
            rows.put(u'R', lineRow, l.fullmeter.rounded(2));
            rows.put(u'S', lineRow, prd.lessMeter ? 1 : 0);
            if (!l.fold.isZero()) rows.put(u'T', lineRow, l.fold);
        }
        const QString desa = l.desa.trimmed(), desb = l.desb.trimmed();
        if (packDetails) {
            const QString words = o.isPriceonPrint ? priceWords(l.priceon) : QString();
            QString net = l.sn ? S("Sup.Net") : S("Net");
            if (st.snprintonly && o.snprintonly && !l.sn) net.clear();
            bool narrated = false, fullPlaced = false, packPrinted = false, descARow = false;
            const bool full = st.fullMeter && in.FULLMTRPRNT && prd.lessMeter;
            const auto narrate = [&](int row) {
                if (narrated) return;
                narrated = true;
                if (!o.SnPrint) return;
                if (st.oneNarration) rows.put(u'G', row, words + (l.sn ? S("S.Net") : S("Net")));
                else if (st.snprintonly && o.snprintonly) {
                    if (!net.isEmpty()) rows.put(u'G', row, net);
                } else {
                    if (!words.isEmpty()) rows.put(u'G', row, words);
                    if (!net.isEmpty()) rows.put(u'H', row, net);
                }
            };
            const auto placeFull = [&](int row) {
                if (fullPlaced || !full) return;
                fullPlaced = true;
                rows.put(u'D', row, S("'(") + l.fullmeter.toString(2) + u')');
            };
            const QString packIn = o.PackinSecondLine && in.PACKININV ? u'(' + pack + u')' : QString();
            if (!desa.isEmpty() && !o.desAInVerti) {
                const int r = rows.next();
                const QString a = st.descABrackets ? u'(' + desa + u')' : desa;
                rows.put(st.text, r, a + S("  ") + packIn + (o.desBwithDesA ? u' ' + desb : QString()));
                packPrinted = descARow = true;
                narrate(r);
                placeFull(r);
            }
            if (!desb.isEmpty() && !o.desbInVerti && (st.descBAlways || !(o.desBwithDesA && descARow))) {
                const int r = rows.next();
                const bool withPack = o.PackinSecondLine && !packPrinted && in.PACKININV;
                rows.put(st.text, r, st.lineRow2 ? desb + u' ' + (withPack ? pack : QString())
                                                 : u'(' + desb + S(") ") + (withPack ? u'(' + pack + u')' : QString()));
                packPrinted = true;
                narrate(r);
                placeFull(r);
            }
            if (st.packRow && !narrated && o.SnPrint && o.PackinSecondLine && !packPrinted) {
                const int r = rows.next();
                rows.put(st.text, r, u'(' + pack + u')');
                packPrinted = true;
                narrate(r);
                placeFull(r);
            }
            for (const QString& g : {l.goodsdtl.trimmed(), l.goodsdtlb.trimmed()})
                if (!g.isEmpty()) rows.put(st.text, rows.next(), u'(' + g + u')');
            if (l.sn && !narrated) {
                const int r = rows.next();
                if (st.sNetRow) {
                    narrated = true;
                    rows.put(u'G', r, S("S.Net"));
                } else {
                    narrate(r);
                }
            }
            if (!packPrinted && in.PACKININV && in.bktype != 2) rows.put(st.text, rows.next(), u'(' + pack + u')');
            placeFull(rows.row());
            if (!in.CHZRLSELECT && o.isMeterReport && prd.ignorecut)
                for (const QString& t : meterTexts(in.details.value(l.euid)))
                    if (!t.trimmed().isEmpty()) rows.put(st.text, rows.next(), u'(' + rtrim(t) + u')');
        } else if (st.subHead && o.subHead) {
            rows.put(u'L', lineRow, u'(' + desa + u')');
        } else {
            if (!desa.isEmpty() && !o.desAInVerti) rows.put(u'B', rows.next(), u'(' + desa + u')');
            if (!desb.isEmpty() && !o.desbInVerti) rows.put(u'B', rows.next(), u'(' + desb + u')');
        }
        if (st.blankLine && o.BlankLinein2prd) rows.next();
    }
}

void scrplain_print(CellSink& sink, const Input& in)
{
    Rows rows(sink);
    int serial = 0;
    for (const Line& l : in.lines) {
        const int r = rows.next();
        rows.put(u'A', r, ++serial);
        rows.put(u'B', r, l.desa.trimmed() + u' ' + l.desb.trimmed());
        rows.put(u'H', r, l.amt);
    }
}

namespace {

// Each row of a voucher's set made current in turn: `fn` gets the set and the indexes of the
// columns `cols`, and reads them with the set's own typed reads, which take a row the server
// left in memory straight from its cells (no value made for every cell of every line).
template <typename F> void eachRow(const char* set, const QStringList& cols, F fn)
{
    ResultSet* r = rs(QLatin1String(set));
    if (!r) return;
    QVector<int> idx;
    for (const QString& c : cols) idx << r->columnIndex(c);
    r->eachRow([&] { fn(*r, idx); });
}

// The rows of a master set whose ids `wanted` holds (of an id repeated, the last), their id
// then the columns `cols`: a voucher names a few of a master's rows, whose other columns alone
// are read.
template <typename F> void eachWanted(const char* set, const QSet<qint64>& wanted, const QStringList& cols, F fn)
{
    const QHash<qint64, QVariantList>* rows = wanted.isEmpty() ? nullptr : printrows::masterColumns(set, cols);
    if (!rows) return;
    for (qint64 id : wanted)
        if (const auto it = rows->constFind(id); it != rows->cend()) fn(QVariantList{id} + *it);
}

bool flag(const QVariant& v) { return numOf(v) != Decimal(); }

} // namespace

Input fromSets(const QString& subtype, int bktype, bool tptCopy, const Decimal& perInc, const Options& opt)
{
    Input in;
    in.opt = opt;
    in.subtype = subtype;
    in.bktype = bktype;
    in.tptCopy = tptCopy;
    in.perInc = perInc;
    in.ISPACKDTL = setting(S("ISPACKDTL")).toBool();
    in.PACKININV = setting(S("PACKININV")).toBool();
    in.FULLMTRPRNT = setting(S("FULLMTRPRNT")).toBool();
    in.CHZRLSELECT = setting(S("CHZRLSELECT")).toBool();
    if (ResultSet* m = rs(S("mas")); m && !m->eof() && m->hasColumn(S("ispackdtl"))) in.partyPackDetails = m->logical(S("ispackdtl"));
    eachRow("PrintFlld", {S("euid"), S("unq"), S("meter"), S("pcs")}, [&](const ResultSet& r, const QVector<int>& c) {
        in.details[r.integer(c[0])].append({r.text(c[1]), r.num(c[2]), r.num(c[3])});
    });
    const QStringList cols{S("euid"), S("id_mprd"), S("id_mpack"), S("id_mstamp"), S("baleno"), S("psno"), S("psdt"),
                           S("desa"), S("desb"), S("goodsdtl"), S("goodsdtlb"), S("priceon"), S("pcs"), S("cut"),
                           S("meter"), S("price"), S("amt"), S("fullmeter"), S("fold"), S("ignorecut"), S("sn")};
    eachRow("PrintFll", cols, [&](const ResultSet& r, const QVector<int>& c) {
        Line l;
        l.euid = r.integer(c[0]);
        l.product = r.integer(c[1]);
        l.pack = r.integer(c[2]);
        l.stamp = r.integer(c[3]);
        QString* texts[] = {&l.baleno, &l.psno, &l.psdt, &l.desa, &l.desb, &l.goodsdtl, &l.goodsdtlb, &l.priceon};
        for (int i = 0; i < 8; ++i) *texts[i] = r.text(c[4 + i]);
        Decimal* nums[] = {&l.pcs, &l.cut, &l.meter, &l.price, &l.amt, &l.fullmeter, &l.fold};
        for (int i = 0; i < 7; ++i) *nums[i] = r.num(c[12 + i]);
        l.ignorecut = r.num(c[19]) != Decimal();
        l.sn = r.num(c[20]) == Decimal(1);
        in.lines.append(std::move(l));
    });
    QSet<qint64> products, packs, stamps;
    for (const Line& l : std::as_const(in.lines)) {
        products.insert(l.product);
        packs.insert(l.pack);
        stamps.insert(l.stamp);
    }
    eachWanted("prd", products, {S("name"), S("ignorecut"), S("islessmtr")}, [&](const QVariantList& v) {
        in.products.insert(v.value(0).toLongLong(), {v.value(1).toString(), flag(v.value(2)), flag(v.value(3))});
    });
    eachWanted("mpack", packs, {S("name")}, [&](const QVariantList& v) { in.packs.insert(v.value(0).toLongLong(), v.value(1).toString()); });
    eachWanted("mstamp", stamps, {S("stamp")}, [&](const QVariantList& v) { in.stamps.insert(v.value(0).toLongLong(), v.value(1).toString()); });
    return in;
}

} // namespace invlines
