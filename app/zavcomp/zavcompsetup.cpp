/*
 * Shows the company-years of one company type in a grid and opens the dialog that adds or edits a
 * company. The constructor only builds the controls; open() has to follow, because it prepares the
 * environment, the appearance store and the system connection and then sets m_open. Until then
 * load() and openAddEdit() return at once. The grid, load() and currentCode() share the result set
 * named by kList, which is read again on a change of type and after the dialog.
 */
#include "zavcompsetup.h"
#include "capslock.h"
#include "compaddedit.h"
#include "connection.h"
#include "containers.h"
#include "context.h"
#include "csetup.h"
#include "env.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "resultset.h"
#include "startup.h"
#include "sysdb.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

namespace {
const QString kList = QStringLiteral("CompSetupDb");
}

zavcompsetup::zavcompsetup(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("zavcompsetup"));
    // CustomizeWindowHint drops the default decorations, so just the title and the minimise button
    // named here are asked for, and no close button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
    auto* top = new QVBoxLayout(this);
    auto* heading = new lbl(QStringLiteral("Label1"), this, QStringLiteral("ZAV COMPANY SETUP"));
    QFont f = heading->font();
    f.setPointSize(18);
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    top->addWidget(heading);

    auto* types = new QHBoxLayout;
    m_business = new QRadioButton(QStringLiteral("Business"), this);
    m_business->setObjectName(QStringLiteral("optBusiness"));
    m_personal = new QRadioButton(QStringLiteral("Personal"), this);
    m_personal->setObjectName(QStringLiteral("optPersonal"));
    m_business->setChecked(true);
    types->addWidget(m_business);
    types->addWidget(m_personal);
    types->addStretch();
    top->addLayout(types);

    m_grid = new mygrid(QStringLiteral("Mygrid1"), this);
    top->addWidget(m_grid, 1);

    auto* row = new QHBoxLayout;
    m_add = new btn(QStringLiteral("cmdAdd"), this, QStringLiteral("&Add"));
    m_edit = new btn(QStringLiteral("cmdEdit"), this, QStringLiteral("&Edit"));
    m_exit = new btn(QStringLiteral("cmdExit"), this, QStringLiteral("E&xit"));
    row->addStretch();
    for (btn* b : {m_add, m_edit, m_exit}) row->addWidget(b);
    top->addLayout(row);

    // A switch of type fires toggled on both buttons, off for one and on for the other; testing
    // `on` makes that one load() instead of two.
    connect(m_business, &QRadioButton::toggled, this, [this](bool on) {
        if (on) load();
    });
    connect(m_personal, &QRadioButton::toggled, this, [this](bool on) {
        if (on) load();
    });
    connect(m_add, &QPushButton::clicked, this, [this] { add(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { edit(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { exitProgram(); });
}

bool zavcompsetup::open()
{
    Context& c = ctx();
    setWindowState(Qt::WindowMaximized);
    // Without a window manager the maximised state alone does not size the window.
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    setWindowTitle(QStringLiteral("ZAV "));
    local::closeAll();
    // Statement-program files that an earlier run left in the program folder.
    QDir prog(c.progdir);
    // The names are collected before the first removal, so deleting does not disturb the loop;
    // they are relative, and prog.remove resolves them against the program folder.
    for (const QString& f : prog.entryList({QStringLiteral("QRY_*"), QStringLiteral("qry_*")}, QDir::Files)) prog.remove(f);
    c.smdata = QStringLiteral("smdata.str");
    c.smidx = QStringLiteral("smidx.str");
    envset();

    const QString store = c.progFile(csetup);
    if (!QFile::exists(store)) {
        msg::serverError(QStringLiteral("Create CSETUP(Components) "));
        return false;
    }
    if (!csetupOpen(store)) return false;

    // A new installation gets its system database here (its tables only where missing).
    const int server = Connection::open(connectionText(QString()));
    // A failure in this block does not end the opening: it goes to stderr at most, and
    // openSystemConnection() below decides whether the program can go on.
    if (server > 0) {
        QString why;
        if (!ensureSystemDatabase(server, &why)) std::fprintf(stderr, "system database: %s\n", qPrintable(why));
        Connection::close(server);
    }
    if (containers::openSystemConnection() < 0) {
        msg::serverError(QStringLiteral("Could not Establish Connection with Data Server"));
        return false;
    }
    loadwefdef();
    setWindowTitle(QStringLiteral("ZAV COMPANY SETUP:"));
    // Must be set before load(), which does nothing while it is false.
    m_open = true;
    load();
    return true;
}

int zavcompsetup::companyType() const { return m_personal->isChecked() ? 2 : 1; }

// Any type other than 2 selects Business. The list is read again only if the selection really
// changes, as toggled is not emitted otherwise.
void zavcompsetup::setCompanyType(int type)
{
    (type == 2 ? m_personal : m_business)->setChecked(true);
}

void zavcompsetup::load()
{
    if (!m_open) return;
    Connection* sys = Connection::get(ctx().softcon);
    // The join gives one row per year, so a company with three years is listed three times with
    // the same code. The headings and widths below follow the order of these four columns.
    const QString sql = QStringLiteral(
        "SELECT company.name AS name, company.code AS code, company.bkpnm AS bkpnm, years.dbname AS dbname "
        "FROM years INNER JOIN company ON company.code = years.code "
        "WHERE company.cmpmode = 1 AND company.cmptype = %1 ORDER BY company.name, years.dtbegfyr, years.id")
                            .arg(companyType());
    // Without a connection or after a failed query, an empty result set with the same four columns
    // takes the name, so the grid and currentCode() still have something to read.
    if (!sys || sys->query(sql, kList) < 0)
        local::create(kList, {{QStringLiteral("name"), Kind::Text, 80, 0}, {QStringLiteral("code"), Kind::Text, 20, 0},
                              {QStringLiteral("bkpnm"), Kind::Text, 10, 0}, {QStringLiteral("dbname"), Kind::Text, 64, 0}});
    m_grid->setRowSource(kList);
    m_grid->cols = 4;
    m_grid->colsheading = QStringLiteral("Company,Code,Backup Short Name,Db Name");
    m_grid->colswidth = QStringLiteral("300,150,150,150");
    m_grid->my_init();
    m_grid->requery();
    if (rs(kList)->rowCount() > 0) m_grid->setCurrentRow(0);
}

// Grid rows count from 0 and result-set rows from 1, so grid row 0 reads record 1. A missing
// result set or a row outside it gives an empty code.
QString zavcompsetup::currentCode() const
{
    ResultSet* r = rs(kList);
    const int row = m_grid->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return QString();
    return r->valueAt(row + 1, QStringLiteral("code")).toString().trimmed();
}

void zavcompsetup::openAddEdit(bool addmode, const QString& code)
{
    // Without a system connection there is nothing to add to or edit.
    if (!m_open) return;
    compaddedit screen(addmode, code, this);
    screen.exec();
    // Runs however the dialog ended; the highlight goes back to the first row.
    load();
}

void zavcompsetup::add() { openAddEdit(true, QStringLiteral("x")); }
void zavcompsetup::edit() { openAddEdit(false, currentCode()); }

void zavcompsetup::exitProgram()
{
    // Has to come before close(), or closeEvent() would ignore the request and the window would
    // stay.
    m_ending = true;
    close();
    csetupClose();
    ucloseall();
}

void zavcompsetup::closeEvent(QCloseEvent* e)
{
    // The close box does not end the program; "Exit" does.
    if (!m_ending) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
