/*
 * Enters one deductee's line of a TDS challan, by ticking the deductee's bills or by typing the
 * amounts. Load takes the hand-over and fills the boxes; buildBills reads the bills into a local
 * result set, which the tick list shows and the other bill methods read back by name. Ticks live
 * in that set alone until cmdsave passes the ticked ids to saveTdsChallanLine with the boxes. With
 * no bill ticked, billsLeft and rateLeft supply the rate and the TDS. m_line tells a new line (0)
 * from a stored one and must be set before the bills are read.
 */
#include "tdsshowlnadd.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "tdsshowadd.h"
#include "txt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Names of the local result sets behind the bill list and the two lookups. The sets are found by
// name, not through the object, so the destructor has to release them.
const QString kBills = QStringLiteral("tmpTDSLAlia");
const QString kParties = QStringLiteral("tdsmasdisp");
const QString kContras = QStringLiteral("tdscontradisp");
// A ticked bill holds this mark in tik, an unticked one a blank. buildBills writes the same mark
// as a literal in its SQL, so the two must change together.
const QString kTick = QStringLiteral("#");
const QString kErrorTitle = QStringLiteral("ZAV::Error");

Connection* company() { return Connection::get(ctx().compcn); }

// The shown columns in order. The widths and headings in the constructor match them by position,
// so a new field needs an entry in each. The query also fetches euid and tdsrt, used for saving
// and for the rate.
const char* const kBillFields[] = {"bn", "billamt", "bdate", "tdsamt", "tdssamt", "cess", "tdstot", "tik"};

} // namespace

tdsshowlnadd::tdsshowlnadd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tdsshowlnadd"));
    plainModalScreen(this);
    setWindowTitle(QStringLiteral("TDS Challan"));
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    pairGridSpacing(g);
    top->addLayout(g);
    int row = 0;
    auto caption = [this](const char* c) { return new QLabel(QLatin1String(c), this); };
    partyList = entryLookup(this, QStringLiteral("lstmas"), kParties,
                            QStringLiteral("SELECT m.name, m.city, m.id FROM mas m JOIN mastds t ON t.id_mas = m.id ORDER BY m.name"), {}, 2,
                            QStringLiteral("220,120"));
    addPair(g, row++, 0, caption("Select A/c"), partyList, 2);

    bills = new clist(QStringLiteral("clist"), this);
    bills->setTitle(QStringLiteral("Bills"));
    bills->setColnos(int(std::size(kBillFields)));
    bills->setColwdth(QStringLiteral("90,90,80,80,60,60,80,20"));
    bills->setColhdng(QStringLiteral("Bill,Amount,Date,TDS,Srch,Cess,Total TDS,Sel"));
    bills->setMinimumHeight(180);
    bills->list1()->installEventFilter(this);
    top->addWidget(bills, 1);

    auto* f = new QGridLayout;
    pairGridSpacing(f);
    top->addLayout(f);
    auto number = [this](const char* name, int digits, int decimals) {
        auto* b = new txt(QLatin1String(name), this, txt::Type::Number);
        b->setDecimals(decimals);
        b->setNumberRule(digits, false);
        return b;
    };
    rateBox = number("txttdsrate", 2, 2);
    creditBox = number("txtcramt", 10, 2);
    crDateBox = new txt(QStringLiteral("txtcrdate"), this, txt::Type::Date);
    tdsBox = number("txttdsamt", 7, 2);
    cessBox = number("txtcess", 7, 2);
    surchargeBox = number("txtsurcharge", 7, 2);
    interestBox = number("txtinterest", 7, 2);
    penaltyBox = number("txtpenalty", 7, 2);
    otherBox = number("txtother", 7, 2);
    remarkBox = new txt(QStringLiteral("txtremark"), this);
    remarkBox->setMaxLength(1);
    const std::pair<const char*, QWidget*> boxes[] = {{"TDS Rate", rateBox},     {"Credit Amt", creditBox},     {"Cr. Date", crDateBox},
                                                      {"TDS Amt", tdsBox},       {"E.Cess Amt", cessBox},       {"Surcharge", surchargeBox},
                                                      {"Interest Amt", interestBox}, {"Penalty", penaltyBox}, {"Other Amt", otherBox},
                                                      {"Remark", remarkBox}};
    int i = 0;
    for (const auto& [c, w] : boxes) {
        addPair(f, i / 3, i % 3, caption(c), w);
        ++i;
    }
    contraBox = new QCheckBox(QStringLiteral("Post Contra Dr A/c"), this);
    contraBox->setObjectName(QStringLiteral("chkcontra"));
    contraList = entryLookup(this, QStringLiteral("lstcontra"), kContras, QStringLiteral("SELECT name, city, id FROM mas ORDER BY name"), {}, 2,
                             QStringLiteral("220,120"));
    contraRemBox = new txt(QStringLiteral("txtconrem"), this);
    contraRemBox->setMaxLength(10);
    auto* contraRow = new QHBoxLayout;
    contraRow->addWidget(contraBox);
    contraRow->addWidget(contraList);
    m_contraRemCaption = caption("Contra Short Remark");
    contraRow->addWidget(m_contraRemCaption);
    contraRow->addWidget(contraRemBox);
    contraRow->addStretch(1);
    top->addLayout(contraRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnSave->setObjectName(QStringLiteral("cmdsave"));
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnExit->setObjectName(QStringLiteral("cmdexit"));
    for (QPushButton* b : {btnSave, btnExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);

    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(contraBox, &QCheckBox::toggled, this, [this](bool on) { showContra(on); });
    partyList->onLeave = [this] { buildBills(); };
    rateBox->onLostevent = [this] { rateLeft(); };
    // textEdited fires for typing but not for setText, so the upper-casing below doesn't call this
    // again, and a remark loaded from a stored line goes untested until cmdsave.
    connect(remarkBox, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString up = t.toUpper();
        if (!up.isEmpty() && up != u"A" && up != u"B") {
            remarkBox->clear();
            msg::waitNotice(kTdsRemarkText, 5000);
            return;
        }
        if (up != t) remarkBox->setText(up);
    });
    showContra(false);
    resize(820, 560);
}

tdsshowlnadd::~tdsshowlnadd()
{
    for (const QString& n : {kBills, kParties, kContras}) local::unUSE(n);
}

bool tdsshowlnadd::Load()
{
    const HandOver& h = handover();
    m_challan = h.uid21;
    // clearLine below uses m_crDate for the date box and, through buildBills, m_line for the
    // bills, so both are set before it.
    m_line = h.addmode ? 0 : h.euid21;
    m_crDate = h.crDt21;
    m_host = h.callFromForm1;
    partyList->init();
    contraList->init();
    clearLine();
    if (m_line > 0) {
        Connection* c = company();
        bool found = false;
        qint64 who = 0, contraAccount = 0;
        // The numbers given to r below are positions in this SELECT. Without a connection found
        // stays false and the line is reported as not found.
        if (c)
            (void)c->forEachRow(QStringLiteral("SELECT cramt, crdate, tdsamt, surcharge, cess, penalty, other, tdsrate, remark, interest, "
                                               "iscontradr, id_masdr, conrem, id_mas FROM tdsl WHERE euid = %1")
                                    .arg(idText(m_line)),
                                [&](const RawRow& r) {
                                    found = true;
                                    putAmount(creditBox, r.decimal(0));
                                    crDateBox->setValue(c8tod(QString::fromUtf8(r.bytes(1)).trimmed()));
                                    putAmount(tdsBox, r.decimal(2));
                                    putAmount(surchargeBox, r.decimal(3));
                                    putAmount(cessBox, r.decimal(4));
                                    putAmount(penaltyBox, r.decimal(5));
                                    putAmount(otherBox, r.decimal(6));
                                    putAmount(rateBox, r.decimal(7));
                                    remarkBox->setText(QString::fromUtf8(r.bytes(8)).trimmed());
                                    putAmount(interestBox, r.decimal(9));
                                    contraBox->setChecked(r.integer(10) == 1);
                                    contraAccount = r.integer(11);
                                    contraRemBox->setText(QString::fromUtf8(r.bytes(12)).trimmed());
                                    who = r.integer(13);
                                });
        if (!found) {
            msg::error(QStringLiteral("Challan line not found"));
            return false;
        }
        // Choosing the deductee reads the bills but leaves the amount boxes alone, so the stored
        // figures stand even where they differ from the sum of the ticked bills. The deductee of a
        // stored line is then locked.
        chooseParty(who);
        partyList->setEnabled(false);
        if (contraAccount > 0) contraList->setSeleval(contraAccount);
        showContra(contraBox->isChecked());
    } else {
        partyList->setSeleval(0);
        buildBills();
        partyList->setFocus();
    }
    return true;
}

// Also reads the bills, for the deductee chosen at that moment, so a caller that wants the list
// without a deductee resets partyList first, as cmdsave does.
void tdsshowlnadd::clearLine()
{
    for (txt* b : {rateBox, creditBox, tdsBox, cessBox, surchargeBox, interestBox, penaltyBox, otherBox}) putAmount(b, Decimal());
    remarkBox->clear();
    crDateBox->setValue(c8tod(m_crDate));
    contraBox->setChecked(false);
    contraRemBox->clear();
    buildBills();
}

void tdsshowlnadd::showContra(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(contraList), static_cast<QWidget*>(contraRemBox), static_cast<QWidget*>(m_contraRemCaption)}) {
        w->setVisible(on);
        w->setEnabled(on);
    }
}

Decimal tdsshowlnadd::amount(const txt* b) const { return numOf(b->value()); }
void tdsshowlnadd::putAmount(txt* b, const Decimal& d) { b->setValue(QVariant::fromValue(d)); }

qint64 tdsshowlnadd::party() const { return lookupId(partyList); }

void tdsshowlnadd::chooseParty(qint64 id)
{
    partyList->setSeleval(id);
    buildBills();
}

// Lists the bills with a TDS total other than zero that are free (tdsch 0) or held by this line.
// With m_line 57, a bill with tdsch 1 and chuid 57 is listed and ticked, and one with chuid 60 is
// left out. With m_line 0 the tests on %2 > 0 fail, so only free bills come, unticked. Ticks not
// yet saved are lost in the new read.
void tdsshowlnadd::buildBills()
{
    const qint64 who = party();
    const QString line = idText(m_line);
    const QString sql =
        QStringLiteral("SELECT bn, billamt, DATE_FORMAT(bdate, '%d/%m/%Y') AS bdate, tdsamt, tdssamt, "
                       "IFNULL(tdseamt, 0) + IFNULL(tdshamt, 0) AS cess, tdstot, "
                       "IF(COALESCE(tdsch, 0) = 1 AND chuid = %2 AND %2 > 0, '#', ' ') AS tik, euid, tdsrt "
                       "FROM ttdsl WHERE id_mas = %1 AND COALESCE(tdstot, 0) <> 0 "
                       "AND (COALESCE(tdsch, 0) = 0 OR (%2 > 0 AND chuid = %2)) ORDER BY `date`, bn")
            .arg(idText(who), line);
    Connection* c = company();
    if (!c || c->query(sql, kBills) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return;
    }
    QStringList fields;
    for (const char* f : kBillFields) fields << QLatin1String(f);
    bills->list1()->setRowSource(kBills, fields);
    bills->list1()->requery();
    if (billCount() > 0) bills->list1()->setCurrentRow(0);
}

int tdsshowlnadd::billCount() const
{
    ResultSet* r = rs(kBills);
    return r ? r->rowCount() : 0;
}

QVector<qint64> tdsshowlnadd::tickedBills() const
{
    QVector<qint64> out;
    ResultSet* r = rs(kBills);
    for (int i = 1; r && i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("tik")).toString().trimmed() == kTick) out << r->valueAt(i, QStringLiteral("euid")).toLongLong();
    return out;
}

// Takes the grid's row, counted from 0, while the set counts from 1; a row outside the set is
// refused. The sums are worked again over the ticked bills: TDS of 100 and 250 gives 350,
// unticking the first gives 250, unticking both gives 0. The rate is that of the bill just
// toggled. Surcharge, interest, penalty and other stay as typed.
bool tdsshowlnadd::toggleBill(int row)
{
    ResultSet* r = rs(kBills);
    if (!r || row < 0 || row >= r->rowCount()) return false;
    r->go(row + 1);
    const bool ticked = r->text(QStringLiteral("tik")).trimmed() != kTick;
    r->setValue(QStringLiteral("tik"), ticked ? kTick : QStringLiteral(" "));
    const Decimal rate = numOf(r->value(QStringLiteral("tdsrt")));
    Decimal tds, cess, credit;
    for (int i = 1; i <= r->rowCount(); ++i) {
        if (r->valueAt(i, QStringLiteral("tik")).toString().trimmed() != kTick) continue;
        tds = tds + numOf(r->valueAt(i, QStringLiteral("tdsamt")));
        cess = cess + numOf(r->valueAt(i, QStringLiteral("cess")));
        credit = credit + numOf(r->valueAt(i, QStringLiteral("billamt")));
    }
    putAmount(tdsBox, tds);
    putAmount(cessBox, cess);
    putAmount(creditBox, credit);
    putAmount(rateBox, rate);
    bills->list1()->requery();
    bills->list1()->setCurrentRow(row);
    return true;
}

// With a bill ticked the rate from toggleBill stands. Otherwise the deductee's own rate from
// mastds goes into the box for rateLeft to use; if none is found the box keeps its value.
void tdsshowlnadd::billsLeft()
{
    if (!tickedBills().isEmpty()) return;
    Connection* c = company();
    const QVariant v = c ? c->scalar(QStringLiteral("SELECT tdsrate FROM mastds WHERE id_mas = %1").arg(idText(party()))) : QVariant();
    if (v.isValid()) putAmount(rateBox, numOf(v));
}

// With no bill ticked TDS is the credit amount times the rate, to two decimals: 50000 at 2 gives
// 1000.00, and 12345.67 at 1.5 gives 185.18505, kept as 185.19. With a bill ticked it stays the
// sum from toggleBill.
void tdsshowlnadd::rateLeft()
{
    if (!tickedBills().isEmpty()) return;
    putAmount(tdsBox, (amount(creditBox) * amount(rateBox) / Decimal(100)).rounded(2));
}

// A missing deductee, a wrong remark or a refused zero TDS stops the save before anything is
// written, with the cursor in the box concerned.
bool tdsshowlnadd::cmdsave()
{
    if (party() <= 0) {
        msg::error(QStringLiteral("Error in Party List"), kErrorTitle);
        partyList->setFocus();
        return false;
    }
    const QString remark = remarkBox->text().trimmed().toUpper();
    if (!remark.isEmpty() && remark != u"A" && remark != u"B") {
        msg::waitNotice(kTdsRemarkText, 5000);
        remarkBox->setFocus();
        return false;
    }
    if (amount(tdsBox).isZero() && !msg::confirm(QStringLiteral("TDS amount cant be Zero, Accept it "), kErrorTitle, true)) {
        tdsBox->setFocus();
        return false;
    }
    TdsChallanLine l;
    l.euid = m_line;
    l.uid = m_challan;
    l.party = party();
    l.cramt = amount(creditBox);
    const QDate cr = crDateBox->value().toDate();
    l.crdate = cr.isValid() ? dtos(cr) : QString();
    l.tdsamt = amount(tdsBox);
    l.surcharge = amount(surchargeBox);
    l.cess = amount(cessBox);
    l.interest = amount(interestBox);
    l.penalty = amount(penaltyBox);
    l.other = amount(otherBox);
    l.tdsrate = amount(rateBox);
    l.remark = remark.left(1);
    l.contra = contraBox->isChecked();
    // With the contra off, an account or remark still sitting in the hidden fields isn't sent.
    l.contraAccount = l.contra ? lookupId(contraList) : 0;
    l.conrem = l.contra ? contraRemBox->text().trimmed().left(10) : QString();
    const bool editing = m_line > 0;
    const bool saved = saveTdsChallanLine(l, tickedBills());
    // Done whether or not the save went through. The cast gives null when the host is not the
    // challan entry, and the step is skipped.
    if (auto* host = qobject_cast<tdsshowadd*>(m_host)) host->rebuildLineGrid();
    if (!saved) {
        // The bills are read again so that the ticks show what the table holds; the amounts stay
        // for another try.
        buildBills();
        return false;
    }
    if (editing) {
        accept();
        return true;
    }
    // The next line of the challan.
    partyList->setSeleval(0);
    // The deductee is cleared before this because clearLine reads the bills for the one chosen.
    // m_line is still 0, so the next save adds another line.
    clearLine();
    partyList->setFocus();
    return true;
}

// Space without modifiers toggles the bill and is swallowed, so the list doesn't act on it as
// well. FocusOut triggers billsLeft and still goes on to the list.
bool tdsshowlnadd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bills->list1()) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
                toggleBill(bills->list1()->currentRow());
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            billsLeft();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog would close on Esc, so the key is dropped here; other keys go on to it.
void tdsshowlnadd::keyPressEvent(QKeyEvent* e)
{
    // Exit is the way out.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

// When Load fails the screen is destroyed on return, which also releases its result sets.
void registerTdsshowlnaddScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\tdsshowlnadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<tdsshowlnadd>();
        if (!s->Load()) return nullptr;
        return s;
    });
}
