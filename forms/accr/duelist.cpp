/*
 * Builds the options dialog for the outstanding reports and turns its controls into one DueOptions
 * value. The constructor makes the controls and ends with setDefaults, which picks title, filter
 * and style by the receivable flag taken from the handover. On Show, showDues collects the choices
 * through options(), stores them in the handover and the as-on date in the context, and only then
 * opens the module that reportScreen finds in kRules. Filter and style buttons are known by group
 * ids counted from 1, the tick boxes by their object names, so tables, ids and names have to
 * change together.
 */
#include "duelist.h"
#include "context.h"
#include "dates.h"
#include "lbl.h"
#include "numbers.h"
#include "registry.h"
#include "screenlook.h"
#include "screens.h"
#include "txt.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The filter buttons in order, with the kind each hands over.
struct FilterButton {
    const char* caption;
    const char* kind;
};
// Row order counts: the button of row i gets id i + 1, and options() reads row id - 1 back.
// setDefaults and kQualityFilter name ids outright, so a row put in the middle would shift them;
// id 4, for one, is Group Wise.
const FilterButton kFilters[] = {{"Party Wise", "MAS"},         {"Agent Wise", "AGT"},
                                 {"Area Wise", "AREA"},         {"Group Wise", "AGM"},
                                 {"Schedule wise", "SCH"},      {"Agent Group Wise", "AGRP"},
                                 {"Quality Wise", "QLT"}};
// Both constants are button ids counted from 1, not indexes into a table.
constexpr int kQualityFilter = 7;
constexpr int kQualityStyle = 4;

// The report screen of the show: the first row that fits. A business type of 0 stands for
// every type but 5 and 7; -1 in a tick means either.
struct ReportRule {
    int busstype;
    int mixFirm;
    // Both ends belong to the range, so 1, 3 covers styles 1, 2 and 3.
    int styleFrom, styleTo;
    int drNotes;
    const char* module;
};
// As the rows stand, no two fit the same choices, so their order matters only once an overlapping
// row is added. With business type 1, style 2, no mix firm and Dr notes ticked, the drnote row
// fits; tick mix firm as well and dueshow3-mix-out is taken, whatever the Dr note tick says.
const ReportRule kRules[] = {
    {7, -1, 1, 11, -1, "forms\\accr\\agent\\agt_dueshow"},
    {5, -1, 1, 11, -1, "forms\\accr\\agent\\ag_dueshow"},
    {0, 1, 1, 3, -1, "forms\\accr\\dueshow3-mix-out"},
    {0, -1, 4, 4, -1, "forms\\accr\\dueshow4_qlt"},
    {0, -1, 5, 5, -1, "forms\\accr\\dueshow5_qlt"},
    {0, -1, 6, 6, -1, "forms\\accr\\dueshow3-mix-out_qlt"},
    {0, -1, 7, 7, -1, "forms\\accr\\dueshow7_monsum"},
    {0, -1, 8, 8, -1, "forms\\accr\\dueshow8-mix-out_qlt"},
    {0, -1, 9, 9, -1, "forms\\accr\\dueshow9_qlt"},
    {0, -1, 10, 10, -1, "forms\\accr\\dueshow3-mix-out_qlt_style10"},
    {0, -1, 11, 11, -1, "forms\\accr\\dueshow11"},
    {0, 0, 1, 3, 1, "forms\\accr\\dueshow3_drnote"},
    {0, 0, 1, 3, 0, "forms\\accr\\dueshow3"},
};

// A negative rule takes either state of the tick; 1 needs it set and 0 needs it clear.
bool fits(int rule, bool tick) { return rule < 0 || (rule == 1) == tick; }

QString wholeText(const QVariant& v) { return tin(v.value<Decimal>()); }
// Meant for the day boxes, which are set up with five digits at most and no decimals, so the step
// down to int loses nothing. The ten-digit amount box is read as a Decimal instead.
int wholeOf(const txt* b) { return int(b->value().value<Decimal>().toLongLong()); }

} // namespace

QString duelist::reportScreen(int busstype, bool mixFirm, int style, bool drNotes)
{
    for (const ReportRule& r : kRules) {
        // Types 5 and 7 are kept out of the general rows, so style 4 with type 5 opens ag_dueshow
        // and not dueshow4_qlt.
        const bool type = r.busstype ? busstype == r.busstype : busstype != 5 && busstype != 7;
        if (type && fits(r.mixFirm, mixFirm) && style >= r.styleFrom && style <= r.styleTo && fits(r.drNotes, drNotes))
            return QString::fromLatin1(r.module);
    }
    // Styles 1 to 11 have a row for every mix of the other choices, so the empty result comes only
    // from a style outside that range.
    return {};
}

duelist::duelist(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("duelist"));
    setWindowTitle(QStringLiteral("Outstanding"));
    // Read once, here: a dialog already open keeps its side when the handover changes later. It
    // has to be set before setDefaults, which chooses the title and the filter by it.
    m_rcvbl = handover().rcvbl21;

    m_title = new lbl(QStringLiteral("lbltitle"), this, QString());
    QFont big = m_title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    m_title->setFont(big);
    m_title->setAlignment(Qt::AlignCenter);

    m_asOn = new txt(QStringLiteral("txtdate1"), this, txt::Type::Date);
    m_part = new txt(QStringLiteral("txtpartdate1"), this, txt::Type::Date);
    for (txt* d : {m_asOn, m_part}) {
        d->datecheck = false;
        d->setValue(today());
        d->setMaximumWidth(120);
    }
    m_abdue = numberBox("txtabdue", 5, 0, 0);
    m_ag1 = numberBox("txtag1", 5, 0, 60);
    m_ag2 = numberBox("txtag2", 5, 0, 90);
    m_ag3 = numberBox("txtag3", 5, 0, 120);
    m_ndyear = numberBox("txtndyear", 3, 0, 365);
    m_netdue = numberBox("txtnetdue", 10, 2, 0);
    // Ties an ageing limit to the one before it. The rule gives an empty text when the value will
    // do and the message otherwise; equal values do not pass, so after 60 the next limit must be
    // 61 or more. The pointers are captured by value because the parameters are gone when the rule
    // runs, and both boxes are read at that moment.
    const auto after = [](txt* earlier, txt* later) {
        later->refusal = [earlier, later] {
            if (wholeOf(later) > wholeOf(earlier)) return QString();
            return QStringLiteral("Greater than %1 value required").arg(wholeText(earlier->value()));
        };
    };
    after(m_ag1, m_ag2);
    after(m_ag2, m_ag3);
    // 360 is the lowest value that passes; 359 brings the message.
    m_ndyear->refusal = [this] {
        return wholeOf(m_ndyear) < 360 ? QStringLiteral("Enter Min 360 days in Year") : QString();
    };

    auto* dates = new QGridLayout;
    pairGridSpacing(dates);
    addPair(dates, 0, 0, new QLabel(QStringLiteral("As On Date"), this), m_asOn);
    addPair(dates, 1, 0, new QLabel(QStringLiteral("Part Upto Date"), this), m_part);
    addPair(dates, 2, 0, new QLabel(QStringLiteral("Above Due Days"), this), m_abdue);
    addPair(dates, 3, 0, new QLabel(QStringLiteral("No Days in Year"), this), m_ndyear);
    dates->setColumnStretch(3, 1);

    auto* ticks = new QVBoxLayout;
    ticks->addWidget(addTick("chkintp", QStringLiteral("Interest Print")));
    ticks->addWidget(addTick("chkodp", QStringLiteral("Over Due Days Print")));
    ticks->addWidget(addTick("chksumonly", QStringLiteral("Summary Only")));
    ticks->addWidget(addTick("chkcrday", QStringLiteral("Less Cr Days (From Master)")));
    ticks->addWidget(addTick("chkfgrpsum", QStringLiteral("Filter Group Summary")));
    ticks->addWidget(addTick("chkonlybill", QStringLiteral("Only Bills (No Part Information show)")));
    auto* limit = new QHBoxLayout;
    limit->addWidget(addTick("chkamtwise", QStringLiteral("Total Outstanding Not More Than ")));
    limit->addWidget(m_netdue);
    limit->addSpacing(txtbtn::room(m_netdue->font()));
    limit->addStretch(1);
    ticks->addLayout(limit);
    ticks->addWidget(addTick("chksprate", QStringLiteral("Special Rate (only for Style 1 without mix firm)")));
    ticks->addWidget(addTick("chkdrnlist", QStringLiteral("Dr Note in Bill List")));
    ticks->addWidget(addTick("chkmix", QStringLiteral("Mix Firm Outstanding")));

    auto* ageingBox = new QGroupBox(this);
    auto* ageing = new QHBoxLayout(ageingBox);
    ageing->addWidget(addTick("chkageing", QStringLiteral("Ageing")));
    for (txt* b : {m_ag1, m_ag2, m_ag3}) {
        ageing->addWidget(b);
        ageing->addSpacing(txtbtn::room(b->font()));
    }
    ageing->addStretch(1);

    // Makes a titled box of buttons of which one can be chosen. The group comes in as a reference
    // to the member pointer, so the call itself fills m_filter or m_style. Buttons run row by row:
    // with four columns Style 6 has i = 5 and lands in row 1, column 1, counted from 0.
    const auto toggles = [this](const QString& caption, QButtonGroup*& group, const QStringList& captions, int columns) {
        auto* box = new QGroupBox(caption, this);
        // The chosen toggle stands out from the others, and the one with the focus (most often
        // the chosen one, where Tab and Enter land) has a frame of its own.
        box->setStyleSheet(QStringLiteral("QPushButton:checked { background: #2f5f9f; color: white; font-weight: bold; }"
                                          "QPushButton:focus { border: 3px solid #f0a000; padding: 1px; }"));
        auto* grid = new QGridLayout(box);
        group = new QButtonGroup(this);
        // Once a button is checked, a click can only move the choice and not clear it. options()
        // relies on this, since it uses the checked id as an index.
        group->setExclusive(true);
        for (int i = 0; i < captions.size(); ++i) {
            // The object name joins the first three letters of the box caption with the id: fil1
            // for the first filter, for1 for the first style.
            auto* b = new btn(QStringLiteral("%1%2").arg(caption.left(3).toLower(), QString::number(i + 1)), box, captions[i]);
            b->setCheckable(true);
            group->addButton(b, i + 1);
            grid->addWidget(b, i / columns, i % columns);
        }
        return box;
    };
    QStringList filters, styles;
    for (const FilterButton& f : kFilters) filters << QString::fromLatin1(f.caption);
    // The upper end has to agree with the last style in kRules, or a button would lead to no
    // report.
    for (int i = 1; i <= 11; ++i) styles << QStringLiteral("Style %1").arg(i);
    QGroupBox* filterBox = toggles(QStringLiteral("Filter By"), m_filter, filters, 1);
    QGroupBox* styleBox = toggles(QStringLiteral("Format"), m_style, styles, 4);

    m_show = new btn(QStringLiteral("cmdshow"), this, QString());
    m_show->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_show->setIconSize(QSize(32, 32));
    m_show->setMinimumSize(64, 44);
    m_show->setToolTip(QStringLiteral("Show"));
    m_show->setDefault(true);
    m_exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("Exit"));
    m_exit->setText(btn::withAccessKey(QStringLiteral("Exit")));
    m_exit->setMinimumHeight(44);
    connect(m_show, &QPushButton::clicked, this, [this] { showDues(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addLayout(dates);
    left->addLayout(ticks);
    left->addWidget(ageingBox);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(filterBox);
    right->addWidget(styleBox);
    right->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 3);
    middle->addLayout(right, 2);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(m_show);
    commands->addWidget(m_exit);
    auto* body = new QVBoxLayout(this);
    body->addWidget(m_title);
    body->addLayout(middle, 1);
    body->addLayout(commands);

    // Comes last because it writes to the title, both button groups and the ageing boxes, which
    // must exist by then.
    setDefaults();
}

// Makes a number box owned by the dialog. The start value goes in as a Decimal, the type that
// wholeOf and options() take back out.
txt* duelist::numberBox(const char* name, int digits, int decimals, int value)
{
    auto* b = new txt(QString::fromLatin1(name), this, txt::Type::Number);
    b->setDecimals(decimals);
    b->setNumberRule(digits, false);
    b->setValue(QVariant::fromValue(Decimal(value)));
    b->setMaximumWidth(120);
    return b;
}

// No member keeps the tick box: its object name is the only way back to it through tick(). A name
// changed here must be changed in options() or showDues() too, because they use the found pointer
// without a null check.
QCheckBox* duelist::addTick(const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

void duelist::setDefaults()
{
    m_title->setText(m_rcvbl ? QStringLiteral("Receiveable Dues") : QStringLiteral("Payable Dues"));
    // Receivables start on Agent Wise, payables on Party Wise.
    m_filter->button(m_rcvbl ? 2 : 1)->setChecked(true);
    m_style->button(1)->setChecked(true);
    for (auto [b, v] : {std::pair{m_ag1, 60}, std::pair{m_ag2, 90}, std::pair{m_ag3, 120}})
        b->setValue(QVariant::fromValue(Decimal(v)));
    // Must follow the general defaults: the groups are exclusive, so checking Group Wise and Style
    // 5 here replaces the choices made above.
    if (setting(QStringLiteral("OSACCSEQNO")).toBool()) {
        m_filter->button(4)->setChecked(true);
        m_style->button(5)->setChecked(true);
    }
}

// Gives null when no box has that name.
txt* duelist::box(const QString& name) const { return findChild<txt*>(name); }
QCheckBox* duelist::tick(const QString& name) const { return findChild<QCheckBox*>(name); }

DueOptions duelist::options() const
{
    const auto ticked = [this](const char* name) { return tick(QString::fromLatin1(name))->isChecked(); };
    DueOptions o;
    o.rcvbl = m_rcvbl;
    o.style1 = m_style->checkedId();
    o.filtrType = m_filter->checkedId();
    // Needs a checked filter button, which setDefaults provides; without one the id is -1 and the
    // index would fall before the table.
    o.FltrMasName = QString::fromLatin1(kFilters[o.filtrType - 1].kind);
    // Quality Wise hands over QLT only together with Style 4. With another style the kind becomes
    // AGT, while filtrType stays 7.
    if (o.filtrType == kQualityFilter && o.style1 != kQualityStyle) o.FltrMasName = QStringLiteral("AGT");
    o.fgrpsum1 = ticked("chkfgrpsum");
    o.ag11 = wholeOf(m_ag1);
    o.ag22 = wholeOf(m_ag2);
    o.ag33 = wholeOf(m_ag3);
    o.date1 = m_asOn->value().toDate();
    o.partdate1 = m_part->value().toDate();
    o.intp1 = ticked("chkintp");
    o.odp1 = ticked("chkodp");
    o.is_drnlist1 = ticked("chkdrnlist");
    o.crday1 = ticked("chkcrday") ? 1 : 0;
    o.abdue1 = wholeOf(m_abdue);
    o.ndyear1 = wholeOf(m_ndyear);
    o.is_sprate = ticked("chksprate");
    o.sumonly1 = ticked("chksumonly");
    o.ageing1 = ticked("chkageing");
    o.is_OnlyBill = ticked("chkonlybill");
    // The amount keeps its two decimals and stays a Decimal, unlike the day counts, which become
    // int.
    o.NetDueamt1 = m_netdue->value().value<Decimal>().rounded(2);
    o.is_amtwise1 = ticked("chkamtwise");
    return o;
}

// The options and the date are stored before runScreen, so they are in place when the report
// screen is built.
bool duelist::showDues()
{
    const DueOptions o = options();
    handover().dueopts = o;
    ctx().date1 = o.date1;
    // The mix-firm tick is not part of DueOptions; it is read here and serves only to choose the
    // module.
    return runScreen(reportScreen(ctx().busstype, tick(QStringLiteral("chkmix"))->isChecked(), o.style1, o.is_drnlist1));
}

// Ties four module names to the same dialog. The factory makes a new duelist at each call, so the
// constructor reads the receivable flag afresh every time.
void registerDuelistScreens()
{
    // The receivables' own entries of the menu lead to the same options; the menu row has set
    // rcvbl21 already.
    for (const char* module : {"forms\\accr\\duelist", "forms\\accr\\duelist_type", "forms\\accr\\dueshow_firm_fifo",
                               "forms\\accr\\agent\\agt_duelist"})
        registerScreen(QString::fromLatin1(module), []() -> std::unique_ptr<QDialog> { return std::make_unique<duelist>(); });
}
