/*
 * Shows the stored felt party reports of one book, a report at a time, and starts adding, editing
 * and deleting them. Load() fixes the book and picks a report; after that m_invuid says which one
 * is current, and showVoucher() redraws everything from it. Header, book and lines are held in
 * result sets found by name, which the grid, the totals and the checks before editing and deleting
 * share. Changes to a report go through the entry screen, except deletion, which is done here
 * after a check for billed lines.
 */
#include "invfeltrpt.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "feltreports.h"
#include "ffp_invprint.h"
#include "ffpnotes.h"
#include "ffprpt_to_inv.h"
#include "handover.h"
#include "invfeltrptadd.h"
#include "invfeltrptprdadd.h"
#include "keycodes.h"
#include "listfilters.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "screenlook.h"
#include "txt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Names of the result sets this screen fills. The entry keeps its lines under a different name,
// ilnsdespADD, so that loading them does not replace the rows shown in this list.
const QString kHead = QStringLiteral("head");
const QString kBook = QStringLiteral("invbk");
const QString kLines = QStringLiteral("ilnsdesp");
const QString kErrorTitle = QStringLiteral("ZAV::Error");

} // namespace

invfeltrpt::invfeltrpt(QWidget* parent) : HeaderListBase(QStringLiteral("invfeltrpt"), parent)
{
    setWindowTitle(QStringLiteral("Felt Finish Party Report"));
    auto* top = new QVBoxLayout(this);
    auto* titles = new QVBoxLayout;
    addTitles(titles, QStringLiteral("Felt Finish Party Report"));
    top->addLayout(titles);

    QGroupBox* header = area(QStringLiteral("Invoice Header"));
    // The first string of each board field is the key that showVoucher() and totals() later use to
    // fill it, so a renamed key has to change in both places.
    m_board.add(header, QStringLiteral("rptno"), QStringLiteral("Report No."), 3);
    m_board.add(header, QStringLiteral("date"), QStringLiteral("Date"), 3);
    m_board.add(header, QStringLiteral("party"), QStringLiteral("Party"), 3);
    top->addWidget(header);
    addItems(top);
    QGroupBox* footer = area(QStringLiteral("FOOTER"));
    for (const auto& [name, caption] : {std::pair{"totbales", "Tot.Bales"}, {"totpcs", "Total Pcs"}, {"totmeter", "Total Meter"},
                                        {"totamt", "Total Amount"}})
        m_board.add(footer, QLatin1String(name), QLatin1String(caption), 4)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(footer);

    // The find area: by date and by number; each box keeps its appearance button at its right.
    const FindArea finds = buildFindArea(findPage, {{"txtfinddate", txt::Type::Date, "Search By Date", "btnFindDate"},
                                                    {"txtfindno", txt::Type::Number, "Search By Inv.No", "btnFindNumber"}});
    findDate = finds.boxes[0];
    findNumber = finds.boxes[1];
    btnFindDate = finds.buttons[0];
    btnFindNumber = finds.buttons[1];
    top->addWidget(findPage);
    top->addWidget(commandBar);

    // The commands are bound to the bool-returning methods through lambdas that drop the result;
    // the methods have shown their own messages by then.
    bindEntryCommands([this] { addReport(); }, [this] { editReport(); }, [this] { deleteReport(); });
    connect(btnFindDate, &QPushButton::clicked, this, [this] { findByDate(); });
    connect(btnFindNumber, &QPushButton::clicked, this, [this] { findByNumber(); });
    connect(m_grid, &mygrid::rowChanged, this, [this](int) { totals(); });
    resize(1000, 620);
}

invfeltrpt::~invfeltrpt()
{
    // The sets are registered by name and not owned by this object, so they have to be released by
    // hand.
    for (const QString& n : {kHead, kBook, kLines}) local::unUSE(n);
}

void invfeltrpt::Load()
{
    // Must come first: the book query and the stepping below both use m_book.
    takeBook();
    read(QStringLiteral("select * from mbook where id = %1").arg(idText(m_book)), kBook);
    ResultSet* bk = local::find(kBook);
    // A book that cannot be read leaves the title blank; the screen still opens.
    m_board.put(QStringLiteral("bookname"), bk && bk->first() ? bk->text(QStringLiteral("name")).trimmed() : QString());
    setStepping(QStringLiteral("Gettftrph_RecordNo"), m_book);
    // Sets m_invuid to the last report of the book, which showVoucher() then draws.
    getuid(QStringLiteral("LST"));
    showVoucher();
}

// Redraws header, find boxes, lines and totals for m_invuid. When no header row is found, as in an
// empty book, the fields are blanked and the grid is shown without lines.
void invfeltrpt::showVoucher()
{
    read(QStringLiteral("select * from tftrph where uid = %1").arg(idText(m_invuid)), kHead);
    ResultSet* head = local::find(kHead);
    const bool shown = head && head->first();
    // Gives an empty string when there is no header row, so the fields below need no check of
    // their own before reading a column.
    auto col = [&](const char* c) { return shown ? head->text(QLatin1String(c)).trimmed() : QString(); };
    const QDate date = c8tod(col("date"));
    const QString rptno = shown ? numOf(head->value(QStringLiteral("rptno"))).toString(0) : QString();
    m_board.put(QStringLiteral("rptno"), rptno);
    m_board.put(QStringLiteral("date"), shown ? dtoc(date) : QString());
    m_board.put(QStringLiteral("party"), shown ? one(QStringLiteral("select name from mas where id = %1").arg(idText(col("id_mas").toLongLong()))).trimmed()
                                               : QString());
    // The find boxes follow the report on screen. With none shown they keep what they held, so a
    // typed search value is not wiped.
    if (shown) {
        findDate->setValue(date);
        findNumber->setValue(QVariant::fromValue(Decimal::fromString(rptno)));
    }
    // If the lines cannot be read, the set is released so that the previous report's lines do not
    // stay under the new header. The next line then loads the query for uid 0, the one used when
    // no report is shown, to give the grid its columns.
    if (!read(feltLinesSql(shown ? m_invuid : 0), kLines)) local::unUSE(kLines);
    if (!local::find(kLines)) read(feltLinesSql(0), kLines);
    // Fields, headings and widths are parallel lists for the same 8 columns and are shared with
    // the entry's grid; a column added to one has to be added to all, and cols raised with it.
    // They are set before my_init(), which sets up the grid.
    m_grid->setRowSource(kLines, QString::fromLatin1(kFeltLineFields).split(u','));
    m_grid->cols = 8;
    m_grid->colsheading = QString::fromLatin1(kFeltLineHeadings);
    m_grid->colswidth = QString::fromLatin1(kFeltLineWidths);
    m_grid->my_init();
    totals();
}

// Sums the whole line set, not the current row, so it can run on any row change as well as after a
// reload.
void invfeltrpt::totals()
{
    const LineSums s = lineSums(kLines);
    m_board.put(QStringLiteral("totbales"), QString::number(s.count));
    m_board.put(QStringLiteral("totpcs"), s.pcs.toString(2));
    m_board.put(QStringLiteral("totmeter"), Decimal().toString(2));
    m_board.put(QStringLiteral("totamt"), s.amount.toString(2));
}

// The entry gets the same values for adding and editing, so the flag is not used. The pointer to
// this list lets the entry reach its caller.
void invfeltrpt::entryOpening(HandOver& h, bool)
{
    h.showrun = true;
    h.callFromForm1 = this;
}

bool invfeltrpt::addReport() { return addThroughEntry(); }

bool invfeltrpt::editReport()
{
    // The check runs before the entry opens, so editing is refused when no header is on screen.
    return editThroughEntry([this] { return headShown(*this, kHead); });
}

bool invfeltrpt::deleteReport()
{
    // The first function decides whether deleting is allowed, then comes the question, and the
    // last one deletes the uid it is given.
    return deleteShown(
        [this] {
            if (!headShown(*this, kHead)) return false;
            // A line with a nonzero uid_buid has been billed. One such line blocks the whole
            // report: with three lines of which one is billed, the count is 1 and the delete is
            // refused.
            if (one(QStringLiteral("select count(*) from tftrpt where uid = %1 and uid_buid <> 0").arg(idText(m_invuid))).toLongLong() == 0)
                return true;
            msg::error(QStringLiteral("Cant Delete, Converted into Bill "), kErrorTitle);
            return false;
        },
        QStringLiteral("Are Sure to Delete the Bill"),
        [](qint64 doomed) {
            // Two kinds of failure are kept apart: a refusal carries a message meant for the
            // clerk, anything else is reported as a server error.
            const FeltResult r = deleteFeltReport(doomed);
            if (r.ok) return true;
            if (r.refused) msg::error(r.message, kErrorTitle);
            else msg::serverError(r.message);
            return false;
        },
        false);
}

bool invfeltrpt::findByDate()
{
    // Several reports can share a date, so number and then uid settle their order.
    return showMatch(QStringLiteral("tftrph"), dateMatch(findDate), QStringLiteral("Date Not Found"), QStringLiteral("`date`, rptno, uid"));
}

bool invfeltrpt::findByNumber()
{
    // Matches on rptno and uses the same order as the search by date, so both searches rank equal
    // matches alike.
    return showMatch(QStringLiteral("tftrph"), yearNumberMatch(findNumber, "rptno"), QStringLiteral("Invoice Not Found"),
                     QStringLiteral("`date`, rptno, uid"));
}

void registerInvfeltrptScreen()
{
    // Load() runs before the screen is handed over, so it first appears with a report already
    // drawn.
    registerScreen(QStringLiteral("forms\\inv\\invfeltrpt"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invfeltrpt>();
        s->Load();
        return s;
    });
}

// The list opens its entry, and the entry its line window, by module path, so these have to be
// registered together for adding and editing to work.
void registerFeltReportScreens()
{
    registerInvfeltrptScreen();
    registerInvfeltrptaddScreen();
    registerInvfeltrptprdaddScreen();
    registerFfprptToInvScreen();
    registerFeltNoteScreens();
    registerFfpInvprintScreen();
}
