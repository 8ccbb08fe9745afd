/*
 * Lists the company-years of the present mode and type and takes a user from a chosen row to a
 * running main program. load() fills the table and the result set kCompany in the same order, and
 * openRow() relies on that to find the record of a row. openRow() then connects, signs in, writes
 * the parameter file and starts the program with the file's path. The chosen company, its
 * connection and the user live in the shared ctx(), so one sign-in is handled at a time; m_opening
 * keeps refresh() away meanwhile. exitList() sets m_ending, without which closeEvent() refuses to
 * close.
 */
#include "compslc.h"
#include <QKeyEvent>
#include "connection.h"
#include "containers.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "paramfile.h"
#include "passget.h"
#include "registry.h"
#include "resultset.h"
#include "startup.h"
#include "workdates.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kCompany = QStringLiteral("Company");

// Starts a program of the program folder with an argument list, without waiting for it.
void startProgram(const QString& name, const QStringList& args)
{
    // The program folder serves twice: the program is looked up there and also gets it as its
    // working directory.
    const QString path = ctx().progFile(name);
    if (!QProcess::startDetached(path, args, ctx().progdir))
        std::fprintf(stderr, "launcher: %s could not be started\n", qPrintable(path));
}

// The login-time defaults: nothing the sign-in screens read depends on them.
void loaddefaults_login() {}

} // namespace

// The first line starting with capital "SERVER" decides, and later ones are not read. "SERVER =
// LocalHost" has its "=" at 7 and no second one, so the rest is taken, trimmed and upper-cased to
// "LOCALHOST": true. An unreadable file, no such line, or one without "=" gives false.
bool dsnNamesLocalServer(const QString& dsnPath)
{
    QFile f(dsnPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    while (!f.atEnd()) {
        const QString line = QString::fromLocal8Bit(f.readLine()).remove(u'\n').remove(u'\r').left(200);
        if (!line.startsWith(QLatin1String("SERVER"))) continue;
        const int eq = line.indexOf(u'=');
        if (eq < 0) return false;
        const int next = line.indexOf(u'=', eq + 1);
        const QString value = line.mid(eq + 1, next < 0 ? -1 : next - eq - 1).trimmed().toUpper();
        return value == QLatin1String("LOCALHOST");
    }
    return false;
}

compslc::compslc(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("compslc"));
    setWindowTitle(QStringLiteral("Company Selection  "));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
    resize(780, 480);

    auto* top = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("Select your Company by double click"), this);
    hint->setObjectName(QStringLiteral("lblSelect"));
    QFont f = hint->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    hint->setFont(f);
    top->addWidget(hint);

    m_list = new QTableWidget(0, 3, this);
    m_list->setObjectName(QStringLiteral("grdCompany"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Scrname"), QStringLiteral("Code"), QStringLiteral("Dbname")});
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    // Relative widths 300, 100 and 100; the database name takes what is left, as it is the longest.
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_list->setColumnWidth(0, 390);
    m_list->setColumnWidth(1, 130);
    m_list->horizontalHeader()->setStretchLastSection(true);
    top->addWidget(m_list, 1);

    auto* row = new QHBoxLayout;
    auto* ex = new QPushButton(QStringLiteral("E&xit"), this);
    ex->setObjectName(QStringLiteral("cmdExit"));
    row->addStretch();
    row->addWidget(ex);
    top->addLayout(row);

    connect(ex, &QPushButton::clicked, this, [this] { exitList(); });
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { openRow(r); });
    // Enter on the highlighted company opens its sign-in as a double click does.
    m_list->installEventFilter(this);
    // The screen's own keys, before its controls see them.
    auto* hidden = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12), this);
    connect(hidden, &QShortcut::activated, this, [this] { toggleHidden(); });
    auto* again = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(again, &QShortcut::activated, this, [this] { refresh(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { exitList(); });

    for (const char* sw : {"costcenter", "costandlot", "costwithtrade"})
        setSetting(QString::fromLatin1(sw), SettingValue::yesNo(false));
    load();
}

void compslc::load()
{
    m_list->setRowCount(0);
    Connection* sys = Connection::get(ctx().softcon);
    // The year's dates break ties between years of one company, so the order never varies.
    const QString sql = QStringLiteral(
        "SELECT company.scrname, company.code, years.dbname, years.DTbegfyr, years.dtendfyr, "
        "years.id AS yearid, company.SoftMode FROM years INNER JOIN company ON company.code = years.code "
        "WHERE company.cmpmode = %1 AND company.cmptype = %2 ORDER BY company.scrname, years.dtbegfyr, years.id")
        .arg(QString::number(ctx().compmode), QString::number(ctx().cmptype));
    // The table is already empty here. The empty local set keeps kCompany present, so openRow()
    // finds no rows rather than the records of an earlier read.
    if (!sys || sys->query(sql, kCompany) < 0) {
        local::create(kCompany, {{QStringLiteral("scrname"), Kind::Text, 50, 0}, {QStringLiteral("code"), Kind::Text, 20, 0},
                                 {QStringLiteral("dbname"), Kind::Text, 64, 0}});
        return;
    }
    ResultSet* r = rs(kCompany);
    m_list->setRowCount(r->rowCount());
    int i = 0;
    // The record position starts at 1 and the table row at 0, so table row i always shows record i
    // + 1.
    for (r->go(1); !r->eof(); r->skip(), ++i) {
        m_list->setItem(i, 0, new QTableWidgetItem(r->text(QStringLiteral("scrname")).trimmed()));
        m_list->setItem(i, 1, new QTableWidgetItem(r->text(QStringLiteral("code")).trimmed()));
        m_list->setItem(i, 2, new QTableWidgetItem(r->text(QStringLiteral("dbname")).trimmed()));
    }
    if (r->rowCount() > 0) {
        // The loop left the result set past its last record; this puts it back on the one that is
        // highlighted.
        r->go(1);
        m_list->setCurrentCell(0, 0);
    }
}

void compslc::refresh()
{
    // The login and message windows move the focus, which calls this through changeEvent();
    // reading again then would replace kCompany in the middle of openRow().
    if (m_opening) return;
    // A company-year is its code and database together.
    const auto key = [this](int row) {
        const QTableWidgetItem* code = m_list->item(row, 1);
        const QTableWidgetItem* db = m_list->item(row, 2);
        return code && db ? code->text() + u'|' + db->text() : QString();
    };
    // Taken as text before load(), which clears the table and its items. If the company-year is
    // gone afterwards, the first row chosen by load() stays highlighted.
    const QString keep = m_list->currentRow() >= 0 ? key(m_list->currentRow()) : QString();
    load();
    for (int i = 0; i < m_list->rowCount(); ++i)
        if (!keep.isEmpty() && key(i) == keep) {
            m_list->setCurrentCell(i, 0);
            if (ResultSet* r = rs(kCompany)) r->go(i + 1);
            break;
        }
}

void compslc::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // ActivationChange comes on losing the focus as well as on gaining it, hence the test for the
    // active window.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !QApplication::activeModalWidget()) refresh();
}

void compslc::toggleHidden()
{
    Context& c = ctx();
    // With compmodeorg 1 the mode goes from 1 to 2 and back to 1; any value other than compmodeorg
    // leads back to it.
    c.compmode = c.compmode == c.compmodeorg ? c.compmodeorg + 1 : c.compmodeorg;
    load();
}

// Can be called repeatedly: the handle is set to -1 and the name cleared, so a second call finds
// nothing to release. openRow() calls it before connecting and again when the connection or the
// sign-in fails.
void compslc::releaseCompany()
{
    Context& c = ctx();
    if (c.compcn > 0) Connection::close(c.compcn);
    c.compcn = -1;
    if (!c.cmpdbname.isEmpty()) containers::remove(c.cmpdbname);
    c.cmpdbname.clear();
}

bool compslc::openRow(int row)
{
    ResultSet* r = rs(kCompany);
    if (!r || row < 0 || row >= r->rowCount() || !r->go(row + 1)) return false;
    m_opening = true;
    // Used as a scope guard, not as an owner: the deleter frees nothing and just sets m_opening
    // back to false, on every way out of this method.
    const std::unique_ptr<bool, void (*)(bool*)> opened(&m_opening, [](bool* b) { *b = false; });
    Context& c = ctx();
    const QString dbname = r->text(QStringLiteral("dbname")).trimmed();
    const QString code = r->text(QStringLiteral("code")).trimmed();
    c.compdatabase = dbname;
    c.compcode = code;

    // Only the latest company is kept: the earlier one's connection goes first.
    releaseCompany();
    if (containers::openCompanyConnection(dbname) < 0) {
        releaseCompany();
        msg::serverError(QStringLiteral("Could not Establish Connection with Data Server"));
        return false;
    }
    loaddefaults_login();

    c.branchcode = QStringLiteral("1");
    // Cleared before the login because an empty usercd afterwards is the sign that nobody signed
    // in; the code left by an earlier sign-in would otherwise pass for a new one.
    c.uname.clear();
    c.usercd.clear();
    {
        passget login(this);
        login.exec();
    }
    if (c.usercd.isEmpty()) {
        releaseCompany();
        return false;
    }

    getCurFynYear();
    runWorkdates();

    // Filled only now because it copies the user code left by the login and the year dates as they
    // stand in ctx() after getCurFynYear() and runWorkdates().
    ParamRecord rec;
    rec.PCompCode = code;
    rec.PCompDb = dbname;
    rec.pCompMode = c.compmode;
    rec.pCmpType = c.cmptype;
    rec.pUserCd = c.usercd;
    rec.pDevMode = false;
    rec.pDtBegFyr = c.dtbegfyr;
    rec.pDtEndFyr = c.dtendfyr;
    QString why;
    const QString path = writeParamFile(rec, &why);
    if (path.isEmpty()) {
        msg::error(why.isEmpty() ? QStringLiteral("Could not Write Parameter File") : why);
        return false;
    }
    HaltSec();
    startProgram(QStringLiteral("zavapp"), {path});
    return true;
}

void compslc::exitList()
{
    m_list->setRowCount(0);
    unUSE(kCompany);
    Context& c = ctx();
    const QString utility = c.progFile(QStringLiteral("zavutility"));
    const QString dsn = c.progFile(QStringLiteral("data.dsn"));
    // The tests run from left to right, so data.dsn is read only outside development mode and when
    // both files exist. Answering no skips the backup but not the exit.
    if (!c.devmode && QFile::exists(utility) && QFile::exists(dsn) && dsnNamesLocalServer(dsn)) {
        if (msg::confirm(QStringLiteral("Take Backup "), msg::kBackup, true, msg::Icon::Question))
            startProgram(QStringLiteral("zavutility"), {});
    }
    // Set before closeprog(), so that a close event reaching the list from here on is accepted.
    m_ending = true;
    closeprog();
}

void compslc::closeEvent(QCloseEvent* e)
{
    // The close box does not close the list; only "Exit" does.
    if (m_ending) e->accept();
    else e->ignore();
}

bool compslc::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_list && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Returning true keeps the key from the table's own handling. With no current row the key
        // passes on as usual.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m_list->currentRow() >= 0) {
            openRow(m_list->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
