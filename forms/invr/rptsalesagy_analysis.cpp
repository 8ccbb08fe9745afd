/*
 * Loads the agencies into a named working result set with a blank mark column, shows them in a
 * multi-select list, and runs the chosen analysis for the period. The list queries the working set
 * and writes its marks there, and inputs() reads them back. run() publishes the period in the
 * context, then hands agencyAnalysis the type, the report object, the inputs and a callback that
 * shows the result.
 */
#include "rptsalesagy_analysis.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "msg.h"
#include "resultset.h"
#include <QLabel>
#include <QListWidget>

namespace {
const QString kWork = QStringLiteral("magyAliaTmp");
const QString kList = QStringLiteral("agyList");
} // namespace

QStringList rptsalesagy_analysis::typeCaptions()
{
    return {QStringLiteral("Agency / Party / Bill Wise"), QStringLiteral("Agency / Party Wise"), QStringLiteral("All Agency Sales")};
}

rptsalesagy_analysis::rptsalesagy_analysis(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("rptsalesagy_analysis"), QStringLiteral("Agency Wise Sales Analysis")), parent)
{
    viewButton()->setObjectName(QStringLiteral("Btn1"));
    viewButton()->setText(QStringLiteral("&Generate Rpt"));
    m_rep.pgorient = QStringLiteral("Portrait");
    m_rep.pagelmt = 51;
    m_rep.autofitcols = true;

    // A missing connection or failed query is reported, yet the screen is still built, so inputs()
    // has to cope with a working set that does not exist.
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(QStringLiteral("SELECT name, shrtnm, id, ' ' AS tik, agcode FROM magy ORDER BY name, id"), kWork) < 0)
        msg::serverError(c ? c->lastError() : QString());
    addRow(QString(), new QLabel(QStringLiteral("Select Agent (Select By Space key or F10 in List)"), this));
    m_agencies = new dropdownlst(kList, this);
    m_agencies->ialias = kList;
    m_agencies->codevalue = QStringLiteral("id");
    m_agencies->iorder = QStringLiteral("name");
    m_agencies->codesele = true;
    m_agencies->multisele = true;
    m_agencies->tikfile = kWork;
    m_agencies->lostheight = 200;
    m_agencies->setMinimumSize(460, 200);
    m_agencies->onInitproc = [this] {
        m_agencies->source = QStringLiteral("SELECT name AS name, tik AS tik, shrtnm AS shrtnm, id AS id, agcode AS agcode FROM %1 ORDER BY name, id")
                                 .arg(kWork);
        m_agencies->cols = 3;
        m_agencies->colwidth = QStringLiteral("280,20,120");
        m_agencies->setSourcetype(3);
    };
    addRow(QString(), m_agencies);
    m_type = new QListWidget(this);
    m_type->setObjectName(QStringLiteral("regType"));
    m_type->addItems(typeCaptions());
    m_type->setMaximumHeight(70);
    m_type->setCurrentRow(0);
    addRow(QStringLiteral("Report Type"), m_type);
}

rptsalesagy_analysis::~rptsalesagy_analysis()
{
    // Result sets are found by name rather than owned by the widget, so they are closed here, the
    // list's set before the one it was selected from.
    unUSE(kList);
    unUSE(kWork);
}

// Types count from 1 and list rows from 0: type 3 selects row 2, and type 0 gives row -1, which
// clears the selection.
void rptsalesagy_analysis::setReportType(int type) { m_type->setCurrentRow(type - 1); }

AgencyInputs rptsalesagy_analysis::inputs() const
{
    AgencyInputs in;
    in.from = fromDate();
    in.to = toDate();
    // Records count from 1. Only a tik of "#" counts as marked; the blank loaded by the
    // constructor trims to an empty string.
    if (ResultSet* w = rs(kWork))
        for (int rec = 1; rec <= w->rowCount(); ++rec)
            if (w->valueAt(rec, QStringLiteral("tik")).toString().trimmed() == QLatin1String("#"))
                in.marked << w->valueAt(rec, QStringLiteral("id")).toLongLong();
    ResultSet* list = rs(kList);
    // The agency under the cursor is passed separately from the marks and is left at its default
    // when the list has no current record.
    const int rec = m_agencies->currentRecord();
    if (list && rec >= 1) in.cursorAgency = list->valueAt(rec, QStringLiteral("id")).toLongLong();
    return in;
}

ReportScreen::Outcome rptsalesagy_analysis::run(bool)
{
    const QDate from = fromDate(), to = toDate();
    ctx().date1 = from;
    ctx().date2 = to;
    ctx().cdate1 = dtos(from);
    ctx().cdate2 = dtos(to);
    ctx().frmto = QStringLiteral("From :%1 Upto %2").arg(dtoc(from), dtoc(to));
    // A refusal returns the focus to the agency list, so the user can correct the choice, and ends
    // as Failed like an error.
    switch (agencyAnalysis(m_type->currentRow() + 1, m_rep, inputs(), [this](xmlobj& rep) { return showReport(rep); })) {
    case AnalysisOutcome::Done: return Outcome::Done;
    case AnalysisOutcome::Empty: return Outcome::Empty;
    case AnalysisOutcome::Refused: m_agencies->text1()->setFocus(Qt::OtherFocusReason); return Outcome::Failed;
    case AnalysisOutcome::Failed: return Outcome::Failed;
    }
    return Outcome::Failed;
}
