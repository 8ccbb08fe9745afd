/*
 * Drives a report dialog: the constructor builds the date range, input rows and buttons, and a
 * press of View or Print goes through go() into the run() that the derived screen supplies. go()
 * tests the range first, then turns the returned Outcome into a message or a plain false.
 * queryRows and showDrawn speak the same Outcome, so an empty selection can travel up unannounced
 * and be reported once by go(). m_cells is shared by showReport, which fills it, and go(), which
 * lets the old cells go before the next run.
 */
#include "reportscreen.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "dmp.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "connection.h"
#include "context.h"
#include "resultset.h"
#include "screenlook.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

// Finds the table row for the style and fills its pattern with the dates as dtoc writes them. With
// AsOnDate, equal dates give "AS ON DATE : " and one date, and different dates give the "From :"
// and "Upto" form; FromUpto writes the same date on both sides even for one day. The dates are not
// put in order, and a style without a row gives an empty string.
QString periodText(PeriodStyle style, const QDate& from, const QDate& to)
{
    struct Variant {
        PeriodStyle style;
        const char* oneDay;     // nullptr: a single day is written as a range too
        const char* range;
    };
    static const Variant variants[] = {
        {PeriodStyle::AsOnOrFromUpto, "As on : %1", "From : %1  Upto : %2"},
        {PeriodStyle::FromUpto, nullptr, "From : %1  Upto : %2"},
        {PeriodStyle::FromTo, nullptr, "From %1 To %2"},
        {PeriodStyle::AsOnDate, "AS ON DATE : %1", "From :%1 Upto %2"},
        {PeriodStyle::AsOnDateFromCaps, "AS ON DATE : %1", "FROM :%1 Upto %2"},
        {PeriodStyle::AsOnDateFromCapsTo, "AS ON DATE : %1", "FROM :%1 To %2"},
        {PeriodStyle::FromToColon, nullptr, "From:%1 To:%2"},
        {PeriodStyle::FromColonUpto, nullptr, "From :%1 Upto %2"},
        {PeriodStyle::AsOnFromToColon, "As on %1", " From:%1 To: %2"},
    };
    for (const Variant& v : variants) {
        if (v.style != style) continue;
        if (v.oneDay && from == to) return QString::fromLatin1(v.oneDay).arg(dtoc(from));
        return QString::fromLatin1(v.range).arg(dtoc(from), dtoc(to));
    }
    return QString();
}

ReportScreen::ReportScreen(Options options, QWidget* parent) : QDialog(parent), m_options(std::move(options))
{
    setObjectName(m_options.objectName);
    setWindowTitle(m_options.caption);
    plainModalScreen(this);
    auto* top = headedBody(this, screenHeading(m_options.caption, this));
    if (m_options.dateRange) {
        m_date = new date(QStringLiteral("date"), this);
        top->addWidget(m_date);
    }
    // The rows layout is placed between the date range and the buttons now, so rows that a derived
    // screen adds later still land above the buttons.
    m_rows = new QFormLayout;
    m_rows->setHorizontalSpacing(10);
    m_rows->setVerticalSpacing(6);
    top->addLayout(m_rows);
    top->addStretch(1);

    m_view = new btn(QStringLiteral("cmdview"), this, QStringLiteral("&View"));
    connect(m_view, &QPushButton::clicked, this, [this] { view(); });
    if (m_options.printButton) {
        m_print = new btn(QStringLiteral("cmdprint"), this, QStringLiteral("&Print"));
        connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    }
    m_exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // m_print stays null when the options leave out the Print button, and the loop passes over it.
    for (btn* b : {m_view, m_print, m_exit}) {
        if (!b) continue;
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    top->addLayout(buttons);
}

ReportScreen::~ReportScreen() = default;

QDate ReportScreen::fromDate() const { return m_date ? m_date->fromDate() : QDate(); }
QDate ReportScreen::toDate() const { return m_date ? m_date->toDate() : QDate(); }

bool ReportScreen::showReport(xmlobj& rep)
{
    return rep.xmlshow(&m_cells);
}

// Empty and Failed from the draw step are returned before showReport, so no workbook is opened for
// them. A workbook that was drawn but that xmlshow reports as not shown counts as Failed.
ReportScreen::Outcome ReportScreen::showDrawn(const std::function<Outcome(xmlobj&)>& draw)
{
    xmlobj rep;
    const Outcome o = draw(rep);
    if (o != Outcome::Done) return o;
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// Announces an empty draw with a fixed text: a static function has no screen whose emptyMessage it
// could read. Failed gets no message here, since the failing step has given one.
bool ReportScreen::drawnCells(Outcome drawn)
{
    if (drawn == Outcome::Empty) msg::show({QStringLiteral("No Transaction !!"), QStringLiteral("ZAV"), msg::Icon::Error});
    return drawn == Outcome::Done;
}

// The set stays open only on Done, for the caller to read under its name. Both other results close
// it here, so a refused or empty query leaves no set of that name behind.
ReportScreen::Outcome ReportScreen::queryRows(const QString& sql, const QString& name)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(sql, name) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        unUSE(name);
        return Outcome::Failed;
    }
    ResultSet* r = rs(name);
    if (!r || r->rowCount() == 0) {
        unUSE(name);
        return Outcome::Empty;
    }
    return Outcome::Done;
}

bool ReportScreen::fetchRows(const QString& sql, const std::function<void(const RawRow&)>& row)
{
    Connection* c = Connection::get(ctx().compcn);
    // Only a negative count is a failure. A query that selects no rows returns true, so a caller
    // that cares about an empty result must notice it by itself.
    if (c && c->forEachRow(sql, row) >= 0) return true;
    msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
    return false;
}

bool ReportScreen::view() { return go(true); }
bool ReportScreen::print() { return go(false); }

bool ReportScreen::go(bool view)
{
    // Equal dates pass, as one day is a valid range. The refusal comes before the old cells are
    // let go, so lastCells() still gives the previous report after it.
    if (m_date && !m_options.rangeMessage.isEmpty() && fromDate() > toDate()) {
        msg::error(m_options.rangeMessage, m_options.rangeTitle);
        m_date->focusFrom();
        return false;
    }
    // The last report's cells go while the new one is selected, which mostly waits for the
    // server.
    const CellsFreedAside previous(m_cells);
    switch (run(view)) {
    case Outcome::Done: return true;
    case Outcome::Empty: msg::error(m_options.emptyMessage, m_options.emptyTitle); return false;
    case Outcome::Failed: return false;
    }
    return false;
}

void ReportScreen::addRow(const QString& caption, QWidget* control)
{
    if (caption.isEmpty())
        m_rows->addRow(control);
    else
        m_rows->addRow(caption, control);
}

QCheckBox* ReportScreen::addTickedLookup(const QString& name, const QString& caption, dropdownlst* lookup, bool guarded)
{
    auto* tick = new QCheckBox(caption, this);
    tick->setObjectName(name);
    if (guarded) {
        lookup->setEnabled(false);
        // The lookup is enabled before it gets the focus, because a disabled widget cannot take
        // it. The signal is toggled, so a tick set by code has the same effect as one set by the
        // user.
        connect(tick, &QCheckBox::toggled, this, [lookup](bool on) {
            lookup->setEnabled(on);
            if (on) lookup->setFocus(Qt::OtherFocusReason);
        });
    }
    auto* row = new QHBoxLayout;
    row->addWidget(tick);
    row->addWidget(lookup, 1);
    m_rows->addRow(row);
    return tick;
}

bool ReportScreen::chosen(dropdownlst* lookup, const QString& message, const QString& title)
{
    // An id of 0 stands for no row chosen.
    if (lookupId(lookup) != 0) return true;
    msg::error(message, title);
    lookup->setFocus(Qt::OtherFocusReason);
    return false;
}

// Button ids run from 1, so three captions get the ids 1, 2 and 3 and the object names end in _1,
// _2 and _3. A preselected value outside that range leaves no button chosen.
QButtonGroup* ReportScreen::addOptions(const QString& name, const QStringList& captions, int preselected)
{
    auto* group = new QButtonGroup(this);
    group->setObjectName(name);
    auto* row = new QHBoxLayout;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], this);
        b->setObjectName(name + u'_' + QString::number(i + 1));
        group->addButton(b, i + 1);
        row->addWidget(b);
        if (i + 1 == preselected) b->setChecked(true);
    }
    row->addStretch(1);
    m_rows->addRow(row);
    return group;
}

// Gives 0 without a group and -1, from checkedId(), when no button in the group is chosen.
int ReportScreen::option(const QButtonGroup* group) { return group ? group->checkedId() : 0; }

bool ReportScreen::writeRegister(const QString& fileName, const QByteArray& text, bool view)
{
    return report::dmpWriteFile(fileName, text, view);
}

QCheckBox* ReportScreen::addMixFirm(const QString& name, const QString& caption, bool tabStop)
{
    m_mixTick = new QCheckBox(caption, this);
    m_mixTick->setObjectName(name);
    if (!tabStop) m_mixTick->setFocusPolicy(Qt::ClickFocus);
    addRow(QString(), m_mixTick);
    // A failed load is only remembered here, so the screen still opens for reports on one firm. An
    // empty m_firmError means the list is usable, which is why a load that fails without a text
    // gets one.
    Connection* sys = Connection::get(ctx().softcon);
    if (!sys) m_firmError = QStringLiteral("No connection to the system database");
    else if (!m_firms.load(sys, &m_firmError) && m_firmError.isEmpty()) m_firmError = QStringLiteral("The firm list cannot be read");
    return m_mixTick;
}

bool ReportScreen::mixFirmChecked() const { return m_mixTick && m_mixTick->isChecked(); }

bool ReportScreen::mixFirmUsable() const
{
    if (!mixFirmChecked() || m_firmError.isEmpty()) return true;
    msg::serverError(m_firmError);
    return false;
}
