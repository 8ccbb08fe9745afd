/*
 * Shows the accounts with their interest rate, folios and bill-wise flag, and lets one account's
 * values be changed in a second dialog. loadList reads the rows into a named local cursor, and the
 * list's current row leads back to an account id through currentId. editAccount passes that id in
 * the shared hand-over record, runs the edit screen and reads the list again. The edit dialog
 * loads the mas row itself and writes it back with one UPDATE, so the two dialogs share nothing
 * but the id.
 */
#include "accintr.h"
#include "acclist.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "masterbase.h"
#include "msg.h"
#include "numbers.h"
#include "querybuilder.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "tempfiles.h"
#include "txt.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Names of the local result sets behind the list and the picker. They are looked up by name with
// rs() and released by the destructor.
const QString kList = QStringLiteral("masoplst");
const QString kPick = QStringLiteral("masintrpick");

} // namespace

// ---- The list ---------------------------------------------------------------------------------

accintr::accintr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("accintr"));
    setWindowTitle(QStringLiteral("INTEREST RATE/L.F.NO. & BILL TO BILL"));
    plainModalScreen(this);

    // A pick in the account picker only moves the list to that account; editing it takes F3 or a
    // double click.
    m_pick = accountPicker(this, kPick, [this](qint64 id) { chooseAccount(id); });

    m_list = columnList(this, QStringLiteral("300,200,120,120,120,120"),
                        QStringLiteral("Account,City,Int.Rate,Folio A,Folio B,Bill To Bill"));
    m_list->setTitle(QStringLiteral("OPENING BALANCES"));
    m_list->setMinimumSize(1000, 400);
    connect(m_list->list1(), &lst::doubleClickedRow, this, [this](int) { editAccount(); });
    auto* reread = new QShortcut(QKeySequence(Qt::Key_F5), m_list->list1());
    // F5 works only while the list itself has the focus. F3 below keeps the default context and
    // works anywhere in the window.
    reread->setContext(Qt::WidgetShortcut);
    connect(reread, &QShortcut::activated, this, [this] { loadList(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { editAccount(); });

    auto* exitBtn = commandButton("cmdexit", QStringLiteral("E&xit"), this);
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout* top = accountRow(this, m_pick);
    top->addWidget(exitBtn);
    QVBoxLayout* body = listScreenBody(this);
    body->addLayout(top);
    body->addWidget(m_list, 1);
    // Comes last because it fills m_list, which has to exist by then.
    loadList();
}

accintr::~accintr()
{
    unUSE(kList);
    unUSE(kPick);
}

void accintr::loadList()
{
    // The id is taken before the query replaces the rows, since a row number may mean another
    // account afterwards. On the first load there are no rows yet, so keep is 0 and the list
    // starts on its first row.
    const qint64 keep = currentId();
    // The rate with both its decimals: the server's str() drops trailing zeros ("18").
    const QString sql = QStringLiteral("SELECT name, city, LPAD(CAST(ROUND(intrate, 2) AS CHAR), 12, ' ') AS intrate, lfno, folio_a, "
                                       "iif(outvw, 'Yes', 'No') AS billwise, id, id_msch, outvw FROM mas ORDER BY name, city, id");
    // The first six columns are shown; id, id_msch and outvw come along unseen, and currentId
    // depends on id. The rate is padded on the left to 12 characters so the figures line up: 18.00
    // gets seven spaces in front.
    listRows(m_list->list1(), sql, kList, 6);
    if (!chooseAccount(keep)) m_list->list1()->setCurrentRow(0);
}

// Returns 0 when the cursor is not open or no row is current, and callers take 0 as "no account".
qint64 accintr::currentId() const
{
    ResultSet* r = rs(kList);
    const int row = m_list->list1()->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return 0;
    // List rows count from 0 and result set rows from 1, so list row 0 is read as record 1.
    return r->valueAt(row + 1, QStringLiteral("id")).toLongLong();
}

// Id 0 or an account that is not in the list gives false and leaves the current row where it was.
bool accintr::chooseAccount(qint64 id)
{
    const int row = id ? rowOfId(kList, id) : -1;
    if (row < 0) return false;
    m_list->list1()->setCurrentRow(row);
    return true;
}

void accintr::editAccount()
{
    const qint64 id = currentId();
    if (id == 0) return;
    // The edit screen reads this id in its constructor, so it must be set before runScreen.
    handover().mas21 = id;
    runScreen(QStringLiteral("forms\\acc\\accintrfed"));
    // Read again however the edit screen was closed; loadList finds the same account by its id.
    loadList();
}

// ---- The edit screen --------------------------------------------------------------------------

accintrfed::accintrfed(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("accintrfed"));
    setWindowTitle(QStringLiteral("Interest/LF No/Bill to Bill"));
    plainModalScreen(this);
    // Copied once, so a later change to the hand-over record cannot redirect the save to another
    // account.
    m_account = handover().mas21.toLongLong();

    m_name = shownBox(QStringLiteral("txtname"), this, 320, Qt::AlignLeft);
    m_city = shownBox(QStringLiteral("txtcity"), this, 200, Qt::AlignLeft);
    m_rate = new txt(QStringLiteral("txtintrate"), this, txt::Type::Number);
    m_rate->setDecimals(2);
    numberMask(m_rate, 5, 2);
    m_rate->setFixedWidth(100);
    m_folioA = new txt(QStringLiteral("txtlfno"), this);
    m_folioB = new txt(QStringLiteral("txtfolio_a"), this);
    for (txt* b : {m_folioA, m_folioB}) {
        b->setMaxLength(10);
        b->setFixedWidth(120);
    }
    m_out = new txt(QStringLiteral("txtoutvw"), this, txt::Type::Logical);
    m_out->setFixedWidth(40);

    Connection* c = Connection::get(ctx().compcn);
    const QString cur = QStringLiteral("intrfedmas");
    if (c && c->query(QStringLiteral("SELECT * FROM mas WHERE id = %1").arg(idText(m_account)), cur) >= 0) {
        if (ResultSet* r = rs(cur); r && r->first()) {
            m_name->setText(r->text(QStringLiteral("name")).trimmed());
            m_city->setText(r->text(QStringLiteral("city")).trimmed());
            m_rate->setValue(QVariant::fromValue(r->num(QStringLiteral("intrate"))));
            m_folioA->setText(r->text(QStringLiteral("lfno")).trimmed());
            m_folioB->setText(r->text(QStringLiteral("folio_a")).trimmed());
            // Only the value 1 counts as yes, in line with saveAndExit, which writes 1 or 0.
            m_out->setValue(r->num(QStringLiteral("outvw")) == Decimal(1));
        }
        // The values are in the boxes by now, so the temporary cursor is released at once.
        unUSE(cur);
    }

    auto* grid = new QGridLayout;
    int row = 0;
    // The caption uses the current row and the box then advances it with row++, so the two calls
    // must keep this order to share a line.
    auto add = [&](const char* name, const QString& caption, QWidget* w) {
        grid->addWidget(new lbl(QString::fromLatin1(name), this, caption), row, 0);
        grid->addWidget(w, row++, 1, Qt::AlignLeft);
    };
    add("lblname", QStringLiteral("Account"), m_name);
    add("lblcity", QStringLiteral("City"), m_city);
    add("lblintrate", QStringLiteral("Int.Rate"), m_rate);
    add("lbllfno", QStringLiteral("Ledger Folio A"), m_folioA);
    add("lblfolio_a", QStringLiteral("Ledger Folio B"), m_folioB);
    add("lbloutvw", QStringLiteral("Out Standing"), m_out);
    layOutFieldDialog(this, grid, [this] { saveAndExit(); });
}

// Builds the UPDATE from named values and closes the dialog only after the server took it; on
// either failure the dialog stays open with what was typed.
bool accintrfed::saveAndExit()
{
    ValueBag v;
    v.set(QStringLiteral("outvw1"), m_out->value().toBool() ? 1 : 0);
    v.set(QStringLiteral("lfno1"), m_folioA->text());
    v.set(QStringLiteral("folio_a1"), m_folioB->text());
    v.set(QStringLiteral("intrate1"), m_rate->value().value<Decimal>());
    v.set(QStringLiteral("id1"), m_account);
    StatementBuilder b(v);
    // Each column takes its value from the bag entry of the same name with a 1 added: intrate from
    // intrate1. A further column needs an entry in the bag and its name in this list.
    for (const char* col : {"outvw", "lfno", "folio_a", "intrate"})
        b.QrySetFields(QLatin1String(col), QLatin1String(col) + QStringLiteral("1"));
    // Confines the UPDATE to the one account; id1 is the id taken from the hand-over record.
    b.WhereSetFields(QStringLiteral("where"), QStringLiteral("id"), QStringLiteral("="), QStringLiteral("id1"));
    Connection* c = Connection::get(ctx().compcn);
    // Two kinds of failure are told apart: a statement that could not be built reports the
    // builder's error, one the server refused reports the connection's last error.
    if (b.UpdQry(QStringLiteral("mas")) < 0) {
        serverFailure(b.error());
        return false;
    }
    if (!c || c->exec(b.sqlquery()) < 0) {
        companyFailure();
        return false;
    }
    accept();
    return true;
}
