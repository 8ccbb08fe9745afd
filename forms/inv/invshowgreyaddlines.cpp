// The grey entry's lines: the grid case by subtype and settings, the line screens' hand-over,
// and Del with its checks in order before the line gives its pieces back (releaseLine).
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "greyremoval.h"
#include "handover.h"
#include "invshowgreyadd.h"
#include "linegrid.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"

#include <QComboBox>
#include <QtDebug>

namespace {

// Reads the setting anew at each call, so a changed setting counts from the next question on.
bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }
// Compares whole words, with case: "PCR" is found in "PCR PDR", "PC" is not. The list must be
// separated by single spaces.
bool in(const QString& s, const char* list) { return QString::fromLatin1(list).split(u' ').contains(s); }
Connection* company() { return Connection::get(ctx().compcn); }

// Over the line l, the product p, the tax category t, the marka mk, the line's party m2, the
// process charge g, the chart c and the colour r. Names of missing masters stay blank.
#define P_ "p mprd id_mprd"
// Alias, table and the line's key column, in that order. Rows join these texts with ";", and
// lineLayout() searches the joined text for the table or key names, so renaming one here changes
// which keys it selects.
#define T_ "t mstcat id_mstcat"
#define MK "mk mmarka id_mmarka"
#define M2 "m2 mas id_mas2"
#define G_ "g mcharg id_mcharg"
// The fields are caption, source expression, decimals, a one-letter mark and width, as the
// parameters of NOTE_COLS show.
#define PCS6 {"Pcs", "l.pcs", 0, 'P', 6}
#define CUT6 {"Cut", "l.cut", 2, 0, 6}
#define METER(w) {"Meter", "l.meter", 2, 'M', w}
#define RATE {"Rate", "l.price", 3, 0, 10}
#define AMOUNT {"Amount", "l.amt", 2, 'A', 12}
// Cases 3 and 4 differ only in the Pcs column: NOTE_COLS(6, 0) shows whole pieces in width 6,
// NOTE_COLS(9, 2) two decimals in width 9.
#define NOTE_COLS(pcsWidth, pcsDecimals)                                                                           \
    {{"Product", "p.name"}, {"Bale No", "l.baleno"}, {"Pcs", "l.pcs", pcsDecimals, 'P', pcsWidth}, CUT6, METER(11), \
     {"F/S", "l.fressec"}, {"P.On", "l.priceon"}, RATE, AMOUNT, {"Sp.Rate", "l.sprate"}, {"Tax", "t.name"}, {"GD", "GD"}}
// The parameter changes the caption alone: under "TP" (case 11) as under "Cut" (case 12) the
// column reads l.cut.
#define JOB_COLS(cut)                                                                                                  \
    {{"Product", "p.name"}, {"Bale No", "l.baleno"}, {"Lot No.", "l.psno"}, PCS6, {cut, "l.cut", 2, 0, 6}, METER(11), \
     {"Price On", "l.priceon"}, {"Price", "l.price", 3, 0, 10}, {"GD", "GD"}}

// The first number of a row is the id that gridCase() returns, so every id it can give needs a row
// here. Sources written as %PARTY% and %METER% are placeholders that lineLayout() turns into SQL.
// In case 7 the mark 'M' sits on the %METER% column and not on "Report Meter", so only one of the
// two meter columns carries it.
const QVector<GridLayoutRow>& greyLineLayouts()
{
    // Built at the first call and kept for the whole run; lineLayout() hands out references into
    // it, which therefore stay valid.
    static const QVector<GridLayoutRow> t = {
        {1, P_ ";" T_, "",
         {{"Product", "p.name"}, {"Bale No", "l.baleno"}, {"Pcs/Than", "l.pcs", 0, 'P', 6}, {"Gross Meter", "l.gmeter", 2, 0, 11},
          {"Fold", "l.fold", 2, 0, 8}, METER(11), RATE, AMOUNT}},
        {2, T_, "", {{"Description", "l.desa"}, {"HSN/SAC", "l.hsncode"}, AMOUNT, {"GST", "t.name"}}},
        {3, P_ ";" T_, "", NOTE_COLS(6, 0)},
        {4, P_ ";" T_, "", NOTE_COLS(9, 2)},
        {5, P_ ";" M2, "",
         {{"Product", "p.name"}, {"Bale/Chalan ", "l.baleno"}, {"LOT No", "l.lotno"}, PCS6, CUT6, METER(9), {"Party", "%PARTY%"}}},
        {6, P_ ";" M2 ";" MK, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Bale/Challan", "l.baleno"}, {"Lot No", "l.psno"}, PCS6, CUT6, METER(9),
          {"Party", "m2.name"}}},
        {7, P_ ";" T_ ";" MK, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Bale No", "l.baleno"}, {"Lot No.", "l.psno"}, PCS6, CUT6,
          {"Meter", "%METER%", 2, 'M', 11}, {"Report Meter", "l.meter", 2, 0, 11}}},
        {8, P_ ";" T_ ";" MK, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"In.No/Bale", "trim(l.baleno)"}, PCS6, METER(11), RATE, AMOUNT,
          {"S.Rate", "l.sprate"}}},
        {9, P_ ";" T_ ";" MK ";" G_, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Process", "g.name"}, {"Inwd. No", "trim(l.baleno)"}, PCS6, METER(11),
          RATE, AMOUNT, {"S.Rate", "l.sprate"}}},
        {10, P_ ";" T_ ";" MK "; c mchart id_mchart; r mclr id_mclr;" G_, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Chart", "c.name"}, {"Colour", "r.name"}, {"Process", "g.name"},
          {"Inwd. No", "l.baleno"}, PCS6, CUT6, METER(11), {"GD", "GD"}}},
        {11, P_ ";" T_, "", JOB_COLS("TP")},
        {12, P_ ";" T_, "", JOB_COLS("Cut")},
        {13, P_ ";" T_, "", {{"Product", "p.name"}, {"Bale No", "l.baleno"}, PCS6, CUT6, METER(11), {"GD", "GD"}}},
        // Despatches by the FIFO method name no received line: nothing is taken from them and
        // they carry no tax category.
        {14, P_ ";" M2 ";" MK, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Lot No", "l.baleno"}, PCS6, CUT6, METER(9), {"Party", "m2.name"}}},
        {15, P_, "", {{"Product", "p.name"}, {"Bale No", "l.baleno"}, PCS6, CUT6, METER(11), {"GD", "''"}}},
        // Despatches lot by lot: the lot number in the bale column.
        {16, P_ ";" M2 ";" MK, "",
         {{"Product", "p.name"}, {"Marka", "mk.name"}, {"Lot No", "l.baleno"}, PCS6, CUT6, METER(9), {"Party", "m2.name"}},
         kLotDespatchWidths},
    };
    return t;
}

// The grid case of a voucher: the first that holds.
struct GridCase {
    int id;
    // A plain function pointer, so the conditions cannot capture: whatever depends on the voucher
    // comes in as a parameter, and the rest is read from the context or the settings. The last
    // parameter is the COSTCENTER setting.
    bool (*when)(const QString& sub, int bktype, int crdtype, bool cc);
};

// The order decides, since later rows lean on earlier ones. A PCR with crdtype 2 stops at row 2,
// one with crdtype 1 falls to row 3. A PUR under busstype 3 gets case 1 even with cost centres on.
// PJR with cost centres ends at 7, so 11 and 12 see it only without them. A PGU without cost
// centres matches nothing before the last row, which takes whatever is left.
const GridCase kGridCases[] = {
    {1, [](const QString& s, int, int, bool) { return s == u"PUR" && ctx().busstype == 3; }},
    {2, [](const QString& s, int, int crd, bool) { return in(s, "PCR PDR") && crd == 2; }},
    {3, [](const QString& s, int, int, bool cc) { return in(s, "PCR PDR") || (s == u"PIC" && !cc); }},
    {4, [](const QString& s, int k, int, bool cc) { return !cc && ((s == u"PUR" && (k == 1 || k == 2)) || s == u"PSD"); }},
    {5, [](const QString& s, int, int, bool cc) { return !cc && in(s, "PGD PGR POP"); }},
    {6, [](const QString& s, int, int, bool cc) { return cc && in(s, "PGU PGD PGR POP"); }},
    {7, [](const QString& s, int, int, bool cc) { return cc && s == u"PJR"; }},
    {8, [](const QString& s, int k, int, bool cc) { return cc && ((s == u"PUR" && k == 1) || s == u"PSD"); }},
    {9, [](const QString& s, int k, int, bool cc) {
         // A PUC with CLRDYESTK on fails here and drops to the next row, which gives it the chart
         // and colour columns of case 10.
         return cc && ((s == u"PUC" && !on("CLRDYESTK")) || s == u"PIC" || (s == u"PUR" && k == 2));
     }},
    {10, [](const QString& s, int, int, bool cc) { return cc && s == u"PUC"; }},
    {11, [](const QString& s, int, int, bool) { return s == u"PJR" && ctx().busstype == 6; }},
    {12, [](const QString& s, int, int, bool) { return s == u"PJR"; }},
    {13, [](const QString&, int, int, bool) { return true; }},
};

} // namespace

// Worked out at each call from the policy, the settings and the Cr./Dr. type box, so after one of
// them changes the grid must be rebuilt to agree with the answer.
int invshowgreyadd::gridCase() const
{
    // A fixed case wins over everything else, including fifoGrid and the subtype table.
    if (m_policy.gridCase > 0) return m_policy.gridCase;
    if (m_policy.fifoGrid) return on("COSTCENTER") ? 14 : 15;
    // The box index counts from 0 and the table from 1: the second entry gives crdtype 2 and so
    // the description lines of case 2. Other subtypes pass 0, whatever the box holds.
    const int crd = in(m_subtype, "PCR PDR") ? crdtypeBox->currentIndex() + 1 : 0;
    for (const GridCase& c : kGridCases)
        if (c.when(m_subtype, m_family.bktype, crd, on("COSTCENTER"))) return c.id;
    // The last row of the table accepts everything, so the loop has returned before this; the line
    // gives the function a result on every path.
    return 13;
}

// Case 2 has a description, HSN/SAC, an amount and a tax but no product or pieces. handOverLine()
// uses the answer to decide whether the form's name is passed on.
bool invshowgreyadd::amountOnly() const { return gridCase() == 2; }

// Fills the query options and the headings for the current case and returns the layout row. All
// three come from the same row, so the columns queried and the headings shown correspond.
const GridLayoutRow& invshowgreyadd::lineLayout(LineQueryOptions* o, QStringList* heads) const
{
    const GridLayoutRow& lay = gridLayoutRow(greyLineLayouts(), gridCase());
    // A line whose master row is gone is listed with its names blank, so that the grid and the
    // header's totals count the same lines.
    o->keepMissing = m_policy.listMissingLines;
    const bool jst3 = setting(QStringLiteral("JOBSTKTYPE")).toInt() == 3;
    const QString sub = m_subtype;
    // The two values are captured by copy because the function is stored in the options and is
    // called after this method has returned. Expressions that are not placeholders go back
    // unchanged.
    o->source = [jst3, sub](const QString& e) -> QString {
        // With JOBSTKTYPE 3 the first meter column of case 7 shows l.gmeter, while "Report Meter"
        // beside it keeps l.meter; with another type both read l.meter.
        if (e == u"%METER%") return jst3 ? QStringLiteral("l.gmeter") : QStringLiteral("l.meter");
        // A PGD adds the contact to the party, as in "Party -Contact". Each part goes through
        // ifnull because concat returns null as soon as one argument is null, which would blank
        // the party of a line without a contact.
        if (e == u"%PARTY%")
            return sub == u"PGD" ? QStringLiteral("concat(trim(ifnull(m2.name, '')), ' -', "
                                                  "trim(ifnull((select ct.name from mcont ct where ct.id = l.id_mcont), '')))")
                                 : QStringLiteral("m2.name");
        return e;
    };
    const QString masters = QString::fromLatin1(lay.masters);
    // Key and total columns fetched beside the visible ones. The sums are wrapped in ifnull so
    // that a line with an empty value adds 0.
    QString keys = QStringLiteral("l.euid, l.uid, ifnull(l.uid_buid, 0) as uid_buid, l.id_mprd, ifnull(l.pcs, 0) as tpcs, "
                                  "ifnull(l.meter, 0) as tmeter, ifnull(l.amt, 0) as tamt, l.baleno as bale");
    if (masters.contains(QLatin1String("mstcat"))) keys += QStringLiteral(", l.id_mstcat");
    if (masters.contains(QLatin1String("mmarka"))) keys += QStringLiteral(", l.id_mmarka");
    // This test looks for the key column and not the table, because the table name "mas" is too
    // short to be told apart by a text search.
    if (masters.contains(QLatin1String("id_mas2"))) keys += QStringLiteral(", l.id_mas2");
    o->extra << keys;
    *heads = gridHeads(lay);
    return lay;
}

// A snapshot of everything the choice of line screen depends on, taken when it is asked for.
LineScreenCase invshowgreyadd::lineScreenCase() const
{
    LineScreenCase c;
    c.subtype = m_subtype;
    // Must follow the same 1-based rule as gridCase(); otherwise the grid could show amount lines
    // while the screen for product lines opens.
    c.crdtype = in(m_subtype, "PCR PDR") ? crdtypeBox->currentIndex() + 1 : 0;
    c.busstype = ctx().busstype;
    c.bktype = m_family.bktype;
    c.costcenter = on("COSTCENTER");
    c.inwardList = on("INWRDLST_INSIP");
    c.costandlot = on("COSTANDLOT");
    c.greyQltForGd = setting(QStringLiteral("GREYQLTFORGD")).toInt();
    return c;
}

// Asks one question for four tables: the exists tests are joined with "or", so the server answers
// 1 or 0 in a single row. Callers tell a real link from a refused query by whether `error` was
// filled.
bool invshowgreyadd::jobLineLinked(qint64 euid, QString* error) const
{
    Connection* c = company();
    QStringList any;
    for (const char* t : {"tjbatchl", "topenl", "tgdrl", "tpucl"})
        any << QStringLiteral("exists(select 1 from %1 where uid_recuid = %2)").arg(QLatin1String(t), idText(euid));
    const QVariant v = c ? c->scalar(QStringLiteral("select ") + any.join(QStringLiteral(" or "))) : QVariant();
    // An answered query always has a value, because exists yields 0 rather than null. An invalid
    // one therefore means failure, and the line is treated as taken, which blocks a change instead
    // of letting it through unchecked.
    if (v.isValid()) return v.toInt() != 0;
    *error = c ? c->lastError() : QStringLiteral("no company connection");
    return true;
}

void invshowgreyadd::handOverLine(bool edit, HandOver& h)
{
    // -99 stands for a new line, as it stands for a new voucher in the list's openEntry().
    h.euid21 = edit ? m_lines->currentLine() : -99;
    h.invItemLimit21 = 0;
    h.callFromForm1 = this;
    h.CallFormName = amountOnly() ? objectName() : QString();
    // Reset first, since the hand-over is shared and would otherwise keep the answer of the line
    // opened before. Only an edited PJR line can set it again.
    h.EntryCrossedLinkd = false;
    if (edit && m_subtype == u"PJR") {
        QString error;
        h.EntryCrossedLinkd = jobLineLinked(h.euid21, &error);
        // The user is not told of a refused query here; the line screen just opens with the line
        // marked as linked, and the reason goes to the log.
        if (!error.isEmpty()) qWarning().noquote() << "grey entry: link query refused, the line counts as taken:" << error;
    }
}

void invshowgreyadd::lineScreenClosed(bool edit)
{
    if (edit) printareaname(QStringLiteral("invpurgretaddprd.txt"));
}

// Returns true only when the deletion went through. The checks are closures over the same locals:
// one that refuses returns true and normally leaves its message in `refusal`, which the loop at
// the end shows.
bool invshowgreyadd::deleteLine(qint64 euid, int lines)
{
    Connection* c = company();
    if (!c) return false;
    const QString key = idText(euid);
    QString refusal;
    // The line as stored: its billing, pieces, source and, outside the despatches, its pieces
    // taken further.
    qint64 buid = 0;
    Decimal pcsr;
    bool found = false;
    // Fills buid and pcsr for the checks that follow, so it has to stand before them in any list
    // of checks. It refuses when the query fails or when the line is gone, since both values would
    // then still be at their initial zero.
    const auto readLine = [&] {
        // For these subtypes the query selects a literal 0 in place of pcsr, so the pieces checks
        // let them pass.
        const bool despatch = in(m_subtype, "PGD PGR POP PGU");
        const QString sql = QStringLiteral("select ifnull(uid_buid, 0), %1 from %2 where euid = %3")
                                .arg(despatch ? QStringLiteral("0") : QStringLiteral("ifnull(pcsr, 0)"), m_family.invfll, key);
        if (c->forEachRow(sql, [&](const RawRow& r) {
                found = true;
                buid = r.integer(0);
                pcsr = r.decimal(1);
            }) < 0)
            refusal = c->lastError();
        else if (!found)
            refusal = QStringLiteral("The line is no longer stored; it was deleted meanwhile");
        return !refusal.isEmpty();
    };
    // Finds process challans whose lines point back to this one. The book is compared as well as
    // the line id, because recuid alone does not say which book the line belongs to. The message
    // lists each challan as {serial(number) Date:date}.
    const auto processChallans = [&] {
        QStringList found;
        const QString sql = QStringLiteral("select h.slno, trim(h.bn), h.date from tpopl l join tpoph h on h.uid = l.uid "
                                           "where l.id_mbook_rec = (select id_mbook from %1 where euid = %2) and l.recuid = %2 "
                                           "order by h.date, h.slno")
                                .arg(m_family.invfll, key);
        if (c->forEachRow(sql, [&](const RawRow& r) {
                found << QStringLiteral("{%1(%2) Date:%3}").arg(r.decimal(0).toString(0), QString::fromUtf8(r.bytes(1)), c8toc(QString::fromUtf8(r.bytes(2))));
            }) < 0)
            refusal = c->lastError();
        else if (!found.isEmpty())
            refusal = QStringLiteral("Process Challan Found= ") + found.join(u',');
        return !refusal.isEmpty();
    };
    // Returns true so that it can end an && chain: in `buid > 0 && text(...)` the message is set
    // only when the condition holds, and the whole expression then counts as a refusal.
    const auto text = [&](const char* t) {
        refusal = QString::fromLatin1(t);
        return true;
    };
    // The checks in their order: the first that refuses shows its message and nothing goes.
    const std::function<bool()> checks[] = {
        [&] {
            // Two or more lines pass. For the last line the box is shown right here and `refusal`
            // stays empty, so the loop adds no second message; the line stays whichever button is
            // pressed.
            if (lines > 1) return false;
            msg::show({QStringLiteral("At Least One item require in Voucher, If you want to delete complete Voucher. Please Exit "
                                      "and delete by F4"),
                       QStringLiteral("ZAV:Report"), msg::Icon::Question, msg::Buttons::YesNo, 2});
            return true;
        },
        [&] {
            if (m_subtype != u"PJR") return false;
            QString error;
            // A refused query also comes back as true, and its server message then replaces the
            // usual wording.
            if (!jobLineLinked(euid, &error)) return false;
            refusal = error.isEmpty() ? QStringLiteral("Job /Lot Linked to Batch Packing Slip") : error;
            return true;
        },
        [&] { return on("LOTPROCIN") && in(m_subtype, "PGD PIC") && processChallans(); },
        readLine,
        [&] { return buid > 0 && text("Entry Linked From Challan, Can't Delete"); },
        [&] {
            // The same vouchers that the list calls received: pieces of theirs counted in pcsr
            // have gone into a despatch, so a line with pcsr above 0 must stay.
            const bool gd = in(m_subtype, "PJR PHR") || (m_subtype == u"PUR" && m_family.bktype == 1);
            return pcsr > Decimal() && gd && text("Entry Linked in G.D., Can't Delete");
        },
        [&] { return pcsr > Decimal() && m_subtype == u"PSD" && text("Souda Linked in Purchase, Can't Delete"); },
        [] { return !msg::confirm(QStringLiteral("Are Sure to Delete Entry"), QStringLiteral("ZAV:Report"), true); },
    };
    // A despatch that names no received line: any line may go, alone, and nothing is given back.
    const std::function<bool()> plain[] = {readLine, checks[4], checks[7]};
    // Shared by both ways of deleting. It shows the error itself, so the callers only pass the
    // result on.
    const auto release = [&] {
        const GreyRemoval r = releaseLine(m_family, euid);
        if (!r.ok) msg::error(r.error);
        return r.ok;
    };
    if (m_policy.plainLineDelete || m_policy.releasedLineDelete) {
        // The plain list borrows entries 4 (billed) and 7 (confirmation) of the full list by
        // position, counted from 0. Inserting or moving a check above them changes what this
        // branch tests.
        for (const auto& check : plain) {
            if (!check()) continue;
            if (!refusal.isEmpty()) msg::error(refusal);
            return false;
        }
        // Lot by lot the line gives its pieces back and takes its piece rows, in one transaction.
        if (m_policy.releasedLineDelete) return release();
        // Removes the one row and touches nothing else. A negative result is a refusal by the
        // server.
        if (c->exec(QStringLiteral("delete from %1 where euid = %2").arg(m_family.invfll, key)) < 0) {
            msg::serverError(c->lastError());
            return false;
        }
        return true;
    }
    // Stops at the first refusal, so the confirmation, being last, is asked only when nothing else
    // stands in the way.
    for (const auto& check : checks) {
        if (!check()) continue;
        if (!refusal.isEmpty()) msg::error(refusal);
        return false;
    }
    return release();
}
