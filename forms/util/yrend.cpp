/*
 * Runs a two-page dialog: one page posts, reposts or deletes a year's closing entries, the other
 * edits the accounts and profit shares used for posting, and the stock lines. Three lists show
 * named result sets, and picking a row copies it into the boxes beside the list, where the save
 * methods read it back. Capital shares stay in a local table until saveAll() stores them, while
 * stock lines go straight to yrcstk. post() reads the stored parameters, so unsaved setup edits do
 * not reach it. m_refilling keeps list refills from counting as picks.
 */
#include "yrend.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "postrows.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "softpara.h"
#include "softpara_mixrpt.h"
#include "sqltext.h"
#include "txt.h"
#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

const QString kMenu = S("yend");
const QString kInfoTitle = S("ZAV:Info");
// The three result sets behind the lists are known by these names: queries fill them, rs() finds
// them again from the other methods, and the destructor releases them. A changed name must be
// changed for all of these together, which is why they are constants.
const QString kPostings = S("yrentlist");
const QString kCapitals = S("capratiolist");
const QString kStock = S("yrcstklist");
const QString kAlready = S("A/c Already Entered in List");
const QString kUpdateFailed = S("Error in Update Data");

// Accounts of the schedules of the given types, by name.
QString accountsOfTypes(const QString& types, bool addressed)
{
    // The types come ready quoted for the IN list. With "'C'" and no address the query starts
    // "SELECT m.name, m.id" and ends in "IN ('C')"; with an address, add1 and city stand between
    // name and id, which gives the capital box its three visible columns.
    return S("SELECT m.name, %1m.id FROM mas m JOIN msch s ON s.id=m.id_msch WHERE s.type IN (%2) ORDER BY m.name")
        .arg(addressed ? S("m.add1, m.city, ") : QString(), types);
}

// Chooses the account a parameter stores; one the list cannot hold (of another schedule type,
// or gone) is shown as none, with the reason in the returned note, and so saved as none.
QString chooseStored(dropdownlst* box, qint64 id, const QString& caption)
{
    // An id of 0 or less means nothing was stored, so showing none is right and needs no note. The
    // caption comes back with a reason when a real id could not be chosen.
    if (chooseIdOrNone(box, id) || id <= 0) return {};
    return caption + S(" stored is not an account of this list: none is shown, and saved unless one is chosen.");
}

// A note under boxes, hidden until it has something to say.
QLabel* noteLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->hide();
    return l;
}

btn* button(QWidget* parent, const char* name, const char* caption, QLayout* into)
{
    auto* b = new btn(QLatin1String(name), parent, QLatin1String(caption));
    // In a QDialog a push button is auto-default unless told otherwise, so Enter pressed in a text
    // box could set off a posting or a deletion. Turning it off leaves these buttons to a click or
    // their own key press.
    b->setAutoDefault(false);
    into->addWidget(b);
    return b;
}

} // namespace

// The order matters: the widgets are built first, then the signals connected, then the data read.
// The parameters must be read before the capital table is filled from them, and the account boxes
// must be initialised before a stored account can be chosen in them.
yrend::yrend(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("yrend"));
    setWindowTitle(S("Yearly Financial Closing and Setup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);
    auto* top = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(S("pgf"));
    top->addWidget(m_pages);

    // Page "Yearly Posting".
    auto* page1 = new QWidget(m_pages);
    auto* p1 = new QHBoxLayout(page1);
    m_postings = new clist(S("lstYearClosing"), page1);
    m_postings->setTitle(S("Year Closing"));
    m_postings->setColnos(1);
    m_postings->setColwdth(S("200"));
    m_postings->setColhdng(S("Date of Closings"));
    m_postings->setMinimumSize(240, 300);
    p1->addWidget(m_postings);
    auto* right1 = new QVBoxLayout;
    auto* asOnRow = new QHBoxLayout;
    m_asOn = new txt(S("txtAsOn"), page1, txt::Type::Date);
    m_asOn->datecheck = false;
    m_asOn->setValue(QDate::currentDate());
    asOnRow->addWidget(new lbl(S("lblAsOn"), page1, S("As On")));
    asOnRow->addWidget(m_asOn);
    asOnRow->addSpacing(txtbtn::room(m_asOn->font()));
    asOnRow->addStretch(1);
    right1->addLayout(asOnRow);
    auto* postBtn = button(page1, "cmdPost", "Post New/ Repost Closing Entries", right1);
    auto* delBtn = button(page1, "cmdDelete", "Delete Year Posting", right1);
    right1->addStretch(1);
    p1->addLayout(right1, 1);
    m_pages->addTab(page1, S("&Yearly Posting"));

    // Page "Setup".
    auto* page2 = new QWidget(m_pages);
    auto* p2 = new QVBoxLayout(page2);
    auto* accs = new QGridLayout;
    m_trading = entryLookup(page2, S("cmbTrading"), S("yrendtrd"), accountsOfTypes(S("'C'"), false));
    m_pnl = entryLookup(page2, S("cmbPnl"), S("yrendpnl"), accountsOfTypes(S("'D'"), false));
    accs->addWidget(new lbl(S("lblTrading"), page2, S("Trading. A/c")), 0, 0);
    accs->addWidget(m_trading, 0, 1);
    accs->addWidget(new lbl(S("lblPnl"), page2, S("Profit & Loss A/c")), 1, 0);
    accs->addWidget(m_pnl, 1, 1);
    m_accNote = noteLabel(page2, "lblAccNote");
    accs->addWidget(m_accNote, 2, 0, 1, 3);
    accs->setColumnStretch(2, 1);
    p2->addLayout(accs);

    auto* capFrame = new QGroupBox(page2);
    auto* capLay = new QHBoxLayout(capFrame);
    m_capitals = new clist(S("lstCapitals"), capFrame);
    m_capitals->setTitle(S("Profit Transfer to Capitals"));
    m_capitals->setColnos(2);
    m_capitals->setColwdth(S("250,80"));
    m_capitals->setColhdng(S("A/c Name,%of Profit"));
    m_capitals->setMinimumSize(m_capitals->columnsWidth(), 160);
    capLay->addWidget(m_capitals);
    auto* capRight = new QGridLayout;
    // The capital box takes accounts of two schedule types and shows address and city next to the
    // name, so that parties with the same name can be told apart; the other account boxes show no
    // address.
    m_capital = entryLookup(capFrame, S("cmbCapital"), S("yrendcap"), accountsOfTypes(S("'A','B'"), true), S("acc"), 3,
                            S("220,150,100"));
    m_ratio = new txt(S("txtRatio"), capFrame, txt::Type::Number);
    m_ratio->setDecimals(2);
    m_ratio->setNumberRule(3, false);
    // Six characters are just enough for the largest share with its two decimals, "100.00".
    m_ratio->setMaxLength(6);
    capRight->addWidget(new lbl(S("lblCapital"), capFrame, S("Capital A/c")), 0, 0);
    capRight->addWidget(m_capital, 0, 1);
    capRight->addWidget(new lbl(S("lblRatio"), capFrame, S("Profit %")), 1, 0);
    capRight->addWidget(m_ratio, 1, 1, Qt::AlignLeft);
    auto* capButtons = new QHBoxLayout;
    auto* addCap = button(capFrame, "cmdAddCapital", "Add Capital Ratio", capButtons);
    auto* delCap = button(capFrame, "cmdDelCapital", "Delete Capital Ratio", capButtons);
    auto* saveCap = button(capFrame, "cmdSaveCapital", "Save Capital Ratio", capButtons);
    capRight->addLayout(capButtons, 2, 0, 1, 2);
    auto* saveAllBtn = new btn(S("cmdSaveAll"), capFrame, S("SAVE ALL  PARAMETERS"));
    saveAllBtn->setAutoDefault(false);
    capRight->addWidget(saveAllBtn, 3, 0, 1, 2);
    capRight->setRowStretch(4, 1);
    capLay->addLayout(capRight, 1);
    p2->addWidget(capFrame);

    auto* stockFrame = new QGroupBox(page2);
    auto* stockLay = new QHBoxLayout(stockFrame);
    m_stock = new clist(S("lstStock"), stockFrame);
    m_stock->setTitle(S("Opening & Closing A/c Setting"));
    m_stock->setColnos(3);
    m_stock->setColwdth(S("140,150,150"));
    m_stock->setColhdng(S("Name,Opening Stock,Closing Stock"));
    m_stock->setMinimumSize(m_stock->columnsWidth(), 140);
    stockLay->addWidget(m_stock);
    auto* stockRight = new QGridLayout;
    m_opening = entryLookup(stockFrame, S("cmbOpening"), S("yrendops"), accountsOfTypes(S("'C'"), false));
    m_closing = entryLookup(stockFrame, S("cmbClosing"), S("yrendcls"), accountsOfTypes(S("'C'"), false));
    m_stockName = new txt(S("txtStockName"), stockFrame);
    m_stockName->setMaxLength(20);
    // textEdited fires for typing but not for setText(), so the handler does not call itself.
    // setText() moves the cursor to the end, so the position is kept and put back; without that, a
    // letter typed in the middle of a name would throw the cursor to its end.
    connect(m_stockName, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int at = m_stockName->cursorPosition();
            m_stockName->setText(t.toUpper());
            m_stockName->setCursorPosition(at);
        }
    });
    stockRight->addWidget(new lbl(S("lblOpening"), stockFrame, S("Opening Stock")), 0, 0);
    stockRight->addWidget(m_opening, 0, 1);
    stockRight->addWidget(new lbl(S("lblClosing"), stockFrame, S("Closing Stock")), 1, 0);
    stockRight->addWidget(m_closing, 1, 1);
    stockRight->addWidget(new lbl(S("lblStockName"), stockFrame, S("Name")), 2, 0);
    m_stockName->setMaximumWidth(260);
    stockRight->addWidget(m_stockName, 2, 1, Qt::AlignLeft);
    auto* stockButtons = new QHBoxLayout;
    auto* addStk = button(stockFrame, "cmdAddStock", "Add Stock List", stockButtons);
    auto* delStk = button(stockFrame, "cmdDelStock", "Delete Stock List", stockButtons);
    auto* saveStk = button(stockFrame, "cmdSaveStock", "Save Stock List", stockButtons);
    stockRight->addLayout(stockButtons, 3, 0, 1, 2);
    m_stockNote = noteLabel(stockFrame, "lblStockNote");
    stockRight->addWidget(m_stockNote, 4, 0, 1, 2);
    stockRight->setRowStretch(5, 1);
    stockLay->addLayout(stockRight, 1);
    p2->addWidget(stockFrame);
    m_pages->addTab(page2, S("&Setup"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* exitBtn = button(this, "cmdExit", "E&xit", bottom);
    top->addLayout(bottom);

    connect(postBtn, &QPushButton::clicked, this, [this] { post(); });
    connect(delBtn, &QPushButton::clicked, this, [this] { deletePosting(); });
    connect(addCap, &QPushButton::clicked, this, [this] { addCapital(); });
    connect(delCap, &QPushButton::clicked, this, [this] { deleteCapital(); });
    connect(saveCap, &QPushButton::clicked, this, [this] { saveCapital(); });
    connect(saveAllBtn, &QPushButton::clicked, this, [this] { saveAll(); });
    connect(addStk, &QPushButton::clicked, this, [this] { addStock(); });
    connect(delStk, &QPushButton::clicked, this, [this] { deleteStock(); });
    connect(saveStk, &QPushButton::clicked, this, [this] { saveStock(); });
    // Exit goes through leave() and not close(), because closeEvent() ignores a close until
    // leave() has set its flag.
    connect(exitBtn, &QPushButton::clicked, this, [this] { leave(QDialog::Rejected); });
    // A row counts as picked by the user only: refilling a list picks nothing.
    connect(m_postings->list1(), &lst::interactiveChange, this, [this] {
        if (!m_refilling) pickPosting(m_postings->list1()->currentRow());
    });
    connect(m_capitals->list1(), &lst::interactiveChange, this, [this] {
        if (!m_refilling) pickCapital(m_capitals->list1()->currentRow());
    });
    connect(m_stock->list1(), &lst::interactiveChange, this, [this] {
        if (!m_refilling) pickStock(m_stock->list1()->currentRow());
    });

    // 1-3: the stored parameters, the lists; 4: the working tables.
    Connection* c = Connection::get(ctx().compcn);
    QString why;
    // A failed read is reported and the screen still opens, so the setup page may then show no
    // stored values. post() reads the parameters again and stops if that read fails too.
    if (c && !readYearParams(c, &m_params, &why)) msg::serverError(why);
    // The working copy of the capital shares. Adding, changing and deleting shares touch this
    // table alone, so leaving the screen without saveAll() drops those changes.
    local::create(kCapitals, {{S("name"), Kind::Text, 60}, {S("capid"), Kind::Integer}, {S("capratio"), Kind::Number, 9, 2}});
    for (const CapitalRatio& cap : m_params.capitals)
        rs(kCapitals)->append({{S("name"), cap.name}, {S("capid"), cap.account}, {S("capratio"), QVariant::fromValue(cap.ratio)}});
    // An account nothing stores, or one the list cannot hold, is none, never the list's first.
    for (dropdownlst* d : {m_trading, m_pnl, m_capital, m_opening, m_closing}) {
        d->optional = true;
        d->init();
    }
    QStringList notes;
    for (const QString& n : {chooseStored(m_trading, m_params.trading, S("The Trading. A/c")),
                             chooseStored(m_pnl, m_params.pnl, S("The Profit & Loss A/c"))})
        if (!n.isEmpty()) notes << n;
    showNote(m_accNote, notes);
    // This picks the first share into the capital and ratio boxes, so it has to come after the
    // boxes are initialised. The stock list gets -1 instead: no line is picked, and the stock
    // boxes start in add mode.
    showCapitals(0);
    readStockLines(-1);
    readPostings();
    if (!m_tables.fill(c, &why)) msg::serverError(why);
    resize(1000, 620);
}

yrend::~yrend()
{
    // The result sets are found by name and are not members, so they do not go away with the
    // dialog and have to be released here.
    for (const QString& n : {kPostings, kCapitals, kStock}) unUSE(n);
}

void yrend::closeEvent(QCloseEvent* e)
{
    // Only Exit, or a finished posting, closes the screen.
    if (m_leaving) QDialog::closeEvent(e);
    else e->ignore();
}

void yrend::leave(int code)
{
    // The flag must be set before done(), since closeEvent() refuses a close while it is false.
    m_leaving = true;
    done(code);
}

void yrend::readPostings()
{
    Connection* c = Connection::get(ctx().compcn);
    // Dates are stored as yyyymmdd text, so sorting them as text puts them in calendar order. The
    // dmy column is for display: "20240331" is listed as "31/03/2024".
    if (!c || c->query(S("SELECT uid, date, DATE_FORMAT(STR_TO_DATE(date, '%Y%m%d'), '%d/%m/%Y') AS dmy FROM yrent ORDER BY date, uid"),
                       kPostings) < 0) {
        if (c) msg::serverError(c->lastError());
        // After a failure an empty table with the same columns takes the name, so the list still
        // has a source and the row counts and column reads in the other methods keep working.
        local::create(kPostings, {{S("uid"), Kind::Integer}, {S("date"), Kind::Text, 8}, {S("dmy"), Kind::Text, 10}});
    }
    const QScopedValueRollback quiet(m_refilling, true);
    m_postings->list1()->setRowSource(kPostings, {S("dmy")});
    m_postings->list1()->requery();
    // The first closing is highlighted while m_refilling is still on, so the As On box keeps its
    // date until the user picks a row.
    if (rs(kPostings)->rowCount() > 0) m_postings->list1()->setCurrentRow(0);
}

void yrend::pickPosting(int row)
{
    ResultSet* r = rs(kPostings);
    if (!r || row < 0 || row >= r->rowCount()) return;
    // List rows count from 0 and result set rows from 1, hence row + 1 here and in the other pick
    // methods. The raw date column is parsed, not the display text; a value that is not a date
    // leaves the As On box as it was.
    const QDate d = QDate::fromString(r->valueAt(row + 1, S("date")).toString().trimmed(), S("yyyyMMdd"));
    if (d.isValid()) m_asOn->setValue(d);
}

// The checks run from cheap to costly and all of them come before anything is written: the
// question, the date, the stored parameters, the refusal test, then the user's right. A false
// result leaves the screen open for another try; success closes it with Accepted.
bool yrend::post()
{
    if (!msg::confirm(S("Are You Sure to Post Closing Entries"), msg::kConfirm, true, msg::Icon::Question)) return false;
    const QDate d = m_asOn->value().toDate();
    if (!d.isValid()) {
        msg::error(S("Invalid Date"));
        m_asOn->setFocus();
        return false;
    }
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    // The parameters as stored now: SAVE ALL PARAMETERS may have changed them since the screen opened.
    QString why;
    if (!readYearParams(c, &m_params, &why)) {
        msg::serverError(why);
        return false;
    }
    // An empty text means the posting may go ahead; otherwise the text is the message for the
    // user.
    const QString refusal = yearPostingRefusal(c, m_params);
    if (!refusal.isEmpty()) {
        msg::error(refusal);
        return false;
    }
    // A new date needs the add right, a repost the edit right.
    const qint64 existing = yearPostingOf(c, d);
    // The result has three meanings: below 0 the lookup failed, 0 means no posting for this date,
    // and above 0 there is one. The failure must be caught first, or it would pass for a new date
    // and ask for the wrong right.
    if (existing < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    if (!getrights(ctx().usercd, kMenu, existing > 0 ? rightslv::kEdit : rightslv::kAdd)) return false;
    if (!postYearClosing(m_tables, d, m_params)) {
        msg::error(kYearPostingFailed);
        return false;
    }
    msg::info(S("Yearly Posting Sucessfull"), kInfoTitle);
    leave(QDialog::Accepted);
    return true;
}

bool yrend::deletePosting()
{
    ResultSet* r = rs(kPostings);
    const int row = m_postings->list1()->currentRow();
    if (!r || r->rowCount() == 0) return false;
    // The closing to delete comes from the highlighted row, not from the As On box, so a date
    // typed there has no influence. With no valid current row the first one is taken: row -1 reads
    // result row 1, and list row 2 reads result row 3.
    const qint64 uid = r->valueAt(row >= 0 && row < r->rowCount() ? row + 1 : 1, S("uid")).toLongLong();
    if (!msg::confirm(S("Are You Sure to Delete Closing Entries"), msg::kConfirm, true, msg::Icon::Question)) return false;
    if (!getrights(ctx().usercd, kMenu, rightslv::kDelete)) return false;
    if (!deleteYearClosing(Connection::get(ctx().compcn), uid)) {
        msg::error(S("Error in Delete Closing Entries"));
        return false;
    }
    msg::info(S("Yearly Posting Deleted Sucessfull"), kInfoTitle);
    // Success closes the screen, so the list of closings is not read again here.
    leave(QDialog::Accepted);
    return true;
}

// Refills the share list and picks a row, so the boxes and the edit state match the table after a
// change. The row counts from 0 and may lie outside the list.
void yrend::showCapitals(int row)
{
    ResultSet* r = rs(kCapitals);
    QScopedValueRollback quiet(m_refilling, true);
    m_capitals->list1()->setRowSource(kCapitals, {S("name"), S("capratio")});
    m_capitals->list1()->requery();
    if (r->rowCount() == 0) {
        // With no shares left the boxes go to add mode and offer the full 100 percent, as a single
        // owner would take it all.
        m_capAdd = true;
        m_capEdited = 0;
        m_ratio->setValue(QVariant::fromValue(Decimal(100)));
        m_capital->chooseNone();
        return;
    }
    // After the empty case has returned, the upper bound is at least 0, as std::clamp requires. In
    // a list of three shares a row of 5 becomes 2.
    row = std::clamp(row, 0, r->rowCount() - 1);
    m_capitals->list1()->setCurrentRow(row);
    m_refilling = false;
    // The list's signal is ignored while m_refilling is set, so the boxes are filled by this
    // direct call.
    pickCapital(row);
}

void yrend::showNote(QLabel* note, const QStringList& lines)
{
    note->setText(lines.join(u'\n'));
    note->setVisible(!lines.isEmpty());
}

void yrend::pickCapital(int row)
{
    ResultSet* r = rs(kCapitals);
    if (!r || row < 0 || row >= r->rowCount()) return;
    // The share is remembered by its account and not by its row, because rows shift when one is
    // deleted; saveCapital() and deleteCapital() search for this account.
    m_capEdited = r->valueAt(row + 1, S("capid")).toLongLong();
    m_capital->setSeleval(m_capEdited);
    // num() reads from the current row, so the cursor has to be moved first; valueAt() above takes
    // its row as an argument.
    r->go(row + 1);
    m_ratio->setValue(QVariant::fromValue(r->num(S("capratio"))));
    m_capAdd = false;
}

// Prepares the boxes for a new share; nothing enters the table before saveCapital(). Shares of 60
// and 40 add up to 100 and are refused, while 60 and 39.99 still leave room.
bool yrend::addCapital()
{
    ResultSet* r = rs(kCapitals);
    Decimal sum;
    for (r->first(); !r->eof(); r->skip()) sum += r->num(S("capratio"));
    if (sum >= Decimal(100)) {
        msg::error(S("Profit Ratio Already Divided"));
        return false;
    }
    m_ratio->setValue(QVariant::fromValue(Decimal()));
    // An account of 0 means that no existing share is being edited, so deleteCapital() does
    // nothing in this state.
    m_capEdited = 0;
    m_capAdd = true;
    m_capital->setFocus();
    return true;
}

void yrend::deleteCapital()
{
    if (m_capEdited == 0) return;
    ResultSet* r = rs(kCapitals);
    for (r->first(); !r->eof(); r->skip())
        if (r->integer(S("capid")) == m_capEdited) {
            // The loop stops at once after the deletion, since it should not go on stepping
            // through a table whose rows have just changed.
            r->deleteRow();
            break;
        }
    m_capEdited = 0;
    showCapitals(0);
}

bool yrend::saveCapital()
{
    // Rounding comes before the range check, so the value checked is the value kept: 33.333 is
    // stored as 33.33. Both 0 and 100 are accepted.
    const Decimal ratio = m_ratio->value().value<Decimal>().rounded(2);
    if (ratio > Decimal(100) || ratio.isNegative()) {
        msg::error(S("Profit Transfer Ratio Invalid or Greater Than 100%"));
        m_ratio->setFocus();
        return false;
    }
    const qint64 account = lookupId(m_capital);
    // No account chosen: the save stops without a message and the cursor goes to the box that has
    // to be filled.
    if (account == 0) {
        m_capital->setFocus();
        return false;
    }
    const QString name = lookupRowValue(m_capital, S("name")).toString().trimmed();
    ResultSet* r = rs(kCapitals);
    int at = 0;
    if (m_capAdd) {
        // A new share is refused if its account is already listed, because the account is what
        // identifies a share in this table.
        for (int i = 1; i <= r->rowCount(); ++i)
            if (r->valueAt(i, S("capid")).toLongLong() == account) {
                msg::error(kAlready);
                m_capital->setFocus();
                return false;
            }
        at = r->append({{S("name"), name}, {S("capid"), account}, {S("capratio"), QVariant::fromValue(ratio)}});
        at = r->rowCount();
    } else {
        for (int i = 1; i <= r->rowCount(); ++i)
            if (r->valueAt(i, S("capid")).toLongLong() == m_capEdited) {
                r->go(i);
                r->setValue(S("name"), name);
                r->setValue(S("capid"), account);
                r->setValue(S("capratio"), QVariant::fromValue(ratio));
                at = i;
                break;
            }
        if (at == 0) return false;
    }
    // at counts from 1 and showCapitals() from 0: a share appended as third gives 3 and shows row
    // 2. Showing it also picks it, so the next save changes this share unless Add is pressed
    // first.
    showCapitals(at - 1);
    return true;
}

bool yrend::saveAll()
{
    ResultSet* r = rs(kCapitals);
    // A posting needs somewhere to transfer the profit, so an empty share list is refused before
    // rights are asked or anything is written.
    if (r->rowCount() == 0) {
        msg::info(S("Please add atleast one Capital A/c"), kInfoTitle);
        m_capitals->list1()->setFocus();
        return false;
    }
    if (!getrights(ctx().usercd, kMenu, rightslv::kEdit)) return false;
    QVector<CapitalRatio> caps;
    for (r->first(); !r->eof(); r->skip()) caps.append({r->integer(S("capid")), r->text(S("name")), r->num(S("capratio"))});
    // The two accounts and the complete share list go out in one call. The accounts come from the
    // boxes, so one shown as none is saved that way.
    if (!saveYearParams(Connection::get(ctx().compcn), lookupId(m_trading), lookupId(m_pnl), caps)) {
        msg::error(kUpdateFailed);
        return false;
    }
    msg::info(S("Parameters Updated "), kInfoTitle);
    return true;
}

// Reads the stock lines again and highlights the given row, counted from 0; -1 highlights none. It
// leaves the boxes, m_stockId and m_stockAdd alone, so a caller that changes lines must set those
// itself.
void yrend::readStockLines(int row)
{
    Connection* c = Connection::get(ctx().compcn);
    // The inner joins supply the account names for display. The ids are read along with them
    // because pickStock() chooses the accounts by id.
    if (!c || c->query(S("SELECT y.name, o.name AS oname, k.name AS cname, y.id, y.id_maso, y.id_masc FROM yrcstk y "
                         "JOIN mas o ON o.id=y.id_maso JOIN mas k ON k.id=y.id_masc ORDER BY y.name, y.id"),
                       kStock) < 0) {
        if (c) msg::serverError(c->lastError());
        local::create(kStock, {{S("name"), Kind::Text, 20}, {S("oname"), Kind::Text, 60}, {S("cname"), Kind::Text, 60},
                               {S("id"), Kind::Integer}, {S("id_maso"), Kind::Integer}, {S("id_masc"), Kind::Integer}});
    }
    const QScopedValueRollback quiet(m_refilling, true);
    m_stock->list1()->setRowSource(kStock, {S("name"), S("oname"), S("cname")});
    m_stock->list1()->requery();
    if (row >= 0 && row < rs(kStock)->rowCount()) m_stock->list1()->setCurrentRow(row);
}

void yrend::pickStock(int row)
{
    ResultSet* r = rs(kStock);
    if (!r || row < 0 || row >= r->rowCount()) return;
    r->go(row + 1);
    QStringList notes;
    for (const QString& n : {chooseStored(m_opening, r->integer(S("id_maso")), S("The Opening Stock account")),
                             chooseStored(m_closing, r->integer(S("id_masc")), S("The Closing Stock account"))})
        if (!n.isEmpty()) notes << n;
    // An empty list clears and hides a note left by the line picked before.
    showNote(m_stockNote, notes);
    m_stockName->setText(r->text(S("name")).trimmed());
    // From here a save updates this line and a delete removes it; both go by the id, so the name
    // can be edited freely.
    m_stockId = r->integer(S("id"));
    m_stockAdd = false;
}

void yrend::addStock()
{
    // Clears the name but keeps the two chosen accounts, so they serve as the starting choice for
    // the next line.
    m_stockAdd = true;
    m_stockId = 0;
    m_stockName->clear();
    m_stockName->setFocus();
}

bool yrend::deleteStock()
{
    if (m_stockId == 0) return false;
    if (!getrights(ctx().usercd, kMenu, rightslv::kDelete)) return false;
    Connection* c = Connection::get(ctx().compcn);
    // Exactly one row must go. If another user has already deleted the line, the statement runs
    // without error but affects 0 rows, and that counts as a failure.
    const bool ok = c && c->exec(S("DELETE FROM yrcstk WHERE id=%1").arg(idText(m_stockId))) >= 0 && c->affectedRows() == 1;
    if (!ok) msg::error(kUpdateFailed);
    // Whether or not the delete worked, the screen returns to add mode and reads the list again,
    // so it holds no id of a line that may be gone.
    m_stockId = 0;
    m_stockAdd = true;
    readStockLines(-1);
    return ok;
}

// Writes the line to the database at once, as an insert in add mode or as an update of the picked
// line. The name is trimmed and put in capitals first, so " raw " and "RAW" meet as the same name
// in the check below.
bool yrend::saveStock()
{
    const QString name = m_stockName->text().trimmed().toUpper();
    ResultSet* r = rs(kStock);
    if (m_stockAdd)
        for (int i = 1; i <= r->rowCount(); ++i)
            if (r->valueAt(i, S("name")).toString().trimmed() == name) {
                msg::error(kAlready);
                m_stockName->setFocus();
                return false;
            }
    if (!getrights(ctx().usercd, kMenu, rightslv::kEdit)) return false;
    const qint64 opening = lookupId(m_opening), closing = lookupId(m_closing);
    Connection* c = Connection::get(ctx().compcn);
    bool ok = false;
    if (c && m_stockAdd) {
        // A new line starts with clstock at 0; the update further down does not name that column,
        // so editing a line keeps the figure it holds.
        const qint64 id = c->insertGetId(S("INSERT INTO yrcstk (name, id_maso, id_masc, clstock) VALUES (%1, %2, %3, 0)")
                                             .arg(sqlq(name), idText(opening), idText(closing)));
        ok = id > 0;
        if (ok) {
            // The new line becomes the picked one, so pressing Save again updates it and does not
            // insert a second copy.
            m_stockId = id;
            m_stockAdd = false;
        }
    } else if (c) {
        ok = c->exec(S("UPDATE yrcstk SET name=%1, id_maso=%2, id_masc=%3 WHERE id=%4")
                         .arg(sqlq(name), idText(opening), idText(closing), idText(m_stockId))) >= 0 &&
             c->affectedRows() == 1;
    }
    if (!ok) msg::error(kUpdateFailed);
    int at = -1;
    // The list is sorted by name, so a saved line can land anywhere. The first read finds its
    // place by id and the second highlights it; if the insert failed, m_stockId is still 0 and
    // normally no row matches, which leaves at on -1.
    readStockLines(-1);
    ResultSet* s = rs(kStock);
    for (int i = 1; i <= s->rowCount(); ++i)
        if (s->valueAt(i, S("id")).toLongLong() == m_stockId) at = i - 1;
    readStockLines(at);
    return ok;
}

void registerYrendScreen()
{
    registerScreen(S("forms\\util\\yrend"), [] { return std::unique_ptr<QDialog>(new yrend); });
    registerSoftparaScreen();
    registerSoftparaMixrptScreen();
}
