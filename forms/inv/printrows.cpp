#include "printrows.h"
#include "connection.h"
#include "printlayout.h"
#include "context.h"
#include "dates.h"
#include "invworkbook.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "voucherfamily.h"
#include <QHash>
#include <optional>

namespace printrows {

namespace {

std::shared_ptr<const Row::Names> namesIn(const QStringList& names)
{
    auto out = std::make_shared<Row::Names>();
    out->reserve(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) out->emplace_back(names[i].toLower(), i);
    std::stable_sort(out->begin(), out->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

} // namespace

// A document's sets are read again for every document, of the same columns: their names are
// put in order once for each table and its columns.
std::shared_ptr<const Row::Names> namesOf(const ResultSet& r)
{
    static QHash<QString, std::pair<QVector<Column>, std::shared_ptr<const Row::Names>>> known;
    auto& [cols, names] = known[r.table()];
    const auto sameNames = [](const Column& a, const Column& b) { return a.name == b.name; };
    if (!names || !std::equal(cols.cbegin(), cols.cend(), r.columns().cbegin(), r.columns().cend(), sameNames)) {
        cols = r.columns();
        names = namesIn(r.columnNames());
    }
    return names;
}

Row Row::of(const QStringList& names, QVariantList values) { return Row(namesIn(names), std::move(values)); }

Row rowOf(ResultSet* r, int recno)
{
    if (!r || recno < 1 || recno > r->rowCount()) return {};
    r->go(recno);
    return Row(namesOf(*r), r->rowValues());
}

namespace {

// What the writers read of one master set, kept while its rows stay as they are: a run over
// many documents looks up the same masters for each, which a scan a lookup would read whole
// every time.
struct MasterRead {
    const ResultSet* set = nullptr;
    std::pair<quint64, qint64> mark;
    std::optional<QHash<qint64, int>> firstRecno;        // by id
    QHash<QString, QHash<qint64, QVariantList>> columns;  // by the columns' names, then by id
};

// The read of set `name`, begun again when the set is another or its rows changed; null when
// there is no such set.
MasterRead* masterRead(const char* name, ResultSet** set)
{
    static QHash<QString, MasterRead> reads;
    const QString key = QString::fromLatin1(name).toLower();
    *set = rs(key);
    if (!*set) {
        reads.remove(key);   // what was read of a set let go goes with it
        return nullptr;
    }
    MasterRead& m = reads[key];
    if (m.set != *set || m.mark != (*set)->rowsMark()) m = MasterRead{*set, (*set)->rowsMark(), {}, {}};
    return &m;
}

} // namespace

int masterRecno(const char* set, qint64 id)
{
    ResultSet* r = nullptr;
    MasterRead* m = masterRead(set, &r);
    if (!m) return 0;
    if (!m->firstRecno) {
        QHash<qint64, int>& at = m->firstRecno.emplace();
        int n = 0;
        r->forEachRow({r->columnIndex(QStringLiteral("id"))}, [&](const QVariantList& v) {
            ++n;
            if (const qint64 id = v.value(0).toLongLong(); !at.contains(id)) at.insert(id, n);
        });
    }
    return m->firstRecno->value(id);
}

const QHash<qint64, QVariantList>* masterColumns(const char* set, const QStringList& cols)
{
    ResultSet* r = nullptr;
    MasterRead* m = masterRead(set, &r);
    if (!m) return nullptr;
    const QString key = cols.join(u',');
    if (const auto it = m->columns.constFind(key); it != m->columns.cend()) return &*it;
    QHash<qint64, QVariantList>& out = m->columns[key];
    QVector<int> idx{r->columnIndex(QStringLiteral("id"))};
    for (const QString& c : cols) idx << r->columnIndex(c);
    r->forEachRow(idx, [&](const QVariantList& v) { out.insert(v.value(0).toLongLong(), v.mid(1)); });
    return &out;
}

Row masterRow(const char* set, qint64 id) { return rowOf(rs(QLatin1String(set)), masterRecno(set, id)); }

Row firstServerRow(const QString& sql)
{
    Row out;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return out;
    bool first = true;
    if (c->forEachRow(sql, [&](const RawRow& r) {
            if (!first) return;
            first = false;
            QStringList names;
            QVariantList values;
            for (unsigned int i = 0; i < r.count; ++i) {
                names << QString::fromUtf8(r.names[i]);
                values << (r.isNull(i) ? QVariant() : QVariant(r.text(i)));
            }
            out = Row::of(names, values);
        }) < 0)
        return {};
    return out;
}

Row agencyPrincipal(int busstype, const Row& head)
{
    return agencyTrade(busstype) ? masterRow("mas", head.value(QStringLiteral("id_drcode")).toLongLong()) : Row();
}

QString txt(const Row& r, const char* col)
{
    const QVariant v = r.value(QLatin1String(col));
    return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString() : v.toString();
}

Decimal numv(const Row& r, const char* col) { return numOf(r.value(QLatin1String(col))); }

QString settingText(const char* name) { return setting(QLatin1String(name)).toText(); }

QDate dateValue(const QVariant& v)
{
    const QDate d = dateOf(v);
    return printlayout::isBlankDate(d) ? QDate() : d;
}

QString amountWords(const Decimal& net)
{
    const AmountWords w = ntw(net, 80);
    // An amount beyond the words' reach is said on the print rather than left blank.
    if (!w.ok && !net.isNegative()) return QStringLiteral("(not written in words: the amount is beyond 99,99,999 crore)");
    return w.text();
}

void write(CellSink& sink, const Cells& cells)
{
    for (const Cell& c : cells)
        if (c.required || sink.has(c.name)) sink.put(c.name, c.value);
}

QStringList requiredOf(const Cells& cells)
{
    QStringList out;
    for (const Cell& c : cells)
        if (c.required) out << c.name;
    return out;
}

Cells companyCells(bool city)
{
    const Context& c = ctx();
    Cells out{req("compnm", c.compname), req("compad1", c.compadd1.trimmed() + u',' + c.compadd2.trimmed())};
    if (city) out << req("COMPCT1", c.compcity.trimmed());
    out << req("comptin", QStringLiteral("TIN:") + settingText("CTIN")) << req("itit", settingText("COMPITIT"))
        << req("itype", settingText("COMPITYPE"));
    return out;
}

} // namespace printrows
