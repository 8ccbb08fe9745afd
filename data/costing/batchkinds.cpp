/*
 * Holds the table that describes each kind of batch and the steps that read it: the scope
 * condition, the next serial, the header insert and the rate proposal. Callers pick a row with
 * batchKind and pass it along; these steps branch on the row's fields and not on its id. For a new
 * batch, insertBatchHeader runs nextBatchSerial and the insert in one transaction, so the lock
 * taken for the serial lasts until the header is stored.
 */
#include "batchkinds.h"
#include "recipecost.h"
#include "batchsummary.h"
#include "connection.h"
#include "dates.h"
#include "nextnumber.h"
#include "numbers.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The defaults mean MasterPrice, so proposedRate stops at the mcprd price and never looks at books
// or percent.
constexpr RateRule kMasterPrice{};
// The book codes are separated by spaces, which is where proposedRate splits them. With 5 percent
// added, a last purchase at 40.00 is proposed as 42.00.
constexpr RateRule kFarmatexRate{RateRule::LastPurchase, "PUR POB", true, 5};
constexpr RateRule kJetRate{RateRule::LastPurchase, "PUR POB", false, 5};
constexpr TallyPolicy kBomTally{true, 0, false};
constexpr TallyPolicy kRecipeTally{false, 1, true};

const char* const kDuplicate = "Duplicate Batch No Not Allowed, Already entered on date ";

// The rows are filled by position, so their values must follow the field order of BatchKind.
// Neighbouring flags or texts that change places still compile. Farmatex and trade farmatex name
// the same header table and scope, so they draw from one serial series, and the farmatex duplicate
// test also meets numbers saved by trade batches.
QVector<BatchKind> buildKinds()
{
    return {
        // The jet and jigger entry writes no tally lines: its master card fills its lines instead.
        {BatchKindId::JetJigger, "jet", "tjbomh", "tjboml", "tjboms", nullptr, nullptr, nullptr,
         "qry_tjbomhins", "qry_tjbomhupd", "qry_tjbomlins", "qry_tjbomlupd", "qry_tjbomsins",
         true, false, "munit", false, false, "Duplicate Batch Entry Not Allowed, Already entered in ", kJetRate, 1, 2, true,
         kBomTally, &kJetSummary, "", "Jet & Jiger Batch ", "", "Jet", ""},
        {BatchKindId::Farmatex, "farmatex", "tfbomh", "tfboml", "tfboms", "mfbomh", "mfboml", "id_mmarka",
         "qry_tfbomhins", "qry_tfbomhupd", "qry_tfbomlins", "qry_tfbomlupd", "qry_tfbomsins",
         true, false, "munit", true, false, kDuplicate, kFarmatexRate, 3, 0, true,
         kBomTally, &kFerSummary, "Dozuzozoz", "Dozuzozoz Batch ", "RE-FINISH", "Dozuzozoz Consumption",
         "Header Data Saved Enter Farmatex Data"},
        {BatchKindId::Mercerise, "mercerise", "tbbomh", "tbboml", "tbboms", "mfbomh", "mfboml", "id_mmarka",
         "qry_tbbomhins", "qry_tbbomhupd", "qry_tbbomlins", "qry_tbbomlupd", "qry_tbbomsins",
         true, true, "munit", false, true, nullptr, kMasterPrice, 4, 0, false,
         kBomTally, &kBlchSummary, "Mercerise", "Mercerise Batch List of : ", "RE-PROCESS", "Chemical Consumption",
         "Header Data Saved Enter Farmatex Data"},
        // Trade batches build no summary rows, but their deletes clear any the farmatex entry left.
        {BatchKindId::TradeFarmatex, "farmatex_trade", "tfbomh", "tfboml", "tfboms", nullptr, nullptr, nullptr,
         "qry_tfbomhins", "qry_tfbomhupd", "qry_tfbomlins", "qry_tfbomlupd", nullptr,
         true, false, "munit", true, false, nullptr, kFarmatexRate, 3, 0, true,
         kBomTally, nullptr, "Dozuzozoz", "Dozuzozoz Batch ", "RE-FINISH", "", "Header Data Saved Enter Farmatex Data"},
        {BatchKindId::Chemical, "chemical", "tcbomh", "tcboml", nullptr, "mcbomh", "mcboml", "id_mcprd",
         "qry_tcbomhins", "qry_tcbomhupd", "qry_tcbomlins", "qry_tcbomlupd", nullptr,
         false, false, "mbrnch", false, false, nullptr, kMasterPrice, 0, 0, false,
         kRecipeTally, nullptr, "Chemical Batch Generation", "Chemical/Colour Batch ", "", "Chemical Consumption",
         "Header Data Saved Enter Chemical Data"},
    };
}

} // namespace

const QVector<BatchKind>& batchKinds()
{
    static const QVector<BatchKind> v = buildKinds();
    return v;
}

const BatchKind& batchKind(BatchKindId id)
{
    for (const BatchKind& k : batchKinds())
        if (k.id == id) return k;
    // An id without a row gets the first one, jet and jigger, so a new enum value needs its own
    // row.
    return batchKinds().front();
}

QString batchScopeCondition(const BatchKind& kind, const BatchScope& s)
{
    // Branch 1 and unit 2 in the year from April 2024 give id_munit = 2 AND id_mbrnch = 1 AND a
    // date between '20240401' and '20250331'. Text in that form sorts as the dates do, so BETWEEN
    // holds, both ends included.
    QString where = QStringLiteral("id_mbrnch = %1 AND `date` BETWEEN '%2' AND '%3'")
                        .arg(tin(s.branch), dtos(s.yearBegin), dtos(s.yearEnd));
    if (kind.serialByUnit) where = QStringLiteral("id_munit = %1 AND ").arg(tin(s.unit)) + where;
    if (kind.serialByProcessType) where += QStringLiteral(" AND proctype = %1").arg(tin(s.processType));
    return where;
}

BatchSerial nextBatchSerial(Connection* c, const BatchKind& kind, const BatchScope& scope, const QString& batchNo)
{
    BatchSerial r;
    const QString header = QLatin1String(kind.header);
    const QString where = batchScopeCondition(kind, scope);
    // The locked row must be shared by all savers of the scope, or two of them could count the
    // same serial. Any lock table other than mbrnch is locked by the unit's id, so a kind locking
    // another table needs a change here.
    const qint64 lockId = QLatin1String(kind.serialLock) == QLatin1String("mbrnch") ? scope.branch : scope.unit;
    const NextNumber n = nextNumberLockingRow(c, QLatin1String(kind.serialLock), lockId, header, QStringLiteral("slno"), where);
    if (!n.ok) {
        r.message = n.error;
        return r;
    }
    const QString number = batchNo.trimmed();
    // Runs after the lock is taken, so of two savers with the same number in one scope the second
    // waits and then finds the first one's row. A blank number is not tested.
    if (kind.duplicateText && !number.isEmpty()) {
        // Trimmed and compared byte for byte: "12" and "012" differ, and so do "b12" and "B12".
        // The typed number reaches the server only as a bound value, in the save's session.
        QSqlQuery q(c->db());
        if (!q.prepare(QStringLiteral("SELECT `date` FROM %1 WHERE %2 AND BINARY TRIM(batch) = BINARY ? ORDER BY slno, uid LIMIT 1")
                           .arg(header, where))) {
            r.message = q.lastError().text();
            return r;
        }
        q.addBindValue(number);
        if (!q.exec()) {
            r.message = q.lastError().text();
            return r;
        }
        const bool found = q.next();
        const QString date = found ? q.value(0).toString() : QString();
        if (found) {
            r.duplicate = true;
            const QDate d = QDate::fromString(date.trimmed(), QStringLiteral("yyyyMMdd"));
            // If the stored date cannot be read, the refusal ends after the fixed text, without a
            // date.
            r.message = QLatin1String(kind.duplicateText) + (d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
            return r;
        }
    }
    r.ok = true;
    r.serial = n.number;
    return r;
}

// The values are taken by copy, so what is set below does not reach the caller's bag.
BatchHeaderSave insertBatchHeader(Connection* c, const BatchKind& kind, const BatchScope& scope, ValueBag values, bool testNumber)
{
    BatchHeaderSave r;
    if (!c) {
        r.message = QStringLiteral("Batch header : no connection to the company");
        return r;
    }
    const bool saved = c->inTransaction([&] {
        // An empty number is how the duplicate test is switched off; a bag without BATCH1 has the
        // same effect.
        const BatchSerial s = nextBatchSerial(
            c, kind, scope, testNumber ? values.lookup(QStringLiteral("BATCH1")).value_or(QVariant()).toString() : QString());
        if (!s.ok) {
            r.duplicate = s.duplicate;
            r.message = s.message;
            return false;
        }
        // These must be set before the statement program runs, since it builds the insert from
        // them. They replace whatever the screen supplied under the same names.
        values.set(QStringLiteral("SLNO1"), s.serial);
        values.set(QStringLiteral("branchcode"), tin(scope.branch));
        if (kind.serialByUnit) values.set(QStringLiteral("ID_MUNIT1"), scope.unit);
        if (kind.hasProcessType) values.set(QStringLiteral("PROCTYPE1"), scope.processType);
        const StmtResult built = runStatementProgram(QLatin1String(kind.headerInsert), values, kQueryBuilder);
        if (!built.ok()) {
            r.message = built.error;
            return false;
        }
        const qint64 uid = c->insertGetId(built.sqlquery);
        if (uid <= 0) {
            r.message = c->lastError();
            return false;
        }
        r.uid = uid;
        r.serial = s.serial;
        return true;
    });
    if (!saved) {
        // A message set inside the step is kept, as it names the real reason. It is empty when the
        // step itself succeeded but the transaction did not; uid and serial are already filled
        // then and must be cleared.
        if (r.message.isEmpty()) r.message = c->lastError();
        r.uid = 0;
        r.serial = 0;
        return r;
    }
    r.ok = true;
    return r;
}

Decimal proposedRate(Connection* c, const BatchKind& kind, qint64 chemical)
{
    // Stays zero without a connection or an mcprd row. For a last-purchase kind it is also passed
    // on as the fallback rate.
    Decimal price;
    if (!c) return price;
    (void)c->forEachRow(QStringLiteral("SELECT price FROM mcprd WHERE id = %1").arg(tin(chemical)),
                        [&](const RawRow& row) { price = row.decimal(0); });
    if (kind.rate.kind != RateRule::LastPurchase) return price;
    return lastPurchaseRate(c, chemical, QString::fromLatin1(kind.rate.books).split(u' ', Qt::SkipEmptyParts), price,
                            kind.rate.percent, kind.rate.priceonSplit);
}
