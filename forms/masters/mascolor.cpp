// Colour numbers of the charts: the list with its chart filter and colour sample, the generation
// of a range of numbers for a chart, and the entry of one colour number.
#include "connection.h"
#include "masterbase.h"
#include "context.h"
#include "dropdownlst.h"
#include "itemmasters.h"
#include "itemscreens.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "sqltext.h"
#include "tempfiles.h"
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// Feeds three chart lookups: the list filter, the range generation and the entry. Each row gives
// the name to show and the id that lookupId() is later asked for.
const QString kCharts = QStringLiteral("SELECT name, id FROM mchart ORDER BY name");

// Makes a box that the user can't type in but whose text the code still reads back: in the entry,
// colourCodeText() builds the code to save from these texts. The object name lets findChild()
// reach the box later.
QLineEdit* readOnlyBox(QWidget* parent, const QString& name)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setMaximumWidth(50);
    b->setAlignment(Qt::AlignRight);
    return b;
}

QFrame* sampleBox(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QStringLiteral("shpsample"));
    f->setFrameShape(QFrame::Box);
    f->setMinimumSize(120, 40);
    // A frame doesn't fill its background by default; without this the Window colour set by
    // paintSample() would not show.
    f->setAutoFillBackground(true);
    f->setToolTip(QStringLiteral(" Colour Sample "));
    return f;
}

// The three read-only boxes of a colour code and its sample, in one row.
QWidget* colourRow(QWidget* parent, QLineEdit*& red, QLineEdit*& green, QLineEdit*& blue, QFrame*& sample, QWidget* extra = nullptr)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // The boxes and the sample are handed back through the reference parameters, but the row owns
    // them as their parent, so the pointers last only as long as the row.
    red = readOnlyBox(row, QStringLiteral("txtred"));
    green = readOnlyBox(row, QStringLiteral("txtgreen"));
    blue = readOnlyBox(row, QStringLiteral("txtblue"));
    sample = sampleBox(row);
    for (QWidget* w : {static_cast<QWidget*>(red), static_cast<QWidget*>(green), static_cast<QWidget*>(blue)}) h->addWidget(w);
    // In the entry this is the Get Colour button, placed between the boxes and the sample. Adding
    // it to the layout also makes it a child of the row. The stretch of 1 below gives the sample
    // the spare width.
    if (extra) h->addWidget(extra);
    h->addWidget(sample, 1);
    return row;
}

// Decodes the stored code into red, green and blue and shows them as numbers and as paint. The
// sample gets a code rebuilt from the parts, not the text passed in, so both displays come from
// the same three values.
void showCode(const QString& code, QLineEdit* red, QLineEdit* green, QLineEdit* blue, QFrame* sample)
{
    const StoredRgb c = colourOfCode(code);
    red->setText(QString::number(c.red));
    green->setText(QString::number(c.green));
    blue->setText(QString::number(c.blue));
    paintSample(sample, colourCode(c));
}

} // namespace

// Paints through the palette and leaves the code in the dynamic property "colourCode", which
// mascolor::sampleCode() reads back. Both must be set together, or sampleCode() would report a
// colour other than the painted one.
void paintSample(QFrame* sample, const QString& code)
{
    const StoredRgb c = colourOfCode(code);
    QPalette p = sample->palette();
    p.setColor(QPalette::Window, QColor(c.red, c.green, c.blue));
    sample->setPalette(p);
    sample->setProperty("colourCode", colourCode(c));
}

// ---- List --------------------------------------------------------------------------------------

mascolor::mascolor(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("mascolor")), parent)
{
    auto* filterBox = new QGroupBox(QStringLiteral("Select Chart"), this);
    // This lookup only filters the list, while m_genChart below is the target of a generation.
    // Both group boxes have the same title, so the object names are what tells the lookups apart.
    m_chart = entryLookup(filterBox, QStringLiteral("lstchart"), QStringLiteral("lkpclrchart"), kCharts);
    m_filter = new QCheckBox(QStringLiteral("&Filter"), filterBox);
    m_filter->setObjectName(QStringLiteral("chkfilter"));
    auto* apply = new QPushButton(QStringLiteral("Apply Filter"), filterBox);
    apply->setObjectName(QStringLiteral("cmdapply"));
    apply->setAutoDefault(false);
    // The tick box and the chart lookup have no connection of their own here. This click reads the
    // list again, and listQuery() then looks at both widgets.
    connect(apply, &QPushButton::clicked, this, [this] { refreshList(); });
    auto* fl = new QVBoxLayout(filterBox);
    fl->addWidget(m_chart);
    auto* fr = new QHBoxLayout;
    fr->addWidget(m_filter);
    fr->addWidget(apply);
    fl->addLayout(fr);
    side()->addWidget(filterBox);

    auto* codeBox = new QGroupBox(QStringLiteral("Colour Code"), this);
    auto* cl = new QVBoxLayout(codeBox);
    cl->addWidget(colourRow(codeBox, m_red, m_green, m_blue, m_sample));
    side()->addWidget(codeBox);

    auto* genBox = new QGroupBox(QStringLiteral("Select Chart"), this);
    genBox->setObjectName(QStringLiteral("grpgenerate"));
    m_genChart = entryLookup(genBox, QStringLiteral("lstgenchart"), QStringLiteral("lkpclrgenchart"), kCharts);
    m_from = new QLineEdit(QStringLiteral("0"), genBox);
    m_from->setObjectName(QStringLiteral("txtfrom"));
    enterMovesOn(m_from);
    m_to = new QLineEdit(QStringLiteral("0"), genBox);
    m_to->setObjectName(QStringLiteral("txtto"));
    for (QLineEdit* b : {m_from, m_to}) numberMask(b, 6, 0);
    auto* gen = new QPushButton(QStringLiteral("Generate New Chart"), genBox);
    gen->setObjectName(QStringLiteral("cmdgenerate"));
    // In a dialog, Enter can press an auto-default button; switched off, Enter in a number box
    // doesn't start a generation.
    gen->setAutoDefault(false);
    connect(gen, &QPushButton::clicked, this, [this] { generate(); });
    auto* gl = new QFormLayout(genBox);
    gl->addRow(m_genChart);
    gl->addRow(QStringLiteral("From Colour No."), m_from);
    gl->addRow(QStringLiteral("To Color No."), m_to);
    gl->addRow(gen);
    side()->addWidget(genBox);
}

// Reads the tick box and the chart at the moment of the call, so a refresh from elsewhere also
// picks up their present state. The condition is slipped in before the order: with chart 5, "...
// ORDER BY x" becomes "... WHERE c.id_mchart = 5 ORDER BY x". This needs a defined query with one
// " ORDER BY ", no WHERE of its own and c as the alias of the colour table.
QString mascolor::listQuery() const
{
    if (!m_filter->isChecked()) return def().listQuery;
    QString sql = def().listQuery;
    return sql.replace(QStringLiteral(" ORDER BY "),
                       QStringLiteral(" WHERE c.id_mchart = %1 ORDER BY ").arg(idText(lookupId(m_chart))));
}

void mascolor::rowChanged()
{
    showCode(rowCount() > 0 ? currentValue(QStringLiteral("clrcode")).toString() : QString(), m_red, m_green, m_blue, m_sample);
}

QString mascolor::sampleCode() const
{
    return m_sample->property("colourCode").toString();
}

// An empty list refuses at once, without asking about a row that isn't there. Otherwise the answer
// to the question decides.
bool mascolor::mayDelete()
{
    if (rowCount() == 0) return false;
    return msg::confirm(master::kDeleteQuestion + currentName(), master::kConfirmTitle, true, msg::Icon::Question);
}

// Returns true only for a completed run. The right, the chart and the range are checked first, and
// no number is generated until they pass. A failure is logged and shown; a cancelled run ends
// without a message.
bool mascolor::generate()
{
    // Adding many colours at once is an add: the add right on the colour numbers.
    if (!getrights(ctx().usercd, def().menuid, rightslv::kAdd)) return false;
    const qint64 chart = lookupId(m_genChart);
    // toInt() gives 0 for an empty or unreadable text, so a blank box counts as 0 in the checks
    // below.
    const int from = m_from->text().trimmed().toInt(), to = m_to->text().trimmed().toInt();
    if (chart <= 0) {
        msg::error(QStringLiteral("Select Chart"));
        return false;
    }
    // The two ends must differ, so 5 to 5 is refused. This test comes before the one for zero: 0
    // to 0 gets this message, while 0 to 50 passes here and is stopped by the next test.
    if (to <= from) {
        msg::error(QStringLiteral("Colour No. Upto is Required Greater than From Colour No."));
        return false;
    }
    if (from == 0) {
        msg::error(QStringLiteral("From Colour No. Is Zero"));
        return false;
    }
    // One step for each number, both ends included: 101 to 150 gives 150 - 101 + 1 = 50 steps.
    QProgressDialog progress(QStringLiteral("Colour No. Generation"), QStringLiteral("Cancel"), 0, to - from + 1, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QString why;
    // The callback shows the progress and answers whether to go on, which is false once Cancel was
    // pressed. The run holds the GUI thread, so events are processed here to let the click on
    // Cancel arrive.
    const ColourRun run = generateColours(chart, from, to, [&](int done, int) {
        progress.setValue(done);
        QApplication::processEvents();
        return !progress.wasCanceled();
    }, &why);
    // Hides the progress dialog before one of the message boxes below opens.
    progress.reset();
    if (run == ColourRun::Failed) {
        createlog(why);
        msg::serverError(why);
        return false;
    }
    if (run == ColourRun::Cancelled) return false;
    msg::info(QStringLiteral("Colour No. Generated"), master::kInfoTitle);
    // The filter lookup moves to the generated chart, but the list is narrowed to it only when
    // Filter is ticked; see listQuery().
    m_chart->setSeleval(chart);
    refreshList();
    return true;
}

// ---- Entry -------------------------------------------------------------------------------------

namespace {

using K = ItemField;

// The columns marked Own get their widgets from the function passed in the constructor below, and
// mascoloradd itself shows and collects their values.
const QVector<ItemField> kColour = {
    {"name", "Colour No./Name", K::Text, 20},
    {"id_mchart", "Chart  Name", K::Own},
    {"shade", "Shade", K::Text, 20},
    {"clrcode", "Colour Code", K::Own},
};

} // namespace

// The function passed here makes the widgets for FieldEntry's constructor, before the members of
// this class are initialised. It therefore stores no member pointers: the body finds the widgets
// by object name afterwards, so a name has to be changed in both places.
mascoloradd::mascoloradd(QWidget* parent)
    : FieldEntry(QStringLiteral("mascoloradd"), kColour, QStringLiteral("Colour No. of Chart Master"), true, parent,
                 [this](const QString& column) -> QWidget* {
                     if (column == QLatin1String("id_mchart"))
                         return entryLookup(this, QStringLiteral("lstchart"), QStringLiteral("lkpclraddchart"), kCharts);
                     auto* get = new QPushButton(QStringLiteral("Get Colour "), this);
                     get->setObjectName(QStringLiteral("cmdgetcolour"));
                     get->setAutoDefault(false);
                     connect(get, &QPushButton::clicked, this, [this] { getColour(); });
                     QLineEdit *r, *g, *b;
                     QFrame* s;
                     return colourRow(this, r, g, b, s, get);
                 })
{
    m_chart = findChild<dropdownlst*>(QStringLiteral("lstchart"));
    m_red = findChild<QLineEdit*>(QStringLiteral("txtred"));
    m_green = findChild<QLineEdit*>(QStringLiteral("txtgreen"));
    m_blue = findChild<QLineEdit*>(QStringLiteral("txtblue"));
    m_sample = findChild<QFrame*>(QStringLiteral("shpsample"));
}

void mascoloradd::showColour(const QString& code)
{
    showCode(code, m_red, m_green, m_blue, m_sample);
}

QString mascoloradd::colourCodeText() const
{
    return colourCode({m_red->text().toInt(), m_green->text().toInt(), m_blue->text().toInt()});
}

// The colour dialog works with one number, red + 256 * green + 65536 * blue. Red 10, green 20 and
// blue 30 give 10 + 5120 + 1966080 = 1971210. Taken apart again: 1971210 % 256 = 10, 7700 % 256 =
// 20, and 30 % 256 = 30.
void mascoloradd::getColour()
{
    const int start = m_red->text().toInt() + 256 * m_green->text().toInt() + 65536 * m_blue->text().toInt();
    const int chosen = msg::chooseColour(start);
    // A negative result means that no colour was chosen; the present one stays.
    if (chosen < 0) return;
    showColour(colourCode({chosen % 256, (chosen / 256) % 256, (chosen / 65536) % 256}));
}

// The fields are emptied first and then filled from the newest row. Without a connection, after a
// failed query or with an empty table, the code stays empty, and showColour() still runs so that
// the boxes and the sample are set anew.
void mascoloradd::clearFields()
{
    FieldEntry::clearFields();
    m_chart->setSeleval(0);
    QString code;
    // An add starts from the newest colour: its name, chart and code, not its shade.
    Connection* c = companyDb();
    const QString alias = QStringLiteral("newestclr");
    if (c && c->query(QStringLiteral("SELECT name, id_mchart, clrcode FROM mclr ORDER BY id DESC LIMIT 1"), alias) >= 0)
        if (ResultSet* r = rs(alias); r && r->rowCount() > 0) {
            r->first();
            static_cast<QLineEdit*>(field(QStringLiteral("name")))->setText(r->text(QStringLiteral("name")).trimmed());
            m_chart->setSeleval(r->value(QStringLiteral("id_mchart")));
            code = r->text(QStringLiteral("clrcode"));
        }
    unUSE(alias);
    showColour(code);
}

void mascoloradd::fillFields(ResultSet* r)
{
    FieldEntry::fillFields(r);
    m_chart->setSeleval(r->value(QStringLiteral("id_mchart")));
    showColour(r->text(QStringLiteral("clrcode")));
}

// The base collects its own columns, then the two Own columns are added from their widgets. Their
// keys are the column names in capitals followed by 1.
void mascoloradd::collect(ValueBag& bag) const
{
    FieldEntry::collect(bag);
    bag.set(QStringLiteral("ID_MCHART1"), lookupId(m_chart));
    bag.set(QStringLiteral("CLRCODE1"), colourCodeText());
}

bool mascoloradd::ownChecks()
{
    // The same number in the same chart is only warned of; other charts may repeat it.
    Connection* c = companyDb();
    if (!c) return false;
    const QString name = typedName().trimmed();
    // BINARY compares byte by byte, so "a1" and "A1" are different numbers. The values go into a
    // single arg() call, which replaces the markers in one pass; in chained calls a "%2" typed in
    // the name would be taken for a marker. In an edit the row's own id is left out of the count,
    // or it would find itself.
    const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM mclr WHERE BINARY TRIM(name) = BINARY %1 AND id_mchart = %2 AND id <> %3")
                                     .arg(sqlq(name), idText(lookupId(m_chart)),
                                          QString::number(addmode ? -1 : editedId())));
    // An invalid value means that the count could not be read, which is not a count of 0, so the
    // save is stopped.
    if (!n.isValid()) {
        createlog(c->lastError());
        msg::serverError(c->lastError());
        return false;
    }
    if (n.toLongLong() > 0) msg::show({name + master::kAlreadyExists, master::kDuplicateTitle, msg::Icon::None, msg::Buttons::Ok});
    return true;
}

void mascoloradd::afterAdd()
{
    // The next entry can start from the number just saved, as that is now the newest row.
    load();
}
