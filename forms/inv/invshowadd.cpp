/*
 * Runs the entry window for one voucher: invoice, packing slip, credit or debit note, performa
 * challan or order. Load resolves the book and its tables from the hand-over, then valfill fills
 * the controls from the stored header or from a proposed number. The save step checks the entry,
 * writes the header from the controls and only then opens the line area. m_addmode and m_invuid
 * carry the new-or-stored state through these steps, with -99 standing for a voucher not yet
 * saved. Completing or leaving a voucher settles its bills, may bill a slip, and removes a voucher
 * that has no lines.
 */
#include "invshowadd.h"
#include "entryparts.h"
#include "invshow_due_os_disp.h"
#include "agentrecord.h"
#include "catalogue.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "notebills.h"
#include "numbers.h"
#include "keycodes.h"
#include "orderbook.h"
#include "partyfindings.h"
#include "pjrgen.h"
#include "voucherremoval.h"
#include "registry.h"
#include "resultset.h"
#include "schedules.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "txt.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// Result sets are reached by these names through rs(), so the read that fills one and the code
// that looks it up must use the same constant. A second read under a name replaces what the rest
// of the window sees there.
const QString kHead = QStringLiteral("HEADADD");
const QString kBook = QStringLiteral("invbkadd");
const QString kParties = QStringLiteral("invmasdisp");
const QString kSecond = QStringLiteral("invmasd2");
const QString kBuyers = QStringLiteral("buyerlist");
const QString kAgents = QStringLiteral("invagtdisp");
const QString kTransports = QStringLiteral("invtptdisp");
const QString kTaxes = QStringLiteral("stc");

// Can be null when there is no connection, so read and one test it before use.
Connection* company() { return Connection::get(ctx().compcn); }

bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }

// A read of the entry: an empty result leaves empty values; a failure is logged with its statement.
bool read(const QString& sql, const QString& name)
{
    Connection* c = company();
    if (!c) return false;
    if (c->query(sql, name) < 0) {
        qWarning().noquote() << "voucher entry: read failed:" << c->lastError() << sql;
        // Dropping the name keeps callers from finding rows of an earlier read under it after a
        // failure.
        local::unUSE(name);
        return false;
    }
    // Standing on the first row lets callers take values at once, without a go() of their own.
    if (ResultSet* r = rs(name)) r->first();
    return true;
}

// Fetches a single value. No connection and a failed statement both come back as an invalid
// QVariant, which turns into 0 or an empty string when a caller converts it; a failure is told
// from an empty answer by lastError and is logged.
QVariant one(const QString& sql)
{
    Connection* c = company();
    if (!c) return {};
    const QVariant v = c->scalar(sql);
    if (!v.isValid() && !c->lastError().isEmpty())
        qWarning().noquote() << "voucher entry: read failed:" << c->lastError() << sql;
    return v;
}

// Both note subtypes share the reference number, the credit type, the contra account and the GST
// date rules, so code asks this instead of comparing the subtype itself.
bool isNote(const QString& sub) { return sub == u"SCR" || sub == u"SCD"; }

// A stored due date that means none.
bool noDueDate(const QDate& d)
{
    return !d.isValid() || d == QDate(1990, 1, 1) || d == QDate(1990, 12, 31);
}

// ---- Captions by subtype ------------------------------------------------------------------
struct Captions {
    const char* sub;
    const char* bookLabel;      // empty: the book's name
    const char* heading;        // behind "(ADDITION) " or "(MODIFICATION) "
    const char* numberLabel;
};
// applyCaptions looks the subtype up here by exact match. A subtype without a row keeps whatever
// captions the labels already have, so a new subtype needs its own row.
const Captions kCaptions[] = {
    {"SIP", "", "SALES CHALLAN", "Ch/Slip No."},
    {"SCD", "DEBIT NOTE", "DEBIT NOTE", "MEMO NO."},
    {"SCR", "CREDIT NOTE", "CREDIT NOTE", "MEMO NO."},
    {"SHI", "PERFORMA CHALLAN", "PERFORMA CHALLAN", "Challan No."},
    {"SLI", "", "SALES INVOICE", "Invoice No."},
    {"PZR", "ORDER", "ORDER BOOK", "Serial No."},
};

// ---- Which controls show ------------------------------------------------------------------
struct ShowContext {
    // The facts a rule may ask about, gathered once by applyShowRules for each preparation.
    // Settings are not among them; rules read those through on().
    QString sub;
    int bktype = 0;
    bool isNew = false;
    bool sales() const { return sub != u"PZR"; }   // the subtypes beginning with S
};
// One row shows a group of controls when its condition holds. The condition is a plain function
// pointer, so its lambda cannot capture anything and must work from the context it is passed.
struct ShowRule {
    const char* controls;       // blank-separated control names
    bool (*when)(const ShowContext&);
    bool shown;
    bool enabled;
};
// Controls that only a rule shows; every preparation hides them first.
const char* const kOptional = "txtslno txtrefno txtrefdt lstbuyer lblbuyergstin lblbuyercity cmbcrdtype chkdebacpost "
                              "cmbunitout cmbstock chkzerosele cmdselorder chkassort cmdmtrupd txtnobales "
                              "txtordrem1 txtordrem2 txtordrem3 lsttpt txtordno txtorddt txtpolicyn";
// Rows are applied from top to bottom, so a later match overrides an earlier one for the same
// control. A control named here must also stand in kOptional, or it stays visible when its
// condition stops holding; lstagent can do without because its rule holds for every voucher.
// Example: a SIP book of bktype 2 with SALCHTOUNIT on gets the bales, transport, order and policy
// boxes, the meter button, cmbunitout and cmbstock.
const ShowRule kShowRules[] = {
    {"lstagent", [](const ShowContext&) { return true; }, true, true},
    {"txtrefno", [](const ShowContext& c) { return isNote(c.sub); }, true, false},
    {"txtrefno txtrefdt chkassort txtordrem1 txtordrem2 txtordrem3", [](const ShowContext& c) { return c.sub == u"PZR"; }, true, true},
    {"txtnobales lsttpt txtordno txtorddt txtpolicyn", [](const ShowContext& c) { return c.sales(); }, true, true},
    {"cmdmtrupd", [](const ShowContext& c) { return c.sales() && c.bktype == 2; }, true, true},
    {"cmbunitout", [](const ShowContext& c) { return c.sub == u"SIP" && c.bktype == 2 && on("SALCHTOUNIT"); }, true, true},
    {"cmbstock", [](const ShowContext& c) { return c.sub == u"SIP" && c.bktype == 2; }, true, true},
    {"txtslno", [](const ShowContext& c) { return c.sub == u"SLI"; }, true, true},
    {"cmbcrdtype chkdebacpost", [](const ShowContext& c) { return isNote(c.sub); }, true, true},
    {"lstbuyer lblbuyergstin lblbuyercity", [](const ShowContext&) { return on("CONSIGNEEASK"); }, true, true},
    {"chkzerosele", [](const ShowContext& c) { return c.sub == u"SIP" && c.bktype == 1 && on("CHZRLSELECT"); }, true, true},
    {"cmdselorder", [](const ShowContext& c) { return c.sub == u"SIP" && c.bktype == 1 && on("CHZRLSELECT") && c.isNew; }, true, true},
};

// Names are split at blanks and empty parts dropped, so doubled blanks do no harm. A missing blank
// where two string pieces of kOptional meet would fuse two names into one that matches no control.
QStringList words(const char* list) { return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts); }

// The party list: no ship-to or in-active account; debtors, creditors unless ONLYDEBINSAL, and
// the cash sale and purchase accounts.
QString partyListSql()
{
    // The conditions are joined with "or" and put inside the parentheses around %2 below. Without
    // those parentheses the shipac and inactive tests would bind to the first alternative only.
    QString who = schedulesCondition(ctx().debsch);
    if (!on("ONLYDEBINSAL")) who += QStringLiteral(" or ") + schedulesCondition(ctx().crdsch);
    // The column order goes with the column count that buildControls passes for this list: 2 when
    // NOADD1ININVLIST is on, so the address moves behind the city, otherwise 3.
    const QString shown = on("NOADD1ININVLIST") ? QStringLiteral("name, city, add1") : QStringLiteral("name, add1, city");
    return QStringLiteral("select %1, crday, add2, rstno, pan, id_msch, id, id_magt, id_mtpt, atype, station, iginins, outvw, "
                          "crlimit, lmtvalid, limitinday, limitdays, id_magm, `lock` as partylock, ordno, orddt, outofstat, "
                          "gstin, gstcomp, gstreverse, aadhar, ecomm from mas where ifnull(shipac, 0) = 0 and "
                          "ifnull(inactive, 0) = 0 and (%2 or atype in (11, 12)) order by name")
        .arg(shown, who);
}

// Index 0 is Yes and stands for 1, index 1 is No and stands for 2. setYesNo and yesNoValue work
// from the index, so the two items must keep this order.
QComboBox* yesNo(QWidget* parent)
{
    auto* b = new QComboBox(parent);
    b->addItem(QStringLiteral("Yes"), 1);
    b->addItem(QStringLiteral("No"), 2);
    return b;
}

// Only 2 selects No; a stored 0 would show as Yes. valfill therefore replaces 0 with a real choice
// before it calls this.
void setYesNo(QComboBox* b, int v) { b->setCurrentIndex(v == 2 ? 1 : 0); }
int yesNoValue(const QComboBox* b) { return b->currentIndex() == 1 ? 2 : 1; }

} // namespace

// Builds the controls only. Load and then valfill must run before the window holds a voucher.
invshowadd::invshowadd(QWidget* parent) : VoucherEntry(QStringLiteral("invshowadd"), parent)
{
    buildControls();
    resize(1180, 700);
}

invshowadd::~invshowadd()
{
    // cmdexit releases the same names on the regular way out; this covers a window destroyed
    // without it, for example after Load has failed.
    for (const QString& n : {kHead, kBook, kTaxes}) local::unUSE(n);
}

void invshowadd::buildControls()
{
    QWidget* h = headerPage;
    // The name given here is more than a label: showControl, setCaption and the show rules find
    // the control by it, and for the remark boxes the column name is cut from it. Renaming a box
    // means changing those places too.
    auto box = [this](QWidget* page, const char* name, const QString& caption, txt::Type t = txt::Type::Text, bool wide = false) {
        return place(page, QLatin1String(name), new txt(QLatin1String(name), page, t), caption, wide);
    };
    auto label = [this](QWidget* page, const char* name) {
        auto* l = new QLabel(page);
        return place(page, QLatin1String(name), l, QString());
    };
    dateBox = box(h, "txtdate", QStringLiteral("Date"), txt::Type::Date);
    numberBox = box(h, "txtbn", QStringLiteral("Invoice No."));
    numberBox->setMaxLength(6);
    // Click focus takes the number out of the Tab order, so the proposed number is changed only by
    // a deliberate click.
    numberBox->setFocusPolicy(Qt::ClickFocus);
    slipBox = box(h, "txtslno", QStringLiteral("Slip No."));
    refNoBox = box(h, "txtrefno", QStringLiteral("Ref.No."));
    refDateBox = box(h, "txtrefdt", QStringLiteral("Ref.Date"), txt::Type::Date);
    partyList = place(h, QStringLiteral("lstparty"),
                      voucherEntryLookup(h, QStringLiteral("lstparty"), kParties, partyListSql(), QStringLiteral("acc"),
                             on("NOADD1ININVLIST") ? 2 : 3, QStringLiteral("220,120,80")),
                      QStringLiteral("Party"));
    nameBox = box(h, "txtname", QStringLiteral("Party"));
    addBox = box(h, "txtadd1", QString());
    cityBox = box(h, "txtcity", QStringLiteral("City"));
    gstinBox = box(h, "txtgstin", QStringLiteral("GTIN"));
    gstinBox->setMaxLength(15);
    // These boxes mirror the chosen party and are filled by code. maslostfocus disables them again
    // after each change of party.
    for (txt* t : {nameBox, addBox, cityBox, gstinBox}) t->setEnabled(false);
    panLabel = label(h, "lblpan");
    aadharLabel = label(h, "lblaadhar");
    gstinLabel = label(h, "lblgstinerr");
    ecommLabel = label(h, "lblecomm");
    ecommLabel->setText(QStringLiteral("E-COMMERCE SALE"));
    crdayBox = box(h, "txtcrday", QStringLiteral("Cr.Days"), txt::Type::Number);
    dueDateBox = box(h, "txtduedate", QStringLiteral("Due Date"), txt::Type::Date);
    dueDateBox->setEnabled(false);
    crdayBox->setDecimals(0);
    agentList = place(h, QStringLiteral("lstagent"),
                      voucherEntryLookup(h, QStringLiteral("lstagent"), kAgents, QStringLiteral("select name, id from magt order by name"),
                             QStringLiteral("agt")),
                      QStringLiteral("Agt/S.Man"));
    // The second account: active accounts that are no cash or bank book's own.
    secondList = place(h, QStringLiteral("lstdrcode"),
                       voucherEntryLookup(h, QStringLiteral("lstdrcode"), kSecond,
                              QStringLiteral("select name, add1, city, id from mas where ifnull(inactive, 0) = 0 and "
                                             "ifnull(id_mbook, 0) = 0 order by name"),
                              QStringLiteral("acc"), 3, QStringLiteral("220,120,80")),
                       QStringLiteral("Contra.A/c"));
    // Neither shipac nor inactive is tested here, unlike in the party list, so ship-to accounts
    // and inactive ones can be chosen as consignee.
    buyerList = place(h, QStringLiteral("lstbuyer"),
                      voucherEntryLookup(h, QStringLiteral("lstbuyer"), kBuyers,
                             QStringLiteral("select name, add1, city, id, gstin, station, id_mtpt from mas where %1 or "
                                            "atype in (11, 12) order by name")
                                 .arg(schedulesCondition(ctx().debsch)),
                             QStringLiteral("acc"), 3, QStringLiteral("220,120,80")),
                      QStringLiteral("ShipTo"));
    buyerGstinLabel = label(h, "lblbuyergstin");
    buyerCityLabel = label(h, "lblbuyercity");
    crdtypeBox = place(h, QStringLiteral("cmbcrdtype"), new QComboBox(h), QString());
    // The position is the stored code less one: "Return Item Wise" is saved as 1 and "Only Amount"
    // as 2.
    crdtypeBox->addItems({QStringLiteral("Return Item Wise"), QStringLiteral("Only Amount")});
    postContraBox = place(h, QStringLiteral("chkdebacpost"), new QCheckBox(QStringLiteral("Post Contra entry in selected a/c"), h));
    unitOutBox = place(h, QStringLiteral("cmbunitout"), yesNo(h), QStringLiteral("Disp.To Unit"));
    stockOnlyBox = place(h, QStringLiteral("cmbstock"), yesNo(h), QStringLiteral("Stock Only"));
    stockOnlyBox->setFocusPolicy(Qt::ClickFocus);
    orderSelectBox = place(h, QStringLiteral("chkzerosele"), new QCheckBox(QStringLiteral("Party Order Select"), h));
    orderSelectBox->setFocusPolicy(Qt::ClickFocus);
    selectOrderButton = place(h, QStringLiteral("cmdselorder"), new QPushButton(QStringLiteral("Select Order"), h));
    assortBox = place(h, QStringLiteral("chkassort"), new QCheckBox(QStringLiteral("Assortment"), h));
    assortBox->setFocusPolicy(Qt::ClickFocus);
    modeBox = place(h, QStringLiteral("cmbcscr"), new QComboBox(h), QStringLiteral("Mode"));
    modeBox->addItems({QStringLiteral("Credit"), QStringLiteral("Cash")});
    dueListButton = place(h, QStringLiteral("cmdduelist"), new QPushButton(QStringLiteral("DuelistShow"), h));
    // The mode box is hidden but still in use: valfill sets it from cscr and headerValues writes
    // it back, so a cash voucher stays a cash voucher when it is saved again.
    showControl(QStringLiteral("cmbcscr"), false);
    showControl(QStringLiteral("cmdduelist"), false);
    salesTotalLabel = new QLabel(lineArea);
    salesTotalLabel->setObjectName(QStringLiteral("lblsalestotal"));
    // The base class must already have given lineArea a layout at this point.
    lineArea->layout()->addWidget(salesTotalLabel);

    QWidget* a = amountPage;
    meterUpdateButton = place(a, QStringLiteral("cmdmtrupd"), new QPushButton(QStringLiteral("Meter Update"), a));
    balesBox = box(a, "txtnobales", QStringLiteral("No.Bales"), txt::Type::Number);
    balesBox->setDecimals(0);

    QWidget* lr = lrPage;
    transportList = place(lr, QStringLiteral("lsttpt"),
                          voucherEntryLookup(lr, QStringLiteral("lsttpt"), kTransports, QStringLiteral("select name, id from mtpt order by name"),
                                 QStringLiteral("tpt")),
                          QStringLiteral("Through"));
    stationBox = box(lr, "txtstation", QStringLiteral("Station"));
    ordnoBox = box(lr, "txtordno", QStringLiteral("Order No"));
    orddtBox = box(lr, "txtorddt", QStringLiteral("Order Date"), txt::Type::Date);
    policyBox = box(lr, "txtpolicyn", QStringLiteral("Policy"));
    remarkBox = box(lr, "txtremark", QStringLiteral("Remark"), txt::Type::Text, true);
    remarkbBox = box(lr, "txtremarkb", QString(), txt::Type::Text, true);
    ordrem1Box = box(lr, "txtordrem1", QStringLiteral("Order Remark"), txt::Type::Text, true);
    ordrem2Box = box(lr, "txtordrem2", QString(), txt::Type::Text, true);
    ordrem3Box = box(lr, "txtordrem3", QString(), txt::Type::Text, true);
    // Cutting the first three letters turns the control name into the column name, such as
    // txtordrem1 into ordrem1. valfill and maslostfocus read the columns by the same rule.
    for (txt* t : {remarkBox, remarkbBox, ordrem1Box, ordrem2Box, ordrem3Box}) t->fieldnm = t->objectName().mid(3);

    connect(postContraBox, &QCheckBox::toggled, this, &invshowadd::postContraToggled);
    connect(selectOrderButton, &QPushButton::clicked, this, &invshowadd::selectOrder);
    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    connect(dateBox, &QLineEdit::textChanged, this, &invshowadd::dateChanged);
    // textChanged fires for text set by code as well as for typing, so filling the credit days in
    // valfill or maslostfocus moves the due date too.
    connect(crdayBox, &QLineEdit::textChanged, this, [this] { dueDateBox->setValue(dueDate()); });
    connect(meterUpdateButton, &QPushButton::clicked, this, &invshowadd::openMeterReport);
    // Leaving a list runs after the list has taken its choice.
    partyList->onLeave = [this] { partyListLeft(); };
    buyerList->onLeave = [this] { buyerListLeft(); };
    // The two combo boxes have no onLeave hook, so leaving them is noticed through the
    // application's focus signal. That signal comes for widgets of other windows as well, hence
    // the test against exactly these two, which also makes the cast valid. With this window as
    // context, the connection ends when the window is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && (old == unitOutBox || old == stockOnlyBox) && now != old) unitChoiceLeft(static_cast<QComboBox*>(old));
    });
    buildLinesAndFooter();
}

// ---- Load ---------------------------------------------------------------------------------

bool invshowadd::Load()
{
    // Must run before valfill, which needs the table names in m_family. A failure returns false
    // and the factory then drops the window.
    const Opening o = takeHandOver();
    m_menuid = o.menuid;
    m_book = o.book;
    m_subtype = o.subtype;
    const HandOver& h = handover();
    m_currentUid = h.currentUid21;
    m_showrun = h.showrun;
    // Other subtypes get 0 whatever an earlier screen left in the hand-over. The value goes into
    // the number proposal, the header values and the save.
    m_nongst = isNote(m_subtype) ? h.NonGst1 : 0;

    const FamilyLoad fl = loadVoucherFamily(m_subtype, m_book, FamilyScreen::Entry);
    if (!fl.ok) {
        // A failed load may come without a text of its own, so the clerk gets a default message.
        msg::error(fl.error.isEmpty() ? QStringLiteral("Book not found") : fl.error);
        return false;
    }
    m_family = fl.family;
    // F6 in the remarks offers the earlier texts of the book's headers.
    for (txt* t : {remarkBox, remarkbBox, ordrem1Box, ordrem2Box, ordrem3Box}) t->tablenm = m_family.invflh;
    read(QStringLiteral("select * from mbook where id = %1").arg(tin(m_book)), kBook);
    // When the book has no row, the name and the flags keep the values they had before.
    if (ResultSet* bk = rs(kBook); bk && bk->rowCount() > 0) {
        m_bookName = bk->text(QStringLiteral("name")).trimmed();
        m_bookIgnoresInsurance = bk->integer(QStringLiteral("iginins")) == 1;
        m_bookUnitOut = int(bk->integer(QStringLiteral("is_unitout")));
        m_bookDupchl = bk->integer(QStringLiteral("dupchl")) == 1;
    }

    // Insurance.
    m_addinpolicy = Decimal();
    m_policyno.clear();
    // The active policy with the lowest uid supplies the number that valfill offers on a new
    // voucher. Its amount per bale counts only with ADDINSUINALL on.
    if ((m_subtype == u"SLI" || m_subtype == u"SIP") && !m_bookIgnoresInsurance) {
        if (read(QStringLiteral("select policyno, addpbale from tinsur where active = 1 order by uid limit 1"), QStringLiteral("insuract"))) {
            ResultSet* r = rs(QStringLiteral("insuract"));
            if (r && r->rowCount() > 0) {
                m_policyno = r->text(QStringLiteral("policyno")).trimmed();
                if (on("ADDINSUINALL")) m_addinpolicy = r->num(QStringLiteral("addpbale"));
            }
            local::unUSE(QStringLiteral("insuract"));
        }
    }
    // A policy number in SECPOLICYNO has the last word on the amount per bale, whatever the
    // subtype. Example: with ADDINSUINALL on, the active policy adding 20 and the second one
    // adding 30, m_addinpolicy ends at 30; without a second policy it stays 20.
    const QString second = setting(QStringLiteral("SECPOLICYNO")).toText().trimmed();
    if (!second.isEmpty()) {
        const QVariant v = one(QStringLiteral("select addpbale from tinsur where trim(policyno) = %1 limit 1").arg(sqlq(second)));
        // The value is taken only when it really arrives as a Decimal; an unknown policy or a
        // column of another type counts as 0.
        m_addinpolicy = v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>() : Decimal();
    }
    else if (!on("ADDINSUINALL"))
        m_addinpolicy = Decimal();

    // The lock is worked out for a stored sales invoice only and is acted on later, when
    // saveChecks passes it to the checks.
    if (m_subtype == u"SLI" && m_invuid > 0)
        m_partychangelock = partyChangeLock(ctx().compcn, m_family.invflh, m_invuid, m_book);
    return true;
}

// Reads the header of m_invuid, so that member must be right before the call. The header accessors
// below read this result set and go stale after a write until this has run again.
void invshowadd::loaddata() { readEntryHeader(m_family.invflh, m_invuid, kHead); }

QString invshowadd::headerText(const QString& col) const { return entryHeaderText(kHead, col); }

// A missing row or column gives an invalid date, which lets valfill use the same code for a new
// voucher as for a stored one.
QDate invshowadd::headerDate(const QString& col) const
{
    ResultSet* r = rs(kHead);
    return r && r->rowCount() > 0 && r->hasColumn(col) ? dateOf(r->value(col)) : QDate();
}

qint64 invshowadd::headerInt(const QString& col) const { return entryHeaderInt(kHead, col); }

// The LR and cash details of the voucher as stored (the footer's boxes hold the sundries); a new
// voucher has none. The note's adjustment starts at 0.
void invshowadd::loadFooter(bool isNew)
{
    ResultSet* r = isNew ? nullptr : rs(kHead);
    // The lambdas below copy r when they are created, so an empty header has to be turned into a
    // null pointer before them.
    if (r && r->rowCount() < 1) r = nullptr;
    const auto num = [r](const char* col) {
        const QString c = QLatin1String(col);
        return r && r->hasColumn(c) ? r->num(c) : Decimal();
    };
    const auto text = [r](const char* col) {
        const QString c = QLatin1String(col);
        return r && r->hasColumn(c) ? r->text(c).trimmed() : QString();
    };
    EntryDetails d;
    d.grno = text("grno");
    const auto date = [r](const char* col) {
        const QString c = QLatin1String(col);
        return r && r->hasColumn(c) ? dateOf(r->value(c)) : QDate();
    };
    d.grdt = date("grdt");
    d.confno = text("confno");
    d.confdt = date("confdt");
    d.weightpcs = num("weightpcs");
    d.tptfret = num("tptfret");
    d.cashrec = text("cashrec");
    d.recno = text("recno");
    m_details = d;
}

// Starts from the details kept by loadFooter and setNoteAdjustment and lays the present contents
// of the controls over them. Fields without a control here, such as grno, cashrec and the note's
// adjustment, come through unchanged from m_details.
EntryDetails invshowadd::entryDetails() const
{
    EntryDetails d = m_details;
    d.transport = lookupId(transportList);
    d.station = stationBox->text().trimmed();
    d.remark = remarkBox->text().trimmed();
    d.remarkb = remarkbBox->text().trimmed();
    d.ordno = ordnoBox->text().trimmed();
    d.orddt = orddtBox->value().toDate();
    d.policyn = policyBox->text().trimmed();
    d.ordrem1 = ordrem1Box->text().trimmed();
    d.ordrem2 = ordrem2Box->text().trimmed();
    d.ordrem3 = ordrem3Box->text().trimmed();
    d.unitOut = yesNoValue(unitOutBox);
    d.stockOnly = yesNoValue(stockOnlyBox);
    d.orderSelect = orderSelectBox->isChecked();
    return d;
}

// Only keeps the four amounts in m_details. They enter the bill when cmdcalc runs next and passes
// entryDetails along, which is why billtobill ends with that call.
void invshowadd::setNoteAdjustment(const Decimal& disc, const Decimal& intr, const Decimal& tds, const Decimal& bcomm)
{
    m_details.disc = disc;
    m_details.intr = intr;
    m_details.tds = tds;
    m_details.bcomm = bcomm;
}

QString invshowadd::headerBillNo() const { return numberBox->text().trimmed(); }

HostLine invshowadd::lineDefaults() const { return lines->currentLineValues(); }

// Works the bill out again from what is on screen and shows the result. A voucher not yet saved
// has nothing to total, so that case returns true and callers do not take it for a failure.
bool invshowadd::cmdcalc()
{
    if (m_invuid <= 0 || m_addmode) return true;
    // The footer is taken over before footerSundries is read; showTotals goes the other way with
    // runToFooter once the totals are known.
    footerToRun();
    BillRun run;
    run.family = m_family;
    run.uid = m_invuid;
    run.stored = false;
    run.sundries = footerSundries();
    run.secondPolicy = m_is_secpolicy;
    run.insuPerBale = m_addinpolicy;
    run.policyn = policyBox->text();
    run.date = dateBox->value().toDate();
    run.details = entryDetails();
    const BillRunResult r = runBillTotals(run);
    showTotals(r);
    return r.ok;
}

void invshowadd::showTotals(const BillRunResult& r)
{
    // The result is kept even when it failed, while the boxes on screen then stay as they were. An
    // order stops after this step too, since it shows no totals.
    m_totals = r;
    if (!r.ok) return;
    if (m_subtype == u"PZR") return;
    const BillTotals& t = r.totals;
    runToFooter();
    balesBox->setValue(QVariant::fromValue(Decimal(t.nobales)));
    // When the run found the transport in the linked orders, that choice replaces the one on
    // screen together with its station.
    if (r.transportFromOrders) {
        transportList->setSeleval(r.transport);
        stationBox->setText(r.station);
    }
}

// Gives the bill-wise work table a new name, so that rows gathered for one voucher or party are
// not met again by the next. The folder and the last extension are cut off: a temp name like
// /tmp/ab12.dbf leaves ab12.
void invshowadd::newIdf1()
{
    // Only the name is kept; the work table is built under it where it is needed.
    m_idf1 = QFileInfo(TMPFILE()).completeBaseName();
}

// ---- Lists --------------------------------------------------------------------------------

// ---- Preparing a voucher ------------------------------------------------------------------

void invshowadd::showSecondAccount(bool shown, const QString& caption)
{
    showControl(QStringLiteral("lstdrcode"), shown);
    // An empty caption means "leave it", which callers use when they only hide the list.
    if (!caption.isEmpty()) setCaption(QStringLiteral("lstdrcode"), caption);
}

// Shows the account for three reasons: a note dated before GSTDATE, a book that asks for it, or
// SALCHRECISU. The captions are tried in turn and the last match wins, so "Isu To" replaces "Cr
// A/c" when both apply. With GSTDATE at 1 July, a note of 30 June shows the list for its date and
// one of 1 July does not. Without a valid GSTDATE the date gives no reason at all.
void invshowadd::prepareSecondAccount()
{
    const QDate gst = setting(QStringLiteral("GSTDATE")).toDate();
    const QDate d = dateBox->value().toDate();
    const bool before = isNote(m_subtype) && gst.isValid() && d.isValid() && d < gst;
    const bool shown = before || m_family.askDbAc || on("SALCHRECISU");
    QString caption = QStringLiteral("Contra.A/c");
    if (m_family.askDbAc) caption = QStringLiteral("Cr A/c");
    if (on("SALCHRECISU")) caption = QStringLiteral("Isu To");
    showSecondAccount(shown, caption);
}

// Unticking hides the list even when another rule had shown it. Code that reads the account
// therefore asks secondAccountRequired as well as the list's visibility.
void invshowadd::postContraToggled(bool checked)
{
    showSecondAccount(checked, checked ? QStringLiteral("Contra Ac") : QString());
}

// Serves both Yes/No boxes, so the one left last decides whether the account shows. A null pointer
// stands for the unit box.
void invshowadd::unitChoiceLeft(QComboBox* which)
{
    QComboBox* b = which ? which : unitOutBox;
    const bool yes = yesNoValue(b) == 1;
    showSecondAccount(yes, yes ? QStringLiteral("Unit A/c") : QString());
}

// Close to the test in prepareSecondAccount but narrower: SALCHRECISU shows the list for every
// subtype, yet makes the account compulsory only for SIP.
bool invshowadd::secondAccountRequired() const
{
    const QDate gst = setting(QStringLiteral("GSTDATE")).toDate();
    const QDate d = dateBox->value().toDate();
    return (isNote(m_subtype) && gst.isValid() && d.isValid() && d < gst) || m_family.askDbAc
           || (on("SALCHRECISU") && m_subtype == u"SIP");
}

void invshowadd::applyCaptions()
{
    for (const Captions& c : kCaptions) {
        if (m_subtype != QLatin1String(c.sub)) continue;
        // An empty bookLabel in the table stands for the name read by Load, so SIP and SLI show
        // the book's own name.
        bookLabel->setText(*c.bookLabel ? QString::fromLatin1(c.bookLabel) : m_bookName);
        heading->setText((m_contadd ? QStringLiteral("(ADDITION) ") : QStringLiteral("(MODIFICATION) ")) + QLatin1String(c.heading));
        setCaption(QStringLiteral("txtbn"), QString::fromLatin1(c.numberLabel));
    }
}

void invshowadd::applyShowRules()
{
    // Whether the voucher is new is read from the header row, so loaddata must have run before
    // this.
    ShowContext c{m_subtype, m_family.bktype, headerInt(QStringLiteral("uid")) == 0};
    // Everything optional is hidden first because the same window is prepared again for other
    // vouchers. Example: after Select Order has made a slip, the voucher is no longer new and
    // cmdselorder has to disappear.
    for (const QString& n : words(kOptional)) showControl(n, false);
    for (const ShowRule& r : kShowRules)
        if (r.when(c))
            for (const QString& n : words(r.controls)) showControl(n, r.shown, r.enabled);
}

// Puts one voucher on screen. It runs when the window opens, after a voucher is completed and
// after Select Order has made a slip, so it must reset whatever the previous voucher left. The
// header row decides between new and stored: a uid of 0 means new.
void invshowadd::valfill()
{
    loaddata();
    newIdf1();
    const bool isNew = headerInt(QStringLiteral("uid")) == 0;
    const QString sub = m_subtype;
    // The date box first: the second account's rule reads it.
    const QDate stored = c8tod(headerText(QStringLiteral("date")));
    if (!isNew) dateBox->setValue(stored);
    prepareSecondAccount();
    if (on("CONSIGNEEASK")) {
        buyerGstinLabel->clear();
        buyerCityLabel->clear();
    }
    orddtBox->setEnabled(true);
    buildTaxCategories(kTaxes);
    applyCaptions();
    applyShowRules();
    // From here on -99 marks a new voucher; other methods treat any value of 0 or less as not
    // saved.
    m_invuid = isNew ? -99 : headerInt(QStringLiteral("uid"));
    m_euid = 0;
    loadFooter(isNew);

    // The lists have to be ready before a value is set in them, since chosenParty looks the party
    // up in the list's rows a few lines further on.
    partyList->init();
    agentList->init();
    secondList->init();
    buyerList->init();
    transportList->init();
    partyList->onInitproc();
    agentList->onInitproc();

    if (sub == u"SIP" && m_family.bktype == 2) {
        // The stored choice comes first, then the book's, then Yes. Example: stored 0 and book 2
        // gives No, while 0 in both gives Yes. Stock Only has no book default, and a stored 0
        // becomes No.
        int unit = int(headerInt(QStringLiteral("is_unitout")));
        if (unit == 0) unit = m_bookUnitOut;
        if (unit == 0) unit = 1;
        setYesNo(unitOutBox, unit);
        const int stock = int(headerInt(QStringLiteral("is_stock")));
        setYesNo(stockOnlyBox, stock == 0 ? 2 : stock);
    }

    partyList->setSeleval(headerInt(QStringLiteral("id_mas")));
    const EntryParty p = chosenParty();
    m_billwise = p.outvw;
    // With FIFO off, a party that is settled bill by bill gets a work table name of its own.
    if (!on("FIFO") && p.outvw) newIdf1();
    secondList->setSeleval((isNote(sub) || m_family.askDbAc) ? headerInt(QStringLiteral("id_drcode")) : 0);
    if (on("CONSIGNEEASK")) {
        buyerList->setSeleval(headerInt(QStringLiteral("id_masbuyer")));
        ResultSet* b = rs(kBuyers);
        buyerGstinLabel->setText(QStringLiteral("SHIP TO GSTIN:") + (b ? b->text(QStringLiteral("gstin")).trimmed() : QString()));
        buyerCityLabel->setText(QStringLiteral("SHIP TO CITY: ") + (b ? b->text(QStringLiteral("city")).trimmed() : QString()));
    }
    // A new voucher starts with the party's usual agent and transport; a stored one keeps what it
    // was saved with.
    agentList->setSeleval(isNew ? p.agentId : headerInt(QStringLiteral("id_magt")));
    transportList->setSeleval(isNew ? p.transportId : headerInt(QStringLiteral("id_mtpt")));

    if (!isNew) {
        // m_masid remembers the party as stored, not as chosen now. Comparing the two tells
        // maslostfocus and the save checks that the party was changed, and -99 tells them the
        // voucher is new.
        m_masid = headerInt(QStringLiteral("id_mas"));
        read(QStringLiteral("select name, add1, city from mas where id = %1").arg(tin(m_masid)), QStringLiteral("invmasone"));
        if (ResultSet* m = rs(QStringLiteral("invmasone")); m && m->rowCount() > 0) {
            nameBox->setText(m->text(QStringLiteral("name")).trimmed());
            addBox->setText(m->text(QStringLiteral("add1")).trimmed());
            cityBox->setText(m->text(QStringLiteral("city")).trimmed());
        }
        local::unUSE(QStringLiteral("invmasone"));
    } else {
        m_masid = -99;
    }
    // Lines need the uid of a saved header, so the line area stays closed until save has given
    // one.
    lineArea->setEnabled(!isNew);

    remarkBox->setText(headerText(QStringLiteral("remark")));
    remarkbBox->setText(headerText(QStringLiteral("remarkb")));
    balesBox->setValue(QVariant::fromValue(Decimal(headerInt(QStringLiteral("nobales")))));
    modeBox->setCurrentIndex(headerText(QStringLiteral("cscr")).toInt() == 2 ? 1 : 0);
    const QDate due = c8tod(headerText(QStringLiteral("duedate")));
    if (!isNew) {
        // An order without a real due date shows its own date instead.
        dueDateBox->setValue(noDueDate(due) && sub == u"PZR" ? stored : due);
        // The credit days are not stored but counted back from the two dates: 1 April to 16 April
        // gives 15. Without a usable due date or voucher date the box gets 1.
        crdayBox->setValue(QVariant::fromValue(Decimal(noDueDate(due) || !stored.isValid() ? 1 : int(stored.daysTo(due)))));
    }
    crdayBox->setEnabled(on("CRDAYININV"));

    if (sub != u"PZR") {
        // The voucher number sits in a different column by subtype: psno for SIP, slno for PZR and
        // bn for the rest. The column that is free then holds the reference, psno for notes and bn
        // for orders, so the two must not be mixed up.
        numberBox->setText(headerText(sub == u"SIP" ? QStringLiteral("psno") : QStringLiteral("bn")));
        if (isNote(sub)) {
            const int ct = headerText(QStringLiteral("crdtype")).toInt();
            crdtypeBox->setCurrentIndex(ct == 2 ? 1 : 0);
            postContraBox->setChecked(headerInt(QStringLiteral("is_debacpost")) == 1);
            refNoBox->setText(headerText(QStringLiteral("psno")));
        }
        orderSelectBox->setChecked(sub == u"SIP" && m_family.bktype == 1 && on("CHZRLSELECT")
                                   && headerInt(QStringLiteral("iszerosele")) == 1);
        if (sub == u"SLI" || sub == u"SHI") slipBox->setText(headerText(QStringLiteral("slno")));
        ordnoBox->setText(headerText(QStringLiteral("ordno")));
        orddtBox->setValue(headerDate(QStringLiteral("orddt")));
        policyBox->setText(isNew ? m_policyno : headerText(QStringLiteral("policyn")));
        // A slip just made by Select Order is stored already although the window is still in its
        // addition run, so its station is read from the header like that of a modified voucher.
        if (!m_contadd || m_autoslipgenerated) stationBox->setText(headerText(QStringLiteral("station")));
        if (m_contadd && on("CHZRLSELECT") && sub == u"SIP") orderSelectBox->setChecked(true);
    } else {
        numberBox->setText(headerText(QStringLiteral("slno")));
        if (!m_contadd) {
            refNoBox->setText(headerText(QStringLiteral("bn")));
            refDateBox->setValue(headerDate(QStringLiteral("bdate")));
            assortBox->setChecked(headerInt(QStringLiteral("isassort")) == 1);
        } else {
            refNoBox->clear();
            refDateBox->setValue(QDate());
        }
        for (txt* t : {ordrem1Box, ordrem2Box, ordrem3Box}) t->setText(headerText(t->objectName().mid(3)));
        stationBox->setText(headerText(QStringLiteral("station")));
    }

    if (isNew) {
        // The proposed party must be set before maslostfocus below, which copies the name, credit
        // days, agent and transport of the chosen party into a new voucher.
        m_proposal = propose();
        numberBox->setText(m_proposal.number);
        dateBox->setValue(m_proposal.date);
        if (m_proposal.party != 0) partyList->setSeleval(m_proposal.party);
        lineArea->setEnabled(false);
        footerPages->widget(0)->setEnabled(false);
    } else {
        footerPages->widget(0)->setEnabled(true);
        // A voucher with cscr 2, cash, carries its own name and address in the header, so these
        // replace the ones read from mas above. maslostfocus leaves them alone because it fills
        // the names for new vouchers only.
        if (headerText(QStringLiteral("cscr")).toInt() == 2) {
            nameBox->setText(headerText(QStringLiteral("name")));
            addBox->setText(headerText(QStringLiteral("add1")));
            cityBox->setText(headerText(QStringLiteral("city")));
        }
    }
    // Runs the party step as if the list had been left. m_maslistfocused is set only by
    // partyListLeft, so the billing alert can tell the two cases apart.
    maslostfocus();
    if (dateBox->value().toDate().isNull()) dateBox->setValue(today());
    loadFooterBoxes(isNew);
    showLines();
    dateBox->setFocus();
}

EntryProposal invshowadd::propose() const { return proposeNumber(m_family, m_book, m_nongst); }

// ---- The party step -----------------------------------------------------------------------

EntryParty invshowadd::chosenParty() const
{
    // The result set's cursor may stand on another row, so the id is compared first and the rows
    // are searched only when it differs. As a side effect the cursor of the party list moves to
    // the party found.
    ResultSet* r = rs(kParties);
    if (!r) return {};
    const qint64 id = partyList->storedCode().toLongLong();
    if (r->recno() < 1 || r->eof() || r->integer(QStringLiteral("id")) != id) {
        for (int i = 1; i <= r->rowCount(); ++i)
            if (r->valueAt(i, QStringLiteral("id")).toLongLong() == id) {
                r->go(i);
                break;
            }
    }
    // The search may end without a match and leave the cursor where it was. This second test
    // returns an empty party then, not the data of some other account.
    if (r->eof() || r->integer(QStringLiteral("id")) != id) return {};
    return partyFromRow(r);
}

// Brings the window in line with the chosen party. The findings on PAN, GSTIN and billing are
// refreshed each time; name, address and credit days are copied only into a new voucher, so a
// stored one keeps its own.
void invshowadd::maslostfocus()
{
    const EntryParty p = chosenParty();
    const bool isNew = m_masid == -99;
    ecommLabel->setVisible(p.ecomm);
    m_MasPanValid = panValid(p.pan);
    panLabel->setText(QStringLiteral("PAN:") + p.pan + (m_MasPanValid ? QString() : QStringLiteral(" PAN not valid")));
    aadharLabel->setText(QStringLiteral("AADHAR: ") + p.aadhar);
    gstinLabel->setText(gstinFindingLabel(partyFindings(ctx().compcn, p.pan, p.gstin, p.city).gstin));

    const Decimal limit = setting(QStringLiteral("SBILLLIMIT")).toDecimal();
    // A limit of 0 or less switches the billing check off. With a limit of 5,000,000 and 4,800,000
    // billed in the financial year, the balance is 200,000. The message here only informs; the
    // same billed amount goes to saveChecks for the decision.
    if (limit > Decimal() && (m_subtype == u"SLI" || m_subtype == u"SIP" || m_subtype == u"PZR")) {
        m_BilledAmt = billedAmount(ctx().compcn, p.id, ctx().dtbegfyr, ctx().dtendfyr);
        m_balancebillamountlimit = limit - m_BilledAmt;
        const QString a = billingAlert(limit, m_BilledAmt, m_MasPanValid, m_maslistfocused, BillingStep::Party);
        if (!a.isEmpty()) msg::show({a, kAlertTitle, msg::Icon::Question, msg::Buttons::Ok});
    }

    gstinBox->setText(p.gstin);
    if (isNew) {
        nameBox->setText(p.name);
        addBox->setText(p.add1);
        cityBox->setText(p.city);
        crdayBox->setValue(QVariant::fromValue(Decimal(p.crday)));
        dueDateBox->setValue(dueDate());
        // With CHZRLSELECT on, the order number is not taken over from the party's record.
        if (!on("CHZRLSELECT")) {
            ordnoBox->setText(p.ordno);
            orddtBox->setValue(c8tod(p.orddt));
        }
        // A new order starts with the remarks of the party's latest order, the one with the
        // highest uid. Without an earlier order the boxes keep their text.
        if (m_subtype == u"PZR" && read(QStringLiteral("select remark, remarkb, ordrem1, ordrem2, ordrem3 from %1 where id_mas = %2 "
                                                          "order by uid desc limit 1")
                                               .arg(m_family.invflh, tin(p.id)),
                                           QStringLiteral("invlastord"))) {
            ResultSet* o = rs(QStringLiteral("invlastord"));
            if (o && o->rowCount() > 0)
                for (txt* t : {remarkBox, remarkbBox, ordrem1Box, ordrem2Box, ordrem3Box})
                    t->setText(o->text(t->objectName().mid(3)).trimmed());
            local::unUSE(QStringLiteral("invlastord"));
        }
    }
    // The party's city decides whether the second policy applies, and cmdcalc passes the answer
    // on. A city that is not in marea gives 0 and so no second policy.
    m_is_secpolicy = one(QStringLiteral("select is_secpolicy from marea where trim(name) = %1 limit 1").arg(sqlq(p.city))).toInt() == 1;
    m_billwise = p.outvw;
    if (!on("FIFO") && p.outvw) newIdf1();
    if (stationBox->text().trimmed().isEmpty()) stationBox->setText(p.station);
    // Station, agent and transport follow the party for a new voucher, or when a stored one is
    // moved to another party and DISCNETPRICE is off. Example: a voucher stored for party 12 takes
    // over the values of party 15 when that is chosen. On a new voucher this happens each time the
    // list is left, so an agent picked earlier is replaced.
    if (isNew || (!on("DISCNETPRICE") && p.id != m_masid)) {
        stationBox->setText(p.station);
        agentList->setSeleval(p.agentId);
        transportList->setSeleval(p.transportId);
    }
    for (txt* t : {nameBox, addBox, cityBox, dueDateBox}) t->setEnabled(false);
    crdayBox->setEnabled(on("CRDAYININV"));
}

void invshowadd::partyListLeft()
{
    const EntryParty p = chosenParty();
    if (m_subtype == u"PZR" || on("ORDREMALL")) {
        // The message screen learns the party from the hand-over, so the id must be there before
        // it runs.
        handover().id_mas21 = p.id;
        runScreen(QStringLiteral("forms\\inv\\inv_order_msg"));
    }
    // On a new order the consignee follows the party until the clerk picks another.
    if (m_subtype == u"PZR" && m_masid == -99 && on("CONSIGNEEASK")) buyerList->setSeleval(p.id);
    // Set before the call, because maslostfocus hands this flag to the billing alert.
    m_maslistfocused = true;
    maslostfocus();
}

void invshowadd::buyerListLeft()
{
    ResultSet* b = rs(kBuyers);
    if (!b || b->eof()) return;
    buyerGstinLabel->setText(QStringLiteral("SHIP TO GSTIN:") + b->text(QStringLiteral("gstin")).trimmed());
    buyerCityLabel->setText(QStringLiteral("SHIP TO CITY:") + b->text(QStringLiteral("city")).trimmed());
    const QString station = b->text(QStringLiteral("station")).trimmed();
    if (stationBox->text().trimmed().isEmpty()) stationBox->setText(station);
    const qint64 id = b->integer(QStringLiteral("id"));
    // A stored voucher whose consignee is unchanged keeps its own station and transport; passing
    // through the list must not reset them.
    if (m_masid == -99 || id != headerInt(QStringLiteral("id_masbuyer"))) {
        stationBox->setText(station);
        transportList->setSeleval(b->integer(QStringLiteral("id_mtpt")));
    }
}

// ---- Save ---------------------------------------------------------------------------------

std::optional<Refusal> invshowadd::saveChecks()
{
    // Gathers what the checks need from controls and members, so that saveTimeChecks does not
    // depend on the window. An empty optional means the save may go on.
    SaveCheckInput in;
    in.subtype = m_subtype;
    in.party = chosenParty();
    in.partyChangeLock = m_partychangelock;
    in.storedParty = m_masid;
    in.agentId = lookupId(agentList);
    in.agentLocked = agentBlocked(in.agentId);
    // A hidden list may still hold an earlier choice, so it counts as 0 unless the account is
    // required.
    in.secondAccount = secondList->isHidden() && !secondAccountRequired() ? 0 : lookupId(secondList);
    in.secondRequired = secondAccountRequired();
    in.panIsValid = m_MasPanValid;
    in.billed = m_BilledAmt;
    in.billLimit = setting(QStringLiteral("SBILLLIMIT")).toDecimal();
    in.gstinStop = on("BLGSTINSTOP");
    in.dueListInEntry = on("OSLISTININV");
    in.date = dateBox->value().toDate();
    in.lockDate = m_family.lockDate;
    in.bookName = m_family.bookName;
    // The box holds a Decimal; it is rounded to whole days and then turned into an int by way of
    // its text.
    in.crdays = crdayBox->value().value<Decimal>().rounded(0).toString(0).toInt();
    in.menuid = m_menuid;
    // The checks get 0 for a new voucher, not the -99 used inside the window.
    in.uid = m_addmode ? 0 : m_invuid;
    in.book = m_book;
    // A dueList function set on the window takes the place of the standard due list.
    in.dueList = dueList ? dueList : showDueList;
    // Cleared first, because the checks write their answer here through the pointer and
    // headerValues reads it afterwards. An extension granted in a refused attempt would otherwise
    // stay in the next save.
    m_due = DueListResult();
    in.dueResult = &m_due;
    return saveTimeChecks(ctx().compcn, in);
}

void invshowadd::focusOn(EntryFocus f)
{
    switch (f) {
    case EntryFocus::Party: partyList->setFocus(); break;
    case EntryFocus::SecondAccount: secondList->setFocus(); break;
    case EntryFocus::Agent: agentList->setFocus(); break;
    case EntryFocus::Date: dateBox->setFocus(); break;
    case EntryFocus::Number: numberBox->setFocus(); break;
    case EntryFocus::None: break;
    }
}

// Not the plain opposite of the "before" test in prepareSecondAccount: when GSTDATE or the voucher
// date is invalid, both are false. The day of GSTDATE itself counts as after.
bool invshowadd::notesAfterGst() const
{
    const QDate gst = setting(QStringLiteral("GSTDATE")).toDate();
    const QDate d = dateBox->value().toDate();
    return isNote(m_subtype) && gst.isValid() && d.isValid() && d >= gst;
}

// The voucher date plus the credit days, rounded to whole days: 1 April with 30 days gives 1 May.
// An invalid voucher date gives an invalid due date.
QDate invshowadd::dueDate() const
{
    const QDate d = dateBox->value().toDate();
    const int days = crdayBox->value().value<Decimal>().rounded(0).toString(0).toInt();
    return d.isValid() ? d.addDays(days) : QDate();
}

void invshowadd::dateChanged()
{
    // While the voucher is new, each change of its date is copied over the reference date,
    // including one typed before.
    if (m_addmode) refDateBox->setValue(dateBox->value());
    dueDateBox->setValue(dueDate());
}

// Collects the header columns from the controls for saveHeader. It relies on saveChecks having run
// just before, since the credit limit fields come from m_due.
ValueBag invshowadd::headerValues() const
{
    ValueBag v;
    const EntryParty p = chosenParty();
    const QString sub = m_subtype;
    v.set(QStringLiteral("ID_MAS1"), p.id);
    v.set(QStringLiteral("ID_MASBUYER1"), on("CONSIGNEEASK") ? lookupId(buyerList) : qint64(0));
    v.set(QStringLiteral("ID_MAGT1"), lookupId(agentList));
    // The contra account: none for notes under GST, whose reference is their psno; the ticked
    // "Post Contra entry" takes the chosen account in either case.
    const qint64 chosen = lookupId(secondList);
    // Each later test overrides the earlier ones, so their order matters. A note dated before
    // GSTDATE needs the account and keeps the chosen one; a note from that date on ends at 0
    // unless the contra box is ticked, and then takes the chosen account after all.
    qint64 contra = !secondList->isHidden() || secondAccountRequired() ? chosen : 0;
    if (notesAfterGst()) {
        contra = 0;
        v.set(QStringLiteral("PSNO1"), refNoBox->text().trimmed());
    }
    if (isNote(sub) && !secondAccountRequired()) contra = 0;
    if (postContraBox->isChecked()) contra = chosen;
    v.set(QStringLiteral("ID_DRCODE1"), contra);
    v.set(QStringLiteral("IS_DEBACPOST1"), postContraBox->isChecked() ? 1 : 0);
    // Names and address lines are cut to 30 characters and the GSTIN to 15 without a message.
    v.set(QStringLiteral("NAME1"), nameBox->text().trimmed().left(30));
    v.set(QStringLiteral("ADD11"), addBox->text().trimmed().left(30));
    v.set(QStringLiteral("CITY1"), cityBox->text().trimmed().left(30));
    v.set(QStringLiteral("TIN1"), gstinBox->text().trimmed().left(15));
    v.set(QStringLiteral("CSCR1"), QString::number(modeBox->currentIndex() == 1 ? 2 : 1));
    // The due date keeps the credit days typed.
    v.set(QStringLiteral("DUEDATE1"), dtos(dueDate()));
    // Only an invoice takes the typed slip number. A performa challan, whose box is filled but
    // belongs to no show rule, writes the stored value back, and an order sets nothing here
    // because slno holds its voucher number.
    if (sub == u"SLI") v.set(QStringLiteral("SLNO1"), slipBox->text().trimmed());
    else if (sub == u"SHI") v.set(QStringLiteral("SLNO1"), headerText(QStringLiteral("slno")));
    else if (sub != u"PZR") v.set(QStringLiteral("SLNO1"), QStringLiteral("0"));
    if (sub == u"SIP") {
        if (m_family.bktype == 2) {
            v.set(QStringLiteral("IS_UNITOUT1"), yesNoValue(unitOutBox));
            v.set(QStringLiteral("IS_STOCK1"), yesNoValue(stockOnlyBox));
        }
        v.set(QStringLiteral("ISZEROSELE1"), orderSelectBox->isChecked() ? 1 : 0);
    }
    if (isNote(sub)) {
        v.set(QStringLiteral("CRDTYPE1"), QString::number(crdtypeBox->currentIndex() + 1));
        v.set(QStringLiteral("NONGST1"), m_nongst);
    }
    // The reference and the flag are written on each save, so saving again without an extension
    // clears an earlier one.
    v.set(QStringLiteral("CRLMTEXTRF1"), m_due.extended ? m_due.reference.trimmed() : QString());
    v.set(QStringLiteral("LIMITEXT1"), m_due.extended ? 1 : 0);
    return v;
}

// Checks, writes and then reloads the header. Everything that can refuse comes before saveHeader,
// and a refusal returns with the window's new-or-stored state unchanged.
bool invshowadd::save()
{
    if (!headerDateInYear(dateBox)) return false;
    if (const std::optional<Refusal> r = saveChecks()) {
        // Some checks have already shown their own message; the flag prevents a second one.
        if (!r->shown) msg::error(r->message);
        focusOn(r->focus);
        return false;
    }
    const QDate d = dateBox->value().toDate();
    // The leading :: picks the free function, since inside the class the name means the label. The
    // total runs from the start of the financial year to the voucher date.
    if (d.isValid() && (m_subtype == u"SLI" || m_subtype == u"SIP" || m_subtype == u"PZR"))
        salesTotalLabel->setText(::salesTotalLabel(salesLessReturns(ctx().compcn, chosenParty().id, ctx().dtbegfyr, d)));

    HeaderSave in;
    in.family = m_family;
    in.book = m_book;
    in.branch = ctx().branchcode.trimmed().toLongLong();
    in.bookKind = m_family.bktype;
    in.dupchl = m_bookDupchl;
    // Kept in the structure because m_addmode is cleared below, while the last step still has to
    // know whether this was the first save.
    in.addmode = m_addmode || m_invuid <= 0;
    in.uid = m_invuid;
    in.number = numberBox->text();
    if (in.addmode) in.proposed = m_proposal.number;
    in.nongst = m_nongst;
    in.date = d;
    in.reference = refNoBox->text();
    in.refDate = refDateBox->value().toDate();
    in.assort = assortBox->isChecked();
    in.limitColumns = on("OSLISTININV");
    in.values = headerValues();
    const HeaderSaveResult r = saveHeader(ctx().compcn, in);
    if (!r.ok) {
        // A refused statement keeps the voucher as it was: a new one stays new.
        if (!r.shown) msg::error(r.message);
        focusOn(r.focus);
        return false;
    }
    // The number the first save took: another desktop may have saved the proposal meanwhile.
    if (!r.number.isEmpty()) numberBox->setText(r.number);
    // Both members must be settled before loaddata, which reads the header by m_invuid.
    m_invuid = r.uid;
    m_addmode = false;
    workSaved();
    loaddata();
    // A changed header changes the totals (party, date, state).
    if (!in.addmode) cmdcalc();
    lineArea->setEnabled(true);
    footerPages->widget(0)->setEnabled(true);
    lines->enableCommands(challansSelectable());
    lineArea->setFocus();
    return true;
}

// Needs three things together: a family that allows challans, a challan table, and the CHINVSELECT
// setting.
bool invshowadd::challansSelectable() const
{
    return m_family.enableChallan && !m_family.chflh.isEmpty() && on("CHINVSELECT");
}

void invshowadd::cmdsave()
{
    // Has to be asked before save, which clears m_addmode and sets the uid.
    const bool first = m_addmode || m_invuid <= 0;
    if (!save()) return;
    if (!first) {
        lines->grid->setFocus();
        return;
    }
    // Where challans can be picked, the clerk goes to that page and the new header stays without
    // lines for now; cmdexit removes it if it is left that way. Otherwise the first line window
    // opens at once, and the header is withdrawn if no line comes of it.
    if (challansSelectable()) {
        lines->pages->setCurrentIndex(1);
        lines->challans->list1()->setFocus();
        return;
    }
    lines->addLine();
    withdrawHeaderWithoutLines();
}

void invshowadd::withdrawHeaderWithoutLines()
{
    // A new voucher stands only with a line: one whose first line window was left without a line
    // is taken back, its header kept on screen for the clerk to save again.
    if (m_invuid <= 0 || m_addmode || lineCount() != 0) return;
    // The added text tells this removal apart from the one in cmdexit. If the removal fails, the
    // voucher stays on screen as a saved one.
    const SalesResult r = removeVoucher(m_family, m_invuid, m_book, m_menuid + QStringLiteral(" first line left"));
    if (!r.ok) {
        msg::error(r.error);
        return;
    }
    m_invuid = -99;
    m_addmode = true;
    // The hand-over must not go on naming a voucher that has been removed.
    handover().uid21 = -99;
    lineArea->setEnabled(false);
    footerPages->widget(0)->setEnabled(false);
    btnSave->setFocus();
}

// ---- Completion and Exit ------------------------------------------------------------------

qint64 invshowadd::lineCount() const
{
    // Without a saved voucher or a line table there is nothing to count, and the query would have
    // no table name.
    if (m_invuid <= 0 || m_family.invfll.isEmpty()) return 0;
    return one(QStringLiteral("select count(*) from %1 where uid = %2").arg(m_family.invfll, tin(m_invuid))).toLongLong();
}

// Offered only in an addition run, and only for a saved voucher that has at least one line.
bool invshowadd::completionOffered() const { return m_contadd && !m_addmode && lineCount() > 0; }

// Combines the condition under which cmbunitout is shown with the answer Yes. Asking the box alone
// would not do, since it holds a value for other subtypes too.
bool invshowadd::sentToUnit() const
{
    return m_subtype == u"SIP" && m_family.bktype == 2 && on("SALCHTOUNIT") && yesNoValue(unitOutBox) == 1;
}

// Finishes the present voucher and prepares the next in the same window. Bills, invoice and unit
// challan all work from m_invuid, so they must run before it is reset to -99.
void invshowadd::completeVoucher(bool byCtrlN)
{
    if (!completionOffered()) return;
    footerPages->setCurrentIndex(0);
    if (!newEntryWanted()) return;
    billtobill();
    // Ctrl+N offers the bill only for slips of bktype 1; the other ways of completing offer it for
    // every slip.
    if (m_subtype == u"SIP" && (!byCtrlN || m_family.bktype == 1)) sliptoinvoice();
    if (sentToUnit()) pjrgen();
    // The list stands on the voucher just finished, whatever becomes of the next one.
    handover().currentUid21 = m_invuid;
    m_currentUid = m_invuid;
    // Set before valfill, because loaddata reads by m_invuid and the date handler looks at
    // m_addmode.
    m_addmode = true;
    m_invuid = -99;
    valfill();
    workSaved();
    footerPages->setCurrentIndex(0);
}

// Closes the window and leaves no voucher without lines behind. With lines, an order under
// ORDINBALES has its bales updated and other vouchers have their bills settled; a slip of bktype 1
// is then offered for billing.
void invshowadd::cmdexit()
{
    if (m_invuid > 0 && !m_addmode) {
        if (lineCount() == 0) {
            const SalesResult r = removeVoucher(m_family, m_invuid, m_book, m_menuid + QStringLiteral(" cmdexit"));
            if (!r.ok) msg::error(r.error);
        } else {
            if (m_subtype == u"PZR" && on("ORDINBALES")) {
                const SalesResult r = updPzrOrdbales(m_invuid);
                if (!r.ok) msg::error(r.error);
            } else {
                billtobill();
                if (m_subtype == u"SIP" && m_family.bktype == 1) sliptoinvoice();
            }
            // Lets the list that opened this window stand on the voucher just left.
            handover().currentUid21 = m_invuid;
            m_currentUid = m_invuid;
        }
        if (sentToUnit()) pjrgen();
    }
    for (const QString& n : {kHead, kBook, kTaxes}) local::unUSE(n);
    closeEntry();
}

// Settles a note against the party's bills. It ends early, without a new calculation, when there
// is no request, when the due screen fails or when the clerk breaks off.
void invshowadd::billtobill()
{
    NoteHeader h;
    std::optional<BillDueRequest> req = noteBillRequest(m_family, m_invuid, dateBox->value().toDate(), m_billwise, m_idf1, &h);
    if (!req || !runBillDue(*req) || req->aborted) return;
    // Read from the work table under the request's own name, since that is where the due screen
    // left the clerk's choices.
    const NoteAdjustment a = noteAdjustment(req->idf1);
    QString why;
    // The note's figures take the adjustment only once its rows are stored.
    if (writeNoteBillRows(req->idf1, h, &why)) setNoteAdjustment(a.disc, a.intr, a.tds, a.bcomm);
    else msg::error(why, kNoteBillsTitle);
    // Runs whether the rows were stored or not; after a failed write it works with the adjustment
    // that was there before.
    cmdcalc();
}

// Offers to bill the slip just finished and runs the challan screen for it. Both callers make sure
// the subtype is SIP, which is why the slip tables can be put back by fixed names at the end.
void invshowadd::sliptoinvoice()
{
    if (!on("INVGENONSIP")) return;
    if (!msg::confirm(QStringLiteral("Generate Bill"), kAlertTitle, false)) return;
    HandOver& h = handover();
    h.bkcode21 = QString::number(m_book);
    h.BkType1 = m_family.bktype;
    h.autogen21 = 0;
    h.bksub = m_subtype;
    // The menu id is lent to the challan screen and set back to this window's own as soon as it
    // returns.
    h.menuid1 = QStringLiteral("chtoinv");
    runScreen(QStringLiteral("forms\\inv\\duechallantoinv_2"));
    h.menuid1 = m_menuid;
    // The challan screen leaves the table family of the slips it billed: take ours back.
    m_family.invflh = QStringLiteral("topenh");
    m_family.invflh2 = QStringLiteral("topnh2");
    m_family.invfll = QStringLiteral("topenl");
    m_family.invflld = QStringLiteral("topnld");
    m_family.chfll = orderTableQuiet(QStringLiteral("tpzrl"));
    m_family.enableChallan = false;
}

// Builds the unit's challan from the controls, with the party found through chosenParty. The call
// below needs its leading ::, as the plain name would mean this method.
bool invshowadd::pjrgen()
{
    PjrChallan ch;
    ch.uid = m_invuid;
    ch.date = dateBox->value().toDate();
    ch.number = numberBox->text();
    ch.party = chosenParty().id;
    ch.agent = lookupId(agentList);
    ch.transport = lookupId(transportList);
    ch.branch = ctx().branchcode.trimmed().toLongLong();
    const PjrResult r = ::pjrgen(ch);
    if (!r.ok) msg::error(r.error);
    return r.ok;
}

// ---- Select Order -------------------------------------------------------------------------

void invshowadd::selectOrder()
{
    HandOver& h = handover();
    // The order screen is told its book through the same hand-over fields that this window was
    // opened with, so they are kept and put back, whether or not a slip was made.
    const QString keepBook = h.bkcode21, keepSub = h.bksub;
    h.bkcode21 = one(QStringLiteral("select id from mbook where trim(book) = 'PZR' order by id limit 1")).toString();
    h.sipbkcode21 = QString::number(m_book);
    h.bkSub21 = QStringLiteral("SIP");
    h.callFromForm1 = this;
    h.callfrominv = false;   // a list's search before may have left it set
    // Cleared before the screen runs, so that afterwards it is true only if slipGenerated was
    // called meanwhile. When the clerk leaves without a slip, the entry on screen stays untouched.
    m_autoslipgenerated = false;
    runScreen(on("ORDINBALES") ? QStringLiteral("forms\\inv\\invordsrch_bales") : QStringLiteral("forms\\inv\\invordsrch"));
    h.bkcode21 = keepBook;
    h.bksub = keepSub;
    if (!m_autoslipgenerated) return;
    // The new slip is stored already: valfill puts it on screen, and the save passes it through
    // the usual checks and opens its lines.
    valfill();
    save();
    footerPages->widget(0)->setEnabled(true);
    lineArea->setFocus();
}

// Called back while the order screen is open. It only switches the window over to the stored slip;
// selectOrder does the reloading once that screen has closed.
void invshowadd::slipGenerated(qint64 uid)
{
    m_addmode = false;
    m_invuid = uid;
    m_autoslipgenerated = true;
    handover().uid21 = uid;
}

// The factory keeps the required order: Load first, then valfill, which needs the tables Load
// found. A null result means no window, Load having shown the reason. The due list that the save
// checks may open is registered along with it.
void registerInvshowaddScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\invshowadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowadd>();
        if (!s->Load()) return nullptr;
        s->valfill();
        return s;
    });
    registerDueListScreen();
}
