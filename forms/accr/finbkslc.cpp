/*
 * Offers a menu of cash and bank reports together with a choice of book and branch. The
 * constructor puts the book type into the hand-over, adds the two selectors and calls refreshMenu,
 * which queries the books of that type and refreshes the buttons shown. When a report is about to
 * open, beforeOpen writes the chosen book and branch for it, or stops the opening when there is no
 * book.
 */
#include "finbkslc.h"
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kBookCursor = QStringLiteral("finbklst");

ReportMenu::Options menuOptions()
{
    using T = ReportTerm::Test;
    // These two terms are opposites on the same hand-over field: the button for cash over 20000
    // needs "C", and the slip reconciliation button needs anything else.
    const ReportTerm cash{T::HandOverIs, QStringLiteral("fltrstr"), {QStringLiteral("C")}};
    const ReportTerm notCash{T::HandOverIsNot, QStringLiteral("fltrstr"), {QStringLiteral("C")}};
    auto b = [](const char* caption, const char* module, QVector<ReportTerm> when, QVector<QPair<QString, QVariant>> sets) {
        return ReportButton{QString::fromLatin1(caption), QStringLiteral("forms\\accr\\") + QLatin1String(module), std::move(when),
                            std::move(sets)};
    };
    // Buttons can share a module and differ only in the values they set: both registers open
    // recpayreg, with cbrep 1 for receipts and 2 for payments.
    const QPair<QString, QVariant> rec{QStringLiteral("cbrep"), 1}, pay{QStringLiteral("cbrep"), 2};
    const QPair<QString, QVariant> daily{QStringLiteral("month21"), false}, monthly{QStringLiteral("month21"), true};
    ReportMenu::Options o;
    o.objectName = QStringLiteral("finbkslc");
    o.caption = QStringLiteral("Cash/Bank Reports");
    o.columns = 2;
    o.exitCaption = QStringLiteral("E&xit");
    o.buttons = {
        b("Financial Book", "finbook", {}, {}),
        b("&Receipt Register", "recpayreg", {}, {rec}),
        b("&Payment Register", "recpayreg", {}, {pay}),
        b("Cash More Than 20000", "csh20000", {cash}, {}),
        b("Daily Balance", "book_daily_mon_bal", {}, {daily}),
        b("Monthly Balance", "book_daily_mon_bal", {}, {monthly}),
        b("Daily Balance (Book, Slip Recon.)", "book_daily_slip_bal", {notCash}, {daily}),
        b("Bank Statement in Excel", "finbook_excel_statement", {}, {daily}),
        b("&Receipt Register With Bill Detail", "finbook_payrecreg", {}, {rec}),
        b("Payment Received From Party Conf.Letter", "finbook_pay_conf_letter", {}, {rec}),
        b("Entry Reg. with TDS Only", "fin_tds_recpayreg", {}, {daily}),
        b("Creditors Payment Register with bill detail", "finbook_paymentpaidreg", {}, {rec}),
        b("Payment Paid to Creditors conf.letter", "finbook_paid_conf_letter", {}, {rec}),
        b("All Bank Pay && Rec Reg. for manual  checking", "finbook_recpay_reg_manual", {}, {rec}),
        b("Financial Book with Disc/Intr Plain Format", "finbook_plain_statement", {}, {daily}),
    };
    return o;
}

} // namespace

finbkslc::finbkslc(QWidget* parent) : ReportMenu(menuOptions(), parent)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    HandOver& h = handover();
    // Set before refreshMenu at the end, whose query takes the book type from this field.
    h.fltrstr = h.bk1.trimmed();
    h.bksubtyp = h.bksub.trimmed();

    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("SELECT BOOK"), this);
    label->setObjectName(QStringLiteral("lblbook"));
    m_books = new dropdownlst(QStringLiteral("booklst"), this);
    // The list offers again the book last chosen on this control.
    m_books->ialias = kBookCursor;
    m_books->codevalue = QStringLiteral("id");
    m_books->iorder = QStringLiteral("name");
    m_books->codesele = true;
    m_books->getwidth = 320;
    m_books->getheight = 160;
    m_books->lostwidth = 320;
    m_books->lostheight = 24;
    m_books->setMinimumSize(320, 24);
    row->addWidget(label);
    row->addWidget(m_books);
    row->addStretch(1);
    body()->addLayout(row);
    m_branch = new branchselect(QStringLiteral("branchselect"), this);
    body()->addWidget(m_branch);
    refreshMenu();
}

// The book list is a named result set, so it is dropped along with the menu.
finbkslc::~finbkslc() { unUSE(kBookCursor); }

// Only the first character of the type counts: with "C" in the hand-over, the query returns the
// books whose trimmed type starts with C.
void finbkslc::refreshMenu()
{
    // Inactive books are offered too.
    const QString sql = QStringLiteral("SELECT name, id FROM mbook WHERE LEFT(TRIM(type),1)=%1 ORDER BY name")
                            .arg(sqlq(handover().fltrstr.left(1)));
    Connection* c = Connection::get(ctx().compcn);
    // Without a connection there is no error text to fetch, so an empty one is passed on.
    if (!c || c->query(sql, kBookCursor) < 0) msg::serverError(c ? c->lastError() : QString());
    m_books->source = kBookCursor;
    m_books->cols = 1;
    m_books->setSourcetype(2);
    refreshShown();
}

bool finbkslc::beforeOpen(const ReportButton& row)
{
    HandOver& h = handover();
    // The registers' side is set even when no book is there to report.
    for (const auto& [field, value] : row.sets)
        if (field == u"cbrep") h.set(field, value);
    ResultSet* books = rs(kBookCursor);
    // The row count is checked first so that a selection is used only when the list has books; 0
    // stands for no book and stops the report below.
    h.bk21 = books && books->rowCount() > 0 ? m_books->seleval().toLongLong() : 0;
    if (h.bk21 == 0) {
        msg::error(QString::fromLatin1(kNoBookChosen));
        return false;
    }
    // The branch is copied only once a book is certain, so a refused opening leaves the report's
    // branch as it was.
    m_branch->copyToReport();
    return true;
}
