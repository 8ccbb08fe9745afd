#include "book_daily_slip_bal.h"
#include "accrreport.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "txt.h"
#include "xmlobj.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The list's columns after the day, in the order shown.
const char* const kFigures[] = {"brec", "bpay", "bclbal", "srec", "spay", "sclbal", "diffbal"};

QLineEdit* openingBox(const char* name, QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignRight);
    b->setFixedWidth(150);
    return b;
}

} // namespace

book_daily_slip_bal::book_daily_slip_bal(QWidget* parent) : QDialog(parent)
{
    const HandOver& h = handover();
    m_book = h.bk21;
    const QString caption = h.month21 ? QStringLiteral("Cash/Bank Monthly Balance ") : QStringLiteral("Cash/Bank Daily Balance ");
    setObjectName(QStringLiteral("book_daily_slip_bal"));
    setWindowTitle(caption);
    plainModalScreen(this);
    auto* top = headedBody(this, screenHeading(caption, this));
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("lblbook"));
    top->addWidget(name);

    auto* dates = new QHBoxLayout;
    m_from = new txt(QStringLiteral("txtfrom"), this, txt::Type::Date);
    m_to = new txt(QStringLiteral("txtto"), this, txt::Type::Date);
    const QDate today = QDate::currentDate();
    m_from->setValue(QDate(today.year(), today.month(), 1));
    m_to->setValue(today);
    // Each box's Setup button sits just right of it.
    const int room = txtbtn::room(m_from->font()) + 6;
    dates->addWidget(new QLabel(QStringLiteral("Date From"), this));
    dates->addWidget(m_from);
    dates->addSpacing(room);
    dates->addWidget(new QLabel(QStringLiteral("Date Upto"), this));
    dates->addWidget(m_to);
    dates->addSpacing(room);
    auto* reload = new btn(QStringLiteral("cmdreload"), this, QStringLiteral("Re-Load"));
    dates->addWidget(reload);
    dates->addStretch(1);
    top->addLayout(dates);

    m_bookOpening = openingBox("txtbookopening", this);
    m_slipOpening = openingBox("txtslipopening", this);
    auto* openings = new QHBoxLayout;
    openings->addWidget(new QLabel(QStringLiteral("Book Opening Balance"), this));
    openings->addWidget(m_bookOpening);
    openings->addSpacing(40);
    openings->addWidget(new QLabel(QStringLiteral("Slip Book Opening Balance"), this));
    openings->addWidget(m_slipOpening);
    openings->addStretch(1);
    top->addLayout(openings);

    auto* pages = new QTabWidget(this);
    auto* page = new QWidget(pages);
    auto* pageBox = new QVBoxLayout(page);
    m_grid = new mygrid(QStringLiteral("grdbal"), page);
    m_grid->cols = 8;
    m_grid->colsheading = QStringLiteral("Date,Bk Rec,Bk Pay,Bk Balance,Slip.Rec,Slip Pay,Slip Balance,Diff. Balance");
    m_grid->colswidth = QStringLiteral("90,100,100,100,100,100,100,100");
    pageBox->addWidget(m_grid);
    pages->addTab(page, QStringLiteral("Book View"));
    top->addWidget(pages, 1);

    auto* printButton = new btn(QStringLiteral("cmdprint"), this, QStringLiteral("&Print"));
    auto* exitButton = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(printButton);
    buttons->addWidget(exitButton);
    buttons->addStretch(1);
    top->addLayout(buttons);
    connect(reload, &QPushButton::clicked, this, [this] { load(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 600);
    load();
    name->setText(m_recon.name);
}

book_daily_slip_bal::~book_daily_slip_bal() { unUSE(listName()); }

bool book_daily_slip_bal::load()
{
    QString why;
    if (!readSlipRecon(m_book, m_from->value().toDate(), m_to->value().toDate(), m_recon, &why)) {
        msg::serverError(why);
        return false;
    }
    unUSE(listName());
    QVector<Column> cols{{QStringLiteral("DATE"), Kind::Text, 8}};
    for (const char* f : kFigures) cols.append({QLatin1String(f), Kind::Number, 15, 2});
    ResultSet* list = local::create(listName(), cols);
    if (!list) {
        msg::serverError(local::lastError());
        return false;
    }
    for (const SlipReconDay& d : m_recon.days) {
        const Decimal figures[] = {d.book.rec, d.book.pay, d.book.bal, d.slips.rec, d.slips.pay, d.slips.bal, d.diff()};
        QVariantMap row{{QStringLiteral("DATE"), d.day.toString(QStringLiteral("dd/MM/yy"))}};
        for (int k = 0; k < 7; ++k) row.insert(QLatin1String(kFigures[k]), QVariant::fromValue(figures[k]));
        list->append(row);
    }
    list->first();
    m_grid->setRowSource(listName());
    m_grid->my_init();
    const QString pattern = QStringLiteral("##,##,##,###.##");
    m_bookOpening->setText(formatNumber(m_recon.bookOpening, pattern));
    m_slipOpening->setText(formatNumber(m_recon.slipOpening, pattern));
    return true;
}

bool book_daily_slip_bal::print()
{
    ResultSet* list = rs(listName());
    if (!list || list->rowCount() == 0) {
        msg::error(QStringLiteral("No Transaction Found"), QStringLiteral("ZAV:error"));
        return false;
    }
    xmlobj rep;
    rep.nocolums = 8;
    rep.pagetitle_t = 6;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pml = rep.pmr = Decimal(1);
    rep.pagelmt = 48;
    rep.autofitcols = true;
    rep.pg_varclear();
    for (int k = 1; k <= 8; ++k) rep.colidx.append({QString::number(k), QStringLiteral("100")});
    rep.colhdng1 = {QStringLiteral("DATE"),      QStringLiteral("BK.REC "),      QStringLiteral("BK.PAY "), QStringLiteral("BK.BALANCE"),
                    QStringLiteral("SLIP REC "), QStringLiteral("SLIP PAY "),    QStringLiteral("SLIP BALANCE"), QStringLiteral("DIFF IN BAL")};
    rep.hdng = QStringLiteral("Daily Balance of :") + m_recon.name;
    rep.pg_head();
    QStringList cells{QStringLiteral("Str_Cell1")};
    for (int k = 0; k < 7; ++k) cells << QStringLiteral("No_Cell1");
    for (list->first(); !list->eof(); list->skip()) {
        rep.xmlrow1 = {list->text(QStringLiteral("DATE")).trimmed()};
        for (const char* f : kFigures) rep.xmlrow1.append(accr::amount(list->num(QLatin1String(f))));
        rep.xmlrows1 = cells;
        rep.nolnprint = 1;
        rep.pg_line();
    }
    list->first();
    rep.xmlrow1 = {QStringLiteral("Total")};
    rep.xmlrows1 = {QStringLiteral("Str_Colh2-B")};
    for (int k = 0; k < 7; ++k) {
        rep.xmlrow1.append(QVariant());
        rep.xmlrows1.append(QStringLiteral("No_Colh1-B"));
    }
    rep.nolnprint = 1;
    rep.pg_line();
    return rep.xmlshow();
}
