/*
 * Works out an account's opening bills and opening balance as on a given date from five dBase
 * files of the older installation, then passes them to replaceOpenings. importOpening turns the
 * account id into its code, oldInstallFiles finds the files through the settings, and
 * planOpeningImport reads them and does the arithmetic. Rows belong to the account when their CODE
 * equals that code. Unless all five files could be read there is no plan, and replaceOpenings is
 * not reached.
 */
#include "openingimport.h"
#include "connection.h"
#include "context.h"
#include "dbffile.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <algorithm>

namespace {

Decimal num(const DbfTable& t, int row, const char* field) { return Decimal::fromString(t.text(row, QLatin1String(field))); }
QDate day(const DbfTable& t, int row, const char* field)
{
    // Only the first eight characters count. Text that is no date gives an invalid one, which the
    // callers test for.
    return QDate::fromString(t.text(row, QLatin1String(field)).left(8), QStringLiteral("yyyyMMdd"));
}
bool sameCode(const DbfTable& t, int row, const QString& code)
{
    // The comparison respects case, and `code` must already be trimmed, as planOpeningImport does.
    return t.text(row, QStringLiteral("CODE")).trimmed() == code;
}

// Old agent codes to magt ids, through the old agents' names.
QHash<QString, qint64> agentMap(const DbfTable& magent)
{
    QHash<QString, qint64> byName, byCode;
    Connection* c = Connection::get(ctx().compcn);
    const QString cur = QStringLiteral("oldimpagt");
    // Without a connection or after a failed query no names are known, so the map stays empty and
    // every bill gets agent 0.
    if (c && c->query(QStringLiteral("SELECT id, TRIM(name) AS name FROM magt ORDER BY id"), cur) >= 0) {
        ResultSet* r = local::find(cur);
        for (int i = 1; r && i <= r->rowCount(); ++i) {
            r->go(i);
            const QString n = r->text(QStringLiteral("name")).trimmed();
            // Of several agents with the same name the lowest id stays, because the rows come
            // ordered by id.
            if (!byName.contains(n)) byName.insert(n, r->integer(QStringLiteral("id")));
        }
        local::unUSE(cur);
    }
    for (int i = 0; i < magent.rows.size(); ++i) {
        const qint64 id = byName.value(magent.text(i, QStringLiteral("NAME")).trimmed(), 0);
        const QString code = magent.text(i, QStringLiteral("CODE")).trimmed();
        // 0 stands for a name not found; such codes are left out, and the look-ups by code then
        // fall back to 0 as well.
        if (id && !byCode.contains(code)) byCode.insert(code, id);
    }
    return byCode;
}

// `due` here is the due date; the variable of that name in planOpeningImport is the amount still
// open.
struct Bill {
    QString vn, agent;
    QDate date, due;
    Decimal mval, rcpts, discount, less, add;
};

bool billBefore(const Bill& a, const Bill& b)
{
    if (a.date != b.date) return a.date < b.date;
    bool na = false, nb = false;
    const qlonglong x = a.vn.toLongLong(&na), y = b.vn.toLongLong(&nb);
    // On the same date, bill 9 comes before bill 10; compared as text it would come after.
    if (na && nb) return x < y;
    return a.vn < b.vn;
}

} // namespace

QString oldInstallFile(const QString& pathSetting, const QString& codeSetting, const QString& file)
{
    QString folder = setting(pathSetting).toText().trimmed() + u'\\' + setting(codeSetting).toText().trimmed();
    // The folder is put together with backslashes; Qt's file classes work with forward slashes on
    // every platform.
    folder.replace(u'\\', u'/');
    const QString path = folder + file;
    if (QFileInfo::exists(path)) return path;
    const QFileInfo fi(path);
    const QString want = fi.fileName();
    // On a case-sensitive file system mas.dbf may lie there as MAS.DBF, so the folder is searched
    // without regard to case.
    const QStringList found = QDir(fi.path()).entryList(QDir::Files);
    for (const QString& f : found)
        if (f.compare(want, Qt::CaseInsensitive) == 0) return fi.dir().filePath(f);
    // The path is returned even though nothing was found, so that readDbf can name it in its
    // message.
    return path;
}

OldInstallFiles oldInstallFiles()
{
    const QString mp = QStringLiteral("BRELIKMASPATH"), mc = QStringLiteral("BRELIKMASCODE");
    const QString vp = QStringLiteral("OLDDPATH"), vc = QStringLiteral("OLDFCODE");
    return {oldInstallFile(mp, mc, QStringLiteral("mas.dbf")), oldInstallFile(mp, mc, QStringLiteral("magent.dbf")),
            oldInstallFile(vp, vc, QStringLiteral("msls.dbf")), oldInstallFile(vp, vc, QStringLiteral("rcptab.dbf")),
            oldInstallFile(vp, vc, QStringLiteral("mlgr.dbf"))};
}

std::optional<OpeningImportPlan> planOpeningImport(const OldInstallFiles& files, const QString& oldCode, const QDate& asOn,
                                                   QString* error)
{
    QString why;
    // Each file is read only if the one before it was, so `why` keeps the first failure and
    // testing the last file covers all five.
    const auto mas = readDbf(files.mas, &why);
    const auto magent = mas ? readDbf(files.magent, &why) : std::nullopt;
    const auto msls = magent ? readDbf(files.msls, &why) : std::nullopt;
    const auto rcptab = msls ? readDbf(files.rcptab, &why) : std::nullopt;
    const auto mlgr = rcptab ? readDbf(files.mlgr, &why) : std::nullopt;
    if (!mlgr) {
        if (error) *error = kOldDataMissing + QStringLiteral(" (") + why + u')';
        return std::nullopt;
    }
    const QString code = oldCode.trimmed();
    const QHash<QString, qint64> agents = agentMap(*magent);
    OpeningImportPlan plan;

    // Sales bills grouped by number and date, the group taking its first row's agent and due date.
    QMap<QPair<QString, QDate>, int> groupOf;
    QVector<Bill> bills;
    for (int i = 0; i < msls->rows.size(); ++i) {
        if (!sameCode(*msls, i, code)) continue;
        const QPair<QString, QDate> key{msls->text(i, QStringLiteral("VN")), day(*msls, i, "DATE")};
        auto it = groupOf.find(key);
        if (it == groupOf.end()) {
            // The map holds positions and not pointers, since appending to `bills` may move its
            // elements. The reference below is taken after the append for the same reason.
            it = groupOf.insert(key, int(bills.size()));
            bills.append(Bill{key.first, msls->text(i, QStringLiteral("AGT")), key.second, day(*msls, i, "ddate"), {}, {}, {}, {}, {}});
        }
        Bill& b = bills[*it];
        b.mval += num(*msls, i, "mval");
        b.rcpts += num(*msls, i, "rcpts");
        b.discount += num(*msls, i, "discount");
        b.less += num(*msls, i, "less");
        b.add += num(*msls, i, "ADD");
    }
    std::stable_sort(bills.begin(), bills.end(), billBefore);
    const QDate firstKept(2013, 4, 1);
    const Decimal tenth = Decimal::fromString(u"0.10");
    for (const Bill& b : bills) {
        if (!b.date.isValid() || b.date < firstKept || b.date > asOn) continue;
        const Decimal value = b.mval - b.less + b.add;
        if (value.isZero()) continue;
        // A bill falling due after `asOn` opens at its full value, whatever was received.
        // Otherwise receipts and discount come off: 1000 less 700 and 50 leaves 250. A due date
        // equal to `asOn`, or none, counts as fallen due.
        Decimal due = b.due.isValid() && b.due > asOn ? value : value - b.rcpts - b.discount;
        if (due.isNegative()) due = Decimal();
        const bool discountOnly = !b.discount.isZero() && b.rcpts.isZero();
        // A rest of up to a tenth is dropped: of 1000, an open 100 goes and 101 stays. A bill
        // reduced by discount alone is exempt, so 1000 less 950 discount keeps its 50; the next
        // line still drops it at zero.
        if (!discountOnly && (due.isZero() || due <= value * tenth)) continue;
        if (due.isZero()) continue;
        // Open bills enter with a minus sign, the receipts below with the sign they have in the
        // file.
        plan.bills.append({b.vn, b.date, asOn, -due, agents.value(b.agent.trimmed(), 0)});
    }
    for (int i = 0; i < rcptab->rows.size(); ++i) {
        const QDate d = day(*rcptab, i, "DATE");
        if (!sameCode(*rcptab, i, code) || !d.isValid() || d > asOn) continue;
        // Each receipt row becomes an entry of its own under bill number 0, without grouping or
        // the lower date limit of the bills.
        plan.bills.append({QStringLiteral("0"), d, asOn, num(*rcptab, i, "amt"),
                           agents.value(rcptab->text(i, QStringLiteral("AGT")).trimmed(), 0)});
    }
    bool known = false;
    for (int i = 0; i < mas->rows.size() && !known; ++i) known = sameCode(*mas, i, code);
    // Ledger rows are summed only for a code found in mas; for another code plan.opening stays as
    // constructed.
    if (known) {
        Decimal opening;
        for (int i = 0; i < mlgr->rows.size(); ++i) {
            const QDate d = day(*mlgr, i, "DATE");
            if (sameCode(*mlgr, i, code) && d.isValid() && d <= asOn) opening += num(*mlgr, i, "amt");
        }
        plan.opening = opening;
    }
    return plan;
}

OpeningResult importOpening(qint64 account, qint64 branch, const QDate& asOn)
{
    OpeningResult r;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        r.error = QStringLiteral("no company connection");
        return r;
    }
    const QVariant code = c->scalar(QStringLiteral("SELECT TRIM(code) FROM mas WHERE id = %1").arg(idText(account)));
    if (!code.isValid()) {
        // An invalid result can mean a failed query or no such row; the connection's error text
        // tells them apart.
        r.error = c->lastError().isEmpty() ? QStringLiteral("no such account") : c->lastError();
        return r;
    }
    const auto plan = planOpeningImport(oldInstallFiles(), code.toString(), asOn, &r.error);
    if (!plan) return r;
    return replaceOpenings(account, branch, plan->bills, plan->opening);
}
