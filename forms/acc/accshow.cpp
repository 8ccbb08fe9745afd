/*
 * Shows one cash or bank book as a list with a detail panel, and starts the work done on its
 * vouchers. The constructor takes the book from the handover, builds the widgets and calls load,
 * which reads opening, rows and totals and then stands on the remembered voucher. Each choice of a
 * row passes through rowChanged, which refreshes the panel and writes book and uid back to the
 * handover. Actions set further handover fields before they run another screen, and reload where
 * the rows may have changed. The small entry mode dialog sits between "Add" and the voucher entry.
 */
#include "accshow.h"
#include "accprint.h"
#include "acclist.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "csetup.h"
#include "dates.h"
#include "flc.h"
#include "handover.h"
#include "lbl.h"
#include "masterbase.h"
#include "msg.h"
#include "numbers.h"
#include "postrows.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include <QButtonGroup>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// The list's rows live in the local set of this name: load fills it, rowChanged and the searches
// read it, and the destructor closes it.
const QString kList = QStringLiteral("cblshow");
const QString kEntry = QStringLiteral("forms\\acc\\accshowadd");
const QString kMode = QStringLiteral("forms\\acc\\accemode");
const QString kFeed = QStringLiteral("forms\\acc\\discfeedbulk");
const QString kSearch = QStringLiteral("forms\\acc\\acc_search");
const QString kImport = QStringLiteral("forms\\acc\\acc_bnkexcellimport");
const QString kReport = QStringLiteral("ZAV:Report");
const QString kError2 = QStringLiteral("ZAV::Error");

enum class Show { Text, Money, Date, Lines };

// The voucher panel: label name, caption, the list columns it shows and how.
struct PanelRow {
    const char* name;
    const char* caption;
    QStringList columns;
    Show show;
};
// The order matters: the constructor puts the first ten rows in the left column and the rest in
// the right one, so a row inserted early shifts the split.
const PanelRow kPanel[] = {
    {"lbldate", "Date", {QStringLiteral("date")}, Show::Date},
    {"lblvn", "Voucher No.", {QStringLiteral("vn")}, Show::Text},
    {"lblvndt", "Chq./DD Date", {QStringLiteral("vndt")}, Show::Date},
    {"lblaccount", "Account", {QStringLiteral("masname"), QStringLiteral("add1"), QStringLiteral("city")}, Show::Text},
    {"lblnaration", "Naration", {QStringLiteral("desa"), QStringLiteral("desb"), QStringLiteral("des3"), QStringLiteral("des4")}, Show::Lines},
    {"lblamt", "Amount", {QStringLiteral("amt")}, Show::Money},
    {"lbldisc", "Discount", {QStringLiteral("disc")}, Show::Money},
    {"lblintrs", "Interest", {QStringLiteral("intrs")}, Show::Money},
    {"lblcommi", "Bank Comm.", {QStringLiteral("commi")}, Show::Money},
    {"lbltds", "TDS", {QStringLiteral("tds")}, Show::Money},
    {"lblbank", "Bank Name", {QStringLiteral("bank")}, Show::Text},
    {"lblbank2", "Branch", {QStringLiteral("bank2")}, Show::Text},
    {"lblbranch", "Branch", {QStringLiteral("branchName")}, Show::Text},
    {"lblagent", "Agent/Sales Man", {QStringLiteral("agtName")}, Show::Text},
    {"lbldiscac", "Discount A/c", {QStringLiteral("discName")}, Show::Text},
    {"lbltdsac", "TDS A/c", {QStringLiteral("tdsName")}, Show::Text},
    {"lblchqref", "NFT", {QStringLiteral("chqref")}, Show::Text},
    {"lblvchdate", "Voucher Clear Dt", {QStringLiteral("vchdate")}, Show::Date},
    {"lblbslno", "Bank Slip No", {QStringLiteral("bslno")}, Show::Text},
};
const PanelRow kGst[] = {
    {"lblgst", "G.S.T.", {QStringLiteral("gst")}, Show::Money},
    {"lblsgst", "SGST", {QStringLiteral("sgst")}, Show::Money},
    {"lblcgst", "CGST", {QStringLiteral("cgst")}, Show::Money},
    {"lbligst", "IGST", {QStringLiteral("igst")}, Show::Money},
    {"lblhsn", "HSN", {QStringLiteral("hsncode")}, Show::Text},
    {"lblgstin", "GSTIN", {QStringLiteral("gstin")}, Show::Text},
    {"lblstcname", "GST TYPE", {QStringLiteral("stcname")}, Show::Text},
};

bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }

// Joins the filled columns of one panel line; empty ones drop out, so "A", "" and "C" show as "A,
// C", or on separate lines for Lines. Money is shown without its sign, as the panel's caption
// already says receipt or payment. A null set gives an empty text.
QString shown(const PanelRow& p, ResultSet* r)
{
    QStringList parts;
    for (const QString& col : p.columns) {
        const QVariant v = r ? r->value(col) : QVariant();
        switch (p.show) {
        case Show::Money: parts << (r ? amountOf(v).abs().toString(2) : QString()); break;
        case Show::Date: parts << (v.toString().trimmed().isEmpty() ? QString() : c8toc(v.toString().trimmed())); break;
        default:
            parts << (v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString(0) : v.toString().trimmed());
        }
    }
    parts.removeAll(QString());
    return parts.join(p.show == Show::Lines ? QStringLiteral("\n") : QStringLiteral(", "));
}

QLabel* addPanelRows(QWidget* box, QFormLayout* form, const PanelRow* rows, int n)
{
    QLabel* first = nullptr;
    for (int i = 0; i < n; ++i) {
        auto* value = new QLabel(box);
        value->setObjectName(QLatin1String(rows[i].name));
        value->setMinimumWidth(220);
        auto* caption = new QLabel(QLatin1String(rows[i].caption), box);
        // The caption gets the value's object name with "cap" added; the constructor relies on
        // that to hide or rename a pair, such as lblvndt and lblvndtcap.
        caption->setObjectName(QLatin1String(rows[i].name) + QStringLiteral("cap"));
        form->addRow(caption, value);
        if (!first) first = value;
    }
    return first;
}

} // namespace

accshow::accshow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("accshow"));
    setWindowTitle(QStringLiteral("Cash/Bank"));
    plainModalScreen(this);
    // The program's local sets are shared, so the book does not close them as a screen with a
    // set of its own would; it only needs the appearance store open (opening it says when the
    // file is missing).
    if (!csetupIsOpen()) csetupOpen(ctx().progFile(QStringLiteral("CSETUP.DBF")));
    // The handover has to be read now, because rowChanged later overwrites parts of it.
    // LedgerEditMode limits the screen to the single voucher uid21; otherwise -99 stands for no
    // voucher chosen yet.
    const HandOver& h = handover();
    m_single = h.LedgerEditMode;
    m_unq = m_single ? h.uid21 : -99;
    // When the book cannot be read the window is still built, but load then returns at once and
    // the list stays empty.
    m_read = readCashBook(h.bk21, m_book);

    // The list page: the rows, the opening and totals, the voucher panel.
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgfcbk"));
    auto* listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("pglist"));
    // Widths and captions must both name seven columns, the number load passes to listRows.
    listBox = columnList(listPage, QStringLiteral("80,40,70,250,100,100,110"),
                         QStringLiteral("Date,DV,V.No.,Account,Receipts,Payments,Balance"));
    listBox->setMinimumSize(780, 300);
    connect(listBox->list1(), &lst::interactiveChange, this, [this] { rowChanged(); });
    auto* sums = new QGridLayout;
    openingLabel = new QLabel(listPage);
    openingLabel->setObjectName(QStringLiteral("lblopening"));
    totalsLabel = new QLabel(listPage);
    totalsLabel->setObjectName(QStringLiteral("lbltotals"));
    discountLabel = new QLabel(listPage);
    discountLabel->setObjectName(QStringLiteral("lbltotdisc"));
    sums->addWidget(new QLabel(QStringLiteral("Opening Balance"), listPage), 0, 0);
    sums->addWidget(openingLabel, 0, 1);
    sums->addWidget(new QLabel(QStringLiteral("Totals"), listPage), 0, 2);
    sums->addWidget(totalsLabel, 0, 3);
    sums->addWidget(new QLabel(QStringLiteral("Totals Discount"), listPage), 0, 4);
    sums->addWidget(discountLabel, 0, 5);

    m_panel = new QGroupBox(listPage);
    m_panel->setObjectName(QStringLiteral("cntvoucher"));
    auto* panelLayout = new QHBoxLayout(m_panel);
    auto* leftForm = new QFormLayout;
    auto* rightForm = new QFormLayout;
    leftForm->setVerticalSpacing(1);
    rightForm->setVerticalSpacing(1);
    panelCaption = new QLabel(m_panel);
    panelCaption->setObjectName(QStringLiteral("lblpayrec"));
    QFont bold = panelCaption->font();
    bold.setBold(true);
    panelCaption->setFont(bold);
    leftForm->addRow(panelCaption);
    addPanelRows(m_panel, leftForm, kPanel, 10);
    addPanelRows(m_panel, rightForm, kPanel + 10, int(std::size(kPanel)) - 10);
    contraFlash = new flc(QStringLiteral("flccontra"), m_panel);
    contraFlash->setCaption(QStringLiteral("Contra Entry"));
    contraFlash->setMinimumHeight(22);
    rightForm->addRow(contraFlash);
    auto* tcs = new QLabel(QStringLiteral("Ignore Transaction for TCS liabilities count"), m_panel);
    tcs->setObjectName(QStringLiteral("lbligtrnintcs"));
    rightForm->addRow(tcs);
    settledLabel = new QLabel(QStringLiteral("Cleared/Settel in O/s"), m_panel);
    settledLabel->setObjectName(QStringLiteral("lblsettled"));
    rightForm->addRow(settledLabel);
    auto* gstBox = new QGroupBox(m_panel);
    gstBox->setObjectName(QStringLiteral("cntgst"));
    auto* gstForm = new QFormLayout(gstBox);
    gstForm->setVerticalSpacing(1);
    addPanelRows(gstBox, gstForm, kGst, int(std::size(kGst)));
    m_gstBox = gstBox;
    panelLayout->addLayout(leftForm, 1);
    panelLayout->addLayout(rightForm, 1);
    panelLayout->addWidget(gstBox);

    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(listBox, 1);
    listLayout->addLayout(sums);
    listLayout->addWidget(m_panel);
    pages->addTab(listPage, QStringLiteral("List"));

    auto* findPage = new QWidget;
    findPage->setObjectName(QStringLiteral("pgfind"));
    auto* findLayout = new QGridLayout(findPage);
    searchDate = new txt(QStringLiteral("txtsrchdate"), findPage, txt::Type::Date);
    searchDate->datecheck = false;
    searchNumber = new txt(QStringLiteral("txtsrchvn"), findPage);
    searchNumber->setMaxLength(8);
    // The filter empties this box when it gains focus, since rowChanged keeps writing the current
    // voucher number into it.
    searchNumber->installEventFilter(this);
    findLayout->addWidget(new lbl(QStringLiteral("lblsrchdate"), findPage, QStringLiteral("Search By Date")), 0, 0);
    findLayout->addWidget(searchDate, 0, 1);
    auto* findDateBtn = commandButton("cmdfinddate", QStringLiteral("Find"), findPage);
    connect(findDateBtn, &QPushButton::clicked, this, [this] { findDate(); });
    findLayout->addWidget(findDateBtn, 0, 2);
    findLayout->addWidget(new lbl(QStringLiteral("lblsrchvn"), findPage, QStringLiteral("Search By V.No/Chq./D.D")), 1, 0);
    findLayout->addWidget(searchNumber, 1, 1);
    auto* findVnBtn = commandButton("cmdfindvn", QStringLiteral("Find"), findPage);
    connect(findVnBtn, &QPushButton::clicked, this, [this] { findNumber(); });
    findLayout->addWidget(findVnBtn, 1, 2);
    auto* allBanks = commandButton("cmdsrchall", QStringLiteral("Search in All Banks"), findPage);
    connect(allBanks, &QPushButton::clicked, this, [this] { searchAllBanks(); });
    findLayout->addWidget(allBanks, 2, 1);
    findLayout->setRowStretch(3, 1);
    findLayout->setColumnStretch(3, 1);
    // For a single voucher the search page gets no tab but is kept as a hidden child, because
    // rowChanged goes on writing to its two boxes.
    if (!m_single) {
        pages->addTab(findPage, QStringLiteral("Find"));
    } else {
        findPage->setParent(this);
        findPage->hide();
    }

    // The range, the order and the buttons.
    auto* range = new QHBoxLayout;
    dateFrom = new txt(QStringLiteral("txtdtfrom"), this, txt::Type::Date);
    dateUpto = new txt(QStringLiteral("txtdtupto"), this, txt::Type::Date);
    dateFrom->datecheck = dateUpto->datecheck = false;
    auto* fromCap = new QLabel(QStringLiteral("Date From"), this);
    auto* uptoCap = new QLabel(QStringLiteral("Date Upto"), this);
    reloadButton = commandButton("cmdreload", QStringLiteral("Re-Load"), this);
    connect(reloadButton, &QPushButton::clicked, this, [this] { load(); });
    auto* nextButton = commandButton("cmdnext", QStringLiteral("Next"), this);
    connect(nextButton, &QPushButton::clicked, this, [this] { next(); });
    // Each box's appearance button sits just right of it.
    for (txt* box : {dateFrom, dateUpto}) box->setFixedWidth(100);
    range->addWidget(fromCap);
    range->addWidget(dateFrom);
    range->addSpacing(50);
    range->addWidget(uptoCap);
    range->addWidget(dateUpto);
    range->addSpacing(50);
    range->addWidget(reloadButton);
    range->addWidget(nextButton);
    auto* orders = new QButtonGroup(this);
    auto* byEntry = new QRadioButton(QStringLiteral("Entry Date Wise"), this);
    byEntry->setObjectName(QStringLiteral("optentry"));
    auto* byClear = new QRadioButton(QStringLiteral("Bank Clear Date Wise"), this);
    byClear->setObjectName(QStringLiteral("optclear"));
    byEntry->setChecked(true);
    // The button ids are the order numbers that setOrder takes: 1 for entry date, 2 for clearing
    // date.
    orders->addButton(byEntry, 1);
    orders->addButton(byClear, 2);
    // idClicked comes from a click and not from setChecked, so setOrder can tick the button itself
    // without being called again.
    connect(orders, &QButtonGroup::idClicked, this, [this](int id) { setOrder(id); });
    range->addWidget(byEntry);
    range->addWidget(byClear);
    range->addStretch(1);
    if (m_single)
        for (QWidget* w : {static_cast<QWidget*>(fromCap), static_cast<QWidget*>(dateFrom), static_cast<QWidget*>(uptoCap),
                           static_cast<QWidget*>(dateUpto), static_cast<QWidget*>(reloadButton)})
            w->hide();

    auto* buttons = new QVBoxLayout;
    // Creates a button, connects it to a member function and appends it to the right-hand column,
    // so the order of the calls below is the order on screen.
    auto button = [&](const char* name, const QString& caption, void (accshow::*slot)()) {
        auto* b = commandButton(name, caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    addButton = button("cmdadd", QStringLiteral("Add (F2)"), &accshow::add);
    editButton = button("cmdedit", QStringLiteral("Edit (F3)"), &accshow::edit);
    delButton = button("cmddel", QStringLiteral("Del (F4)"), &accshow::del);
    QPushButton* import = button("cmdimport", QStringLiteral("Import From Excel"), &accshow::importExcel);
    button("cmdprint", QStringLiteral("Print"), &accshow::print);
    QPushButton* rtgs = button("cmdrtgs", QStringLiteral("RTGS Advice"), &accshow::rtgsAdvice);
    button("cmdbulkprint", QStringLiteral("Bulk Vch Print"), &accshow::bulkPrint);
    button("cmdslipprint", QStringLiteral("Bank Deposite Slip Print"), &accshow::slipPrint);
    button("cmduser", QStringLiteral("User Detail"), &accshow::userDetail);
    buttons->addSpacing(8);
    buttons->addWidget(new QLabel(QStringLiteral("Clearing Date"), this));
    clearDate = new txt(QStringLiteral("txtclrdate"), this, txt::Type::Date);
    clearDate->datecheck = false;
    clearDate->setValue(QDate::currentDate());
    clearDate->setFixedWidth(100);
    auto* clearRow = new QHBoxLayout;
    clearRow->addWidget(clearDate);
    clearRow->addSpacing(50);
    buttons->addLayout(clearRow);
    button("cmdsetclr", QStringLiteral("Set"), &accshow::setClearDate);
    buttons->addStretch(1);
    button("cmdexit", QStringLiteral("Exit"), &accshow::reject);
    // Hiding is not enough, because the F2 shortcut looks at whether the button is enabled.
    addButton->setVisible(!m_single);
    addButton->setEnabled(!m_single);

    auto* left = new QVBoxLayout;
    left->addLayout(range);
    left->addWidget(pages, 1);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(14, 10, 14, 12);
    body->addLayout(left, 1);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->addWidget(screenHeading(m_book.name, this));
    main->addLayout(body);

    // Book kind and settings.
    const bool bank = m_book.isBank();
    // The lookup by object name finds a label once its page belongs to this dialog, so this part
    // must come after the pages are added. The result is used without a null test; a renamed row
    // in the tables above would crash here.
    field(QStringLiteral("lblvncap"))->setText(bank ? QStringLiteral("Chq./DD No.") : QStringLiteral("Voucher No."));
    for (const char* n : {"lblvndt", "lblvndtcap", "lblbslno", "lblbslnocap"}) field(QLatin1String(n))->setVisible(bank);
    import->setVisible(bank);
    rtgs->setVisible(bank);
    byClear->setVisible(bank);
    byEntry->setVisible(bank);
    const bool agent = on("AGTINCSBNK");
    field(QStringLiteral("lblagent"))->setVisible(agent);
    field(QStringLiteral("lblagentcap"))->setVisible(agent);

    // The range: the whole year, or this month up to today (the year's last day once the year
    // has ended).
    QDate from = ctx().dtbegfyr, upto = ctx().dtendfyr;
    if (!on("CBKALLTRNS")) {
        const QDate today = QDate::currentDate();
        from = QDate(today.year(), today.month(), 1);
        upto = today;
        if (from > ctx().dtendfyr) from = upto = ctx().dtendfyr;
    }
    dateFrom->setValue(from);
    dateUpto->setValue(upto);

    // A shortcut is not tied to its button, so the enabled state is tested by hand here; load
    // switches Edit and Del off for an empty list, and that stops F3 and F4 too.
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [this] {
        if (addButton->isEnabled()) add();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] {
        if (editButton->isEnabled()) edit();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this, [this] {
        if (delButton->isEnabled()) del();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this, [this] { discountFeed(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, [this] {
        if (m_book.isBank()) clearDate->setFocus();
    });
    auto* settle = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12), listBox->list1());
    // Ctrl+F12 works only while the list itself has the focus.
    settle->setContext(Qt::WidgetShortcut);
    connect(settle, &QShortcut::activated, this, [this] { toggleSettled(); });
    // This must stay last: load uses the range boxes, labels and buttons created above.
    load();
}

accshow::~accshow() { unUSE(kList); }

bool accshow::allowed(const QString& levels) const
{
    // Bank and cash books have separate rights, so the same user may be allowed to edit one and
    // not the other.
    return getrights(ctx().usercd, m_book.isBank() ? QStringLiteral("bankbk") : QStringLiteral("cashbk"), levels);
}

void accshow::setOrder(int order)
{
    m_order = order;
    // Keeps the radio buttons in step when the order is set from code and not by a click.
    if (auto* b = findChild<QRadioButton*>(order == 2 ? QStringLiteral("optclear") : QStringLiteral("optentry"))) b->setChecked(true);
    load();
}

void accshow::load()
{
    if (!m_read) return;
    CashBookRange range;
    range.from = dateFrom->value().toDate();
    range.to = dateUpto->value().toDate();
    // In range.single, 0 stands for the date range and a positive number for one voucher. A
    // single-voucher screen without a voucher, as after a deletion sets m_unq to -99, would come
    // out as 0 and list the whole range; it is therefore turned into -1, which adds LIMIT 0 to the
    // statement and leaves the list empty.
    range.single = m_single ? qMax<qint64>(m_unq, 0) : 0;
    range.clearOrder = clearDateOrder(m_book, m_order == 2);
    if (m_single && range.single == 0) range.single = -1;
    // The opening is worked out first because the list statement takes it as an input. Both are
    // given the same order flag, so they go by the same kind of date.
    m_opening = cashBookOpening(m_book, range.from, range.clearOrder);
    openingLabel->setText(m_opening.toString(2));
    QString sql = cashBookListSql(m_book, range, m_opening);
    if (range.single < 0) sql += QStringLiteral(" LIMIT 0");
    listRows(listBox->list1(), sql, kList, 7);
    ResultSet* r = rs(kList);
    const int n = r ? r->rowCount() : 0;
    Decimal rec, pay, disc;
    if (n > 0) {
        // One statement returns the three sums as a single text such as "1500.00|200.00|0.00",
        // which is split at the bars. TOTAL gives 0.0 where SUM would give null, and two decimals
        // drop the noise of floating-point adding.
        const QStringList t = local::scalar(QStringLiteral("SELECT printf('%.2f|%.2f|%.2f', TOTAL(rec), TOTAL(pay), TOTAL(disc)) FROM ") +
                                            r->table())
                                  .toString()
                                  .split(u'|');
        if (t.size() == 3) rec = Decimal::fromString(t[0]), pay = Decimal::fromString(t[1]), disc = Decimal::fromString(t[2]);
    }
    totalsLabel->setText(rec.toString(2) + QStringLiteral("   ") + pay.toString(2));
    discountLabel->setText(disc.toString(2));
    editButton->setEnabled(n > 0);
    delButton->setEnabled(n > 0);
    // The voucher chosen before the reload is looked up by uid, so it stays current even if its
    // position changed.
    const int row = n > 0 && m_unq > 0 ? rowOfId(kList, m_unq, QStringLiteral("uid")) : -1;
    if (row >= 0) {
        chooseRow(row);
    } else {
        // rowChanged is called to empty the panel. It leaves m_unq alone when no row is current,
        // so a voucher outside this range is chosen again once a later range includes it.
        listBox->list1()->setCurrentRow(-1);
        rowChanged();
    }
    listBox->list1()->setFocus();
}

void accshow::voucherSaved(qint64 uid)
{
    // Setting the uid before load makes the list stand on the saved voucher, provided the range
    // contains it. If the entry mode dialog is linked, its Receipts button takes the focus back
    // from the list, ready for another voucher.
    m_unq = uid;
    load();
    if (m_mode) m_mode->receiptsButton->setFocus();
}

int accshow::rowCount() const { return cursorRows(kList); }

int accshow::currentRow() const { return listBox->list1()->currentRow(); }

bool accshow::chooseRow(int row)
{
    // Rejects -1 and rows past the end, so callers may pass the result of a calculation on an
    // empty list.
    if (row < 0 || row >= rowCount()) return false;
    listBox->list1()->setCurrentRow(row);
    // Called directly so that the panel and the handover follow a row chosen from code as well.
    rowChanged();
    return true;
}

QVariant accshow::value(const QString& column) const { return cursorValue(kList, currentRow(), column); }

QLabel* accshow::field(const QString& name) const { return findChild<QLabel*>(name); }

void accshow::rowChanged()
{
    ResultSet* r = rs(kList);
    const int row = currentRow();
    const bool onRow = r && row >= 0 && row < r->rowCount();
    if (onRow) {
        // List rows count from 0 and set rows from 1, so list row 0 is set row 1.
        r->go(row + 1);
        m_unq = r->integer(QStringLiteral("uid"));
        HandOver& h = handover();
        // Keeps the handover on the current voucher for screens opened from here.
        h.bk21 = m_book.id;
        h.unq21 = m_unq;
    }
    // Without a current row the null source makes shown return empty texts, which clears the
    // panel.
    ResultSet* src = onRow ? r : nullptr;
    for (const PanelRow& p : kPanel) field(QLatin1String(p.name))->setText(shown(p, src));
    for (const PanelRow& p : kGst) field(QLatin1String(p.name))->setText(shown(p, src));
    const Decimal amt = onRow ? r->num(QStringLiteral("amt")) : Decimal();
    panelCaption->setText(amt.isNegative() ? QStringLiteral("Payment") : QStringLiteral("Receipt"));
    // A voucher counts as a contra entry when its party side is itself a book, told by a nonzero
    // id_mbookmas, and the amount is not 0.
    if (onRow && r->integer(QStringLiteral("id_mbookmas")) != 0 && !amt.isZero())
        contraFlash->run();
    else
        contraFlash->stop();
    findChild<QLabel*>(QStringLiteral("lbligtrnintcs"))->setVisible(onRow && r->integer(QStringLiteral("IGTRNINTCS")) == 1);
    m_gstBox->setVisible(onRow && !r->num(QStringLiteral("gst")).isZero());
    // The settled state is looked up only for a current row with OSADJACTI on; the order of the
    // tests spares the lookup otherwise.
    settledLabel->setVisible(onRow && on("OSADJACTI") && isSettled(m_book.id, m_unq));
    if (onRow) {
        searchDate->setValue(c8tod(r->text(QStringLiteral("date"))));
        searchNumber->setText(r->text(QStringLiteral("vn")).trimmed());
        const QDate clr = r->date(QStringLiteral("clrdate"));
        // Offers the stored clearing date or, for an uncleared voucher, the voucher's own date;
        // this replaces the current date set by the constructor.
        clearDate->setValue(clearedOn(clr) ? clr : c8tod(r->text(QStringLiteral("date"))));
    }
}

void accshow::next()
{
    // Moves both boxes to the single day after the present end: a range ending on the 10th becomes
    // the 11th to the 11th. At the end of the year it stays on the last day.
    QDate d = dateUpto->value().toDate().addDays(1);
    if (d > ctx().dtendfyr) d = ctx().dtendfyr;
    dateFrom->setValue(d);
    dateUpto->setValue(d);
    load();
}

bool accshow::lockedRow()
{
    // A true result means the message was already shown, so callers simply stop.
    if (!m_book.locked(c8tod(value(QStringLiteral("date")).toString()))) return false;
    msg::error(QStringLiteral("Entry date is locked , Locked Entries upto ") + dtoc(m_book.lock));
    return true;
}

bool accshow::autoPosted()
{
    if (amountOf(value(QStringLiteral("id_pstbook"))).toLongLong() != kAutoPostedBook) return false;
    msg::error(QStringLiteral("Auto Posted Entries "));
    return true;
}

void accshow::add()
{
    // The checks are repeated here because a call can come from elsewhere than the button.
    if (m_single || !allowed(rightslv::kAdd)) return;
    HandOver& h = handover();
    h.showmode = true;
    h.addmode21 = true;
    // A new voucher has no uid yet, hence -99. Receipt or payment is still open and is decided in
    // accemode::enter.
    h.unq21 = -99;
    h.bk21 = m_book.id;
    h.callFromForm1 = this;
    runScreen(kMode);
    listBox->list1()->setFocus();
}

void accshow::print()
{
    if (rowCount() == 0 || currentRow() < 0) return;
    HandOver& h = handover();
    // The handover is filled before printing because printVoucher may open the cheque mode screen,
    // which it calls without arguments.
    h.addmode21 = false;
    h.bk21 = m_book.id;
    h.unq21 = amountOf(value(QStringLiteral("uid"))).toLongLong();
    h.payrec21 = !amountOf(value(QStringLiteral("amt"))).isNegative();
    accprint::printVoucher(m_book.id, h.unq21);
}

void accshow::rtgsAdvice()
{
    if (rowCount() == 0 || currentRow() < 0 || !m_book.isBank()) return;
    accprint::rtgsAdvice(m_book.id, amountOf(value(QStringLiteral("uid"))).toLongLong());
}

void accshow::bulkPrint()
{
    HandOver& h = handover();
    h.addmode21 = false;
    h.bk21 = m_book.id;
    // With no current row 0 is handed over; the bulk screens open even on an empty list.
    h.uid21 = rowCount() > 0 && currentRow() >= 0 ? amountOf(value(QStringLiteral("uid"))).toLongLong() : 0;
    runScreen(m_book.isBank() ? QStringLiteral("forms\\acc\\acc_bnkvchprint") : QStringLiteral("forms\\acc\\acc_payvchprint"));
}

void accshow::slipPrint()
{
    runScreen(QStringLiteral("forms\\acc\\acc_bslip_print"));
    listBox->list1()->setFocus();
}

void accshow::edit()
{
    if (rowCount() == 0 || currentRow() < 0 || !allowed(rightslv::kEdit)) return;
    HandOver& h = handover();
    h.addmode21 = false;
    h.unq21 = amountOf(value(QStringLiteral("uid"))).toLongLong();
    // Auto-posted and locked vouchers are turned away before the entry screen opens; the helpers
    // have then shown the reason.
    if (autoPosted() || lockedRow()) return;
    // The entry screen learns from the stored sign which side it edits: negative is a payment, and
    // 0 opens as a receipt.
    h.payrec21 = !amountOf(value(QStringLiteral("amt"))).isNegative();
    h.showmode = true;
    h.bk21 = m_book.id;
    h.callFromForm1 = this;
    runScreen(kEntry);
    listBox->list1()->setFocus();
}

void accshow::del()
{
    if (rowCount() == 0 || currentRow() < 0 || !allowed(rightslv::kDelete)) return;
    if (lockedRow() || autoPosted()) return;
    // For a bank book a voucher marked as cleared is refused before the person is asked to
    // confirm.
    if (m_book.isBank() && amountOf(value(QStringLiteral("clear"))).toLongLong() != 0) {
        msg::error(kReconciledEntry);
        return;
    }
    if (msg::show({QStringLiteral("Are Sure to Delete Entry"), kReport, msg::Icon::Question, msg::Buttons::YesNo, 2}) != msg::Answer::Yes)
        return;
    // The uid and the place are noted now, since the reload after the deletion changes the current
    // row.
    const qint64 uid = amountOf(value(QStringLiteral("uid"))).toLongLong();
    const int place = currentRow();
    // The linked debit note is looked up, and announced if found, after the confirmation and
    // before the deletion, while its number and date can still be read.
    const MemoFound memo = memoOfVoucher(amountOf(value(QStringLiteral("uid_parent"))).toLongLong());
    if (memo.uid > 0)
        msg::error(QStringLiteral("Debit note %1 %2 Generated for this entry, this debit note will be delete")
                       .arg(QString::number(memo.slno).rightJustified(10, u' '), c8toc8(memo.date)));
    if (m_book.isBank() && amountOf(value(QStringLiteral("uid_bslip"))).toLongLong() > 0)
        msg::show({QStringLiteral("Entry Transfered from Bank Slip, Slip will be uncleared after this task "), QStringLiteral("ZAV:Alert"),
                   msg::Icon::Information});
    QString why;
    if (!deleteCashVoucher(m_book, uid, &why)) {
        std::fprintf(stderr, "cash voucher delete: %s\n", qPrintable(why));
        // deleteCashVoucher can refuse a reconciled entry too, even if the loaded list did not
        // show it as such. The reason is recognised by comparing its text, so both sides must use
        // this same constant; other reasons go to stderr and the person sees a general message.
        if (why == kReconciledEntry) msg::error(kReconciledEntry);
        else msg::show({QStringLiteral("Error in Deletion, Try Again"), kError2, msg::Icon::Error});
        return;
    }
    // Forgets the deleted uid so that load does not look for it.
    m_unq = -99;
    load();
    // Stands on the row that moved up into the gap. Deleting the last of five rows gives min(4, 3)
    // = 3; an empty list gives -1, which chooseRow refuses.
    chooseRow(qMin(place, rowCount() - 1));
}

void accshow::userDetail()
{
    if (rowCount() == 0 || currentRow() < 0) return;
    const QString text = userDetailText(QStringLiteral("tcbl"), m_unq, QDateTime::currentDateTime(), nullptr, QStringLiteral("uid"));
    msg::show({text, QStringLiteral("ZAV:Info"), msg::Icon::Information});
}

bool accshow::findDate()
{
    ResultSet* r = rs(kList);
    // Dates are compared as text in the form the list stores, and the first row of that day wins.
    // Only the loaded range is searched.
    const QString day = date8(searchDate->value().toDate());
    for (int i = 1; r && i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("date")).toString().trimmed() == day) {
            pages->setCurrentIndex(0);
            chooseRow(i - 1);
            listBox->list1()->setFocus();
            return true;
        }
    msg::show({QStringLiteral("Date Not Found"), msg::kError, msg::Icon::None});
    return false;
}

bool accshow::findNumber()
{
    const QString typed = searchNumber->text();
    if (typed.isEmpty()) return false;
    ResultSet* r = rs(kList);
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        // The number is compared as text without decimals or spaces, so typing 123 finds 123 but
        // 0123 does not.
        const QString vn = amountOf(r->valueAt(i, QStringLiteral("vn"))).toString(0).remove(u' ');
        if (vn == typed) {
            pages->setCurrentIndex(0);
            chooseRow(i - 1);
            listBox->list1()->setFocus();
            return true;
        }
    }
    msg::show({QStringLiteral("V.No/Chq./D.D Not Found"), msg::kError, msg::Icon::None});
    return false;
}

void accshow::searchAllBanks()
{
    HandOver& h = handover();
    h.addmode21 = false;
    // Set beforehand so that leaving the search without a choice can be told from a found voucher.
    h.UidToJump = -99;
    h.bkcode21 = QString::number(m_book.id);
    runScreen(kSearch);
    const qint64 found = handover().UidToJump;
    if (found == -99) return;
    ResultSet* r = rs(kList);
    // The found uid is looked up among the loaded rows only, so a voucher outside the dates or in
    // another book ends in the message below.
    for (int i = 1; r && i <= r->rowCount(); ++i)
        if (amountOf(r->valueAt(i, QStringLiteral("uid"))).toLongLong() == found) {
            pages->setCurrentIndex(0);
            chooseRow(i - 1);
            return;
        }
    msg::show({QStringLiteral("Entry Not Found, Plz Check Starting or Ending date and reload data"), msg::kError, msg::Icon::None});
}

void accshow::toggleSettled()
{
    if (!on("OSADJACTI") || rowCount() == 0 || currentRow() < 0) return;
    if (!allowed(rightslv::kEdit)) return;
    // The leading :: picks the free function that changes the stored state; without it the name
    // would mean this member. A negative result is a failure.
    if (::toggleSettled(m_book.id, m_unq) < 0) {
        companyFailure();
        return;
    }
    // Nothing in the list itself changes, so refreshing the panel is enough to show or hide the
    // settled label.
    rowChanged();
}

void accshow::setClearDate()
{
    if (rowCount() == 0 || currentRow() < 0) return;
    if (!allowed(rightslv::kEdit)) return;
    if (!::setClearDate(m_unq, clearDate->value().toDate())) {
        std::fprintf(stderr, "clearing date: %s\n", qPrintable(Connection::get(ctx().compcn)->lastError()));
        msg::error(QString());
        return;
    }
    // The clearing date can decide a voucher's place and the opening balance, so the whole list is
    // read again.
    load();
    listBox->list1()->setFocus();
}

void accshow::discountFeed()
{
    HandOver& h = handover();
    h.bkcode21 = QString::number(m_book.id);
    h.bksub = QString(m_book.kind);
    runScreen(kFeed);
    // The list is read again however the feed screen was closed, since it may have changed
    // vouchers.
    load();
}

void accshow::importExcel()
{
    if (!m_book.isBank()) return;
    HandOver& h = handover();
    h.addmode21 = false;
    h.bkcode21 = QString::number(m_book.id);
    runScreen(kImport);
    load();
}

bool accshow::eventFilter(QObject* o, QEvent* e)
{
    if (o == searchNumber && e->type() == QEvent::FocusIn) searchNumber->clear();
    // The event is passed on after clearing, so the box still receives its focus normally.
    return QDialog::eventFilter(o, e);
}

// ---- entry mode ----

accemode::accemode(QObject* book, QWidget* parent) : QDialog(parent), m_book(book)
{
    setObjectName(QStringLiteral("accemode"));
    setWindowTitle(QStringLiteral("Entry Mode"));
    plainModalScreen(this);
    // These values are copied because the handover does not keep them: saving a voucher reloads
    // the book, and its rowChanged writes the saved uid into unq21.
    const HandOver& h = handover();
    m_addmode = h.addmode21;
    m_bk21 = h.bk21;
    m_unq21 = h.unq21;
    receiptsButton = commandButton("cmdreceipts", QStringLiteral("Receipts"), this);
    paymentsButton = commandButton("cmdpayments", QStringLiteral("Payments"), this);
    auto* exitButton = commandButton("cmdexit", QStringLiteral("Exit"), this);
    connect(receiptsButton, &QPushButton::clicked, this, [this] { enter(true); });
    connect(paymentsButton, &QPushButton::clicked, this, [this] { enter(false); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {receiptsButton, paymentsButton, static_cast<QPushButton*>(exitButton)}) {
        b->setMinimumSize(120, 36);
        row->addWidget(b);
    }
    QVBoxLayout* body = headedBody(this, screenHeading(QStringLiteral("SELECT ENTRY MODE"), this));
    body->addLayout(row);
    receiptsButton->setDefault(true);
}

void accemode::enter(bool receipt)
{
    HandOver& h = handover();
    // Puts the copied values back before each entry. Without this, a second voucher entered from
    // the same dialog would start with the uid of the one just saved. The dialog is not closed
    // here, so several vouchers can follow one another.
    h.addmode21 = m_addmode;
    h.bk21 = m_bk21;
    h.unq21 = m_unq21;
    h.payrec21 = receipt;
    h.showmode = true;
    h.callFromForm1 = m_book;
    runScreen(kEntry);
}

void registerAccshowScreens()
{
    registerScreen(QStringLiteral("forms\\acc\\accshow"), []() -> std::unique_ptr<QDialog> { return std::make_unique<accshow>(); });
    // The agency business types keep their cash and bank books in the same list and entry, under
    // their own names.
    for (const char* module : {"forms\\acc\\agt_accshow", "forms\\acc\\agt_accshow_vch", "forms\\acc\\ag_accshow"})
        registerScreen(QLatin1String(module), []() -> std::unique_ptr<QDialog> {
            auto w = std::make_unique<accshow>();
            w->setWindowTitle(QStringLiteral("Payment Receipts"));
            return w;
        });
    registerScreen(kMode, []() -> std::unique_ptr<QDialog> {
        QObject* book = handover().callFromForm1;
        auto w = std::make_unique<accemode>(book);
        // Links the dialog to the list so that voucherSaved can return the focus to it. The cast
        // gives null for an opener that is not an accshow, and the dialog then works without that
        // link.
        if (auto* list = dynamic_cast<accshow*>(book)) list->setEntryMode(w.get());
        return w;
    });
}
