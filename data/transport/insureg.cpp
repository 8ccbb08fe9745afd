/*
 * Builds the register of documents declared under an insurance policy, with its opening, renewals,
 * declared total and balance carried forward. The first functions are plain arithmetic; the SQL
 * helpers select the documents of the period and those before it; readInsuranceRegister runs the
 * statements and feeds the sums to registerFigures. Period documents are valued one at a time,
 * earlier ones as totals. The filters name the header table h, so the statements around them must
 * use that alias.
 */
#include "insureg.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "registry.h"
#include "sqltext.h"
#include "stepping.h"
#include <map>

PolicyOpening policyOpening(const QDate& policyDate, const QDate& yearStart, bool declaredBeforeYear, const Decimal& amt,
                            const Decimal& bal, qint64 lastsno)
{
    // A policy dated on or before the first day of the year, or declared against before it, goes
    // on from its stored balance and serial; a zero balance falls back to amt. A policy of 500000
    // begun later in the year opens at 500000 with serial 0.
    if (policyDate <= yearStart || declaredBeforeYear) return {bal.isZero() ? amt : bal, lastsno};
    return {amt, 0};
}

QDate declarationCutoff(bool oldRevise) { return oldRevise ? QDate(2018, 1, 1) : QDate(2018, 11, 30); }

Decimal declaredValue(InsuKind kind, const Decimal& amount, const Decimal& tax, const QDate& date, bool ofPeriod, bool taxable,
                      const QDate& cutoff, const Decimal& grey)
{
    const bool sales = kind != InsuKind::GreyPurchase;
    Decimal v = amount;
    // The cutoff day itself is not after the cutoff. With 30 November 2018, a taxable grey
    // purchase of 1180 with tax 180 counts 1180 on that day and 1000 the day after; a sale of the
    // period counts 1000 on either day, before grey is added.
    if (taxable && (date > cutoff || (sales && ofPeriod))) v -= tax;
    return sales ? v + grey : v;
}

// Agrees with declaredValue for documents outside the period, summed: the tax total holds just
// those dated after the cutoff.
Decimal earlierDeclared(const EarlierDocs& e, bool taxable) { return e.amount - (taxable ? e.taxAfterCutoff : Decimal()) + e.grey; }

RegisterFigures registerFigures(const InsurancePolicy& p, const QDate& yearStart, const EarlierDocs& earlier, bool taxable,
                                const Decimal& renewedBefore, const Decimal& renewedInPeriod, const ManualOpening& manual,
                                const Decimal& periodDeclared)
{
    RegisterFigures f;
    // A manual opening replaces the worked-out one entirely; renewals and documents before the
    // period are not applied to it.
    if (manual.on) {
        f.opening = manual.balance;
        f.serial = manual.serial;
    } else {
        const bool beforeYear = earlier.firstDate.isValid() && earlier.firstDate < yearStart;
        const PolicyOpening o = policyOpening(p.date, yearStart, beforeYear, p.amt, p.bal, p.lastsno);
        // From a balance of 1000000, 200000 renewed and 300000 declared earlier give an opening of
        // 900000; 100000 renewed and 250000 declared in the period then carry 750000. There is no
        // floor, so the result can be negative.
        f.opening = o.balance + renewedBefore - earlierDeclared(earlier, taxable);
        f.serial = o.serial + earlier.count;
    }
    f.renewals = renewedInPeriod;
    f.declared = periodDeclared;
    f.carried = f.opening + f.renewals - f.declared;
    return f;
}

QStringList baleRows(const QStringList& bales)
{
    QStringList rows;
    for (int i = 0; i < bales.size(); i += 2) {
        QString row = bales[i].trimmed();
        // The second bale is padded or cut to five characters. An odd last bale stands alone, so
        // three bales give two rows.
        if (i + 1 < bales.size()) row += QStringLiteral(", ") + bales[i + 1].leftJustified(5, u' ', true);
        rows << row;
    }
    return rows;
}

namespace {

// A kind's header and line tables and the amount it declares.
struct Source {
    int tag;
    const char* head;
    const char* lines;
    const char* amount;
};
const Source kSales[] = {{0, "tslsh", "tslsl", "netamt"}};
// The tag keeps documents of the two header tables apart where their uids coincide.
const Source kGrey[] = {{1, "tpurh", "tpurl", "billamt"}, {2, "tprjh", "tprjl", "billamt"}};

QString isoText(const QDate& d) { return sqlq(d.toString(QStringLiteral("yyyy-MM-dd"))); }
// IFNULL matters for the <> tests: a null policy would compare as unknown and drop the document
// from the non-insurance list.
QString policyExpr() { return QStringLiteral("TRIM(IFNULL(h.policyn, ''))"); }

// The documents of the period (over header alias h).
QString periodFilter(const InsurancePolicy& p, const RegisterChoice& c)
{
    const QString no = sqlq(p.policyno.trimmed());
    if (c.kind == InsuKind::NonInsurance) {
        QString f = QStringLiteral("h.date BETWEEN %1 AND %2 AND %3 <> %4").arg(sqlq(dtos(c.from)), sqlq(dtos(c.to)), policyExpr(), no);
        const QString second = setting(QStringLiteral("SECPOLICYNO")).toText().trimmed();
        if (!second.isEmpty()) f += QStringLiteral(" AND %1 <> %2").arg(policyExpr(), sqlq(second));
        return f;
    }
    // grdt is compared with ISO dates and h.date with YYYYMMDD text, so the two forms must not be
    // swapped.
    const QString range = c.lrDateWise ? QStringLiteral("h.grdt BETWEEN %1 AND %2").arg(isoText(c.from), isoText(c.to))
                                       : QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(c.from)), sqlq(dtos(c.to)));
    return QStringLiteral("%1 = %2 AND %3").arg(policyExpr(), no, range);
}

// The documents declared under the policy from its date and before the period.
QString earlierFilter(const InsurancePolicy& p, const RegisterChoice& c)
{
    const QString before = c.lrDateWise ? QStringLiteral("h.grdt < %1").arg(isoText(c.from)) : QStringLiteral("h.date < %1").arg(sqlq(dtos(c.from)));
    return QStringLiteral("%1 = %2 AND h.date >= %3 AND %4").arg(policyExpr(), sqlq(p.policyno.trimmed()), sqlq(dtos(p.date)), before);
}

// The grey value per invoice of the documents `filter` selects, as one aggregate.
QString greyJoin(const QString& filter)
{
    // Summed per invoice first, so that the join adds one value and does not repeat the invoice
    // for each line. The filter stands inside as well, where h is the subquery's own header, to
    // sum just the invoices wanted.
    return QStringLiteral(" LEFT JOIN (SELECT l.uid AS uid, SUM(l.meter * pr.minstk) AS grey FROM tslsl l JOIN mprd pr ON pr.id = l.id_mprd "
                          "JOIN tslsh h ON h.uid = l.uid WHERE %1 GROUP BY l.uid) g ON g.uid = h.uid")
        .arg(filter);
}

QString periodSelect(const Source& s, const QString& filter, bool grey)
{
    return QStringLiteral("SELECT %1 AS tag, h.uid AS uid, h.date AS date, h.bn AS bn, h.grno AS grno, h.grdt AS grdt, h.station AS station, "
                          "h.nobales AS nobales, h.%2 AS amount, h.lstamt AS lstamt, h.policyn AS policyn, IFNULL(t.name, '') AS tpt, "
                          "IFNULL(m.name, '') AS party, IFNULL(m.city, '') AS city, %3 AS grey, %4 AS bnno "
                          "FROM %5 h LEFT JOIN mtpt t ON t.id = h.id_mtpt LEFT JOIN mas m ON m.id = h.id_mas%6 WHERE %7")
        .arg(QString::number(s.tag), QLatin1String(s.amount), grey ? QStringLiteral("IFNULL(g.grey, 0)") : QStringLiteral("0"),
             leadingNumberSql(QStringLiteral("h.bn")), QLatin1String(s.head), grey ? greyJoin(filter) : QString(), filter);
}

} // namespace

bool readInsuranceRegister(const InsurancePolicy& p, const RegisterChoice& choice, InsuranceRegister* out, QString* error)
{
    Connection* c = Connection::get(ctx().compcn);
    auto failed = [&] {
        if (error) *error = c ? c->lastError() : QStringLiteral("No connection to the company database");
        return false;
    };
    if (!c) return failed();
    out->docs.clear();
    const bool sales = choice.kind != InsuKind::GreyPurchase;
    const bool grey = choice.kind == InsuKind::Sales && setting(QStringLiteral("GREYINSVAL")).toBool();
    const auto sources = sales ? std::vector<Source>(std::begin(kSales), std::end(kSales)) : std::vector<Source>(std::begin(kGrey), std::end(kGrey));
    const QDate cutoff = declarationCutoff(choice.oldRevise);
    const QString filter = periodFilter(p, choice);

    QStringList parts;
    for (const Source& s : sources) parts << periodSelect(s, filter, grey);
    // The ORDER BY applies to the whole union, so documents of both grey tables run together by
    // date.
    const QString sql = parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY date, bnno, tag, uid");
    std::map<std::pair<int, qint64>, size_t> index;
    Decimal declared;
    if (c->forEachRow(sql, [&](const RawRow& r) {
            RegisterDoc d;
            d.date = c8tod(QString::fromUtf8(r.bytes(2)).trimmed());
            d.bn = QString::fromUtf8(r.bytes(3));
            d.grno = QString::fromUtf8(r.bytes(4));
            d.grdt = QDate::fromString(QString::fromLatin1(r.bytes(5)), Qt::ISODate);
            d.station = QString::fromUtf8(r.bytes(6));
            d.nobales = r.integer(7);
            d.policyn = QString::fromUtf8(r.bytes(10));
            d.transport = QString::fromUtf8(r.bytes(11));
            d.party = QString::fromUtf8(r.bytes(12));
            d.city = QString::fromUtf8(r.bytes(13));
            d.declared = choice.kind == InsuKind::NonInsurance
                             ? r.decimal(8)
                             : declaredValue(choice.kind, r.decimal(8), r.decimal(9), d.date, true, choice.taxable, cutoff, r.decimal(14));
            declared += d.declared;
            // Remembers the document's place in docs, so that the bale rows can find it.
            index[{int(r.integer(0)), r.integer(1)}] = out->docs.size();
            out->docs.push_back(std::move(d));
        }) < 0)
        return failed();
    // The remaining figures stay at their defaults here and say nothing about the policy's
    // balance.
    if (out->docs.empty() || choice.kind == InsuKind::NonInsurance) {
        out->figures = {};
        out->figures.declared = declared;
        return true;
    }

    // Bales have a read of their own, since joining the lines to the first statement would repeat
    // a document and its amount for each line.
    if (choice.baleNos) {
        QStringList lines;
        for (const Source& s : sources)
            lines << QStringLiteral("SELECT %1 AS tag, l.uid AS uid, l.baleno AS baleno, l.euid AS euid FROM %2 l JOIN %3 h ON h.uid = l.uid WHERE %4")
                         .arg(QString::number(s.tag), QLatin1String(s.lines), QLatin1String(s.head), filter);
        if (c->forEachRow(lines.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY tag, uid, baleno, euid"),
                          [&](const RawRow& r) {
                              auto it = index.find({int(r.integer(0)), r.integer(1)});
                              if (it != index.end()) out->docs[it->second].bales << QString::fromUtf8(r.bytes(2));
                          }) < 0)
            return failed();
    }

    // The earlier documents as sums, and the renewals before and within the period.
    EarlierDocs earlier;
    const QString before = earlierFilter(p, choice);
    QStringList sums;
    // Each of these statements returns count, first date, amount, tax after the cutoff and grey,
    // so one callback can add them up.
    for (const Source& s : sources)
        sums << QStringLiteral("SELECT COUNT(*), IFNULL(MIN(h.date), ''), IFNULL(SUM(h.%1), 0), IFNULL(SUM(CASE WHEN h.date > %2 THEN h.lstamt ELSE 0 END), 0), "
                               "0 FROM %3 h WHERE %4")
                    .arg(QLatin1String(s.amount), sqlq(dtos(cutoff)), QLatin1String(s.head), before);
    // Zeros and an empty date in the other columns keep this statement from counting the invoices
    // twice.
    if (grey)
        sums << QStringLiteral("SELECT 0, '', 0, 0, IFNULL(SUM(l.meter * pr.minstk), 0) FROM tslsl l JOIN mprd pr ON pr.id = l.id_mprd "
                               "JOIN tslsh h ON h.uid = l.uid WHERE %1")
                    .arg(before);
    Decimal renewedBefore, renewedIn;
    // A renewal on the policy's own date is left out. For a period of 1 April to 30 June, one of
    // 31 March goes before, one of 1 April within and one of 1 July nowhere.
    const QString renewals =
        QStringLiteral("SELECT IFNULL(SUM(CASE WHEN rendate < %1 THEN amount END), 0), IFNULL(SUM(CASE WHEN rendate >= %1 THEN amount END), 0) "
                       "FROM tinsul WHERE uid = %2 AND TRIM(rendate) <> '' AND rendate <= %3 AND rendate <> %4")
            .arg(sqlq(dtos(choice.from)), idText(p.uid), sqlq(dtos(choice.to)), sqlq(dtos(p.date)));
    // The renewals statement is sent last, so its result index equals the number of sums before
    // it; a new sum must go into the list, not after the renewals.
    const int renewalResult = int(sums.size());
    if (c->forEachRow(sums.join(QStringLiteral("; ")) + QStringLiteral("; ") + renewals, [&](const RawRow& r) {
            if (int(r.result) == renewalResult) {
                renewedBefore = r.decimal(0);
                renewedIn = r.decimal(1);
                return;
            }
            earlier.count += r.integer(0);
            const QDate first = c8tod(QString::fromUtf8(r.bytes(1)).trimmed());
            // Keeps the earliest date over the statements; one without documents gives no valid
            // date and is passed over.
            if (first.isValid() && (!earlier.firstDate.isValid() || first < earlier.firstDate)) earlier.firstDate = first;
            earlier.amount += r.decimal(2);
            earlier.taxAfterCutoff += r.decimal(3);
            earlier.grey += r.decimal(4);
        }) < 0)
        return failed();
    out->figures = registerFigures(p, ctx().dtbegfyr, earlier, choice.taxable, renewedBefore, renewedIn, choice.manual, declared);
    return true;
}
