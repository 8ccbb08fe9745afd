// Stamps: the many-party entry, the one-party entry and the list of stamp groups.
#include "masstamp.h"
#include "masterbase.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "registry.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "stamps.h"
#include "xlobj.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kStampTitle = QStringLiteral("Stamp/Farma Master");
const QString kStampConfirm = QStringLiteral("ZAV:Confirmation");
// Two local sets serve the many-party entry. The working set holds the rows that will be saved;
// the shown set is rebuilt from it for the list and is never written back.
const QString kStampWorking = QStringLiteral("masstampadd_parties");
const QString kStampShown = QStringLiteral("masstampadd_shown");
const QString kStampParties = QStringLiteral("lkpstampparty");
// The order is the stored print type, counted from 1: "Gold Print" is 1 and "Plain W/s" is 5.
// StampFields::show() checks against that upper bound of 5, so a new type needs a change there
// too.
const char* const kStampPrints[] = {"Gold Print", "Silver Print", "Khadi Print", "Sticker", "Plain W/s"};

// Ids arrive as a Decimal from result sets or as another kind of value from the hand-over and
// local sets. Anything that isn't a whole number, an empty value included, gives 0, which the
// callers take as "no id".
qint64 stampId(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toLongLong() : v.toString().trimmed().toLongLong();
}

QLineEdit* stampBox(QWidget* parent, const char* name, int maxLength)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(maxLength);
    enterMovesOn(b);
    return b;
}

// The fields of both entries, in the grid from `row` on.
StampFields stampFields(QWidget* parent, int stampLength)
{
    StampFields f;
    f.stamp = stampBox(parent, "txtstamp", stampLength);
    f.mno = stampBox(parent, "txtmno", 40);
    f.frmno = stampBox(parent, "txtfrmno", 40);
    f.remark = stampBox(parent, "txtremark", 80);
    f.chart = stampBox(parent, "txtchart", 25);
    f.cut = new QLineEdit(parent);
    f.cut->setObjectName(QStringLiteral("txtcut"));
    numberMask(f.cut, 2, 2);
    f.print = new QComboBox(parent);
    f.print->setObjectName(QStringLiteral("cmbprnttype"));
    // Items are added in array order, so the combo position plus 1 is the print type.
    for (const char* t : kStampPrints) f.print->addItem(QString::fromLatin1(t));
    enterMovesOn(f.print);
    return f;
}

void stampRow(QGridLayout* g, const QString& caption, QWidget* w)
{
    // An empty QGridLayout already reports one row, so the first pair lands in row 1 and each
    // later call goes one below the last.
    const int row = g->rowCount();
    g->addWidget(new QLabel(caption, w->parentWidget()), row, 0);
    g->addWidget(w, row, 1);
}

// The result can be null, so callers test it before they query.
Connection* stampDb() { return Connection::get(ctx().compcn); }

bool stampAsk(const QString& text, const QString& title)
{
    return msg::show({text, title, msg::Icon::Question, msg::Buttons::YesNo, 2}) == msg::Answer::Yes;
}

const QString kStampExit = QStringLiteral("Are you sure to exit, Please Save changes before exit");

// The common refusals of both entries; false when the save must stop.
bool stampBlanks(const StampFields& f, qint64 prd, qint64 pack)
{
    // Only the first failing rule is reported, in the order stamp, quality, packing. With both
    // stamp and quality missing, the user sees the stamp message.
    const char* why = f.stamp->text().trimmed().isEmpty() ? "Blank Stamp Not Allowed"
                      : prd == 0                            ? "Blank Quality Not Allowed"
                      : pack == 0                           ? "Blank Packing Not Allowed"
                                                            : nullptr;
    // False means nothing is blank and the save may go on; true means a message was shown and the
    // caller stops.
    if (!why) return false;
    msg::error(QString::fromLatin1(why), master::kErrorTitle);
    // Only a blank stamp moves the focus, as the stamp box is the one field among the three that
    // both entries let the user type in.
    if (f.stamp->text().trimmed().isEmpty()) f.stamp->setFocus(Qt::OtherFocusReason);
    return true;
}

// A stamp text that rows of `where` already carry (trimmed texts): the duplicate message, true.
bool stampTaken(const QString& where, const QString& stamp, bool* failed)
{
    // The return value can't tell "free" from "could not check", so a failed query is reported
    // through `failed`. Callers must stop on either.
    Connection* c = stampDb();
    const QString alias = QStringLiteral("masstamp_same");
    *failed = !c || c->query(QStringLiteral("SELECT stamp FROM mstamp WHERE %1").arg(where), alias) < 0;
    if (*failed) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return false;
    }
    bool taken = false;
    // Result rows count from 1. Both texts are trimmed and compared here rather than in SQL, so
    // the test is exact about upper and lower case.
    if (ResultSet* r = rs(alias))
        for (int i = 1; i <= r->rowCount() && !taken; ++i) taken = r->valueAt(i, QStringLiteral("stamp")).toString().trimmed() == stamp.trimmed();
    unUSE(alias);
    if (taken) msg::show({stamp.trimmed() + master::kAlreadyExists, master::kDuplicateTitle, msg::Icon::None, msg::Buttons::Ok});
    return taken;
}

} // namespace

// ---- Fields -------------------------------------------------------------------------------------

void StampFields::show(ResultSet* r, bool withRemark)
{
    stamp->setText(r->text(QStringLiteral("stamp")).trimmed());
    mno->setText(r->text(QStringLiteral("mno")).trimmed());
    frmno->setText(r->text(QStringLiteral("frmno")).trimmed());
    chart->setText(r->text(QStringLiteral("chart")).trimmed());
    cut->setText(r->num(QStringLiteral("cut")).toString(2));
    // The many-party entry passes false, because there the remark belongs to each party's row and
    // not to the stamp.
    if (withRemark) remark->setText(r->text(QStringLiteral("remark")).trimmed());
    // A row written without a print type shows Gold Print.
    const int type = int(r->num(QStringLiteral("prnttype")).toLongLong());
    // Stored types count from 1 and combo positions from 0: type 4 selects position 3, "Sticker".
    print->setCurrentIndex(type >= 1 && type <= 5 ? type - 1 : 0);
}

void StampFields::clear()
{
    for (QLineEdit* b : {stamp, mno, frmno, remark, chart}) b->clear();
    cut->setText(QStringLiteral("0.00"));
    print->setCurrentIndex(0);
}

stamps::Values StampFields::values(qint64 prd, qint64 pack) const
{
    // The remark is not among these values. Both entries hand it to the save separately, since it
    // is kept per party.
    stamps::Values v;
    v.stamp = stamp->text().trimmed();
    v.mno = mno->text().trimmed();
    v.frmno = frmno->text().trimmed();
    v.chart = chart->text().trimmed();
    v.prd = prd;
    v.pack = pack;
    v.cut = Decimal::fromString(cut->text());
    // This is the reverse of the step in show(): position 0 is saved as type 1.
    v.prnttype = print->currentIndex() + 1;
    return v;
}

// ---- Both entries -----------------------------------------------------------------------------

StampEntry::StampEntry(const QString& name, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(kStampTitle);
    setModal(true);
    // The mode is read once, here, because the constructors of both entries already need it to
    // decide which ids to take from the hand-over.
    m_addmode = handover().addmode;
}

void StampEntry::exitWithoutSave()
{
    if (!stampAsk(kStampExit, kStampConfirm)) return;
    // The base reject() is called directly, so the question isn't asked a second time. The flag
    // covers any later reject() on the same dialog.
    m_closing = true;
    QDialog::reject();
}

// Qt sends the Escape key and the window's close button here, so both get the same question as the
// exit button. Once m_closing is set the dialog closes without asking.
void StampEntry::reject()
{
    if (m_closing) QDialog::reject();
    else exitWithoutSave();
}

void StampEntry::closeSaved()
{
    // The flag goes up before accept(), so a reject() that arrives while the dialog closes doesn't
    // ask about unsaved changes.
    m_closing = true;
    accept();
}

// ---- Many parties -----------------------------------------------------------------------------

masstampadd::masstampadd(QWidget* parent) : StampEntry(QStringLiteral("masstampadd"), parent)
{
    // Group 0 stands for a stamp that isn't saved yet; an edit takes the group's uid from the
    // hand-over.
    m_group = m_addmode ? 0 : stampId(handover().code21);

    auto* top = new QVBoxLayout(this);
    top->addWidget(screenHeading(kStampTitle, this));
    auto* body = new QHBoxLayout;
    auto* g = new QGridLayout;
    m_f = stampFields(this, 40);
    // The query carries cut beside the name, as onLeave below reads that column to fill the cut
    // box.
    m_prd = entryLookup(this, QStringLiteral("lstprd"), QStringLiteral("lkpstampprd"),
                        QStringLiteral("SELECT name, cut, id FROM mprd ORDER BY name"), QStringLiteral("prd"), 2, QStringLiteral("220,60"));
    // Only parties under a debtor or creditor schedule are offered. The schedule ids stand in one
    // text, each as a comma and the id padded to ten places, so id 42 is searched as a comma,
    // eight spaces and 42. The padding keeps 42 from matching inside 142.
    m_party = entryLookup(this, QStringLiteral("lstparty"), kStampParties,
                          QStringLiteral("SELECT name, add1, city, id FROM mas WHERE INSTR(%1, CONCAT(',', LPAD(id_msch, 10, ' '))) > 0 "
                                         "ORDER BY name")
                              .arg(sqlq(ctx().debsch + ctx().crdsch)),
                          QString(), 3, QStringLiteral("220,150,110"));
    m_pack = entryLookup(this, QStringLiteral("lstpack"), QStringLiteral("lkpstamppack"), QStringLiteral("SELECT name, id FROM mpack ORDER BY name"),
                         QStringLiteral("packmas"));
    stampRow(g, QStringLiteral("Stamp"), m_f.stamp);
    stampRow(g, QStringLiteral("Product / Quality"), m_prd);
    stampRow(g, QStringLiteral("Party Name"), m_party);
    stampRow(g, QStringLiteral("Mill No."), m_f.mno);
    stampRow(g, QStringLiteral("Fram No."), m_f.frmno);
    stampRow(g, QStringLiteral("Packing"), m_pack);
    stampRow(g, QStringLiteral("Remark"), m_f.remark);
    stampRow(g, QStringLiteral("Colour Chart"), m_f.chart);
    stampRow(g, QStringLiteral("Cut"), m_f.cut);
    stampRow(g, QStringLiteral("Print Type"), m_f.print);
    body->addLayout(g);

    m_list = new clist(QStringLiteral("lstparties"), this);
    m_list->setTitle(QStringLiteral("Parties of Selected Quality"));
    m_list->setColnos(3);
    m_list->setColwdth(QStringLiteral("110,220,160"));
    m_list->setColhdng(QStringLiteral("City,Party,Remark"));
    m_list->setMinimumSize(500, 300);
    connect(m_list->list1(), &lst::interactiveChange, this, [this] { partyPicked(); });
    body->addWidget(m_list, 1);
    top->addLayout(body);

    auto* buttons = new QHBoxLayout;
    auto command = [&](const char* name, const char* caption, auto fn) {
        auto* b = new btn(QString::fromLatin1(name), this, QString::fromLatin1(caption));
        // Without this, Qt could let the Enter key in a field press one of the buttons, although
        // Enter is meant to move on to the next field.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, fn);
        buttons->addWidget(b);
    };
    command("cmdaddparty", "Add Party", [this] { addParty(); });
    command("cmdsaveparty", "Save Party", [this] { saveParty(); });
    command("cmddelparty", "Delete Party", [this] { deleteParty(); });
    command("cmdsave", "Save Master && Exit", [this] { saveMaster(); });
    command("cmdexit", "Exit Without Save", [this] { exitWithoutSave(); });
    top->addLayout(buttons);

    // A chosen quality brings its cut.
    m_prd->onLeave = [this] {
        const QVariant cut = lookupValue(m_prd, QStringLiteral("cut"));
        // With no cut to be had from the lookup, the box keeps what it holds.
        if (cut.isValid()) m_f.cut->setText(Decimal::fromString(cut.toString()).toString(2));
    };
    // The set must exist before load(), which empties it. seq identifies a line on this screen,
    // even one not yet saved; id is the row's id in mstamp and stays 0 until the save; uid is the
    // group.
    local::create(kStampWorking, {{QStringLiteral("seq"), Kind::Integer},
                             {QStringLiteral("id"), Kind::Integer},
                             {QStringLiteral("uid"), Kind::Integer},
                             {QStringLiteral("id_mas"), Kind::Integer},
                             {QStringLiteral("remark"), Kind::Text, 80}});
    load();
}

ResultSet* masstampadd::working() const { return rs(kStampWorking); }

void masstampadd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_f.stamp->setFocus(Qt::OtherFocusReason);
}

void masstampadd::load()
{
    // The lookups are filled first, because the setSeleval() calls further down choose among their
    // rows.
    for (dropdownlst* d : {m_prd, m_party, m_pack}) d->init();
    m_f.clear();
    ResultSet* w = working();
    // Emptying the working set means that load() starts from the server's state and that an add
    // begins without parties.
    w->zap();
    Connection* c = stampDb();
    const QString alias = QStringLiteral("masstampadd_rows");
    // Add: the newest row's values, no parties. Edit: the group's rows, the first one shown.
    const QString sql = m_addmode ? QStringLiteral("SELECT * FROM mstamp ORDER BY id DESC LIMIT 1")
                                  : QStringLiteral("SELECT * FROM mstamp WHERE uid = %1 ORDER BY id").arg(idText(m_group));
    if (!c || c->query(sql, alias) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return;
    }
    ResultSet* r = rs(alias);
    if (r && r->first()) {
        // The remark box stays empty on loading. It is filled when a party is picked from the
        // list.
        m_f.show(r, false);
        m_prd->setSeleval(r->num(QStringLiteral("id_mprd")).toLongLong());
        m_party->setSeleval(r->num(QStringLiteral("id_mas")).toLongLong());
        m_pack->setSeleval(r->num(QStringLiteral("id_mpack")).toLongLong());
        // An add copies the newest stamp but always starts at "Gold Print". An edit copies every
        // row of the group into the working set, each with a fresh seq.
        if (m_addmode) m_f.print->setCurrentIndex(0);
        else
            for (r->first(); !r->eof(); r->skip())
                w->append({{QStringLiteral("seq"), m_nextSeq++},
                           {QStringLiteral("id"), r->num(QStringLiteral("id")).toLongLong()},
                           {QStringLiteral("uid"), r->num(QStringLiteral("uid")).toLongLong()},
                           {QStringLiteral("id_mas"), r->num(QStringLiteral("id_mas")).toLongLong()},
                           {QStringLiteral("remark"), r->text(QStringLiteral("remark")).trimmed()}});
    }
    unUSE(alias);
    drawParties();
}

// Rebuilds the visible list and must run after each change to the working set. A party that the
// lookup doesn't hold is not shown, but its row stays in the working set and is still passed to
// the save.
void masstampadd::drawParties()
{
    ResultSet* p = rs(kStampParties);
    if (!p) return;
    // The working list's parties that the party lookup holds, by city and name.
    local::selectInto(QStringLiteral("SELECT p.city AS city, p.name AS name, w.remark AS remark, w.seq AS seq, w.id_mas AS id_mas "
                                     "FROM %1 w JOIN %2 p ON p.id = w.id_mas ORDER BY p.city, p.name")
                          .arg(working()->table(), p->table()),
                      kStampShown);
    m_list->list1()->setRowSource(kStampShown, {QStringLiteral("city"), QStringLiteral("name"), QStringLiteral("remark")});
    m_list->list1()->requery();
    // A rebuild can move the rows, so the selection and the picked line are both dropped. The user
    // has to pick again before changing or deleting another party.
    m_list->list1()->setCurrentRow(-1);
    m_picked = 0;
}

void masstampadd::partyPicked()
{
    ResultSet* s = rs(kStampShown);
    const int row = m_list->list1()->currentRow();
    if (!s || row < 0 || row >= s->rowCount()) return;
    // List rows count from 0 and result rows from 1, so list row 0 reads result row 1. The line's
    // seq is kept rather than its position, since the shown set is sorted differently from the
    // working set.
    m_picked = int(stampId(s->valueAt(row + 1, QStringLiteral("seq"))));
    const int w = pickedRow();
    if (w == 0) return;
    m_f.remark->setText(working()->valueAt(w, QStringLiteral("remark")).toString().trimmed());
    m_party->setSeleval(stampId(working()->valueAt(w, QStringLiteral("id_mas"))));
}

// Selects a party from code. partyPicked() is called directly, so the fields are filled without
// relying on the list's own signal. False means the party isn't in the shown list.
bool masstampadd::pickParty(qint64 party)
{
    ResultSet* s = rs(kStampShown);
    for (int i = 1; s && i <= s->rowCount(); ++i)
        if (stampId(s->valueAt(i, QStringLiteral("id_mas"))) == party) {
            m_list->list1()->setCurrentRow(i - 1);
            partyPicked();
            return true;
        }
    return false;
}

// Turns the kept seq into a row number of the working set, counted from 1. The search is made
// afresh each time because deleting a row shifts the ones after it; 0 means that nothing is
// picked.
int masstampadd::pickedRow() const
{
    ResultSet* w = working();
    for (int i = 1; m_picked > 0 && w && i <= w->rowCount(); ++i)
        if (stampId(w->valueAt(i, QStringLiteral("seq"))) == m_picked) return i;
    return 0;
}

// exceptRow lets a row keep its own party while it is being changed. As rows start at 1, passing 0
// leaves none out.
bool masstampadd::partyTaken(qint64 party, int exceptRow) const
{
    ResultSet* w = working();
    for (int i = 1; w && i <= w->rowCount(); ++i)
        if (i != exceptRow && stampId(w->valueAt(i, QStringLiteral("id_mas"))) == party) return true;
    return false;
}

// Adds nothing yet. It only drops the picked line, so that the next saveParty() appends a row
// instead of changing one.
void masstampadd::addParty()
{
    m_picked = 0;
    m_list->list1()->setCurrentRow(-1);
    m_party->setFocus(Qt::OtherFocusReason);
}

// Changes the working set only; the server sees nothing before saveMaster(). A picked row that
// already has a server id is changed in place, and every other case appends a new row.
void masstampadd::saveParty()
{
    const qint64 party = lookupId(m_party);
    ResultSet* w = working();
    const int row = pickedRow();
    if (row > 0 && stampId(w->valueAt(row, QStringLiteral("id"))) > 0) {
        // A saved row takes the party and remark now shown.
        if (partyTaken(party, row)) {
            msg::error(QStringLiteral("Party Already Selected"), master::kErrorTitle);
            return;
        }
        // setValue() writes to the current row, so the set is moved to the picked one first.
        w->go(row);
        w->setValue(QStringLiteral("id_mas"), party);
        w->setValue(QStringLiteral("remark"), m_f.remark->text().trimmed());
    } else {
        // No row is left out of this check. Picking a line that has no server id yet and saving it
        // with the same party is therefore refused as already selected.
        if (partyTaken(party, 0)) {
            msg::error(QStringLiteral("Party Already Selected"), master::kErrorTitle);
            m_party->setFocus(Qt::OtherFocusReason);
            return;
        }
        w->append({{QStringLiteral("seq"), m_nextSeq++},
                   {QStringLiteral("id"), 0},
                   {QStringLiteral("uid"), m_group},
                   {QStringLiteral("id_mas"), party},
                   {QStringLiteral("remark"), m_f.remark->text().trimmed()}});
    }
    drawParties();
    m_party->setFocus(Qt::OtherFocusReason);
}

void masstampadd::deleteParty()
{
    ResultSet* w = working();
    const int row = pickedRow();
    const qint64 id = row > 0 ? stampId(w->valueAt(row, QStringLiteral("id"))) : 0;
    // Nothing picked and a picked line that was never saved both end here without a message, since
    // neither has a row on the server.
    if (id <= 0) return;
    if (!getrights(ctx().usercd, QStringLiteral("stampmas"), rightslv::kDelete)) return;
    if (!stampAsk(QStringLiteral("Are You sure to delete "), kStampConfirm)) return;
    // The row goes at once, whatever the user does afterwards.
    const stamps::Result r = stamps::removeRow(id);
    if (!r.ok) {
        msg::serverError(r.error);
        return;
    }
    // The local row goes only after the server has removed its own. If that fails, the list still
    // shows the party.
    w->go(row);
    w->deleteRow();
    drawParties();
}

// Checks, then hands the whole group to the server in one call. The dialog closes only on success;
// after any refusal or error it stays open with the user's input.
bool masstampadd::saveMaster()
{
    const qint64 prd = lookupId(m_prd), pack = lookupId(m_pack);
    if (stampBlanks(m_f, prd, pack)) return false;
    ResultSet* w = working();
    if (w->rowCount() == 0) {
        msg::error(QStringLiteral("No party selected, please select one"), master::kErrorTitle);
        m_party->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // An edit skips this check, because the group's own rows carry the same text and would be
    // found as duplicates.
    if (m_addmode) {
        // A new stamp: no other party may carry this text for the quality and packing.
        bool failed = false;
        if (stampTaken(QStringLiteral("id_mprd = %1 AND id_mpack = %2").arg(idText(prd), idText(pack)), m_f.stamp->text(), &failed) || failed)
            return false;
    }
    QVector<stamps::PartyRow> parties;
    // The loop runs over the working set and not the shown one, so parties missing from the lookup
    // are included. Rows added on this screen go out with id 0.
    for (int i = 1; i <= w->rowCount(); ++i)
        parties.push_back({stampId(w->valueAt(i, QStringLiteral("id"))), stampId(w->valueAt(i, QStringLiteral("id_mas"))),
                           w->valueAt(i, QStringLiteral("remark")).toString().trimmed()});
    // Group 0 tells the call that this is a new stamp; an edit passes the uid it was opened with.
    const stamps::Result r = stamps::saveGroup(m_f.values(prd, pack), parties, m_addmode ? 0 : m_group);
    if (!r.ok) {
        msg::serverError(r.error);
        return false;
    }
    closeSaved();
    return true;
}

// ---- One party ------------------------------------------------------------------------------

masstampadd_single::masstampadd_single(QWidget* parent) : StampEntry(QStringLiteral("masstampadd_single"), parent)
{
    const HandOver& h = handover();
    m_id = m_addmode ? 0 : stampId(h.code21);
    // Party, quality and packing can't be changed on this screen. For an add they come from the
    // hand-over; for an edit load() replaces them with those of the stored row.
    m_partyId = stampId(h.mas21);
    m_prdId = stampId(h.prd21);
    m_packId = stampId(h.pack21);

    auto* top = new QVBoxLayout(this);
    top->addWidget(screenHeading(kStampTitle, this));
    auto* g = new QGridLayout;
    m_f = stampFields(this, 30);
    m_partyText = new QLabel(this);
    m_partyText->setObjectName(QStringLiteral("lblparty"));
    m_prdText = new QLabel(this);
    m_prdText->setObjectName(QStringLiteral("lblprd"));
    m_packText = new QLabel(this);
    m_packText->setObjectName(QStringLiteral("lblpack"));
    stampRow(g, QStringLiteral("Party"), m_partyText);
    stampRow(g, QStringLiteral("Quality"), m_prdText);
    stampRow(g, QStringLiteral("Packing"), m_packText);
    stampRow(g, QStringLiteral("Stamp"), m_f.stamp);
    stampRow(g, QStringLiteral("Mill No."), m_f.mno);
    stampRow(g, QStringLiteral("Fram No."), m_f.frmno);
    stampRow(g, QStringLiteral("Remark"), m_f.remark);
    stampRow(g, QStringLiteral("Colour Chart"), m_f.chart);
    stampRow(g, QStringLiteral("Cut"), m_f.cut);
    stampRow(g, QStringLiteral("Print Type"), m_f.print);
    top->addLayout(g);
    auto* buttons = new QHBoxLayout;
    auto* save = new btn(QStringLiteral("cmdsave"), this, QStringLiteral("Save Master && Exit"));
    auto* exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("Exit Without Save"));
    // The loop's type is QPushButton, so both buttons get the same treatment against being pressed
    // by Enter.
    for (QPushButton* b : {save, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(save, &QPushButton::clicked, this, [this] { saveMaster(); });
    connect(exit, &QPushButton::clicked, this, [this] { exitWithoutSave(); });
    top->addLayout(buttons);
    // Qt emits editingFinished when the user presses Enter or leaves the box, not on setText(), so
    // filling the fields in load() doesn't start a frame lookup.
    connect(m_f.frmno, &QLineEdit::editingFinished, this, [this] { frameFill(); });
    load();
    m_f.frmno->setFocus(Qt::OtherFocusReason);
}

// The stored row is read first, since the three name queries at the end need the ids it brings.
void masstampadd_single::load()
{
    m_f.clear();
    Connection* c = stampDb();
    if (!c) return;
    const QString alias = QStringLiteral("masstampadd_single_row");
    if (!m_addmode) {
        if (c->query(QStringLiteral("SELECT * FROM mstamp WHERE id = %1").arg(idText(m_id)), alias) < 0) {
            msg::serverError(c->lastError());
            return;
        }
        if (ResultSet* r = rs(alias); r && r->first()) {
            // With one party per row the remark belongs to this screen, so it is shown too.
            m_f.show(r, true);
            m_partyId = r->num(QStringLiteral("id_mas")).toLongLong();
            m_prdId = r->num(QStringLiteral("id_mprd")).toLongLong();
            m_packId = r->num(QStringLiteral("id_mpack")).toLongLong();
        }
        unUSE(alias);
    }
    // Party "name,city", quality "name,cut" (cut in eight with two decimals), packing name.
    const QVariant party = c->scalar(QStringLiteral("SELECT CONCAT(TRIM(name), ',', TRIM(city)) FROM mas WHERE id = %1").arg(idText(m_partyId)));
    // FORMAT gives two decimals and LPAD fills to eight places: a cut of 5.5 becomes four spaces
    // and 5.50 after the comma.
    const QVariant prd = c->scalar(QStringLiteral("SELECT CONCAT(TRIM(name), ',', LPAD(FORMAT(cut, 2), 8, ' ')) FROM mprd WHERE id = %1").arg(idText(m_prdId)));
    const QVariant pack = c->scalar(QStringLiteral("SELECT TRIM(name) FROM mpack WHERE id = %1").arg(idText(m_packId)));
    m_partyText->setText(party.toString());
    m_prdText->setText(prd.toString());
    m_packText->setText(pack.toString());
}

QString masstampadd_single::shownParty() const { return m_partyText->text(); }
QString masstampadd_single::shownQuality() const { return m_prdText->text(); }
QString masstampadd_single::shownPacking() const { return m_packText->text(); }

// Copies mill number, stamp and chart from the stamp with the lowest id that has the same frame
// number. An empty frame number or one not found leaves the fields as they are; a match overwrites
// what was typed.
void masstampadd_single::frameFill()
{
    const QString frame = m_f.frmno->text().trimmed();
    Connection* c = stampDb();
    if (frame.isEmpty() || !c) return;
    const QString alias = QStringLiteral("masstampadd_single_frame");
    if (c->query(QStringLiteral("SELECT mno, stamp, chart FROM mstamp WHERE TRIM(frmno) = %1 ORDER BY id LIMIT 1").arg(sqlq(frame)), alias) < 0) {
        msg::serverError(c->lastError());
        return;
    }
    if (ResultSet* r = rs(alias); r && r->first()) {
        m_f.mno->setText(r->text(QStringLiteral("mno")).trimmed());
        m_f.stamp->setText(r->text(QStringLiteral("stamp")).trimmed());
        m_f.chart->setText(r->text(QStringLiteral("chart")).trimmed());
    }
    unUSE(alias);
}

bool masstampadd_single::saveMaster()
{
    // Quality and packing come from the ids held here and not from boxes, so an id of 0 is refused
    // with the same messages as in the many-party entry.
    if (stampBlanks(m_f, m_prdId, m_packId)) return false;
    if (m_addmode) {
        bool failed = false;
        // The party is part of the condition, so two parties may carry the same stamp text for one
        // quality and packing. Only a repeat for the same party is refused.
        if (stampTaken(QStringLiteral("id_mas = %1 AND id_mprd = %2 AND id_mpack = %3").arg(idText(m_partyId), idText(m_prdId), idText(m_packId)),
                       m_f.stamp->text(), &failed) ||
            failed)
            return false;
    }
    // m_id is 0 for a new stamp and the row's id for an edit.
    const stamps::Result r = stamps::saveOne(m_f.values(m_prdId, m_packId), m_partyId, m_f.remark->text().trimmed(), m_id);
    if (!r.ok) {
        msg::serverError(r.error);
        return false;
    }
    // The lookup that opened the screen stands on the stamp saved.
    handover().code21 = r.id;
    closeSaved();
    return true;
}

// ---- The list ---------------------------------------------------------------------------------

masstamp::masstamp(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masstamp")), parent)
{
    // The side list is only created here. Its rows come from readParties(), which runs when the
    // current stamp changes.
    m_parties = new clist(QStringLiteral("lstparties"), this);
    m_parties->setTitle(QStringLiteral("Parties of Selected Quality"));
    m_parties->setColnos(3);
    m_parties->setColwdth(QStringLiteral("110,220,160"));
    m_parties->setColhdng(QStringLiteral("City,Party,Remark"));
    m_parties->setMinimumSize(500, 200);
    side()->addWidget(m_parties, 1);
    addCommand(QStringLiteral("cmdpreview"), QStringLiteral("Print Pri&vew"), [this] { printStamp(false); });
    addCommand(QStringLiteral("cmdprint"), QStringLiteral("&Print Direct"), [this] { printStamp(true); });
    addCommand(QStringLiteral("cmdreport"), QStringLiteral("Master Report"), [] { runScreen(QStringLiteral("forms\\invr\\rptmasterstamp")); });
}

QString masstamp::printStamp(bool direct)
{
    // An empty text is returned when there is no stamp to print or the template can't be opened.
    if (rowCount() == 0) return {};
    XlWorkbook* wb = xlOpenTemplate(QStringLiteral("stamplist"));
    if (!wb) return {};
    // The header values are written while hdata is the active sheet; the party lines go to sheet1
    // afterwards.
    wb->activate(QStringLiteral("hdata"));
    auto put = [&](const char* name, const QString& v) { wb->setValue(QString::fromLatin1(name), XlValue(v)); };
    auto line = [&](const char* column) { return currentValue(QString::fromLatin1(column)).toString(); };
    // The rows already read for the side list are reused, so the print shows the same parties in
    // the same order. If that set doesn't exist, neither header values nor party lines are
    // written.
    ResultSet* parties = rs(QStringLiteral("masstamp_parties"));
    if (parties) {
        put("compnm", ctx().compname);
        put("compad1", ctx().compadd1.trimmed() + u',' + ctx().compadd2.trimmed());
        put("compct1", ctx().compcity.trimmed());
        put("comptin", QStringLiteral("TIN:") + setting(QStringLiteral("CTIN")).toText());
        put("prdname", line("quality"));
        put("packname", line("packname"));
        put("stamp", line("stamp"));
        put("farma", line("frmno"));
        put("mno", line("mno"));
        put("remark", line("remark"));
    }
    wb->activate(QStringLiteral("sheet1"));
    xlg().xlsheet = wb->activeSheet();
    // The parties below the heading row of SNO, in its columns.
    if (const auto sno = wb->resolveName(QStringLiteral("SNO")); sno && parties) {
        XlSheet* sh = sno->first;
        const int c = sno->second.c1;
        for (int i = 1; i <= parties->rowCount(); ++i) {
            // i starts at 1, so the heading row itself is never overwritten: with SNO in row 9 the
            // first party goes to row 10.
            const int row = sno->second.r1 + i;
            sh->setValue(row, c, XlValue(i));
            sh->setValue(row, c + 1, XlValue(parties->valueAt(i, QStringLiteral("name")).toString().trimmed()));
            sh->setValue(row, c + 2, XlValue(parties->valueAt(i, QStringLiteral("city")).toString().trimmed()));
            sh->setValue(row, c + 3, XlValue(parties->valueAt(i, QStringLiteral("remark")).toString().trimmed()));
        }
    }
    XlApplication* app = xlg().xlapp;
    // The path is taken before the workbook is closed in the direct branch, as wb shouldn't be
    // used after that.
    const QString file = wb->path();
    // Direct printing closes the workbook at once; the preview leaves it open for the user to look
    // at.
    if (direct) {
        app->printOut(wb);
        app->close(wb);
    } else {
        app->printPreview(wb);
    }
    return file;
}

void masstamp::rowChanged() { readParties(); }

void masstamp::readParties()
{
    // This set is also read by printStamp(), partyCount() and userDetailId(), so it is left open
    // after the list is filled.
    const QString alias = QStringLiteral("masstamp_parties");
    Connection* c = stampDb();
    // With no stamps in the list there is no current id, so group -1 is asked for instead of
    // calling currentId().
    const QString uid = idText(rowCount() > 0 ? currentId() : -1);
    if (!c || c->query(QStringLiteral("SELECT a.city, a.name, s.remark, a.add1, s.id, s.id_mas FROM mstamp s JOIN mas a ON a.id = s.id_mas "
                                      "WHERE s.uid = %1 ORDER BY a.city, a.name").arg(uid),
                       alias) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return;
    }
    // The rows are bound again after each query, as the set behind the alias has just been read
    // anew.
    m_parties->list1()->setRowSource(alias, {QStringLiteral("city"), QStringLiteral("name"), QStringLiteral("remark")});
    m_parties->list1()->requery();
}

int masstamp::partyCount() const
{
    ResultSet* r = rs(QStringLiteral("masstamp_parties"));
    return r ? r->rowCount() : 0;
}

// Gives the id of the selected party's row in mstamp, not the party's own id. The list position
// counts from 0 and the result row from 1; -1 means that no party is selected.
qint64 masstamp::userDetailId() const
{
    ResultSet* r = rs(QStringLiteral("masstamp_parties"));
    const int row = m_parties->list1()->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return -1;
    return stampId(r->valueAt(row + 1, QStringLiteral("id")));
}

// Guards both edit and delete. An empty list is refused without a message, while the line with an
// id of 0 or less gets an explanation.
bool masstamp::isGroup()
{
    if (rowCount() == 0) return false;
    if (currentId() > 0) return true;
    // The line of the rows outside any group is no stamp to edit or delete as one.
    msg::error(QStringLiteral("These stamps belong to no stamp group"), master::kErrorTitle);
    return false;
}

bool masstamp::mayEdit() { return isGroup(); }
bool masstamp::mayDelete() { return isGroup(); }

void masstamp::deleteOwn()
{
    // The question names quality and stamp, because the removal takes the whole group with all its
    // parties.
    const QString what = currentValue(QStringLiteral("quality")).toString().trimmed() + u' ' +
                         currentValue(QStringLiteral("stamp")).toString().trimmed();
    if (!msg::confirm(master::kDeleteQuestion + what, master::kConfirmTitle, true, msg::Icon::Question)) return;
    const stamps::Result r = stamps::removeGroup(currentId());
    if (!r.ok) msg::serverError(r.error);
    // The list is read again after a failure as well, so it shows what the server really holds.
    refreshList();
}
