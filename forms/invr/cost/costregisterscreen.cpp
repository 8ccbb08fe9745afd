/*
 * Carries a costing register from its controls to the workbook. The constructor picks the variant
 * for the report type and builds the process list; derived screens add their own rows through the
 * protected helpers. filter() and title() read the controls as they stand when called, and run()
 * feeds them into the fetch and the workbook. Optional controls that a screen did not add stay
 * null, and count as not ticked or not chosen. fillCostWorkbook() is the shared writer behind the
 * registers and other cost reports.
 */
#include "costregisterscreen.h"
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "resultset.h"
#include <QCheckBox>
#include <QHBoxLayout>

namespace {

const QString kEmpty = QStringLiteral("No Transaction !!");

ReportScreen::Options registerOptions(const QString& name, const char* caption)
{
    ReportScreen::Options o;
    o.objectName = name;
    o.caption = QLatin1String(caption);
    o.printButton = false;
    o.emptyMessage = kEmpty;
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

// An unknown report type falls back to the last variant, so the list must not be empty. The
// reference points into the caller's list; the constructor copies the variant into m_variant, so
// the list need not outlive it.
const CostRegisterVariant& variantOf(const QVector<CostRegisterVariant>& variants, int opt1)
{
    for (const CostRegisterVariant& v : variants)
        if (v.opt1 == opt1) return v;
    return variants.last();
}

} // namespace

CostRegisterScreen::CostRegisterScreen(RegisterKind kind, const QVector<CostRegisterVariant>& variants, int opt1,
                                       const QString& objectName, QWidget* parent)
    : ReportScreen(registerOptions(objectName, variantOf(variants, opt1).caption), parent), m_kind(kind), m_option(opt1),
      m_variant(variantOf(variants, opt1))
{
    // Copied to a local so that the lambda holds the number itself and not the screen.
    const int ptype = m_variant.processPtype;
    m_process = lookup(QStringLiteral("unitlst"), [ptype] {
        return QStringLiteral("SELECT name, id FROM mproc WHERE ptype = %1 ORDER BY name, id").arg(ptype);
    });
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    m_processLabel = new lbl(QStringLiteral("lblunit"), row,
                             m_variant.processCaption ? QLatin1String(m_variant.processCaption)
                             : kind == RegisterKind::JetJigger ? QStringLiteral("Process")
                                                               : QStringLiteral("Select Process"));
    m_processLabel->setMinimumWidth(110);
    h->addWidget(m_processLabel);
    m_process->setParent(row);
    h->addWidget(m_process, 1);
    addRow(QString(), row);
    // The list is created even when the variant has no use for it, but it is hidden and not loaded
    // here. That is why filter() and titleTail() test processPtype before they read it.
    if (ptype == 0) {
        row->hide();
        m_processLabel->hide();
        m_process->hide();
        m_process->setEnabled(false);
    } else {
        reload(m_process);
    }
}

CostRegisterScreen::~CostRegisterScreen()
{
    // lookup() gathered these names, so the sets of lists that derived screens made through it are
    // released too.
    for (const QString& s : m_sets) unUSE(s);
}

dropdownlst* CostRegisterScreen::lookup(const QString& name, const std::function<QString()>& sql, int cols)
{
    m_sets << name;
    return entryLookup(this, name, name, sql, QString(), cols);
}

// Loads the rows again and then selects the first one, so an earlier choice is not kept.
// chooseFirst() comes last because it has to work on the fresh rows; a null list is skipped.
void CostRegisterScreen::reload(dropdownlst* d)
{
    if (!d) return;
    d->init();
    d->onInitproc();
    chooseFirst(d);
}

qint64 CostRegisterScreen::chosenId(dropdownlst* d) { return d ? lookupId(d) : 0; }

QString CostRegisterScreen::chosenName(dropdownlst* d)
{
    return d ? lookupValue(d, QStringLiteral("name")).toString() : QString();
}

void CostRegisterScreen::addQualityAndMarka(const QString& qualityCaption, const QString& markaCaption, bool guarded)
{
    m_quality = lookup(QStringLiteral("prdlst"), [] { return QStringLiteral("SELECT name, id FROM mprd ORDER BY name, id"); });
    m_quality->setToolTip(qualityCaption);
    m_qualityWise = addTickedLookup(QStringLiteral("prdwise"), QStringLiteral("Quality Wise"), m_quality, guarded);
    // The statement is built when it is asked for, not here, so it takes the quality chosen at
    // that moment: a quality with id 7 gives "WHERE id_mprd = 7".
    m_marka = lookup(QStringLiteral("markalst"), [this] {
        return QStringLiteral("SELECT name, id FROM mmarka WHERE id_mprd = %1 ORDER BY name, id").arg(chosenId(m_quality));
    });
    m_marka->setToolTip(markaCaption);
    m_markaWise = addTickedLookup(QStringLiteral("markawise"), QStringLiteral("Marka Wise"), m_marka, guarded);
    // Quality goes first, because the marka statement reads its chosen id.
    reload(m_quality);
    reload(m_marka);
    // Leaving the quality list reloads the markas even if the quality is unchanged, which puts the
    // marka back to the first one.
    m_quality->onLeave = [this] { reload(m_marka); };
}

QCheckBox* CostRegisterScreen::addTick(const QString& name, const QString& caption, bool tabStop)
{
    auto* t = new QCheckBox(caption, this);
    t->setObjectName(name);
    if (!tabStop) t->setFocusPolicy(Qt::ClickFocus);
    addRow(QString(), t);
    return t;
}

void CostRegisterScreen::addOutputTicks(const QString& redyeingCaption, const QString& doubleCaption)
{
    // Kept for titleTicks(), which repeats the caption in the title while the tick is set.
    m_redyeingCaption = redyeingCaption;
    m_autofit = addTick(QStringLiteral("autofit"), QStringLiteral("Autofit Excel Columns"), false);
    m_autofit->setChecked(true);
    if (!doubleCaption.isEmpty()) m_onlyDouble = addTick(QStringLiteral("onlyDdyeing"), doubleCaption, false);
    m_onlyRedyeing = addTick(QStringLiteral("onlyredyeinng"), redyeingCaption, false);
}

void CostRegisterScreen::addBranchChoice()
{
    m_branch = new branchselect(QStringLiteral("branchselect"), this);
    addRow(QString(), m_branch);
}

QString CostRegisterScreen::titleTail() const { return m_variant.processPtype ? chosenName(m_process) : QString(); }

QString CostRegisterScreen::titleTicks() const
{
    return m_onlyRedyeing && m_onlyRedyeing->isChecked() ? u' ' + m_redyeingCaption + u' ' : QString();
}

QString CostRegisterScreen::title() const { return QLatin1String(m_variant.title) + titleTail() + titleTicks(); }

RegisterFilter CostRegisterScreen::filter() const
{
    // Fields are set only where a condition applies; the others keep what RegisterFilter starts
    // with. An unticked quality or marka, or a branch() other than 1, therefore adds nothing here.
    RegisterFilter f;
    f.from = fromDate();
    f.to = toDate();
    if (m_variant.processPtype) f.process = chosenId(m_process);
    if (m_variant.rowType) f.rowType = m_variant.rowType;
    if (m_branch && m_branch->branch() == 1) f.branch = m_branch->getbranchcode();
    f.onlyRedyeing = m_onlyRedyeing && m_onlyRedyeing->isChecked();
    if (m_qualityWise && m_qualityWise->isChecked()) f.quality = chosenId(m_quality);
    if (m_markaWise && m_markaWise->isChecked()) f.marka = chosenId(m_marka);
    return f;
}

ReportScreen::Outcome CostRegisterScreen::run(bool)
{
    // Taken once, so that the fetch and the redyeing choice passed to registerLines() rest on the
    // same conditions.
    const RegisterFilter f = filter();
    QVector<RegisterRow> rows;
    QString why;
    if (!fetchRegisterRows(Connection::get(ctx().compcn), m_kind, f, &rows, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    // Returns before the workbook is filled, so m_rep still holds the previous report, if there
    // was one.
    if (rows.isEmpty()) return Outcome::Empty;

    fillRegisterWorkbook(m_rep, registerLayout(m_kind), registerLines(registerLayout(m_kind), rows, f.onlyRedyeing), title(),
                         period(PeriodStyle::AsOnDate) + periodTail(), m_autofit && m_autofit->isChecked());
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void fillRegisterWorkbook(xmlobj& rep, const RegisterLayout& layout, const QVector<RegisterLine>& lines, const QString& title,
                          const QString& period, bool autofit)
{
    // Widths in points of the fourteen and the ten columns.
    static const QVector<int> jetWidths{50, 48, 70, 80, 60, 120, 120, 48, 50, 62, 70, 70, 70, 75};
    static const QVector<int> finishWidths{50, 48, 70, 130, 130, 50, 55, 68, 80, 80};
    CostSheet sheet;
    sheet.headings = layout.headings;
    // Kinds other than JetJigger share the ten finish widths; a column past the end of the list
    // would get the 90 of fillCostWorkbook().
    sheet.widths = layout.kind == RegisterKind::JetJigger ? jetWidths : finishWidths;
    sheet.title = title;
    sheet.period = period;
    sheet.autofit = autofit;
    fillCostWorkbook(rep, sheet, lines);
}

void fillCostWorkbook(xmlobj& rep, const CostSheet& sheet, const QVector<RegisterLine>& lines)
{
    const int columns = int(sheet.headings.size());
    // Callers pass the same report object on each run, so it starts blank: settings made only on a
    // condition below, such as pagelmt, must not carry over from the last run.
    rep = xmlobj();
    rep.nocolums = columns;
    rep.colhdngrows = sheet.headings2.isEmpty() ? 1 : 2;
    rep.pgorient = sheet.portrait ? QStringLiteral("Portrait") : QStringLiteral("Landscape");
    rep.autofitcols = sheet.autofit;
    rep.growrows = sheet.growRows;
    if (sheet.pageLines > 0) rep.pagelmt = sheet.pageLines;
    rep.pg_varclear();
    for (int i = 0; i < columns; ++i) {
        // colidx counts columns from 1, the heading arrays from 0. The loop runs over the
        // headings, so style codes or second-row captions beyond their number are ignored.
        rep.colidx.append({QString::number(i + 1), QString::number(sheet.widths.value(i, 90))});
        rep.colhdng1[i] = sheet.headings[i];
        if (i < sheet.headingCodes.size()) rep.colhdngs1[i] = sheet.headingCodes[i];
        if (i < sheet.headings2.size()) rep.colhdng2[i] = sheet.headings2[i];
    }
    rep.hdng = sheet.title;
    rep.hdng1 = sheet.subtitle;
    rep.hdng2 = sheet.period;
    rep.pg_head();

    QStringList footer;
    // Footer lines are written with one style name per column.
    for (int i = 0; i < columns; ++i) footer << QStringLiteral("Footer");
    // An empty cell of a plain line looks as no cell at all, so only the filled ones are made.
    for (const RegisterLine& line : lines) {
        switch (line.style) {
        case RegisterLine::Style::Empty: rep.newline(); break;
        case RegisterLine::Style::Footer: rep.writeLine(line.cells, footer); break;
        case RegisterLine::Style::Plain:
            for (qsizetype c = 0; c < line.cells.size(); ++c) {
                const QVariant& v = line.cells[c];
                const QMetaType t = v.metaType();
                // The type is compared first, because the casts read the raw value and are valid
                // only for that exact type. A zero Decimal, an empty QString and an invalid
                // variant are skipped, while an int 0 would still be written. The cells "A",
                // Decimal 0 and Decimal 5 fill only columns 1 and 3.
                if (t == QMetaType::fromType<Decimal>() ? static_cast<const Decimal*>(v.constData())->isZero()
                    : t == QMetaType::fromType<QString>() ? static_cast<const QString*>(v.constData())->isEmpty()
                                                            : !v.isValid())
                    continue;
                // The column comes from the cell's index, so a skipped cell leaves a gap and does
                // not shift the rest. The newline() after the loop runs even when no cell was set.
                rep.setcell(rep.lastaddrow, int(c + 1), v);
            }
            rep.newline();
            break;
        }
    }
}
