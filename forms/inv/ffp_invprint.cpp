/*
 * Prints each invoice of the chosen range through one text routine and writes the joined result as
 * a single report. The routine is handed its data as result sets found by name, so the list from
 * routineSets serves both the call and the closing afterwards. The masters are loaded once;
 * header, lines and scratch sets are renewed for each invoice. Nothing is written until the last
 * invoice has succeeded.
 */
#include "ffp_invprint.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "resultset.h"
#include "scripthost.h"
#include "screens.h"

namespace {

const QString kInvoices = QStringLiteral("invdtl");
const QString kHeader = QStringLiteral("PrintFlh");
const QString kLines = QStringLiteral("PrintFll");
const QString kRoutine = QStringLiteral("ffswinv1");

// Whole copies of the masters, under the names the routines know them by.
const struct {
    // The name the routine reads on the left, the server table on the right: "tpt" holds all rows
    // of mtpt.
    const char* set;
    const char* table;
} kMasters[] = {{"mas", "mas"},       {"tpt", "mtpt"},     {"agt", "magt"},     {"prd", "mprd"},
                {"stc", "mstcat"},    {"mpack", "mpack"},  {"mcomp", "mcompi"}, {"mchart", "mchart"}};

// The scratch sets a routine gets empty for each invoice.
QVector<QPair<QString, QVector<Column>>> workSets()
{
    const QVector<Column> bills = {{QStringLiteral("DATE"), Kind::Text, 10},    {QStringLiteral("masname"), Kind::Text, 30},
                                   {QStringLiteral("masadd"), Kind::Text, 30},  {QStringLiteral("masadd1"), Kind::Text, 30},
                                   {QStringLiteral("mascity"), Kind::Text, 30}, {QStringLiteral("bn"), Kind::Text, 10},
                                   {QStringLiteral("netamt"), Kind::Number, 12, 2}, {QStringLiteral("tpcs"), Kind::Number, 12, 2}};
    const QVector<Column> lines = {{QStringLiteral("lndetal"), Kind::Text, 80}};
    // Each pair shares one layout, so a column added to bills appears in both bndtl1 and bndtl2.
    return {{QStringLiteral("bndtl1"), bills}, {QStringLiteral("bndtl2"), bills}, {QStringLiteral("lndtl1"), lines},
            {QStringLiteral("lndtl2"), lines}};
}

} // namespace

ffp_invprint::ffp_invprint(QWidget* parent) : BillRangeScreen(QStringLiteral("ffp_invprint"), QStringLiteral("Invoice Printing"), parent) {}

ffp_invprint::~ffp_invprint() { closeSets(); }

QStringList ffp_invprint::routineSets()
{
    QStringList names{kInvoices};
    for (const auto& m : kMasters) names << QLatin1String(m.set);
    for (const auto& w : workSets()) names << w.first;
    names << kHeader << kLines;
    return names;
}

void ffp_invprint::closeSets()
{
    // A run can be refused before the later sets are made, so this also names sets that are not
    // open.
    for (const QString& n : routineSets()) unUSE(n);
}

ReportScreen::Outcome ffp_invprint::run(bool view)
{
    if (!billRangeStands()) return Outcome::Failed;
    Connection* c = Connection::get(ctx().compcn);
    // c may be null here, hence the fixed text. The server's message is reported before the sets
    // are closed.
    auto refused = [this, c] {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        closeSets();
        return Outcome::Failed;
    };
    // Reads just the uids, in printing order; uid settles ties between equal dates and bill
    // numbers.
    if (!c || c->query(QStringLiteral("SELECT h.uid AS uid FROM tslsh h WHERE %1 ORDER BY h.date, %2, h.uid")
                           .arg(invoiceCondition(QStringLiteral("h")), billNumberSql(QStringLiteral("h.bn"))),
                       kInvoices) < 0)
        return refused();
    ResultSet* invoices = rs(kInvoices);
    if (!invoices || invoices->rowCount() == 0) {
        closeSets();
        return Outcome::Empty;
    }
    // Loaded after the check for an empty range, so a run with nothing to print does not copy
    // whole tables.
    for (const auto& m : kMasters)
        if (c->query(QStringLiteral("SELECT * FROM ") + QLatin1String(m.table), QLatin1String(m.set)) < 0) return refused();

    const QStringList sets = routineSets();
    QByteArray out;
    for (int rec = 1; rec <= invoices->rowCount(); ++rec) {
        // A routine reads what it is handed: the invoice's header and lines come with it.
        invoices->go(rec);
        const QString uid = QString::number(invoices->integer(QStringLiteral("uid")));
        if (c->query(QStringLiteral("SELECT * FROM tslsh WHERE uid = ") + uid, kHeader) < 0
            || c->query(QStringLiteral("SELECT * FROM tslsl WHERE uid = %1 ORDER BY euid").arg(uid), kLines) < 0)
            return refused();
        // Made anew on each pass, so rows the routine left for one invoice do not show up in the
        // next.
        for (const auto& w : workSets()) local::create(w.first, w.second);
        const bool printed = runPrintRoutine(kRoutine, sets, &out);
        for (const auto& w : workSets()) unUSE(w.first);
        // One failed invoice ends the run, and the text gathered for the earlier ones is dropped
        // with it.
        if (!printed) {
            closeSets();
            return Outcome::Failed;
        }
    }
    closeSets();
    return writeRegister(QStringLiteral("bill.txt"), out, view) ? Outcome::Done : Outcome::Failed;
}

void registerFfpInvprintScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\ffp_invprint"), [] { return std::unique_ptr<QDialog>(new ffp_invprint); });
}
