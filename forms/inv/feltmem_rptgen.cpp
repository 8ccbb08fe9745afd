/*
 * Shows one memo report at a time, header fields above a grid of its lines, and offers adding,
 * deleting, finding and writing it out. m_invuid names the shown report; adding and deleting set
 * it here, and showVoucher then reads header and lines anew into two named local sets. The totals
 * are summed from the line set, so they follow what the grid shows. The workbook is built apart
 * from the screen by buildMemoReport, which reads the report again by its uid.
 */
#include "feltmem_rptgen.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "feltmemo.h"
#include "felt_invgen.h"
#include "feltmem_rptgenadd.h"
#include "handover.h"
#include "keycodes.h"
#include "listfilters.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kHead = QStringLiteral("memohead");
const QString kLines = QStringLiteral("memolnsdesp");
const QString kMenu = QStringLiteral("fltrptadd");
const QString kErrorTitle = QStringLiteral("ZAV::Error");

QGroupBox* area(QWidget* parent, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    // A layout created with the group box as parent installs itself there, and the constructor
    // relies on items->layout() being this grid.
    new QGridLayout(g);
    return g;
}

// Zero becomes an empty cell in the workbook; other amounts stay decimals.
QVariant amount(const Decimal& d) { return d.isZero() ? QVariant(QString()) : QVariant::fromValue(d); }

} // namespace

feltmem_rptgen::feltmem_rptgen(QWidget* parent) : VoucherList(QStringLiteral("feltmem_rptgen"), parent)
{
    setWindowTitle(QStringLiteral("Felt Finish Party Report"));
    auto* top = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Felt Finish Party Report"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignHCenter);
    m_board.adopt(QStringLiteral("heading"), heading);
    top->addWidget(heading);

    QGroupBox* header = area(this, QStringLiteral("Invoice Header"));
    m_board.add(header, QStringLiteral("date"), QStringLiteral("Date"), 3);
    m_board.add(header, QStringLiteral("rptno"), QStringLiteral("Report No."), 3);
    m_board.add(header, QStringLiteral("party"), QStringLiteral("Party"), 3);
    top->addWidget(header);
    QGroupBox* items = area(this, QStringLiteral("Item Information"));
    m_grid = new mygrid(QStringLiteral("ilns"), items);
    static_cast<QGridLayout*>(items->layout())->addWidget(m_grid, 0, 0);
    top->addWidget(items, 1);
    QGroupBox* footer = area(this, QStringLiteral("FOOTER"));
    for (const auto& [name, caption] : {std::pair{"totchallans", "Tot.Challans"}, {"totpcs", "Total Than"}, {"totamt", "Total Amount"}})
        m_board.add(footer, QLatin1String(name), QLatin1String(caption), 3)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(footer);

    const FindArea finds = buildFindArea(findPage, {{"txtfinddate", txt::Type::Date, "Search By Date", "btnFindDate"},
                                                    {"txtfindno", txt::Type::Number, "Search By Inv.No", "btnFindNumber"}});
    findDate = finds.boxes[0];
    findNumber = finds.boxes[1];
    btnFindDate = finds.buttons[0];
    btnFindNumber = finds.buttons[1];
    top->addWidget(findPage);
    top->addWidget(commandBar);

    btnAdd->setText(QStringLiteral("&Add (F2)"));
    btnEdit->setText(QStringLiteral("&Edit (F3)"));
    // Reports cannot be changed here: the button is hidden and disabled, and F3 has no entry in
    // the key table below.
    btnEdit->hide();
    btnEdit->setEnabled(false);
    btnDelete->setText(QStringLiteral("&Del (F4)"));
    btnFirst->setText(QStringLiteral("&First"));
    btnLast->setText(QStringLiteral("&Last"));
    btnPrev->setText(QStringLiteral("Pre&v. (Pg.Up)"));
    btnNext->setText(QStringLiteral("&Next (Pg.Dn)"));
    btnPrint->setText(QStringLiteral("&Report"));
    btnExit->setText(QStringLiteral("E&xit"));
    connect(btnAdd, &QPushButton::clicked, this, [this] { addReport(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { deleteReport(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { writeReport(); });
    connect(btnFindDate, &QPushButton::clicked, this, [this] { findByDate(); });
    connect(btnFindNumber, &QPushButton::clicked, this, [this] { findByNumber(); });
    connect(m_grid, &mygrid::rowChanged, this, [this](int) { totals(); });

    // Each key asks the same condition as its button, so a disabled button also stops its key.
    setKeyTable({
        {keycode::F2, [this] { return btnAdd->isEnabled(); }, [this] { addReport(); }},
        {keycode::F4, [this] { return btnDelete->isEnabled(); }, [this] { deleteReport(); }},
        {keycode::PgUp, [this] { return btnPrev->isEnabled(); }, [this] { step(QStringLiteral("PRV")); }},
        {keycode::PgDn, [this] { return btnNext->isEnabled(); }, [this] { step(QStringLiteral("NXT")); }},
    });
    resize(1000, 620);
}

feltmem_rptgen::~feltmem_rptgen()
{
    for (const QString& n : {kHead, kLines}) local::unUSE(n);
}

void feltmem_rptgen::Load()
{
    m_book = handover().bkcode21.trimmed().toLongLong();
    // The book must be known before stepping is set up, and showVoucher comes last because it
    // draws the report m_invuid names.
    setStepping(QStringLiteral("Gettfrpt_RecordNo"), m_book);
    getuid(QStringLiteral("LST"));
    showVoucher();
}

// When no row has the uid, the board gets empty texts and the lines are read for report 0. The
// lines are loaded before the grid is set up and before totals, which sums them.
void feltmem_rptgen::showVoucher()
{
    read(QStringLiteral("select * from tfrpt where uid = %1").arg(idText(m_invuid)), kHead);
    ResultSet* head = local::find(kHead);
    const bool shown = head && head->first();
    auto col = [&](const char* c) { return shown ? head->text(QLatin1String(c)).trimmed() : QString(); };
    const QDate date = c8tod(col("date"));
    const QString rptno = shown ? numOf(head->value(QStringLiteral("rptno"))).toString(0) : QString();
    m_board.put(QStringLiteral("rptno"), rptno);
    m_board.put(QStringLiteral("date"), shown ? dtoc(date) : QString());
    m_board.put(QStringLiteral("party"),
                shown ? one(QStringLiteral("select name from mas where id = %1").arg(idText(col("id_mas").toLongLong()))).trimmed() : QString());
    if (shown) {
        findDate->setValue(date);
        findNumber->setValue(QVariant::fromValue(Decimal::fromString(rptno)));
    }
    if (!read(memoLinesSql(shown ? m_invuid : 0), kLines)) read(memoLinesSql(0), kLines);
    m_grid->setRowSource(kLines, QString::fromLatin1(kMemoLineFields).split(u','));
    m_grid->cols = 7;
    m_grid->colsheading = QString::fromLatin1(kMemoLineHeadings);
    m_grid->colswidth = QString::fromLatin1(kMemoLineWidths);
    m_grid->my_init();
    totals();
}

void feltmem_rptgen::totals()
{
    const LineSums s = lineSums(kLines);
    m_board.put(QStringLiteral("totchallans"), QString::number(s.count));
    m_board.put(QStringLiteral("totpcs"), s.pcs.toString(2));
    m_board.put(QStringLiteral("totamt"), s.amount.toString(2));
}

bool feltmem_rptgen::addReport()
{
    if (!getrights(ctx().usercd, kMenu, rightslv::kAdd)) return false;
    HandOver& h = handover();
    h.bkcode21 = QString::number(m_book);
    h.uid21 = -90;
    h.addmode21 = true;
    h.showrun = true;
    // Presetting the shown report brings an abandoned entry back to it, because feltmem_rptgenadd
    // writes currentUid21 only for a saved report that it keeps. From report 41, giving up returns
    // to 41, and saving 42 shows 42.
    h.currentUid21 = m_invuid;
    runScreen(QStringLiteral("forms\\inv\\feltmem_rptgenadd"));
    m_invuid = handover().currentUid21;
    showVoucher();
    return true;
}

bool feltmem_rptgen::deleteReport()
{
    if (!getrights(ctx().usercd, kMenu, rightslv::kDelete)) return false;
    if (!headShown(*this, kHead)) return false;
    const qint64 doomed = m_invuid;
    // The neighbour has to be looked up while the report still exists, since its place in the
    // order is gone after the deletion.
    const qint64 previous = voucherBefore(*this);
    if (memoReportBilled(doomed) == 1) {
        msg::error(QStringLiteral("Cant Delete, Converted into Bill "), kErrorTitle);
        return false;
    }
    if (!msg::confirm(QStringLiteral("Are Sure to Delete the Bill"), QStringLiteral("ZAV:Report"), true)) return false;
    const FeltResult r = deleteMemoReport(doomed);
    if (!r.ok) {
        // A refusal carries its own reason for the user; any other failure is shown as a server
        // error. Either way the screen is read again, with m_invuid still on the same report.
        if (r.refused) msg::error(r.message, kErrorTitle);
        else msg::serverError(r.message);
        showVoucher();
        return false;
    }
    // Getting the doomed uid back means there was no other report to go to, and the deleted uid
    // must not stay in m_invuid. Deleting 41 with 38 before it shows 38; deleting a lone 41 leaves
    // -99.
    m_invuid = previous == doomed ? -99 : previous;
    showVoucher();
    return true;
}

bool feltmem_rptgen::showMatch(const QString& match, const QString& notFound)
{
    // The sort order settles which report comes first when several match, such as two reports of
    // one date: the one with the lower rptno.
    return showFirstOf(QStringLiteral("tfrpt"), m_book, match, notFound,
                       [](const QString& text) { msg::show({text, QStringLiteral("ZAV:Error"), msg::Icon::None, msg::Buttons::Ok}); },
                       QStringLiteral("`date`, rptno, uid"));
}

bool feltmem_rptgen::findByDate() { return showMatch(dateMatch(findDate), QStringLiteral("Date Not Found")); }

bool feltmem_rptgen::findByNumber() { return showMatch(yearNumberMatch(findNumber, "rptno"), QStringLiteral("Invoice Not Found")); }

bool feltmem_rptgen::writeReport()
{
    // Nothing to write while no report is shown.
    if (!headShown(*this, kHead)) return false;
    // The workbook is kept in a member so that report() can still give it out after this method
    // returns.
    m_rep = std::make_unique<xmlobj>();
    if (!buildMemoReport(m_invuid, *m_rep)) return false;
    return m_rep->xmlshow();
}

bool buildMemoReport(qint64 report, xmlobj& rep)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    QDate date;
    qint64 rptno = 0;
    (void)c->forEachRow(QStringLiteral("SELECT `date`, CAST(rptno AS SIGNED) FROM tfrpt WHERE uid = %1").arg(idText(report)),
                        [&](const RawRow& r) {
                            date = c8tod(QString::fromUtf8(r.bytes(0)));
                            rptno = r.integer(1);
                        });
    const MemoSheet s = readMemoSheet(report);
    if (!s.ok) {
        msg::serverError(s.error);
        return false;
    }
    const int fixed = 5;
    // With three processes there are eight columns: indexes 0 to 4 are fixed, and 5 to 7 belong to
    // the processes in the order of the sheet.
    const int cols = fixed + int(s.processes.size());
    // Assigning a fresh object drops the headings and rows the caller's workbook may already have
    // had.
    rep = xmlobj();
    rep.nocolums = cols;
    rep.colhdngrows = 2;
    rep.pgorient = QStringLiteral("Landscape");
    rep.page = 9;
    rep.pagelmt = 52;
    rep.autofitcols = true;
    rep.pg_varclear();
    const QStringList headings{QStringLiteral("Party Name"), QStringLiteral("Address"), QStringLiteral("Inward No"),
                               QStringLiteral("Outward No"), QStringLiteral("Total Than")};
    QHash<qint64, int> columnOf;
    for (int i = 0; i < cols; ++i) {
        rep.colidx.append({QString::number(i + 1), QStringLiteral("150")});
        if (i < fixed) {
            rep.colhdng1[i] = headings[i];
            continue;
        }
        const MemoSheet::Process& p = s.processes[i - fixed];
        rep.colhdng1[i] = p.name;
        // The rate stands in the second heading row under the process name, padded to six places:
        // 2.5 becomes two spaces and 2.50.
        rep.colhdng2[i] = p.rate.toString(2).rightJustified(6, u' ');
        columnOf.insert(p.id, i);
    }
    rep.hdng = QStringLiteral("Felt Finish Report ");
    rep.hdng1 = QStringLiteral("Report No. ") + QString::number(rptno).rightJustified(10, u' ') + QString(30, u' ') +
                QStringLiteral(" Date : ") + dtoc(date);
    rep.pg_head();
    QVector<Decimal> totals(s.processes.size());
    QStringList styles;
    // The party, address and two number columns take the text style; Total Than and the process
    // columns take the number style.
    for (int i = 0; i < cols; ++i) styles << (i < 4 ? QStringLiteral("Lgr-Str_Cell3") : QStringLiteral("Lgr-No_Cell4"));
    for (const MemoSheet::Line& l : s.lines) {
        QVariantList row{l.party, l.address, l.inward, l.outward, amount(l.pcs)};
        for (int i = fixed; i < cols; ++i) row << QString();
        // The same quantity goes into Total Than and into the column of the line's process. 12
        // than of the second process fill indexes 4 and 6, and totals[1] grows by 12.
        if (const auto it = columnOf.constFind(l.process); it != columnOf.constEnd()) {
            row[*it] = amount(l.pcs);
            totals[*it - fixed] += l.pcs;
        }
        rep.writeLine(row, styles);
    }
    Decimal all;
    QVariantList total{QStringLiteral("Total"), QString(), QString(), QString(), QString()};
    for (const Decimal& t : totals) {
        all += t;
        total << amount(t);
    }
    // Index 4 was left empty when the row was started, since the grand total is known only after
    // the process totals are summed.
    total[4] = amount(all);
    QStringList heading;
    for (int i = 0; i < cols; ++i) heading << QStringLiteral("Str_Colh2-B");
    rep.writeLine(total, heading);
    return true;
}

void registerFeltMemoScreens()
{
    registerScreen(QStringLiteral("forms\\inv\\feltmem_rptgen"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<feltmem_rptgen>();
        s->Load();
        return s;
    });
    // addReport opens the entry by its registered name, so that screen is registered along with
    // this one.
    registerFeltmemRptgenaddScreen();
    registerFeltInvgenScreen();
}
