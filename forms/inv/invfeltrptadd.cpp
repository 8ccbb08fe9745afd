#include "invfeltrptadd.h"
#include "listfilters.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "feltreports.h"
#include "handover.h"
#include "keycodes.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "txt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kLines = QStringLiteral("ilnsdespADD");
const QString kFelt = QStringLiteral("feltmasdisp");
const QString kError = QStringLiteral("ZAV:Error");
const QString kAlert = QStringLiteral("ZAV:Alert");

Connection* company() { return Connection::get(ctx().compcn); }

} // namespace

invfeltrptadd::invfeltrptadd(QWidget* parent) : VoucherEntry(QStringLiteral("invfeltrptadd"), parent)
{
    buildControls();
    keyTable();
    resize(1000, 600);
}

invfeltrptadd::~invfeltrptadd() { local::unUSE(kLines); }

void invfeltrptadd::buildControls()
{
    QWidget* h = headerPage;
    numberBox = place(h, QStringLiteral("txtrptno"), new txt(QStringLiteral("txtrptno"), h, txt::Type::Number), QStringLiteral("Report No."));
    numberBox->setDecimals(0);
    numberBox->setMaxLength(6);
    dateBox = place(h, QStringLiteral("txtdate"), new txt(QStringLiteral("txtdate"), h, txt::Type::Date), QStringLiteral("Date"));
    partyList = place(h, QStringLiteral("lstmas"),
                      voucherEntryLookup(h, QStringLiteral("lstmas"), kFelt,
                                         QStringLiteral("select name, id from mas where feltac = 1 order by name"), QStringLiteral("acc"), 1,
                                         QStringLiteral("280")),
                      QStringLiteral("Party"));
    setTabOrder(numberBox, dateBox);
    setTabOrder(dateBox, partyList);
    setTabOrder(partyList, btnSave);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* items = new QGroupBox(QStringLiteral("Item Information"), lineArea);
    items->setObjectName(QStringLiteral("itemsPage"));
    auto* il = new QVBoxLayout(items);
    il->setContentsMargins(2, 2, 2, 2);
    grid = new mygrid(QStringLiteral("grdlines"), items);
    il->addWidget(grid);
    row->addWidget(items, 1);
    m_lineButtons = addLineButtons(row, true);
    controlsPage = m_lineButtons.page;
    btnAdd = m_lineButtons.add;
    btnEdit = m_lineButtons.edit;
    btnDelete = m_lineButtons.del;
    static_cast<QVBoxLayout*>(lineArea->layout())->addLayout(row);

    footerPages->removeTab(1);
    lrPage->hide();
    auto figure = [this](const char* name, const QString& caption) {
        auto* l = place(amountPage, QLatin1String(name), new QLabel(amountPage), caption);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        return l;
    };
    balesLabel = figure("lbltotbales", QStringLiteral("Tot.Bales"));
    pcsLabel = figure("lbltotpcs", QStringLiteral("Total Pcs"));
    amountLabel = figure("lbltotamt", QStringLiteral("Amount"));

    btnSave->setText(QStringLiteral("&Save"));
    btnExit->setText(QStringLiteral("E&xit"));
    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    connect(btnAdd, &QPushButton::clicked, this, &invfeltrptadd::addLine);
    connect(btnEdit, &QPushButton::clicked, this, &invfeltrptadd::editLine);
    connect(btnDelete, &QPushButton::clicked, this, &invfeltrptadd::deleteLine);
    connect(grid, &mygrid::rowChanged, this, [this](int r) {
        if (ResultSet* rs = local::find(kLines); rs && r >= 0 && r < rs->rowCount())
            m_euid = rs->valueAt(r + 1, QStringLiteral("euid")).toLongLong();
        totals();
    });
}

void invfeltrptadd::keyTable()
{
    QVector<KeyRow> keys = lineButtonKeys(m_lineButtons);
    keys.push_back({keycode::Esc, &VoucherEntry::lineKeysFree, [this] { escape(); }});
    setKeyTable(keys);
}

qint64 invfeltrptadd::branch() const { return ctx().branchcode.trimmed().toLongLong(); }

bool invfeltrptadd::Load()
{
    const Opening o = takeHandOver();
    m_menuid = o.menuid;
    m_book = o.book;
    m_subtype = o.subtype;
    m_showrun = handover().showrun;
    Connection* c = company();
    bool found = false;
    QString name;
    if (c)
        (void)c->forEachRow(QStringLiteral("select name, bktype from mbook where id = %1").arg(idText(m_book)), [&](const RawRow& r) {
            name = QString::fromUtf8(r.bytes(0)).trimmed();
            m_bktype = int(r.integer(1));
            found = true;
        });
    if (!found) {
        msg::error(QStringLiteral("Book not found"));
        return false;
    }
    bookLabel->setText(name);
    return true;
}

void invfeltrptadd::valfill()
{
    const bool isNew = m_addmode || m_invuid <= 0;
    heading->setText(isNew ? QStringLiteral("(ADDITION) FELT FINISSH PARTY") : QStringLiteral("(MODIFICATION) FELT FINISSH PARTY"));
    partyList->init();
    if (partyList->onInitproc) partyList->onInitproc();
    m_euid = 0;
    bool found = false;
    if (!isNew) {
        if (Connection* c = company())
            (void)c->forEachRow(QStringLiteral("select rptno, `date`, id_mas from tftrph where uid = %1 and id_mbrnch = %2")
                                    .arg(idText(m_invuid), idText(branch())),
                                [&](const RawRow& r) {
                                    numberBox->setValue(QVariant::fromValue(Decimal(r.integer(0))));
                                    dateBox->setValue(c8tod(QString::fromUtf8(r.bytes(1))));
                                    partyList->setSeleval(r.integer(2));
                                    found = true;
                                });
    }
    if (!found) {
        m_addmode = true;
        m_invuid = -99;
        numberBox->setValue(QVariant::fromValue(Decimal(feltNextReportNo(m_book, branch()))));
        dateBox->setValue(today());
        partyList->setSeleval(0);
    }
    rebuildLineGrid();
    if (m_addmode) enableLines(false);
    numberBox->setFocus();
}

QString invfeltrptadd::headerBillNo() const { return numberBox->text().trimmed(); }

int invfeltrptadd::lineCount() const
{
    ResultSet* r = local::find(kLines);
    return r ? r->rowCount() : 0;
}

bool invfeltrptadd::cmdsave()
{
    if (!headerDateInYear(dateBox)) return false;
    FeltHeader h;
    h.felt = lookupId(partyList);
    if (h.felt == 0) {
        msg::show({QStringLiteral("Error in party name please check"), kError, msg::Icon::Error, msg::Buttons::Ok});
        partyList->setFocus();
        return false;
    }
    const bool first = m_addmode || m_invuid <= 0;
    h.uid = first ? 0 : m_invuid;
    h.date = dateBox->value().toDate();
    h.rptno = numOf(numberBox->value()).toString(0).toLongLong();
    h.book = m_book;
    h.branch = branch();
    const FeltResult r = saveFeltHeader(h);
    if (!r.ok) {
        msg::serverError(r.message);
        return false;
    }
    m_invuid = r.id;
    m_addmode = false;
    grid->setEnabled(true);
    amountPage->setEnabled(true);
    enableLines(true);
    if (first) {
        addLine();
        return true;
    }
    rebuildLineGrid();
    enableLines(true);
    grid->setFocus();
    return true;
}

void invfeltrptadd::enableLines(bool on)
{
    controlsPage->setEnabled(on);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete}) b->setEnabled(on);
    amountPage->setEnabled(on);
    grid->setEnabled(on || (!m_addmode && m_invuid > 0));
}

bool invfeltrptadd::cmdcalc()
{
    if (m_invuid <= 0 || m_addmode) return false;
    const FeltResult r = copyFeltHeader(m_invuid, branch());
    if (!r.ok) msg::serverError(r.message);
    return r.ok;
}

void invfeltrptadd::rebuildLineGrid()
{
    Connection* c = company();
    if (!c || c->query(feltLinesSql(m_addmode ? 0 : m_invuid), kLines) < 0) {
        local::unUSE(kLines);
        if (c) (void)c->query(feltLinesSql(0), kLines);
    }
    grid->setRowSource(kLines, QString::fromLatin1(kFeltLineFields).split(u','));
    grid->cols = 8;
    grid->colsheading = QString::fromLatin1(kFeltLineHeadings);
    grid->colswidth = QString::fromLatin1(kFeltLineWidths);
    grid->my_init();
    const int n = lineCount();
    ResultSet* r = local::find(kLines);
    int at = 0;
    for (int i = 1; i <= n; ++i)
        if (r->valueAt(i, QStringLiteral("euid")).toLongLong() == m_euid) at = i - 1;
    if (n > 0) {
        grid->setCurrentRow(at);
        m_euid = r->valueAt(at + 1, QStringLiteral("euid")).toLongLong();
    } else {
        m_euid = 0;
    }
    enableLines(n > 0);
    totals();
}

void invfeltrptadd::totals()
{
    const LineSums s = lineSums(kLines);
    balesLabel->setText(QString::number(s.count));
    pcsLabel->setText(s.pcs.toString(2));
    amountLabel->setText(s.amount.toString(2));
}

void invfeltrptadd::openLineWindow(bool edit)
{
    HandOver& h = handover();
    h.uid21 = m_invuid;
    h.euid21 = edit ? m_euid : -99;
    h.bkcode21 = QString::number(m_book);
    h.addmode21 = !edit;
    h.callFromForm1 = this;
    runScreen(QStringLiteral("forms\\inv\\invfeltrptprdadd"));
    grid->setFocus();
}

void invfeltrptadd::addLine()
{
    if (m_invuid <= 0 || m_addmode) return;
    if (!getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return;
    openLineWindow(false);
}

void invfeltrptadd::editLine()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kEdit)) return;
    if (m_invuid <= 0 || m_euid <= 0) return;
    openLineWindow(true);
}

void invfeltrptadd::deleteLine()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return;
    if (!msg::confirm(QStringLiteral("Are Sure to Delete Entry"), QStringLiteral("ZAV:Report"), true)) return;
    if (m_invuid <= 0 || m_euid <= 0) return;
    const FeltResult r = deleteFeltLine(m_invuid, m_euid, branch());
    if (!r.ok) {
        if (r.refused) msg::show({r.message, kError, msg::Icon::Error, msg::Buttons::Ok});
        else msg::serverError(r.message);
    }
    rebuildLineGrid();
    grid->setFocus();
}

void invfeltrptadd::escape()
{
    if (!m_contadd) {
        if (msg::confirm(QStringLiteral("Exit From Entry"), kAlert, false)) cmdexit();
        else grid->setFocus();
        return;
    }
    if (m_invuid <= 0 || m_addmode || feltLineCount(m_invuid) <= 0) return;
    if (!newEntryWanted()) return;
    m_addmode = true;
    m_invuid = -99;
    valfill();
}

void invfeltrptadd::cmdexit()
{
    if (m_invuid > 0 && !m_addmode) {
        const FeltResult r = dropFeltReportWithoutLines(m_invuid);
        if (!r.ok) msg::serverError(r.message);
        else if (r.id == 0 && m_showrun) handover().currentUid21 = m_invuid;
    }
    local::unUSE(kLines);
    closeEntry();
}

void registerInvfeltrptaddScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\invfeltrptadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invfeltrptadd>();
        if (!s->Load()) return nullptr;
        s->valfill();
        return s;
    });
}
