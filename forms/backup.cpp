/*
 * Shows databases with ticks and a folder box, and turns the user's choice into one backup run.
 * The list keeps its own copy of the items in row order, so a row number leads straight back to
 * its item. The dialog's button reads the ticked items and the folder and passes both to the run,
 * which checks them, remembers the folder, calls the backup engine and reports the outcome in a
 * message box. The outcome also goes back to the caller.
 */
#include "backup.h"
#include "masterbase.h"
#include "context.h"
#include "lbl.h"
#include "msg.h"
#include "screenlook.h"
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

using dbbackup::BackupItem;

// ---- backuplist -----------------------------------------------------------------------------

backuplist::backuplist(QWidget* parent) : QTableWidget(0, 3, parent)
{
    setObjectName(QStringLiteral("grdDatabases"));
    setHorizontalHeaderLabels({QStringLiteral("Company"), QStringLiteral("Years"), QStringLiteral("Database")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    setColumnWidth(0, 320);
    setColumnWidth(1, 190);
    horizontalHeader()->setStretchLastSection(true);
}

// Row i of the table and m_items[i] must stay the same item, because tickedItems and chosenItem
// index m_items by row. Sorting the table or inserting rows from outside would make them return
// the wrong database.
void backuplist::setItems(const QList<BackupItem>& items, const std::function<bool(const BackupItem&)>& ticked)
{
    m_items = items;
    setRowCount(int(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        const BackupItem& it = items[i];
        auto* name = new QTableWidgetItem(it.system ? QStringLiteral("System database") : it.company);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Without a `ticked` function each row starts ticked. The null test has to come first,
        // since calling an empty std::function throws.
        name->setCheckState(!ticked || ticked(it) ? Qt::Checked : Qt::Unchecked);
        setItem(i, 0, name);
        setItem(i, 1, new QTableWidgetItem(it.years));
        setItem(i, 2, new QTableWidgetItem(it.database));
    }
    // Makes the first row current at once, so chosenItem has an answer before the user clicks
    // anywhere.
    if (!items.isEmpty()) setCurrentCell(0, 0);
}

// Reads the tick from column 0 and returns the items in row order; a row without a cell counts as
// not ticked.
QList<BackupItem> backuplist::tickedItems() const
{
    QList<BackupItem> out;
    for (int i = 0; i < m_items.size(); ++i)
        if (item(i, 0) && item(i, 0)->checkState() == Qt::Checked) out.append(m_items[i]);
    return out;
}

std::optional<BackupItem> backuplist::chosenItem() const
{
    const int row = currentRow();
    // currentRow is -1 while no row is current.
    if (row < 0 || row >= m_items.size()) return std::nullopt;
    return m_items[row];
}

void backuplist::setTicked(int row, bool on)
{
    // item returns null for a row outside the table, so such a call changes nothing.
    if (QTableWidgetItem* it = item(row, 0)) it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// ---- backupfolder ---------------------------------------------------------------------------

backupfolder::backupfolder(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new lbl(QStringLiteral("lblFolder"), this, QStringLiteral("Backup Folder")));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("txtFolder"));
    enterMovesOn(m_path);
    row->addWidget(m_path, 1);
    auto* pick = new btn(QStringLiteral("cmdFolder"), this, QStringLiteral("..."));
    row->addWidget(pick);
    connect(pick, &QPushButton::clicked, this, [this] { choose(); });
    m_path->setText(QDir::toNativeSeparators(dbbackup::backupRoot()));
}

// The box shows the platform's separators and callers get Qt's: on Windows C:\Data\Bkp in the box
// comes out as C:/Data/Bkp, with blanks at either end dropped.
QString backupfolder::folder() const { return QDir::fromNativeSeparators(m_path->text().trimmed()); }

void backupfolder::setFolder(const QString& folder) { m_path->setText(QDir::toNativeSeparators(folder)); }

void backupfolder::choose()
{
    // Without a choice the box keeps its text.
    if (const auto f = msg::chooseFolder(QStringLiteral("Backup Folder"), folder())) setFolder(*f);
}

// ---- the run ----------------------------------------------------------------------------------

dbbackup::BackupOutcome runBackup(const QList<BackupItem>& items, const QString& root)
{
    // Both refusals below return this untouched outcome, before the folder is remembered or a
    // database is read.
    dbbackup::BackupOutcome out;
    if (items.isEmpty()) {
        msg::error(QStringLiteral("Tick the databases to back up"));
        return out;
    }
    if (root.trimmed().isEmpty()) {
        msg::error(QStringLiteral("Choose the backup folder"));
        return out;
    }
    // Made absolute before it is stored, so the setting doesn't depend on the working directory:
    // "bkp" typed while that is C:/app is kept as C:/app/bkp.
    const QString folder = QDir(root).absolutePath();
    // Failing to remember the folder is only noted on stderr; the backup itself still runs.
    if (!dbbackup::setBackupRoot(folder))
        std::fprintf(stderr, "backup: the backup folder could not be kept as a setting\n");
    out = dbbackup::backupDatabases(items, folder);
    const QString where = QDir::toNativeSeparators(out.folder);
    // Three outcomes are told apart: no failed name and no error is success, an error without a
    // failed name means no single database is to blame, and a failed name means the run broke off
    // at that database.
    if (out.failed.isEmpty() && out.error.isEmpty()) {
        msg::info(QStringLiteral("Backup of %1 database(s) taken into %2").arg(QString::number(out.done.size()), where),
                  msg::kBackup);
    } else if (out.failed.isEmpty()) {
        msg::error(QStringLiteral("No backup was taken: %1").arg(out.error), msg::kBackup);
    } else {
        // Databases finished before the failure are still named: with A and B done and C failed,
        // the message blames C and says that A, B are in the folder.
        const QString kept = out.done.isEmpty()
                                 ? QStringLiteral("No database was backed up.")
                                 : QStringLiteral("The backup of %1 is in %2.").arg(out.done.join(QStringLiteral(", ")), where);
        // The texts go in through one arg call, so a "%1" inside an error text is not taken for a
        // placeholder.
        msg::error(QStringLiteral("The backup of %1 %2: %3. %4")
                       .arg(out.failed, out.cancelled ? QStringLiteral("was cancelled") : QStringLiteral("failed"),
                            out.error, kept),
                   msg::kBackup);
    }
    return out;
}

// ---- the screen ---------------------------------------------------------------------------------

backup::backup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("backup"));
    setWindowTitle(QStringLiteral("Data Backup"));
    plainModalScreen(this);
    resize(760, 360);
    m_list = new backuplist(this);
    m_folder = new backupfolder(this);
    auto* take = new btn(QStringLiteral("cmdBackup"), this, QStringLiteral("&Backup"));
    auto* exit = new btn(QStringLiteral("cmdExit"), this, QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(take);
    buttons->addWidget(exit);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(18, 12, 18, 14);
    body->addWidget(m_list, 1);
    body->addWidget(m_folder);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(screenHeading(QStringLiteral("DATA BACKUP"), this));
    main->addLayout(body, 1);
    connect(take, &QPushButton::clicked, this, [this] { takeBackup(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    // The signed-in company-year and the system database.
    const Context& c = ctx();
    QList<BackupItem> items;
    bool company = false;
    // Takes each system entry, but just the first entry matching the signed-in database; the flag
    // stops a second match from adding it twice. Case is ignored in the comparison.
    for (const BackupItem& it : dbbackup::allDatabases(c.softcon)) {
        if (it.system) items.append(it);
        else if (it.database.compare(c.compdatabase, Qt::CaseInsensitive) == 0 && !company) {
            items.append(it);
            company = true;
        }
    }
    // When the list doesn't name the signed-in database, an entry is built from the context, with
    // its years left empty, so it can still be ticked.
    if (!company && !c.compdatabase.isEmpty()) items.append({c.compdatabase, c.compname.trimmed(), QString(), QString(), false});
    // No `ticked` function is passed, so the rows start ticked.
    m_list->setItems(items);
}

dbbackup::BackupOutcome backup::takeBackup()
{
    return runBackup(m_list->tickedItems(), m_folder->folder());
}
