/*
 * Builds the widgets, queries and print settings that the book report and daily balance screens
 * have in common. The functions keep no state between calls: widgets are created under the parent
 * passed in, and further results go back through pointer arguments. The functions that need the
 * company database or the working year read them from ctx() at the time of the call, so ctx() must
 * be set up before a screen uses them.
 */
#include "accrreport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "numbers.h"
#include "reportscreen.h"
#include "resultset.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "txt.h"
#include "xmlobj.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace accr {

ReportScreen::Options workbookScreen(const char* objectName, const char* caption, const char* emptyTitle)
{
    ReportScreen::Options o;
    o.objectName = QString::fromLatin1(objectName);
    o.caption = QString::fromLatin1(caption);
    o.printButton = false;      // the View button, captioned "Print", writes the workbook
    o.emptyMessage = QStringLiteral("No Transaction Found");
    o.emptyTitle = QString::fromLatin1(emptyTitle);
    return o;
}

dropdownlst* codeLookup(const QString& alias, QWidget* parent, int width, int openWidth, int openHeight)
{
    auto* d = new dropdownlst(alias, parent);
    d->ialias = alias;
    d->codevalue = QStringLiteral("id");
    d->iorder = QStringLiteral("name");
    d->codesele = true;
    d->lostwidth = width;
    d->lostheight = 24;
    d->getwidth = openWidth;
    d->getheight = openHeight;
    // Keeps a layout from squeezing the lookup below its resting size.
    d->setMinimumSize(width, 24);
    return d;
}

txt* lastPageBox(QWidget* parent)
{
    auto* b = new txt(QStringLiteral("txtlastpage"), parent, txt::Type::Number);
    b->setDecimals(0);
    // Set at once so that lastPage reads 0 from a box nobody has touched.
    b->setValue(QVariant::fromValue(Decimal()));
    b->setFixedWidth(100);      // its Setup button sits just right of it
    return b;
}

// The number passes through 64 bits and is then narrowed, so a page number has to fit an int.
int lastPage(const txt* box) { return int(numOf(box->value()).toLongLong()); }

QLineEdit* rowCountBox(QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QStringLiteral("txtcount"));
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMaximumWidth(120);
    return b;
}

QString fromTo(const ReportScreen& s) { return QStringLiteral("From: %1 To: %2").arg(dtoc(s.fromDate()), dtoc(s.toDate())); }

// False covers a missing connection, a failed query and an unknown book alike. Either pointer may
// be null, and without a row both targets keep their old values.
bool bookFacts(qint64 book, QChar* letter, QString* name)
{
    Connection* c = Connection::get(ctx().compcn);
    bool found = false;
    // A negative result is a failed query. A query that runs but finds no row is told apart by
    // found, which then stays false.
    if (!c || c->forEachRow(QStringLiteral("SELECT type, name FROM mbook WHERE id=%1").arg(tin(book)), [&](const RawRow& r) {
            const QString type = QString::fromUtf8(r.bytes(0)).trimmed().toUpper();
            // An empty type gives a null QChar, because at(0) needs at least one character.
            if (letter) *letter = type.isEmpty() ? QChar() : type.at(0);
            if (name) *name = QString::fromUtf8(r.bytes(1)).trimmed();
            found = true;
        }) < 0)
        return false;
    return found;
}

// The three out pointers are written without a check. The returned row has no parent layout yet,
// so the caller has to add it to its own.
QHBoxLayout* balanceDates(QWidget* parent, txt** from, txt** to, btn** reload)
{
    auto* dates = new QHBoxLayout;
    *from = new txt(QStringLiteral("txtfrom"), parent, txt::Type::Date);
    *to = new txt(QStringLiteral("txtto"), parent, txt::Type::Date);
    // Each box's Setup button sits just right of it.
    const int room = txtbtn::room((*from)->font()) + 6;
    dates->addWidget(new QLabel(QStringLiteral("Date From"), parent));
    dates->addWidget(*from);
    dates->addSpacing(room);
    dates->addWidget(new QLabel(QStringLiteral("Date Upto"), parent));
    dates->addWidget(*to);
    dates->addSpacing(room);
    *reload = new btn(QStringLiteral("cmdreload"), parent, QStringLiteral("Re-Load"));
    dates->addWidget(*reload);
    dates->addStretch(1);
    return dates;
}

// Only the grid is returned, as the tabs and the page hang on the parent. cols has to agree with
// the entries in headings and widths, which are passed on unchecked.
mygrid* bookViewPage(QWidget* parent, QVBoxLayout* into, int cols, const QString& headings, const QString& widths)
{
    auto* pages = new QTabWidget(parent);
    auto* page = new QWidget(pages);
    auto* pageBox = new QVBoxLayout(page);
    auto* grid = new mygrid(QStringLiteral("grdbal"), page);
    grid->cols = cols;
    grid->colsheading = headings;
    grid->colswidth = widths;
    pageBox->addWidget(grid);
    pages->addTab(page, QStringLiteral("Book View"));
    into->addWidget(pages, 1);
    return grid;
}

QHBoxLayout* printAndExit(QWidget* parent, btn** print, btn** exit)
{
    *print = new btn(QStringLiteral("cmdprint"), parent, QStringLiteral("&Print"));
    *exit = new btn(QStringLiteral("cmdexit"), parent, QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(*print);
    buttons->addWidget(*exit);
    buttons->addStretch(1);
    return buttons;
}

bool dateInYear(txt* box)
{
    const QDate d = box->value().toDate();
    // Both ends of the year count as inside: for a year from 1 April to 31 March, 31 March passes
    // and the next 1 April gets the year's message.
    if (d.isValid() && d >= ctx().dtbegfyr && d <= ctx().dtendfyr) return true;
    msg::error(d.isValid() ? txt::outOfYearText() : QStringLiteral("Invalid Date"));
    box->setFocus();
    return false;
}

QLineEdit* shownAmountBox(const char* name, QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignRight);
    return b;
}

void balancePrintHead(xmlobj& rep, const QStringList& headings, int width, const QString& title)
{
    rep.nocolums = int(headings.size());
    rep.pgorient = QStringLiteral("Portrait");
    rep.pml = rep.pmr = Decimal(1);
    rep.pagelmt = 48;
    rep.pg_varclear();
    // One pair per heading, numbered from 1: three headings with a width of 80 give (1, 80), (2,
    // 80) and (3, 80), in step with nocolums.
    for (int k = 1; k <= headings.size(); ++k) rep.colidx.append({QString::number(k), QString::number(width)});
    rep.colhdng1 = headings;
    rep.hdng = title;
    // Comes last, once the columns, headings and title are in place.
    rep.pg_head();
}

} // namespace accr
