/*
 * Provides the common part of the recipe screens that have a single page of consumable lines, with
 * the recipe kind choosing the tables and a few formats. A derived screen supplies the header
 * boxes, checks and texts through virtual methods and must have called buildLinePage() before
 * Load(), since loading uses the grid and the editor. The header is saved first; its uid then
 * enables the page and keys the lines. fillPage() is the centre of the line work: saves and
 * deletes go to the database, and it reads the result back into grid and totals. The member euid
 * ties the editor to a stored line, a value not above 0 meaning a new one.
 */
#include "plainrecipeentry.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "masjigbomadd.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "txt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Five grid fields in display order; the column count, headings and widths set in fillPage() go by
// the same positions.
const QStringList kFields{QStringLiteral("prdname"), QStringLiteral("qty"), QStringLiteral("usedin"), QStringLiteral("rate"),
                          QStringLiteral("amt")};

Connection* company() { return Connection::get(ctx().compcn); }
Decimal numberIn(const txt* box) { return numOf(box->value()); }
void setNumber(txt* box, const Decimal& d) { box->setValue(QVariant::fromValue(d)); }

txt* numberBox(QWidget* page, const QString& name, int digits, int decimals)
{
    auto* b = new txt(name, page, txt::Type::Number);
    b->setDecimals(decimals);
    b->setNumberRule(digits, false);
    return b;
}

QLabel* shown(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    return l;
}

// The table name is put into the SQL text directly, so it must stay one of these fixed names and
// never come from input.
QString linesTable(PlainRecipeKind k) { return k == PlainRecipeKind::Chemical ? QStringLiteral("mcboml") : QStringLiteral("mfboml"); }

} // namespace

PlainRecipeEntry::PlainRecipeEntry(const QString& name, PlainRecipeKind kind, const QString& lineSet, QWidget* parent)
    : HeaderLinesEntryBase(name, lineSet, parent), m_kind(kind), m_set(lineSet)
{
    headerPages->setTabText(0, QStringLiteral("Header"));
    QWidget* h = headerPage;
    dateBox = place(h, QStringLiteral("txtdate"), new txt(QStringLiteral("txtdate"), h, txt::Type::Date), QStringLiteral("Date"));
    edateBox = place(h, QStringLiteral("txtedate"), new txt(QStringLiteral("txtedate"), h, txt::Type::Date), QStringLiteral("Effective Date"));
    footerPages->hide();
    lrPage->hide();
    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    resize(1280, 720);
}

// Creates the page, the grid and the line editor and then wires them. The hooks are attached last,
// when the boxes they read and write exist.
void PlainRecipeEntry::buildLinePage(const QString& caption, const QString& prefix)
{
    page = new QWidget(lineArea);
    page->setObjectName(prefix + QStringLiteral("page"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(2, 2, 2, 2);
    v->addWidget(new QLabel(caption, page));
    grid = new mygrid(QStringLiteral("grd") + prefix, page);
    grid->setRowSource(m_set, kFields);
    v->addWidget(grid, 1);
    auto* ed = new QWidget(page);
    ed->setObjectName(QStringLiteral("editor"));
    new QGridLayout(ed);
    v->addWidget(ed);
    item = place(ed, QStringLiteral("lstitem"),
                 entryLookup(ed, QStringLiteral("lstitem"), prefix + QStringLiteral("bomitem"),
                             QStringLiteral("SELECT name, ptype, price, id FROM mcprd ORDER BY name"), QStringLiteral("cprd")),
                 QStringLiteral("Colour / Chemical"));
    // Quantities of a chemical recipe are typed with two decimals, those of the other kind with
    // three. The total below the lines is shown with three for both.
    qty = place(ed, QStringLiteral("txtqty"), numberBox(ed, QStringLiteral("txtqty"), 5, m_kind == PlainRecipeKind::Chemical ? 2 : 3),
                QStringLiteral("Weight/Qty"));
    usedIn = place(ed, QStringLiteral("lblusedin"), shown(ed), QStringLiteral("Maximum Used In Process"));
    rate = place(ed, QStringLiteral("txtrate"), numberBox(ed, QStringLiteral("txtrate"), 6, 2), QStringLiteral("Last Rate"));
    amount = place(ed, QStringLiteral("lblamt"), shown(ed), QStringLiteral("Amount"));
    totalAmount = place(ed, QStringLiteral("lbltotamt"), shown(ed), QStringLiteral("Total Amount"));
    totalQty = place(ed, QStringLiteral("lbltotqty"), shown(ed), QStringLiteral("Total Qty"));
    auto* buttons = new QHBoxLayout;
    lineSave = new QPushButton(QStringLiteral("Save"), page);
    lineAdd = new QPushButton(QStringLiteral("Add"), page);
    lineDel = new QPushButton(QStringLiteral("Delete"), page);
    lineSave->setObjectName(QStringLiteral("cmdlinesave"));
    lineAdd->setObjectName(QStringLiteral("cmdlineadd"));
    lineDel->setObjectName(QStringLiteral("cmdlinedel"));
    for (QPushButton* b : {lineSave, lineAdd, lineDel}) buttons->addWidget(b);
    buttons->addStretch(1);
    v->addLayout(buttons);
    // The cast is unchecked: lineArea has to have a vertical box layout.
    static_cast<QVBoxLayout*>(lineArea->layout())->addWidget(page, 1);

    item->onLeave = [this] { itemLeft(); };
    rate->onLostevent = [this] { amountAgain(); };
    // Typing in the rate updates the amount at once, and so does code that sets the rate, as
    // itemLeft() and lineChosen() do.
    connect(rate, &QLineEdit::textChanged, this, [this] { amountAgain(); });
    connect(lineSave, &QPushButton::clicked, this, [this] { (void)saveLine(); });
    connect(lineAdd, &QPushButton::clicked, this, [this] { newLine(); });
    connect(lineDel, &QPushButton::clicked, this, [this] { deleteCurrentLine(); });
    connect(grid, &mygrid::rowChanged, this, [this](int r) { lineChosen(r); });
}

void PlainRecipeEntry::Load()
{
    takeOpening();
    valfill();
}

// The item list is read before any line is shown, because lineChosen() selects from it. newLine()
// comes before fillPage() so that no euid of an earlier recipe is looked for in the new list. The
// date takes the focus last, after newLine() has given it to the item.
void PlainRecipeEntry::valfill()
{
    showModeCaption(m_addmode, title());
    initLookups({item});
    lookupsRead();
    // A recipe that is not stored turns the screen to add mode, and the id -99 then makes
    // fillPage() list the lines of uid 0.
    if (!showHeader()) {
        m_addmode = true;
        m_invuid = -99;
    }
    newLine();
    fillPage();
    enableLines(!m_addmode);
    dateBox->setFocus();
}

bool PlainRecipeEntry::cmdsave()
{
    if (!headerChecks()) return false;
    PlainRecipeHeader h = typedHeader();
    // The derived screen fills its own fields; uid and dates are set afterwards and override
    // whatever it put there. A uid of 0 marks a recipe not stored yet.
    h.uid = m_addmode ? 0 : m_invuid;
    h.date = dateBox->value().toDate();
    h.edate = edateBox->value().toDate();
    const RecipeWrite w = savePlainRecipeHeader(m_kind, h);
    if (!w.ok) {
        // A refused first save leaves the recipe new: no id, the page off.
        showRecipeRefusal(w);
        return false;
    }
    msg::info(savedText(), QStringLiteral("ZAV:Info"));
    if (m_addmode) {
        m_invuid = w.id;
        m_addmode = false;
        enableLines(true);
    }
    return true;
}

void PlainRecipeEntry::enableLines(bool on) { page->setEnabled(on); }

// With no item chosen the typed rate stays. Otherwise the master price replaces it, rounded to the
// two decimals of the box.
void PlainRecipeEntry::itemLeft()
{
    if (lookupId(item) == 0) return;
    setNumber(rate, numOf(lookupValue(item, QStringLiteral("price"))).rounded(2));
    amountAgain();
}

// For display; saveLine() multiplies again for itself. A quantity of 2.50 at 12.30 shows 30.75.
void PlainRecipeEntry::amountAgain() { amount->setText((numberIn(qty) * numberIn(rate)).rounded(2).toString(2)); }

bool PlainRecipeEntry::saveLine()
{
    if (m_addmode || m_invuid <= 0) return false;
    PlainRecipeLine l;
    l.euid = euid > 0 ? euid : 0;
    l.uid = m_invuid;
    l.date = dateBox->value().toDate();
    l.edate = edateBox->value().toDate();
    l.consumable = lookupId(item);
    l.ptype = l.consumable ? int(numOf(lookupValue(item, QStringLiteral("ptype"))).toLongLong()) : 0;
    l.qty = numberIn(qty);
    l.rate = numberIn(rate);
    l.amt = (l.qty * l.rate).rounded(2);
    const RecipeWrite w = savePlainRecipeLine(m_kind, l);
    if (!w.ok) showRecipeRefusal(w);
    else euid = w.id;
    // The new euid is still set here, so the reread list can find the saved line. newLine() has to
    // follow, as selecting a row may load that line into the editor through lineChosen(), and the
    // next entry would then overwrite it.
    fillPage();
    newLine();
    return w.ok;
}

// Resetting euid is what makes the next save a new line; clearing the boxes alone would still save
// over the line last chosen.
void PlainRecipeEntry::newLine()
{
    euid = -99;
    for (txt* b : {qty, rate}) setNumber(b, Decimal());
    amount->setText(Decimal().toString(2));
    usedIn->setText(m_kind == PlainRecipeKind::Chemical ? QStringLiteral("0") : QString());
    item->setFocus();
}

void PlainRecipeEntry::deleteCurrentLine()
{
    if (euid <= 0) return;
    if (!msg::confirm(QStringLiteral("Are You Sure to Delete"), QStringLiteral("ZAV:Alert"), true, msg::Icon::Question)) return;
    (void)removeLine(euid);
    euid = -99;
    fillPage();
}

// The recipe's uid goes along with the line's id, unlike in the two-page recipe screen, where the
// line's id is enough.
bool PlainRecipeEntry::removeLine(qint64 line)
{
    const RecipeWrite w = deletePlainRecipeLine(m_kind, m_invuid, line);
    if (!w.ok) showRecipeRefusal(w);
    return w.ok;
}

// Loads the chosen line into the editor, from where a save updates it and a delete removes it. A
// missing result set or a row outside it leaves the editor as it was.
void PlainRecipeEntry::lineChosen(int row)
{
    ResultSet* r = local::find(m_set);
    if (!r || row < 0 || row >= r->rowCount()) return;
    // Grid rows count from 0 and result set rows from 1, so grid row 0 reads row 1.
    auto at = [&](const char* col) { return r->valueAt(row + 1, QLatin1String(col)); };
    euid = at("euid").toLongLong();
    setNumber(qty, numOf(at("qty")));
    setNumber(rate, numOf(at("rate")));
    amountAgain();
    usedIn->setText(at("usedin").toString().trimmed());
    item->setSeleval(at("id_mcprd").toLongLong());
}

void PlainRecipeEntry::fillPage()
{
    // Taken before the grid is touched, since a row change during the refill can overwrite euid
    // through lineChosen().
    const qint64 keep = euid;
    Connection* c = company();
    // A line whose consumable is gone is listed with an empty name. Listing writes nothing: the
    // header's quantity follows the lines in their own saves.
    const QString sql = QStringLiteral("SELECT IFNULL(p.name, '') AS prdname, l.qty, SPACE(15) AS usedin, CAST(l.rate AS DECIMAL(12, 2)) AS rate, l.amt, l.euid, l.uid, "
                                       "IFNULL(p.ptype, 0) AS ptype, l.id_mcprd, l.type FROM %1 l LEFT JOIN mcprd p ON p.id = l.id_mcprd "
                                       "WHERE l.uid = %2 AND l.type = 1 ORDER BY l.euid")
                            .arg(linesTable(m_kind), idText(m_invuid > 0 ? m_invuid : 0));
    // On failure the method leaves before the totals, which keep their former figures. A missing
    // connection is passed over without a message, a failed query reports the server's error.
    if (!c || c->query(sql, m_set) < 0) {
        if (c) msg::serverError(c->lastError());
        return;
    }
    // The query delivers the used-in column as 15 blanks; it is filled here, before the grid is
    // set up on the same result set.
    fillUsedIn(m_set);
    ResultSet* r = local::find(m_set);
    int at = 0;
    Decimal sumAmt, sumQty;
    for (int i = 1; i <= r->rowCount(); ++i) {
        sumAmt += numOf(r->valueAt(i, QStringLiteral("amt")));
        sumQty += numOf(r->valueAt(i, QStringLiteral("qty")));
        // Turns the result set's row into a grid row. With euids 11, 12 and 15 and 12 kept, the
        // match at i = 2 gives grid row 1. When nothing matches, as after a delete or for a new
        // line, the first row is selected.
        if (r->valueAt(i, QStringLiteral("euid")).toLongLong() == keep) at = i - 1;
    }
    grid->setRowSource(m_set, kFields);
    grid->cols = 5;
    grid->colsheading = QStringLiteral("Colour/Chemical,Weight/Qty,Used In,Last Rate,Amout");
    grid->colswidth = QStringLiteral("220,100,130,90,110");
    grid->my_init();
    if (r->rowCount() > 0) grid->setCurrentRow(at);
    totalAmount->setText(sumAmt.toString(2));
    totalQty->setText(sumQty.toString(3));
    // This label is optional: it stays null unless a derived screen creates it.
    if (ltrWeight) ltrWeight->setText(sumQty.toString(3));
    totalsShown(sumAmt, sumQty);
}

int PlainRecipeEntry::storedLineCount() const
{
    Connection* c = company();
    return c ? c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE uid = %2").arg(linesTable(m_kind), idText(m_invuid))).toInt() : 0;
}
