/*
 * Lets the user choose the book for an invoice or stock task and then opens the screen that the
 * book rules pick for it. The menu's code, subtype and menu id come from the shared hand-over and
 * are copied in the constructor; continueWith writes them back with the chosen book's values and
 * passes the same facts to runBookRule. A second chooser does this for cloth stock entries and
 * demands a stock stage. A small dialog sets the GST or Non-GST series before the first chooser
 * opens.
 */
#include "invbkslc.h"
#include "context.h"
#include "handover.h"
#include "invdispatch.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "screens.h"
#include "sqltext.h"
#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Built once, at the first call, and shared after that. A subtype not listed here gets the caption
// "TYPE" from invOptions.
const QHash<QString, QString>& kindCaptions()
{
    static const QHash<QString, QString> m = {
        {QStringLiteral("FMEMRPT"), QStringLiteral("Felt Report")},
        {QStringLiteral("FLR"), QStringLiteral("Felt Finish Party Report")},
        {QStringLiteral("SLI"), QStringLiteral("Sales Invoice")},
        {QStringLiteral("SSD"), QStringLiteral("Grey Sales Souda")},
        {QStringLiteral("PSD"), QStringLiteral("Grey Purchase Souda")},
        {QStringLiteral("PUR"), QStringLiteral("Purchase Invoice")},
        {QStringLiteral("PIC"), QStringLiteral("Purchase Challan")},
        {QStringLiteral("SIP"), QStringLiteral("Sales Challan")},
        {QStringLiteral("SHI"), QStringLiteral("Performa Challan")},
        {QStringLiteral("SCR"), QStringLiteral("Credit/Debit Note to Party")},
        {QStringLiteral("PZR"), QStringLiteral("Trading Order book (Indent,Zero,Assort)")},
        {QStringLiteral("PCR"), QStringLiteral("Credit/Debit Note from Supp.")},
        {QStringLiteral("PDR"), QStringLiteral("Credit/Debit Note from Supp.")},
        {QStringLiteral("PJR"), QStringLiteral("Party Job Received")},
        {QStringLiteral("PGU"), QStringLiteral("Goods Despatched to Unit")},
        {QStringLiteral("PHR"), QStringLiteral("Performa Invoice Received")},
        {QStringLiteral("PGD"), QStringLiteral("Goods Despatched to Party")},
        {QStringLiteral("POP"), QStringLiteral("Opening Stock Issued to Party")},
        {QStringLiteral("OGR"), QStringLiteral("Godown Stock Return ")},
        {QStringLiteral("PTR"), QStringLiteral("Godown Stock Inward ")},
        {QStringLiteral("PTI"), QStringLiteral("Godown Stock Outward")},
        {QStringLiteral("POB"), QStringLiteral("Godown Opening Stock")},
        {QStringLiteral("FGR"), QStringLiteral("FOLDING GODOWN")},
    };
    return m;
}

// Decides by subtype whether the godown list is shown; godownMenu decides by menu id whether the
// choice is handed on.
bool godownTask(const QString& subtype)
{
    return subtype == u"OGR" || subtype == u"PTR" || subtype == u"PTI";
}

bool godownMenu(const QString& menuid)
{
    return menuid == u"gwdisu" || menuid == u"gwdrec" || menuid == u"gwd_ret";
}

// Runs as the argument of the base constructor, before the screen's own members exist, so it reads
// the hand-over directly and not m_subtype or m_menuid.
BookSelectScreen::Options invOptions()
{
    const HandOver& h = handover();
    const QString subtype = h.bksub.trimmed(), menuid = h.menuid1.trimmed();
    static const QSet<QString> waiting = {QStringLiteral("gwdisu"), QStringLiteral("gwdrec"), QStringLiteral("foldreg"),
                                          QStringLiteral("gwd_ret"), QStringLiteral("foldrec")};
    BookSelectScreen::Options o;
    o.objectName = QStringLiteral("invbkslc");
    o.bookCursor = QStringLiteral("invbklst");
    o.kindCaption = kindCaptions().value(subtype, QStringLiteral("TYPE"));
    // For the menus in `waiting` the screen does not go on by itself, as for "foldreg", which has
    // an option to choose first.
    o.continueAtOnce = !waiting.contains(menuid);
    o.secondLabel = QStringLiteral("SELECT GODOWN");
    o.secondCursor = QStringLiteral("gdwnlistSlc");
    o.secondSql = QStringLiteral("SELECT name, id FROM mgdwn WHERE isfolding = 0 ORDER BY name");
    o.secondShown = godownTask(subtype);
    // The order counts: continueWith reads the first group as option(0) and the second as
    // option(1). Each is tied to its own case, menu "foldreg" or subtype "FGR".
    o.groups = {{QStringLiteral("optfoldstock"),
                 {QStringLiteral("Opening Stock of Lumps"), QStringLiteral("Finish/Packing Folding Register")}, 2,
                 menuid == u"foldreg"},
                {QStringLiteral("optrecissue"), {QStringLiteral("Goods Receive"), QStringLiteral("Goods Issue")}, 1,
                 subtype == u"FGR"}};
    return o;
}

} // namespace

invbkslc::invbkslc(QWidget* parent) : BookSelectScreen(invOptions(), parent)
{
    HandOver& h = handover();
    // Must be copied now: continueWith puts the id of the chosen book into bkcode21, and the code
    // that selects the books would be lost.
    m_code = h.bkcode21.trimmed();
    m_subtype = h.bksub.trimmed();
    m_menuid = h.menuid1.trimmed();
    if (m_subtype == u"SCR" || m_subtype == u"SCD") m_nongst = h.NonGst1;
    // bookSql filters by fltrstr, so this has to be set before the book list is read.
    h.fltrstr = m_code;
    h.bksubtyp = m_subtype;
}

// Takes either the active or the inactive books of the code; menu "pchallan" is further limited to
// a bktype of 2 or more. All three values go in by one arg call, so a percent sign in the code is
// not taken for a placeholder.
QString invbkslc::bookSql(bool inactive) const
{
    return QStringLiteral("SELECT name, id, bktype, chtoinvtyp, newposting FROM mbook WHERE book = %1 AND inactive = %2%3 "
                          "ORDER BY name")
        .arg(sqlq(handover().fltrstr), inactive ? QStringLiteral("1") : QStringLiteral("0"),
             m_menuid == u"pchallan" ? QStringLiteral(" AND bktype >= 2") : QString());
}

// Fills the hand-over completely before runBookRule, because the screen opened there takes its
// values from it.
void invbkslc::continueWith(qint64 book)
{
    HandOver& h = handover();
    const int bktype = int(chosenNumber(QStringLiteral("bktype")));
    const int newposting = int(chosenNumber(QStringLiteral("newposting")));
    // The menu's own values again: a list opened earlier in this visit may have changed them.
    h.bkcode21 = tin(Decimal(book));
    h.bksub = m_subtype;
    h.menuid1 = m_menuid;
    h.autogen21 = 0;
    h.BkType1 = bktype;
    h.NewPosting1 = newposting;
    // Other menus get 0, so a godown left from an earlier screen cannot carry over.
    h.GdwnCode21 = godownMenu(m_menuid) ? secondChoice() : 0;
    h.FoldStockTyp1 = option(0);
    h.FoldRectyp1 = option(1);
    // Only these two menus restore the note series kept by the constructor; for others NonGst1
    // stays as it is.
    if (m_menuid == u"drndealer" || m_menuid == u"crdrdealer") h.NonGst1 = m_nongst;

    BookFacts f;
    f.busstype = ctx().busstype;
    f.menuid = m_menuid;
    f.subtype = m_subtype;
    f.bktype = bktype;
    // A newposting of 1 selects the new method; any other number counts as the old one.
    f.newMethod = newposting == 1;
    f.chtoinvtyp = int(chosenNumber(QStringLiteral("chtoinvtyp")));
    f.bookName = chosenColumn(QStringLiteral("name")).toString();
    // The rules see the facts only, not the screen; what they return is kept in m_lastOpened.
    m_lastOpened = runBookRule(invBookRules(), f);
}

// ---- cloth stock entries ----

namespace {

// There is no box for inactive books here, and the second list is always shown, as the stage is
// required.
BookSelectScreen::Options cseOptions()
{
    BookSelectScreen::Options o;
    o.objectName = QStringLiteral("invbkslc_cse_job");
    o.bookCursor = QStringLiteral("invbklst");
    o.kindCaption = QStringLiteral("Cloth Stock Entries");
    o.inactiveBox = false;
    o.continueAtOnce = false;
    o.continueEnabled = true;
    o.secondLabel = QStringLiteral("SELECT STAGE");
    o.secondCursor = QStringLiteral("stagelistSlc");
    o.secondSql = QStringLiteral("SELECT name, id FROM mstkstag ORDER BY name");
    o.secondShown = true;
    return o;
}

} // namespace

invbkslc_cse_job::invbkslc_cse_job(QWidget* parent) : BookSelectScreen(cseOptions(), parent)
{
    HandOver& h = handover();
    m_code = h.bkcode21.trimmed();
    m_subtype = h.bksub.trimmed();
    m_menuid = h.menuid1.trimmed();
    h.fltrstr = m_code;
    h.bksubtyp = m_subtype;
}

// The inactive flag is ignored, so books of both states are listed. Only bktype is read besides
// name and id, and continueWith asks for no other column.
QString invbkslc_cse_job::bookSql(bool) const
{
    return QStringLiteral("SELECT name, id, bktype FROM mbook WHERE book = %1 ORDER BY name").arg(sqlq(handover().fltrstr));
}

void invbkslc_cse_job::continueWith(qint64 book)
{
    const qint64 stage = secondChoice();
    // 0 means that no stage was chosen. The return comes before the hand-over is touched, so the
    // user can pick one and continue.
    if (stage == 0) {
        msg::error(QStringLiteral("No Stock Stage selected, please check"));
        return;
    }
    HandOver& h = handover();
    h.Id_mStage1 = stage;
    h.bkcode21 = tin(Decimal(book));
    h.BkType1 = int(chosenNumber(QStringLiteral("bktype")));
    h.autogen21 = 0;
    h.bksub = m_subtype;
    h.menuid1 = m_menuid;
    BookFacts f;
    f.busstype = ctx().busstype;
    f.menuid = m_menuid;
    f.subtype = m_subtype;
    f.bktype = h.BkType1;
    runBookRule(invBookRules(), f);
}

// ---- note series ----

invshow_crdrentmode::invshow_crdrentmode(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("invshow_crdrentmode"));
    setWindowTitle(QStringLiteral("Credit/Debit Note"));
    // With customized hints and only the title asked for, the title bar has no close button; the
    // dialog is left by its own buttons or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* gst = new btn(QStringLiteral("cmdgst"), this, QStringLiteral("&GST"));
    auto* nongst = new btn(QStringLiteral("cmdnongst"), this, QStringLiteral("&Non-GST"));
    auto* exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    connect(gst, &QPushButton::clicked, this, [this] { choose(0); });
    connect(nongst, &QPushButton::clicked, this, [this] { choose(1); });
    // Exit accepts just as choose does, so the dialog's result does not tell whether a series was
    // chosen.
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    for (btn* b : {gst, nongst, exit}) {
        b->setMinimumWidth(110);
        row->addWidget(b);
    }
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new lbl(QStringLiteral("lblseries"), this, QStringLiteral("SELECT NOTE SERIES")));
    lay->addLayout(row);
}

// 0 stands for GST and 1 for Non-GST. The value is set before runScreen because the constructor of
// invbkslc reads it for the note subtypes; this dialog closes once that call returns.
void invshow_crdrentmode::choose(int nongst)
{
    handover().NonGst1 = nongst;
    runScreen(QStringLiteral("forms\\inv\\invbkslc"));
    accept();
}

// ---- registration ----

void registerInvScreens()
{
    registerScreen(QStringLiteral("forms\\inv\\invbkslc"), [] { return std::make_unique<invbkslc>(); });
    registerScreen(QStringLiteral("forms\\inv\\invbkslc_cse_job"), [] { return std::make_unique<invbkslc_cse_job>(); });
    registerScreen(QStringLiteral("forms\\inv\\invshow_crdrentmode"), [] { return std::make_unique<invshow_crdrentmode>(); });
}
