/*
 * Runs the batch registers of three kinds of processing unit through one base screen. The base
 * builds the unit picker, and its run() fetches the rows, fills a CostSheet with headings, widths
 * and titles and shows the workbook. The screens derived from it add their own choices, extend the
 * base filter() with them and supply titleTail() for the heading. The RegisterKind given to the
 * constructor decides which units are offered, which rows are read and how the page is laid out.
 */
#include "batchregisterscreen.h"
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include "costregisterscreen.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "resultset.h"
#include <QButtonGroup>

namespace {

ReportScreen::Options batchOptions(const QString& name, const char* caption)
{
    ReportScreen::Options o;
    o.objectName = name;
    o.caption = QLatin1String(caption);
    o.printButton = false;
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

// Any kind other than the two named gets type 3, so a new kind needs a case of its own here or it
// would list the mercerise units.
int unitType(RegisterKind k) { return k == RegisterKind::JetJigger ? 1 : k == RegisterKind::Farmatex ? 2 : 3; }

} // namespace

BatchRegisterScreen::BatchRegisterScreen(RegisterKind kind, const QString& objectName, const char* caption, QWidget* parent)
    : ReportScreen(batchOptions(objectName, caption), parent), m_kind(kind)
{
    m_unit = entryLookup(this, QStringLiteral("unitlst"), QStringLiteral("unitlst"),
                         QStringLiteral("SELECT name, id FROM munit WHERE utype = %1 ORDER BY name, id").arg(unitType(kind)), QString(),
                         1);
    addRow(QStringLiteral("Select Units"), m_unit);
    m_unit->init();
    m_unit->onInitproc();
    chooseFirst(m_unit);
}

// The name has to stay the same as the one given to entryLookup() in the constructor.
BatchRegisterScreen::~BatchRegisterScreen() { unUSE(QStringLiteral("unitlst")); }

// Called by the derived constructors and not by the base one, because the place of the row
// differs: the jet screen adds it before its order choice, the mercerise screen after its process
// types.
void BatchRegisterScreen::addBranchChoice()
{
    m_branch = new branchselect(QStringLiteral("branchselect"), this);
    addRow(QString(), m_branch);
}

QString BatchRegisterScreen::unitName() const { return lookupValue(m_unit, QStringLiteral("name")).toString(); }

QString BatchRegisterScreen::title() const { return titleTail(); }

BatchRegisterFilter BatchRegisterScreen::filter() const
{
    BatchRegisterFilter f;
    f.from = fromDate();
    f.to = toDate();
    f.unit = lookupId(m_unit);
    // m_branch is tested because the base class does not create it. With any choice other than 1,
    // f.branch keeps its default value.
    if (m_branch && m_branch->branch() == 1) f.branch = m_branch->getbranchcode();
    return f;
}

ReportScreen::Outcome BatchRegisterScreen::run(bool)
{
    QVector<BatchRegisterRow> rows;
    QString why;
    // filter() brings in the derived screen's choices here, so run() itself does not need to know
    // about colour order or process type.
    if (!fetchBatchRegisterRows(Connection::get(ctx().compcn), m_kind, filter(), &rows, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    if (rows.isEmpty()) return Outcome::Empty;
    const bool jet = m_kind == RegisterKind::JetJigger;
    CostSheet sheet;
    sheet.headings = batchRegisterHeadings(m_kind);
    // Widths in points, so the columns fit one page across.
    sheet.widths = jet ? QVector<int>{48, 42, 55, 60, 45, 90, 70, 42, 45, 55, 58, 58, 58, 60}
                       : QVector<int>{45, 38, 50, 80, 60, 40, 42, 52, 55, 50};
    sheet.title = title();
    sheet.period = period(PeriodStyle::AsOnDate);
    // The fourteen jet widths add up to 786 points, too wide for an upright A4 page of about 595,
    // so that register lies on its side. The ten widths of the other two add up to 512 and fit
    // upright.
    sheet.portrait = !jet;
    sheet.growRows = jet;
    fillCostWorkbook(m_rep, sheet, batchRegisterLines(m_kind, rows));
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

registerjetbatch::registerjetbatch(QWidget* parent)
    : BatchRegisterScreen(RegisterKind::JetJigger, QStringLiteral("registerjetbatch"), "JET/JIGER BATCH REGISTER", parent)
{
    addBranchChoice();
    m_order = addOptions(QStringLiteral("ordertype"), {QStringLiteral("Date Wise Order"), QStringLiteral("Colour No Wise Order")});
}

BatchRegisterFilter registerjetbatch::filter() const
{
    BatchRegisterFilter f = BatchRegisterScreen::filter();
    // Options are numbered from 1, so 2 is "Colour No Wise Order".
    f.colourOrder = option(m_order) == 2;
    return f;
}

QString registerjetbatch::titleTail() const { return QStringLiteral("Jet/Jiger Batch Resiger of Unit :") + unitName(); }

registerferbatch::registerferbatch(QWidget* parent)
    : BatchRegisterScreen(RegisterKind::Farmatex, QStringLiteral("registerferbatch"), "FARMATEX BATCH REGISTER", parent)
{
    addBranchChoice();
}

QString registerferbatch::titleTail() const { return QStringLiteral("Farmatex Batch Resiger of Unit :") + unitName(); }

registerblchbatch::registerblchbatch(QWidget* parent)
    : BatchRegisterScreen(RegisterKind::Mercerise, QStringLiteral("registerblchbatch"), "MERCERISE BATCH REGISTER", parent)
{
    // The order of this list carries meaning: filter() passes the option's number on as the
    // process type, and titleTail() uses it to pick the name. A new type has to be added at the
    // same position in both lists.
    m_proctype = addOptions(QStringLiteral("proctype"), {QStringLiteral("Desige Pading"), QStringLiteral("Desige Washing"),
                                                         QStringLiteral("Casting Pading"), QStringLiteral("Care"),
                                                         QStringLiteral("Casting Washing")});
    addBranchChoice();
}

BatchRegisterFilter registerblchbatch::filter() const
{
    BatchRegisterFilter f = BatchRegisterScreen::filter();
    f.processType = option(m_proctype);
    return f;
}

QString registerblchbatch::titleTail() const
{
    // The title's name of the fifth type is spelt as the users know it.
    static const char* const names[] = {"Desige Pading", "Desige Washing", "Casting Pading", "Care", "Castiing Washing"};
    const int t = option(m_proctype);
    // Option 4 takes names[3], "Care". A number outside 1 to 5 ends the title after the comma
    // instead of reading outside the array.
    return QStringLiteral("Mercerise Batch Resiger of Unit :") + unitName().trimmed() + QStringLiteral(" , ") +
           (t >= 1 && t <= 5 ? QLatin1String(names[t - 1]) : QLatin1String(""));
}
