/*
 * Builds the dialog in which transporters' bills are entered row by row and stored one voucher at
 * a time. The constructor takes the book, the table and the menu id from the hand-over, lays out
 * the widgets and ends in setSearchOption, which reads the vouchers into a local set and binds the
 * grid to it. The grid, the search, the freight box and saveRow share that set by name; its
 * records count from 1 while grid rows count from 0. The hand-over has to be filled before the
 * dialog is constructed.
 */
#include "tptbillfeed.h"
#include "context.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "resultset.h"
#include "rights.h"
#include "rowsource.h"
#include "screenlook.h"
#include "screens.h"
#include "txt.h"
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kRows = QStringLiteral("tmptptbill");
// The caption at index i belongs to the option numbered i + 1, both on the buttons and in the
// search label, so the order here has to follow the numbering of BillFeedOrder.
const char* const kOptionCaptions[] = {"Ref.No Wise", "Bill No Wise", "L.R No Wise"};

// The searched field and its grid column by option.
QString searchedField(BillFeedOrder o)
{
    return o == BillFeedOrder::RefNo ? QStringLiteral("bn") : o == BillFeedOrder::BillNo ? QStringLiteral("tptbill") : QStringLiteral("grno");
}
// These are positions in the field list given to setRowSource: bn is 0, grno is 1 and tptbill is
// 3. Moving a field there means changing the number here, or the wrong heading is underlined.
int searchedColumn(BillFeedOrder o) { return o == BillFeedOrder::RefNo ? 0 : o == BillFeedOrder::BillNo ? 3 : 1; }

} // namespace

tptbillfeed::tptbillfeed(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tptbillfeed"));
    setWindowTitle(QStringLiteral("Bill Feed"));
    plainModalScreen(this);
    const HandOver& h = handover();
    // A text that is not a number gives 0 here, without a message.
    m_book = h.bkcode21.trimmed().toLongLong();
    m_pjr = h.bksub.trimmed().compare(QLatin1String("PJR"), Qt::CaseInsensitive) == 0;
    m_table = billFeedTable(h.oprh21);
    m_menu = h.menuid1;

    auto* top = new QHBoxLayout;
    auto* optionBox = new QWidget(this);
    auto* optionRow = new QHBoxLayout(optionBox);
    optionRow->setContentsMargins(0, 0, 0, 0);
    optionRow->addWidget(new QLabel(QStringLiteral("Search Option"), optionBox));
    options = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QLatin1String(kOptionCaptions[i]), optionBox);
        b->setObjectName(QStringLiteral("opt%1").arg(i + 1));
        b->setCheckable(true);
        // Without this, Enter in the dialog could press an option button and reload the list,
        // because push buttons in a QDialog are auto-default unless told otherwise.
        b->setAutoDefault(false);
        options->addButton(b, i + 1);
        optionRow->addWidget(b);
    }
    options->button(int(BillFeedOrder::LrNo))->setChecked(true);
    // idClicked follows a click and not setChecked, so setSearchOption can check the button itself
    // without being called again.
    connect(options, &QButtonGroup::idClicked, this, [this](int id) { setSearchOption(BillFeedOrder(id)); });
    top->addWidget(optionBox);
    top->addSpacing(24);
    searchLabel = new QLabel(this);
    searchLabel->setObjectName(QStringLiteral("lblsearch"));
    top->addWidget(searchLabel);
    searchBox = new txt(QStringLiteral("txtsearch"), this);
    searchBox->setMaxLength(15);
    searchBox->setFixedWidth(160);
    // Leaving the box runs the search, and the search then hands the focus to the grid.
    searchBox->onLostevent = [this] { search(); };
    top->addWidget(searchBox);
    top->addSpacing(64);   // room for the box's Setup button
    top->addStretch(1);

    grid = new mygrid(QStringLiteral("grdbill"), this);
    // The field order is shared with the headings, the widths, kRecNo (2, tptrecno), kSave (11,
    // savebtn) and the read-only columns; a field added or moved has to be carried through all of
    // them.
    grid->setRowSource(kRows, {QStringLiteral("bn"), QStringLiteral("grno"), QStringLiteral("tptrecno"), QStringLiteral("tptbill"),
                               QStringLiteral("tptbndt"), QStringLiteral("tptramt"), QStringLiteral("tptdisc"), QStringLiteral("tptbamt"),
                               QStringLiteral("tptpdt"), QStringLiteral("tptpamt"), QStringLiteral("stxyn"), QStringLiteral("savebtn"),
                               QStringLiteral("name")});
    grid->cols = 13;
    grid->colsheading = QStringLiteral("Ref.No,LR No.,Rec.No,Bill No,Date,Cess Amt,Disc,Bill Amt,Pay Date,Pay Amt,Ig. Stx,SAVE,Party");
    grid->colswidth = QStringLiteral("100,100,100,100,90,80,80,80,90,80,15,55,200");
    grid->setMinimumSize(1180, 460);
    connect(grid, &mygrid::buttonClicked, this, [this](int row, int) { saveRow(row); });
    connect(grid, &mygrid::cellMoved, this, [this](int, int) { showFreight(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Trans. Freight"), this));
    freightBox = new txt(QStringLiteral("txtfreight"), this, txt::Type::Number);
    freightBox->setReadOnly(true);
    freightBox->setFixedWidth(120);
    bottom->addWidget(freightBox);
    bottom->addSpacing(64);
    bottom->addStretch(1);
    auto* exitButton = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(exitButton);

    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    f6->setContext(Qt::WindowShortcut);
    connect(f6, &QShortcut::activated, this, [this] { focusSearch(); });

    QVBoxLayout* body = headedBody(this, screenHeading(windowTitle(), this));
    body->addLayout(top);
    body->addSpacing(3);   // the Setup buttons stand a pixel below their boxes
    body->addWidget(grid, 1);
    body->addSpacing(3);
    body->addLayout(bottom);
    // This has to stay last: it uses the buttons, the label, the grid and the freight box created
    // above.
    setSearchOption(BillFeedOrder::LrNo);
}

tptbillfeed::~tptbillfeed() { unUSE(kRows); }

void tptbillfeed::setSearchOption(BillFeedOrder order)
{
    m_order = order;
    options->button(int(order))->setChecked(true);
    searchLabel->setText(QStringLiteral("Search By (F6) : ") + QLatin1String(kOptionCaptions[int(order) - 1]));
    QString why;
    // After a failed read an empty set takes the name, so the grid is bound to that instead of the
    // rows of the former order.
    if (!readBillFeed(m_table, m_book, order, kRows, &why)) {
        msg::serverError(why);
        local::create(kRows, {});
    }
    grid->my_init();
    grid->setEditable(true);
    // Ref.No, LR No. and Party describe the voucher itself; saveRow does not store them, so they
    // cannot be typed over.
    for (int col : {0, 1, 12}) grid->setColumnReadOnly(col);
    grid->setButtonColumn(kSave, QStringLiteral("Save"));
    grid->requery();
    grid->rowModel()->setUnderlinedHeadings({searchedColumn(order)});
    ResultSet* r = rs(kRows);
    if (r && r->rowCount() > 0) grid->setCurrentCell(0, kRecNo);
    showFreight();
}

void tptbillfeed::showFreight()
{
    ResultSet* r = rs(kRows);
    const int row = grid->currentRow();
    // Grid row 0 is record 1, hence row + 1. With no current row, or a row beyond the set, the box
    // shows zero.
    freightBox->setValue(r && row >= 0 && row < r->rowCount() ? QVariant::fromValue(numOf(r->valueAt(row + 1, QStringLiteral("tptfret"))))
                                                              : QVariant::fromValue(Decimal()));
}

void tptbillfeed::focusSearch()
{
    searchBox->setFocus(Qt::ShortcutFocusReason);
    searchBox->selectAll();
}

void tptbillfeed::search()
{
    ResultSet* r = rs(kRows);
    if (!r || grid->currentRow() < 0 || grid->currentRow() >= r->rowCount()) return;
    const QString wanted = searchBox->text().trimmed();
    const QString field = searchedField(m_order);
    int found = -1;
    // The first record whose field begins with the text wins, with case respected: "12" stops at
    // "1204" if that stands above "12". An empty text matches the first record. The result is
    // turned back into a grid row by rec - 1.
    for (int rec = 1; rec <= r->rowCount() && found < 0; ++rec)
        if (r->valueAt(rec, field).toString().trimmed().startsWith(wanted, Qt::CaseSensitive)) found = rec - 1;
    if (found < 0) msg::waitNotice(QStringLiteral("Not Found "), 2000);
    else grid->setCurrentCell(found, grid->currentColumn() < 0 ? kRecNo : grid->currentColumn());
    grid->setFocus(Qt::OtherFocusReason);
}

bool tptbillfeed::saveRow(int row)
{
    ResultSet* r = rs(kRows);
    // go() makes the row the current record, which the text, date and num calls below read from.
    if (!r || row < 0 || row >= r->rowCount() || !r->go(row + 1)) return false;
    if (!getrights(ctx().usercd, m_menu, rightslv::kEditAlt)) return false;
    TransportBill b;
    b.recno = r->text(QStringLiteral("tptrecno"));
    b.bill = r->text(QStringLiteral("tptbill"));
    b.billDate = r->date(QStringLiteral("tptbndt"));
    b.payDate = r->date(QStringLiteral("tptpdt"));
    b.cess = r->num(QStringLiteral("tptramt"));
    b.disc = r->num(QStringLiteral("tptdisc"));
    b.amount = r->num(QStringLiteral("tptbamt"));
    b.paid = r->num(QStringLiteral("tptpamt"));
    b.ignoreStx = r->logical(QStringLiteral("stxyn"));
    QString why;
    // The voucher is found by the uid of the record. Just the Saved case goes on to move the
    // cursor; the others report and leave the user on the row.
    switch (saveTransportBill(m_table, r->integer(QStringLiteral("uid")), m_pjr, b, &why)) {
    case BillFeedResult::Saved: break;
    case BillFeedResult::NotDespatched: msg::error(QStringLiteral("G.D. Not Generated"), QStringLiteral("ZAV:error")); return false;
    case BillFeedResult::Gone:
        msg::error(QStringLiteral("This voucher is no longer on the server; the bill was not saved."), QStringLiteral("ZAV:error"));
        return false;
    case BillFeedResult::Refused: msg::serverError(why); return false;
    }
    // With five rows, saving row 3 goes to Rec.No of row 4; saving row 4 has no next row, so the
    // selection is dropped.
    if (row + 1 < r->rowCount()) {
        grid->setCurrentCell(row + 1, kRecNo);
    } else {
        grid->clearSelection();
        grid->setCurrentIndex({});
    }
    grid->setFocus(Qt::OtherFocusReason);
    return true;
}

void registerTptbillfeedScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\tptbillfeed"), []() -> std::unique_ptr<QDialog> { return std::make_unique<tptbillfeed>(); });
}
