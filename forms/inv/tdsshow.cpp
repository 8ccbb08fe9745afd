/*
 * Shows one TDS challan at a time from a list held in a local result set, with its lines in a grid
 * and two totals below. readChallans fills the head set and m_uids in the same order, and
 * showVoucher relies on that to turn m_invuid into a row of the set. Add, edit and delete each
 * check the user's right, do their work, reread the list, choose the challan to stand on and call
 * showVoucher. The entry screen gets its challan through the shared hand-over record, which must
 * be filled before runScreen. showTdsChallanLines is a free function because the entry screen
 * fills its own grid with it.
 */
#include "tdsshow.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "tdschallans.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

const QString kHead = QStringLiteral("head");
const QString kLines = QStringLiteral("tdsChDetail");

Connection* company() { return Connection::get(ctx().compcn); }

// A blank stored date gives an empty text and never reaches c8toc.
QString shownDate(const QString& d8) { return d8.trimmed().isEmpty() ? QString() : c8toc(d8.trimmed()); }

// Heading and result-set column of the lines grid.
struct LineCol {
    const char* heading;
    // Names both the column made in the local set and the field the grid reads from it, so the two
    // can't differ.
    const char* field;
    int width;
};
// The order here must match the `texts` array in showTdsChallanLines, which is bound by position.
// A column added, moved or removed in one place needs the same change in the other.
const LineCol kLineCols[] = {{"Deductee", "deductee", 230}, {"Cr Amt", "cramt", 85},  {"Cr Date", "crdate", 78},
                             {"TDS", "tdsamt", 70},         {"Srch", "surcharge", 55}, {"E Cess", "cess", 60},
                             {"Interest", "interest", 60},  {"Penalty", "penalty", 60}, {"Other", "other", 55},
                             {"Tot TDS", "tds", 75},        {"TDS Rate", "tdsrate", 60}, {"Remark", "remark", 50},
                             {"Contra", "contra", 45},      {"A/c", "account", 150}};

} // namespace

TdsLinesShown showTdsChallanLines(mygrid* grid, const QString& alias, qint64 uid, bool withNature)
{
    TdsLinesShown out;
    QVector<Column> cols;
    // Amounts and dates go in as finished texts, so these columns are Text even where they show
    // figures.
    for (const LineCol& c : kLineCols) cols.push_back({QLatin1String(c.field), Kind::Text, 120, 0});
    // The line's id comes after the shown columns. It is bound last below and is left out of the
    // grid's fields.
    cols.push_back({QStringLiteral("euid"), Kind::Integer, 10, 0});
    ResultSet* r = local::create(alias, cols);
    Connection* c = company();
    // With a uid of 0, or without a connection or local set, nothing is read: the totals stay zero
    // and the grid is still given its columns.
    if (uid > 0 && c && r) {
        // The LEFT JOINs keep a line whose account, TDS setup, nature or contra account has no
        // row, so that it is still listed and counted in the totals.
        const QString sql =
            QStringLiteral("SELECT l.euid, m.name, t.id_mas, n.name, l.cramt, l.crdate, l.tdsamt, l.surcharge, l.cess, l.interest, "
                           "l.penalty, l.other, l.tds, l.tdsrate, l.remark, l.iscontradr, d.name "
                           "FROM tdsl l LEFT JOIN mas m ON m.id = l.id_mas LEFT JOIN mastds t ON t.id_mas = l.id_mas "
                           "LEFT JOIN mtdsnt n ON n.id = t.id_mtdsnt LEFT JOIN mas d ON d.id = l.id_masdr "
                           "WHERE l.uid = %1 ORDER BY l.euid")
                .arg(idText(uid));
        RowInserter in(r);
        const int read = c->forEachRow(sql, [&](const RawRow& row) {
            auto s = [&](unsigned i) { return QString::fromUtf8(row.bytes(i)).trimmed(); };
            auto n = [&](unsigned i, int d) { return row.decimal(i).toString(d); };
            QString who = s(1);
            if (withNature) {
                // Column 2 is null when the account has no mastds row, column 3 when no nature is
                // found. An account ABC without setup shows as "**ABC -Err"; one with setup but no
                // matching nature shows as "ABC -Err".
                const QString nature = row.isNull(3) ? QStringLiteral("-Err") : s(3);
                who = (row.isNull(2) ? QStringLiteral("**") : QString()) + who + u' ' + nature;
            }
            const QString texts[] = {who,     n(4, 2),  shownDate(s(5)), n(6, 2),  n(7, 2),  n(8, 2),
                                     n(9, 2), n(10, 2), n(11, 2),        n(12, 2), n(13, 2), s(14),
                                     row.integer(15) == 1 ? QStringLiteral("Y") : QString(), s(16)};
            int col = 0;
            for (const QString& t : texts) in.bindValue(col++, t);
            // After the loop `col` stands just past the shown texts, which is the position of
            // euid.
            in.bindValue(col, row.integer(0));
            in.step();
            // One euid goes in for each row put in the set, in the same order, so a caller can use
            // a grid row as an index into this list.
            out.euids << row.integer(0);
            // The totals add the decimals as read, not the two-place texts made for the grid.
            out.credit = out.credit + row.decimal(4);
            out.deposit = out.deposit + row.decimal(12);
        });
        in.finish();
        // A negative count marks a failed read. It is logged without a message to the user, and
        // the grid setup below still runs.
        if (read < 0) qWarning().noquote() << "TDS challan lines: read failed:" << c->lastError() << sql;
    }
    QStringList fields, headings, widths;
    for (const LineCol& lc : kLineCols) {
        fields << QLatin1String(lc.field);
        headings << QLatin1String(lc.heading);
        widths << QString::number(lc.width);
    }
    // Source, column count, headings and widths are all set before my_init. They come from
    // kLineCols in one order, so heading, width and field stay in step.
    grid->setRowSource(alias, fields);
    grid->cols = int(fields.size());
    grid->colsheading = headings.join(u',');
    grid->colswidth = widths.join(u',');
    grid->my_init();
    return out;
}

tdsshow::tdsshow(QWidget* parent) : VoucherList(QStringLiteral("tdsshow"), parent)
{
    plainModalScreen(this);
    setWindowTitle(QStringLiteral("TDS"));
    auto* top = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("TDS Challan"), this);
    heading->setObjectName(QStringLiteral("lblheading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignHCenter);
    top->addWidget(heading);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    QWidget* info = FieldBoard::addPage(m_pages, QStringLiteral("Header Info"));
    pairGridSpacing(static_cast<QGridLayout*>(info->layout()));
    // These names are the keys under which showVoucher puts the values, so a field renamed here
    // must be renamed there too.
    for (const auto& [name, caption] : {std::pair{"slno", "Serial No."}, {"date", "Date"}, {"challanno", "Challan No"},
                                        {"chdate", "Challan Date"}, {"chqno", "Chq. No"}, {"chqdt", "Chq Date"},
                                        {"bsrcode", "BSR Code"}, {"chbank", "Bank Name"}, {"branch", "Branch"}})
        m_board.add(info, QLatin1String(name), QLatin1String(caption), 3);
    {
        auto* g = static_cast<QGridLayout*>(info->layout());
        // The empty row after the last field takes the spare height and keeps the fields together
        // at the top.
        g->setRowStretch(g->rowCount(), 1);
    }
    auto* details = new QWidget(m_pages);
    auto* dl = new QVBoxLayout(details);
    dl->setContentsMargins(2, 2, 2, 2);
    m_grid = new mygrid(QStringLiteral("grdlines"), details);
    dl->addWidget(m_grid, 1);
    m_pages->addTab(details, QStringLiteral("Details"));
    top->addWidget(m_pages, 1);

    auto* totals = new QHBoxLayout;
    auto total = [&](const QString& caption, const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
        totals->addWidget(new QLabel(caption, this));
        totals->addWidget(l);
        return l;
    };
    totals->addStretch(1);
    m_credit = total(QStringLiteral("Credit Total"), "lblcredit");
    m_deposit = total(QStringLiteral("Deposite Total"), "lbldeposit");
    top->addLayout(totals);
    top->addWidget(commandBar);
    findPage->hide();
    btnPrint->hide();

    ownCommandBar([this] { addChallan(); }, [this] { editChallan(); }, [this] { deleteChallan(); });
    resize(1280, 620);
}

tdsshow::~tdsshow()
{
    // The local sets go by fixed names and are not members, so they have to be released by name
    // here.
    for (const QString& n : {kHead, kLines}) local::unUSE(n);
}

// Refills the head set and m_uids together. If the read fails, m_uids stays empty and no challan
// counts as shown. Load alone asks for the working year; the rereads after add, edit and delete
// take the challans of all years.
void tdsshow::readChallans(bool yearOnly)
{
    const QString where = yearOnly ? QStringLiteral("WHERE `date` BETWEEN %1 AND %2 ").arg(sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)))
                                   : QString();
    m_uids.clear();
    // The uid closes the sort, so challans with the same date and serial keep a fixed order from
    // one read to the next.
    if (read(QStringLiteral("SELECT * FROM tdsh %1ORDER BY `date`, slno, uid").arg(where), kHead))
        if (ResultSet* h = local::find(kHead))
            for (h->first(); !h->eof(); h->skip()) m_uids << h->integer(QStringLiteral("uid"));
    setSteppingOrder(m_uids);
}

void tdsshow::Load()
{
    readChallans(true);
    // Any value below 1 means no challan to shown(), so -99 is the starting state before the last
    // one is asked for.
    m_invuid = -99;
    getuid(QStringLiteral("LST"));
    showVoucher();
}

// A positive uid is not enough: it must also be in the list last read, which is what stops editing
// or deleting a challan that has since gone.
bool tdsshow::shown() const { return m_invuid > 0 && m_uids.contains(m_invuid); }

// Clears the fields first, so a challan that is not in the list leaves a blank header, an empty
// grid and zero totals.
void tdsshow::showVoucher()
{
    m_board.clear();
    ResultSet* h = local::find(kHead);
    const qsizetype at = m_uids.indexOf(m_invuid);
    // List positions count from 0 and set rows from 1. With uids 7, 9, 12 and m_invuid 9, `at` is
    // 1 and the set goes to row 2.
    const bool any = h && at >= 0 && h->go(int(at) + 1);
    if (any) {
        auto t = [h](const char* col) { return h->text(QLatin1String(col)).trimmed(); };
        m_board.put(QStringLiteral("slno"), numOf(h->value(QStringLiteral("slno"))).toString(0));
        for (const char* d : {"date", "chdate", "chqdt"}) m_board.put(QLatin1String(d), shownDate(t(d)));
        for (const char* f : {"challanno", "chqno", "bsrcode", "chbank", "branch"}) m_board.put(QLatin1String(f), t(f));
    }
    const TdsLinesShown lines = showTdsChallanLines(m_grid, kLines, any ? m_invuid : 0, true);
    m_credit->setText(lines.credit.toString(2));
    m_deposit->setText(lines.deposit.toString(2));
}

QString tdsshow::creditTotal() const { return m_credit->text(); }
QString tdsshow::depositTotal() const { return m_deposit->text(); }

// True means that the entry screen was run, not that a challan was saved. The last challan of the
// reread list is shown afterwards in either case.
bool tdsshow::addChallan()
{
    if (!getrights(ctx().usercd, commandMenu(), rightslv::kAdd)) return false;
    HandOver& h = handover();
    h.uid21 = 0;
    h.addmode21 = true;
    runScreen(QStringLiteral("forms\\inv\\tdsshowadd"));
    readChallans(false);
    getuid(QStringLiteral("LST"));
    showVoucher();
    return true;
}

bool tdsshow::editChallan()
{
    if (!shown()) return false;
    if (!getrights(ctx().usercd, commandMenu(), rightslv::kEditAlt)) return false;
    // Kept in a local because the entry screen and the reread come between, and the same challan
    // is to be shown again after them.
    const qint64 challan = m_invuid;
    HandOver& h = handover();
    h.uid21 = challan;
    h.addmode21 = false;
    runScreen(QStringLiteral("forms\\inv\\tdsshowadd"));
    readChallans(false);
    // A challan left without lines is gone: nothing is shown.
    m_invuid = challan;
    showVoucher();
    return true;
}

bool tdsshow::deleteChallan()
{
    if (!shown()) return false;
    if (!getrights(ctx().usercd, commandMenu(), rightslv::kDelete)) return false;
    if (!msg::confirm(QStringLiteral("Are you sure to delete this Challan"), QStringLiteral("Confirm"), true)) return false;
    const qint64 doomed = m_invuid;
    const qsizetype at = m_uids.indexOf(doomed);
    // The neighbour is chosen from the old list, before the reread drops the deleted uid. With 7,
    // 9, 12, deleting 9 moves to 12 and deleting 12 moves back to 9; deleting the sole challan
    // gives -99.
    const qint64 then = at + 1 < m_uids.size() ? m_uids[at + 1] : at > 0 ? m_uids[at - 1] : -99;
    const bool done = deleteTdsChallan(doomed);
    readChallans(false);
    // When the delete did not succeed, the screen stays on the same challan.
    m_invuid = done ? then : doomed;
    // Covers the -99 case and a neighbour that is not in the new list.
    if (!m_uids.contains(m_invuid)) getuid(QStringLiteral("FST"));
    showVoucher();
    return done;
}

void registerTdsshowScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\tdsshow"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<tdsshow>();
        // Load runs before the screen is handed out, so it opens with its list read and a challan
        // chosen.
        s->Load();
        return s;
    });
}
