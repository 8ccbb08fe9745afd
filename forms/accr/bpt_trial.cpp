/*
 * Runs the front dialog that fills one set of working tables, builds their balances for an as-on
 * date and lends them to the screen that shows them. The mode is read from the shared hand-over
 * once, in the constructor, and decides the heading, the visible controls and the menu id. A
 * successful build goes straight on to view(), which puts the tables into the hand-over just for
 * the run of the opened screen. The dialog owns the tables, so build(), view() and print() have to
 * come before exitScreen(), which frees them.
 */
#include "bpt_trial.h"
#include "accrreport.h"
#include "bizprocs.h"
#include "clstkfeed.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "trialbal.h"
#include "trialprint.h"
#include "txt.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// tbldate.ddd: the dates of the last build, date1 blanked.
void writeBuildDates(const QString& date2)
{
    const QString path = ctx().progFile(S("tbldate.ddd"));
    // Without the file, or when it cannot be opened, the dates are silently not kept.
    if (!QFile::exists(path)) return;
    const QString alias = S("tbldate_bpt");
    ResultSet* t = local::useTable(path, alias);
    if (!t) return;
    // The table serves as a single record: an empty one gets its row first, later calls overwrite
    // the first row.
    if (t->rowCount() == 0) t->append();
    else t->first();
    t->setValue(S("date1"), QString());
    t->setValue(S("date2"), date2);
    unUSE(alias);
}

// The trial balance flag outranks the code; a code other than A, C or D, X included, ends as the
// annexure.
QString headingOf(bool tb, const QString& lsch)
{
    if (tb) return S("TRIAL BALANCE");
    if (lsch == u"A") return S("BALANCE SHEET");
    if (lsch == u"C") return S("TRADING A/C");
    if (lsch == u"D") return S("PROFIT & LOSS");
    return S("ANNEXURE");
}

} // namespace

bpt_trial::bpt_trial(QWidget* parent) : QDialog(parent), m_tables(std::make_unique<TrialWorkTables>())
{
    setObjectName(S("bpt_trial"));
    plainModalScreen(this);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    // Copied here because view() later overwrites lsch1 and rsch1 in the hand-over, while menuId()
    // must keep to the mode the screen was opened in.
    const HandOver& h = handover();
    m_isTb = h.istb1;
    m_lsch = h.lsch1.trimmed();
    m_rsch = h.rsch1.trimmed();
    setWindowTitle(headingOf(m_isTb, m_lsch));

    m_heading = new lbl(S("lblhead"), this, headingOf(m_isTb, m_lsch));
    m_from = new txt(S("txtfrom"), this, txt::Type::Date);
    m_to = new txt(S("txtto"), this, txt::Type::Date);
    m_date = new txt(S("txtdate"), this, txt::Type::Date);
    m_date->datecheck = false;
    m_from->setValue(ctx().dtbegfyr);
    m_to->setValue(ctx().dtendfyr);
    m_from->setEnabled(false);
    m_to->setEnabled(false);
    m_date->setValue(getTbDate());

    m_style = new QComboBox(this);
    m_style->setObjectName(S("ndxby"));
    m_style->addItems({S("1 Name Wise"), S("2 Schedule Wise"), S("3 Double Column"), S("4 Double Column Schedule Wise"),
                       S("5 Schedule Opening Balance & Closing Balance"), S("6 Schedule Op.Bal,Dr.Total,Cr.Total,Cl.Bal")});
    m_style->setCurrentIndex(1);
    m_city = new QCheckBox(S("City Wise"), this);
    m_city->setObjectName(S("citywise"));
    m_statement = new QComboBox(this);
    m_statement->setObjectName(S("optstmt"));
    m_statement->addItems({S("Trading"), S("Profit & Loss"), S("Balance Sheet")});
    // The index must match the order of the items above and of the sides table in view(): D gives
    // 1, A gives 2, anything else 0.
    m_statement->setCurrentIndex(m_lsch == u"D" ? 1 : m_lsch == u"A" ? 2 : 0);
    const bool statements = !m_isTb && m_lsch != u"X";
    m_style->setVisible(m_isTb);
    m_city->setVisible(m_isTb);
    m_statement->setVisible(statements);

    m_build = new btn(S("cmdbuild"), this, S("&Build"));
    m_view = new btn(S("cmdview"), this, S("&View"));
    m_print = new btn(S("cmdprint"), this, S("&Print"));
    m_exit = new btn(S("cmdexit"), this, S("E&xit"));
    m_view->setEnabled(false);
    m_print->setEnabled(false);

    // The date boxes keep room for their Setup buttons.
    for (txt* d : {m_from, m_to, m_date}) d->setFixedWidth(110);
    auto* grid = new QGridLayout;
    pairGridSpacing(grid, 8);
    addPair(grid, 0, 0, new lbl(S("lblfrom"), this, S("From")), m_from);
    addPair(grid, 0, 1, new lbl(S("lblto"), this, S("To")), m_to);
    addPair(grid, 1, 0, new lbl(S("lbldate"), this, S("As on")), m_date);
    grid->addWidget(m_style, 2, 0, 1, 5);
    grid->addWidget(m_city, 2, 5, 1, 1);
    grid->addWidget(m_statement, 3, 0, 1, 6);
    auto* buttons = new QHBoxLayout;
    for (btn* b : {m_build, m_view, m_print, m_exit}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 14);
    body->addLayout(grid);
    body->addSpacing(10);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(m_heading);
    main->addLayout(body);

    connect(m_build, &QPushButton::clicked, this, [this] { build(); });
    connect(m_view, &QPushButton::clicked, this, [this] { view(); });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { exitScreen(); });

    // The empty text blanks date2 as well, as nothing has been built for this opening yet.
    writeBuildDates(QString());
    // The working tables, with zero balances, live as long as the screen.
    QString why;
    // A failed fill is reported, but the dialog still opens.
    if (!m_tables->fill(Connection::get(ctx().compcn), &why)) msg::serverError(why);
}

bpt_trial::~bpt_trial()
{
    // The hand-over is shared, so the pointer is cleared only while it is this screen's own.
    if (handover().trialTables == m_tables.get()) handover().trialTables = nullptr;
}

QString bpt_trial::menuId() const
{
    if (m_isTb) return S("tbal");
    if (m_lsch == u"C") return S("trd");
    if (m_lsch == u"D") return S("pl");
    if (m_lsch == u"A") return S("bs");
    return S("anx");
}

QDate bpt_trial::asOn() const { return m_date->value().toDate(); }
void bpt_trial::setAsOn(const QDate& d) { m_date->setValue(d); }

// The date is checked before anything is changed; only then is it published to the context, the
// date table and setTbDate(), ahead of the builder. A failed build returns before the buttons are
// enabled and before view().
bool bpt_trial::build()
{
    const QDate d = asOn();
    if (!accr::dateInYear(m_date)) return false;
    ctx().date2 = d;
    writeBuildDates(dtos(d));
    setTbDate(d);
    StockFeed feed;
    feed.menuId = menuId();
    // Lets the builder put up the feed dialog without knowing this screen; exec() returns only
    // once that dialog is closed.
    feed.show = [this](const QString& list) {
        clstkfeed f(list, this);
        f.exec();
    };
    if (!trialbld(*m_tables, d, &feed)) return false;
    m_view->setEnabled(true);
    m_print->setEnabled(m_isTb);
    view();
    return true;
}

void bpt_trial::view()
{
    HandOver& h = handover();
    h.trialTables = m_tables.get();
    QString screen;
    if (m_isTb) {
        // bpt_trialview takes its as-on date from the context in its constructor, so this has to
        // precede runScreen().
        ctx().date2 = asOn();
        screen = S("forms\\accr\\bpt_trialview");
    } else if (m_lsch == u"X") {
        h.asch21 = 0;
        h.grp21 = S("0");
        screen = S("forms\\accr\\annex");
    } else {
        // Left and right codes by combo index: 2 gives A on the left and B on the right, the other
        // two use one code for both sides. The clamp turns -1, no choice, into 0.
        static const char* const sides[][2] = {{"C", "C"}, {"D", "D"}, {"A", "B"}};
        const int i = std::clamp(m_statement->currentIndex(), 0, 2);
        h.lsch1 = QLatin1String(sides[i][0]);
        h.rsch1 = QLatin1String(sides[i][1]);
        screen = S("forms\\accr\\bpt");
    }
    runScreen(screen);
    h.trialTables = nullptr;
}

bool bpt_trial::print(QString* file)
{
    if (!m_isTb) return false;
    // Styles count from 1 and the combo from 0, so the preset index 1 prints style 2.
    return printTrialBalance(*m_tables, m_style->currentIndex() + 1, m_city->isChecked(), asOn(), file);
}

void bpt_trial::exitScreen()
{
    // From here on m_tables is null, and build() and print() would dereference it.
    m_tables.reset();
    m_leaving = true;
    QDialog::reject();
}

void bpt_trial::reject()
{
    // Exit, which closes the working tables, is the only way out.
    if (m_leaving) QDialog::reject();
}
