/*
 * Runs the voucher entry dialog for grey goods: one class serves the subtypes of kSubtypes, and a
 * GreyEntryPolicy bends it for two further screens. Load reads the book, the voucher family and
 * the header row, refresh fills the controls, and save stores the header, which opens the lines
 * and footer. From then on cmdcalc sends the footer to runBillTotals when a footer box or the
 * lines change. m_addmode and m_invuid tell a new voucher from a stored one, and named result sets
 * carry rows between methods. A second dialog links a deal to the voucher.
 */
#include "invshowgreyadd.h"
#include "billtotalsrun.h"
#include "bookrecord.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "greybooks.h"
#include "greyremoval.h"
#include "handover.h"
#include "invgreyfooter.h"
#include "keycodes.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "voucherremoval.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtDebug>
#include <tuple>

namespace {

// Methods share rows by looking these names up with rs(). Load fills headADD, invbkadd and stc,
// save reads headADD again after storing, and lineDefaults looks into ilnsdespadd.
const QString kHead = QStringLiteral("headADD");
const QString kBook = QStringLiteral("invbkadd");
const QString kTaxes = QStringLiteral("stc");
const QString kLines = QStringLiteral("ilnsdespadd");
const QString kParties = QStringLiteral("invmasdisp");
const QString kDeals = QStringLiteral("soudasrch");

Connection* company() { return Connection::get(ctx().compcn); }
bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }
QString L(const char* s) { return QString::fromLatin1(s); }
// Compares whole words. in("PU", "PUR PCR") is false, where a plain substring search would say
// true, and an empty subtype matches nothing because empty parts are skipped.
bool in(const QString& s, const char* list) { return L(list).split(u' ', Qt::SkipEmptyParts).contains(s); }

// A read of the entry; a failure is logged with its statement.
bool read(const QString& sql, const QString& name)
{
    // An empty result counts as success, so callers that need a row test rowCount() themselves.
    // The cursor is put on the first row for those that read without a row number.
    Connection* c = company();
    if (!c || c->query(sql, name) < 0) {
        qWarning().noquote() << "grey entry: read failed:" << (c ? c->lastError() : QString()) << sql;
        return false;
    }
    if (ResultSet* r = rs(name)) r->first();
    return true;
}

QVariant one(const QString& sql)
{
    // An invalid QVariant stands for "no value". toInt() and toLongLong() turn it into 0, which is
    // why lineCount and the duplicate checks look at isValid() instead.
    Connection* c = company();
    return c ? c->scalar(sql) : QVariant();
}

// ---- The subtype table --------------------------------------------------------------------
enum class Second { IfAsked, Always, Hidden };

struct GreySubtype {
    const char* sub;
    const char* bookCaption;    // empty: the book's name
    const char* heading;
    bool modePrefix;            // "(ADDITION) " or "(MODIFICATION) " before the heading
    const char* partyLabel;
    Second second;
    const char* secondLabel;
    // headerValues appends "1" to this name to form the key of the value, so ID_MAS2 is sent as
    // ID_MAS21.
    const char* secondTo;       // the column the second account goes to; empty: not stored
    // Names parted by spaces. A name must also stand in kOptional, because applySubtype walks that
    // list to show or hide; one found only here would have no effect.
    const char* fields;         // header fields shown besides party, date and serial
    bool amountPanel;
};

const GreySubtype kSubtypes[] = {
    {"PUR", "", "PURCHASE BOOK", true, "Party", Second::IfAsked, "Dr.A/c", "ID_DRCODE", "pbn bdate billamt agtdisp", true},
    {"PCR", "", "DEBIT NOTE", true, "Party", Second::Always, "Dr.A/c", "ID_DRCODE", "crdtype agtdisp", true},
    {"PDR", "", "CREDIT NOTE", true, "Party", Second::Always, "Dr.A/c", "ID_DRCODE", "crdtype agtdisp", true},
    {"PIC", "", "PURCHASE CHALLAN", true, "Party", Second::Always, "Dr.A/c", "ID_MAS2", "pbn bdate stkOnly Redyeing", true},
    {"PJR", "PARTY JOB FOR PROCESS", "JOB GOODS IN-WARD", false, "Rec.From", Second::Always, "Goods of", "ID_MAS2",
     "pbn bdate Redyeing", false},
    {"PHR", "PEFROMA/CHALLAN INWARD", "PERFORMA/CHALLAN INWARD", false, "Party", Second::Always, "Dr.A/c", "ID_MAS2", "pbn bdate",
     false},
    {"PGD", "GOODS DESPATCH (G.D.)", "PROCESS OUT-WARD", false, "Party", Second::Hidden, "", "ID_DRCODE",
     "pbn bdate Redyeing FIFOSTOCK", false},
    {"PGR", "GOODS RETURN (G.R.)", "GREY/JOB GOODS RETURN", false, "Party", Second::Hidden, "", "ID_DRCODE",
     "pbn bdate Redyeing FIFOSTOCK", false},
    {"POP", "OPENING STOCK AT PROCESS", "OPENING STOCK AT PROCESS", false, "Party", Second::Hidden, "", "ID_DRCODE", "pbn bdate",
     false},
    {"PUC", "UNIT DESPATCH CHALLAN", "JOB GOODS OUT-WARD", false, "Issued To", Second::Always, "Goods of", "ID_MAS2",
     "unitch billmas stkOnly", false},
    {"PGU", "GOODS DESPATCH (G.D.)", "PROCESS UNIT", false, "Party", Second::Hidden, "", "", "pbn bdate", false},
    {"PSD", "", "GREY SOUDA", false, "Party", Second::Hidden, "", "ID_MAS2", "pbn bdate", false},
};

const GreySubtype& subtypeRow(const QString& s)
{
    // An unlisted subtype gets the first row, PUR, so callers need no null test. That lends it
    // only the captions and fields of a purchase; the tests on m_subtype elsewhere still see the
    // real value.
    for (const GreySubtype& r : kSubtypes)
        if (s == QLatin1String(r.sub)) return r;
    return kSubtypes[0];
}

// The header fields a subtype table row may show.
const char* const kOptional = "pbn bdate billamt agtdisp crdtype unitch unitlst billmas stkOnly Redyeing FIFOSTOCK";

// The index is the value: refresh, headerValues and cmdcalc treat 0 as No and 1 as Yes, so the two
// items must keep this order.
QComboBox* yesNo(QWidget* parent)
{
    auto* b = new QComboBox(parent);
    b->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    return b;
}

QString unitsSql(qint64 except)
{
    // The units take the column names of the party rows, so code that asks the party list for
    // gstin, plock or tdsalert works on either. The constant 0 means no lock and no alert. A
    // positive `except` leaves that unit out, and 0 lists them all.
    return QStringLiteral("select name, '' as add1, '' as city, id, unitch as id_magt, unitch as id_mtpt, '' as gstin, "
                          "0 as plock, 0 as tdsalert from munit%1 order by name")
        .arg(except > 0 ? QStringLiteral(" where id <> ") + tin(except) : QString());
}

} // namespace

GreyEntryPolicy fifoDespatchPolicy()
{
    // plainChecks selects the short list in saveChecks, keepSerial turns a used serial number into
    // a question there, and exitHeaderOnly sends cmdexit through removeGreyVoucher for a voucher
    // without lines. With ctrlN off the key table ignores Ctrl+N.
    GreyEntryPolicy p;
    p.plainChecks = true;
    p.keepSerial = true;
    p.audit = false;
    p.dateToLrDate = false;
    p.vehicle = false;
    p.fifoGrid = true;
    p.plainLineDelete = true;
    p.stampAgent = true;
    p.exitHeaderOnly = true;
    p.ctrlN = false;
    p.lineScreen = QStringLiteral("forms\\inv\\invshowgreyprdadd_pgu_fifo");
    return p;
}

GreyEntryPolicy lotDespatchPolicy()
{
    // Starts from the FIFO policy, so a change there reaches this screen too unless it is set
    // again below. plainChecks and keepSerial stay on, for instance, while agent off drops the
    // agent check and makes headerValues store 0 as the agent.
    GreyEntryPolicy p = fifoDespatchPolicy();
    p.fifoGrid = false;
    p.plainLineDelete = false;
    p.releasedLineDelete = true;
    p.agent = false;
    p.remarkFooter = true;
    p.gridCase = 16;
    p.listMissingLines = false;
    p.heading = QStringLiteral("PROCESS UNIT ");
    p.lineScreen = QStringLiteral("forms\\inv\\invshowgreypgu_prdadd");
    return p;
}

// No voucher is read here. Load can refuse to open and a constructor cannot report that, so the
// factories call Load first and refresh only after it succeeds.
invshowgreyadd::invshowgreyadd(QWidget* parent, GreyEntryPolicy policy)
    : VoucherEntry(QStringLiteral("invshowgreyadd"), parent), m_policy(std::move(policy))
{
    buildControls();
    resize(1180, 700);
}

invshowgreyadd::~invshowgreyadd()
{
    // Covers the ways out that do not pass through cmdexit, such as a Load that fails halfway.
    for (const QString& n : {kHead, kBook, kTaxes, kLines}) local::unUSE(n);
}

void invshowgreyadd::buildControls()
{
    QWidget* h = headerPage;
    auto box = [this](QWidget* page, const char* name, const QString& caption, txt::Type t = txt::Type::Text, bool wide = false) {
        return place(page, L(name), new txt(L(name), page, t), caption, wide);
    };
    partyList = place(h, QStringLiteral("pnmlst"),
                      voucherEntryLookup(h, QStringLiteral("pnmlst"), kParties, QString(), QStringLiteral("acc"), 3,
                                         QStringLiteral("220,120,80")),
                      QStringLiteral("Party"));
    // The party rows follow the subtype and the unit box.
    partyList->onInitproc = [this, base = partyList->onInitproc] {
        Connection* c = company();
        QString sql;
        // Units stand in for parties on a PGU, and on a PUC while the box is ticked. The PUC
        // passes its own unit, so that it is not offered as its own receiver; PGU passes 0 and
        // sees every unit.
        if ((m_subtype == u"PUC" && unitBox->isChecked()) || m_subtype == u"PGU")
            sql = unitsSql(m_subtype == u"PUC" ? m_unitcd : 0);
        else
            sql = QStringLiteral("select m.name, m.add1, m.city, m.crday, m.add2, m.rstno, m.id_msch, m.id_magt, m.id_mtpt, m.atype, "
                                 "m.station, m.id, m.outofstat, m.gstin, m.gstcomp, m.gstreverse, m.plock, s.tdsalert "
                                 "from mas m join msch s on s.id = m.id_msch where s.schtype in (1, 2) order by m.name");
        if (!c || c->query(sql, kParties) < 0) {
            msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
            return;
        }
        partyList->source = kParties;
        // The number of columns is told from the start of the statement. Only the units statement
        // begins with "select name, ''", and its address columns are blank, so one column is
        // enough. A reworded beginning of either statement has to be matched here.
        partyList->cols = sql.startsWith(QLatin1String("select name, ''")) ? 1 : 3;
        partyList->setSourcetype(2);
        (void)base;
    };
    gstinLabel = place(h, QStringLiteral("lblgstin"), new QLabel(QStringLiteral("GSTIN:"), h));
    dateBox = box(h, "date", QStringLiteral("Date"), txt::Type::Date);
    serialBox = box(h, "bn", QStringLiteral("Serial No."), txt::Type::Number);
    serialBox->setDecimals(0);
    serialBox->setMaxLength(6);
    secondList = place(h, QStringLiteral("invmas2"),
                       voucherEntryLookup(h, QStringLiteral("invmas2"), QStringLiteral("invmasd2"), QString(), QStringLiteral("acc"), 3,
                                          QStringLiteral("220,120,80")),
                       QStringLiteral("Dr.A/c"));
    // Called when the list is first loaded and again by unitBoxChanged. In the accounts statement
    // the blank row carries k = 0 and the real accounts k = 1, so sorting by k keeps the blank on
    // top whatever the names are. Its id 0 is what the Debit A/c check in saveChecks refuses.
    secondList->onInitproc = [this] {
        Connection* c = company();
        const QString sql = costCentreChallan() && unitBox->isChecked()
                                ? QStringLiteral("select name, '' as add1, '' as city, id from munit order by name")
                                // A blank first row: without the book's remembered account nothing is chosen for the clerk.
                                : QStringLiteral("select name, add1, city, crday, add2, id, id_msch, id_magt, id_mtpt, atype, rstno, station "
                                                 "from (select '' as name, '' as add1, '' as city, 0 as crday, '' as add2, 0 as id, "
                                                 "0 as id_msch, 0 as id_magt, 0 as id_mtpt, 0 as atype, '' as rstno, '' as station, 0 as k "
                                                 "union all select name, add1, city, crday, add2, id, id_msch, id_magt, id_mtpt, atype, "
                                                 "rstno, station, 1 from mas where ifnull(inactive, 0) = 0 and ifnull(id_mbook, 0) = 0) x "
                                                 "order by k, name");
        if (!c || c->query(sql, QStringLiteral("invmasd2")) < 0) {
            msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
            return;
        }
        secondList->source = QStringLiteral("invmasd2");
        secondList->cols = 3;
        secondList->setSourcetype(2);
    };
    agentList = place(h, QStringLiteral("agtdisp"),
                      voucherEntryLookup(h, QStringLiteral("agtdisp"), QStringLiteral("invagtdisp"),
                                         QStringLiteral("select name, id from magt order by name"), QStringLiteral("agt")),
                      QStringLiteral("Agt/S.Man"));
    unitList = place(h, QStringLiteral("unitlst"),
                     entryLookup(h, QStringLiteral("unitlst"), QStringLiteral("unitlst"),
                                 QStringLiteral("select name, id from munit order by name")),
                     QStringLiteral("Bill Unit"));
    refNoBox = box(h, "pbn", QStringLiteral("Ref.No."));
    refNoBox->setMaxLength(20);
    refDateBox = box(h, "bdate", QStringLiteral("Ref.Date"), txt::Type::Date);
    billAmtBox = box(h, "billamt", QStringLiteral("Bill Amount"), txt::Type::Number);
    billAmtBox->setDecimals(2);
    crdtypeBox = place(h, QStringLiteral("crdtype"), new QComboBox(h), QStringLiteral("Note"));
    // Stored as index plus one: "Only Amount" is index 1 and is saved as 2. Moving an item would
    // change the meaning of notes already stored.
    crdtypeBox->addItems({QStringLiteral("Return Item Wise"), QStringLiteral("Only Amount"), QStringLiteral("Rate Diff. & No Stock")});
    unitBox = place(h, QStringLiteral("unitch"), new QCheckBox(QStringLiteral("Despatch To Unit"), h));
    // Click focus keeps the box out of the Tab order; it can still be ticked with the mouse.
    unitBox->setFocusPolicy(Qt::ClickFocus);
    billingList = place(h, QStringLiteral("billmas"),
                        optionalMaster(entryLookup(h, QStringLiteral("billmas"), QStringLiteral("billmas"),
                                                   QStringLiteral("select name, id from mas order by name"))),
                        QStringLiteral("Billing Party"));
    stockOnlyBox = place(h, QStringLiteral("stkOnly"), yesNo(h), QStringLiteral("Stock Only"));
    redyeingBox = place(h, QStringLiteral("Redyeing"), new QCheckBox(QStringLiteral("Redyeing"), h));
    redyeingBox->setFocusPolicy(Qt::ClickFocus);
    fifoBox = place(h, QStringLiteral("FIFOSTOCK"), yesNo(h), QStringLiteral("Without LOT"));
    // Although the box is hidden, headerValues stores its index as 1 or 2. refresh therefore loads
    // it, so that editing a cash voucher does not turn it into credit.
    modeBox = place(h, QStringLiteral("cscr"), new QComboBox(h), QStringLiteral("Mode"));
    modeBox->addItems({QStringLiteral("Credit"), QStringLiteral("Cash")});
    showControl(QStringLiteral("cscr"), false);
    soudaButton = place(h, QStringLiteral("cmdseleorder"), new QPushButton(QStringLiteral("Select Souda"), h));
    soudaLabel = place(h, QStringLiteral("lblSouda"), new QLabel(QStringLiteral("Grey Souda :"), h));
    showControl(QStringLiteral("cmdseleorder"), false);
    showControl(QStringLiteral("lblSouda"), false);

    // The line area: the grid of the voucher's lines and the line buttons; the hidden actions
    // that line screens and the footer press.
    m_lines = new SalesLineArea(lineArea);
    m_lines->setObjectName(QStringLiteral("linePanel"));
    m_lines->host = this;
    m_lines->rules = this;
    // Asked for anew at each call instead of being copied once, because the values move: m_invuid
    // goes from -99 to the stored uid when the header is saved, and party and date can change
    // later. The note kind is 0 outside PCR and PDR.
    m_lines->state = [this] {
        LineAreaState st;
        st.family = m_family;
        st.menuid = m_menuid;
        st.uid = m_invuid;
        st.book = m_book;
        st.crdtype = in(m_subtype, "PCR PDR") ? crdtypeBox->currentIndex() + 1 : 0;
        st.party = lookupId(partyList);
        st.date = dateBox->value().toDate();
        // A process bill marks its challans with the party's bill number.
        st.billNo = m_family.chflh.isEmpty() ? serialBox->text().trimmed() : refNoBox->text().trimmed();
        return st;
    };
    m_lines->runTotals = [this] { cmdcalc(); };
    m_lines->linesPresent = [this](bool any) { linesShown(any); };
    grid = m_lines->grid;
    btnAdd = m_lines->btnAdd;
    btnEdit = m_lines->btnEdit;
    btnDelete = m_lines->btnDelete;
    btnAdd->setObjectName(QStringLiteral("cmdadd"));
    btnEdit->setObjectName(QStringLiteral("cmdedit"));
    btnDelete->setObjectName(QStringLiteral("cmddel"));
    // The buttons are pressed by code, not by hand. click() does nothing on a disabled button, and
    // these sit inside lineArea, so they act only while enableLines has that area switched on.
    auto* hidden = new QWidget(lineArea);
    auto* buttons = new QHBoxLayout(hidden);
    cmdcalcButton = new btn(QStringLiteral("cmdcalc"), hidden, QStringLiteral("cmdcalc"));
    cmdGSTCalc = new btn(QStringLiteral("cmdGSTCalc"), hidden, QStringLiteral("cmdGSTCalc"));
    cmdTDS = new btn(QStringLiteral("cmdTDS"), hidden, QStringLiteral("cmdTDS"));
    for (QPushButton* b : {cmdcalcButton, cmdGSTCalc, cmdTDS}) buttons->addWidget(b);
    hidden->hide();
    lineArea->layout()->addWidget(m_lines);
    // The note kind changes the grid's case.
    connect(crdtypeBox, &QComboBox::currentIndexChanged, this, [this] {
        // A new voucher has no stored lines to show, so a change of kind needs no new grid until
        // the header is saved.
        if (m_invuid > 0) rebuildLineGrid();
    });

    QWidget* lr = lrPage;
    place(lr, QStringLiteral("lrheading"), new QLabel(QStringLiteral("L.R. Details"), lr), QString(), true);
    transportList = place(lr, QStringLiteral("lsttpt"),
                          voucherEntryLookup(lr, QStringLiteral("lsttpt"), QStringLiteral("invtptdisp"),
                                             QStringLiteral("select name, id from mtpt order by name"), QStringLiteral("tpt")),
                          QStringLiteral("Through"));
    balesBox = box(lr, "nobales", QStringLiteral("No.Bales"), txt::Type::Number);
    balesBox->setDecimals(0);
    grnoBox = box(lr, "grno", QStringLiteral("L.R.No."));
    grdtBox = box(lr, "grdt", QStringLiteral("Date"), txt::Type::Date);
    grdtBox->datecheck = false;
    tptfretBox = box(lr, "tptfret", QStringLiteral("Freight"), txt::Type::Number);
    tptfretBox->setDecimals(3);
    tptfretBox->setMaxLength(10);   // 999999.999
    stationBox = box(lr, "station", QStringLiteral("Station"));
    vehnoBox = box(lr, "vehno", QStringLiteral("Vehicle No"));
    remarkBox = box(lr, "remark", QStringLiteral("Remark"), txt::Type::Text, true);
    remarkbBox = box(lr, "remarkb", QString(), txt::Type::Text, true);
    if (m_policy.remarkFooter) {
        // One footer page, "Remark": the line totals under the two remark lines.
        for (auto [b, name, caption] : {std::tuple{&totBalesBox, "totbales", "Tot.Bales"}, {&totPcsBox, "totpcs", "Total Pcs"},
                                        {&totMeterBox, "totmeter", "Total Meter"}}) {
            *b = box(lr, name, QLatin1String(caption), txt::Type::Number);
            (*b)->setReadOnly(true);
            (*b)->setFocusPolicy(Qt::NoFocus);
        }
        // removeTab takes the page out of the tabs without deleting it. It has to live on, since
        // buildFooter still builds GreyAmountPage on it and cmdcalc reads its footer values from
        // there.
        footerPages->removeTab(footerPages->indexOf(amountPage));
        amountPage->hide();
        footerPages->setTabText(footerPages->indexOf(lrPage), QStringLiteral("Remark"));
    }
    buildFooter();

    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    connect(cmdcalcButton, &QPushButton::clicked, this, [this] { cmdcalc(); });
    connect(cmdGSTCalc, &QPushButton::clicked, this, [this] { if (gstCalc) gstCalc(); });
    connect(cmdTDS, &QPushButton::clicked, this, [this] { if (tdsCalc) tdsCalc(); });
    connect(soudaButton, &QPushButton::clicked, this, [this] { selectSouda(); });
    connect(unitBox, &QCheckBox::toggled, this, [this] { unitBoxChanged(); });
    // A new voucher's reference date and L.R. date follow its date.
    connect(dateBox, &QLineEdit::textChanged, this, [this] {
        // refresh sets the stored reference date before the voucher date. Without this test,
        // setting the voucher date would overwrite the reference date of the voucher being edited.
        if (!m_addmode) return;
        refDateBox->setValue(dateBox->value());
        if (m_policy.dateToLrDate) grdtBox->setValue(dateBox->value());
    });
    partyList->onLeave = [this] { partyLeft(); };
    keyTable();
}

// A filter that hands Enter and Tab of one box to the entry.
class RemarkKeys : public QObject {
public:
    RemarkKeys(QObject* parent, std::function<void()> on) : QObject(parent), m_on(std::move(on)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
                m_on();
                // Returning true swallows the key, so Tab does not also move the focus; the
                // handler alone decides where it goes.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_on;
};

void invshowgreyadd::buildFooter()
{
    // The transport page keeps its rows together at the top.
    if (auto* g = qobject_cast<QGridLayout*>(lrPage->layout())) g->setRowStretch(g->rowCount(), 1);
    amounts = new GreyAmountPage(amountPage, this);
    amounts->runTotals = [this] { cmdcalc(); };
    amounts->toLrPage = [this] {
        footerPages->setCurrentWidget(lrPage);
        transportList->setFocus();
    };
    // A changed box of the transport page recalculates; the transporter list on every leave.
    for (txt* b : {balesBox, grnoBox, grdtBox, tptfretBox, stationBox, vehnoBox, remarkBox, remarkbBox})
        b->onLostevent = [this, b] {
            // cmdcalc writes and posts the voucher, so merely passing through an unchanged box
            // must not start it.
            if (b->value() != b->oldvalue) cmdcalc();
        };
    transportList->onLeave = [this] { cmdcalc(); };
    for (txt* b : {remarkBox, remarkbBox}) b->fieldnm = QStringLiteral("remark");
    // Enter or Tab in the last remark line ends the voucher instead of going to the next box. The
    // filter is a child of the box and is deleted with it.
    remarkbBox->installEventFilter(new RemarkKeys(remarkbBox, [this] { remarkFinished(); }));
    // The remarks alone: each keystroke that leaves the second line changed is stored.
    if (m_policy.remarkFooter)
        connect(remarkbBox, &QLineEdit::textEdited, this, [this] {
            if (remarkbBox->value() != remarkbBox->oldvalue) cmdcalc();
        });
    connect(footerPages, &QTabWidget::currentChanged, this, [this](int) {
        // The page also changes while the dialog is still being filled. Until it is visible the
        // focus is left alone, so that refresh can put it on the party.
        if (footerPages->currentWidget() == lrPage && isVisible()) transportList->setFocus();
    });
    gstCalc = [this] { purchaseGst(); };
    tdsCalc = [this] { purchaseTds(); };
}

// ---- Load ---------------------------------------------------------------------------------

bool invshowgreyadd::Load()
{
    const Opening o = takeHandOver();
    m_menuid = o.menuid;
    m_book = o.book;
    m_subtype = o.subtype;
    const HandOver& h = handover();
    m_showrun = h.showrun;
    m_unittype = 0;
    if (m_subtype == u"PUC") {
        // A PUC belongs to a unit, which comes from the hand-over and not from the header row.
        // Other subtypes keep unit type 0.
        m_unitcd = h.unitcd21;
        m_unittype = one(QStringLiteral("select utype from munit where id = %1").arg(tin(m_unitcd))).toInt();
    }
    read(QStringLiteral("select * from mbook where id = %1").arg(tin(m_book)), kBook);
    ResultSet* bk = rs(kBook);
    if (!bk || bk->rowCount() == 0) {
        msg::error(QStringLiteral("Book not found"));
        return false;
    }
    // The family supplies the table names, such as invflh for headers and invfll for lines, from
    // which the later statements are built. It must be complete before the header can be read.
    const FamilyLoad fl = loadVoucherFamily(m_subtype, salesBookOf(*bk), FamilyScreen::Entry);
    if (!fl.ok) {
        msg::error(fl.error);
        return false;
    }
    m_family = fl.family;
    // Set after the assignment above, which replaces the whole family and would wipe an earlier
    // value.
    if (m_subtype == u"PUC") m_family.unitId = m_unitcd;
    m_family.unitType = m_unittype;
    columnRules(m_family.invflh, {QStringLiteral("billamt"), QStringLiteral("nobales"), QStringLiteral("tptfret")});
    // Process bills pick their challans by party.
    if (!m_family.chflh.isEmpty()) m_lines->addChallanParties();
    m_bookName = bk->text(QStringLiteral("name")).trimmed();
    m_drhead = bk->integer(QStringLiteral("id_drhead"));
    const QString head = QStringLiteral("select * from %1 where uid = %2").arg(m_family.invflh, tin(m_invuid));
    if (!read(head, kHead)) {
        // A voucher that cannot be read is not edited blind.
        msg::error(QStringLiteral("Error in Qry ") + head, msg::kServerError);
        return false;
    }
    ResultSet* hr = rs(kHead);
    // A uid without a stored row and a voucher not yet made take the same path: m_invuid becomes
    // -99 and add mode goes on. A read that failed has already left the method above, so it cannot
    // be mistaken for a new voucher.
    m_invuid = hr && hr->rowCount() > 0 ? hr->integer(QStringLiteral("uid")) : -99;
    if (m_invuid <= 0) m_addmode = true;
    // The tax categories with the working totals of the bill calculation.
    local::unUSE(kTaxes);
    if (creatCursor(kTaxes, QStringLiteral("mstcat")) && read(QStringLiteral("select * from mstcat order by id"), QStringLiteral("stcread"))) {
        ResultSet* from = rs(QStringLiteral("stcread"));
        ResultSet* to = rs(kTaxes);
        // Result set rows count from 1. Columns are matched by name and skipped where the target
        // lacks them, so the two sets need not have the same layout.
        for (int i = 1; from && to && i <= from->rowCount(); ++i) {
            to->append();
            for (const QString& col : from->columnNames())
                if (to->hasColumn(col)) to->setValue(col, from->valueAt(i, col));
        }
        local::unUSE(QStringLiteral("stcread"));
    }
    return true;
}

// Gives an empty string when there is no row or no such column. That lets refresh use the same
// lines for a new voucher, whose header set has been emptied, and for header tables that do not
// have every column.
QString invshowgreyadd::headText(const char* col) const
{
    ResultSet* r = rs(kHead);
    return r && r->rowCount() > 0 && r->hasColumn(L(col)) ? r->valueAt(1, L(col)).toString().trimmed() : QString();
}

// A missing row or column reads as 0, the same as a stored 0, so callers treat 0 as "not set".
qint64 invshowgreyadd::headInt(const char* col) const
{
    ResultSet* r = rs(kHead);
    return r && r->rowCount() > 0 && r->hasColumn(L(col)) ? numOf(r->valueAt(1, L(col))).toLongLong() : 0;
}

// While this holds, the second list means the receiver and not a debit account, and the unit box
// switches that list between units and accounts instead of switching the party list.
bool invshowgreyadd::costCentreChallan() const { return m_subtype == u"PIC" && on("COSTCENTER"); }

bool invshowgreyadd::secondShown() const { return greyShowsSecondAccount(m_subtype, m_family.askDbAc); }

bool invshowgreyadd::challansSelectable() const
{
    // All three conditions are needed. The answer also steers cmdsave, which opens the challan
    // page after a save where challans can be picked and otherwise goes to the lines.
    return m_family.enableChallan && !m_family.chflh.isEmpty() && on("CHINVSELECT");
}

// ---- Subtype rules ------------------------------------------------------------------------

void invshowgreyadd::applySubtype()
{
    // The table row sets the usual picture first and the exceptions follow, so the order matters.
    // For a PIC the table hides `unitch`, and the cost-centre block further down shows it again;
    // run the other way round, the table would undo the exception.
    const GreySubtype& t = subtypeRow(m_subtype);
    bookLabel->setText(*t.bookCaption ? L(t.bookCaption) : m_bookName);
    // m_contadd picks the prefix. A heading from the policy replaces the table's only in rows
    // without a prefix, so a purchase would keep its own.
    heading->setText(t.modePrefix ? (m_contadd ? QStringLiteral("(ADDITION) ") : QStringLiteral("(MODIFICATION) ")) + L(t.heading)
                     : !m_policy.heading.isEmpty() ? m_policy.heading
                                                   : L(t.heading));
    const QStringList shown = L(t.fields).split(u' ', Qt::SkipEmptyParts);
    for (const QString& f : L(kOptional).split(u' ', Qt::SkipEmptyParts)) showControl(f, shown.contains(f));
    // The same three conditions form jst3kind2 in saveChecks: where the reference fields are
    // hidden, the check for a used reference is dropped too. The two places have to change
    // together.
    if (m_subtype == u"PJR" && setting(QStringLiteral("JOBSTKTYPE")).toInt() == 3 && m_family.bktype == 2) {
        showControl(QStringLiteral("pbn"), false);
        showControl(QStringLiteral("bdate"), false);
    }
    setCaption(QStringLiteral("pnmlst"), L(t.partyLabel));
    setCaption(QStringLiteral("unitch"), QString());
    unitBox->setText(QStringLiteral("Despatch To Unit"));
    setCaption(QStringLiteral("billmas"), m_subtype == u"PUC" ? QStringLiteral("Rec.From") : QStringLiteral("Billing Party"));
    const bool second = secondShown();
    showControl(QStringLiteral("invmas2"), second);
    setCaption(QStringLiteral("invmas2"), L(t.secondLabel));
    // The list is locked because it only mirrors the party here. partyLeft and refresh copy the
    // party into it, and secondAccount reads the party directly.
    if (m_subtype == u"PJR" && !on("PJRREC_FRMYN")) secondList->setEnabled(false);
    if (costCentreChallan()) {
        setCaption(QStringLiteral("pnmlst"), QStringLiteral("Rec. From"));
        setCaption(QStringLiteral("invmas2"), QStringLiteral("Issue To"));
        unitBox->setText(QStringLiteral("Received in Unit"));
        const bool bills = on("PICTOPUCAGEN");
        showControl(QStringLiteral("unitch"), true);
        showControl(QStringLiteral("billmas"), bills);
        showControl(QStringLiteral("unitlst"), bills);
        if (!bills) unitBox->setChecked(false);
    }
    showControl(QStringLiteral("crdtype"), in(m_subtype, "PCR PDR"));
    // With the remark footer the amount page has been taken out of the tabs, so setVisible(true)
    // would bring back a page that no longer belongs to the footer.
    if (!m_policy.remarkFooter) {
        amountPage->setVisible(true);
        footerPages->setTabVisible(0, true);
        amounts->applySubtype(t.amountPanel, !in(m_subtype, "PCR PDR"));
    }
    remarkBox->tablenm = remarkbBox->tablenm = m_family.invflh;
    showControl(QStringLiteral("vehno"), m_policy.vehicle);
    if (m_policy.remarkFooter)
        for (const char* c : {"lrheading", "lsttpt", "nobales", "grno", "grdt", "tptfret", "station", "vehno"}) showControl(L(c), false);
}

// ---- Refresh ------------------------------------------------------------------------------

void invshowgreyadd::refresh()
{
    // Runs once after Load and again from completeVoucher for the next voucher in the same dialog.
    // The branch for a new voucher therefore resets controls rather than counting on fresh ones.
    footerPages->setCurrentIndex(0);
    if (auto* pages = findChild<QTabWidget*>(QStringLiteral("linePages"))) pages->setTabEnabled(1, challansSelectable());
    applySubtype();
    const bool isNew = m_addmode;
    // With the header set emptied, headText gives "" and headInt gives 0, so the common lines
    // below blank their controls for a new voucher without a branch of their own.
    if (isNew)
        if (ResultSet* hr = rs(kHead)) hr->zap();
    if (!isNew) m_invuid = headInt("uid");
    // The rows are loaded here, before the setSeleval calls below look for an id among them.
    for (dropdownlst* d : {partyList, secondList, unitList, billingList}) d->init();
    // The second account.
    qint64 second = headInt("id_mas");
    // For bills and notes the account is id_drcode, and a new one starts from the id_drhead of the
    // book. If that is 40, a new PUR opens with account 40, while a stored PUR shows its own
    // id_drcode. The subtypes in neither list keep the party id taken above.
    if (in(m_subtype, "PUR PCR PDR")) second = isNew && m_drhead > 0 ? m_drhead : headInt("id_drcode");
    else if (in(m_subtype, "PIC PJR PHR PUC")) second = headInt("id_mas2");
    // A new bill's account is the book's last one or none: never the list's first row.
    if (isNew && second <= 0 && in(m_subtype, "PUR PCR PDR")) secondList->chooseNone();
    else secondList->setSeleval(second);
    // Undoes the plus one of the stored kind: 3 becomes index 2. The bounds catch values outside 1
    // to 3, so a stored 0 gives -1 and is raised to 0.
    crdtypeBox->setCurrentIndex(isNew ? 0 : qBound(0, int(headInt("crdtype")) - 1, 2));
    agentList->init();
    transportList->init();
    loadFooter(isNew);
    remarkBox->setText(headText("remark"));
    remarkbBox->setText(headText("remarkb"));
    balesBox->setValue(QVariant::fromValue(Decimal(headInt("nobales"))));
    stationBox->setText(headText("station"));
    const int mode = int(headInt("cscr"));
    modeBox->setCurrentIndex(mode == 2 ? 1 : 0);
    if (isNew) {
        refNoBox->clear();
        billAmtBox->setValue(QVariant::fromValue(Decimal()));
        stockOnlyBox->setCurrentIndex(0);
        // Comes before the party is chosen, because a change of the tick reloads the party list
        // with units or accounts.
        if (m_subtype == u"PUC") unitBox->setChecked(one(QStringLiteral("select unitch from munit where id = %1").arg(tin(m_unitcd))).toInt() == 1);
        // The number is only a proposal at this point. saveHeader may return another one, and save
        // then puts that into the box.
        m_proposal = propose();
        serialBox->setValue(QVariant::fromValue(Decimal::fromString(m_proposal.number)));
        dateBox->setValue(m_proposal.date);
        refDateBox->setValue(m_proposal.date);
        if (m_proposal.party > 0) partyList->setSeleval(m_proposal.party);
        else if (in(m_subtype, "PUR PCR PDR")) partyList->chooseNone();   // the supplier is the clerk's to choose
        else chooseFirst(partyList);
        // The party's GSTIN, agent, transporter and station.
        partyLeft();
        redyeingBox->setChecked(false);
        fifoBox->setCurrentIndex(0);
        // Lines and footer belong to a uid, which a new voucher does not have yet. save switches
        // them on once the header is stored.
        enableLines(false);
    } else {
        serialBox->setValue(QVariant::fromValue(Decimal(headInt("slno"))));
        refNoBox->setText(headText("bn"));
        ResultSet* h = rs(kHead);
        refDateBox->setValue(h && h->rowCount() > 0 && h->hasColumn(L("bdate")) ? dateOf(h->valueAt(1, L("bdate"))) : QDate());
        if (!in(m_subtype, "PGD POP PGR")) billAmtBox->setValue(QVariant::fromValue(numOf(rs(kHead)->valueAt(1, QStringLiteral("billamt")))));
        if (in(m_subtype, "PIC PUC")) stockOnlyBox->setCurrentIndex(headInt("chonly") == 1 ? 1 : 0);
        // The tick must be restored before the party and the second account, since it decides
        // whether their ids are looked up among units or accounts. Set afterwards, it would reload
        // a list in which the choice had already been made.
        if (costCentreChallan() || m_subtype == u"PUC") unitBox->setChecked(headInt("unitch") == 1);
        if (costCentreChallan()) {
            secondList->init();
            secondList->setSeleval(headInt("id_mas2"));
            unitList->setSeleval(headInt("id_munit"));
            billingList->setSeleval(headInt("id_billmas"));
        }
        // One list serves two columns: on a PUC it is id_recmas, on a cost-centre challan
        // id_billmas. headerValues splits it in the same way.
        if (m_subtype == u"PUC") billingList->setSeleval(headInt("id_recmas"));
        partyList->setSeleval(headInt("id_mas"));
        gstinLabel->setText(QStringLiteral("GSTIN:") + lookupValue(partyList, QStringLiteral("gstin")).toString().trimmed());
        agentList->setSeleval(headInt("id_magt"));
        transportList->setSeleval(headInt("id_mtpt"));
        dateBox->setValue(c8tod(headText("date")));
        // headerValues sends the tick under both names, and a PIC is read back from redyefin while
        // the others use redyeing.
        redyeingBox->setChecked(headInt(m_subtype == u"PIC" ? "redyefin" : "redyeing") == 1);
        fifoBox->setCurrentIndex(headInt("fifostock") == 1 ? 1 : 0);
        enableLines(true);
    }
    // The branch for a stored voucher does not call partyLeft, so the second account is made to
    // follow the party here as well.
    if (m_subtype == u"PJR" && !on("PJRREC_FRMYN")) secondList->setSeleval(partyList->storedCode());
    if (!dateBox->value().toDate().isValid()) dateBox->setValue(today());
    rebuildLineGrid();
    // The header starts where its Tab order does, at the party.
    partyList->setFocus();
}

NumberProposal invshowgreyadd::propose() const { return proposeNumber(m_family, m_book, 0); }

// Disabling the area disables what is inside it. The footer setting made here is not final:
// linesShown sets it again when the line area reports whether the voucher has lines.
void invshowgreyadd::enableLines(bool on)
{
    lineArea->setEnabled(on);
    footerPages->setEnabled(on);
    if (on) m_lines->enableCommands(challansSelectable());
    else m_lines->panel->setEnabled(false);
}

// ---- The party ----------------------------------------------------------------------------

void invshowgreyadd::partyLeft()
{
    // Units have no GSTIN and no party defaults, so for them the label is cleared and nothing is
    // copied.
    const bool units = (m_subtype == u"PUC" && unitBox->isChecked()) || m_subtype == u"PGU";
    if (units) {
        gstinLabel->clear();
    } else {
        gstinLabel->setText(QStringLiteral("GSTIN:") + lookupValue(partyList, QStringLiteral("gstin")).toString().trimmed());
        // Defaults are copied for a new voucher only. On a stored one, merely leaving the party
        // list would otherwise replace the agent, transporter and station that were saved with it.
        if (m_addmode) {
            agentList->setSeleval(lookupRowValue(partyList, QStringLiteral("id_magt")));
            transportList->setSeleval(lookupRowValue(partyList, QStringLiteral("id_mtpt")));
            stationBox->setText(lookupRowValue(partyList, QStringLiteral("station")).toString().trimmed());
            if (m_subtype == u"PUC" && setting(QStringLiteral("JOBSTKTYPE")).toInt() == 3) {
                secondList->setSeleval(partyList->storedCode());
                billingList->setSeleval(partyList->storedCode());
            }
        }
    }
    if (m_subtype == u"PJR" && !on("PJRREC_FRMYN")) secondList->setSeleval(partyList->storedCode());
}

void invshowgreyadd::unitBoxChanged()
{
    // The list is read again: init() reads it only once.
    dropdownlst* d = costCentreChallan() ? secondList : partyList;
    if (d->onInitproc) d->onInitproc();
}

// ---- Save ---------------------------------------------------------------------------------

qint64 invshowgreyadd::secondAccount() const
{
    // Must come first: in this case the list is locked and the party itself is the account. At the
    // end, 0 means that the subtype has no second account; the Debit A/c check reads the same 0 as
    // a missing choice, but only runs where askDbAc is set.
    if (m_subtype == u"PJR" && !on("PJRREC_FRMYN")) return partyList->storedCode().toLongLong();
    if (m_family.askDbAc || in(m_subtype, "PIC PUC PJR PHR")) return lookupId(secondList);
    return 0;
}

// Walks a table of checks from top to bottom and ends at the first one that refuses. `when` says
// whether a check applies and `refused` is called only if it does, so the database lookups behind
// the duplicate checks run only when their turn comes.
bool invshowgreyadd::saveChecks()
{
    // Stop shows the message and ends the save. Both Ask kinds go on after a Yes and differ only
    // in the icon shown.
    enum class Kind { Stop, AskStop, AskQuestion };
    struct Check {
        std::function<bool()> when;
        std::function<bool()> refused;      // the condition the check stops or asks on
        QString text, title;
        Kind kind;
        QWidget* focus;
    };
    const QDate date = dateBox->value().toDate();
    const qint64 party = lookupId(partyList);
    const QString ref = refNoBox->text().trimmed();
    const QString h = m_family.invflh;
    // Limits the search for a used reference to the working year, so the same bill number from an
    // earlier year raises no question.
    const QString year = QStringLiteral("date between %1 and %2").arg(sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
    const qint64 branch = ctx().branchcode.trimmed().toLongLong();
    const auto found = [](const QString& sql) { return one(sql).isValid(); };
    const auto sameRef = [&] {
        return found(QStringLiteral("select 1 from %1 where id_mas = %2 and trim(bn) = %3 and %4 limit 1").arg(h, tin(party), sqlq(ref), year));
    };
    const auto sameSerial = [&] {
        return found(QStringLiteral("select 1 from %1 where %2 and slno = %3 limit 1")
                         .arg(h, greyScope(m_family, m_book, branch), tin(serialBox->value().value<Decimal>())));
    };
    const auto partyRow = [this](const char* col) { return lookupValue(partyList, L(col)).toInt() == 1; };
    // The duplicate checks apply to new vouchers only; a stored voucher would find its own row and
    // refuse itself.
    const bool isNew = m_addmode;
    const bool jst3kind2 = m_subtype == u"PJR" && setting(QStringLiteral("JOBSTKTYPE")).toInt() == 3 && m_family.bktype == 2;
    const QString lockText = book::lockRefusal(QStringLiteral("Book is Locked upto "), m_family.bookName, m_family.lockDate);
    const std::vector<Check> checks = {
        {[] { return true; }, [&] { return book::bookLocked(m_book, date); }, lockText, msg::kError, Kind::Stop, dateBox},
        {[] { return true; }, [&] { return party == 0; }, QStringLiteral("Error in party name please check"), msg::kError, Kind::Stop,
         partyList},
        {[this] { return m_family.askDbAc; }, [&] { return secondAccount() == 0; }, QStringLiteral("Error in Debit A/c, please check"),
         msg::kError, Kind::Stop, secondList},
        {[] { return true; }, [&] { return lookupId(agentList) == 0; }, QStringLiteral("Error in agent/sales man name please check"),
         msg::kError, Kind::Stop, agentList},
        {[] { return true; }, [&] { return !date.isValid(); }, QStringLiteral("Blank Date Not Allowed"), msg::kError, Kind::Stop, dateBox},
        {[this] { return in(m_subtype, "PUR PIC"); }, [&] { return partyRow("plock"); },
         QStringLiteral("Party Locked !!!\nTransaction not aceptable, \nplease contact administrator "), msg::kError, Kind::Stop, nullptr},
        {[this] { return m_subtype == u"PUR"; },
         [&] { return partyRow("tdsalert") && !found(QStringLiteral("select 1 from mastds where id_mas = %1 limit 1").arg(tin(party))); },
         QStringLiteral("Please Check, This A/c is not added in TDS Setup\nand schedule of this party is tds libiality \nwant to continue.."),
         QStringLiteral("ZAV:Alert"), Kind::AskStop, dateBox},
        {[&] { return isNew && m_subtype == u"PUR" && !ref.isEmpty(); }, sameRef,
         QStringLiteral("Please Check, This Bill No Already Exist\nWant to Continue.."), msg::kError, Kind::AskStop, dateBox},
        {[&] { return isNew && m_subtype == u"PGD"; }, sameSerial, QStringLiteral("Please Check, This Serial No Already Exist"),
         msg::kError, Kind::Stop, dateBox},
        {[&] { return isNew && in(m_subtype, "PJR PHR PIC") && !jst3kind2; }, sameRef,
         QStringLiteral("Please Check, This Bill No Already Exist\nWant to Continue.."), msg::kConfirm, Kind::AskQuestion, dateBox},
        {[&] { return isNew && m_subtype == u"PUC"; }, sameSerial,
         QStringLiteral("Please Check, This Serial No Already Exist\nWant to Continue.."), msg::kConfirm, Kind::AskQuestion, dateBox},
    };
    // The plain checks: the party, the agent and the date, then a used serial confirmed.
    const Check noCheck{[] { return false; }, [] { return false; }, {}, {}, Kind::Stop, nullptr};
    // Picks from the full list by position: 1 is the party, 3 the agent and 4 the blank date. A
    // check inserted above these shifts the positions. Where the policy has no agent, noCheck
    // fills the place and never applies.
    const std::vector<Check> plain = {
        checks[1], m_policy.agent ? checks[3] : noCheck, checks[4],
        {[&] { return isNew && m_policy.keepSerial; }, sameSerial,
         QStringLiteral("Please Check, This Serial No Already Exist\nWant to Continue.."), msg::kConfirm, Kind::AskQuestion, dateBox},
    };
    // A Yes given in an earlier attempt must not count for this one, as the serial number may have
    // been changed in between.
    m_serialConfirmed = false;
    for (const Check& c : m_policy.plainChecks ? plain : checks) {
        if (!c.when() || !c.refused()) continue;
        bool go = false;
        if (c.kind == Kind::Stop) {
            msg::error(c.text, c.title);
        } else {
            go = msg::show({c.text, c.title, c.kind == Kind::AskStop ? msg::Icon::Error : msg::Icon::Question, msg::Buttons::YesNo, 2})
                 == msg::Answer::Yes;
            // For a PUC, and under keepSerial with its plain list, the used serial number is the
            // only question that can come up. The Yes can therefore be passed to saveHeader as
            // consent to that number.
            if (go && (m_subtype == u"PUC" || m_policy.keepSerial)) m_serialConfirmed = true;
        }
        if (go) continue;
        if (c.focus) c.focus->setFocus();
        return false;
    }
    return true;
}

// Collects one set of values for all subtypes, under the column names with "1" added. Columns a
// subtype does not use are mostly sent as 0, so a value left over in a hidden list does not get
// stored as its unit or second account.
ValueBag invshowgreyadd::headerValues() const
{
    ValueBag v;
    const QString s = m_subtype;
    const qint64 second = secondAccount();
    v.set(QStringLiteral("ID_MAS1"), lookupId(partyList));
    v.set(QStringLiteral("ID_MAGT1"), m_policy.agent ? lookupId(agentList) : qint64(0));
    v.set(QStringLiteral("CSCR1"), QString::number(modeBox->currentIndex() == 1 ? 2 : 1));
    v.set(QStringLiteral("BN1"), refNoBox->text().trimmed());
    const QDate ref = refDateBox->value().toDate();
    // A blank or invalid reference date is stored as 19900101, so the value is always a full date
    // string.
    v.set(QStringLiteral("BDATE1"), ref.isValid() ? dtos(ref) : QStringLiteral("19900101"));
    v.set(QStringLiteral("BILLAMT1"), billAmtBox->value().value<Decimal>());
    v.set(QStringLiteral("CRDTYPE1"), QString::number(in(s, "PCR PDR") ? crdtypeBox->currentIndex() + 1 : 0));
    v.set(QStringLiteral("REDYEING1"), redyeingBox->isChecked() ? 1 : 0);
    v.set(QStringLiteral("REDYEFIN1"), redyeingBox->isChecked() ? 1 : 0);
    v.set(QStringLiteral("FIFOSTOCK1"), fifoBox->currentIndex() == 1 ? 1 : 0);
    v.set(QStringLiteral("CHONLY1"), stockOnlyBox->currentIndex() == 1 ? 1 : 0);
    v.set(QStringLiteral("ID_DRCODE1"), qint64(0));
    v.set(QStringLiteral("ID_MAS21"), qint64(0));
    // Both account columns were set to 0 just above and at most one is filled here. A PUR sends
    // its account as ID_DRCODE1 and leaves ID_MAS21 at 0, a PIC does the reverse, and a PGU, whose
    // target is empty, leaves both at 0.
    if (const char* to = subtypeRow(s).secondTo; *to) v.set(L(to) + u'1', second);
    const bool cc = costCentreChallan();
    v.set(QStringLiteral("UNITCH1"), (s == u"PUC" || cc) && unitBox->isChecked() ? 1 : 0);
    qint64 unit = 0, billing = 0;
    if (s == u"PUC") {
        // The unit of a PUC is the one handed over at opening, not a choice on the screen. A
        // cost-centre challan takes it from the unit list instead.
        unit = m_unitcd;
        v.set(QStringLiteral("ID_RECMAS1"), lookupId(billingList));
    } else if (cc) {
        unit = lookupId(unitList);
        billing = lookupId(billingList);
    }
    v.set(QStringLiteral("ID_MUNIT1"), unit);
    v.set(QStringLiteral("ID_BILLMAS1"), billing);
    return v;
}

bool invshowgreyadd::save()
{
    // The date is tested first, and if it fails none of the questions in saveChecks are asked.
    if (!headerDateInYear(dateBox) || !saveChecks()) return false;
    HeaderSave in;
    in.family = m_family;
    in.book = m_book;
    in.branch = ctx().branchcode.trimmed().toLongLong();
    in.bookKind = m_family.bktype;
    // A voucher without a positive uid is inserted even if the flag says otherwise, as there is no
    // row that could be updated.
    in.addmode = m_addmode || m_invuid <= 0;
    in.uid = m_invuid;
    in.number = serialBox->value().value<Decimal>().toString(0);
    in.date = dateBox->value().toDate();
    in.costcenter = on("COSTCENTER");
    in.serialConfirmed = m_serialConfirmed;
    in.keepSerial = m_policy.keepSerial;
    in.audit = m_policy.audit;
    in.values = headerValues();
    const HeaderSaveResult r = saveHeader(ctx().compcn, in);
    if (!r.ok) {
        // Nothing was stored: the values stay on the screen and a new voucher stays new.
        msg::error(r.message, r.title.isEmpty() ? msg::kError : r.title);
        if (r.focus == EntryFocus::Date) dateBox->setFocus();
        return false;
    }
    if (!r.number.isEmpty()) serialBox->setValue(QVariant::fromValue(Decimal::fromString(r.number)));
    m_invuid = r.uid;
    m_addmode = false;
    // Reads the stored row back, so that headText and headInt answer from what was saved and not
    // from the values before the save.
    read(QStringLiteral("select * from %1 where uid = %2").arg(m_family.invflh, tin(m_invuid)), kHead);
    enableLines(true);
    // Tests the copy in `in`, because m_addmode has been cleared by now. A voucher that was just
    // inserted has no lines to total, while an edited header can change the totals of existing
    // ones.
    if (!in.addmode) cmdcalc();
    return true;
}

void invshowgreyadd::cmdsave()
{
    // Noted before save(), which clears m_addmode; asked afterwards, every save would look like an
    // edit. After a first save the entry goes on to a new line, and after a later one to the grid.
    const bool first = m_addmode || m_invuid <= 0;
    if (!save()) return;
    auto* pages = findChild<QTabWidget*>(QStringLiteral("linePages"));
    if (challansSelectable() && pages) {
        pages->setCurrentIndex(1);
        return;
    }
    if (first) addLine();
    else grid->setFocus();
}

// ---- Lines --------------------------------------------------------------------------------

QString invshowgreyadd::headerBillNo() const { return refNoBox->text().trimmed(); }

// ---- Footer -------------------------------------------------------------------------------

void invshowgreyadd::loadFooter(bool isNew)
{
    // The rule of the subtype decides how much is read: charges and totals only for the Bill
    // group, transport fields for any group but None, and freight only where the rule has it.
    const GreyRule& rule = greyRule(m_subtype);
    const bool pur = m_subtype == u"PUR";
    if (isNew) {
        // The L.R. number, vehicle number and freight stay as the previous voucher left them.
        amounts->clearForNew(pur);
        amounts->fillTaxList(m_family.invflh2, 0);
        return;
    }
    ResultSet* h = rs(kHead);
    const auto n = [h](const char* col) {
        return h && h->rowCount() > 0 && h->hasColumn(L(col)) ? numOf(h->valueAt(1, L(col))) : Decimal();
    };
    if (rule.group == GreyGroup::Bill) {
        GreyFooter f;
        // Ties each field of the footer to its header column. A column missing from the table or
        // an absent row gives 0, through the lambda above.
        const std::pair<Decimal*, const char*> cols[] = {
            {&f.sst, "sst"}, {&f.tplamt, "tplamt"}, {&f.slamt, "slamt"}, {&f.foldper, "foldper"}, {&f.foldamt, "foldamt"},
            {&f.discper, "discper"}, {&f.discount, "discount"}, {&f.less, "less"}, {&f.postag, "postag"}, {&f.forwd, "forwd"},
            {&f.fret, "fret"}, {&f.insu, "insu"}, {&f.checking, "checking"}, {&f.packing, "packing"}, {&f.asso, "asso"},
            {&f.commiti, "commiti"}, {&f.addamt, "addamt"}, {&f.tcsamt, "tcsamt"}};
        for (const auto& [v, col] : cols) *v = n(col);
        amounts->showStored(f, pur, n("lstamt"), n("netamt"), n("billamt"));
    }
    if (rule.group != GreyGroup::None) {
        grnoBox->setText(headText("grno"));
        grdtBox->setValue(h && h->rowCount() > 0 && h->hasColumn(L("grdt")) ? dateOf(h->valueAt(1, L("grdt"))) : QDate());
        vehnoBox->setText(headText("vehno"));
    }
    if (rule.freight) tptfretBox->setValue(QVariant::fromValue(n("tptfret")));
    if (!in(m_subtype, "PGD PGR PGU POP")) amounts->fillTaxList(m_family.invflh2, m_invuid);
}

void invshowgreyadd::showLineTotals()
{
    // The amount page gets the totals even when it is not shown. The three read-only boxes were
    // created only under remarkFooter and must not be touched outside that test.
    amounts->setLineTotals(m_lines->totalBales(), m_lines->totalPcs(), m_lines->totalMeter(), m_lines->totalAmount());
    if (m_policy.remarkFooter) {
        const bool any = m_lines->lineCount() > 0;
        totBalesBox->setText(any ? QString::number(m_lines->totalBales()) : QStringLiteral("0"));
        totPcsBox->setText(m_lines->totalPcs().toString(0));
        totMeterBox->setText(m_lines->totalMeter().toString(2));
    }
}

// The bill totals of the stored voucher from what the screen shows, written and posted in one
// transaction; the footer then shows what they came to.
bool invshowgreyadd::cmdcalc()
{
    // Without a stored uid there is nothing to total, and the answer is false. A subtype whose
    // group is None returns true below, because having no totals is not a failure.
    if (m_addmode || m_invuid <= 0) return false;
    if (greyRule(m_subtype).group == GreyGroup::None) return true;
    BillRun run;
    run.family = m_family;
    run.uid = m_invuid;
    run.stored = false;
    run.date = dateBox->value().toDate();
    GreyEntry& e = run.grey;
    e.footer = amounts->footer();
    e.billAmount = billAmtBox->value().value<Decimal>();
    e.transport = lookupId(transportList);
    e.nobales = balesBox->value().value<Decimal>();
    e.grno = grnoBox->text();
    e.grdt = grdtBox->value().toDate();
    e.station = stationBox->text();
    e.vehno = vehnoBox->text();
    e.remark = remarkBox->text();
    e.remarkb = remarkbBox->text();
    e.tptfret = tptfretBox->value().value<Decimal>();
    e.redyeing = redyeingBox->isChecked();
    e.withoutLot = fifoBox->currentIndex() == 1;
    // The unit comes from the same sources as in headerValues: a PUC uses the unit handed over,
    // the others the unit list.
    e.unit = m_subtype == u"PUC" ? m_unitcd : lookupId(unitList);
    e.unitch = unitBox->isChecked();
    e.second = lookupId(secondList);
    e.recFrom = lookupId(billingList);
    e.costcenter = on("COSTCENTER");
    e.audit = m_policy.audit;
    e.vehicle = m_policy.vehicle;
    e.stampAgent = m_policy.stampAgent;
    e.remarksOnly = m_policy.remarkFooter;
    handover().uid21 = m_invuid;
    const BillRunResult r = runBillTotals(run);
    if (!r.ok) return false;
    // Other groups are written by the run as well, but have no bill figures to show. For the Bill
    // group the page takes over the computed values, and where billFromNet is set the Bill Amount
    // follows the net amount.
    if (greyRule(m_subtype).group != GreyGroup::Bill) return true;
    amounts->showTotals(r.grey);
    if (greyRule(m_subtype).billFromNet) billAmtBox->setValue(QVariant::fromValue(r.grey.netamt));
    amounts->fillTaxList(m_family.invflh2, m_invuid);
    return true;
}

void invshowgreyadd::purchaseGst()
{
    // Applies to a stored purchase dated in the GST period; other vouchers pass through without
    // effect, so finishVoucher can call it for any subtype. uid21 is set again after the call so
    // that it names this voucher whatever the call left there.
    if (m_subtype != u"PUR" || m_invuid <= 0 || !isGstEra(dateBox->value().toDate())) return;
    handover().uid21 = m_invuid;
    greyPurchaseGst(m_invuid, m_family.invflh);
    handover().uid21 = m_invuid;
}

void invshowgreyadd::purchaseTds()
{
    // Limited to stored purchases like the GST step, but without a test on the date.
    if (m_subtype != u"PUR" || m_invuid <= 0) return;
    handover().uid21 = m_invuid;
    runPurchaseTds(m_invuid, m_family.invflh);
    handover().uid21 = m_invuid;
}

void invshowgreyadd::remarkFinished()
{
    // A voucher not yet saved has nothing to finish.
    if (m_addmode || m_invuid <= 0) return;
    // While vouchers are being added one after another, the end of the remarks completes this one
    // and may open the next. Otherwise the clerk is asked about leaving; on No the tax steps still
    // run and the focus goes back to the party.
    if (m_contadd) {
        completeVoucher();
        return;
    }
    if (msg::confirm(QStringLiteral("Exit From Entry"), QStringLiteral("ZAV:Alert"), false)) {
        btnExit->click();
        return;
    }
    finishVoucher();
    footerPages->setCurrentIndex(0);
    partyList->setFocus();
}

qint64 invshowgreyadd::lineCount() const
{
    // Returns 0 when nothing is stored or counted, and -1 when the count could not be read. The
    // two must stay apart, because cmdexit removes a voucher that has 0 lines.
    if (m_invuid <= 0 || m_family.invfll.isEmpty()) return 0;
    const QVariant v = one(QStringLiteral("select count(*) from %1 where uid = %2").arg(m_family.invfll, tin(m_invuid)));
    return v.isValid() ? v.toLongLong() : -1;
}

void invshowgreyadd::rebuildLineGrid()
{
    m_lines->build();
    showLineTotals();
}

void invshowgreyadd::setCurrentLine(qint64 euid) { m_lines->setCurrentLine(euid); }

qint64 invshowgreyadd::currentLine() const { return m_lines->currentLine(); }

// Counts the rows in the line area without asking the database, unlike lineCount, so it cannot
// report a failed read.
int invshowgreyadd::listedLineCount() const { return m_lines->lineCount(); }

HostLine invshowgreyadd::lineDefaults() const
{
    HostLine d;
    ResultSet* r = rs(kLines);
    // With no current line an empty HostLine goes back. Otherwise the row with the matching euid
    // supplies the ids, and a column that the line table lacks gives 0.
    if (!r || m_lines->currentLine() <= 0) return d;
    for (int i = 1; i <= r->rowCount(); ++i) {
        if (r->valueAt(i, QStringLiteral("euid")).toLongLong() != m_lines->currentLine()) continue;
        d.euid = m_lines->currentLine();
        const auto value = [&](const char* col) { return r->hasColumn(L(col)) ? numOf(r->valueAt(i, L(col))).toLongLong() : 0; };
        d.product = value("id_mprd");
        d.taxType = value("id_mstcat");
        d.marka = value("id_mmarka");
        d.party2 = value("id_mas2");
    }
    return d;
}

void invshowgreyadd::linesShown(bool any)
{
    // Called by the line area when it knows whether the voucher has lines. The footer needs at
    // least one, and the deal button appears only on a PUR whose book kind is 1.
    footerPages->setEnabled(any);
    m_lines->pages->setTabEnabled(1, any);
    if (m_subtype == u"PUR" && m_family.bktype == 1) {
        showControl(QStringLiteral("lblSouda"), any);
        showControl(QStringLiteral("cmdseleorder"), any);
        soudaButton->setEnabled(any);
    }
}

void invshowgreyadd::addLine() { m_lines->addLine(); }

void invshowgreyadd::editLine() { m_lines->editLine(); }

// ---- Completion and Exit ------------------------------------------------------------------

bool invshowgreyadd::completionOffered() const { return m_contadd && !m_addmode && m_invuid > 0; }

void invshowgreyadd::finishVoucher()
{
    // GST runs before TDS. Both steps test the subtype themselves, and neither click has an effect
    // while the line area is disabled.
    cmdGSTCalc->click();
    cmdTDS->click();
}

bool invshowgreyadd::billAmountAccepted()
{
    // Only the bills that are posted from their Bill Amount.
    if (!in(m_subtype, "PUR PCR PDR") || !isShown(QStringLiteral("billamt"))) return true;
    return VoucherEntry::billAmountAccepted(billAmtBox, amounts->billDiff());
}

void invshowgreyadd::completeVoucher()
{
    if (!completionOffered()) return;
    // The focus goes to the first footer page before the remaining tests, so a refusal leaves the
    // clerk where the bill amount is. A count of -1 stops here too: a voucher whose lines cannot
    // be counted is not completed.
    footerPages->setCurrentIndex(0);
    if (lineCount() <= 0) return;
    if (!billAmountAccepted()) return;
    if (!newEntryWanted()) return;
    finishVoucher();
    // The uid is handed over before it is overwritten. Add mode and the uid -99 must both be set
    // before refresh, which chooses its branch by m_addmode and empties the header set for a new
    // voucher.
    handover().currentUid21 = m_invuid;
    m_addmode = true;
    m_invuid = -99;
    refresh();
}

void invshowgreyadd::cmdexit()
{
    // Three outcomes for a stored voucher: with no lines it is removed, with lines it is finished,
    // and with an unknown count it is left as it is. A refused bill amount keeps the dialog open,
    // while a removal that fails is reported and the dialog still closes. A voucher never saved
    // has nothing to remove.
    if (m_invuid > 0 && !m_addmode) {
        const qint64 n = lineCount();
        if (n == 0 && m_policy.exitHeaderOnly) {
            const GreyRemoval r = removeGreyVoucher(m_family, m_invuid, m_book, m_menuid + QStringLiteral(" cmdexit"), fifoDespatchRemoval());
            if (!r.ok) msg::error(r.error);
        } else if (n == 0) {
            const SalesResult r = removeVoucher(m_family, m_invuid, m_book, m_menuid + QStringLiteral(" cmdexit"));
            if (!r.ok) msg::error(r.error);
        } else if (n > 0) {
            if (!billAmountAccepted()) return;
            finishVoucher();
            handover().currentUid21 = m_invuid;
        } else {
            // Without a count nothing is removed: the voucher may have lines.
            msg::serverError(company() ? company()->lastError() : QString());
        }
    }
    for (const QString& n : {kHead, kBook, kTaxes}) local::unUSE(n);
    closeEntry();
}

// ---- Keys ---------------------------------------------------------------------------------

bool invshowgreyadd::focusInPanels() const
{
    QWidget* w = QApplication::focusWidget();
    // A dropdown counts as outside even when it sits on a footer page, so Esc pressed there still
    // runs escape(). Only the direct parent is compared, which means a box nested deeper does not
    // count either.
    if (!w || qobject_cast<dropdownlst*>(w)) return false;
    QWidget* around = w->parentWidget();
    return around == amountPage || around == lrPage || around == amounts->purdtl;
}

void invshowgreyadd::escape()
{
    if (m_invuid <= 0 || m_addmode || lineCount() <= 0) return;
    // The last branch below disables four of these boxes, so all of them are enabled first to give
    // each call the same start.
    for (QWidget* w : std::initializer_list<QWidget*>{transportList, balesBox, grdtBox, grnoBox, vehnoBox, remarkBox, remarkbBox})
        w->setEnabled(true);
    if (in(m_subtype, "PJR PGD")) {
        footerPages->setCurrentWidget(lrPage);
        transportList->setFocus();
    } else if (in(m_subtype, "PUR PCR PDR")) {
        // For bills and notes Esc goes to the first charge on the amount page, or to the
        // transporter if the transport page is open.
        if (footerPages->currentIndex() == 0) amounts->sst->setFocus();
        else transportList->setFocus();
    } else {
        footerPages->setCurrentWidget(lrPage);
        for (QWidget* w : std::initializer_list<QWidget*>{transportList, balesBox, grdtBox, grnoBox}) w->setEnabled(false);
        remarkBox->setFocus();
    }
}

void invshowgreyadd::keyTable()
{
    // The focus may rest on an inner part of a dropdown, so the search climbs through the parents.
    // The first dropdown found decides, and with no dropdown around the focus the keys are on.
    const auto keysOn = [] {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto* d = qobject_cast<dropdownlst*>(w)) return !d->screenKeysOff();
        return true;
    };
    // Esc has three rows: focus outside the footer panels, not adding in a row, and not a new
    // voucher. These can hold at the same time, so a change to one condition has to be weighed
    // against the other two and against their order.
    setKeyTable({
        {keycode::F2, [this, keysOn] { return keysOn() && lineArea->isEnabled() && btnAdd->isEnabled(); }, [this] { addLine(); }},
        {keycode::F3, [this, keysOn] { return keysOn() && lineArea->isEnabled() && btnEdit->isEnabled(); }, [this] { editLine(); }},
        {keycode::F4, [this, keysOn] { return keysOn() && lineArea->isEnabled() && btnDelete->isEnabled(); }, [this] { btnDelete->click(); }},
        {keycode::CtrlN, [this, keysOn] { return keysOn() && m_policy.ctrlN && completionOffered(); }, [this] { completeVoucher(); }},
        {keycode::Esc, [this, keysOn] { return keysOn() && !focusInPanels(); }, [this] { escape(); }},
        {keycode::Esc, [this, keysOn] { return keysOn() && !m_contadd; },
         [this] {
             if (msg::confirm(QStringLiteral("Exit From Entry"), QStringLiteral("ZAV:Alert"), false)) {
                 cmdexit();
                 return;
             }
             footerPages->setCurrentIndex(0);
             if (m_policy.remarkFooter) remarkBox->setFocus();
         }},
        {keycode::Esc, [this, keysOn] { return keysOn() && !m_addmode; }, [this] { completeVoucher(); }},
    });
}

// ---- Select Souda -------------------------------------------------------------------------

void invshowgreyadd::selectSouda()
{
    HandOver& h = handover();
    // The search dialog reads these three values in its constructor, so they must be set before
    // runScreen. It writes its choice straight into the header row, which is why showSouda reads
    // the database and not a result of the dialog.
    h.PurUid21 = m_invuid;
    h.sipbkcode21 = QString::number(m_book);
    h.bkSub21 = m_subtype;
    runScreen(QStringLiteral("forms\\inv\\invshowgrey_souda_srch"));
    showSouda();
}

void invshowgreyadd::showSouda()
{
    soudaLabel->show();
    const qint64 deal = one(QStringLiteral("select uid_sodh from %1 where uid = %2").arg(m_family.invflh, tin(m_invuid))).toLongLong();
    // Without a linked deal both strings stay empty and the label reads "Grey Souda:  , ".
    QString number, date;
    if (deal > 0 && read(QStringLiteral("select slno, date from tsodh where uid = %1").arg(tin(deal)), QStringLiteral("soudashow"))) {
        if (ResultSet* r = rs(QStringLiteral("soudashow")); r && r->rowCount() > 0) {
            number = numOf(r->valueAt(1, QStringLiteral("slno"))).toString(0);
            date = c8toc8(r->valueAt(1, QStringLiteral("date")).toString());
        }
        local::unUSE(QStringLiteral("soudashow"));
    }
    soudaLabel->setText(QStringLiteral("Grey Souda:  ") + number + QStringLiteral(", ") + date);
}

// ---- The deal search ----------------------------------------------------------------------

invshowgrey_souda_srch::invshowgrey_souda_srch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("invshowgrey_souda_srch"));
    setWindowTitle(QStringLiteral("Grey Souda"));
    const HandOver& h = handover();
    m_voucher = h.PurUid21;
    m_book = h.sipbkcode21.trimmed().toLongLong();
    m_subtype = h.bkSub21.trimmed().toUpper();
    auto* v = new QVBoxLayout(this);
    list = new mygrid(QStringLiteral("grdsouda"), this);
    v->addWidget(list);
    resize(560, 360);
    SalesBook b;
    // If the book cannot be read, m_header stays empty. The list below then falls back to tpurh
    // for finding the party, but choose() refuses to write without a header table.
    if (readSalesBook(ctx().compcn, m_book, &b)) m_header = voucherFamily(m_subtype, b, ctx().busstype, false, FamilyScreen::Entry).invflh;
    // The deals of the voucher's party in the working year.
    const QString sql = QStringLiteral(
        "select d.uid, d.slno, d.date, d.bn from tsodh d join mbook k on k.id = d.id_mbook where trim(k.book) = 'PSD' "
        "and d.id_mas = (select id_mas from %1 where uid = %2) and d.date between %3 and %4 order by d.date, d.slno")
        .arg(m_header.isEmpty() ? QStringLiteral("tpurh") : m_header, tin(m_voucher), sqlq(dtos(ctx().dtbegfyr)),
             sqlq(dtos(ctx().dtendfyr)));
    // After a failed read an empty set with the uid column takes its place, so the grid has a
    // source; choose() then refuses any row, because the row count is 0.
    if (!read(sql, kDeals)) local::create(kDeals, {{QStringLiteral("uid"), Kind::Integer, 10, 0}});
    list->setRowSource(kDeals);
    list->installEventFilter(this);
}

invshowgrey_souda_srch::~invshowgrey_souda_srch() { local::unUSE(kDeals); }

bool invshowgrey_souda_srch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The grid counts rows from 0 and the result set from 1. Row 0 becomes 1, and with no
            // current row -1 becomes 0, which choose() turns down.
            choose(list->currentRow() + 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool invshowgrey_souda_srch::choose(int row)
{
    ResultSet* r = rs(kDeals);
    Connection* c = company();
    // Nothing is written unless the row lies between 1 and the row count and both the connection
    // and the header table are known. On false the dialog stays open for another choice.
    if (!r || row < 1 || row > r->rowCount() || !c || m_header.isEmpty()) return false;
    const qint64 deal = r->valueAt(row, QStringLiteral("uid")).toLongLong();
    if (c->exec(QStringLiteral("update %1 set uid_sodh = %2 where uid = %3").arg(m_header, tin(deal), tin(m_voucher))) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    if (c->affectedRows() < 1) {
        msg::error(QStringLiteral("The voucher is no longer stored"));
        return false;
    }
    accept();
    return true;
}

// Three paths share the entry class and differ only in the policy. Each factory returns null when
// Load refuses, so refresh never runs on a voucher that could not be read. The deal search has no
// such step, since its constructor takes what it needs from the hand-over.
void registerInvshowgreyaddScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\invshowgreyadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowgreyadd>();
        if (!s->Load()) return nullptr;
        s->refresh();
        return s;
    });
    registerScreen(QStringLiteral("forms\\inv\\invshowgreyadd_pgu_fifo"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowgreyadd>(nullptr, fifoDespatchPolicy());
        if (!s->Load()) return nullptr;
        s->refresh();
        return s;
    });
    registerScreen(QStringLiteral("forms\\inv\\invshowgreypgu_add"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invshowgreyadd>(nullptr, lotDespatchPolicy());
        if (!s->Load()) return nullptr;
        s->refresh();
        return s;
    });
    registerScreen(QStringLiteral("forms\\inv\\invshowgrey_souda_srch"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<invshowgrey_souda_srch>(); });
}
