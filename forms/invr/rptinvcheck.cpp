/*
 * Describes three searches for gaps in a number series and the menu that lists them. Each
 * description starts from common(), which sets the book choice and the shared messages, and then
 * adds its title and a callback that turns a period and a chosen book into a table, a number
 * column and a condition. No query runs here; the descriptions and the menu are only handed to the
 * registries.
 */
#include "rptinvcheck.h"
#include "dates.h"
#include "screens.h"
#include "registry.h"
#include "sqltext.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The documents of the book dated within the period.
QString bookCondition(const QDate& from, const QDate& to, qint64 book)
{
    // BETWEEN takes in both end dates. They are compared as the quoted text that dtos gives, so
    // the date column must hold the same form.
    return QStringLiteral("id_mbook = %1 AND date BETWEEN %2 AND %3").arg(QString::number(book), sqlq(dtos(from)), sqlq(dtos(to)));
}

MissingMember common(const char* name, const char* caption, const char* bookCode, const char* heading)
{
    MissingMember m;
    m.module = S("forms\\invr\\") + QLatin1String(name);
    m.objectName = QLatin1String(name);
    m.caption = S(caption);
    // Only the first percent sign is a place marker, so SLI gives LIKE 'SLI%' and the list offers
    // the books whose code begins with SLI.
    m.choiceSql = QStringLiteral("SELECT id, name FROM mbook WHERE book LIKE '%1%' ORDER BY name, id").arg(QLatin1String(bookCode));
    m.choiceLabel = S("SELECT BOOK");
    m.heading = S(heading);
    m.perRow = 6;
    m.width = 80;
    m.dateRange = false;
    m.proposeYearRange = true;
    m.choiceMessage = S("Error in Book List");
    m.rangeMessage = S("Enter Proper Invoice No. Range");
    m.noneMessage = S("No Missing Bills found for the given range");
    return m;
}

ReportButton row(const char* caption, const char* module)
{
    ReportButton b{S(caption), S(module), {}, {}};
    b.handsBranch = true;
    return b;
}

} // namespace

MissingMember missingBillsMember()
{
    MissingMember m = common("rptmissingbills", "Missing Bills", "SLI", "Invoice No");
    m.title = S("Missing Invoice List (");
    m.titleNamesChoice = true;
    // The callback captures nothing and gets the period and book as arguments, so it can outlive
    // this function.
    m.series = [](const QDate& from, const QDate& to, qint64 book) {
        return NumberSeries{S("tslsh"), S("bn"), bookCondition(from, to, book)};
    };
    return m;
}

MissingMember missingSlipMember()
{
    MissingMember m = common("rptmissingslip", "Missing Packing Slips", "SLI", "Packing Slip No");
    m.title = S("Missing Packing Slip No List (");
    m.titleNamesChoice = true;
    m.sources = {S("Challan Book"), S("Direct Sale Feeding")};
    m.sourceName = S("optSource");
    // A bale number of several lines is one use; repeats never fill a gap twice.
    m.sourcedSeries = [](const QDate& from, const QDate& to, qint64 book, int source) {
        // Source 2 is the second entry of m.sources, Direct Sale Feeding; any other number reads
        // topenh. The order of that list and this test must change together.
        if (source == 2) return NumberSeries{S("tslsl"), S("baleno"), bookCondition(from, to, book)};
        return NumberSeries{S("topenh"), S("psno"), bookCondition(from, to, book)};
    };
    return m;
}

MissingMember missingPartyJobMember()
{
    MissingMember m = common("rptmissingpjr", "Missing Party JOB for Process", "PJR", "Ref. No");
    m.title = S("Missing Party Job for Process Reference No List ");
    m.choiceOnSecondLine = true;
    m.series = [](const QDate& from, const QDate& to, qint64 book) {
        return NumberSeries{S("tpurh"), S("slno"), bookCondition(from, to, book)};
    };
    return m;
}

ReportMenu::Options inventoryCheckMenuOptions(bool costcenter)
{
    ReportMenu::Options o;
    o.objectName = S("rptinvcheck");
    o.caption = S("Inventory Check List");
    o.flashCaption = S("Inventory Check List");
    o.branchPicker = true;
    o.buttons = {
        row("Missing Bills List", "forms\\invr\\rptmissingbills"),
        row("Missing Packing Slip List", "forms\\invr\\rptmissingslip"),
        row("Missing Party Job Process List", "forms\\invr\\rptmissingpjr"),
    };
    // These rows follow the three fixed ones, so the menu has three rows without cost centres and
    // six with them.
    if (costcenter) {
        o.buttons.append(row("Missing Unit Challan List", "forms\\invr\\cost\\rptmissingunitch"));
        o.buttons.append(row("Missing Batch Card List", "forms\\invr\\cost\\rptmissingbatch"));
        o.buttons.append(row("Missing Meter Report List", "forms\\invr\\cost\\rptmissingreportno"));
    }
    return o;
}

// The setting is read once, while the menu is built; a later change shows only in a newly made
// menu.
rptinvcheck::rptinvcheck(QWidget* parent)
    : ReportMenu(inventoryCheckMenuOptions(setting(S("COSTCENTER")).toBool()), parent)
{
}

void registerInventoryCheckScreens()
{
    registerScreen(S("forms\\invr\\rptinvcheck"), [] { return std::unique_ptr<QDialog>(new rptinvcheck); });
    registerMissingMembers({missingBillsMember(), missingSlipMember(), missingPartyJobMember()});
}
