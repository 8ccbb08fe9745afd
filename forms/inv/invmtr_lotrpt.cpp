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

const QString kList = QStringLiteral("gryrptdisp");
const QString kError = QStringLiteral("ZAV:Error");

qint64 workingBranch() { return ctx().branchcode.trimmed().toLongLong(); }

void stop(const QString& text) { msg::show({text, kError, msg::Icon::Error, msg::Buttons::Ok}); }

MasterDef listDef()
{
    MasterDef d;
    d.list = QStringLiteral("invmtr_lotrpt");
    d.listSet = kList;
    d.entry = QStringLiteral("forms\\inv\\invmtr_lotrptadd");
    d.menuid = handover().menuid1.trimmed();
    d.table = QStringLiteral("tjgrpt");
    d.caption = d.heading = QStringLiteral("Grey Report for (Process House)");
    d.listTitle = QStringLiteral("Grey Meter Reports");
    d.colhdng = QStringLiteral("Date,Report No,LOT. No,Than,Meter,Party,Quality,Marka,Short Pcs,Short Meter,PCS Count,Meter.C");
    d.colwdth = QStringLiteral("74,74,60,44,72,124,104,90,72,82,74,76");
    d.colnos = 12;
    d.handField = QStringLiteral("uid21");
    d.addCode = -99;
    d.keyColumn = QStringLiteral("uid");
    d.del = master::DeleteForm::Own;
    d.nameColumn = QStringLiteral("party");
    return d;
}

txt* box(const char* name, QWidget* parent, txt::Type type = txt::Type::Text)
{
    auto* t = new txt(QLatin1String(name), parent, type);
    t->setMaximumWidth(110);
    t->datecheck = false;
    return t;
}

} // namespace

invmtr_lotrpt::invmtr_lotrpt(QWidget* parent) : MasterListBase(listDef(), parent), m_menuid(handover().menuid1.trimmed())
{
    for (const auto& [caption, name] : {std::pair{"Date", "txtdate"}, {"Report No.", "txtrptno"}, {"LOT NO", "txtlotno"},
                                        {"Party", "txtparty"}, {"Quality", "txtquality"}, {"Marka", "txtmarka"},
                                        {"Than", "txtpcs"}, {"Meter", "txtmeter"}, {"Inv. No.", "txtinvbn"},
                                        {"Date", "txtinvdate"}, {"Per Meter Weight", "txtmtrwt"}, {"Total Weight", "txttotwt"}})
        addDetail(QLatin1String(caption), QLatin1String(name))->setMinimumWidth(150);

    // Filters and finds under the list, so the panel keeps its height.
    auto* filters = new QGroupBox(this);
    filters->setObjectName(QStringLiteral("filters"));
    auto* fl = new QGridLayout(filters);
    fl->setContentsMargins(4, 4, 4, 4);
    enableFilter = new QCheckBox(QStringLiteral("Enable Filter"), filters);
    enableFilter->setObjectName(QStringLiteral("chkfilter"));
    byParty = new QCheckBox(QStringLiteral("Party"), filters);
    byParty->setObjectName(QStringLiteral("chkparty"));
    byProduct = new QCheckBox(QStringLiteral("Product"), filters);
    byProduct->setObjectName(QStringLiteral("chkproduct"));
    partyList = entryLookup(filters, QStringLiteral("lstparty"), QStringLiteral("lotrptparty"),
                            QStringLiteral("SELECT name, add1, city, id FROM mas ORDER BY name"), {}, 3, QStringLiteral("200,150,100"));
    productList = entryLookup(filters, QStringLiteral("lstproduct"), QStringLiteral("lotrptprd"),
                              QStringLiteral("SELECT name, pack, id FROM mprd ORDER BY name"), {}, 2, QStringLiteral("200,100"));
    fromDate = box("txtfrom", filters, txt::Type::Date);
    toDate = box("txtto", filters, txt::Type::Date);
    fromDate->setValue(ctx().dtbegfyr);
    toDate->setValue(ctx().dtendfyr);
    fl->addWidget(enableFilter, 0, 0, 1, 2);
    fl->addWidget(byParty, 1, 0);
    fl->addWidget(partyList, 1, 1, 1, 3);
    fl->addWidget(byProduct, 2, 0);
    fl->addWidget(productList, 2, 1, 1, 3);
    fl->addWidget(new QLabel(QStringLiteral("From"), filters), 3, 0);
    fl->addWidget(fromDate, 3, 1);
    fl->addWidget(new QLabel(QStringLiteral("To"), filters), 4, 0);
    fl->addWidget(toDate, 4, 1);
    fl->setColumnMinimumWidth(2, 56);   // the date boxes' Setup buttons
    fl->setColumnStretch(3, 1);
    connect(enableFilter, &QCheckBox::clicked, this, [this] { refreshList(); });

    auto* finds = new QGroupBox(this);
    finds->setObjectName(QStringLiteral("finds"));
    auto* cl = new QGridLayout(finds);
    cl->setContentsMargins(4, 4, 4, 4);
    srchDate = box("txtsrchdate", finds);
    srchRpt = box("txtsrchrpt", finds);
    srchRpt->setMaxLength(7);
    numberMask(srchRpt, 7, 0);
    int row = 0;
    for (const auto& [caption, search, fn] : {std::tuple{"Search By Date", srchDate, &invmtr_lotrpt::findDate},
                                              {"Search By Rpt No.", srchRpt, &invmtr_lotrpt::findReport}}) {
        auto* find = new QPushButton(QStringLiteral("Find"), finds);
        find->setObjectName(QStringLiteral("cmdfind") + QString::number(row + 1));
        find->setAutoDefault(false);
        connect(find, &QPushButton::clicked, this, [this, fn = fn] { (this->*fn)(); });
        cl->addWidget(new QLabel(QLatin1String(caption), finds), row, 0);
        cl->addWidget(search, row, 1);
        cl->addWidget(find, row, 3);
        ++row;
    }
    cl->setColumnMinimumWidth(2, 56);   // the boxes' Setup buttons
    // The number is typed afresh.
    srchRpt->onGotevent = [this] { srchRpt->clear(); };

    auto* below = new QHBoxLayout;
    below->addWidget(filters, 3);
    below->addWidget(finds, 2);
    auto* page = new QWidget(this);
    auto* pl = new QVBoxLayout(page);
    pl->setContentsMargins(0, 0, 0, 0);
    delete layout()->replaceWidget(listBox(), page, Qt::FindChildrenRecursively);
    pl->addWidget(listBox(), 1);
    pl->addLayout(below);

    addCommand(QStringLiteral("cmdmtrrpt"), QStringLiteral("&Meter Report"), [this] { meterReport(); });
    addCommand(QStringLiteral("cmdprint"), QStringLiteral("&Print"), [this] { print(); });
    side()->addStretch(1);
    fitListToColumns();
    resize(1340, 700);
}

GreyFilter invmtr_lotrpt::filter() const
{
    GreyFilter f;
    f.enabled = enableFilter->isChecked();
    f.byParty = byParty->isChecked();
    f.byProduct = byProduct->isChecked();
    f.party = lookupId(partyList);
    f.product = lookupId(productList);
    f.from = fromDate->value().toDate();
    f.to = toDate->value().toDate();
    return f;
}

QString invmtr_lotrpt::listQuery() const { return lotReportListSql(workingBranch(), filter()); }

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
    put("txttotwt", (weight * currentNumber(QStringLiteral("meter"))).rounded(3).toString(3));
    if (any) {
        srchDate->setText(text("cdate").trimmed());
        srchRpt->setText(text("crptno").trimmed());
    }
}

bool invmtr_lotrpt::freeReport()
{
    if (rowCount() == 0) return false;
    // Read again: an adjustment on another desktop may have taken it since the list was read.
    Connection* c = Connection::get(ctx().compcn);
    const QVariant taken = c ? c->scalar(QStringLiteral("SELECT uid_invuid FROM tjgrpt WHERE uid = ") + idText(currentId())) : QVariant();
    if (taken.isValid() && Decimal::fromString(taken.toString()) != Decimal()) {
        stop(kGreyLinked);
        listBox()->list1()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool invmtr_lotrpt::mayEdit() { return freeReport(); }
bool invmtr_lotrpt::mayDelete() { return freeReport(); }

void invmtr_lotrpt::handOverMore(bool add)
{
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.addmode21 = add;
    h.callFromForm1 = this;
}

void invmtr_lotrpt::deleteOwn()
{
    if (!msg::confirm(QStringLiteral("Are You Sure?"), QStringLiteral("ZAV:Alert"), true)) return;
    const LotSaveResult r = deleteLotReport(ctx().compcn, currentId());
    if (r.refused) stop(r.message);
    else if (!r.ok) msg::serverError(r.message);
    refreshList();
}

bool invmtr_lotrpt::findRow(const QString& column, const QString& value, const QString& notFound)
{
    ResultSet* r = rows();
    const QString want = value.trimmed();
    for (int i = 1; r && !want.isEmpty() && i <= r->rowCount(); ++i)
        if (r->valueAt(i, column).toString().trimmed() == want) {
            chooseRow(i - 1);
            return true;
        }
    msg::show({notFound, kError, msg::Icon::None, msg::Buttons::Ok});
    return false;
}

bool invmtr_lotrpt::findDate() { return findRow(QStringLiteral("cdate"), srchDate->text(), QStringLiteral("Date Not Found")); }

bool invmtr_lotrpt::findReport()
{
    const QString typed = srchRpt->text().trimmed();
    return findRow(QStringLiteral("crptno"), typed.isEmpty() ? QString() : QString::number(typed.toLongLong()),
                   QStringLiteral("Report No. Not Found"));
}

bool invmtr_lotrpt::meterReport()
{
    if (rowCount() == 0) {
        stop(QStringLiteral("No Data to Print"));
        return false;
    }
    return mtrrptlot::meterReportLot(mtrrptlot::reportLineSource(currentNumber(QStringLiteral("uid_recuid")).toLongLong()));
}

ListReport invmtr_lotrpt::printReport() const
{
    const ResultSet* set = rs(kList);
    auto at = [set](const char* col) { return set ? set->columnIndex(QLatin1String(col)) : -1; };
    auto text = [&at](const char* col) { return [c = at(col)](ResultSet* r) { return QVariant(r->value(c).toString().trimmed()); }; };
    // An empty detail stays an empty cell.
    auto number = [&at](const char* col) {
        return [c = at(col)](ResultSet* r) {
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
