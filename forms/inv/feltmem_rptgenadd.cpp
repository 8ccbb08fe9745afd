/*
 * Creates one memo report from a date, a report number and a party. Load prepares the header for a
 * new report, cmdsave stores it, and the grid and totals are filled only after that, by reload,
 * because the lines are looked up by the new report's uid. m_invuid carries the state: 0 until
 * saved, then the uid that reload and cmdexit work with. A successful save ends by closing the
 * entry, and cmdexit can hand the uid back to the calling list through the handover.
 */
#include "feltmem_rptgenadd.h"
#include "listfilters.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "feltmemo.h"
#include "handover.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Differs from the list screen's set name, because that screen still holds its own lines while
// this entry runs.
const QString kLines = QStringLiteral("memolnsdespADD");
const QString kParties = QStringLiteral("memopnmlst");
const QString kError = QStringLiteral("ZAV:Error");

// The entry's grid shows the inward and outward numbers as whole numbers right-aligned in 10.
QString entryLinesSql(qint64 report)
{
    // Quantity and amount come twice, as text in pcs and amt and as numbers in npcs and namt. 12.5
    // at a rate of 3.125 gives 39.06, and an inward number 123 is padded with seven spaces. The
    // inner joins leave out lines without a matching process or party.
    return QStringLiteral("SELECT m.name AS party, p.name AS process, LPAD(CAST(CAST(l.baleno AS DECIMAL(20, 0)) AS CHAR), 10, ' ') AS inwardno, "
                          "LPAD(CAST(CAST(l.psno AS DECIMAL(30, 0)) AS CHAR), 10, ' ') AS outno, "
                          "CAST(CAST(l.pcs AS DECIMAL(14,2)) AS CHAR) AS pcs, CAST(CAST(p.arate AS DECIMAL(14,3)) AS CHAR) AS rate, "
                          "CAST(CAST(l.pcs * p.arate AS DECIMAL(16,2)) AS CHAR) AS amt, l.pcs AS npcs, "
                          "CAST(l.pcs * p.arate AS DECIMAL(16,2)) AS namt, l.euid "
                          "FROM topenl l JOIN mpack p ON p.id = l.id_mpack JOIN mas m ON m.id = l.id_mas "
                          "WHERE l.uid_rpt = %1 ORDER BY l.euid")
        .arg(idText(report));
}

} // namespace

feltmem_rptgenadd::feltmem_rptgenadd(QWidget* parent) : VoucherEntry(QStringLiteral("feltmem_rptgenadd"), parent)
{
    QWidget* h = headerPage;
    dateBox = place(h, QStringLiteral("txtdate"), new txt(QStringLiteral("txtdate"), h, txt::Type::Date), QStringLiteral("Date"));
    numberBox = place(h, QStringLiteral("txtrptno"), new txt(QStringLiteral("txtrptno"), h, txt::Type::Number), QStringLiteral("Report No."));
    numberBox->setDecimals(0);
    numberBox->setNumberRule(6, false);
    numberBox->setMaxLength(6);
    partyList = place(h, QStringLiteral("pnmlst"),
                      voucherEntryLookup(h, QStringLiteral("pnmlst"), kParties,
                                         QStringLiteral("select name, id from mas where %1 order by name").arg(schedulesCondition(ctx().debsch)),
                                         QStringLiteral("acc"), 1, QStringLiteral("280")),
                      QStringLiteral("Party"));
    // Tabbing goes date, number, party, Save and passes over the grid, which is disabled until the
    // report is saved.
    setTabOrder(dateBox, numberBox);
    setTabOrder(numberBox, partyList);
    setTabOrder(partyList, btnSave);

    auto* items = new QGroupBox(QStringLiteral("Item Information"), lineArea);
    items->setObjectName(QStringLiteral("itemsPage"));
    auto* il = new QVBoxLayout(items);
    il->setContentsMargins(2, 2, 2, 2);
    grid = new mygrid(QStringLiteral("grdlines"), items);
    il->addWidget(grid);
    static_cast<QVBoxLayout*>(lineArea->layout())->addWidget(items, 1);

    footerPages->removeTab(1);
    lrPage->hide();
    auto figure = [this](const char* name, const QString& caption) {
        auto* l = place(amountPage, QLatin1String(name), new QLabel(amountPage), caption);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        return l;
    };
    countLabel = figure("lbltotchallans", QStringLiteral("Tot. Challans"));
    pcsLabel = figure("lbltotpcs", QStringLiteral("Total Pcs"));
    amountLabel = figure("lbltotamt", QStringLiteral("Amount"));
    // Lines and totals have nothing to show before the save; cmdsave enables both.
    lineArea->setEnabled(false);
    amountPage->setEnabled(false);

    btnSave->setText(QStringLiteral("&Save"));
    btnExit->setText(QStringLiteral("E&xit"));
    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    resize(1000, 600);
}

feltmem_rptgenadd::~feltmem_rptgenadd()
{
    for (const QString& n : {kLines, kParties}) local::unUSE(n);
}

qint64 feltmem_rptgenadd::branch() const { return ctx().branchcode.trimmed().toLongLong(); }

// Returning false stops the screen from opening, as the factory at the end then gives back no
// dialog. The values reset here make the entry a new, unsaved report.
bool feltmem_rptgenadd::Load()
{
    const HandOver& h = handover();
    m_book = h.bkcode21.trimmed().toLongLong();
    m_showrun = h.showrun;
    m_addmode = true;
    m_invuid = 0;
    Connection* c = Connection::get(ctx().compcn);
    // A flag, not the name, tells whether the book exists, so a book with a blank name is still
    // accepted.
    bool found = false;
    QString name;
    if (c)
        (void)c->forEachRow(QStringLiteral("select name from mbook where id = %1").arg(idText(m_book)), [&](const RawRow& r) {
            name = QString::fromUtf8(r.bytes(0)).trimmed();
            found = true;
        });
    if (!found) {
        msg::error(QStringLiteral("Book not found"));
        return false;
    }
    bookLabel->setText(QStringLiteral(" FELT FINISH REPORT: ") + name);
    heading->setText(QStringLiteral("(ADDITION)"));
    partyList->init();
    if (partyList->onInitproc) partyList->onInitproc();
    // The first party is chosen only if the lookup's own start has left none.
    if (lookupId(partyList) == 0) chooseFirst(partyList);
    numberBox->setValue(QVariant::fromValue(Decimal(memoNextReportNo(m_book, branch()))));
    dateBox->setValue(today());
    numberBox->setFocus();
    return true;
}

bool feltmem_rptgenadd::cmdsave()
{
    // A uid above 0 means the report is already stored, so a second call does not save it twice.
    if (m_invuid > 0 || !headerDateInYear(dateBox)) return false;
    MemoReport m;
    m.date = dateBox->value().toDate();
    m.rptno = numOf(numberBox->value()).toString(0).toLongLong();
    m.party = lookupId(partyList);
    m.book = m_book;
    m.branch = branch();
    const FeltResult r = saveMemoReport(m);
    if (!r.ok) {
        if (r.refused) {
            msg::show({r.message, kError, msg::Icon::Error, msg::Buttons::Ok});
            // The focus moves to the party only when that is what is missing.
            if (m.party == 0) partyList->setFocus();
        } else {
            msg::serverError(r.message);
        }
        return false;
    }
    // Has to be set before reload and cmdexit, since both act on m_invuid.
    m_invuid = r.id;
    m_addmode = false;
    btnSave->hide();
    btnSave->setEnabled(false);
    lineArea->setEnabled(true);
    amountPage->setEnabled(true);
    reload();
    cmdexit();
    return true;
}

void feltmem_rptgenadd::reload()
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(entryLinesSql(m_invuid), kLines) < 0) return;
    grid->setRowSource(kLines, QString::fromLatin1(kMemoLineFields).split(u','));
    grid->cols = 7;
    grid->colsheading = QStringLiteral("Party,Product,Inward,OutWard,Than,Rate,Amount");
    grid->colswidth = QString::fromLatin1(kMemoLineWidths);
    grid->my_init();
    const LineSums s = lineSums(kLines);
    countLabel->setText(QString::number(s.count));
    pcsLabel->setText(s.pcs.toString(2));
    amountLabel->setText(s.amount.toString(2));
}

void feltmem_rptgenadd::cmdexit()
{
    if (m_invuid > 0) {
        // A report whose day held only stock-only lines is removed again, without a message.
        const FeltResult r = dropMemoReportWithoutLines(m_invuid);
        // The uid goes back only when the call succeeds with id 0 and the caller asked for it
        // through showrun. Otherwise currentUid21 keeps the value addReport put there, and the
        // list returns to its former report.
        if (!r.ok) msg::serverError(r.message);
        else if (r.id == 0 && m_showrun) handover().currentUid21 = m_invuid;
    }
    closeEntry();
}

void registerFeltmemRptgenaddScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\feltmem_rptgenadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<feltmem_rptgenadd>();
        // Load has already told the user why, so here it is enough to give no dialog.
        if (!s->Load()) return nullptr;
        return s;
    });
}
