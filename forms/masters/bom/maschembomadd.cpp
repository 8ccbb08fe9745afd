#include "maschembomadd.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "masjigbomadd.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "txt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSet = QStringLiteral("chemtable");
const QStringList kFields{QStringLiteral("prdname"), QStringLiteral("qty"), QStringLiteral("usedin"), QStringLiteral("rate"),
                          QStringLiteral("amt")};

Connection* company() { return Connection::get(ctx().compcn); }
Decimal numberIn(const txt* box) { return numOf(box->value()); }
void setNumber(txt* box, const Decimal& d) { box->setValue(QVariant::fromValue(d)); }

txt* numberBox(QWidget* page, const QString& name, int digits, int decimals)
{
    auto* b = new txt(name, page, txt::Type::Number);
    b->setDecimals(decimals);
    b->setNumberRule(digits, false);
    return b;
}

QLabel* shown(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    return l;
}

} // namespace

maschembomadd::maschembomadd(QWidget* parent) : HeaderLinesEntryBase(QStringLiteral("maschembomadd"), kSet, parent)
{
    // Fills the main window, without a title bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    headerPages->setTabText(0, QStringLiteral("Header"));
    QWidget* h = headerPage;
    dateBox = place(h, QStringLiteral("txtdate"), new txt(QStringLiteral("txtdate"), h, txt::Type::Date), QStringLiteral("Date"));
    edateBox = place(h, QStringLiteral("txtedate"), new txt(QStringLiteral("txtedate"), h, txt::Type::Date), QStringLiteral("Effective Date"));
    compoundList = place(h, QStringLiteral("lstcprd"),
                         entryLookup(h, QStringLiteral("lstcprd"), QStringLiteral("chembomcprd"), QStringLiteral("SELECT name, id FROM mcprd ORDER BY name")),
                         QStringLiteral("Chemical/Colour to Generate"));
    place(h, QStringLiteral("lblbase"), new QLabel(QStringLiteral("Base Calculation On"), h), {}, true);
    baseQty = place(h, QStringLiteral("lblqty"), shown(h), QStringLiteral("Ltr/Weight"));

    page = new QWidget(lineArea);
    page->setObjectName(QStringLiteral("chempage"));
    auto* caption = new QLabel(QStringLiteral("Chemical Consumption"), page);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(2, 2, 2, 2);
    v->addWidget(caption);
    grid = new mygrid(QStringLiteral("grdchem"), page);
    grid->setRowSource(kSet, kFields);
    v->addWidget(grid, 1);
    auto* ed = new QWidget(page);
    ed->setObjectName(QStringLiteral("editor"));
    new QGridLayout(ed);
    v->addWidget(ed);
    item = place(ed, QStringLiteral("lstitem"),
                 entryLookup(ed, QStringLiteral("lstitem"), QStringLiteral("chembomitem"), QStringLiteral("SELECT name, ptype, price, id FROM mcprd ORDER BY name"),
                             QStringLiteral("cprd")),
                 QStringLiteral("Colour / Chemical"));
    qty = place(ed, QStringLiteral("txtqty"), numberBox(ed, QStringLiteral("txtqty"), 5, 2), QStringLiteral("Weight/Qty"));
    usedIn = place(ed, QStringLiteral("lblusedin"), shown(ed), QStringLiteral("Maximum Used In Process"));
    rate = place(ed, QStringLiteral("txtrate"), numberBox(ed, QStringLiteral("txtrate"), 6, 2), QStringLiteral("Last Rate"));
    amount = place(ed, QStringLiteral("lblamt"), shown(ed), QStringLiteral("Amount"));
    totalAmount = place(ed, QStringLiteral("lbltotamt"), shown(ed), QStringLiteral("Total Amount"));
    totalQty = place(ed, QStringLiteral("lbltotqty"), shown(ed), QStringLiteral("Total Qty"));
    auto* buttons = new QHBoxLayout;
    lineSave = new QPushButton(QStringLiteral("Save"), page);
    lineAdd = new QPushButton(QStringLiteral("Add"), page);
    lineDel = new QPushButton(QStringLiteral("Delete"), page);
    lineSave->setObjectName(QStringLiteral("cmdlinesave"));
    lineAdd->setObjectName(QStringLiteral("cmdlineadd"));
    lineDel->setObjectName(QStringLiteral("cmdlinedel"));
    for (QPushButton* b : {lineSave, lineAdd, lineDel}) buttons->addWidget(b);
    buttons->addStretch(1);
    v->addLayout(buttons);
    static_cast<QVBoxLayout*>(lineArea->layout())->addWidget(page, 1);
    footerPages->hide();
    lrPage->hide();

    item->onLeave = [this] { itemLeft(); };
    rate->onLostevent = [this] { amountAgain(); };
    connect(rate, &QLineEdit::textChanged, this, [this] { amountAgain(); });
    connect(lineSave, &QPushButton::clicked, this, [this] { (void)saveLine(); });
    connect(lineAdd, &QPushButton::clicked, this, [this] { newLine(); });
    connect(lineDel, &QPushButton::clicked, this, [this] { deleteCurrentLine(); });
    connect(grid, &mygrid::rowChanged, this, [this](int r) { lineChosen(r); });
    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    resize(1280, 720);
}

void maschembomadd::Load()
{
    takeOpening();
    valfill();
}

void maschembomadd::valfill()
{
    showModeCaption(m_addmode, QStringLiteral("Colour/Chemical Bill of Material"));
    initLookups({compoundList, item});
    bool found = false;
    QDate date, edate;
    qint64 compound = 0;
    if (!m_addmode && m_invuid > 0)
        if (Connection* c = company())
            (void)c->forEachRow(QStringLiteral("SELECT `date`, edate, id_mcprd FROM mcbomh WHERE uid = %1").arg(idText(m_invuid)),
                                [&](const RawRow& r) {
                                    found = true;
                                    date = c8tod(r.text(0).trimmed());
                                    edate = c8tod(r.text(1).trimmed());
                                    compound = r.integer(2);
                                });
    if (!found) {
        m_addmode = true;
        m_invuid = -99;
    }
    dateBox->setValue(date);
    edateBox->setValue(edate);
    compoundList->setSeleval(compound);
    newLine();
    fillPage();
    enableLines(!m_addmode);
    dateBox->setFocus();
}

bool maschembomadd::cmdsave()
{
    PlainRecipeHeader h;
    h.uid = m_addmode ? 0 : m_invuid;
    h.date = dateBox->value().toDate();
    h.edate = edateBox->value().toDate();
    h.compound = lookupId(compoundList);
    if (!passChecks({{h.compound == 0, QStringLiteral("Please Select Colour/Chemical"), compoundList}})) return false;
    const RecipeWrite w = savePlainRecipeHeader(PlainRecipeKind::Chemical, h);
    if (!w.ok) {
        showRecipeRefusal(w);
        return false;
    }
    msg::info(QStringLiteral("Header Data Saved Enter Consumption Detail"), QStringLiteral("ZAV:Info"));
    if (m_addmode) {
        m_invuid = w.id;
        m_addmode = false;
        enableLines(true);
    }
    return true;
}

void maschembomadd::enableLines(bool on) { page->setEnabled(on); }

void maschembomadd::itemLeft()
{
    if (lookupId(item) == 0) return;
    setNumber(rate, numOf(lookupValue(item, QStringLiteral("price"))).rounded(2));
    amountAgain();
}

void maschembomadd::amountAgain() { amount->setText((numberIn(qty) * numberIn(rate)).rounded(2).toString(2)); }

bool maschembomadd::saveLine()
{
    if (m_addmode || m_invuid <= 0) return false;
    PlainRecipeLine l;
    l.euid = euid > 0 ? euid : 0;
    l.uid = m_invuid;
    l.date = dateBox->value().toDate();
    l.edate = edateBox->value().toDate();
    l.consumable = lookupId(item);
    l.ptype = l.consumable ? int(numOf(lookupValue(item, QStringLiteral("ptype"))).toLongLong()) : 0;
    l.qty = numberIn(qty);
    l.rate = numberIn(rate);
    l.amt = (l.qty * l.rate).rounded(2);
    const RecipeWrite w = savePlainRecipeLine(PlainRecipeKind::Chemical, l);
    if (!w.ok) showRecipeRefusal(w);
    else euid = w.id;
    fillPage();
    newLine();
    return w.ok;
}

void maschembomadd::newLine()
{
    euid = -99;
    for (txt* b : {qty, rate}) setNumber(b, Decimal());
    amount->setText(Decimal().toString(2));
    usedIn->setText(QStringLiteral("0"));
    item->setFocus();
}

void maschembomadd::deleteCurrentLine()
{
    if (euid <= 0) return;
    if (!msg::confirm(QStringLiteral("Are You Sure to Delete"), QStringLiteral("ZAV:Alert"), true, msg::Icon::Question)) return;
    (void)removeLine(euid);
    euid = -99;
    fillPage();
}

bool maschembomadd::removeLine(qint64 line)
{
    const RecipeWrite w = deletePlainRecipeLine(PlainRecipeKind::Chemical, m_invuid, line);
    if (!w.ok) showRecipeRefusal(w);
    return w.ok;
}

void maschembomadd::lineChosen(int row)
{
    ResultSet* r = local::find(kSet);
    if (!r || row < 0 || row >= r->rowCount()) return;
    auto at = [&](const char* col) { return r->valueAt(row + 1, QLatin1String(col)); };
    euid = at("euid").toLongLong();
    setNumber(qty, numOf(at("qty")));
    setNumber(rate, numOf(at("rate")));
    amountAgain();
    usedIn->setText(at("usedin").toString().trimmed());
    item->setSeleval(at("id_mcprd").toLongLong());
}

void maschembomadd::fillPage()
{
    const qint64 keep = euid;
    Connection* c = company();
    // A line whose chemical is gone is listed with an empty name.
    const QString sql = QStringLiteral("SELECT IFNULL(p.name, '') AS prdname, l.qty, SPACE(15) AS usedin, l.rate, l.amt, l.euid, l.uid, "
                                       "IFNULL(p.ptype, 0) AS ptype, l.id_mcprd, l.type FROM mcboml l LEFT JOIN mcprd p ON p.id = l.id_mcprd "
                                       "WHERE l.uid = %1 AND l.type = 1 ORDER BY l.euid")
                            .arg(idText(m_invuid > 0 ? m_invuid : 0));
    if (!c || c->query(sql, kSet) < 0) {
        if (c) msg::serverError(c->lastError());
        return;
    }
    fillUsedIn(kSet);
    ResultSet* r = local::find(kSet);
    int at = 0;
    Decimal sumAmt, sumQty;
    for (int i = 1; i <= r->rowCount(); ++i) {
        sumAmt += numOf(r->valueAt(i, QStringLiteral("amt")));
        sumQty += numOf(r->valueAt(i, QStringLiteral("qty")));
        if (r->valueAt(i, QStringLiteral("euid")).toLongLong() == keep) at = i - 1;
    }
    grid->setRowSource(kSet, kFields);
    grid->cols = 5;
    grid->colsheading = QStringLiteral("Colour/Chemical,Weight/Qty,Used In,Last Rate,Amout");
    grid->colswidth = QStringLiteral("220,100,130,90,110");
    grid->my_init();
    if (r->rowCount() > 0) grid->setCurrentRow(at);
    totalAmount->setText(sumAmt.toString(2));
    totalQty->setText(sumQty.toString(3));
    baseQty->setText(sumQty.toString(3));
}

int maschembomadd::storedLineCount() const
{
    Connection* c = company();
    return c ? c->scalar(QStringLiteral("SELECT COUNT(*) FROM mcboml WHERE uid = %1").arg(idText(m_invuid))).toInt() : 0;
}
