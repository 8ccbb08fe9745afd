/*
 * One dialog class, driven by a table of rows, deletes a master record or merges it into another.
 * The table is built once, and each row is registered as a screen whose factory keeps its own
 * copy. The constructor takes the record from the hand-over, has the picker load its result set
 * under m_alias, and then looks the record up in that set. A status check decides which of the
 * delete and merge buttons is enabled, and a refused deletion can switch to merging. Rows with an
 * engine name work by id through a delmerge descriptor; the row with an empty engine uses the city
 * calls. A completed deletion or merge closes the dialog.
 */
#include "delmrgscreen.h"
#include "connection.h"
#include "context.h"
#include "delmerge.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kAlert = QStringLiteral("ZAV:Alert");
const QString kError = QStringLiteral("ZAV:Error");
const QString kConfirm = QStringLiteral("Confirmation");
const QString kZero = QStringLiteral("This entry can not be Deleted or Merged");

// The rows of the agent's design with another master's word in its texts.
DelMergeRow wordRow(const char* screen, const char* engine, const QString& word, const char* field, const char* query)
{
    // Builds every text from the one word: with "Packing" the caption becomes "Delete/Merge
    // Packing" and the merge button "Merge Packing and Delete". Picker columns, widths and
    // shownColumns keep the struct's defaults, one column with the name, until buildRows() changes
    // them.
    DelMergeRow r;
    r.screen = QString::fromLatin1(screen);
    r.engine = QString::fromLatin1(engine);
    r.caption = QStringLiteral("Delete/Merge ") + word;
    r.handField = QString::fromLatin1(field);
    r.pickerLabel = QStringLiteral("Merge %1 in ").arg(word);
    r.pickerQuery = QString::fromLatin1(query);
    r.checkCaption = QStringLiteral("Check Status of ") + word;
    r.deleteCaption = QStringLiteral("Delete ") + word;
    r.mergeCaption = QStringLiteral("Merge %1 and Delete").arg(word);
    r.deletedText = word + QStringLiteral(" Deleted");
    r.sameText = QStringLiteral("Both %1 are same no action performed").arg(word);
    r.noSurvivorText = QStringLiteral("Select ") + word;
    r.mergeQuestion = QStringLiteral("Are You Sure to Merge & Delete %1 ").arg(word);
    return r;
}

// Rows start from wordRow() and are then overridden where a screen differs. The loop at the end
// runs over the finished list and sets picker columns by query text or engine, so it overwrites a
// layout set earlier on a row it matches.
QVector<DelMergeRow> buildRows()
{
    const QStringList address = {QStringLiteral("name"), QStringLiteral("add1"), QStringLiteral("city")};
    QVector<DelMergeRow> v;
    {
        // The query returns more than the picker shows: the loop below gives this row three
        // columns, so id_magt, id and id_mbook stay out of sight but remain readable in the result
        // set.
        DelMergeRow r = wordRow("masacc_delmrg", "account", QStringLiteral("Account"), "id_mas21",
                                "SELECT name, add1, city, id_magt, id, id_mbook FROM mas ORDER BY name");
        r.checkCaption = QStringLiteral("Check Status of A/c");
        r.deleteCaption = QStringLiteral("&Delete A/c");
        r.mergeCaption = QStringLiteral("Merge A/c and Delete");
        r.sameText = QStringLiteral("Both A/c are same no action performed");
        r.noSurvivorText = QStringLiteral("Select A/c");
        r.mergeQuestion = QStringLiteral("Are You Sure to Merge & Delete A/c ");
        // Status lines of accounts then stop after the description, without the table's name; see
        // linkedLine().
        r.tableInLines = false;
        v << r;
    }
    {
        DelMergeRow r = wordRow("masagt_delmrg", "agent", QStringLiteral("Agent"), "id_magt21",
                                "SELECT name, add1, city, id FROM magt ORDER BY name");
        r.caption = QStringLiteral("Delete/Merge Agent Master");
        v << r;
    }
    {
        // The empty engine is what sends the whole screen down the city path: the constructor
        // reads name21 as text instead of an id, and check, delete and merge branch to
        // checkCity(), deleteCity() and mergeCity().
        DelMergeRow r = wordRow("mascitydel_mrg", "", QStringLiteral("City"), "name21",
                                "SELECT name, pin, disct, pstate, id FROM marea ORDER BY name");
        r.checkCaption = QStringLiteral("Check Status of A/c");
        r.deleteCaption = QStringLiteral("&Delete A/c");
        v << r;
    }
    v << wordRow("mastpt_delmrg", "transporter", QStringLiteral("Transport"), "id_mtpt21",
                 "SELECT name, add1, city, id FROM mtpt ORDER BY name");
    v << wordRow("masagm_delmrg", "partygroup", QStringLiteral("Party Group"), "id_magm21",
                 "SELECT name, id FROM magm ORDER BY name");
    v << wordRow("mastax_delmrg", "taxcategory", QStringLiteral("Tax Category"), "id_mstcat21",
                 "SELECT name, pursal, ftype, id FROM mstcat ORDER BY name");
    v << wordRow("masbook_delmrg", "book", QStringLiteral("Book"), "id_mbook21",
                 "SELECT name, book, type, id FROM mbook ORDER BY name");
    // Items shown by name and a second column: pack, HSN code, quality or chart.
    auto item = [](DelMergeRow r, const char* second) {
        // The second name must match a column of the query exactly as it is returned there, alias
        // included ("prdname", not "p.name"), because shownOf() reads it by that name. The row
        // comes in by value, so the caller gets back a changed copy.
        r.shownColumns = {QStringLiteral("name"), QString::fromLatin1(second)};
        r.pickerCols = 2;
        r.pickerWidths = QStringLiteral("300,200");
        return r;
    };
    v << item(wordRow("masprd_delmrg", "product", QStringLiteral("Product"), "id_mprd21",
                      "SELECT name, pack, id FROM mprd ORDER BY name"), "pack");
    v << item(wordRow("masconsprd_delmrg", "consumable", QStringLiteral("Consumable Product"), "id_mprd21",
                      "SELECT name, hsncode, id FROM mcprd ORDER BY name"), "hsncode");
    v << wordRow("maspack_delmrg", "packing", QStringLiteral("Packing"), "id_mpack21",
                 "SELECT name, id FROM mpack ORDER BY name");
    // The LEFT JOIN keeps a marka in the list when its product is absent, and IFNULL turns the
    // absent name into an empty string, which shownOf() leaves out of the shown text.
    v << item(wordRow("masmarka_trad_delmerge", "marka", QStringLiteral("Marka"), "id_mmarka21",
                      "SELECT m.name, IFNULL(p.name, '') AS prdname, m.id FROM mmarka m LEFT JOIN mprd p ON p.id = m.id_mprd "
                      "ORDER BY m.name"), "prdname");
    v << wordRow("maschart_del_mrg", "chart", QStringLiteral("Chart"), "id_mchart21",
                 "SELECT name, id FROM mchart ORDER BY name");
    // Built like the marka query: a colour without a matching chart is still listed, with an empty
    // chartname.
    v << item(wordRow("mascolor_delmrg", "colour", QStringLiteral("Colour"), "id_mclr1",
                      "SELECT c.name, IFNULL(h.name, '') AS chartname, c.id FROM mclr c LEFT JOIN mchart h ON h.id = c.id_mchart "
                      "ORDER BY c.name"), "chartname");
    for (DelMergeRow& r : v) {
        // The query text itself marks the masters with an address. Account, agent and transporter
        // select add1, so they get three columns and are shown by name, address and city. A new
        // query that mentions add1 falls under this too and must then return all three columns.
        if (r.pickerQuery.contains(QStringLiteral("add1"))) {
            r.shownColumns = address;
            r.pickerCols = 3;
            r.pickerWidths = QStringLiteral("250,160,110");
        } else if (r.engine == u"taxcategory" || r.engine == u"book") {
            r.pickerCols = 3;
            r.pickerWidths = QStringLiteral("250,50,50");
        }
    }
    return v;
}

// Ids may arrive as a Decimal or as something convertible to text. Text that is not a whole number
// gives 0: " 42 " becomes 42, while an empty value or "12.5" becomes 0, which the rest of the
// screen treats as no record.
qint64 whole(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toLongLong() : v.toString().trimmed().toLongLong();
}

} // namespace

const QVector<DelMergeRow>& delMergeRows()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QVector<DelMergeRow> rows = buildRows();
    return rows;
}

void registerDelMergeScreens()
{
    // The lambda captures the row by value, so a factory does not depend on the loop variable when
    // the screen is opened later.
    for (const DelMergeRow& r : delMergeRows())
        registerScreen(QStringLiteral("forms\\masters\\") + r.screen,
                       [r] { return std::unique_ptr<QDialog>(new DelMergeScreen(r)); });
}

// The order inside matters: the hand-over is read first, the picker is configured before init(),
// and the record can be looked up only after init() has loaded the list. The alias comes from the
// screen's name, for example mastpt_delmrg_pick, which keeps the result sets of different screens
// apart.
DelMergeScreen::DelMergeScreen(const DelMergeRow& row, QWidget* parent)
    : QDialog(parent), m_row(row), m_alias(row.screen + QStringLiteral("_pick"))
{
    setObjectName(row.screen);
    setWindowTitle(row.caption);
    // Modal, centred, without a close box: only Exit closes it.
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // A hand-over without the expected field gives an invalid value, which ends up as an empty
    // name or as id 0 rather than as an error here.
    const QVariant handed = handover().toMap().value(row.handField);
    if (row.engine.isEmpty()) m_name = handed.toString().trimmed();
    else m_id = whole(handed);

    auto* top = new QVBoxLayout(this);
    top->addWidget(screenHeading(row.caption, this));
    m_record = new lbl(QStringLiteral("lblrecord"), this, QString());
    QFont f = m_record->font();
    f.setBold(true);
    m_record->setFont(f);
    top->addWidget(m_record);

    auto* pick = new QHBoxLayout;
    pick->addWidget(new lbl(QStringLiteral("lblmerge"), this, row.pickerLabel));
    m_picker = new dropdownlst(QStringLiteral("lstmerge"), this);
    // Both names point to the result set that loadPicker() fills, and shownOf() and mergeCity()
    // read the same set.
    m_picker->ialias = m_picker->source = m_alias;
    m_picker->codevalue = QStringLiteral("id");
    m_picker->iorder = QStringLiteral("name");
    m_picker->codesele = true;
    m_picker->cols = row.pickerCols;
    m_picker->colwidth = row.pickerWidths;
    m_picker->setMinimumSize(420, 24);
    m_picker->lostwidth = 420;
    m_picker->lostheight = 24;
    m_picker->getwidth = 560;
    m_picker->getheight = 220;
    // Has to be assigned before init() below, since this is the only place from which the list
    // gets loaded.
    m_picker->onInitproc = [this] { loadPicker(); };
    pick->addWidget(m_picker, 1);
    top->addLayout(pick);

    auto* buttons = new QHBoxLayout;
    auto command = [&](const char* name, const QString& caption, void (DelMergeScreen::*fn)()) {
        auto* b = new btn(QString::fromLatin1(name), this, caption);
        // Buttons in a QDialog are auto-default unless told otherwise; without this line Enter
        // could press one of them, such as delete, while the user is in the picker.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, fn);
        buttons->addWidget(b);
        return b;
    };
    command("cmdcheck", row.checkCaption, &DelMergeScreen::checkStatus);
    m_delete = command("cmddelete", row.deleteCaption, &DelMergeScreen::deleteRecord);
    m_merge = command("cmdmerge", row.mergeCaption, &DelMergeScreen::mergeRecord);
    command("cmdexit", QStringLiteral("E&xit"), &DelMergeScreen::closeScreen);
    // Both stay off until a status check has shown which of the two applies.
    m_delete->setEnabled(false);
    m_merge->setEnabled(false);
    top->addLayout(buttons);

    auto box = [this](const char* name) {
        auto* b = new QPlainTextEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setReadOnly(true);
        // The boxes are written by append() only; without focus they are also skipped by Tab.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(560, 130);
        return b;
    };
    m_status = box("txtstatus");
    top->addWidget(m_status, 1);
    top->addWidget(new lbl(QStringLiteral("lblmergestatus"), this, QStringLiteral("Merge Status")));
    m_mergeStatus = box("txtmergestatus");
    top->addWidget(m_mergeStatus, 1);

    // The picker keeps its place at rest, so it is set up once the layout has placed it.
    top->activate();
    // Loads the list, so the lookups below must stay after this call.
    m_picker->init();
    // First means the lowest id, not the first in list order: if the name occurs with ids 9 and 4,
    // the loop takes 9 and then replaces it with 4. The id only positions the picker and answers
    // recordId(); the city calls work with m_name.
    if (row.engine.isEmpty()) {
        // The first city row of the name.
        if (ResultSet* r = rs(m_alias))
            for (int i = 1; i <= r->rowCount(); ++i)
                if (r->valueAt(i, QStringLiteral("name")).toString().trimmed().compare(m_name, Qt::CaseInsensitive) == 0 &&
                    (m_id == 0 || whole(r->valueAt(i, QStringLiteral("id"))) < m_id))
                    m_id = whole(r->valueAt(i, QStringLiteral("id")));
        m_shown = m_name;
    } else {
        // Gives an empty text when the list does not hold the id, so the label and the questions
        // then show no name.
        m_shown = shownOf(m_id);
    }
    m_record->setText(m_shown);
    // The picker stands on the record itself, so that a merge nobody chose is refused as one into
    // itself; a record the list does not hold leaves it on nothing.
    chooseIdOrNone(m_picker, m_id);
}

void DelMergeScreen::loadPicker()
{
    // The short circuit keeps query() and lastError() from being called on a null connection.
    // After a failure the source type is left unset, and the readers of rs(m_alias) test it for
    // null before using it.
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(m_row.pickerQuery, m_alias) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return;
    }
    m_picker->setSourcetype(2);
}

QString DelMergeScreen::shownOf(qint64 id) const
{
    // Searches the rows already loaded for the picker, which count from 1, so no query is sent.
    // Blank columns are dropped before joining: name "A", an empty address and city "B" give "A B"
    // with a single blank between them. An unknown id or an unloaded list gives an empty string.
    ResultSet* r = rs(m_alias);
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        if (whole(r->valueAt(i, QStringLiteral("id"))) != id) continue;
        QStringList parts;
        for (const QString& col : m_row.shownColumns) {
            const QString t = r->valueAt(i, col).toString().trimmed();
            if (!t.isEmpty()) parts << t;
        }
        return parts.join(u' ');
    }
    return {};
}

void DelMergeScreen::chooseSurvivor(qint64 id) { m_picker->setSeleval(id); }

// A picker standing on nothing comes out of whole() as 0, which survivorChosen() refuses.
qint64 DelMergeScreen::survivor() { return whole(m_picker->seleval()); }

bool DelMergeScreen::survivorChosen(qint64 to)
{
    if (to > 0) return true;
    msg::error(m_row.noSurvivorText, kError);
    m_picker->setFocus(Qt::OtherFocusReason);
    return false;
}

void DelMergeScreen::append(QPlainTextEdit* box, const QString& line)
{
    // insertPlainText() writes at the cursor, so the cursor is first moved to the end to keep the
    // lines in order. Nothing clears the boxes, so repeated checks add their lines below the
    // earlier ones.
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(line + u'\n');
}

QString DelMergeScreen::linkedLine(const delmerge::Hit& h) const
{
    // With count 3, description D and table T the line reads "3 linked with D in T", or "3 linked
    // with D" when tableInLines is off.
    return QString::number(h.count) + QStringLiteral(" linked with ") + h.description +
           (m_row.tableInLines ? QStringLiteral(" in ") + h.table : QString());
}

void DelMergeScreen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centring happens at the first showing only, so a dialog the user has moved stays there when
    // it is shown again.
    if (m_placed) return;
    m_placed = true;
    // Takes half the dialog's size off the centre of the parent's window: with that centre at
    // (960,540) and a dialog of 600 by 500, rect().center() is (299,249) and the dialog moves to
    // (661,291). Without a parent the free area of the screen is used.
    if (QWidget* p = parentWidget() ? parentWidget()->window() : nullptr) move(p->geometry().center() - rect().center());
    else if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void DelMergeScreen::reject()
{
    // QDialog sends both Esc and a window close request through reject(), so ignoring the call
    // here blocks both until closeScreen() has set the flag.
    if (m_closing) QDialog::reject();
}

void DelMergeScreen::closeScreen()
{
    // The flag must be set before the call, or reject() would ignore it. The dialog ends with the
    // Rejected result even after a successful deletion or merge, so exec() does not tell a caller
    // whether anything changed.
    m_closing = true;
    reject();
}

namespace {

// What a refused engine call shows; the status lines of the references it found come first.
void showRefusal(const delmerge::Result& r)
{
    using delmerge::Refusal;
    // Server failures go to the server message, a zero id gets the fixed text, and other refusals
    // show the text the engine supplied.
    switch (r.refusal) {
    case Refusal::None: break;
    case Refusal::Server: msg::serverError(r.error); break;
    case Refusal::Zero: msg::error(kZero, kError); break;
    default: msg::error(r.error, kError); break;
    }
}

} // namespace

void DelMergeScreen::checkStatus()
{
    if (m_row.engine.isEmpty()) {
        checkCity();
        return;
    }
    const delmerge::Def* s = delmerge::def(m_row.engine);
    if (!s) return;
    const delmerge::Result r = delmerge::check(*s, m_id);
    // Written before the result is tested, so the balances that came back appear even when the
    // check is refused.
    for (const delmerge::BranchBalance& b : r.balances) append(m_status, delmerge::balanceLine(b));
    // Switched off before the result is judged, so a failed check does not leave a button enabled
    // by an earlier one.
    m_delete->setEnabled(false);
    m_merge->setEnabled(false);
    if (!r.ok) {
        showRefusal(r);
        return;
    }
    for (const delmerge::Hit& h : r.hits) append(m_status, linkedLine(h));
    // After a good check exactly one button is on: no hits allows deleting, one or more allows
    // merging.
    m_delete->setEnabled(r.hits.isEmpty());
    m_merge->setEnabled(!r.hits.isEmpty());
}

void DelMergeScreen::deleteRecord()
{
    if (m_row.engine.isEmpty()) {
        deleteCity();
        return;
    }
    const delmerge::Def* s = delmerge::def(m_row.engine);
    if (!s || !msg::confirm(QStringLiteral("Are You Sure to Delete ") + m_shown, kConfirm, true, msg::Icon::Question)) return;
    // The engine's answer counts here, not the earlier check, since references may have been added
    // in between. In that case they are listed like those of a check.
    const delmerge::Result r = delmerge::remove(*s, m_id);
    if (r.ok) {
        msg::show({m_row.deletedText, kAlert, msg::Icon::None, msg::Buttons::Ok});
        closeScreen();
        return;
    }
    for (const delmerge::BranchBalance& b : r.balances) append(m_status, delmerge::balanceLine(b));
    for (const delmerge::Hit& h : r.hits) append(m_status, linkedLine(h));
    m_delete->setEnabled(false);
    // Only a refusal because of links opens the way to merging; after other refusals both buttons
    // are off.
    m_merge->setEnabled(r.refusal == delmerge::Refusal::Linked);
    showRefusal(r);
}

void DelMergeScreen::mergeRecord()
{
    if (m_row.engine.isEmpty()) {
        mergeCity();
        return;
    }
    const delmerge::Def* s = delmerge::def(m_row.engine);
    if (!s) return;
    const qint64 to = survivor();
    if (!survivorChosen(to)) return;
    // The picker starts on the record itself, so pressing merge without choosing another row ends
    // here when the list holds the record.
    if (to == m_id) {
        msg::error(m_row.sameText, kError);
        return;
    }
    // Names both sides, as the record in FROM is the one that goes and the one in TO is the one
    // that stays.
    if (!msg::confirm(m_row.mergeQuestion + QStringLiteral("\nFROM: ") + m_shown + QStringLiteral("\n TO: \n") + shownOf(to), kConfirm,
                      true, msg::Icon::Question))
        return;
    const delmerge::Result r = delmerge::merge(*s, m_id, to);
    if (!r.ok) {
        showRefusal(r);
        return;
    }
    for (const delmerge::BranchBalance& b : r.balances) append(m_status, delmerge::balanceLine(b));
    // The opening balance line appears only for masters whose descriptor names a balance table.
    // The amount is padded on the left to 12 characters, so "1234.50" gets five blanks in front.
    if (!s->balances.table.isEmpty())
        append(m_mergeStatus, QStringLiteral("Opening Balance :") + r.balanceSum.rounded(2).toString(2).rightJustified(12));
    for (const delmerge::Hit& h : r.hits)
        append(m_mergeStatus, QString::number(h.count) + QStringLiteral(" Transfered of ") + h.description);
    // The message waits for the user before closeScreen(), which leaves time to read the lines
    // just written.
    msg::show({m_row.deletedText, kAlert, msg::Icon::None, msg::Buttons::Ok});
    closeScreen();
}

// ---- Cities: the accounts that name the city ----------------------------------------------

void DelMergeScreen::checkCity()
{
    const delmerge::CityResult r = delmerge::cityAccounts(m_name);
    if (!r.ok) {
        msg::serverError(r.error);
        return;
    }
    if (!r.accounts.isEmpty()) {
        // Passing both strings in one arg() call replaces the two markers in a single pass, so a
        // percent sign in a city name is not taken for a marker.
        append(m_status, QStringLiteral("(%1) Accounts Found in %2").arg(QString::number(r.accounts.size()), m_name));
        for (const delmerge::CityAccount& a : r.accounts) append(m_status, a.name + u' ' + a.city);
    }
    // Same rule as in checkStatus(), with accounts that carry the city's name taking the place of
    // hits.
    m_delete->setEnabled(r.accounts.isEmpty());
    m_merge->setEnabled(!r.accounts.isEmpty());
}

void DelMergeScreen::deleteCity()
{
    if (!msg::confirm(QStringLiteral("Are You Sure to Delete ") + m_name, kConfirm, true, msg::Icon::Question)) return;
    const delmerge::CityResult r = delmerge::removeCity(m_name);
    if (r.ok) {
        msg::show({m_row.deletedText, kAlert, msg::Icon::None, msg::Buttons::Ok});
        closeScreen();
        return;
    }
    // A refused deletion stays off until a new status check finds no accounts.
    m_delete->setEnabled(false);
    msg::show({r.error, kAlert, msg::Icon::None, msg::Buttons::Ok});
}

void DelMergeScreen::mergeCity()
{
    const qint64 to = survivor();
    if (!survivorChosen(to)) return;
    ResultSet* p = rs(m_alias);
    QString toName;
    for (int i = 1; p && i <= p->rowCount(); ++i)
        if (whole(p->valueAt(i, QStringLiteral("id"))) == to) toName = p->valueAt(i, QStringLiteral("name")).toString().trimmed();
    // Cities are compared by name without regard to case, not by id: "Surat" with id 4 and "SURAT"
    // with id 9 count as the same city, so merging one into the other is refused.
    if (toName.compare(m_name, Qt::CaseInsensitive) == 0) {
        msg::error(m_row.sameText, kError);
        m_picker->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!msg::confirm(m_row.mergeQuestion + QStringLiteral("\nFROM: ") + m_name + QStringLiteral("\n TO: \n") + toName, kConfirm, true,
                      msg::Icon::Question))
        return;
    // The source goes in as a name and the target as an id, since accounts hold the city as text.
    const delmerge::CityResult r = delmerge::mergeCity(m_name, to);
    if (!r.ok) {
        msg::show({r.error, kAlert, msg::Icon::None, msg::Buttons::Ok});
        return;
    }
    msg::show({m_row.deletedText, kAlert, msg::Icon::None, msg::Buttons::Ok});
    closeScreen();
}
