/*
 * Enters or edits one felt party report: first its header, then its lines. Load() takes the
 * opening values and must succeed before valfill() shows a stored report or proposes a new one;
 * cmdsave() stores the header and thereby gives the report the uid that its lines hang on.
 * m_addmode and m_invuid carry this state throughout, and a report counts as unstored while the
 * first is set or the second is not positive. After a line changes, rebuildLineGrid() reloads the
 * lines and brings the buttons and totals into step.
 */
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

// Looked up on each use and may be null, so callers test it before querying.
Connection* company() { return Connection::get(ctx().compcn); }

} // namespace

invfeltrptadd::invfeltrptadd(QWidget* parent) : HeaderLinesEntryBase(QStringLiteral("invfeltrptadd"), kLines, parent)
{
    buildControls();
    // Esc acts here only while lineKeysFree allows it.
    setLineKeys({{keycode::Esc, &VoucherEntry::lineKeysFree, [this] { escape(); }}});
    resize(1000, 600);
}

void invfeltrptadd::buildControls()
{
    QWidget* h = headerPage;
    numberBox = place(h, QStringLiteral("txtrptno"), new txt(QStringLiteral("txtrptno"), h, txt::Type::Number), QStringLiteral("Report No."));
    // Whole numbers of at most six digits, so 999999 is the highest report number that can be
    // typed.
    numberBox->setDecimals(0);
    numberBox->setMaxLength(6);
    dateBox = place(h, QStringLiteral("txtdate"), new txt(QStringLiteral("txtdate"), h, txt::Type::Date), QStringLiteral("Date"));
    // Only accounts with feltac = 1 are offered, so another kind of party cannot be picked for a
    // report.
    partyList = place(h, QStringLiteral("lstmas"),
                      voucherEntryLookup(h, QStringLiteral("lstmas"), kFelt,
                                         QStringLiteral("select name, id from mas where feltac = 1 order by name"), QStringLiteral("acc"), 1,
                                         QStringLiteral("280")),
                      QStringLiteral("Party"));
    setTabOrder(numberBox, dateBox);
    setTabOrder(dateBox, partyList);
    setTabOrder(partyList, btnSave);

    buildLineArea(true);

    // Tab indexes start at 0, so this takes out the second tab. QTabWidget::removeTab does not
    // delete the page widget, which is why lrPage is hidden as well.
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
    connect(grid, &mygrid::rowChanged, this, [this] { totals(); });
}

// Text that is not a number gives branch 0.
qint64 invfeltrptadd::branch() const { return ctx().branchcode.trimmed().toLongLong(); }

bool invfeltrptadd::Load()
{
    // The opening values have to be taken before the book is read, since they say which book it
    // is.
    takeOpening();
    return readBook(QStringLiteral("Book not found"));
}

// Puts a stored report on screen, or the proposals for a new one, and then loads the matching
// lines. The choice between the two can still change after the query, if no row comes back.
void invfeltrptadd::valfill()
{
    const bool isNew = m_addmode || m_invuid <= 0;
    showMode(isNew, QStringLiteral(" FELT FINISSH PARTY"));
    // The party list is prepared before an id is selected in it below.
    initLookups({partyList});
    m_euid = 0;
    bool found = false;
    if (!isNew) {
        // The branch is part of the condition, so a uid belonging to another branch is not found
        // and ends up as a new report.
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
    // Reached for a new report and also when the stored one could not be read. The mode is
    // switched to adding, so a later Save creates a report instead of writing to a uid that was
    // not found. The -99 is simply not positive, which is what the tests on m_invuid look for.
    if (!found) {
        m_addmode = true;
        m_invuid = -99;
        numberBox->setValue(QVariant::fromValue(Decimal(feltNextReportNo(m_book, branch()))));
        dateBox->setValue(today());
        partyList->setSeleval(0);
    }
    rebuildLineGrid();
    // Lines are stored under the header's uid, so a new report takes none until its header has
    // been saved.
    if (m_addmode) enableLines(false);
    numberBox->setFocus();
}

QString invfeltrptadd::headerBillNo() const { return numberBox->text().trimmed(); }

// Checks run before anything is written: the date must pass the year check and a party must be
// chosen, as an id of 0 means none. A failed check leaves the report unsaved and in the same mode.
bool invfeltrptadd::cmdsave()
{
    if (!headerDateInYear(dateBox)) return false;
    FeltHeader h;
    h.felt = lookupId(partyList);
    if (!passChecks({{h.felt == 0, QStringLiteral("Error in party name please check"), partyList}})) return false;
    // Worked out before headerStored() runs, because the steps after saving still need to know
    // whether this was the first Save.
    const bool first = m_addmode || m_invuid <= 0;
    // An unstored report goes out with uid 0, so the placeholder -99 does not reach the save.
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
    headerStored(r.id, first);
    // A stored report keeps its line buttons even without lines.
    if (!first) enableLines(true);
    return true;
}

// The grid is treated more loosely than the rest. For stored report 42 without lines, on is false,
// yet the grid stays enabled because the report has a uid; for a new report at -99 it is disabled
// too.
void invfeltrptadd::enableLines(bool on)
{
    HeaderLinesEntryBase::enableLines(on);
    amountPage->setEnabled(on);
    grid->setEnabled(on || (!m_addmode && m_invuid > 0));
}

bool invfeltrptadd::cmdcalc()
{
    // Without a stored header there is nothing to copy to the lines.
    if (m_invuid <= 0 || m_addmode) return false;
    const FeltResult r = copyFeltHeader(m_invuid, branch());
    if (!r.ok) msg::serverError(r.message);
    return r.ok;
}

// Reloads the lines from the database and resets all that depends on them. An unstored report uses
// uid 0, not m_invuid.
void invfeltrptadd::rebuildLineGrid()
{
    Connection* c = company();
    // A negative result means the query failed. The old set is then released and the query for uid
    // 0 is tried, so that lines of an earlier load are not shown as current.
    if (!c || c->query(feltLinesSql(m_addmode ? 0 : m_invuid), kLines) < 0) {
        local::unUSE(kLines);
        if (c) (void)c->query(feltLinesSql(0), kLines);
    }
    grid->setRowSource(kLines, QString::fromLatin1(kFeltLineFields).split(u','));
    grid->cols = 8;
    grid->colsheading = QString::fromLatin1(kFeltLineHeadings);
    grid->colswidth = QString::fromLatin1(kFeltLineWidths);
    grid->my_init();
    // Positioning, buttons and totals come after the reload, since they work from the new rows;
    // enableLines() in particular goes by the fresh line count.
    placeOnLine(false);
    enableLines(lineCount() > 0);
    totals();
}

void invfeltrptadd::totals()
{
    const LineSums s = lineSums(kLines);
    balesLabel->setText(QString::number(s.count));
    pcsLabel->setText(s.pcs.toString(2));
    amountLabel->setText(s.amount.toString(2));
}

// Returns false after showing a message, either the rule that forbids deleting this line or a
// server error.
bool invfeltrptadd::removeLine(qint64 euid)
{
    const FeltResult r = deleteFeltLine(m_invuid, euid, branch());
    if (!r.ok) {
        if (r.refused) msg::show({r.message, kError, msg::Icon::Error, msg::Buttons::Ok});
        else msg::serverError(r.message);
    }
    return r.ok;
}

void invfeltrptadd::escape() { finishEntry(grid); }

int invfeltrptadd::storedLineCount() const { return feltLineCount(m_invuid); }

// Turns the result into the fate of the header: a failed call gives Failed, a successful one with
// id 0 means the report was kept, and any other id means it was deleted.
HeaderLinesEntryBase::HeaderFate invfeltrptadd::dropHeaderWithoutLines()
{
    const FeltResult r = dropFeltReportWithoutLines(m_invuid);
    if (!r.ok) {
        msg::serverError(r.message);
        return HeaderFate::Failed;
    }
    return r.id == 0 ? HeaderFate::Kept : HeaderFate::Dropped;
}

void registerInvfeltrptaddScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\invfeltrptadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invfeltrptadd>();
        // Without its book the screen is not created, and valfill(), which needs m_book to propose
        // a number, does not run.
        if (!s->Load()) return nullptr;
        s->valfill();
        return s;
    });
}
