/*
 * Runs the entry form for one voucher of a cash or bank book, either a new one or one already
 * stored in tcbl. The constructor reads the book, builds the controls and lets loadVoucher fill
 * them; from then on the leave handlers keep dependent fields, buttons and narration in step with
 * what is typed. For a bill-wise account accountLeft locks Save, and adjustBillToBill or
 * createNewPart unlocks it after working on the tables named in m_idf1 and m_didf. collect then
 * joins the screen with the state held in m_v for saveCashVoucher, and afterSave either reloads
 * the form for the next voucher or closes it.
 */
#include "accshowadd.h"
#include "allowanceexport.h"
#include "cashbillwise.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "flc.h"
#include "gsttools.h"
#include "handover.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "postrows.h"
#include "registry.h"
#include "resultset.h"
#include "schedules.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "txt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtDebug>

namespace {

// Names the result set of the tcbl row being loaded. It is held only while loadVoucher runs; the
// destructor releases the name once more.
const QString kRow = QStringLiteral("cbladd");
const QString kAccounts = QStringLiteral("cbmaslst");
const QColor kReceiptColour(220, 230, 231);
const QColor kPaymentColour(249, 227, 219);

// The pointer can be null, so callers here test it before querying.
Connection* company() { return Connection::get(ctx().compcn); }
bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }
bool tradingMode() { return ctx().cmpsoftmode == 2; }

// An invalid or null value gives a default Decimal, so loadVoucher can pass a column that was not
// found straight in. Types other than Decimal are converted through their trimmed text.
Decimal num(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return Decimal();
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    return Decimal::fromString(v.toString().trimmed());
}

// A date column, or eight-character date text.
QDate date8of(const QVariant& v)
{
    // Text must be exactly in the form 20240405, which gives 5 April 2024; text in another form,
    // such as 2024-04-05, gives an invalid QDate and no error.
    if (v.metaType() == QMetaType::fromType<QDate>()) return v.toDate();
    return QDate::fromString(v.toString().trimmed(), QStringLiteral("yyyyMMdd"));
}

// Leaves out inactive accounts and the account of the book itself, so a book cannot be posted
// against itself. Accounts of other books stay in the list; accountLeft recognises them by a
// nonzero id_mbook and treats the voucher as a contra entry. The sort field comes first in the
// row, and the remaining columns are read later by name, so dropping one breaks accountLeft or the
// bill-wise test.
QString accountSql(qint64 book, bool byCity)
{
    return QStringLiteral("SELECT %1, id, id_msch, outvw, con_prsn, id_mbook, id_magt, bank, code FROM mas "
                          "WHERE inactive=0 AND id_mbook<>%2 ORDER BY %3")
        .arg(byCity ? QStringLiteral("city, name, add1") : QStringLiteral("name, add1, city"), tin(book),
             byCity ? QStringLiteral("city, name") : QStringLiteral("name"));
}

// A column of the lookup's current row as a number.
qint64 idOf(dropdownlst* d, const char* column) { return lookupValue(d, QLatin1String(column)).toLongLong(); }

} // namespace

// The order of the steps matters. Direction, mode and book must be known before buildControls,
// which puts the book's id into its SQL and picks captions by the kind of book. layoutBySettings
// sets the basic visibility, which loadVoucher then refines for the voucher and its account.
accshowadd::accshowadd(const CashVoucherOpen& open, QWidget* parent)
    : VoucherEntry(QStringLiteral("accshowadd"), parent), m_open(open)
{
    m_receipt = open.payrec21;
    m_addmode = open.addmode21;
    m_bookRead = readCashBook(open.bk21, m_book);
    newAdjustment();
    headerPages->setTabText(0, QStringLiteral("Voucher"));
    lineArea->hide();
    footerPages->hide();
    buildControls();
    setCaptionAndColour();
    layoutBySettings();
    loadVoucher();
    resize(1180, 620);
    dateBox->setFocus();
}

// Also covers a form closed without saving, when the two adjustment tables would otherwise stay in
// use.
accshowadd::~accshowadd()
{
    unUSE(kRow);
    unUSE(m_idf1);
    unUSE(m_didf);
}

// Gives this voucher a fresh pair of table names that share one unique part: a temporary file
// called ab12.tmp yields TMPab12 and DISab12. The constructor calls it first, when both names are
// still empty, and accountLeft calls it again whenever it settles on a bill-wise account.
void accshowadd::newAdjustment()
{
    // An adjustment made before for this voucher is dropped and must be made again.
    if (!m_idf1.isEmpty()) unUSE(m_idf1);
    if (!m_didf.isEmpty()) unUSE(m_didf);
    const QString unique = QFileInfo(TMPFILE()).completeBaseName();
    m_idf1 = QStringLiteral("TMP") + unique;
    m_didf = QStringLiteral("DIS") + unique;
}

// Runs at opening and again from payRecChanged, because title and background colour both depend on
// m_receipt, which can change while an existing voucher is being edited.
void accshowadd::setCaptionAndColour()
{
    const QString caption = QStringLiteral("%1VOUCHER%2 in book (%3)")
                                .arg(m_receipt ? QStringLiteral("RECEIPT ") : QStringLiteral("PAYMENT "),
                                     m_addmode ? QStringLiteral(" ADDITION") : QStringLiteral(" MODIFICATION"), m_book.name);
    heading->setText(caption);
    setWindowTitle(caption);
    bookLabel->setText(m_book.name);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_receipt ? kReceiptColour : kPaymentColour);
    setPalette(pal);
    setAutoFillBackground(true);
    headerPage->setPalette(pal);
    headerPage->setAutoFillBackground(true);
}

// Creates the controls first and attaches the handlers afterwards. The name given to place is also
// the key that showControl and setCaption use elsewhere, for example "gst", "vn" or "cmddisplay",
// so a renamed control has to be renamed there too.
void accshowadd::buildControls()
{
    QWidget* h = headerPage;
    auto box = [this, h](const char* name, const QString& caption, txt::Type t = txt::Type::Text) {
        return place(h, QLatin1String(name), new txt(QLatin1String(name), h, t), caption);
    };
    auto money = [&box](const char* name, const QString& caption) {
        txt* t = box(name, caption, txt::Type::Number);
        t->setDecimals(2);
        return t;
    };
    auto label = [this, h](const char* name, const QString& caption = {}) { return place(h, QLatin1String(name), new QLabel(h), caption); };
    const QString bk = tin(m_book.id);
    dateBox = box("date", QStringLiteral("Date"), txt::Type::Date);
    vnBox = box("vn", m_book.isBank() ? QStringLiteral("Chq./DD No.") : QStringLiteral("Voucher No."), txt::Type::Number);
    vnBox->setDecimals(0);
    vnBox->setMaxLength(7);
    vndtBox = box("vndt", QStringLiteral("Chq./DD Date"), txt::Type::Date);
    vndtBox->datecheck = false;
    accountList = place(h, QStringLiteral("acmaslst"),
                        entryLookup(h, QStringLiteral("acmaslst"), kAccounts, accountSql(m_book.id, false), QStringLiteral("acc"), 3,
                                    QStringLiteral("220,150,100")),
                        QStringLiteral("Account"));
    orderBox = place(h, QStringLiteral("aorder"), new QComboBox(h), QString());
    orderBox->addItems({QStringLiteral("Acc. By Name"), QStringLiteral("Acc By City")});
    enterMovesOn(orderBox);
    balanceLabel = label("masclbal", QStringLiteral("Current Balance of Account"));
    addLabel = label("add");
    cityLabel = label("city");
    contactLabel = label("con_prsn");
    amtBox = money("amt", QStringLiteral("Amount"));
    discBox = money("disc", QStringLiteral("Discount"));
    intrBox = money("intr", QStringLiteral("Interest"));
    commiBox = money("commi", QStringLiteral("Bank Comm."));
    schemeBox = money("bcomm", QStringLiteral("Scheme"));
    tdsBox = money("tds", QStringLiteral("TDS"));
    // Entered positive, the kind of voucher gives the sign; ten digits fit the book's columns.
    for (txt* t : {amtBox, discBox, intrBox, commiBox, schemeBox, tdsBox}) t->setNumberRule(10, false);
    const QString ledgerAccounts = QStringLiteral("SELECT name, id, code FROM mas WHERE id_mbook=0 ORDER BY name");
    discacList = place(h, QStringLiteral("discac"), entryLookup(h, QStringLiteral("discac"), QStringLiteral("cbdiscac"), ledgerAccounts, QStringLiteral("acc")),
                       QStringLiteral("Discount A/c"));
    tdsacList = place(h, QStringLiteral("tdsac"), entryLookup(h, QStringLiteral("tdsac"), QStringLiteral("cbtdsac"), ledgerAccounts, QStringLiteral("acc")),
                      QStringLiteral("TDS A/c"));
    for (int i = 0; i < 4; ++i) {
        static const char* names[] = {"desa", "desb", "des3", "des4"};
        desBox[i] = box(names[i], i == 0 ? QStringLiteral("Naration") : QString());
        desBox[i]->setMaxLength(30);
        desBox[i]->fieldnm = QLatin1String(names[i]);
        desBox[i]->tablenm = QStringLiteral("tcbl");
    }
    narList = place(h, QStringLiteral("narList"),
                    entryLookup(h, QStringLiteral("narList"), QStringLiteral("cbnar"), QStringLiteral("SELECT name, id FROM mnar ORDER BY name"),
                                QStringLiteral("nar")),
                    QStringLiteral("Naration List"));
    agentList = place(h, QStringLiteral("agtList"),
                      entryLookup(h, QStringLiteral("agtList"), QStringLiteral("cbagt"), QStringLiteral("SELECT name, shrtnm, id FROM magt ORDER BY name"),
                                  QStringLiteral("agt"), 2),
                      QStringLiteral("Agent/Sales Man"));
    // A new voucher's account is the one last accepted here or none, never the list's first.
    accountList->firstRowDefault = false;
    // The agent, the narration picked and the discount and TDS accounts may stay none.
    for (dropdownlst* d : {agentList, narList, tdsacList, discacList}) d->optional = true;
    bankBox = box("bank", QStringLiteral("Bank Name"));
    bank2Box = box("bank2", QStringLiteral("Bank Branch"));
    bslnoBox = box("bslno", QStringLiteral("B.Slip No"), txt::Type::Number);
    bslnoBox->setDecimals(0);
    dvnBox = box("dvn", QStringLiteral("Daily V.N."), txt::Type::Number);
    dvnBox->setDecimals(0);
    // Tab passes over this box, since loadVoucher and dateLeft propose the number; a mouse click
    // still reaches it for a correction.
    dvnBox->setFocusPolicy(Qt::ClickFocus);
    chqrefBox = box("chqref", QStringLiteral("NFT NO"));
    chqrefBox->setMaxLength(18);
    vchdateBox = box("vchdate", QStringLiteral("Vch Clear Date in O/S"), txt::Type::Date);
    vchdateBox->datecheck = false;
    srchbnBox = box("srchbn", QStringLiteral("Search by INV No"));
    gstBox = money("gst", QStringLiteral("G.S.T. "));
    gstBox->setNumberRule(6, false);   // the narrower column of the book row
    gstinBox = box("gstin", QStringLiteral("GSTIN"));
    gstinBox->setMaxLength(15);
    // The strate column is not shown for its own sake: gstinLeft searches this result set by it to
    // preselect a type.
    gstTypeList = place(h, QStringLiteral("cbkgstlist"),
                        entryLookup(h, QStringLiteral("cbkgstlist"), QStringLiteral("cbgstlist"),
                                    QStringLiteral("SELECT name, id, strate FROM mstcat WHERE TRIM(ftype) IN ('A','B','C','') ORDER BY name")),
                        QStringLiteral("GST Type"));
    sgstBox = money("sgst", QStringLiteral("S.G.S.T. "));
    cgstBox = money("cgst", QStringLiteral("C.G.S.T. "));
    igstBox = money("igst", QStringLiteral("I.G.S.T. "));
    hsnBox = box("hsncode", QStringLiteral("HSN CODE"));
    hsnBox->setMaxLength(8);
    tcsIgnoreBox = place(h, QStringLiteral("IGTRNINTCS"), new QCheckBox(QStringLiteral("Ignore Transaction in TCS Liabilities calculation"), h));
    payRecBox = place(h, QStringLiteral("payRecSel"), new QComboBox(h), QString());
    payRecBox->addItems({QStringLiteral("RECEIPT"), QStringLiteral("PAYMENT")});
    discvnBox = box("discvn", QStringLiteral("Disc.VN"), txt::Type::Number);
    discvnBox->setDecimals(0);
    discnarBox = box("discnar", QStringLiteral("Bill Dtl"));
    branchList = place(h, QStringLiteral("brnchList"),
                       entryLookup(h, QStringLiteral("brnchList"), QStringLiteral("cbbrnch"), QStringLiteral("SELECT name, id FROM mbrnch ORDER BY name")),
                       QStringLiteral("Branch"));
    infoLabel = place(h, QStringLiteral("lblinfo"), new QLabel(h), QString(), true);
    contraFlash = place(h, QStringLiteral("flcContra"), new flc(QStringLiteral("flcContra"), h), QString());
    contraFlash->setCaption(QStringLiteral("Contra Entry"));
    contraFlash->stop();
    adjustButton = place(h, QStringLiteral("cmdadjust"), new QPushButton(QStringLiteral("&Adjust Bill To Bill"), h));
    newPartButton = place(h, QStringLiteral("cmdnewpart"), new QPushButton(QStringLiteral("Create New &Part"), h));
    displayButton = place(h, QStringLiteral("cmddisplay"), new QPushButton(QStringLiteral("Bill to Bill &Display"), h));
    btnSave->setText(QStringLiteral("&Save"));
    btnExit->setText(QStringLiteral("E&xit"));

    dateBox->onLostevent = [this] { dateLeft(); };
    vnBox->onLostevent = [this] { numberLeft(); };
    amtBox->onLostevent = [this] { amountLeft(); };
    discBox->onLostevent = [this] { discountLeft(); };
    tdsBox->onLostevent = [this] { tdsLeft(); };
    intrBox->onLostevent = [this] { interestLeft(); };
    gstBox->onLostevent = [this] { gstChanged(); };
    gstinBox->onLostevent = [this] { gstinLeft(); };
    sgstBox->onLostevent = [this] { sgstLeft(); };
    cgstBox->onLostevent = [this] { cgstLeft(); };
    igstBox->onLostevent = [this] { igstLeft(); };
    srchbnBox->onLostevent = [this] { searchBillLeft(); };
    // Proposes the voucher date only while the box holds no valid date, so a cheque date that was
    // loaded or typed is kept.
    vndtBox->onGotevent = [this] { if (!vndtBox->value().toDate().isValid()) vndtBox->setValue(dateBox->value().toDate()); };
    vchdateBox->onGotevent = [this] { if (!vchdateBox->value().toDate().isValid()) vchdateBox->setValue(dateBox->value().toDate()); };
    accountList->onLeave = [this] { accountLeft(); };
    // Runs at every row the typing finds: it reads that row, not the choice.
    accountList->onInterchange = [this] {
        // An account is bill-wise when its outvw is 1. With OSDATEEFF on, vouchers dated before
        // OSDATE are exempt: if OSDATE is 1 April, a voucher of 31 March is not bill-wise and one
        // of 1 April is.
        const bool outvw = lookupRowValue(accountList, QStringLiteral("outvw")).toLongLong() == 1;
        m_billwise = outvw && !(on("OSDATEEFF") && dateBox->value().toDate() < setting(QStringLiteral("OSDATE")).toDate());
    };
    narList->onLeave = [this] { narListLeft(); };
    // Moves on to the first of interest, bank commission and TDS that is both enabled and visible,
    // and to the narration when none is, as for an account whose allowances are locked.
    discacList->onLeave = [this] {
        for (QWidget* w : {static_cast<QWidget*>(intrBox), static_cast<QWidget*>(commiBox), static_cast<QWidget*>(tdsBox)})
            if (w->isEnabled() && w->isVisible()) return w->setFocus();
        desBox[0]->setFocus();
    };
    // Connected after the items were added, since filling an empty combo box already changes its
    // index. The selected account's id is remembered first and selected again at the end, because
    // the list is filled anew in the other order and row positions no longer match.
    connect(orderBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        const qint64 keep = lookupId(accountList);
        accountList->iorder = i == 1 ? QStringLiteral("city") : QStringLiteral("name");
        accountList->onInitproc = [this, i] {
            Connection* c = company();
            if (c && c->query(accountSql(m_book.id, i == 1), kAccounts) >= 0) {
                accountList->source = kAccounts;
                accountList->cols = 3;
                accountList->setSourcetype(2);
            }
        };
        accountList->init();
        accountList->setSeleval(keep);
    });
    // Must stay below the addItems call for this box: the first item added moves the index to 0,
    // and payRecChanged would then turn a payment form into a receipt.
    connect(payRecBox, &QComboBox::currentIndexChanged, this, [this] { payRecChanged(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(adjustButton, &QPushButton::clicked, this, [this] { adjustBillToBill(); });
    connect(displayButton, &QPushButton::clicked, this, [this] { billToBillDisplay(); });
    connect(newPartButton, &QPushButton::clicked, this, [this] { createNewPart(); });
    setTabOrder(dateBox, vnBox);
}

// Sets the visibility that follows from book, direction, mode and settings alone. GST belongs to
// payments at this stage, though interestLeft can bring it up for a receipt, and the
// receipt/payment switch appears only when an existing voucher is edited.
void accshowadd::layoutBySettings()
{
    const bool bank = m_book.isBank();
    showControl(QStringLiteral("gst"), !m_receipt);
    showControl(QStringLiteral("discac"), on("DISCINCBJ") || on("PAYDIS_CBJ"));
    showControl(QStringLiteral("bank"), bank);
    showControl(QStringLiteral("srchbn"), m_receipt && on("SRCHMASTCBL"));
    showControl(QStringLiteral("agtList"), on("AGTINCSBNK"));
    showControl(QStringLiteral("narList"), on("NARINCSBNK"));
    showControl(QStringLiteral("payRecSel"), !m_addmode);
    showControl(QStringLiteral("brnchList"), false, true);
    showControl(QStringLiteral("bank2"), bank && m_receipt);
    showControl(QStringLiteral("bslno"), bank && m_receipt);
    const bool type4 = ctx().busstype == 4;
    showControl(QStringLiteral("discvn"), type4);
    showControl(QStringLiteral("discnar"), type4);
    showControl(QStringLiteral("IGTRNINTCS"), false);
    showGstDetails();
}

Decimal accshowadd::amount(txt* box) const { return num(box->value()); }
void accshowadd::setAmount(txt* box, const Decimal& d) { box->setValue(QVariant::fromValue(d)); }

// Fills the form for both modes, from the constructor and again from afterSave. When editing, the
// row found is the voucher itself; when adding, it is the latest voucher of the same direction in
// the year and supplies at most a date and a number.
void accshowadd::loadVoucher()
{
    const bool bank = m_book.isBank();
    if (bank && m_receipt) {
        showControl(QStringLiteral("bslno"), true);
        showControl(QStringLiteral("bank2"), true);
    }
    if (ctx().busstype == 4) showControl(QStringLiteral("discac"), false);
    if (!m_addmode) {
        // The index only mirrors m_receipt here. Without the blocker payRecChanged would run as if
        // the user had switched the direction.
        const QSignalBlocker block(payRecBox);
        payRecBox->setCurrentIndex(m_receipt ? 0 : 1);
    }
    m_centry = false;
    contraFlash->stop();
    const QString branch = tin(ctx().branchcode.trimmed().toLongLong());
    QString sql;
    if (!m_addmode) {
        // For a cash book the branch is part of the condition, so a voucher of another branch is
        // not found even when its uid matches.
        sql = QStringLiteral("SELECT * FROM tcbl WHERE uid=%1 AND id_mbook=%2%3")
                  .arg(tin(m_open.unq21), tin(m_book.id), m_book.isCash() ? QStringLiteral(" AND id_mbrnch=") + branch : QString());
    } else {
        // The direction is stored as the sign of amt: receipts are zero or more, payments below
        // zero. The highest uid in the financial year counts as the latest voucher, whatever its
        // date.
        sql = QStringLiteral("SELECT * FROM tcbl WHERE id_mbook=%1 AND date BETWEEN %2 AND %3 AND amt%4%5 ORDER BY uid DESC LIMIT 1")
                  .arg(tin(m_book.id), sqlq(date8(ctx().dtbegfyr)), sqlq(date8(ctx().dtendfyr)), m_receipt ? QStringLiteral(">=0") : QStringLiteral("<0"),
                       m_book.isCash() ? QStringLiteral(" AND id_mbrnch=") + branch : QString());
    }
    Connection* c = company();
    ResultSet* r = nullptr;
    if (c && c->query(sql, kRow) >= 0) r = rs(kRow);
    const bool found = r && r->rowCount() > 0;
    if (found) r->go(1);
    // Gives an empty QVariant when no row was found, so the code below can read columns without
    // testing for that each time.
    auto col = [&](const char* name) { return found ? r->value(QLatin1String(name)) : QVariant(); };
    const bool edit = !m_addmode;
    // Has to be read before the box is overwritten. After a save on the same form, cash receipts
    // and bank payments go on from this number, so 41 is followed by 42, while the other kinds
    // start again from zero.
    const qint64 previousVn = num(vnBox->value()).toLongLong();
    CashVoucher v;
    if (edit && found) {
        v.uid = col("uid").toLongLong();
        v.uidParent = col("uid_parent").toLongLong();
        v.uidBslip = col("uid_bslip").toLongLong();
        v.uidJrnl = col("uid_jrnl").toLongLong();
        v.addUser = col("id_uadd").toString();
        v.addTime = col("uaddtime").toString();
        v.clear = col("clear").toInt() != 0;
        v.clrdate = date8of(col("clrdate"));
        // The sign is dropped because the screen shows amounts as positive and m_receipt carries
        // the direction: a stored -500 is kept as 500.
        v.loadedAmt = num(col("amt")).abs();
        v.branch = col("id_mbrnch").toLongLong();
        // A stored 0 is read as 1; other values are kept as they are.
        v.gstInAmt = col("gstinamt").toInt() == 0 ? 1 : col("gstinamt").toInt();
    }
    m_v = v;
    // A new voucher starts with today's date, or with the date of the latest voucher found if
    // ISLSTWDATE is on.
    QDate date = QDate::currentDate();
    if (edit) date = date8of(col("date"));
    else if (on("ISLSTWDATE") && found) date = date8of(col("date"));
    dateBox->setValue(date);
    if (edit) {
        bslnoBox->setValue(QVariant::fromValue(num(col("bslno"))));
    } else if (bank && m_receipt) {
        // The proposal is kept in m_v besides being shown, so collect passes on both the number
        // proposed and the one that finally stands in the box.
        m_v.proposedSlip = proposeSlip(m_book.id, date);
        bslnoBox->setValue(QVariant::fromValue(Decimal(m_v.proposedSlip)));
    } else {
        bslnoBox->setValue(QVariant::fromValue(Decimal()));
    }
    // When adding, these two helpers write blanks and zeros instead of skipping the box. That
    // clears the previous voucher's entries when afterSave loads the form again.
    auto text = [&](txt* box, const char* name) { box->setText(edit ? col(name).toString().trimmed() : QString()); };
    auto money = [&](txt* box, const char* name) { setAmount(box, edit ? num(col(name)) : Decimal()); };
    text(hsnBox, "hsncode");
    text(gstinBox, "gstin");
    money(gstBox, "gst");
    money(sgstBox, "sgst");
    money(cgstBox, "cgst");
    money(igstBox, "igst");
    gstTypeList->init();
    if (edit) gstTypeList->setSeleval(col("id_mstcat").toLongLong());
    money(dvnBox, "dvn");
    text(chqrefBox, "chqref");
    static const char* lines[] = {"desa", "desb", "des3", "des4"};
    for (int i = 0; i < 4; ++i) text(desBox[i], lines[i]);
    text(bankBox, "bank");
    text(bank2Box, "bank2");
    vndtBox->setValue(edit ? date8of(col("vndt")) : QDate());
    setAmount(amtBox, edit ? num(col("amt")).abs() : Decimal());
    money(discBox, "disc");
    // Remembered so that adjustBillToBill can tell whether the discount has changed and the
    // narration needs the new discount text.
    m_oldDisc = amount(discBox);
    money(intrBox, "intrs");
    money(commiBox, "commi");
    money(schemeBox, "bcomm");
    money(tdsBox, "tds");
    tcsIgnoreBox->setChecked(edit && col("igtrnintcs").toInt() != 0);
    if (ctx().busstype == 4) {
        money(discvnBox, "discvn");
        text(discnarBox, "discnar");
    }
    // A cash book's receipts count on from the book's last one of the year (1 for the first),
    // from the first voucher of the screen on.
    if (m_first && !edit && m_book.isCash() && m_receipt) setAmount(vnBox, Decimal((found ? num(col("vn")).toLongLong() : 0) + 1));
    else if (m_first) setAmount(vnBox, edit ? num(col("vn")) : Decimal());
    else if ((m_book.isCash() && m_receipt) || (bank && !m_receipt)) setAmount(vnBox, Decimal(previousVn + 1));
    else setAmount(vnBox, edit ? num(col("vn")) : Decimal());
    vchdateBox->setValue(QDate::currentDate());
    setCaption(QStringLiteral("vn"), bank ? QStringLiteral("Chq./DD No.") : QStringLiteral("Voucher No."));
    showControl(QStringLiteral("vndt"), bank);
    showControl(QStringLiteral("bank"), bank);
    accountList->init();
    // A new voucher starts on the account last accepted here, else on none.
    accountList->setSeleval(edit ? col("id_mas").toLongLong() : 0);
    // Lets adjustBillToBill notice that the voucher was moved to another account, in which case
    // the bill numbers in the narration are written again.
    m_oldMas = lookupId(accountList);
    agentList->init();
    // Called by hand to bring contra state, locked fields and buttons in line with the account
    // just selected. It has to follow the amounts, since it looks at discount and TDS, and come
    // before the next line, since it may put in the account's usual agent, which the agent stored
    // with the voucher must then replace.
    accountLeft();
    if (edit) agentList->setSeleval(col("id_magt").toLongLong());
    if (edit && c) {
        // Looks for a cash or bank book whose own ledger account is this one. That marks the
        // voucher as a contra entry from the books table, independently of the id_mbook column
        // accountLeft reads from the list.
        const qint64 own = c->scalar(QStringLiteral("SELECT COUNT(*) FROM mbook WHERE id_mas=%1 AND LEFT(type,1) IN ('C','B')")
                                         .arg(tin(lookupId(accountList)))).toLongLong();
        if (own > 0) {
            m_centry = true;
            contraFlash->run();
        }
    }
    branchList->init();
    if (edit) branchList->setSeleval(m_v.branch);
    else if (lookupId(branchList) == 0) chooseFirst(branchList);
    tdsacList->init();
    if (edit) tdsacList->setSeleval(col("id_tdsac").toLongLong());
    discacList->init();
    if (edit) discacList->setSeleval(col("id_discac").toLongLong());
    if (!edit) {
        m_v.proposedDvn = proposeDvn(m_book.id, date, on("DVNCONTYN"));
        setAmount(dvnBox, Decimal(m_v.proposedDvn));
    }
    // Needs the GST amount loaded above: with zero the detail fields are hidden and emptied,
    // otherwise they are shown with the values just read.
    showGstDetails();
    // Reads through col must stay above this line, as the row is released here.
    unUSE(kRow);
    m_first = false;
}

void accshowadd::enableAllowances(bool enabled)
{
    for (txt* t : {discBox, intrBox, commiBox, tdsBox, schemeBox}) t->setEnabled(enabled);
}

// Works out again everything that depends on the chosen account: contra state, which fields are
// open, whether bills must be adjusted before saving, address, balance and agent. It runs when the
// list is left and from loadVoucher.
void accshowadd::accountLeft()
{
    const qint64 account = lookupId(accountList);
    const bool contraAccount = account > 0 && idOf(accountList, "id_mbook") != 0;
    // An account that belongs to another book makes this a transfer between books, so allowances
    // and GST are locked and no bank name is proposed.
    if (contraAccount) {
        m_centry = true;
        contraFlash->run();
        enableAllowances(false);
        gstBox->setEnabled(false);
        bankBox->clear();
    } else {
        enableAllowances(true);
        // Must follow enableAllowances: the discount and TDS accounts open only when there is an
        // amount to post to them.
        discacList->setEnabled((on("DISCINCBJ") || on("PAYDIS_CBJ")) && !amount(discBox).isZero());
        tdsacList->setEnabled(!amount(tdsBox).isZero());
        m_centry = false;
        contraFlash->stop();
        if (!tradingMode()) gstBox->setEnabled(!m_receipt);
        if (account > 0) bankBox->setText(lookupValue(accountList, QStringLiteral("bank")).toString().trimmed());
    }
    // Called directly so that m_billwise reflects the selected account and the present date before
    // it is tested just below.
    accountList->onInterchange();
    if (!on("FIFO") && m_billwise && !contraAccount) {
        // Selecting the account again discards earlier adjustment work, which is why Save is
        // locked here until bills have been adjusted or a new part has been made.
        newAdjustment();
        adjustButton->setEnabled(true);
        newPartButton->setEnabled(m_addmode);
        btnSave->setEnabled(false);
        const bool display = tradingMode() && !on("DISCINB2BW");
        showControl(QStringLiteral("cmddisplay"), display);
        // Without the display button the allowances are not typed: adjustBillToBill fills
        // discount, interest, TDS and scheme from the adjusted bills.
        if (!display) enableAllowances(false);
    } else {
        adjustButton->setEnabled(false);
        newPartButton->setEnabled(false);
        showControl(QStringLiteral("cmddisplay"), false);
        btnSave->setEnabled(true);
    }
    addLabel->setText(lookupValue(accountList, QStringLiteral("add1")).toString().trimmed());
    cityLabel->setText(lookupValue(accountList, QStringLiteral("city")).toString().trimmed());
    contactLabel->setText(lookupValue(accountList, QStringLiteral("con_prsn")).toString().trimmed());
    balanceLabel->setText(balanceText(accountBalance(account, dateBox->value().toDate())));
    if (m_addmode || m_open.showmode) agentList->setSeleval(idOf(accountList, "id_magt"));
    const qint64 sch = idOf(accountList, "id_msch");
    // The TCS tick box fits the direction usual for the account: receipts from debtors and
    // payments to creditors. For a payment to a debtor it stays hidden, and collect then counts it
    // as not ticked.
    if (isDebtorSch(sch) || isCreditorSch(sch)) {
        vchdateBox->setEnabled(true);
        showControl(QStringLiteral("IGTRNINTCS"), isDebtorSch(sch) ? m_receipt : !m_receipt);
    } else {
        vchdateBox->setEnabled(false);
        showControl(QStringLiteral("IGTRNINTCS"), false);
    }
}

// Daily number and slip number depend on the date, so for a new voucher they are proposed again
// and replace what stands in the boxes. For an existing voucher already marked clear, the amount
// is locked instead. The Sunday message only informs.
void accshowadd::dateLeft()
{
    const QDate d = dateBox->value().toDate();
    if (d.isValid() && d.dayOfWeek() == Qt::Sunday)
        msg::show({QStringLiteral("Today is Sunday"), QStringLiteral("ZAV:Alert"), msg::Icon::Information});
    if (m_addmode && d.isValid()) {
        m_v.proposedDvn = proposeDvn(m_book.id, d, on("DVNCONTYN"));
        setAmount(dvnBox, Decimal(m_v.proposedDvn));
        if (m_book.isBank() && m_receipt) {
            m_v.proposedSlip = proposeSlip(m_book.id, d);
            setAmount(bslnoBox, Decimal(m_v.proposedSlip));
        }
    } else if (!m_addmode && m_v.clear) {
        amtBox->setEnabled(false);
    }
}

void accshowadd::numberLeft()
{
    // Reset first, so that a cheque matched for an earlier number does not stay with the voucher
    // when the new number finds none.
    m_v.chqbk = 0;
    qint64 chq = amount(vnBox).toLongLong();
    // With no number entered, the reference field is tried as the cheque number.
    if (chq == 0) chq = Decimal::fromString(chqrefBox->text().trimmed()).toLongLong();
    const ChequeFound f = findCheque(m_book.id, chq);
    infoLabel->setText(f.info);
    if (f.uid == 0) return;
    m_v.chqbk = f.uid;
    if (f.cancelled) msg::warning(QStringLiteral("This Cheque is Already Canceled in Cheque Book Management"), QStringLiteral("ZAV:ERror"));
}

// Builds the first narration line from book, bank, reference and number. An existing voucher keeps
// its text unless CBKNARREF is on; with that setting the other three lines are cleared as well.
void accshowadd::amountLeft()
{
    if (!m_addmode && !on("CBKNARREF")) return;
    desBox[0]->setText(cashNarration(m_book, m_receipt, bankBox->text(), chqrefBox->text(), amount(vnBox).toLongLong(),
                                     int(setting(QStringLiteral("NARSTYLE")).toInt()), ctx().busstype == 4));
    if (on("CBKNARREF"))
        for (int i = 1; i < 4; ++i) desBox[i]->clear();
}

void accshowadd::discountLeft()
{
    discacList->setEnabled(!amount(discBox).isZero() && (on("DISCINCBJ") || on("PAYDIS_CBJ")));
}

void accshowadd::tdsLeft() { tdsacList->setEnabled(!amount(tdsBox).isZero()); }

void accshowadd::interestLeft()
{
    // The GST field is hidden for receipts at the start; interest charged in trading mode is the
    // case that brings it up.
    if (tradingMode() && m_receipt && !amount(intrBox).isZero()) {
        showControl(QStringLiteral("gst"), true);
        showGstDetails();
    }
}

// With no GST the parts are set to zero as well as hidden, because collect reads these boxes
// whether they are visible or not. With GST present, an empty GSTIN is filled from the book.
void accshowadd::showGstDetails()
{
    const bool has = !amount(gstBox).isZero();
    for (const char* n : {"gstin", "cbkgstlist", "sgst", "cgst", "igst", "hsncode"}) showControl(QLatin1String(n), has);
    if (!has) {
        gstinBox->clear();
        for (txt* t : {sgstBox, cgstBox, igstBox}) setAmount(t, Decimal());
    } else if (gstinBox->text().trimmed().isEmpty()) {
        gstinBox->setText(m_book.gstin);
    }
}

void accshowadd::gstChanged() { showGstDetails(); }

// A GSTIN that fails validation gives a message but does not stop the rest: the type is
// preselected and the tax is split anew, replacing parts typed before.
void accshowadd::gstinLeft()
{
    const QString g = gstinBox->text().trimmed();
    if (!ValidateGstin(g).startsWith(QStringLiteral("OK:"))) msg::error(QStringLiteral("OFFLINE VALIDATION: Error in GSTIN"));
    if (ResultSet* r = rs(QStringLiteral("cbgstlist"))) {
        // Rows count from 1, and the first type with a rate of 18 wins. If there is none, the
        // selection stays as it was.
        for (int i = 1; i <= r->rowCount(); ++i)
            if (num(r->valueAt(i, QStringLiteral("strate"))) == Decimal(18)) {
                gstTypeList->setSeleval(r->valueAt(i, QStringLiteral("id")));
                break;
            }
    }
    const GstSplit s = splitGst(amount(gstBox), otherStateGstin(g));
    setAmount(sgstBox, s.sgst);
    setAmount(cgstBox, s.cgst);
    setAmount(igstBox, s.igst);
}

// Both halves are equal and exclude IGST: 45 entered here gives CGST 45, IGST 0 and GST 90. Zero
// is ignored, so passing through an empty box does not wipe an IGST entry; cgstLeft mirrors this.
void accshowadd::sgstLeft()
{
    const Decimal s = amount(sgstBox);
    if (s.isZero()) return;
    setAmount(cgstBox, s);
    setAmount(igstBox, Decimal());
    setAmount(gstBox, (s * Decimal(2)).rounded(2));
}

void accshowadd::cgstLeft()
{
    const Decimal s = amount(cgstBox);
    if (s.isZero()) return;
    setAmount(sgstBox, s);
    setAmount(igstBox, Decimal());
    setAmount(gstBox, (s * Decimal(2)).rounded(2));
}

// The counterpart for tax between states: 90 entered here clears SGST and CGST and makes the GST
// total 90.
void accshowadd::igstLeft()
{
    const Decimal i = amount(igstBox);
    if (i.isZero()) return;
    setAmount(sgstBox, Decimal());
    setAmount(cgstBox, Decimal());
    setAmount(gstBox, i);
}

void accshowadd::narListLeft()
{
    if (m_addmode) desBox[0]->setText(lookupValue(narList, QStringLiteral("name")).toString().trimmed());
}

// Changes the direction of an existing voucher; collect and the bill adjustment read m_receipt
// afterwards, so the change reaches saving too.
void accshowadd::payRecChanged()
{
    m_receipt = payRecBox->currentIndex() == 0;
    if (!m_receipt) showControl(QStringLiteral("gst"), true);
    setCaptionAndColour();
}

// Finds the account by the number of a bill that is still open and selects it with its agent. An
// empty entry or 0 does nothing.
void accshowadd::searchBillLeft()
{
    const QString bn = srchbnBox->text().trimmed();
    if (bn.isEmpty() || bn == u"0") return;
    Connection* c = company();
    const QString name = QStringLiteral("cbsrchbn");
    // A bill counts as open while its rows sum to less than zero: -1000 with 400 received leaves
    // -600 and is found, while -1000 with 950 received and 50 discount makes 0 and is not. If
    // several accounts have an open bill with this number, only one is taken.
    if (!c || c->query(QStringLiteral("SELECT o.id_mas, MAX(m.id_magt) AS id_magt FROM olgr o JOIN mas m ON m.id=o.id_mas "
                                      "JOIN msch s ON s.id=m.id_msch WHERE TRIM(o.bn)=%1 AND s.schtype=1 "
                                      "GROUP BY o.id_mas, o.bn, o.bndt HAVING SUM(o.amt+o.disc+o.bcomm+o.tds-o.intr)<0 LIMIT 1")
                               .arg(sqlq(bn)),
                       name) < 0)
        return;
    ResultSet* r = rs(name);
    if (!r || r->rowCount() == 0) {
        msg::error(QStringLiteral("Invoice Not Found"));
    } else {
        r->go(1);
        accountList->setSeleval(r->value(QStringLiteral("id_mas")));
        agentList->setSeleval(r->value(QStringLiteral("id_magt")));
    }
    unUSE(name);
}

CashVoucher accshowadd::collect() const
{
    // Starts from m_v so that values without a box, such as uid, loaded amount, cheque match and
    // proposed numbers, go along unchanged; screen values are then laid over them.
    CashVoucher v = m_v;
    v.receipt = m_receipt;
    v.contra = m_centry;
    v.date = dateBox->value().toDate();
    v.vndt = vndtBox->value().toDate();
    v.vchdate = vchdateBox->value().toDate();
    v.dvn = amount(dvnBox).toLongLong();
    v.vn = amount(vnBox).toLongLong();
    v.bslno = amount(bslnoBox).toLongLong();
    v.account = lookupId(accountList);
    v.accountName = lookupValue(accountList, QStringLiteral("name")).toString().trimmed();
    v.agent = lookupId(agentList);
    v.discac = lookupId(discacList);
    v.tdsac = lookupId(tdsacList);
    v.gstType = lookupId(gstTypeList);
    // A cash voucher keeps the branch held in m_v instead of taking it from the list.
    if (m_book.isBank()) v.branch = lookupId(branchList);
    v.amt = amount(amtBox);
    v.disc = amount(discBox);
    v.intr = amount(intrBox);
    v.commi = amount(commiBox);
    v.scheme = amount(schemeBox);
    v.tds = amount(tdsBox);
    v.gst = amount(gstBox);
    v.sgst = amount(sgstBox);
    v.cgst = amount(cgstBox);
    v.igst = amount(igstBox);
    v.bank = bankBox->text();
    v.bank2 = bank2Box->text();
    v.chqref = chqrefBox->text().trimmed();
    v.gstin = gstinBox->text().trimmed();
    v.hsncode = hsnBox->text().trimmed();
    for (int i = 0; i < 4; ++i) v.des[i] = desBox[i]->text();
    v.tcsIgnore = tcsIgnoreBox->isVisible() && tcsIgnoreBox->isChecked();
    v.discvn = amount(discvnBox).toLongLong();
    v.discnar = discnarBox->text();
    // A contra entry is not saved as bill-wise, even if its account is marked so.
    v.billWise = m_billwise && !m_centry;
    // This is the amount as it stood when the bills were adjusted. It can differ from amt if the
    // amount box was changed afterwards.
    v.adjusted = m_oamt;
    v.idf1 = m_idf1;
    v.didf = m_didf;
    return v;
}

bool accshowadd::save()
{
    CashVoucher v = collect();
    // The export to the older installation tells its progress on the information line.
    setAllowanceExportProgress([this](const QString& text) { infoLabel->setText(text); });
    const CashSaveResult r = saveCashVoucher(m_book, v);
    // Removed at once, because the callback holds a pointer to this form, and afterSave may close
    // it.
    setAllowanceExportProgress({});
    // On refusal the form stays open with its entries, and focus names the control to go back to;
    // other names leave the focus alone.
    if (!r.ok) {
        if (r.focus == u"date") dateBox->setFocus();
        else if (r.focus == u"amt") amtBox->setFocus();
        else if (r.focus == u"account") accountList->setFocus();
        else if (r.focus == u"adjust") adjustButton->setFocus();
        return false;
    }
    afterSave(r.uid);
    return true;
}

// Adding in showmode keeps the form open: m_v is emptied and the form loaded anew for the next
// voucher before the opener is told. In the other cases the form closes, and the opener hears of
// the voucher only in showmode.
void accshowadd::afterSave(qint64 uid)
{
    CashBookHost* host = handedOn<CashBookHost>(m_open.opener);
    if (m_open.showmode && m_addmode) {
        showControl(QStringLiteral("IGTRNINTCS"), false);
        tcsIgnoreBox->setChecked(false);
        m_v = CashVoucher();
        loadVoucher();
        workSaved();
        if (host) host->voucherSaved(uid);
        m_v.chqbk = 0;
        dateBox->setFocus();
        return;
    }
    if (m_open.showmode && host) host->voucherSaved(uid);
    closeEntry();
}

// Gathers what the bill window needs, for adjusting and for mere display. The bank commission is
// taken off the amount, so 1000 with 15 commission offers 985 to the bills. The number is padded
// on the left to ten characters: 123 gets seven blanks before it.
BillDueRequest accshowadd::billDueRequest() const
{
    BillDueRequest r;
    r.idf1 = m_idf1;
    r.mas21 = lookupId(accountList);
    r.amt21 = amount(amtBox) - amount(commiBox);
    r.recvbl21 = m_receipt;
    r.date21 = r.refdt21 = date8(dateBox->value().toDate());
    r.refno21 = QString::number(amount(vnBox).toLongLong()).rightJustified(10, u' ');
    r.nar21 = desBox[0]->text();
    r.addmode21 = m_addmode;
    r.uid21 = m_v.uid;
    r.bkCode21 = m_book.id;
    r.bkSub21 = m_book.isBank() ? QStringLiteral("B") : QStringLiteral("C");
    return r;
}

// Matches the amount with the account's bills and unlocks Save on success. It returns false when
// the amount is zero or the bill window fails or is aborted.
bool accshowadd::adjustBillToBill()
{
    const Decimal amt = amount(amtBox);
    if (amt.isZero()) {
        msg::error(QStringLiteral("Amount zero not acceptable"));
        amtBox->setFocus();
        return false;
    }
    m_oamt = amt;
    BillDueRequest req = billDueRequest();
    const bool trading = tradingMode() && !on("DISCINB2BW");
    // Here the allowances were typed on the form, so they count towards the bills: 1000 received
    // with 50 discount, 10 TDS and 20 interest, and no commission or GST, settles 1040.
    if (trading) req.amt21 += amount(discBox) + amount(tdsBox) - amount(intrBox) - amount(gstBox);
    // Nothing is left to match with bills in these cases, so saving is allowed straight away.
    if (req.amt21.isZero() || on("FIFO") || !m_billwise) {
        btnSave->setEnabled(true);
        for (txt* t : {discBox, intrBox, tdsBox}) t->setEnabled(true);
        btnSave->setFocus();
        return true;
    }
    if (!runBillDue(req) || req.aborted) {
        btnSave->setEnabled(false);
        return false;
    }
    // The typed allowances already went into the request, so nothing is read back from the
    // adjusted bills.
    if (trading) {
        btnSave->setEnabled(true);
        btnSave->setFocus();
        return true;
    }
    for (txt* t : {discBox, intrBox, tdsBox}) t->setEnabled(false);
    const QDate date = dateBox->value().toDate();
    // Adds up the allowances given bill by bill and notes whether a bill from before the voucher's
    // financial year is among them.
    AdjustmentWalk w = walkAdjustment(m_idf1, m_receipt, financialYearStart(date));
    const QString discText = discountText(w.disc, w.billsTotal);
    const bool anyAllowance = !w.disc.isZero() || !w.intr.isZero() || !w.tds.isZero();
    bool moved = false;
    // Allowances on an old bill may be posted at an earlier date if the user agrees. The &&
    // matters: the allowances are moved only after a yes, and moved is true only if that succeeds
    // as well.
    if (on("ISBKDTDISC") && anyAllowance && w.oldBill) {
        const QDate post = backDatePostingDate(date);
        moved = msg::confirm(QStringLiteral("Old Dated Bill found in receipt, Post in :") + post.toString(QStringLiteral("dd/MM/yyyy")),
                             QStringLiteral("Zav:Alert"))
             && moveAllowancesBack(m_idf1, m_didf, post);
    }
    // Allowances moved back must not appear on this voucher a second time, so they become zero.
    // Otherwise the back table is emptied, so that nothing from an earlier attempt remains in it.
    if (moved) {
        w.disc = w.intr = w.tds = w.scheme = Decimal();
    } else {
        emptyBackTable(m_didf);
    }
    if (on("B2BNARDESA")) {
        QString lines[4];
        for (int i = 0; i < 4; ++i) lines[i] = desBox[i]->text();
        // The bill numbers are written for a new voucher, a changed account or with CBKNARREF on.
        // Otherwise the existing text is kept and only a changed discount is appended.
        if (m_addmode || lookupId(accountList) != m_oldMas || on("CBKNARREF"))
            fillNarration(lines, QStringLiteral(" Bn:") + w.bills + (discText.isEmpty() ? QString() : u' ' + discText));
        else if (m_oldDisc != w.disc.abs())
            appendDiscountText(lines, discText);
        for (int i = 0; i < 4; ++i) desBox[i]->setText(lines[i]);
    }
    setAmount(tdsBox, w.tds.abs());
    setAmount(intrBox, w.intr.abs());
    // With OSMULTIACS the sign has meaning and is seen from the voucher's direction: a sum of -50
    // shows as 50 on a payment but stays -50 on a receipt. Without it the plain size is shown.
    setAmount(discBox, on("OSMULTIACS") ? (m_receipt ? w.disc : -w.disc) : w.disc.abs());
    setAmount(schemeBox, w.scheme.abs());
    btnSave->setEnabled(true);
    tdsacList->setEnabled(!w.tds.isZero());
    // TDS needs an account to be posted to, so its list gets the focus before Save does.
    if (!w.tds.isZero()) tdsacList->setFocus();
    else btnSave->setFocus();
    return true;
}

// Opens the same bill window with DispOnly set, for bill-wise accounts without FIFO. Save stays as
// it was, and the focus moves on in any case.
void accshowadd::billToBillDisplay()
{
    m_oamt = amount(amtBox);
    BillDueRequest req = billDueRequest();
    req.DispOnly = 1;
    if (!on("FIFO") && m_billwise) runBillDue(req);
    focusNextChild();
}

// Books the whole amount as a new part instead of matching it with existing bills. Both adjustment
// buttons are then locked, so the part is not followed by a second adjustment; on failure nothing
// on the form changes.
bool accshowadd::createNewPart()
{
    const Decimal amt = amount(amtBox);
    if (!addNewPart(m_idf1, m_didf, lookupId(accountList), dateBox->value().toDate(), m_receipt, amt)) return false;
    adjustButton->setEnabled(false);
    newPartButton->setEnabled(false);
    btnSave->setEnabled(true);
    m_oamt = amt;
    btnSave->setFocus();
    return true;
}

void registerAccshowaddScreen()
{
    // The hand-over values are read when the screen is opened, not when it is registered, so each
    // opening gets its own mode, book and voucher.
    registerScreen(QStringLiteral("forms\\acc\\accshowadd"), []() -> std::unique_ptr<QDialog> {
        const HandOver& h = handover();
        CashVoucherOpen open;
        open.bk21 = h.bk21;
        open.addmode21 = h.addmode21;
        // A new voucher has no uid yet; loadVoucher does not use this value when adding.
        open.unq21 = h.addmode21 ? -99 : h.unq21;
        open.payrec21 = h.payrec21;
        open.showmode = h.showmode;
        open.opener = h.callFromForm1;
        return std::make_unique<accshowadd>(open);
    });
}
