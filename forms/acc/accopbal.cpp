/*
 * Lists the opening balance of each account for the company and for the current branch, with
 * totals and the difference between the sides, and opens the screens that change them. m_current
 * holds the chosen account's id; it survives a reload, while row numbers do not. After a change
 * loadList reads the rows, sums them and returns to that account. The second dialog, accopnetfed,
 * takes an account and its branch balance from the hand-over record and posts one net figure.
 * Throughout, a balance is one signed number: debit below zero, credit above.
 */
#include "accopbal.h"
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
#include "opening.h"
#include "openingimport.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "txt.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kList = QStringLiteral("masoplst");
const QString kPick = QStringLiteral("masoppick");
const QString kMenu = QStringLiteral("acopb");
const QString kDiffMark = QStringLiteral("---***DIFF***---");
// The order is relied on: debit and credit of the company, then of the branch. The same index
// picks the column, the sum and the two boxes under it, and showTotals takes 1 minus 0 and 3 minus
// 2.
const char* const kSums[4] = {"drbal", "crbal", "bdrbal", "bcrbal"};

qint64 branchId() { return ctx().branchcode.trimmed().toLongLong(); }
QString amountText(const Decimal& d) { return tn(d, 14, 2); }

} // namespace

// ---- The list ---------------------------------------------------------------------------------

accopbal::accopbal(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("accopbal"));
    setWindowTitle(QStringLiteral("ACCOUNT OPENING BALANCES"));
    plainModalScreen(this);

    m_pick = accountPicker(this, kPick, [this](qint64 id) { chooseAccount(id); });

    m_list = columnList(this, QStringLiteral("300,150,120,120,120,120,60"),
                        QStringLiteral("Account,City,Dr.Balance,Cr.Balance,Branch Dr Bal,Branch Cr Bal,Bill To Bill"));
    m_list->setMinimumSize(1010, 380);
    connect(m_list->list1(), &lst::interactiveChange, this, [this] { rowChanged(); });
    connect(m_list->list1(), &lst::doubleClickedRow, this, [this](int) { openAccount(); });

    // The boxes stand under the four amount columns of the list.
    auto* sums = new QGridLayout;
    sums->setHorizontalSpacing(3);
    // Leaves room for the Account and City columns, 300 and 150 wide, so that the four boxes start
    // under Dr.Balance.
    sums->setColumnMinimumWidth(0, 460);
    sums->addWidget(new lbl(QStringLiteral("lbltotals"), this, QStringLiteral("Totals:")), 0, 0, Qt::AlignRight);
    m_diffLbl = new lbl(QStringLiteral("lbldiff"), this, QStringLiteral("Diff. in Op.Balance"));
    sums->addWidget(m_diffLbl, 1, 0, Qt::AlignRight);
    for (int i = 0; i < 4; ++i) {
        m_tot[i] = shownBox(QStringLiteral("txttot") + QLatin1String(kSums[i]), this, 121);
        m_diff[i] = shownBox(QStringLiteral("txtdiff") + QLatin1String(kSums[i]), this, 121);
        sums->addWidget(m_tot[i], 0, i + 1);
        sums->addWidget(m_diff[i], 1, i + 1);
    }
    auto* sumRow = new QHBoxLayout;
    sumRow->addLayout(sums);
    sumRow->addStretch(1);

    m_importBox = new QFrame(this);
    m_importBox->setObjectName(QStringLiteral("cntimport"));
    static_cast<QFrame*>(m_importBox)->setFrameShape(QFrame::StyledPanel);
    auto* imp = new QHBoxLayout(m_importBox);
    imp->addWidget(new lbl(QStringLiteral("lblason"), m_importBox, QStringLiteral("As On")));
    m_asOn = new txt(QStringLiteral("txtason"), m_importBox, txt::Type::Date);
    m_asOn->datecheck = false;
    m_asOn->setFixedWidth(100);
    imp->addWidget(m_asOn);
    m_import = commandButton("cmdupdate", QStringLiteral("&Update From Old"), m_importBox);
    imp->addWidget(m_import);
    connect(m_import, &QPushButton::clicked, this, [this] { updateFromOld(); });
    // The import is offered only when the company's mode is not 2 and a path to the old data is
    // set. Otherwise the box is hidden and also disabled, and updateFromOld checks the disabled
    // state.
    const bool importable = ctx().cmpsoftmode != 2 && !setting(QStringLiteral("OLDDPATH")).toText().trimmed().isEmpty();
    m_importBox->setVisible(importable);
    m_importBox->setEnabled(importable);
    // Proposes the day before dtbegfyr: a start on 1 April gives 31 March.
    if (importable) m_asOn->setValue(ctx().dtbegfyr.addDays(-1));

    auto* delAll = commandButton("cmddelall", QStringLiteral("Delete all Opening Balance"), this);
    connect(delAll, &QPushButton::clicked, this, [this] { deleteAll(); });
    auto* exitBtn = commandButton("cmdexit", QStringLiteral("E&xit"), this);
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_importBox);
    bottom->addStretch(1);
    bottom->addWidget(delAll);
    bottom->addWidget(exitBtn);

    QVBoxLayout* body = listScreenBody(this);
    body->addLayout(accountRow(this, m_pick));
    body->addWidget(m_list, 1);
    body->addLayout(sumRow);
    body->addLayout(bottom);

    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            [this] { m_pick->setFocus(Qt::ShortcutFocusReason); });
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { openAccount(); });
    // Runs after all boxes exist, because it also writes the totals and the difference label.
    loadList();
}

accopbal::~accopbal()
{
    for (const QString& n : {kList, kPick}) unUSE(n);
}

// Puts the focus on the list the first time the dialog appears; m_shown keeps later show events
// from taking the focus away from another box.
void accopbal::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_shown) return;
    m_shown = true;
    m_list->list1()->setFocus(Qt::OtherFocusReason);
}

QLabel* accopbal::diffLabel() const { return m_diffLbl; }

// Splits each signed balance into two columns: -250 gives drbal 250 and crbal 0. An account
// without a tmas row for the branch yields NULL, which fails both comparisons, so its branch
// columns are 0. The mark is added to the name only when a branch row exists and differs from the
// company figure. The columns after billwise are not shown but are read by openAccount and
// rowChanged.
QString accopbal::listSql(qint64 branch)
{
    return QStringLiteral(
               "SELECT CONCAT(TRIM(m.name), IF(t.id IS NOT NULL AND t.opbal <> m.opbal, %1, '')) AS name, m.city, "
               "IF(m.opbal < 0, -m.opbal, 0) AS drbal, IF(m.opbal > 0, m.opbal, 0) AS crbal, "
               "IF(t.opbal < 0, -t.opbal, 0) AS bdrbal, IF(t.opbal > 0, t.opbal, 0) AS bcrbal, "
               "IF(m.outvw = 1, 'Yes', ' No') AS billwise, m.id, m.id_msch, m.outvw, %2 AS id_mbrnch, m.opbal, "
               "IFNULL(t.opbal, 0) AS brbal "
               "FROM mas m LEFT JOIN tmas t ON t.id = m.id AND t.id_mbrnch = %2 ORDER BY m.name, m.id")
        .arg(sqlq(kDiffMark), idText(branch));
}

void accopbal::loadList()
{
    // Seven is the number of headings given in the constructor; the two must change together.
    listRows(m_list->list1(), listSql(branchId()), kList, 7);
    showTotals();
    // Goes back to the account chosen before. If it is gone, or none was chosen yet, the first row
    // is taken, and with an empty list chooseRow resets m_current to 0.
    if (!chooseAccount(m_current)) chooseRow(0);
}

void accopbal::showTotals()
{
    ResultSet* r = rs(kList);
    Decimal sum[4];
    // After a failed read the cursor can be an empty one without these columns; the sums then stay
    // at zero.
    if (r && r->hasColumn(QStringLiteral("drbal"))) {
        // Summed from the rows as the server sent them: a local table of 20,000 rows made only
        // for four sums cost more than the list's own read.
        QVector<int> cols;
        for (const char* name : kSums) cols << r->columnIndex(QLatin1String(name));
        r->forEachRow(cols, [&sum](const QVariantList& row) {
            for (int i = 0; i < 4; ++i) sum[i] += numOf(row[i]);
        });
    }
    for (int i = 0; i < 4; ++i) m_tot[i]->setText(amountText(sum[i]));
    // Credit minus debit, so a positive result means the debit side is short.
    const Decimal company = sum[1] - sum[0], branch = sum[3] - sum[2];
    // Shows the difference under the side that lacks it and hides the other box. Debits of 900
    // against credits of 1000 give 100 under the debit column; the reverse gives 100 under credit.
    // When the sides agree both boxes are hidden.
    auto place = [this](int dr, int cr, const Decimal& diff) {
        m_diff[dr]->setText(diff > Decimal() ? amountText(diff) : QString());
        m_diff[cr]->setText(diff.isNegative() ? amountText(diff.abs()) : QString());
        m_diff[dr]->setVisible(diff > Decimal());
        m_diff[cr]->setVisible(diff.isNegative());
    };
    place(0, 1, company);
    place(2, 3, branch);
    m_diffLbl->setVisible(!company.isZero() || !branch.isZero());
}

// Reads the figure back from the box, so it has the two decimals shown there; the trim removes the
// padding of the fixed-width text.
Decimal accopbal::total(int i) const { return Decimal::fromString(m_tot[i]->text().trimmed()); }

// A row outside the list clears m_current, so the commands that need an account do nothing until
// one is chosen.
bool accopbal::chooseRow(int row)
{
    ResultSet* r = rs(kList);
    if (!r || row < 0 || row >= r->rowCount()) {
        m_current = 0;
        return false;
    }
    m_list->list1()->setCurrentRow(row);
    // Called directly so that m_current is right on return, without relying on the list to send
    // its change signal.
    rowChanged();
    return true;
}

bool accopbal::chooseAccount(qint64 id)
{
    // Id 0 or an account not in the list leaves both the row and m_current as they were, unlike
    // chooseRow with a bad row.
    const int row = id ? rowOfId(kList, id) : -1;
    return row >= 0 && chooseRow(row);
}

void accopbal::rowChanged()
{
    ResultSet* r = rs(kList);
    const int row = m_list->list1()->currentRow();
    // With no valid row the last chosen id is kept, which loadList needs to find the account
    // again.
    if (!r || row < 0 || row >= r->rowCount()) return;
    m_current = r->valueAt(row + 1, QStringLiteral("id")).toLongLong();
}

// Opens the bill-wise or the net screen for the current account. Both paths get the account and
// the branch balance through the hand-over record, and the list is read again afterwards even if
// nothing was saved.
void accopbal::openAccount()
{
    ResultSet* r = rs(kList);
    // Puts the list on the account in m_current first, since the values below are taken from the
    // list's current row.
    if (!r || m_current == 0 || !chooseAccount(m_current)) return;
    if (!getrights(ctx().usercd, kMenu, rightslv::kEdit)) return;
    const int row = m_list->list1()->currentRow() + 1;
    const bool billwise = r->valueAt(row, QStringLiteral("outvw")).toInt() == 1;
    HandOver& h = handover();
    h.mas21 = m_current;
    // num() has no row argument and reads the record the set stands on, so the set must be moved
    // there first.
    r->go(row);
    // Hands over the signed branch balance, not the company's; it is 0 for an account that has no
    // branch row.
    h.opbal21 = QVariant::fromValue(r->num(QStringLiteral("brbal")));
    bool bills = false;
    // The question is put only for bill-wise accounts and only while the FIFO setting is off. In
    // the other cases, and after a No, the net screen opens.
    if (billwise && !setting(QStringLiteral("FIFO")).toBool())
        bills = msg::confirm(QStringLiteral("Open Bill-to-Bill Opening O/s"), QStringLiteral("Alert"), true);
    runScreen(bills ? QStringLiteral("forms\\acc\\accbillopdue") : QStringLiteral("forms\\acc\\accopnetfed"));
    loadList();
}

void accopbal::deleteAll()
{
    if (!getrights(ctx().usercd, kMenu, rightslv::kDelete)) return;
    if (!msg::confirm(QStringLiteral("Are You Sure "), QStringLiteral("ZAV:Confirmation"), true)) return;
    const OpeningResult r = deleteAllOpenings();
    // The list is read again after a failure too, so it shows what the server holds at that point.
    if (!r.ok) serverFailure(r.error);
    loadList();
}

void accopbal::updateFromOld()
{
    if (m_current == 0 || !m_importBox->isEnabled()) return;
    // Only the current account is imported, for the current branch and the date in the As On box.
    const OpeningResult r = importOpening(m_current, branchId(), m_asOn->value().toDate());
    if (!r.ok) {
        // The error text can carry details after the fixed message: the log gets all of it, the
        // user sees only the fixed part.
        if (r.error.startsWith(kOldDataMissing)) {
            createlog(r.error);
            msg::error(kOldDataMissing);
        } else {
            serverFailure(r.error);
        }
        return;
    }
    msg::error(QStringLiteral("Process Complete"));
    loadList();
}

// ---- The net feed -----------------------------------------------------------------------------

accopnetfed::accopnetfed(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("accopnetfed"));
    setWindowTitle(QStringLiteral("Net Balance Feeding"));
    plainModalScreen(this);
    const HandOver& h = handover();
    m_account = h.mas21.toLongLong();
    // The value may arrive as a Decimal or as text; openAccount sends a Decimal, and anything else
    // is parsed from its string form.
    const Decimal opening = h.opbal21.metaType() == QMetaType::fromType<Decimal>() ? h.opbal21.value<Decimal>() : Decimal::fromString(h.opbal21.toString());

    m_name = shownBox(QStringLiteral("txtname"), this, 320, Qt::AlignLeft);
    m_city = shownBox(QStringLiteral("txtcity"), this, 200, Qt::AlignLeft);
    m_debit = new txt(QStringLiteral("txtdebit"), this, txt::Type::Number);
    m_credit = new txt(QStringLiteral("txtcredit"), this, txt::Type::Number);
    for (txt* b : {m_debit, m_credit}) {
        b->setDecimals(2);
        numberMask(b, 9, 2);
        b->setFixedWidth(140);
    }
    m_debit->onLostevent = [this] { debitLeft(); };
    m_credit->onLostevent = [this] { creditLeft(); };

    Connection* c = Connection::get(ctx().compcn);
    if (c && c->query(QStringLiteral("SELECT TRIM(name) AS name, TRIM(city) AS city FROM mas WHERE id = %1").arg(idText(m_account)),
                      QStringLiteral("netfedmas")) >= 0) {
        if (ResultSet* r = rs(QStringLiteral("netfedmas")); r && r->first()) {
            m_name->setText(r->text(QStringLiteral("name")).trimmed());
            m_city->setText(r->text(QStringLiteral("city")).trimmed());
        }
        unUSE(QStringLiteral("netfedmas"));
    }
    // Splits the signed balance over the two boxes: -250 fills Debit with 250 and leaves Credit at
    // zero, +250 does the opposite.
    m_debit->setValue(QVariant::fromValue(opening.isNegative() ? opening.abs() : Decimal()));
    m_credit->setValue(QVariant::fromValue(opening.isNegative() ? Decimal() : opening));

    auto* grid = new QGridLayout;
    int row = 0;
    auto add = [&](const char* name, const QString& caption, QWidget* w) {
        grid->addWidget(new lbl(QString::fromLatin1(name), this, caption), row, 0);
        grid->addWidget(w, row++, 1, Qt::AlignLeft);
    };
    add("lblname", QStringLiteral("Account"), m_name);
    add("lblcity", QStringLiteral("City"), m_city);
    add("lbldebit", QStringLiteral("Debit Balance"), m_debit);
    add("lblcredit", QStringLiteral("Credit Balance"), m_credit);
    grid->addWidget(new lbl(QStringLiteral("lblbranch"), this, QStringLiteral("Branch")), row++, 0);

    layOutFieldDialog(this, grid, [this] { saveAndExit(); });
}

// Keeps at most one side filled: a debit other than zero clears the credit. A zero debit changes
// nothing, so merely passing through the box does not wipe a credit already there.
void accopnetfed::debitLeft()
{
    if (!m_debit->value().value<Decimal>().isZero()) m_credit->setValue(QVariant::fromValue(Decimal()));
}

void accopnetfed::creditLeft()
{
    if (!m_credit->value().value<Decimal>().isZero()) m_debit->setValue(QVariant::fromValue(Decimal()));
}

bool accopnetfed::saveAndExit()
{
    // Joins the boxes into one signed figure again, with the signs the list query expects: a debit
    // of 250 becomes -250. Two zeros post an opening of 0.
    const Decimal opening = m_credit->value().value<Decimal>() - m_debit->value().value<Decimal>();
    const OpeningResult r = postOpening(m_account, branchId(), opening);
    // On failure the dialog stays open with the figures in place; accept() is reached only once
    // the posting succeeded.
    if (!r.ok) {
        serverFailure(r.error);
        return false;
    }
    accept();
    return true;
}
