#include "duechallantoinv.h"
#include "challan2inv.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "policies.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

const QString kChallans = S("tmpChFll");
const QString kParties = S("tmpMasList");
const QString kTransport = S("invtptdisp");
const QString kAgents = S("invagtdisp");
const QString kProforma = S("performaBookList");
const QString kView = S("duechl_view");
const char* const kZavError2 = "ZAV::Error";

Connection* company() { return Connection::get(ctx().compcn); }
qint64 branch() { return ctx().branchcode.trimmed().toLongLong(); }

Decimal num(const txt* b) { return numOf(b->value()); }
void setNum(txt* b, const Decimal& d) { b->setValue(QVariant::fromValue(d)); }

// The item-limit text: the limit in three places, asterisks beyond them.
QString itemLimitText(int limit)
{
    const QString n = limit > 999 ? S("***") : QString::number(limit).rightJustified(3, u' ');
    return S("Invoice Item Limit Exceeds.....") + QString(16, u' ') + S("\n\nAllowed Items are ") + n + u'\n';
}

} // namespace

duechallantoinv::duechallantoinv(QWidget* parent) : ChallanTickScreen(parent, kChallans, kParties, kView)
{
    setObjectName(S("duechallantoinv"));
    setWindowTitle(S("Due Challan List"));
    plainModalScreen(this);
    auto* top = new QVBoxLayout(this);
    QLabel* heading = screenHeading(S("Due Challan List"), this);
    top->addWidget(heading);

    // Head: party, number, date, proforma choice.
    auto* head = new QGridLayout;
    pairGridSpacing(head);
    masList = entryLookup(this, S("masList"), kParties, S("SELECT name, add1, city, id FROM mas WHERE 1 = 0"), {}, 3, S("220,200,120"));
    masList->onInitproc = [this] {
        readParties();
        masList->source = kParties;
        masList->cols = 3;
        masList->colwidth = S("220,200,120");
        masList->setSourcetype(2);
    };
    masList->onLeave = [this] { partyChosen(lookupId(masList)); };
    lblName = new QLabel(S("Challan List"), this);
    lblName->setObjectName(S("lblName"));
    invNo = new txt(S("invNo"), this, txt::Type::Number);
    invNo->setDecimals(0);
    invNo->setNumberRule(10, false);
    invNo->setMaxLength(10);
    invDate = new txt(S("invDate"), this, txt::Type::Date);
    pchallan = new QCheckBox(S("To Performa &Challan"), this);
    pchallan->setObjectName(S("pchallan"));
    performaBookList = entryLookup(this, S("performaBookList"), kProforma,
                                   S("SELECT name, id, itemlmt FROM mbook WHERE book = 'SHI' ORDER BY name"));
    performaBookList->setEnabled(false);
    performaBookList->onLeave = [this] { proformaBookLeft(); };
    addPair(head, 0, 0, new QLabel(S("Select Party"), this), masList);
    head->addWidget(lblName, 0, pairCaptionColumn(1), 1, 5);
    addPair(head, 1, 0, new QLabel(S("Invoice No."), this), invNo);
    addPair(head, 1, 1, new QLabel(S("Invoice Date"), this), invDate);
    head->addWidget(pchallan, 1, pairCaptionColumn(2));
    head->addWidget(performaBookList, 1, pairFieldColumn(2));
    head->setColumnStretch(pairFieldColumn(2) + 2, 1);
    top->addLayout(head);

    // The challan list beside the footer.
    auto* middle = new QHBoxLayout;
    auto* listSide = new QVBoxLayout;
    chitdesp = new clist(S("chitdesp"), this);
    chitdesp->setTitle(S("Pending Challan/Inv (PRESS F6 TO ACCESS)"));
    chitdesp->setColnos(4);
    chitdesp->setColhdng(S("ChallanNo,Date,Amount,Select"));
    chitdesp->setColwdth(S("120,100,130,60"));
    chitdesp->setMinimumWidth(440);
    chitdesp->list1()->installEventFilter(this);
    connect(chitdesp->list1(), &lst::interactiveChange, this, [this] { gather(); });
    listSide->addWidget(chitdesp, 1);
    auto* count = new QHBoxLayout;
    totbales = new QLabel(S("0"), this);
    totbales->setObjectName(S("totbales"));
    count->addWidget(new QLabel(S("Total Count"), this));
    count->addWidget(totbales);
    count->addStretch(1);
    listSide->addLayout(count);
    middle->addLayout(listSide, 1);

    auto* saldtl = new QGroupBox(this);
    saldtl->setObjectName(S("saldtl"));
    auto* fg = new QGridLayout(saldtl);
    pairGridSpacing(fg, 3);
    int at = 0;
    auto amount = [&](const char* name, const char* caption, bool typed) {
        auto* b = new txt(QLatin1String(name), saldtl, txt::Type::Number);
        b->setDecimals(2);
        b->setMinimumWidth(110);
        if (!typed) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        addPair(fg, at / 2, at % 2, new QLabel(QLatin1String(caption), saldtl), b);
        ++at;
        return b;
    };
    amt = amount("amt", "Amount", false);
    lstamt = amount("lstamt", "VAT/TAX", false);
    sst = amount("sst", "SST", true);
    onprcnt = amount("onprcnt", "On %", true);
    onprcnt->setNumberRule(2, false);   // 99.99
    onamt = amount("onamt", "On Amount", true);
    forAmt = amount("for", "FOR", true);
    less = amount("less", "Other Less", true);
    tpthan = amount("tpthan", "TP Less", false);
    fret = amount("fret", "Freight", true);
    insu = amount("insu", "Insurance", true);
    postag = amount("postag", "Forwad/Post", true);
    addamt = amount("addamt", "Other Add", true);
    totless = amount("totless", "Tot.Less", false);
    totadd = amount("totadd", "Tot.Add", false);
    roff = amount("roff", "R/off", false);
    netamt = amount("netamt", "Net Amount", false);
    netamt->setValueType(txt::Type::Text);   // 99,99,99,999
    netamt->setAlignment(Qt::AlignRight);
    middle->addWidget(saldtl);
    top->addLayout(middle, 1);

    // L.R. details.
    auto* lrdtl = new QGroupBox(S("L.R. Details"), this);
    lrdtl->setObjectName(S("lrdtl"));
    auto* lg = new QGridLayout(lrdtl);
    pairGridSpacing(lg, 3);
    tptdisp = entryLookup(lrdtl, S("tptdisp"), kTransport, S("SELECT name, id, iginins, istptcopy FROM mtpt ORDER BY name"), S("tpt"));
    agtdisp = entryLookup(lrdtl, S("agtdisp"), kAgents, S("SELECT name, id FROM magt ORDER BY name"));
    int n = 0;
    auto lr = [&](const char* name, const char* caption, txt::Type t) {
        auto* b = new txt(QLatin1String(name), lrdtl, t);
        addPair(lg, n / 4, n % 4, new QLabel(QLatin1String(caption), lrdtl), b);
        ++n;
        return b;
    };
    addPair(lg, 0, 0, new QLabel(S("Through"), lrdtl), tptdisp);
    addPair(lg, 0, 1, new QLabel(S("Agent"), lrdtl), agtdisp);
    n = 2;
    nobales = lr("nobales", "No.Bales", txt::Type::Number);
    nobales->setDecimals(0);
    grno = lr("grno", "L.R.No.", txt::Type::Text);
    grdt = lr("grdt", "Date", txt::Type::Date);
    station = lr("station", "Station", txt::Type::Text);
    station->setMaxLength(40);
    connect(station, &QLineEdit::textEdited, station, [this](const QString& t) {
        const int at = station->cursorPosition();
        station->setText(t.toUpper());
        station->setCursorPosition(at);
    });
    remark = lr("remark", "Remark", txt::Type::Text);
    remarkb = lr("remarkb", "Remark", txt::Type::Text);
    ordno = lr("ordno", "Order No", txt::Type::Text);
    orddt = lr("orddt", "Order Date", txt::Type::Date);
    confno = lr("confno", "Conf No", txt::Type::Text);
    confdt = lr("confdt", "Conf Date", txt::Type::Date);
    weightpcs = lr("weightpcs", "Appx.Weight", txt::Type::Number);
    weightpcs->setDecimals(3);
    tptfret = lr("tptfret", "Freight", txt::Type::Number);
    tptfret->setDecimals(2);
    policyn = lr("policyn", "Policy", txt::Type::Text);
    for (txt* d : {grdt, orddt, confdt}) d->datecheck = false;
    top->addWidget(lrdtl);

    auto* foot = new QHBoxLayout;
    istptcopy = new QCheckBox(S("Transport Copy Require"), this);
    istptcopy->setObjectName(S("istptcopy"));
    issepbale = new QCheckBox(S("Seprate L.R. of Each Bale"), this);
    issepbale->setObjectName(S("issepbale"));
    issepbale->setVisible(false);
    cmdadd = new QPushButton(S("&Add to Invoice"), this);
    cmdadd->setObjectName(S("cmdadd"));
    cmdexit = new QPushButton(S("E&xit"), this);
    cmdexit->setObjectName(S("cmdexit"));
    for (QPushButton* b : {cmdadd, cmdexit}) b->setAutoDefault(false);
    foot->addWidget(istptcopy);
    foot->addWidget(issepbale);
    foot->addStretch(1);
    foot->addWidget(cmdadd);
    foot->addWidget(cmdexit);
    top->addLayout(foot);

    // Recalculation after the typed boxes; On % and the two lists when left.
    for (txt* b : {sst, onamt, forAmt, less, fret, insu, postag, nobales, grno, grdt, station, remark, remarkb, ordno, orddt,
                   confno, confdt, weightpcs, tptfret, policyn})
        connect(b, &QLineEdit::editingFinished, this, [this] { recalc(); });
    for (txt* b : {onprcnt, addamt}) b->onLostevent = [this] { recalc(); };
    tptdisp->onLeave = [this] { recalc(); };
    agtdisp->onLeave = [this] { recalc(); };
    connect(istptcopy, &QCheckBox::toggled, issepbale, &QWidget::setVisible);
    connect(pchallan, &QCheckBox::clicked, this, [this](bool on) { proformaToggled(on); });
    connect(cmdadd, &QPushButton::clicked, this, [this] { addToInvoice(); });
    connect(cmdexit, &QPushButton::clicked, this, &duechallantoinv::cmdExit);
    resize(1360, 700);
}

QString duechallantoinv::targetHeader() const { return m_pcselect ? S("tshih") : S("tslsh"); }

qint64 duechallantoinv::targetBook() const { return m_pcselect ? lookupId(performaBookList) : m_book; }

void duechallantoinv::Load()
{
    const HandOver& h = handover();
    m_book = h.bkcode21.trimmed().toLongLong();
    m_menuid = h.menuid1;
    m_pcselect = false;
    Connection* c = company();
    m_policyno.clear();
    if (c && c->scalar(S("SELECT IFNULL(iginins, 0) FROM mbook WHERE id = %1").arg(idText(m_book))).toInt() == 0)
        m_policyno = c->scalar(S("SELECT policyno FROM tinsur WHERE active = 1 ORDER BY uid LIMIT 1")).toString().trimmed();
    for (dropdownlst* d : {tptdisp, agtdisp, performaBookList})
        if (d->onInitproc) d->onInitproc();
    refresh();
}

void duechallantoinv::readPending()
{
    const QDate end = getCurFynYear(today()).endcuryrdt;
    // Ascending challan id: the last ticked challan, the order of the bill's numbers and lines.
    const QString sql = S("SELECT h.*, ' ' AS tik FROM topenh h WHERE h.id_mbook = %1 AND h.id_mbrnch = %2 AND h.uid_buid = 0 "
                          "AND h.iscancel = 0 AND h.issettel = 0 AND IFNULL(h.is_stock, 0) IN (0, 2) AND h.`date` <= %3 ORDER BY h.uid")
                            .arg(idText(m_book), idText(branch()), sqlq(dtos(end)));
    ChallanTickScreen::readPending(sql);
}

void duechallantoinv::readParties()
{
    Connection* c = company();
    const QDate end = getCurFynYear(today()).endcuryrdt;
    const QString sql = S("SELECT m.name, m.add1, m.city, m.id, IFNULL(m.iginins, 0) AS iginins, IFNULL(m.isseplr, 0) AS isseplr "
                          "FROM mas m WHERE m.id IN (SELECT h.id_mas FROM topenh h WHERE h.id_mbook = %1 AND h.id_mbrnch = %2 "
                          "AND h.uid_buid = 0 AND h.`date` <= %3) ORDER BY m.name, m.id")
                            .arg(idText(m_book), idText(branch()), sqlq(dtos(end)));
    if (c && c->query(sql, kParties) < 0) msg::serverError(c->lastError());
}

void duechallantoinv::refresh()
{
    pchallan->setChecked(m_pcselect);
    performaBookList->setEnabled(m_pcselect);
    readPending();
    setNum(nobales, Decimal(1));
    for (txt* t : {grno, station, ordno, confno, remark, remarkb}) t->setValue(QString());
    for (txt* b : {weightpcs, tptfret, sst, onprcnt, onamt, forAmt, less, fret, insu, postag, addamt}) setNum(b, Decimal());
    if (masList->onInitproc) masList->onInitproc();
    if (m_party > 0) masList->setSeleval(m_party);
    showChallans();
    getinvno(targetBook());
}

void duechallantoinv::getinvno(qint64 book)
{
    const NextBill n = nextBillOf(targetHeader(), book);
    if (!n.ok) {
        msg::serverError(n.error);
        return;
    }
    m_itemLimit = n.itemLimit;
    setNum(invNo, Decimal(n.number));
    invDate->setValue(n.date);
}

void duechallantoinv::partyChosen(qint64 party)
{
    m_party = party;
    ResultSet* p = rs(kParties);
    QString name;
    m_partyNoInsurance = false;
    for (int i = 1; p && i <= p->rowCount(); ++i)
        if (p->valueAt(i, S("id")).toLongLong() == party) {
            name = p->valueAt(i, S("name")).toString().trimmed();
            issepbale->setChecked(p->valueAt(i, S("isseplr")).toInt() == 1);
            m_partyNoInsurance = p->valueAt(i, S("iginins")).toInt() == 1;
        }
    if (ResultSet* r = rs(kChallans))
        for (int i = 1; i <= r->rowCount(); ++i) {
            r->go(i);
            r->setValue(S("tik"), S(" "));
        }
    showChallans();
    lblName->setText(S("Party Name : ") + name);
}

void duechallantoinv::showChallans()
{
    // The date as DD/MM/YYYY.
    const QString sql = S("SELECT psno, substr(`date`, 7, 2) || '/' || substr(`date`, 5, 2) || '/' || substr(`date`, 1, 4) AS shown, "
                          "netamt, tik, uid FROM %1 WHERE id_mas = %2 AND id_mbook = %3 AND uid_buid = 0 ORDER BY CAST(psno AS TEXT)")
                            .arg(kChallans, idText(m_party), idText(m_book));
    totbales->setText(QString::number(listChallans(sql, {120, 100, 130, 60})));
}

void duechallantoinv::tick(int row)
{
    ResultSet* v = rs(kView);
    ResultSet* all = rs(kChallans);
    if (!v || !all || row < 0 || row >= v->rowCount()) return;
    const qint64 uid = v->valueAt(row + 1, S("uid")).toLongLong();
    int at = 0;
    for (int i = 1; i <= all->rowCount() && !at; ++i)
        if (all->valueAt(i, S("uid")).toLongLong() == uid) at = i;
    if (!at) return;
    all->go(at);
    const bool select = all->text(S("tik")).trimmed() != u"#";
    all->setValue(S("tik"), select ? S("#") : S(" "));
    const QVector<qint64> ticked = tickedChallans(kChallans, m_party);
    if (select && m_itemLimit != 0 && !ticked.isEmpty()) {
        QStringList ids;
        for (qint64 id : ticked) ids << idText(id);
        Connection* c = company();
        const qint64 lines = c ? c->scalar(S("SELECT COUNT(*) FROM topenl WHERE uid IN (%1)").arg(ids.join(u','))).toLongLong() : 0;
        if (lines > m_itemLimit) {
            all->go(at);
            all->setValue(S("tik"), S(" "));
            v->go(row + 1);
            v->setValue(S("tik"), S(" "));
            chitdesp->list1()->requery();
            chitdesp->list1()->setCurrentRow(row);
            gather();
            msg::error(itemLimitText(m_itemLimit), QLatin1String(kZavError2));
            return;
        }
    }
    v->go(row + 1);
    v->setValue(S("tik"), select ? S("#") : S(" "));
    chitdesp->list1()->requery();
    chitdesp->list1()->setCurrentRow(row);
    gather();
}

void duechallantoinv::gather()
{
    ResultSet* all = rs(kChallans);
    if (!all) return;
    const char* const sums[][2] = {{"sst", "sst"}, {"onamt", "onamt"}, {"for", "for"}, {"less", "less"}, {"fret", "fret"},
                                   {"insu", "insu"}, {"tpthan", "tpthan"}, {"postag", "postag"}, {"addamt", "addamt"},
                                   {"amt", "amt"}, {"lstamt", "lstamt"}, {"tptfret", "tptfret"}, {"weightpcs", "weightpcs"},
                                   {"nobales", "nobales"}};
    txt* const boxes[] = {sst, onamt, forAmt, less, fret, insu, tpthan, postag, addamt, amt, lstamt, tptfret, weightpcs, nobales};
    Decimal total[std::size(boxes)];
    int last = 0, count = 0;
    for (int i = 1; i <= all->rowCount(); ++i) {
        all->go(i);
        if (all->text(S("tik")).trimmed() != u"#" || all->integer(S("id_mas")) != m_party) continue;
        for (size_t k = 0; k < std::size(boxes); ++k) total[k] += all->num(QLatin1String(sums[k][1]));
        last = i;
        ++count;
    }
    for (size_t k = 0; k < std::size(boxes); ++k) setNum(boxes[k], total[k]);
    if (last) {
        all->go(last);
        ordno->setValue(all->text(S("ordno")).trimmed());
        confno->setValue(all->text(S("confno")).trimmed());
        const auto dateOf = [&](const char* col) {
            const QDate d = all->valueAt(last, QLatin1String(col)).toDate();
            return d.isValid() ? d : QDate(1990, 1, 1);
        };
        orddt->setValue(dateOf("orddt"));
        confdt->setValue(dateOf("confdt"));
        station->setValue(all->text(S("station")).trimmed());
        agtdisp->setSeleval(all->integer(S("id_magt")));
        tptdisp->setSeleval(all->integer(S("id_mtpt")));
    }
    const QDate lr = grdt->value().toDate();
    if (!lr.isValid() || lr == QDate(1990, 1, 1)) grdt->setValue(invDate->value().toDate());
    istptcopy->setChecked(lookupValue(tptdisp, S("istptcopy")).toInt() == 1);
    showTotals();
    policyRule();
    cmdadd->setEnabled(count > 0);
}

// Tot.Add, Tot.Less, the rupee rounding and the net from the boxes.
void duechallantoinv::showTotals()
{
    const Decimal add = num(fret) + num(insu) + num(postag) + num(addamt);
    const Decimal lessTotal = num(sst) + num(onamt) + num(forAmt) + num(less) + num(tpthan);
    const Decimal net = num(amt) + num(lstamt) - lessTotal + add;
    const Decimal r = net.rounded(0) - net;
    setNum(totadd, add);
    setNum(totless, lessTotal);
    setNum(roff, r);
    netamt->setText(indianGrouped(net + r, 0));
}

void duechallantoinv::recalc()
{
    setNum(onamt, (num(amt) * num(onprcnt) / Decimal(100)).rounded(2));
    showTotals();
    policyRule();
}

void duechallantoinv::policyRule()
{
    PolicyFacts f;
    f.transportIgnores = lookupValue(tptdisp, S("iginins")).toInt() == 1;
    f.partyIgnores = m_partyNoInsurance;
    f.activePolicy = m_policyno;
    policyn->setValue(::policyRule(PolicyUse::SlipFromOrder, f, policyn->text()));
}

void duechallantoinv::proformaToggled(bool on)
{
    m_pcselect = on;
    pchallan->setChecked(on);
    performaBookList->setEnabled(on);
    if (on) {
        performaBookList->setFocus();
        return;
    }
    getinvno(m_book);
}

void duechallantoinv::proformaBookLeft()
{
    if (!pchallan->isChecked()) return;
    getinvno(lookupId(performaBookList));
}

bool duechallantoinv::addToInvoice()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return false;
    const qint64 book = targetBook();
    if (m_pcselect && book <= 0) {
        msg::error(S("Error in Performa Book List"), QLatin1String(kZavError2));
        return false;
    }
    const QDate date = invDate->value().toDate();
    if (!date.isValid() || date < ctx().dtbegfyr || date > ctx().dtendfyr) {
        msg::error(S("Invoice Date is not valid, Please Check!!"), QLatin1String(kZavError2));
        invDate->setFocus();
        return false;
    }
    if (tickedChallans(kChallans, m_party).isEmpty()) {
        msg::error(S("No Challan Selected, Please Check!!"), QLatin1String(kZavError2));
        return false;
    }
    const QString number = num(invNo).toString(0);
    QString lastNo;
    QDate lastDate;
    bool backDateAccepted = false;
    if (lastBillOf(targetHeader(), book, &lastNo, &lastDate) && backDated(number, date, lastNo, lastDate)) {
        if (!msg::confirm(S("Bill No not acceptable in back date entry"), msg::kError, true)) {
            invNo->setFocus();
            return false;
        }
        backDateAccepted = true;
    }
    Connection* c = company();
    if (c && c->scalar(S("SELECT 1 FROM %1 WHERE id_mbook = %2 AND id_mbrnch = %3 AND `date` BETWEEN %4 AND %5 AND TRIM(bn) = %6 LIMIT 1")
                           .arg(targetHeader(), idText(book), idText(branch()), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)),
                                sqlq(number)))
                 .isValid()) {
        msg::error(S("Duplicate Bill No."), msg::kError);
        invNo->setFocus();
        return false;
    }
    Challan2Inv in;
    in.workingSet = kChallans;
    in.party = m_party;
    in.number = number.rightJustified(10, u' ');
    in.date = date;
    in.book = book;
    in.subtype = m_pcselect ? S("SHI") : S("SLI");
    in.backDateAccepted = backDateAccepted;
    in.sst = num(sst);
    in.onprcnt = num(onprcnt);
    in.onamt = num(onamt);
    in.forAmt = num(forAmt);
    in.less = num(less);
    in.tpthan = num(tpthan);
    in.fret = num(fret);
    in.insu = num(insu);
    in.postag = num(postag);
    in.addamt = num(addamt);
    in.amt = num(amt);
    in.lstamt = num(lstamt);
    in.roamt = num(roff);
    in.netamt = numOf(netamt->text().remove(u','));
    in.transport = lookupId(tptdisp);
    in.agent = lookupId(agtdisp);
    in.nobales = num(nobales);
    in.grno = grno->text().trimmed();
    in.grdt = grdt->value().toDate();
    in.remark = remark->text().trimmed();
    in.remarkb = remarkb->text().trimmed();
    in.ordno = ordno->text().trimmed();
    in.orddt = orddt->value().toDate();
    in.confno = confno->text().trimmed();
    in.confdt = confdt->value().toDate();
    in.policyn = policyn->text().trimmed();
    in.weightpcs = num(weightpcs);
    in.tptfret = num(tptfret);
    in.station = station->text().trimmed();
    in.isseplr = issepbale->isChecked();
    in.istptcopy = istptcopy->isChecked();
    int exeQry = 1;
    const Challan2InvResult r = smChallan2Inv(in, exeQry);
    // The failure has been shown; the screen reads the challans again either way.
    refresh();
    const bool made = r.ok && exeQry > 0;
    if (made) {
        // Nothing of the billed challans stays: their totals and bales go with them.
        gather();
        setNum(nobales, Decimal(1));
        msg::info(S("Invoice %1 made").arg(r.number.trimmed()));
    }
    masList->setFocus();
    return made;
}

void registerDueChallanToInvScreen()
{
    const auto make = []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<duechallantoinv>();
        s->Load();
        return s;
    };
    registerScreen(S("forms\\inv\\duechallantoinv"), make);
    // The challan-to-invoice screens of the other methods bill through this one.
    for (const char* m : {"forms\\inv\\duechallantoinv_2", "forms\\inv\\duechallantoinv_new_trading",
                          "forms\\inv\\duechallantoinv_maswise_bulkgen", "forms\\inv\\duechallantoinv_maswise_bulkgen_sel_book",
                          "forms\\inv\\duechallantoinv_maswise_bulkgen_cost"})
        registerScreenAlias(QLatin1String(m), S("forms\\inv\\duechallantoinv"));
}
