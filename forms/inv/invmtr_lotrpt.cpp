/*
 * Sets up the shared list base for lot reports: listDef describes the list, and the overrides
 * supply its SQL, fill the detail panel and delete a report. The listed rows live in one named
 * result set; the panel reads its current row through the base, while the workbook goes over the
 * set itself. Meter Report and Print refuse an empty list with a message before they touch a row.
 */
#include "invmtr_lotrpt.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "listreport.h"
#include "lookups.h"
#include "lots.h"
#include "msg.h"
#include "mtrrptlot.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "txt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The same name must reach the base through listDef, the column lookups in printReport and the
// writer in print; a difference would leave the workbook without its rows.
const QString kList = QStringLiteral("gryrptdisp");
const QString kError = QStringLiteral("ZAV:Error");

// The branch code is kept as text; a blank or non-numeric code gives 0.
qint64 workingBranch() { return ctx().branchcode.trimmed().toLongLong(); }

void stop(const QString& text) { msg::show({text, kError, msg::Icon::Error, msg::Buttons::Ok}); }

// Runs in the constructor's initializer list, so the menu id is the one in the hand-over when the
// screen is created. The headings, the widths and colnos describe the same twelve columns and must
// change together.
MasterDef listDef()
{
    MasterDef d;
    d.list = QStringLiteral("invmtr_lotrpt");
    d.listSet = kList;
    // Must stay equal to the key used in registerLotReportEntry.
    d.entry = QStringLiteral("forms\\inv\\invmtr_lotrptadd");
    d.menuid = handover().menuid1.trimmed();
    d.table = QStringLiteral("tjgrpt");
    d.caption = d.heading = QStringLiteral("Grey Report for (Process House)");
    d.listTitle = QStringLiteral("Grey Meter Reports");
    d.colhdng = QStringLiteral("Date,Report No,LOT. No,Than,Meter,Party,Quality,Marka,Short Pcs,Short Meter,PCS Count,Meter.C");
    d.colwdth = QStringLiteral("74,74,60,44,72,124,104,90,72,82,74,76");
    d.colnos = 12;
    // The entry reads the report's uid from this hand-over field. When addmode21 is set it does
    // not use the uid, so the add code never serves as a key there.
    d.handField = QStringLiteral("uid21");
    d.addCode = -99;
    d.keyColumn = QStringLiteral("uid");
    d.del = master::DeleteForm::Own;
    d.nameColumn = QStringLiteral("party");
    return d;
}

} // namespace

invmtr_lotrpt::invmtr_lotrpt(QWidget* parent) : GreyReportListBase(listDef(), QStringLiteral("lotrpt"), 7, parent)
{
    // The second name of each pair is the key rowChanged fills the box by. Captions cannot serve
    // for that, since "Date" stands both for the report and for the invoice. The spelled-out first
    // std::pair fixes the element type for the braces after it.
    for (const auto& [caption, name] : {std::pair{"Date", "txtdate"}, {"Report No.", "txtrptno"}, {"LOT NO", "txtlotno"},
                                        {"Party", "txtparty"}, {"Quality", "txtquality"}, {"Marka", "txtmarka"},
                                        {"Than", "txtpcs"}, {"Meter", "txtmeter"}, {"Inv. No.", "txtinvbn"},
                                        {"Date", "txtinvdate"}, {"Per Meter Weight", "txtmtrwt"}, {"Total Weight", "txttotwt"}})
        addDetail(QLatin1String(caption), QLatin1String(name))->setMinimumWidth(150);

    // Filters and finds under the list, so the panel keeps its height.
    QGroupBox* finds = findsBox(QString(), {{"Search By Date", srchDate, [this] { return findDate(); }},
                                            {"Search By Rpt No.", srchRpt, [this] { return findReport(); }}});
    auto* below = new QHBoxLayout;
    below->addWidget(filterBox(), 3);
    below->addWidget(finds, 2);
    auto* page = new QWidget(this);
    auto* pl = new QVBoxLayout(page);
    pl->setContentsMargins(0, 0, 0, 0);
    // The new page takes the list's place in the base layout. replaceWidget hands back the old
    // layout item, which the caller owns; deleting it frees the item and not the list box. This
    // has to come before the list joins pl, because that move takes it out of the layout searched
    // here.
    delete layout()->replaceWidget(listBox(), page, Qt::FindChildrenRecursively);
    pl->addWidget(listBox(), 1);
    pl->addLayout(below);

    addCommand(QStringLiteral("cmdmtrrpt"), QStringLiteral("&Meter Report"), [this] { meterReport(); });
    addCommand(QStringLiteral("cmdprint"), QStringLiteral("&Print"), [this] { print(); });
    side()->addStretch(1);
    fitListToColumns();
    resize(1340, 700);
}

QString invmtr_lotrpt::listQuery() const { return lotReportListSql(workingBranch(), filter()); }

// With no rows every detail box is blanked, the weights included, since put ignores the value it
// is given.
void invmtr_lotrpt::rowChanged()
{
    const bool any = rowCount() > 0;
    auto put = [&](const char* name, const QString& value) { detail(QLatin1String(name))->setText(any ? value.trimmed() : QString()); };
    auto text = [&](const char* column) { return currentValue(QLatin1String(column)).toString(); };
    put("txtdate", text("cdate"));
    put("txtrptno", text("crptno"));
    put("txtlotno", text("lotno"));
    put("txtparty", text("party"));
    put("txtquality", text("quality"));
    put("txtmarka", text("marka"));
    put("txtpcs", text("cpcs"));
    put("txtmeter", text("cmeter"));
    put("txtinvbn", text("bn"));
    put("txtinvdate", text("bndate"));
    const Decimal weight = currentNumber(QStringLiteral("mtrwt"));
    put("txtmtrwt", weight.toString(3));
    // Multiplies the meter column itself, not the display text of cmeter: 0.125 per meter on 1000
    // meters shows 125.000.
    put("txttotwt", (weight * currentNumber(QStringLiteral("meter"))).rounded(3).toString(3));
    // The two find boxes follow the highlighted report. On an empty list they keep their text, so
    // what was searched for stays readable.
    if (any) {
        srchDate->setText(text("cdate").trimmed());
        srchRpt->setText(text("crptno").trimmed());
    }
}

// Carries over the outcome, the refusal and the message, so a refusal by rule stays distinct from
// a failure.
GreyResult invmtr_lotrpt::removeReport(qint64 uid)
{
    const LotSaveResult r = deleteLotReport(ctx().compcn, uid);
    GreyResult g;
    g.ok = r.ok;
    g.refused = r.refused;
    g.message = r.message;
    return g;
}

bool invmtr_lotrpt::meterReport()
{
    if (rowCount() == 0) {
        stop(QStringLiteral("No Data to Print"));
        return false;
    }
    // Keyed by the receipt line of the report (uid_recuid), not by the report's own uid.
    return mtrrptlot::meterReportLot(mtrrptlot::reportLineSource(currentNumber(QStringLiteral("uid_recuid")).toLongLong()));
}

ListReport invmtr_lotrpt::printReport() const
{
    // Each column's index is looked up once here and copied into its reader, so the readers stay
    // valid after this method returns. Without the set the index is -1; print avoids that by
    // checking for rows first.
    const ResultSet* set = rs(kList);
    auto at = [set](const char* col) { return set ? set->columnIndex(QLatin1String(col)) : -1; };
    auto text = [&at](const char* col) { return [c = at(col)](ResultSet* r) { return QVariant(r->value(c).toString().trimmed()); }; };
    // An empty detail stays an empty cell.
    auto number = [&at](const char* col) {
        return [c = at(col)](ResultSet* r) {
            // Null and zero differ here: a null gives an empty text, a stored 0 stays a number.
            const QVariant v = r->value(c);
            return v.isNull() ? QVariant(QString()) : QVariant::fromValue(numOf(v));
        };
    };
    const GreyFilter f = filter();
    ListReport r;
    r.title = QStringLiteral("Grey Meter Report");
    r.subtitle = QStringLiteral("From %1 To %2").arg(dtoc(f.from), dtoc(f.to));
    r.landscape = true;
    r.pageLines = 52;
    r.fitCols = true;
    r.emptyFooter = true;
    // Than and meter come from the plain columns pcs and meter instead of the texts cpcs and
    // cmeter shown in the panel, so they reach the workbook as numbers.
    r.columns = {{QStringLiteral("DATE"), 70, text("cdate")},          {QStringLiteral("REPORT"), 70, text("crptno")},
                 {QStringLiteral("LOT NO"), 70, text("lotno")},        {QStringLiteral("THAN"), 70, number("pcs")},
                 {QStringLiteral("METER"), 70, number("meter")},       {QStringLiteral("PARTY"), 70, text("party")},
                 {QStringLiteral("QUALITY"), 70, text("quality")},     {QStringLiteral("MARKA"), 70, text("marka")},
                 {QStringLiteral("SHORT PCS"), 70, number("shortpcs")}, {QStringLiteral("SHORT MTR"), 70, number("shortmtr")},
                 {QStringLiteral("DIFF PCS"), 70, number("dpcs")},     {QStringLiteral("DIFF MTR"), 70, number("dmeter")}};
    return r;
}

bool invmtr_lotrpt::print(QString* file)
{
    if (rowCount() == 0) {
        stop(QStringLiteral("No Transaction"));
        return false;
    }
    return writeListReport(printReport(), kList, file);
}

void registerLotReportList()
{
    registerScreen(QStringLiteral("forms\\inv\\invmtr_lotrpt"), []() -> std::unique_ptr<QDialog> { return std::make_unique<invmtr_lotrpt>(); });
}
