/*
 * Lets the user choose agents, a report type and options, and passes the work to the code that
 * writes the report. Type 4 looks up a statement maker by style, types 7 to 10 call methods of the
 * class, and the other types go to agentAnalysis if it takes them. Statements and analyses receive
 * the screen's state as one StatementInputs copy. The agents are read once into a work result set
 * that holds the ticks and feeds the list on screen, and one report object is reused from run to
 * run.
 */
#include "rptsalesagtwise.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "commissionstatement.h"
#include "commissionsummary.h"
#include "invoicestatement.h"
#include "receiptcommission.h"
#include "duestatement.h"
#include "lbl.h"
#include "msg.h"
#include "resultset.h"
#include "rptsalesagy_analysis.h"
#include "screens.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QSpinBox>

namespace {

// The first set holds the agents with their ticks, the second is the list drawn from it. Ticks
// live in the first, so they survive a refill of the list.
const QString kWork = QStringLiteral("magtAliaTmp");
const QString kList = QStringLiteral("agtList");

// Built on the first call, so a registration made during start-up finds the table ready whatever
// the order of initialisation.
QMap<int, std::function<AgentStatement()>>& statements()
{
    // The statements of this library; others register theirs at start-up.
    static QMap<int, std::function<AgentStatement()>> s{{1, dueFrameStatement}, {2, commissionStatement}, {5, dueStatement}, {7, commissionSummaryStatement},
                                                             {8, receiptCommissionStatement}, {9, invoiceStatement}};
    return s;
}

// The object name matters beyond styling, as tick finds a box by it. The parent owns the box.
QCheckBox* box(QWidget* parent, const char* name, const QString& caption, bool on)
{
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setChecked(on);
    return b;
}

} // namespace

// Registering a style that is already in the table replaces its maker, the built-in ones included.
void registerAgentStatement(int style, std::function<AgentStatement()> make) { statements()[style] = std::move(make); }

// The position is the report type: the first caption is type 1, and run and typeChanged test these
// numbers, so a caption cannot be inserted in the middle without renumbering them.
QStringList rptsalesagtwise::typeCaptions()
{
    return {QStringLiteral("Agent / Party / Bill Wise"),
            QStringLiteral("Agent / Party Wise"),
            QStringLiteral("Agent / Quality Wise"),
            QStringLiteral("Agent / Bill Wise O/s. for Commission"),
            QStringLiteral("Agent/Party/Quality Wise "),
            QStringLiteral("All Agent Sales"),
            QStringLiteral("All Agent Mix Firm Sales"),
            QStringLiteral("Agent/Party/Bill Dispatch Report"),
            QStringLiteral("Dispatch Cover Note"),
            QStringLiteral("Dispatch Cover Note Style 2"),
            QStringLiteral("Agent/Party/Bill/Quality Wise"),
            QStringLiteral("Agent/City/Party/Quality Wise")};
}

// Gives the name shown when a report is not built, and an empty text where no such operation
// exists. The style counts only for type 4: type 4 with style 7 gives cmdRegister4_7, while type 5
// gives cmdRegister5 with any style.
QString rptsalesagtwise::operationName(int type, int style)
{
    if (type == 4) {
        switch (style) {
        case 1: return QStringLiteral("cmdRegister12");
        case 2: return QStringLiteral("cmdRegister4_2");
        case 5: return QStringLiteral("cmdreg4");
        case 7: return QStringLiteral("cmdRegister4_7");
        case 8: return QStringLiteral("cmdRegister4_8");
        case 9: return QStringLiteral("cmdRegister4_9");
        default: return QString();     // styles 3, 4 and 6
        }
    }
    if (type == 12) return QStringLiteral("cmdRpt12");
    if (type >= 1 && type <= 11) return QStringLiteral("cmdRegister") + QString::number(type);
    return QString();
}

rptsalesagtwise::rptsalesagtwise(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("rptsalesagtwise"), QStringLiteral("Agent Wise Sales Analysis")), parent)
{
    viewButton()->setObjectName(QStringLiteral("Btn1"));
    viewButton()->setText(QStringLiteral("&Generate Rpt"));
    m_rep.pgorient = QStringLiteral("Portrait");
    m_rep.pagelmt = 51;
    m_rep.autofitcols = true;

    Connection* c = Connection::get(ctx().compcn);
    // Each agent starts with a blank tik, which means not marked. A missing connection or a failed
    // query is reported, and the constructor still goes on to build the rest of the screen.
    if (!c || c->query(QStringLiteral("SELECT name, city, id, ' ' AS tik, add1, add2, phone, phone2, trdisc, comm, pan FROM magt ORDER BY name, id"),
                       kWork) < 0)
        msg::serverError(c ? c->lastError() : QString());

    addRow(QString(), new QLabel(QStringLiteral("Select Agent (Select By Space key or F10 in List)"), this));
    m_agents = new dropdownlst(kList, this);
    m_agents->ialias = kList;
    m_agents->codevalue = QStringLiteral("id");
    m_agents->iorder = QStringLiteral("name");
    m_agents->codesele = true;
    m_agents->multisele = true;
    m_agents->tikfile = kWork;
    m_agents->lostheight = 170;
    m_agents->setMinimumSize(460, 170);
    // Refills the list from the work set, ticks included. It is kept as a member so that the
    // list's own set-up and reloadAgents follow the same steps; the source type is set last, after
    // the query and column layout it applies to.
    m_fill = [this] {
        m_agents->source = QStringLiteral("SELECT name AS name, tik AS tik, city AS city, id AS id, add1 AS add1, add2 AS add2, phone AS phone, "
                                          "phone2 AS phone2, trdisc AS trdisc, comm AS comm, pan AS pan FROM %1 ORDER BY name, id")
                               .arg(kWork);
        m_agents->cols = 3;
        m_agents->colwidth = QStringLiteral("280,20,140");
        m_agents->setSourcetype(3);
    };
    m_agents->onInitproc = m_fill;
    addRow(QString(), m_agents);

    m_type = new QListWidget(this);
    m_type->setObjectName(QStringLiteral("regType"));
    m_type->addItems(typeCaptions());
    m_type->setMinimumHeight(190);
    m_type->setCurrentRow(0);
    addRow(QStringLiteral("Report Type"), m_type);

    m_fromMaster = box(this, "agtfrmmaster", QStringLiteral("Agent From Master"), true);
    addRow(QString(), m_fromMaster);
    addMixFirm(QStringLiteral("IsMixFirm"), QStringLiteral("Mix Firm"), true);

    // Label and number sit in one widget, so typeChanged can hide both at once.
    m_styleRow = new QWidget(this);
    auto* sr = new QHBoxLayout(m_styleRow);
    sr->setContentsMargins(0, 0, 0, 0);
    sr->addWidget(new QLabel(QStringLiteral("Statement Style"), m_styleRow));
    m_style = new QSpinBox(m_styleRow);
    m_style->setObjectName(QStringLiteral("commstyle"));
    m_style->setRange(1, 9);
    m_style->setValue(1);
    sr->addWidget(m_style);
    sr->addStretch(1);
    addRow(QString(), m_styleRow);

    m_printPart = box(this, "partdtl", QStringLiteral("Print Part"), true);
    m_partySummary = box(this, "Summary", QStringLiteral("Party Summary"), false);
    m_agentSummary = box(this, "agtsum", QStringLiteral("Agent Summary"), false);
    m_newPage = box(this, "newpgagt", QStringLiteral("New Page for Agent"), false);
    m_opening = box(this, "isOpbal", QStringLiteral("Inclue A/c Opening Balance"), false);
    m_onlyOpening = box(this, "IsOnlyOpbal", QStringLiteral("Only Opening Bal"), false);
    m_qualityWise = box(this, "isQltWise", QStringLiteral("&Quality Wise"), false);
    m_printDirect = box(this, "cmdHtmlView", QStringLiteral("&Print Direct"), false);
    // The options in two columns, so the screen keeps to a small display.
    auto* options = new QWidget(this);
    auto* grid = new QGridLayout(options);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    int cell = 0;
    // Fills the grid row by row: the fifth box has cell 4, which is row 2 on the left. The order
    // of this list is therefore the order on screen.
    for (QCheckBox* b : {m_printPart, m_partySummary, m_agentSummary, m_newPage, m_opening, m_onlyOpening, m_qualityWise, m_printDirect}) {
        grid->addWidget(b, cell / 2, cell % 2);
        ++cell;
    }
    addRow(QString(), options);
    // Matches the starting style 1. The style signal is connected later, so styleChanged does not
    // set this state at the start.
    m_qualityWise->setVisible(false);
    m_qualityWise->setEnabled(false);

    m_progressAgent = new QLabel(QStringLiteral("."), this);
    m_progressAgent->setObjectName(QStringLiteral("LBLAGTNAME"));
    m_progressState = new QLabel(QStringLiteral("."), this);
    m_progressState->setObjectName(QStringLiteral("LBLSTAT"));
    auto* progress = new QWidget(this);
    auto* pr = new QHBoxLayout(progress);
    pr->setContentsMargins(0, 0, 0, 0);
    pr->addWidget(m_progressAgent);
    pr->addWidget(m_progressState);
    pr->addStretch(1);
    addRow(QString(), progress);

    connect(m_type, &QListWidget::currentRowChanged, this, [this] { typeChanged(); });
    connect(m_style, &QSpinBox::valueChanged, this, [this] { styleChanged(); });
    // clicked answers the user only, so a change of the box from code leaves the party summary
    // alone. Both ticking and unticking clear it.
    connect(m_agentSummary, &QCheckBox::clicked, this, [this] { m_partySummary->setChecked(false); });
    // The first row was chosen before the signal was connected, so the first state is set by a
    // direct call.
    typeChanged();
}

rptsalesagtwise::~rptsalesagtwise()
{
    unUSE(kList);
    unUSE(kWork);
}

// Returns null when no box has that name.
QCheckBox* rptsalesagtwise::tick(const QString& name) const { return findChild<QCheckBox*>(name); }

// Returns the row plus one, or 0 when nothing is chosen. The selection is tested too, because a
// list can keep a current row after its selection has been cleared.
int rptsalesagtwise::reportType() const
{
    const int row = m_type->currentRow();
    return row >= 0 && m_type->currentItem() && m_type->currentItem()->isSelected() ? row + 1 : 0;
}

// Anything below 1 removes both the current row and the selection, after which reportType gives 0.
void rptsalesagtwise::setReportType(int type)
{
    if (type < 1) {
        m_type->setCurrentRow(-1);
        m_type->clearSelection();
        return;
    }
    m_type->setCurrentRow(type - 1);
}

void rptsalesagtwise::setStatementStyle(int style) { m_style->setValue(style); }

// With no current row the type works out as 0 and the optional controls are all hidden. The
// direct-print tick is dropped at each change, so it cannot stay on unseen after leaving type 9.
void rptsalesagtwise::typeChanged()
{
    const int type = m_type->currentRow() + 1;
    m_printDirect->setChecked(false);
    m_printDirect->setVisible(type == 9);
    for (QWidget* w : std::initializer_list<QWidget*>{m_styleRow, m_printPart, m_partySummary, m_agentSummary, m_newPage, m_opening, m_onlyOpening})
        w->setVisible(type == 4);
}

// Style 8 clears the agent-from-master box, and going back to another style does not tick it
// again.
void rptsalesagtwise::styleChanged()
{
    const int style = m_style->value();
    m_qualityWise->setVisible(style == 2);
    m_qualityWise->setEnabled(style == 2);
    if (style == 8) m_fromMaster->setChecked(false);
}

// The chosen code is read before the refill, which replaces the rows, and is put back only if
// there was one.
void rptsalesagtwise::reloadAgents()
{
    const QVariant keep = m_agents->storedCode();
    m_fill();
    if (keep.isValid()) m_agents->setSeleval(keep);
}

// Copies the screen's state, so the report code works from plain values and later changes on
// screen do not reach a run in progress.
StatementInputs rptsalesagtwise::inputs() const
{
    StatementInputs in;
    in.from = fromDate();
    in.to = toDate();
    if (ResultSet* w = rs(kWork)) {
        // The loop moves the cursor of a shared result set, so its position is kept here and
        // restored after the last record.
        const int keep = w->recno();
        for (int rec = 1; rec <= w->rowCount(); ++rec) {
            w->go(rec);
            StatementAgent a;
            a.id = w->integer(QStringLiteral("id"));
            a.name = w->text(QStringLiteral("name"));
            a.city = w->text(QStringLiteral("city"));
            a.add1 = w->text(QStringLiteral("add1"));
            a.add2 = w->text(QStringLiteral("add2"));
            a.phone = w->text(QStringLiteral("phone"));
            a.phone2 = w->text(QStringLiteral("phone2"));
            a.pan = w->text(QStringLiteral("pan"));
            a.trdisc = w->num(QStringLiteral("trdisc"));
            a.comm = w->num(QStringLiteral("comm"));
            // The list marks a ticked agent with "#"; the blank it starts with, trimmed to
            // nothing, reads as not marked.
            a.marked = w->text(QStringLiteral("tik")).trimmed() == QLatin1String("#");
            in.agents.append(a);
        }
        w->go(keep);
    }
    ResultSet* list = rs(kList);
    const int rec = m_agents->currentRecord();
    // Records count from 1, so a lower number means no current line and cursorAgent keeps its
    // default. This is the highlighted agent, who need not be a marked one.
    if (list && rec >= 1) in.cursorAgent = list->valueAt(rec, QStringLiteral("id")).toLongLong();
    in.agentFromMaster = m_fromMaster->isChecked();
    in.printPart = m_printPart->isChecked();
    in.partySummary = m_partySummary->isChecked();
    in.agentSummary = m_agentSummary->isChecked();
    in.newPageForAgent = m_newPage->isChecked();
    in.openingBalance = m_opening->isChecked();
    in.onlyOpeningBalance = m_onlyOpening->isChecked();
    in.qualityWise = m_qualityWise->isChecked();
    in.mixFirm = mixFirmChecked();
    return in;
}

ReportScreen::Outcome rptsalesagtwise::statement(int style)
{
    const QString op = operationName(4, style);
    if (op.isEmpty()) return Outcome::Failed;   // styles 3, 4 and 6: nothing, said or written
    // Style 9 has no party-summary mode.
    if (style == 9) m_partySummary->setChecked(false);
    // Taken only after the party summary box has been settled above, since the copy would
    // otherwise carry the old tick.
    const StatementInputs in = inputs();
    auto made = statements().find(style);
    if (made == statements().end()) {
        // For a style with a name but no maker, a missing agent choice is refused first; only with
        // agents marked does the not-built message appear.
        if (takenAgents(in, AgentRule::Marked).isEmpty()) showRefusal(statementRefusal());
        else msg::info(kNotBuilt.arg(op));
        return Outcome::Failed;
    }
    // These callbacks let the statement code move the highlight, refill the list and show the
    // report without knowing this class. They capture this screen, so they must not outlive it.
    StatementHost host;
    host.highlight = [this](qint64 id) { m_agents->setSeleval(id); };
    host.reload = [this] { reloadAgents(); };
    host.show = [this](xmlobj& rep) { return showReport(rep); };
    // An empty text leaves its label as it is, so one call can change just the agent or just the
    // state. repaint draws at once, without waiting for the event loop.
    host.progress = [this](const QString& agent, const QString& state) {
        if (!agent.isEmpty()) {
            m_progressAgent->setText(agent);
            m_progressAgent->repaint();
        }
        if (!state.isEmpty()) {
            m_progressState->setText(state);
            m_progressState->repaint();
        }
    };
    // A new statement is made for each run. Any outcome but Done is passed on as Failed.
    return runStatement(m_rep, in, (*made)(), host) == StatementOutcome::Done ? Outcome::Done : Outcome::Failed;
}

ReportScreen::Outcome rptsalesagtwise::run(bool)
{
    // The report object is kept between runs, so a page break left on by an earlier report is
    // switched off before the next one.
    m_rep.pagebrk = false;
    const QDate from = fromDate(), to = toDate();
    // The period is put into the shared context as dates, as text and as a caption before any
    // report starts, so code that reads it there sees this run's dates.
    ctx().date1 = from;
    ctx().date2 = to;
    ctx().cdate1 = dtos(from);
    ctx().cdate2 = dtos(to);
    ctx().frmto = QStringLiteral("From :%1 Upto %2").arg(dtoc(from), dtoc(to));
    const int type = reportType();
    if (type == 0) {
        msg::show({QStringLiteral("Invalid Choice"), QString(), msg::Icon::None});
        return Outcome::Failed;
    }
    if (type == 4) return statement(m_style->value());
    // Types 1 to 3, 5, 6, 11 and 12 match no case and go on to the analysis test below.
    switch (type) {
    case 7: return mixFirmSales();
    case 8: return dispatchReport();
    case 9: return coverNote(false);
    case 10: return coverNote(true);
    default: break;
    }
    if (!isAgentAnalysis(type)) {
        // The style is passed as 0 because it plays no part here: type 4 has already returned.
        msg::info(kNotBuilt.arg(operationName(type, 0)));
        return Outcome::Failed;
    }
    switch (agentAnalysis(type, m_rep, inputs(), [this](xmlobj& rep) { return showReport(rep); })) {
    case AnalysisOutcome::Done: return Outcome::Done;
    case AnalysisOutcome::Empty: return Outcome::Empty;
    // The focus goes back to the agent list, where the choice has to be made, and the run counts
    // as failed.
    case AnalysisOutcome::Refused: m_agents->text1()->setFocus(Qt::OtherFocusReason); return Outcome::Failed;
    case AnalysisOutcome::Failed: return Outcome::Failed;
    }
    return Outcome::Failed;
}

// Makes the agent screen and the separate analysis screen available under their module paths; each
// call creates a new dialog owned by the caller.
void registerAgentAnalysisScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\rptsalesagtwise"), [] { return std::unique_ptr<QDialog>(new rptsalesagtwise); });
    registerScreen(QStringLiteral("forms\\invr\\rptsalesagy_analysis"), [] { return std::unique_ptr<QDialog>(new rptsalesagy_analysis); });
}
