/*
 * Builds a table of closing balances with one column per place. draw loads the names of units,
 * qualities and markas, then runs the unit ledger once per registered unit and the grey ledger
 * once, and `fold` adds each result into a map of party, quality and marka. The map's sorting
 * gives the report its order, so the writing loop only has to compare neighbouring keys to place
 * headings and gaps. run shows the sheet only if draw succeeded.
 */
#include "stk_cost_unitsumm.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "costledgerreport.h"
#include "dates.h"
#include "msg.h"
#include "stockledger.h"
#include "stockterms.h"
#include <algorithm>
#include <map>
#include <tuple>

using costrpt::num;

stk_cost_unitsumm::stk_cost_unitsumm(QWidget* parent)
    : ReportScreen(
          [] {
              ReportScreen::Options o = analysis::screenOptions(QStringLiteral("stk_cost_unitsumm"), QStringLiteral("Stock Position At Units"),
                                                                analysis::Empty::Plain);
              o.printButton = false;
              return o;
          }(),
          parent)
{
}

ReportScreen::Outcome stk_cost_unitsumm::run(bool)
{
    // The order matters: && stops at a failed draw, so a half-written sheet is never shown.
    return draw(m_rep) && showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

bool stk_cost_unitsumm::draw(xmlobj& rep)
{
    // `owner` is the quality a marka belongs to; units and products have none and carry 0.
    struct Named {
        qint64 id, owner;
        QString name;
    };
    std::vector<Named> units, products, markas;
    // The reads are chained with ||, so the first refused one ends the method before anything is
    // computed.
    if (!fetchRows(QStringLiteral("SELECT id, 0, name FROM munit WHERE isunitreg = 1 ORDER BY name, id"),
                   [&](const RawRow& r) { units.push_back({r.integer(0), 0, QString::fromUtf8(r.bytes(2))}); }) ||
        !fetchRows(QStringLiteral("SELECT id, 0, name FROM mprd ORDER BY name, id"),
                   [&](const RawRow& r) { products.push_back({r.integer(0), 0, QString::fromUtf8(r.bytes(2))}); }) ||
        !fetchRows(QStringLiteral("SELECT id, id_mprd, name FROM mmarka ORDER BY name, id"),
                   [&](const RawRow& r) { markas.push_back({r.integer(0), r.integer(1), QString::fromUtf8(r.bytes(2))}); }))
        return false;

    // One line per party, quality and marka; a balance column per place (0 the grey godown, then
    // the registered units in name order), keyed by position, so any unit id has its column.
    using Key = std::tuple<QString, QString, QString, QString>;
    // Sorted by party name, city, quality and marka, which keeps each party's lines together. The
    // key is text, so ids that share all four names fall into one line.
    std::map<Key, std::vector<Decimal>> stk;
    const size_t places = units.size() + 1;
    Connection* c = Connection::get(ctx().compcn);
    LedgerQuery q;
    q.start = stockterms::startDate(QStringLiteral("STKSTRTDT"));
    q.from = dtos(fromDate());
    q.to = dtos(toDate());
    // Without branch-wise reporting the query keeps its own starting branch value.
    if (ctx().rpt_branchwise == 1) q.branch = ctx().rpt_branchcode;
    // Each place read once for every quality and marka; a marka counts under its own quality.
    q.allMarkas = true;
    std::map<qint64, QString> productName;
    for (const Named& p : products) productName[p.id] = p.name;
    std::map<std::pair<qint64, qint64>, const QString*> markaName;
    // Only markas whose quality exists are entered. The map points at the names in `markas`, which
    // must therefore stay unchanged afterwards.
    for (const Named& m : markas)
        if (productName.count(m.owner)) markaName.emplace(std::pair{m.owner, m.id}, &m.name);
    // Adds one place's ledger into the table, or shows the server's error and returns false so
    // that draw gives up at once.
    auto fold = [&](LedgerResult&& r, size_t place) {
        if (!r.ok) {
            msg::serverError(r.error);
            return false;
        }
        for (const LedgerRow& l : r.rows) {
            // A row is skipped unless its marka is listed under that same quality. What passes has
            // a known quality, so the productName lookup below never adds an empty entry.
            const auto marka = markaName.find({l.id_mprd, l.id_mmarka});
            if (marka == markaName.end()) continue;
            std::vector<Decimal>& line = stk[Key{l.masname, l.mascity, productName[l.id_mprd], *marka->second}];
            // A new line gets a zero for every place; for a line already there the size is right
            // and the earlier balances stay.
            line.resize(places);
            // Opening 10, in 5, out 3 adds 12. Rows of the same key and place accumulate, so the
            // result does not depend on how many rows the ledger returns.
            line[place] = line[place] + l.opnpcs + l.inpcs - l.outpcs;
        }
        return true;
    };
    // Unit u goes to column u + 1, because column 0 belongs to the grey godown.
    for (size_t u = 0; u < units.size(); ++u) {
        q.unit = units[u].id;
        if (!fold(stk_cost_unitlgr(c, q), u + 1)) return false;
    }
    // The query is reused, so the last unit's id has to be taken out before the grey ledger is
    // asked.
    q.unit = 0;
    if (!fold(stk_cost_greylgr(c, q), 0)) return false;

    QStringList headings{QStringLiteral("MARKA"), QStringLiteral("GREY GODOWN")};
    for (const Named& u : units) headings << u.name.trimmed();
    headings << QStringLiteral("TOTAL");
    costrpt::start(rep, headings, QStringLiteral("Stock Position Unit Wise"), costrpt::period(fromDate(), toDate()), {}, false);
    // The heading spans the sheet: with two units there are five columns, and the style gets 4,
    // the columns beyond the first.
    const QString heading = QStringLiteral("Str_Ar-B-10,") + QString::number(headings.size() - 1);
    auto emptyLines = [&rep](int n) {
        for (int i = 0; i < n; ++i) costrpt::totalLines(rep, {{}});
    };
    // Points at the key of the line written last. The map is no longer changed here, so the
    // pointer holds.
    const Key* before = nullptr;
    for (auto it = stk.cbegin(); it != stk.cend(); ++it) {
        const auto& [name, city, quality, marka] = it->first;
        if (!before || std::get<0>(*before) != name || std::get<1>(*before) != city)
            rep.writeLine({name.trimmed() + u' ' + city.trimmed()}, {heading});
        if (!before || std::get<2>(*before) != quality) rep.writeLine({quality}, {heading});
        QVariantList line{marka};
        Decimal total;
        for (const Decimal& b : it->second) {
            line << num(b);
            total = total + b;
        }
        line << num(total);
        rep.writeLine(line);
        const auto next = std::next(it);
        const bool otherParty = next == stk.cend() || std::get<0>(next->first) != name || std::get<1>(next->first) != city;
        const bool otherQuality = next == stk.cend() || std::get<2>(next->first) != quality;
        // One blank line for a new party and one for a new quality, two when both change. The last
        // line counts as both.
        emptyLines(int(otherParty) + int(otherQuality));
        before = &it->first;
    }
    emptyLines(1);
    return true;
}
