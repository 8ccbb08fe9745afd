/*
 * Lets the user type discounts against the rows of one cash or bank book and stores them row by
 * row. The constructor takes the book from the hand-over, which must be filled before the dialog
 * is built, and ends with reload(). That reads the rows into a named result set which the grid,
 * totals() and saveRow() share. The grid counts rows from 0 and the set from 1, so an index shifts
 * by one wherever it crosses from one to the other.
 */
#include "discfeedbulk.h"
#include "acclist.h"
#include "cashbook.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "postrows.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "txt.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

namespace {

const QString kRows = QStringLiteral("tmpDiscfeed");
// Columns before this one are made read-only in reload(); this one and the two after it take
// typing. The number follows the field order given to setRowSource(), so a field moved there must
// be matched here.
constexpr int kDiscount = 5;
// This column has no field behind it: the row source lists eight fields, at 0 to 7, and the ninth
// column holds the button.
constexpr int kSave = 8;

} // namespace

discfeedbulk::discfeedbulk(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("discfeedbulk"));
    setWindowTitle(QStringLiteral("Discount Feed"));
    plainModalScreen(this);
    const HandOver& h = handover();
    // The book is read first because the heading shows its name and reload() lists by its id.
    readCashBook(h.bkcode21.trimmed().toLongLong(), m_book);
    m_bank = h.bksub.trimmed().startsWith(u'B', Qt::CaseInsensitive);

    auto* range = new QHBoxLayout;
    fromBox = new txt(QStringLiteral("txtfrom"), this, txt::Type::Date);
    toBox = new txt(QStringLiteral("txtto"), this, txt::Type::Date);
    fromBox->datecheck = toBox->datecheck = false;
    fromBox->setValue(ctx().dtbegfyr);
    toBox->setValue(QDate::currentDate());
    // Each box's appearance button sits just right of it.
    fromBox->setFixedWidth(100);
    toBox->setFixedWidth(100);
    range->addWidget(new lbl(QStringLiteral("lblfrom"), this, QStringLiteral("From")));
    range->addWidget(fromBox);
    range->addSpacing(50);
    range->addWidget(new lbl(QStringLiteral("lblto"), this, QStringLiteral("To")));
    range->addWidget(toBox);
    range->addSpacing(50);
    auto* reloadButton = commandButton("cmdreload", QStringLiteral("Reload Data"), this);
    connect(reloadButton, &QPushButton::clicked, this, [this] { reload(); });
    range->addWidget(reloadButton);
    range->addStretch(1);

    grid = new mygrid(QStringLiteral("grdfeed"), this);
    grid->setRowSource(kRows, {QStringLiteral("sdate"), QStringLiteral("vn"), QStringLiteral("party"), QStringLiteral("rec"),
                               QStringLiteral("pay"), QStringLiteral("disc"), QStringLiteral("discvn"), QStringLiteral("discnar")});
    grid->cols = 9;
    grid->colsheading = QStringLiteral("Date,Chq. No.,Party,Receivd,Paid,Discount,Disc.Vch.No.,Disc Bill No.,Save");
    grid->colswidth = QStringLiteral("100,100,300,100,100,120,120,160,100");
    grid->setMinimumSize(1220, 420);
    connect(grid, &mygrid::buttonClicked, this, [this](int row, int) { saveRow(row); });

    auto* sums = new QHBoxLayout;
    auto total = [&](const char* name, const QString& caption) {
        auto* l = new QLabel(QStringLiteral("0.00"), this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sums->addSpacing(16);
        sums->addWidget(new QLabel(caption, this));
        sums->addWidget(l);
        return l;
    };
    sums->addStretch(1);
    receivedLabel = total("lblreceived", QStringLiteral("Received"));
    paymentLabel = total("lblpayment", QStringLiteral("Payment"));
    discountLabel = total("lbldiscount", QStringLiteral("Discount"));
    auto* exitButton = commandButton("cmdexit", QStringLiteral("Exit"), this);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    sums->addSpacing(24);
    sums->addWidget(exitButton);

    QVBoxLayout* body = headedBody(this, screenHeading(windowTitle() + QStringLiteral(" : ") + m_book.name, this));
    body->addLayout(range);
    body->addSpacing(3);   // the Setup buttons stand a pixel below their boxes
    body->addWidget(grid, 1);
    body->addLayout(sums);
    // Comes last, since reload() uses the date boxes, the grid and the three sum labels made
    // above.
    reload();
}

discfeedbulk::~discfeedbulk() { unUSE(kRows); }

void discfeedbulk::reload()
{
    // A failed read is reported but does not end the method, so the set is tested for null below.
    if (!readDiscountRows(m_book.id, m_bank, fromBox->value().toDate(), toBox->value().toDate(), kRows)) companyFailure();
    grid->my_init();
    grid->setEditable(true);
    for (int col = 0; col < kDiscount; ++col) grid->setColumnReadOnly(col);
    grid->setButtonColumn(kSave, QStringLiteral("Save"));
    grid->requery();
    totals();
    ResultSet* r = rs(kRows);
    if (r && r->rowCount() > 0) grid->setCurrentCell(0, kDiscount);
}

void discfeedbulk::totals()
{
    Decimal rec, pay, disc;
    ResultSet* r = rs(kRows);
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        rec += amountOf(r->valueAt(i, QStringLiteral("rec")));
        pay += amountOf(r->valueAt(i, QStringLiteral("pay")));
        disc += amountOf(r->valueAt(i, QStringLiteral("disc")));
    }
    // Rounding is left to the finished sum. Two amounts of 10.004 add up to 20.008 and show as
    // 20.01, where rounding each one first would give 20.00.
    receivedLabel->setText(rec.rounded(2).toString(2));
    paymentLabel->setText(pay.rounded(2).toString(2));
    discountLabel->setText(disc.rounded(2).toString(2));
}

bool discfeedbulk::saveRow(int row)
{
    ResultSet* r = rs(kRows);
    // go() puts the set on the clicked row, grid row 3 being record 4, and the field reads below
    // depend on that position.
    if (!r || row < 0 || row >= r->rowCount() || !r->go(row + 1)) return false;
    if (!getrights(ctx().usercd, m_book.isBank() ? QStringLiteral("bankbk") : QStringLiteral("cashbk"), rightslv::kEdit)) return false;
    // The lock is tested against the row's own date. That field, like uid, is not a grid column,
    // but the set must carry it.
    if (m_book.locked(c8tod(r->text(QStringLiteral("date"))))) {
        msg::error(QStringLiteral("Entry date is locked , Locked Entries upto ") + dtoc(m_book.lock));
        return false;
    }
    QString why;
    if (!saveDiscount(r->integer(QStringLiteral("uid")), r->num(QStringLiteral("disc")), r->num(QStringLiteral("discvn")),
                      r->text(QStringLiteral("discnar")), &why)) {
        // An empty reason means there is no refusal text to show, so the general failure message
        // is given instead.
        if (why.isEmpty()) companyFailure();
        else msg::error(why);
        return false;
    }
    totals();
    // Moves on to the next row's discount so typing can continue; after the last row the cell
    // stays where it is.
    if (row + 1 < r->rowCount()) grid->setCurrentCell(row + 1, kDiscount);
    grid->setFocus();
    return true;
}

void registerDiscfeedbulkScreen()
{
    registerScreen(QStringLiteral("forms\\acc\\discfeedbulk"), []() -> std::unique_ptr<QDialog> { return std::make_unique<discfeedbulk>(); });
}
