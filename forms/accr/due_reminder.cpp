/*
 * Takes the options of a payment reminder, shows the due lines of one debtor at a time in a grid
 * and fills the reminder letter from them. The options dialog writes its values into the shared
 * hand-over and opens the reminder screen by its registered name; that screen copies them while it
 * is built. A refresh gathers the rows, derives the party list from them and shows the current
 * party, whose lines are kept in memory and stored in the local set behind the grid. The letter
 * reads the lines in memory, so it covers the party last shown.
 */
#include "due_reminder.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "duescreen.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "txt.h"
#include "xlobj.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kFilterMas = QStringLiteral("FilterMas");
const QString kOutput = QStringLiteral("OUTPUT");

int wholeOf(const txt* b) { return int(b->value().value<Decimal>().toLongLong()); }

// The object name is the key by which tick() finds the box again, so renaming one here means
// renaming it where it is asked for.
QCheckBox* tickBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// OUTPUT of the reminder: the grid shows the leading columns, interest among them when asked.
QVector<Column> outputColumns(bool interest)
{
    const auto t = [](const char* n, int len) { return Column{QString::fromLatin1(n), Kind::Text, len, 0}; };
    const auto n = [](const char* c, int len, int dec = 0) { return Column{QString::fromLatin1(c), Kind::Number, len, dec}; };
    QVector<Column> c = {t("NAME", 50), t("compcode", 5), t("bdate", 10), t("bn", 15), n("bamt", 12, 2), n("pamt", 12, 2),
                         n("days", 4), n("Netdue", 12, 2), t("city", 40), t("rem", 40)};
    // With interest, intr stands at index 10 and agtname at 11, as in gridColumns; without it intr
    // moves behind agtname, past the eleven columns that have a heading. A change of order here
    // needs the same change there.
    if (interest) c << n("intr", 12, 2);
    c << t("agtname", 40);
    if (!interest) c << n("intr", 12, 2);
    c << n("rc", 6);
    return c;
}

bool storeLines(const QVector<DueLine>& lines, bool interest)
{
    const QVector<Column> cols = outputColumns(interest);
    ResultSet* set = local::create(kOutput, cols);
    if (!set) return false;
    RowInserter ins(set);
    for (const DueLine& l : lines) {
        // Values are looked up by column name, so their order here is free, but a column whose
        // name is missing or spelt in another case would be bound to an invalid variant without
        // any error.
        const QHash<QString, QVariant> v = {
            {QStringLiteral("NAME"), l.NAME}, {QStringLiteral("compcode"), l.compcode}, {QStringLiteral("bdate"), l.bdate},
            {QStringLiteral("bn"), l.bn}, {QStringLiteral("bamt"), QVariant::fromValue(l.bamt)},
            {QStringLiteral("pamt"), QVariant::fromValue(l.pamt)}, {QStringLiteral("days"), l.days},
            {QStringLiteral("Netdue"), QVariant::fromValue(l.Netdue)}, {QStringLiteral("city"), l.city},
            {QStringLiteral("rem"), l.rem}, {QStringLiteral("intr"), QVariant::fromValue(l.intr)},
            {QStringLiteral("agtname"), l.agtname}, {QStringLiteral("rc"), l.rc}};
        for (int i = 0; i < cols.size(); ++i) {
            // A blank line gets null in every column but rc, so its amounts and days do not appear
            // as zeros.
            if (l.blank && cols[i].name != QLatin1String("rc")) ins.bindNull(i);
            else ins.bindValue(i, v.value(cols[i].name));
        }
        if (!ins.step()) return false;
    }
    return ins.finish();
}

// Headings are matched to OUTPUT by position: eleven without interest, twelve with it. The set's
// trailing columns, such as rc, have no heading.
QVector<DueGridColumn> gridColumns(bool interest)
{
    QVector<DueGridColumn> c = {{QStringLiteral("Party Name"), 220}, {QStringLiteral("Cmp"), 40},
                                {QStringLiteral("Date"), 82},        {QStringLiteral("Bill No"), 90},
                                {QStringLiteral("Bill Amount"), 95}, {QStringLiteral("Part Amount"), 95},
                                {QStringLiteral("Days"), 45},        {QStringLiteral("Net Due"), 95},
                                {QStringLiteral("City"), 100},       {QStringLiteral("Remark"), 150}};
    if (interest) c.append({QStringLiteral("Interest"), 80});
    c.append({QStringLiteral("Agent"), 150});
    return c;
}

} // namespace

// ---- Options -----------------------------------------------------------------------------------

due_reminder::due_reminder(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("due_reminder"));
    setWindowTitle(QStringLiteral("Payment Reminder"));
    // Taken once at construction, so a later change of the hand-over does not reach the options
    // this dialog gives out.
    m_rcvbl = handover().rcvbl21;

    m_date = new txt(QStringLiteral("date"), this, txt::Type::Date);
    m_date->setValue(today());
    m_date->setMaximumWidth(120);
    const auto number = [this](const char* name, int digits, int value) {
        auto* b = new txt(QString::fromLatin1(name), this, txt::Type::Number);
        b->setDecimals(0);
        b->setNumberRule(digits, false);
        b->setValue(QVariant::fromValue(Decimal(value)));
        b->setMaximumWidth(120);
        return b;
    };
    m_abdue = number("adueday", 5, 0);
    m_ndyear = number("ndyear", 3, 365);
    // Returns the message below 360 and an empty text otherwise: 359 is refused, 360 passes.
    m_ndyear->refusal = [this] { return wholeOf(m_ndyear) < 360 ? QStringLiteral("Enter Min 360 days in Year") : QString(); };

    auto* ason = new QGroupBox(this);
    ason->setObjectName(QStringLiteral("ason"));
    auto* dates = new QGridLayout(ason);
    pairGridSpacing(dates);
    addPair(dates, 0, 0, new QLabel(QStringLiteral("As On Date"), this), m_date);
    dates->setColumnStretch(3, 1);

    auto* optns = new QGroupBox(this);
    optns->setObjectName(QStringLiteral("optns"));
    auto* grid = new QGridLayout(optns);
    pairGridSpacing(grid);
    grid->addWidget(tickBox(this, "intp", QStringLiteral("Interest Print")), 0, 0, 1, 2);
    grid->addWidget(tickBox(this, "odp", QStringLiteral("Over Due Days Print")), 1, 0, 1, 2);
    addPair(grid, 2, 0, new QLabel(QStringLiteral("Above Due Days"), this), m_abdue);
    grid->addWidget(tickBox(this, "crdays", QStringLiteral("Less Cr Days (From Master)")), 3, 0, 1, 2);
    addPair(grid, 4, 0, new QLabel(QStringLiteral("No Days in Year"), this), m_ndyear);
    grid->addWidget(tickBox(this, "mixos", QStringLiteral("Mix Firm Outstanding")), 5, 0, 1, 2);
    grid->setColumnStretch(3, 1);

    auto* show = new btn(QStringLiteral("Btn1"), this, QString());
    show->setText(QStringLiteral("&Display Output"));
    show->setMinimumHeight(36);
    auto* exit = new btn(QStringLiteral("cmdexit"), this, QString());
    exit->setText(QStringLiteral("E&xit"));
    exit->setMinimumHeight(36);
    connect(show, &QPushButton::clicked, this, [this] { display(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(show);
    commands->addWidget(exit);

    auto* body = new QVBoxLayout(this);
    body->addWidget(ason);
    body->addWidget(optns);
    body->addStretch(1);
    body->addLayout(commands);
    resize(460, 340);
}

// Null when no child bears the name. options() uses the result of tick() directly, so the names it
// asks for must match those set in the constructor.
txt* due_reminder::box(const QString& name) const { return findChild<txt*>(name); }
QCheckBox* due_reminder::tick(const QString& name) const { return findChild<QCheckBox*>(name); }

DueOptions due_reminder::options() const
{
    DueOptions o;
    o.rcvbl = m_rcvbl;
    o.date1 = o.partdate1 = m_date->value().toDate();
    o.intp1 = tick(QStringLiteral("intp"))->isChecked();
    o.odp1 = tick(QStringLiteral("odp"))->isChecked();
    // Kept as 1 or 0 because showEntry() compares it with 1.
    o.crday1 = tick(QStringLiteral("crdays"))->isChecked() ? 1 : 0;
    o.abdue1 = wholeOf(m_abdue);
    o.ndyear1 = wholeOf(m_ndyear);
    o.FltrMasName = QStringLiteral("MAS");
    return o;
}

bool due_reminder::display()
{
    // The hand-over has to be filled before runScreen, because the reminder screen copies it in
    // its constructor. The as-on date also goes into the shared context and is not put back here.
    const DueOptions o = options();
    handover().dueopts = o;
    ctx().date1 = o.date1;
    return runScreen(QStringLiteral("forms\\accr\\due_remshow"));
}

// ---- The reminder screen -----------------------------------------------------------------------

due_remshow::due_remshow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("due_remshow"));
    // A copy for the life of the screen: a refresh gathers with the same as-on date even if the
    // hand-over has changed meanwhile.
    m_opts = handover().dueopts;
    setWindowTitle(QStringLiteral("Receiveable Dues"));

    auto* caption = new lbl(QStringLiteral("lbllist"), this, QStringLiteral("Party List"));
    // The list counts its records from 1 and the stepper from 0, so record 3 is entry 2 of
    // m_parties.
    m_list = dueFilterList(this, [this] { loadPartyList(); }, [this] { m_step.choose(m_list->currentRecord() - 1); });
    m_grid = new mygrid(QStringLiteral("output"), this);
    m_grid->setFocusPolicy(Qt::StrongFocus);
    m_agentFromMaster = tickBox(this, "agtfrommaster", QStringLiteral("Agent From &Master"));

    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(m_list);
    top->addStretch(1);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(m_agentFromMaster);
    ticks->addStretch(1);
    QBoxLayout* commands = dueCommands(this, [this] { showEntry(); }, [this] { this->next(); }, [this] { refreshData(); },
                                       [this] { letter(true); });
    auto* view = new btn(QStringLiteral("Command3"), this, QString());
    view->setText(QStringLiteral("&View"));
    view->setMinimumHeight(32);
    connect(view, &QPushButton::clicked, this, [this] { letter(false); });
    commands->insertWidget(commands->count() - 1, view);
    auto* body = new QVBoxLayout(this);
    body->addLayout(top);
    body->addWidget(m_grid, 1);
    body->addLayout(ticks);
    body->addLayout(commands);
    resize(1300, 700);

    m_list->init();
    // The first gathering has to wait until the widgets exist, since it reads the agent tick and
    // fills the list and the grid.
    refreshData();
    m_agentFromMaster->setVisible(setting(QStringLiteral("AGTINCSBNK")).toBool());
}

// The child widgets still exist while this body runs, so the grid can be detached; after done()
// the call does nothing.
due_remshow::~due_remshow() { closeSets(); }

// Rebuilds the list's set from m_parties, resets the stepper to the new count and selects the
// first party. Before the first gathering the set is empty and nothing is selected.
void due_remshow::loadPartyList()
{
    local::create(kFilterMas, {{QStringLiteral("name"), Kind::Text, 100, 0}, {QStringLiteral("add1"), Kind::Text, 100, 0},
                               {QStringLiteral("city"), Kind::Text, 40, 0}, {QStringLiteral("id"), Kind::Integer, 0, 0}});
    ResultSet* r = rs(kFilterMas);
    if (r) {
        RowInserter ins(r);
        for (int i = 0; i < m_parties.size(); ++i) {
            ins.bindValue(0, m_parties[i].name);
            ins.bindValue(1, m_parties[i].add1);
            ins.bindValue(2, m_parties[i].city);
            // Position plus one, the same numbering that setSeleval gets here, in choose() and in
            // next().
            ins.bindValue(3, i + 1);
            if (!ins.step()) break;
        }
        (void)ins.finish();
    }
    m_list->source = kFilterMas;
    m_list->cols = 3;
    m_list->colwidth = QStringLiteral("250,200,150");
    m_list->setSourcetype(2);
    m_step.reset(int(m_parties.size()));
    if (!m_parties.isEmpty()) m_list->setSeleval(1);
}

RemParty due_remshow::currentParty() const
{
    // Without a current entry, or with one beyond the list, a default party comes back instead of
    // an out-of-range access.
    const int at = m_step.current();
    return at < 0 ? RemParty() : m_parties.value(at);
}

void due_remshow::choose(int row)
{
    // The row counts from 0. Outside the list the selection is left alone, though the stepper
    // still gets the number. The lines are worked out by showEntry(), not here.
    m_step.choose(row);
    if (row >= 0 && row < m_parties.size()) m_list->setSeleval(row + 1);
}

bool due_remshow::refreshData()
{
    // Gathering goes into a local first, so a failure leaves the earlier rows, parties and lines
    // on the screen. A current company that is not listed gives a message, and the refresh goes
    // on.
    RemGathering g;
    QString why;
    if (!gatherReminders(Connection::get(ctx().compcn), Connection::get(ctx().softcon), m_opts.date1, m_agentFromMaster->isChecked(),
                         &g, &why)) {
        msg::error(why);
        return false;
    }
    if (!g.currentListed)
        msg::error(QStringLiteral("Current Company not found in mix report list, please set in Mix Report parameters"));
    m_rows = std::move(g.rows);
    m_gathered = true;
    // The order matters: parties come from the new rows, loadPartyList() resets the stepper to
    // them, and showEntry() then reads the stepper's current party.
    m_parties = reminderParties(m_rows);
    loadPartyList();
    return showEntry();
}

bool due_remshow::showEntry()
{
    // Set by the first successful refresh and not cleared by a later failed one, so this stops a
    // display before there are any rows.
    if (!m_gathered) {
        msg::error(QStringLiteral("Error in Outstanding Genration"));
        return false;
    }
    RemOptions o;
    o.asOn = m_opts.date1;
    o.crday = m_opts.crday1 == 1;
    o.abdue = m_opts.abdue1;
    o.ndyear = m_opts.ndyear1;
    // With no current party the lines become empty and are still stored, which clears the former
    // party from the grid.
    m_lines = m_step.current() < 0 ? QVector<DueLine>() : reminderLines(m_rows, currentParty(), o);
    const bool ok = storeLines(m_lines, m_opts.intp1);
    // storeLines has created the set anew, so the grid is bound again even when storing failed.
    bindGrid();
    return ok;
}

void due_remshow::bindGrid() { bindDueGrid(m_grid, gridColumns(m_opts.intp1), !m_lines.isEmpty()); }

QStringList due_remshow::gridHeadings() const
{
    QStringList out;
    for (const DueGridColumn& c : gridColumns(m_opts.intp1)) out << c.heading;
    return out;
}

bool due_remshow::next()
{
    // The lines of the last party shown stay when the list ends.
    const QVector<DueLine> keep = m_lines;
    const bool found = m_step.next([this](int entry) {
        if (entry < m_parties.size()) m_list->setSeleval(entry + 1);
        // False for a party without lines, or when storing failed, which tells the stepper that
        // this entry does not count as found.
        return showEntry() && !m_lines.isEmpty();
    });
    // Each party tried overwrites m_lines. If the last one left them empty, the kept lines go back
    // into memory, set and grid together, so a letter made now agrees with the grid.
    if (!found && m_lines.isEmpty() && !keep.isEmpty()) {
        m_lines = keep;
        (void)storeLines(m_lines, m_opts.intp1);
        bindGrid();
    }
    return found;
}

bool due_remshow::letter(bool printdirect, QString* path)
{
    bool done = false;
    // The path is no sign of success: a copy that could not be saved or printed also returns one,
    // so the result comes from done.
    const QString copy = reminderLetter(m_lines, m_rows, m_opts.date1, printdirect, &done);
    if (path) *path = copy;
    return done;
}

QCheckBox* due_remshow::tick(const QString& name) const { return findChild<QCheckBox*>(name); }

void due_remshow::closeSets()
{
    // Both done() and the destructor come here, and the flag makes the second call harmless. The
    // grid lets go of its set before the sets are closed.
    if (m_closed) return;
    m_closed = true;
    m_grid->setRowSource(QString());
    for (const QString& n : {kOutput, QStringLiteral("OsResult"), kFilterMas}) unUSE(n);
}

void due_remshow::done(int r)
{
    closeSets();
    QDialog::done(r);
}

// ---- The letter --------------------------------------------------------------------------------

QString reminderLetter(const QVector<DueLine>& lines, const QVector<RemRow>& rows, const QDate& asOn, bool printdirect, bool* done,
                       const QString& templateName)
{
    // Cleared first, so that each early return below reports failure.
    if (done) *done = false;
    XlWorkbook* wb = xlOpenTemplate(templateName);
    if (!wb) return {};
    // Values stay values: a text beginning with "=" is written as text.
    const auto put = [wb](const char* name, const XlValue& v) { (void)wb->setValue(QString::fromLatin1(name), v); };
    const auto text = [&put](const char* name, const QString& v) { put(name, XlValue(v)); };

    // The party named on the first line, its particulars from its first gathered row.
    RemRow party;
    // Matched by trimmed name and city together, so a namesake in another city is not taken. With
    // no lines, a blank first line or no match, the party stays empty and the letter has no
    // particulars.
    if (!lines.isEmpty() && !lines.first().blank)
        for (const RemRow& r : rows)
            if (r.name.trimmed() == lines.first().NAME.trimmed() && r.city.trimmed() == lines.first().city.trimmed()) {
                party = r;
                break;
            }
    wb->activate(QStringLiteral("hdata"));
    text("date", c8toc(dtos(asOn)));
    text("pname", party.name.trimmed());
    text("padd1", party.add1.trimmed());
    text("padd2", party.add2.trimmed());
    text("PCITY", party.city.trimmed());
    text("PDISCT", party.disct.trimmed());
    text("PPHONE", party.phone1.trimmed() + u' ' + party.phone2.trimmed());
    text("COURIER", party.courier.trimmed());
    // Optional names: a template without them is filled without them.
    text("padd3", party.add3.trimmed());
    text("cbank1", setting(QStringLiteral("CBANK1")).toText().trimmed());
    text("cbank2", setting(QStringLiteral("CBANK2")).toText().trimmed());

    struct Entry {
        QString bn, date;
        Decimal amount;
        int days = 0;
    };
    QVector<Entry> bills, credits;
    for (const DueLine& l : lines) {
        // Lines without a date, or with one that starts with a dash, would otherwise be listed and
        // counted in the net.
        if (l.blank || l.bdate.isEmpty() || l.bdate.startsWith(u'-')) continue;
        // The firm code goes before the bill number, cut to 15 characters in all: code 01 and bill
        // 123 give 01-123.
        const QString bn = (l.compcode.trimmed() + u'-' + l.bn).left(15);
        // A line with both amounts goes to both sides. With 1000.00 billed and 300.00 paid it adds
        // 700.00 to the net.
        if (!l.bamt.isZero()) bills.append({bn, l.bdate, l.bamt, l.days});
        if (!l.pamt.isZero()) credits.append({bn, l.bdate, l.pamt, l.days});
    }
    text("compnm", ctx().compname.trimmed());
    text("compad1", ctx().compadd1.trimmed());
    text("compad2", ctx().compadd2.trimmed());
    text("compct1", ctx().compcity.trimmed());
    text("AGTNM", party.agtname.trimmed() + u' ' + party.agtcity.trimmed());

    wb->activate(QStringLiteral("sheet1"));
    // Both sides share the rows, so the longer one sets the height: five bills and three credits
    // need five rows.
    const int n = int(std::max(bills.size(), credits.size()));
    const int first = wb->fitBlock(QStringLiteral("start"), QStringLiteral("end"), n, {});
    // A row from fitBlock means the start name was found, so the result of resolveName can be
    // dereferenced. Otherwise the sheet stays null and write() does nothing.
    XlSheet* sh = first > 0 ? wb->resolveName(QStringLiteral("start"))->first : nullptr;
    Decimal net;
    const auto write = [&](const QVector<Entry>& side, int col, int sign) {
        for (int i = 0; sh && i < side.size(); ++i) {
            sh->setValue(first + i, col, XlValue(side[i].bn));
            sh->setValue(first + i, col + 1, XlValue(side[i].date));
            sh->setValue(first + i, col + 2, XlValue(side[i].amount));
            sh->setValue(first + i, col + 3, XlValue(side[i].days));
            net += sign > 0 ? side[i].amount : -side[i].amount;
        }
    };
    write(bills, 2, 1);     // B to E
    write(credits, 7, -1);  // G to J

    // The net is complete only after both sides are written, hence the return to this sheet.
    wb->activate(QStringLiteral("hdata"));
    // Words only for an amount of 0 and above; one the words cannot reach says so.
    const AmountWords words = ntw(net, 80);
    text("AWORD", net.isNegative() ? QString()
                  : words.ok     ? words.text()
                                 : QStringLiteral("(not written in words: the amount is beyond 99,99,999 crore)"));
    // Written for a negative net too: at -250.00 the words stay empty but the figure stands.
    put("NET", XlValue(net));

    wb->activate(QStringLiteral("sheet1"));
    xlg().xlsheet = wb->activeSheet();
    if (auto at = wb->resolveName(QStringLiteral("start")); at && at->first == wb->activeSheet()) wb->activeSheet()->selection = at->second;
    QString why;
    // Saving comes before showing or printing. On failure the path is still returned, but done
    // stays false.
    if (!wb->save({}, &why)) {
        msg::error(QStringLiteral("The reminder letter could not be saved: %1").arg(why));
        return wb->path();
    }
    XlApplication* app = xlg().xlapp;
    const bool ok = printdirect ? app->printOut(wb) : app->show(wb);
    if (printdirect) app->close(wb);
    if (done) *done = ok;
    return wb->path();
}

// display() opens the second screen by this very name, so the spellings must agree and this must
// have run first. Each opening builds a new dialog.
void registerReminderScreens()
{
    registerScreen(QStringLiteral("forms\\accr\\due_reminder"), []() -> std::unique_ptr<QDialog> { return std::make_unique<due_reminder>(); });
    registerScreen(QStringLiteral("forms\\accr\\due_remshow"), []() -> std::unique_ptr<QDialog> { return std::make_unique<due_remshow>(); });
}
