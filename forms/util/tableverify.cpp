/*
 * Runs the structure check on a company-year database and shows its progress. The constructor
 * turns the inputs into a mode: manual waits for the button, the others start from showEvent and
 * close afterwards. In each case run() does the work, handing runStructureCheck a set of hooks
 * that update the status line, the bar and the three lists, install the stored functions and seed
 * the settings. The result is kept for the opener to read.
 */
#include "tableverify.h"
#include "connection.h"
#include "context.h"
#include "lbl.h"
#include "screens.h"
#include "seed.h"
#include "sqltext.h"
#include "storedfunctions.h"
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

int softmodeOfYearDb(const QString& dbname)
{
    Connection* sys = Connection::get(ctx().softcon);
    if (!sys) return 1;
    const QVariant v = sys->scalar(QStringLiteral("SELECT company.softmode FROM years INNER JOIN company ON company.code = years.code "
                                                  "WHERE years.dbname = %1 LIMIT 1")
                                       .arg(sqlq(dbname)));
    // No row, a null and a value of zero or less all end up as 1, the same as a missing
    // connection.
    return v.isValid() && v.toInt() > 0 ? v.toInt() : 1;
}

tableverify::tableverify(QWidget* parent) : tableverify(Inputs{}, parent) {}

tableverify::tableverify(const Inputs& in, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tableverify"));
    setWindowTitle(QStringLiteral("CHECK DATABASE STRUCTURE"));
    // No close box; not movable is the window manager's part and has no counterpart here.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);
    // createdb wins when both flags are set; with neither set the mode is manual.
    m_mode = in.createdb ? CheckMode::Create : (in.autoverify ? CheckMode::Automatic : CheckMode::Manual);
    m_dbnm1 = in.dbnm1.trimmed();

    auto* top = new QVBoxLayout(this);
    // The heading twice, the second a little offset behind the first: a shadow.
    auto* head = new QWidget(this);
    // The two labels are placed by hand, without a layout, so the holder needs a fixed minimum to
    // make room for them.
    head->setMinimumSize(620, 40);
    const QString caption = QStringLiteral("D A T A B A S E   V E R I F I C A T I O N");
    // Created before the heading, and therefore stacked beneath it.
    auto* shadow = new lbl(QStringLiteral("Label2"), head, caption);
    auto* heading = new lbl(QStringLiteral("Label1"), head, caption);
    QFont f = heading->font();
    f.setPointSize(16);
    f.setBold(true);
    for (lbl* l : {shadow, heading}) {
        l->setFont(f);
        l->resize(620, 34);
    }
    shadow->setStyleSheet(QStringLiteral("color: gray"));
    heading->move(0, 0);
    shadow->move(2, 2);
    top->addWidget(head);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("Olecontrol1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setFormat(QStringLiteral("%p%"));
    top->addWidget(m_bar);

    auto* grid = new QGridLayout;
    const QStringList heads{QStringLiteral("FIELDS TO ADD"), QStringLiteral("FIELDS TO MODIFY"), QStringLiteral("FIELDS TO DELETE")};
    // Addresses of the members, so the loop can create each list and store it in its own field:
    // index 0 makes m_add as "List1" under the heading "Label3".
    QListWidget** lists[] = {&m_add, &m_modify, &m_delete};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new lbl(QStringLiteral("Label%1").arg(i + 3), this, heads[i]), 0, i);
        *lists[i] = new QListWidget(this);
        (*lists[i])->setObjectName(QStringLiteral("List%1").arg(i + 1));
        grid->addWidget(*lists[i], 1, i);
    }
    top->addLayout(grid, 1);

    m_status = new lbl(QStringLiteral("lblStatus"), this, QStringLiteral("Table Name"));
    top->addWidget(m_status);

    auto* row = new QHBoxLayout;
    m_start = new btn(QStringLiteral("cmdVerify"), this, QStringLiteral("Verify Databse"));
    m_exit = new btn(QStringLiteral("cmdExit"), this, QStringLiteral("E&xit"));
    row->addStretch();
    row->addWidget(m_start);
    row->addWidget(m_exit);
    top->addLayout(row);
    resize(680, 460);

    connect(m_start, &QPushButton::clicked, this, [this] { run(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { reject(); });
}

void tableverify::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // m_started keeps a second show event from queuing another run.
    if (m_mode != CheckMode::Manual && !m_started) {
        m_started = true;
        // The zero timer puts the run off until control is back in the event loop, so the dialog
        // is not held up inside its own show event. accept() follows whatever the outcome, which
        // the opener can get from lastResult().
        QTimer::singleShot(0, this, [this] {
            run();
            accept();
        });
    }
}

void tableverify::keyPressEvent(QKeyEvent* e)
{
    // Esc does not end a run; the screen is left with "Exit".
    if (e->key() == Qt::Key_Escape) {
        // m_ran is set as the run begins, so from then on Esc does nothing in create and automatic
        // mode. In manual mode it acts as the Exit button.
        if (!m_ran || m_mode == CheckMode::Manual) m_exit->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Replaces what the lists held, so they show the latest difference handed over and not a running
// total.
void tableverify::showDiff(const StructureDiff& d)
{
    m_add->clear();
    m_modify->clear();
    m_delete->clear();
    m_add->addItems(d.toAdd);
    m_modify->addItems(d.toModify);
    m_delete->addItems(d.toDelete);
}

void addDatabaseHooks(StructureCheckHooks& hooks, int softmode)
{
    hooks.installFunctions = [] {
        func();
        func2();
    };
    // A new database gets the settings lists of its software base as soon as psetup exists.
    hooks.afterTables = [softmode] {
        (void)seedCompanySettings(softmode);
        (void)seedMasters();
    };
}

StructureCheckResult tableverify::run()
{
    // A dialog runs the check once; a later call gets the stored result. The flag is set before
    // the work starts, so a call made during the run does not start another.
    if (m_ran) return m_result;
    m_ran = true;
    m_start->setEnabled(false);
    // Only a database being created needs its company's base looked up; the other modes pass 1.
    const int softmode = m_mode == CheckMode::Create ? softmodeOfYearDb(m_dbnm1) : 1;
    StructureCheckHooks hooks;
    hooks.status = [this](const QString& s) {
        m_status->setText(s);
        // Lets the window repaint during the long run. User input is held back, so no button can
        // be pressed halfway through.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Clamped to the range of the bar: 130 shows as 100 and -5 as 0.
    hooks.progress = [this](int p) { m_bar->setValue(qBound(0, p, 100)); };
    hooks.diff = [this](const StructureDiff& d) { showDiff(d); };
    // The hooks must be complete before runStructureCheck gets them on the next line.
    addDatabaseHooks(hooks, softmode);
    m_result = runStructureCheck(m_mode, m_dbnm1, hooks);
    return m_result;
}

void registerTableVerifyScreen()
{
    registerScreen(QStringLiteral("forms\\util\\tableverify"), [] { return std::unique_ptr<QDialog>(new tableverify); });
}
