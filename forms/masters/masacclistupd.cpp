/*
 * Brings account rows from the server into one named result set, lets the user edit them in a
 * grid, and writes them back one row at a time. The first show runs load, which fetches the rows
 * and then sets up the grid over them. A click on a row's button goes to saveRow, which puts the
 * result set on that row and sends the statement built by updateSql. The grid and the result set
 * must stay in step: grid rows count from 0, records from 1.
 */
#include "masacclistupd.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "sqltext.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The grid, load, saveRow, gotoAccount and the destructor all reach the rows through this name.
const QString kDetailRows = QStringLiteral("masDetails");
const QString kAccounts = QStringLiteral("masupdlookup");
const QString kMenu = QStringLiteral("amas");
constexpr int kAdd1 = 1;
constexpr int kSave = 8;
// The text columns an update writes. The name is left out because its grid column is read-only,
// and trdisc because it goes as a number.
const char* const kTexts[] = {"add1", "add2", "add3", "city", "disct", "pstate"};

} // namespace

masacclistupd::masacclistupd(QWidget* parent) : ExitOnlyScreen(parent)
{
    setObjectName(QStringLiteral("masacclistupd"));
    setWindowTitle(QStringLiteral("Master Update"));
    auto* top = new QVBoxLayout(this);
    auto* find = new QHBoxLayout;
    find->addWidget(new lbl(QStringLiteral("lblaccount"), this, QStringLiteral("Account")));
    m_account = entryLookup(this, QStringLiteral("lstaccount"), kAccounts,
                            QStringLiteral("SELECT name, add1, city, id FROM mas ORDER BY name"), QString(), 3,
                            QStringLiteral("250,160,110"));
    // It only finds an account's row: nothing chosen leaves the grid where it is.
    optionalMaster(m_account)->onLeave = [this] { gotoAccount(lookupId(m_account)); };
    find->addWidget(m_account);
    find->addStretch();
    top->addLayout(find);

    m_grid = new mygrid(QStringLiteral("grdmas"), this);
    m_grid->setRowSource(kDetailRows, {QStringLiteral("name"), QStringLiteral("add1"), QStringLiteral("add2"), QStringLiteral("add3"),
                                 QStringLiteral("city"), QStringLiteral("disct"), QStringLiteral("pstate"), QStringLiteral("trdisc")});
    // Eight data fields take columns 0 to 7; the ninth, index 8, is the button column kSave.
    m_grid->cols = 9;
    m_grid->colsheading = QStringLiteral("Name,Add1,Add2,Add3,City,Disct,Sate,Disc%,Save");
    m_grid->colswidth = QStringLiteral("250,150,200,150,100,100,100,60,100");
    m_grid->setMinimumSize(1240, 480);
    top->addWidget(m_grid, 1);
    connect(m_grid, &mygrid::buttonClicked, this, [this](int row, int) {
        m_grid->setCurrentRow(row);
        saveRow(row);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, [this] { exitScreen(); });
    buttons->addWidget(exit);
    top->addLayout(buttons);
}

masacclistupd::~masacclistupd()
{
    // The rows are held under a name outside this object, so they are given up here.
    unUSE(kDetailRows);
}

void masacclistupd::showEvent(QShowEvent* e)
{
    // A window can be shown more than once; the flag keeps a later show from fetching again over
    // edits not yet saved.
    if (!m_loaded) load();
    ExitOnlyScreen::showEvent(e);
}

bool masacclistupd::load()
{
    // Set before the fetch, so a failed one is not repeated at each show.
    m_loaded = true;
    Connection* c = Connection::get(ctx().compcn);
    // The id has no grid column but must be fetched: updateSql and gotoAccount find the account by
    // it.
    if (!c || c->query(QStringLiteral("SELECT name, add1, add2, add3, city, disct, pstate, trdisc, id FROM mas ORDER BY name, city"),
                       kDetailRows) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return false;
    }
    m_grid->my_init();
    m_grid->setEditable(true);
    m_grid->setColumnReadOnly(0);
    m_grid->setButtonColumn(kSave, QStringLiteral("Save"));
    m_grid->requery();
    // Starts on Add1, the first editable column; an empty table has no cell to go to.
    if (rs(kDetailRows)->rowCount() > 0) m_grid->setCurrentCell(0, kAdd1);
    return true;
}

QString masacclistupd::updateSql(ResultSet* row)
{
    // sqlq trims and escapes each text; the discount always goes with two decimals.
    QStringList sets;
    for (const char* col : kTexts) sets << QString::fromLatin1(col) + QStringLiteral(" = ") + sqlq(row->text(QString::fromLatin1(col)));
    sets << QStringLiteral("trdisc = ") + tn(row->num(QStringLiteral("trdisc")), 12, 2).trimmed();
    // Both values go in through one arg call, so a %1 or %2 typed in an address is not taken for a
    // place marker. A row with id 42 and discount 5 ends in "trdisc = 5.00 WHERE id = 42".
    return QStringLiteral("UPDATE mas SET %1 WHERE id = %2").arg(sets.join(QStringLiteral(", ")), tin(row->num(QStringLiteral("id"))));
}

bool masacclistupd::saveRow(int row)
{
    ResultSet* r = rs(kDetailRows);
    // Grid row 0 is record 1. The move is needed as well as the check, since updateSql reads
    // whichever record is current.
    if (!r || row < 0 || row >= r->rowCount() || !r->go(row + 1)) return false;
    if (!getrights(ctx().usercd, kMenu, rightslv::kEdit)) return false;
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->exec(updateSql(r)) < 0) {
        msg::show({QStringLiteral("Error Updating Record"), QStringLiteral("ZAV:Alert"), msg::Icon::Error, msg::Buttons::Ok, 1, 0});
        m_grid->setCurrentCell(row, kAdd1);
        return false;
    }
    // With 10 rows, saving row 8 moves on to row 9; saving row 9 takes the other branch.
    if (row + 1 < r->rowCount()) {
        m_grid->setCurrentCell(row + 1, kAdd1);
    } else {
        // Past the last row there is none to go to.
        m_grid->setCurrentIndex({});
        r->go(r->rowCount() + 1);
    }
    m_grid->viewport()->update();
    m_grid->setFocus();
    return true;
}

bool masacclistupd::gotoAccount(qint64 id)
{
    ResultSet* r = rs(kDetailRows);
    if (!r || id <= 0) return false;
    // The search moves the record pointer that the grid's rows share, so an unknown id must put it
    // back.
    const int keep = r->recno();
    for (r->first(); !r->eof(); r->skip())
        if (r->num(QStringLiteral("id")).toLongLong() == id) {
            m_grid->setCurrentCell(r->recno() - 1, kAdd1);
            return true;
        }
    r->go(keep);
    return false;
}
