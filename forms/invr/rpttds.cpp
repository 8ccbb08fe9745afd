/*
 * Builds three screens for tax deducted at source on a common ReportScreen base: a deposit listing
 * with its summary, a 26Q workbook filled from a template, and a register of deductions that can
 * also generate challans. In each, run() reads rows for the chosen dates first and ends with
 * Failed when the reader reports an error. The two listing screens then call startReport(), which
 * has to precede the row and total writers because it sets the column count, and finish in
 * showReport(). The 26Q screen instead fills a template copy and moves it to a name of its own.
 */
#include "rpttds.h"
#include "lbl.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "resultset.h"
#include "rights.h"
#include "daterange.h"
#include "dates.h"
#include "msg.h"
#include "registry.h"
#include "screens.h"
#include "tempfiles.h"
#include "xlmodel.h"
#include "xlobj.h"
#include "xmlwriter.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QListWidget>

namespace {

// Wraps the number in a variant so that amounts and texts can stand side by side in one list of
// cells.
QVariant amount(const Decimal& d) { return QVariant::fromValue(d); }
// dd/mm/yyyy of a stored YYYYMMDD text; empty for an empty one.
QString dmy(const QString& stored) { return stored.trimmed().isEmpty() ? QString() : c8toc(stored); }

ReportScreen::Options depositOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("rpttdsdeposit");
    o.caption = QStringLiteral("TDS Deposited");
    return o;
}

ReportScreen::Options returnOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("rpttds_26q");
    o.caption = QStringLiteral("TDS 26Q");
    // This screen has a single action, so the second button is left out and run() ignores its
    // argument.
    o.printButton = false;
    return o;
}

// A total line in the writer's bold bordered style over all columns: the sums in their columns
// (1-based), and a caption in column 1 with a style code of its own when one is given.
void totalLine(xmlobj& rep, const QList<int>& columns, const QList<Decimal>& sums, const QVariant& caption = {},
               const QString& captionCode = {})
{
    // The row starts as empty cells, one per report column, so columns without a sum stay blank.
    // rep.nocolums must already be set and be at least 1, because cell 0 is written in each case.
    QVariantList cells(rep.nocolums);
    QStringList codes(rep.nocolums, QStringLiteral("Footer"));
    cells[0] = caption;
    if (!captionCode.isEmpty()) codes[0] = captionCode;
    // The shorter list sets the number of sums written. Columns count from 1 and cells from 0, so
    // a sum for column 5 lands in cells[4]. A sum for column 1 would replace the caption; the
    // callers here start at column 4 or later.
    for (int i = 0; i < columns.size() && i < sums.size(); ++i) cells[columns[i] - 1] = amount(sums[i]);
    rep.writeLine(cells, codes);
}

} // namespace

// ---- TDS Deposited ---------------------------------------------------------------------------

rpttdsdeposit::rpttdsdeposit(QWidget* parent) : ReportScreen(depositOptions(), parent)
{
    viewButton()->setObjectName(QStringLiteral("cmdView"));
    viewButton()->setText(QStringLiteral("Register"));
    // The base's second button serves the summary; nothing here goes to a printer.
    printButton()->setObjectName(QStringLiteral("cmdSumm"));
    printButton()->setText(QStringLiteral("&Summary"));
    exitButton()->setObjectName(QStringLiteral("cmdExit"));
}

// The flag picks both the reader and the writer: true for the register, false for the summary.
// When a reader fails, the method returns before m_rep is touched, so report() still gives what
// the previous run left there.
ReportScreen::Outcome rpttdsdeposit::run(bool view)
{
    QString why;
    if (view) {
        std::vector<TdsDepositLine> lines;
        if (!readTdsDeposits(ctx().compcn, fromDate(), toDate(), &lines, &why)) {
            msg::serverError(why);
            return Outcome::Failed;
        }
        writeRegister(lines);
    } else {
        std::vector<TdsDepositSum> sums;
        if (!readTdsDepositSummary(ctx().compcn, fromDate(), toDate(), &sums, &why)) {
            msg::serverError(why);
            return Outcome::Failed;
        }
        writeSummary(sums);
    }
    // An empty range still gives its head, heading row and total line.
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Sets up m_rep for either layout. The column count comes from heads, and widths must be at least
// as long, since it is read by the same index. Both writers call this before their first row, as
// totalLine() sizes its cells from that count.
void rpttdsdeposit::startReport(const QString& title, const QStringList& heads, const QList<int>& widths)
{
    xmlobj& rep = m_rep;
    rep.nocolums = int(heads.size());
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Landscape");
    rep.autofitcols = true;
    rep.pg_varclear();
    for (int i = 0; i < heads.size(); ++i) {
        // colidx takes the column number counted from 1, as text together with the width, while
        // colhdng1 is indexed from 0. The first heading is therefore entry 0 but column "1".
        rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
        rep.colhdng1[i] = heads[i];
    }
    rep.hdng = title;
    rep.hdng1 = QStringLiteral("From :") + dtoc(fromDate()) + QStringLiteral(" Upto ") + dtoc(toDate());
    rep.pg_head();
}

// Writes one row per deposit line, a subtotal after each run of equal challan numbers and a grand
// total at the end. The lines of one challan must arrive next to each other: a number that comes
// back later would get a second subtotal.
void rpttdsdeposit::writeRegister(const std::vector<TdsDepositLine>& lines)
{
    startReport(QStringLiteral("TDS Deposited Details"),
                {QStringLiteral("Party Name"), QStringLiteral("PAN"), QStringLiteral("TDS Rate"), QStringLiteral("Credit Date"),
                 QStringLiteral("Credit Amt"), QStringLiteral("TDS"), QStringLiteral("Interest"), QStringLiteral("Penalty\nOther"),
                 QStringLiteral("Total"), QStringLiteral("Challan Date"), QStringLiteral("Challan No"), QStringLiteral("BSR CODE"),
                 QStringLiteral("Nature")},
                {150, 70, 35, 55, 70, 55, 45, 45, 45, 60, 30, 30, 30});
    // Both lists keep the order credit amount, TDS, interest, penalty and other, total. That order
    // has to match the values array below and columns 5 to 9 of the total lines.
    QList<Decimal> challan(5), grand(5);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TdsDepositLine& l = lines[i];
        m_rep.writeLine({l.party, l.pan, amount(l.rate), dmy(l.crdate), amount(l.cramt), amount(l.tdsamt), amount(l.interest),
                         amount(l.penaltyOther), amount(l.tds), dmy(l.chdate), l.challanno, l.bsrcode, l.nature});
        // l.tdsamt is the amount under the heading TDS, while l.tds is the one under Total.
        const Decimal values[] = {l.cramt, l.tdsamt, l.interest, l.penaltyOther, l.tds};
        for (int k = 0; k < 5; ++k) {
            challan[k] += values[k];
            grand[k] += values[k];
        }
        // Lines of one challan number share a subtotal; lines without a number get none.
        const QString number = l.challanno.trimmed();
        // The size test stands first so that lines[i + 1] is not read past the end. With the
        // numbers 12, 12, 15 the flag is false for the first line and true for the second and
        // third, which gives one subtotal for 12 and one for 15.
        const bool last = i + 1 == lines.size() || lines[i + 1].challanno.trimmed() != number;
        if (last) {
            if (!number.isEmpty()) totalLine(m_rep, {5, 6, 7, 8, 9}, challan);
            // The reset happens even when no subtotal was printed. Otherwise the amounts of lines
            // without a number would run into the subtotal of the next challan.
            challan = QList<Decimal>(5);
        }
    }
    // The grand total also covers the lines without a challan number, so it can be larger than the
    // sum of the printed subtotals.
    totalLine(m_rep, {5, 6, 7, 8, 9}, grand);
}

// Writes the rows as the reader delivers them, without groups or subtotals.
void rpttdsdeposit::writeSummary(const std::vector<TdsDepositSum>& sums)
{
    startReport(QStringLiteral("TDS Deposited Summary"),
                {QStringLiteral("Party Name"), QStringLiteral("PAN"), QStringLiteral("TDS Rate"), QStringLiteral("Credit Amt"),
                 QStringLiteral("Total TDS")},
                {150, 70, 35, 70, 70});
    Decimal cramt, tds;
    for (const TdsDepositSum& s : sums) {
        m_rep.writeLine({s.party, s.pan, amount(s.rate), amount(s.cramt), amount(s.tds)});
        cramt += s.cramt;
        tds += s.tds;
    }
    // Just the credit amount and the TDS are added up; the rate in column 3 is a percentage, and a
    // sum of rates would mean nothing.
    totalLine(m_rep, {4, 5}, {cramt, tds});
}

// ---- TDS 26Q ---------------------------------------------------------------------------------

namespace {

// The BSR code's numeric value in seven digits.
QString bsr7(const QString& code)
{
    // Reading stops at the first character that is not a digit, so "0012A" becomes 12 and then
    // "0000012", and an empty code becomes "0000000". Padding does not shorten: a value of more
    // than seven digits comes out at its full length.
    qint64 v = 0;
    for (QChar ch : code.trimmed()) {
        if (!ch.isDigit()) break;
        v = v * 10 + ch.digitValue();
    }
    return QString::number(v).rightJustified(7, u'0');
}

// Holds the sheets of one template, looked up once before the rows are written.
struct Sheets {
    XlSheet* challan;
    XlSheet* deductee;
    XlSheet* deductor;
};

// Writes one challan in the Style 1 layout. Columns 4 to 6 and 9 are not set, so they keep
// whatever the template has there.
void challanRow1(XlSheet* sh, int row, int serial, const Return26qChallan& c)
{
    // The serial goes in as text padded to three characters, so 7 is written as two blanks and the
    // digit.
    sh->typeValue(row, 1, QString::number(serial).rightJustified(3));
    sh->typeValue(row, 2, c.nature.trimmed());
    sh->setValue(row, 3, c.tdsamt);
    sh->setValue(row, 7, c.interest);
    // Penalty and other charges share one column in both styles, so they are added here.
    sh->setValue(row, 8, c.penalty + c.other);
    sh->typeValue(row, 10, c.chqno);
    sh->typeValue(row, 11, bsr7(c.bsrcode));
    sh->setValue(row, 12, c8tod(c.chdate));
    sh->typeValue(row, 13, c.challanno.trimmed());
    sh->typeValue(row, 14, QStringLiteral("No"));
    sh->setValue(row, 15, Decimal(200));
}

// Writes one deductee in the Style 1 layout. The challan is passed along as well, because column
// 22 repeats its details to tie the deductee to a row of the challan sheet.
void deducteeRow1(XlSheet* sh, int row, int serial, const Return26qChallan& c, const Return26qDeductee& d,
                  const std::pair<QString, QString>& cert)
{
    // The one credit date fills both column 11 and column 18.
    const QDate credit = c8tod(d.crdate);
    sh->setValue(row, 1, Decimal(d.dedCode));
    sh->typeValue(row, 2, d.pan);
    sh->typeValue(row, 3, d.name);
    sh->typeValue(row, 6, d.add1.trimmed());
    sh->typeValue(row, 7, d.add2.trimmed() + u' ' + d.city.trimmed());
    sh->setValue(row, 10, d.cramt);
    sh->setValue(row, 11, credit);
    sh->typeValue(row, 12, d.nature.trimmed());
    // Style 1 stores the rate as a text ending in a percent sign; Style 2 stores it as a number.
    sh->typeValue(row, 13, d.rate.toString(4).trimmed() + u'%');
    sh->setValue(row, 14, d.tdsamt);
    sh->setValue(row, 15, d.surcharge);
    sh->setValue(row, 16, d.cess);
    sh->setValue(row, 18, credit);
    // The challan's serial leads this text, padded on the right to three characters. Serial 3 with
    // BSR code 12345 starts as "3  (0012345, " and goes on with the challan date and number. The
    // serial must be the same one challanRow1() wrote.
    sh->typeValue(row, 22, QString::number(serial).leftJustified(3) + u'(' + bsr7(c.bsrcode) + QStringLiteral(", ")
                               + c8toDDMMMYYY(c.chdate) + QStringLiteral(", ") + c.challanno.trimmed() + u')');
    sh->typeValue(row, 24, cert.first);
    sh->typeValue(row, 25, QStringLiteral("No"));
    sh->typeValue(row, 26, cert.second);
}

// Writes one challan in the Style 2 layout. The TDS amount goes into both column 2 and column 6,
// column 4 is a fixed zero, and column 11 is left as the template has it. The nature is not
// written here but on each deductee row.
void challanRow2(XlSheet* sh, int row, int serial, const Return26qChallan& c)
{
    sh->typeValue(row, 1, QString::number(serial).rightJustified(3));
    sh->setValue(row, 2, c.tdsamt);
    sh->setValue(row, 3, c.interest);
    sh->setValue(row, 4, Decimal(0));
    sh->setValue(row, 5, c.penalty + c.other);
    sh->setValue(row, 6, c.tdsamt);
    sh->typeValue(row, 7, QStringLiteral("No"));
    sh->typeValue(row, 8, bsr7(c.bsrcode));
    // The apostrophe keeps the date a text on the sheet.
    sh->typeValue(row, 9, u'\'' + dmy(c.chdate));
    sh->typeValue(row, 10, c.challanno.trimmed());
    sh->setValue(row, 12, Decimal(200));
    sh->typeValue(row, 13, c.chqno);
}

// Writes one deductee in the Style 2 layout. No challan is needed: the serial in column 1 is that
// of the challan the row belongs to, so several deductees of one challan carry the same number.
// The TDS amount goes into columns 13 and 14, and the parts of the address get columns of their
// own, where Style 1 joins the second line and the city.
void deducteeRow2(XlSheet* sh, int row, int serial, const Return26qDeductee& d, const std::pair<QString, QString>& cert)
{
    sh->setValue(row, 1, Decimal(serial));
    sh->typeValue(row, 2, d.nature.trimmed());
    sh->setValue(row, 5, Decimal(d.dedCode));
    sh->typeValue(row, 6, d.pan.trimmed());
    sh->typeValue(row, 8, d.name);
    sh->typeValue(row, 9, dmy(d.crdate));
    sh->typeValue(row, 10, dmy(d.crdate));
    sh->setValue(row, 11, d.cramt);
    sh->setValue(row, 12, d.rate);
    sh->setValue(row, 13, d.tdsamt);
    sh->setValue(row, 14, d.tdsamt);
    sh->typeValue(row, 15, cert.first);
    sh->typeValue(row, 16, cert.second);
    sh->typeValue(row, 19, d.add1.trimmed());
    sh->typeValue(row, 20, d.add2.trimmed());
    sh->typeValue(row, 21, d.city.trimmed());
    sh->typeValue(row, 22, d.pin.trimmed());
    sh->typeValue(row, 23, d.state.trimmed().toUpper());
}

} // namespace

// The sheet names are checked before a cell is written, so a false result leaves the workbook as
// it was. The message lists every missing sheet at once, and `why` may be null.
bool fillReturn26q(XlWorkbook& wb, Return26qStyle style, const Return26qData& data, QString* why)
{
    const bool one = style == Return26qStyle::Style1;
    const QStringList names = one ? QStringList{QStringLiteral("challan"), QStringLiteral("annexure")}
                                  : QStringList{QStringLiteral("Challan Detail"), QStringLiteral("Deductee Detail"), QStringLiteral("Deductor Detail")};
    QStringList missing;
    for (const QString& n : names)
        if (!wb.sheet(n)) missing << n;
    if (!missing.isEmpty()) {
        if (why) *why = QStringLiteral("The template lacks the sheets ") + missing.join(QStringLiteral(", "));
        return false;
    }
    // These lookups repeat the ones checked above, so the sheets are known to exist. Style 1 has
    // no third name, hence the null.
    const Sheets sh{wb.sheet(names[0]), wb.sheet(names[1]), one ? nullptr : wb.sheet(names[2])};
    // Within one style both sheets start at the same row, 4 or 2, and whatever the template has
    // above it is left alone.
    const int first = one ? 4 : 2;
    int serial = 0, challanRow = first, deducteeRow = first;
    for (const Return26qChallan& c : data.challans) {
        ++serial;
        if (one) challanRow1(sh.challan, challanRow, serial, c);
        else challanRow2(sh.challan, challanRow, serial, c);
        // Each challan goes through the whole deductee list and belongs() decides by style, so the
        // deductee rows come out in challan order. A deductee that matches two challans is written
        // under both, and one that matches none is left out. In Style 1, two challans with three
        // and two deductees take challan rows 4 and 5 and deductee rows 4 to 8.
        for (const Return26qDeductee& d : data.deductees) {
            if (!Return26qData::belongs(style, c, d)) continue;
            const auto cert = data.certificateOf(d);
            if (one) deducteeRow1(sh.deductee, deducteeRow, serial, c, d, cert);
            else deducteeRow2(sh.deductee, deducteeRow, serial, d, cert);
            ++deducteeRow;
        }
        // The row moves on even when no deductee matched, so a challan without deductees still has
        // its line.
        ++challanRow;
    }
    if (one) {
        wb.activate(names[0]);
    } else {
        // These cells come from the settings and not from the return's data, so they are filled
        // even when there are no challans. The loop builds references such as "Deductor
        // Detail!B1".
        const std::pair<const char*, const char*> deductor[] = {{"B1", "CTAN"}, {"B2", "CPAN"}, {"B3", "CTDSDNAME"}, {"B8", "CADDR"},
                                                               {"B9", "CADDR2"}, {"B10", "CCITY"}, {"B12", "CCITYPIN"}};
        for (const auto& [cellRef, name] : deductor)
            wb.typeValue(names[2] + u'!' + QLatin1String(cellRef), setting(QLatin1String(name)).toText());
        wb.activate(names[2]);
    }
    return true;
}

rpttds_26q::rpttds_26q(QWidget* parent) : ReportScreen(returnOptions(), parent)
{
    viewButton()->setObjectName(QStringLiteral("cmdView"));
    exitButton()->setObjectName(QStringLiteral("cmdExit"));
    // run() reads this choice through option(), where 2 stands for the second entry; the order of
    // the two captions therefore matters.
    styleChoice = addOptions(QStringLiteral("tdsopt"), {QStringLiteral("Style 1"), QStringLiteral("Style 2 (New Template)")}, 1);
    includeZero = new QCheckBox(QStringLiteral("Include Zero TDS Amount"), this);
    includeZero->setObjectName(QStringLiteral("IsNillTds"));
    // Click focus takes the box out of the Tab order; it can still be reached with the mouse.
    includeZero->setFocusPolicy(Qt::ClickFocus);
    addRow(QString(), includeZero);
}

// Reads the data before the template is opened, so a failed read leaves no workbook behind. After
// that, each failing path has to close the workbook and remove its file.
ReportScreen::Outcome rpttds_26q::run(bool)
{
    // Cleared first, and set again only at the very end, so that lastFile() is empty after a
    // failed run and does not name an older workbook.
    m_file.clear();
    const Return26qStyle style = option(styleChoice) == 2 ? Return26qStyle::Style2 : Return26qStyle::Style1;
    Return26qData data;
    QString why;
    if (!readReturn26q(ctx().compcn, style, fromDate(), toDate(), includeZero->isChecked(), ctx().dtbegfyr, ctx().dtendfyr, &data,
                       &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    XlWorkbook* wb = xlOpenTemplate(style == Return26qStyle::Style1 ? QStringLiteral("26q") : QStringLiteral("26q_style2"),
                                    kPrintFileMissing, kPrintErrorTitle);
    if (!wb) return Outcome::Failed;
    XlApplication* app = xlg().xlapp;
    // The path is kept because setPath() below changes what wb->path() returns, and the template's
    // copy must still be removed under its old name.
    const QString copy = wb->path();
    // Cleans up for the failures that occur before the workbook gets its new path. It closes the
    // workbook first and then removes the file; wb must not be used afterwards.
    auto drop = [&] {
        app->close(wb);
        QFile::remove(copy);
    };
    // Having no deductees is reported but does not end the run. The challans are cleared as well,
    // so the user gets the template without rows, in Style 2 with the deductor's cells filled.
    if (data.deductees.empty()) {
        msg::error(QStringLiteral("No challan found in tds deposited"), QStringLiteral("ZAV:Error"));
        data.challans.clear();
    }
    if (!fillReturn26q(*wb, style, data, &why)) {
        msg::error(why, kPrintErrorTitle);
        drop();
        return Outcome::Failed;
    }
    // The filled copy goes under a name of its own into excel/: tempdata/ is emptied at shutdown
    // while the user may still be working in the workbook.
    const QString reserved = tmpxls();
    if (reserved.isEmpty()) {
        msg::error(QStringLiteral("Cannot write the workbook into the excel folder"), kPrintErrorTitle);
        drop();
        return Outcome::Failed;
    }
    // Only the name is wanted from tmpxls(), so a file standing there is removed before the
    // workbook takes over the path.
    QFile::remove(reserved);
    wb->setPath(report::openedFile(reserved));
    const bool shown = app->show(wb);
    // The copy in the old place is no longer needed, whether or not the workbook could be shown.
    QFile::remove(copy);
    if (!shown) {
        // The path is read from the workbook while it is still open, so the removal comes before
        // close(). drop() would not do here, as it removes the old path.
        QFile::remove(wb->path());
        app->close(wb);
        return Outcome::Failed;
    }
    m_file = wb->path();
    return Outcome::Done;
}

// ---- TDS Register ----------------------------------------------------------------------------

namespace {

// kParties names the result set that holds the parties and their ticks, kPartyLookup the one given
// to the list control. Both are reached by name from several methods and released in the
// destructor.
const QString kParties = QStringLiteral("masAliaTmp");
const QString kPartyLookup = QStringLiteral("masAliaLkp");

ReportScreen::Options registerOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("rpttdsregister");
    o.caption = QStringLiteral("TDS Register");
    o.printButton = false;
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

const QString kCaption = QStringLiteral("Str_Ar-B-10");
const QString kPlain = QStringLiteral("No_Cell9");
const QString kFixed = QStringLiteral("No_Cell1");

// Serves as both the heading and the total caption of a nature, so the two read alike. The nature
// "rent" gives "CATAGORY : --RENT -- ".
QString natureCaption(const TdsRegisterRow& r) { return QStringLiteral("CATAGORY : --") + r.nature.trimmed().toUpper() + QStringLiteral(" -- "); }

} // namespace

rpttdsregister::rpttdsregister(QWidget* parent) : ReportScreen(registerOptions(), parent)
{
    viewButton()->setObjectName(QStringLiteral("cmdView"));
    exitButton()->setObjectName(QStringLiteral("cmdExit"));
    regType = new QListWidget(this);
    regType->setObjectName(QStringLiteral("regType"));
    regType->addItems({QStringLiteral("PENDING BILLS"), QStringLiteral("ALL BILL")});
    // Row 0 is the pending choice. run() tests for row 1, so having no current row also counts as
    // pending.
    regType->setCurrentRow(0);
    // Makes room for exactly two entries: two row heights, the frame at top and bottom, and two
    // spare pixels.
    regType->setFixedHeight(2 * regType->sizeHintForRow(0) + 2 * regType->frameWidth() + 2);
    regType->setFixedWidth(200);
    addRow(QString(), regType);

    // The accounts with deductions, all ticked; the ticks last until Exit.
    Connection* c = Connection::get(ctx().compcn);
    // The constant '#' in the tik column is what ticks every party at the start. A failed query
    // shows its message and the screen still opens; the methods that read kParties test for a
    // missing result set.
    if (c && c->query(QStringLiteral("SELECT name, city, '#' AS tik, id, pan, add1, add2 FROM mas "
                                     "WHERE id IN (SELECT id_mas FROM ttdsl) ORDER BY name"),
                      kParties) < 0)
        msg::serverError(c->lastError());
    masList = new dropdownlst(QStringLiteral("masList"), this);
    masList->ialias = kPartyLookup;
    masList->codevalue = QStringLiteral("id");
    masList->iorder = QStringLiteral("name");
    masList->codesele = true;
    masList->multisele = true;
    masList->tikfile = kParties;
    masList->lostheight = 160;
    masList->setMinimumSize(500, 160);
    // The list draws on kParties and not on the server's table, so it shows the ticks kept there.
    // The id is selected as a fourth field but only three columns are declared, as it serves as
    // the code value.
    masList->onInitproc = [this] {
        masList->source = QStringLiteral("SELECT name AS name, city AS city, tik AS tik, id AS id FROM %1 ORDER BY name").arg(kParties);
        masList->cols = 3;
        masList->colwidth = QStringLiteral("300,150,30");
        masList->setSourcetype(3);
    };
    addRow(QStringLiteral("TDS of Parties"), masList);

    isSummary = new QCheckBox(QStringLiteral("Only Summary"), this);
    isSummary->setObjectName(QStringLiteral("isSummary"));
    genChallan = new QCheckBox(QStringLiteral("&Generate Challan"), this);
    genChallan->setObjectName(QStringLiteral("genChallan"));
    genChallan->setFocusPolicy(Qt::ClickFocus);
    // A change in either direction clears the challan box. Challans are generated from the single
    // rows of the register, which the summary does not read, so the box is disabled while the
    // summary is chosen.
    connect(isSummary, &QCheckBox::toggled, this, [this](bool on) {
        genChallan->setChecked(false);
        genChallan->setEnabled(!on);
    });
    addRow(QString(), isSummary);
    addRow(QString(), genChallan);
    dateRange()->focusFrom();
}

// The two result sets are held by name outside the dialog and would outlive it; releasing them
// also discards the ticks.
rpttdsregister::~rpttdsregister()
{
    unUSE(kParties);
    unUSE(kPartyLookup);
}

QList<qint64> rpttdsregister::tickedParties() const
{
    // Records count from 1. valueAt() takes the record number, so the current record is not moved.
    // When the result set is missing, the list comes back empty.
    QList<qint64> ids;
    if (ResultSet* p = rs(kParties))
        for (int rec = 1; rec <= p->rowCount(); ++rec)
            if (p->valueAt(rec, QStringLiteral("tik")).toString().trimmed() == QLatin1String("#"))
                ids << p->valueAt(rec, QStringLiteral("id")).toLongLong();
    return ids;
}

bool rpttdsregister::setTicked(qint64 party, bool ticked)
{
    ResultSet* p = rs(kParties);
    if (!p) return false;
    // value() and setValue() work on the current record, so the loop has to move it. The position
    // is remembered here and restored after the loop.
    const int keep = p->recno();
    bool found = false;
    for (int rec = 1; rec <= p->rowCount(); ++rec) {
        p->go(rec);
        // The loop does not stop at a match, so a party that is listed twice has both records
        // changed.
        if (p->value(QStringLiteral("id")).toLongLong() != party) continue;
        p->setValue(QStringLiteral("tik"), ticked ? QStringLiteral("#") : QStringLiteral(" "));
        found = true;
    }
    p->go(keep);
    // The list is set up again only when a tick was written, so that it shows the new state.
    if (found) masList->init();
    return found;
}

ReportScreen::Outcome rpttdsregister::run(bool)
{
    // Emptied on each run so that lastGeneration() does not report earlier challans after a
    // listing that generated none.
    m_generation = {};
    const bool pending = regType->currentRow() != 1;
    return isSummary->isChecked() ? summaryListing(pending) : registerListing(pending);
}

// The column count comes from widths here. Headings and style codes are read with value(), which
// gives an empty text past the end, so codes may be shorter or empty, as summaryListing() passes
// it.
void rpttdsregister::startReport(const QString& title, const QStringList& heads, const QStringList& codes, const QList<int>& widths)
{
    xmlobj& rep = m_rep;
    rep.nocolums = int(widths.size());
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Landscape");
    rep.pg_varclear();
    for (int i = 0; i < widths.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
        rep.colhdng1[i] = heads.value(i);
        rep.colhdngs1[i] = codes.value(i);
    }
    rep.hdng = title;
    rep.hdng1 = period(PeriodStyle::AsOnDate) + QStringLiteral("      Company TAN:") + setting(QStringLiteral("CTAN")).toText();
    rep.pg_head();
}

// Prints the rows with breaks by nature and, within it, by party. The rows must come sorted that
// way, because each break compares a row with its neighbours only. The same rows are later handed
// to the challan generation.
ReportScreen::Outcome rpttdsregister::registerListing(bool pending)
{
    std::vector<TdsRegisterRow> rows;
    QString why;
    if (!readTdsRegister(ctx().compcn, pending, fromDate(), toDate(), tickedParties(), &rows, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    if (rows.empty()) return Outcome::Empty;
    // Marks the four headings that stand over a rate and its amount together; the heading after
    // each of them is left empty for that reason.
    const QString merged2 = QStringLiteral("Str_Colh2-B,1");
    startReport(QStringLiteral("TDS Register ") + (pending ? QStringLiteral("(Pending)") : QStringLiteral("(All)")),
                {QStringLiteral("S.No"), QStringLiteral("Bill No"), QStringLiteral("Date"), QStringLiteral("Bill Amt"), QStringLiteral("TDS"),
                 QString(), QStringLiteral("S/c"), QString(), QStringLiteral("Edu. Cess"), QString(), QStringLiteral("Sec. Edu. Cess"), QString(),
                 QStringLiteral("TDS Amt")},
                {QString(), QString(), QString(), QString(), merged2, QString(), merged2, QString(), merged2, QString(), merged2, QString(), QString()},
                {30, 60, 60, 70, 35, 55, 35, 45, 35, 45, 35, 45, 60});
    xmlobj& rep = m_rep;
    rep.widecols = {2};   // the bill number whole
    // Bill amount, TDS, surcharge, education cess, higher education cess, total TDS.
    using Sums = QList<Decimal>;
    Sums party(6), nature(6), grand(6);
    // Writes one total line and sets its sums back to zero, so the next group starts afresh. The
    // columns skip 5, 7, 9 and 11, which hold rates.
    auto total = [&](Sums& sums, const QVariant& caption, const QString& captionCode) {
        totalLine(rep, {4, 6, 8, 10, 12, 13}, sums, caption, captionCode);
        sums = Sums(6);
    };
    int serial = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TdsRegisterRow& r = rows[i];
        // Both pointers are null at the ends of the list. The tests below check for null first,
        // which makes the first row open a group and the last row close it.
        const TdsRegisterRow* prev = i ? &rows[i - 1] : nullptr;
        const TdsRegisterRow* next = i + 1 < rows.size() ? &rows[i + 1] : nullptr;
        const QString across = kCaption + QStringLiteral(",8");
        if (!prev || prev->natureId != r.natureId) rep.writeLine({natureCaption(r)}, {across});
        // A change of nature also restarts the party. A party with bills under two natures gets
        // its heading, numbering and subtotal under each of them.
        if (!prev || prev->idMas != r.idMas || prev->natureId != r.natureId) {
            rep.writeLine({r.party.trimmed() + QStringLiteral(", ") + r.city.trimmed()}, {across});
            if (!r.pan.trimmed().isEmpty()) rep.writeLine({QStringLiteral("PAN: ") + r.pan}, {across});
        }
        rep.writeLine({amount(Decimal(++serial)), r.bn, dmy(r.date), amount(r.billamt), amount(r.tdsrt), amount(r.tdsamt), amount(r.tdssc),
                       amount(r.tdssamt), amount(r.tdsecess), amount(r.tdseamt), amount(r.tdshcess), amount(r.tdshamt), amount(r.tdstot)},
                      {kPlain, QString(), QString(), kFixed, kFixed, kFixed, kFixed, kFixed, kFixed, kFixed, kFixed, kFixed, kFixed});
        // The order must match that of the three sum lists and the columns named in total().
        const Decimal values[] = {r.billamt, r.tdsamt, r.tdssamt, r.tdseamt, r.tdshamt, r.tdstot};
        for (int k = 0; k < 6; ++k) {
            party[k] += values[k];
            nature[k] += values[k];
            grand[k] += values[k];
        }
        // The party closes before the nature. Since this test includes a change of nature, a
        // nature total always follows the total of its last party. Rows of parties A, A, B within
        // one nature get the serials 1, 2 and 1, with a total after the second and the third row.
        if (!next || next->idMas != r.idMas || next->natureId != r.natureId) {
            total(party, QVariant(), QString());
            serial = 0;
            if (next) rep.newline();
        }
        if (!next || next->natureId != r.natureId) {
            total(nature, natureCaption(r), QStringLiteral("Str_Colh2-B,2"));
            if (next) rep.newline();
        }
    }
    total(grand, QVariant(), QString());
    // The report is shown before challans are generated, and if it cannot be shown, none are
    // generated.
    if (!showReport(rep)) return Outcome::Failed;
    if (!genChallan->isChecked()) return Outcome::Done;
    // Generating needs the add right of its own screen. A refusal returns Failed although the
    // listing has already been shown.
    if (!getrights(ctx().usercd, QStringLiteral("tdsmanage"), rightslv::kAdd)) return Outcome::Failed;
    // Works on exactly the rows printed above, so the challans follow the same dates, parties and
    // pending choice. The result is kept in m_generation for lastGeneration().
    if (!generateTdsChallans(ctx().compcn, rows, toDate(), &m_generation, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

// Prints two lines per sum record: the figures beside the party's name, then the city and PAN.
ReportScreen::Outcome rpttdsregister::summaryListing(bool pending)
{
    std::vector<TdsRegisterSum> sums;
    QString why;
    if (!readTdsRegisterSummary(ctx().compcn, pending, fromDate(), toDate(), tickedParties(), setting(QStringLiteral("TDSBEGDT")).toDate(),
                                setting(QStringLiteral("TDSENDDT")).toDate(), &sums, &why)) {
        msg::error(QStringLiteral("Error in Data generation"), QStringLiteral("ZAV::Error"));
        return Outcome::Failed;
    }
    if (sums.empty()) return Outcome::Empty;
    struct Named {
        QString name, city, pan;
    };
    // The sum records carry just the party's id; name, city and PAN are taken from the list loaded
    // by the constructor. An id not found there yields empty texts, and its row sorts to the
    // front.
    QHash<qint64, Named> names;
    if (ResultSet* p = rs(kParties))
        for (int rec = 1; rec <= p->rowCount(); ++rec)
            names.insert(p->valueAt(rec, QStringLiteral("id")).toLongLong(),
                         {p->valueAt(rec, QStringLiteral("name")).toString(), p->valueAt(rec, QStringLiteral("city")).toString(),
                          p->valueAt(rec, QStringLiteral("pan")).toString()});
    // Sorts by trimmed name without regard to case. The sort is stable, so several records of one
    // party stay in the order the reader gave them.
    std::stable_sort(sums.begin(), sums.end(), [&](const TdsRegisterSum& a, const TdsRegisterSum& b) {
        return names.value(a.idMas).name.trimmed().compare(names.value(b.idMas).name.trimmed(), Qt::CaseInsensitive) < 0;
    });
    startReport(QStringLiteral("TDS Summary ") + (pending ? QStringLiteral("(Pending)") : QStringLiteral("(All)")),
                {QStringLiteral("Party Name"), QStringLiteral("Lwr.TDS Rate"), QStringLiteral("TDS Rate"), QStringLiteral("S/c Rate"),
                 QStringLiteral("Edu Cess Rate"), QStringLiteral("S.Edu Cess Rate"), QStringLiteral("Bill Amt"), QStringLiteral("TDS Amt"),
                 QStringLiteral("S/c Amt"), QStringLiteral("Edu Cess Amt"), QStringLiteral("S.Edu Cess Amt"), QStringLiteral("Total TDS Amt")},
                {}, {180, 35, 35, 35, 35, 35, 70, 50, 45, 45, 45, 50});
    QList<Decimal> grand(6);
    for (const TdsRegisterSum& s : sums) {
        const Named n = names.value(s.idMas);
        // Gives an empty cell when no certificate or settings exist, so that a missing rate can be
        // told from a rate of zero.
        auto rate = [&](bool shown, const Decimal& d) { return shown ? amount(d) : QVariant(QString()); };
        m_rep.writeLine({n.name.trimmed(), rate(s.hasCertificate, s.certificateRate), rate(s.hasSettings, s.masterRate), QString(),
                         rate(s.hasSettings, s.educess), rate(s.hasSettings, s.seducess), amount(s.billamt), amount(s.tdsamt),
                         amount(s.tdssamt), amount(s.tdseamt), amount(s.tdshamt), amount(s.tdstot)},
                        {QString(), kFixed, kFixed, kFixed, kFixed, kFixed, kFixed, kFixed, kFixed, kFixed, kFixed, kFixed});
        // The PAN is added only when there is one: a city "Pune" without a PAN gives just "Pune".
        QString second = n.city.trimmed();
        if (!n.pan.trimmed().isEmpty()) second += QStringLiteral("  (PAN: ") + n.pan.trimmed() + u')';
        m_rep.writeLine({second}, {kCaption});
        const Decimal values[] = {s.billamt, s.tdsamt, s.tdssamt, s.tdseamt, s.tdshamt, s.tdstot};
        for (int k = 0; k < 6; ++k) grand[k] += values[k];
    }
    totalLine(m_rep, {7, 8, 9, 10, 11, 12}, grand);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Ties each screen's path to a function that creates a new dialog and hands its ownership to the
// caller. It must run before a screen is opened by one of these paths.
void registerTdsReportScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\rpttdsregister"), [] { return std::unique_ptr<QDialog>(new rpttdsregister); });
    registerScreen(QStringLiteral("forms\\invr\\rpttdsdeposit"), [] { return std::unique_ptr<QDialog>(new rpttdsdeposit); });
    registerScreen(QStringLiteral("forms\\invr\\rpttds_26q"), [] { return std::unique_ptr<QDialog>(new rpttds_26q); });
}
