/*
 * Shows one account's ledger in a modal dialog, with the account taken from the handover object.
 * The constructor builds the controls, loads the book names and the account's address line, then
 * calls fill(), which reads the ledger from the server into a local set named by m_listSet and
 * attaches the list to it. follow() copies the current row's narration and book into the boxes
 * below. openVoucher() hands a row's ids to the drill-down and calls fill() again if a voucher was
 * opened.
 */
#include "lgr_anex.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "drilldown.h"
#include "handover.h"
#include "lbl.h"
#include "ledgerreader.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "sqltext.h"
#include "trialbal.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <atomic>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Each call gives a new name, such as lgrlst_1 and then lgrlst_2, so two ledgers open at once
// never share a local set. The atomic counter keeps the numbers distinct across threads too.
QString serialName(const char* base)
{
    static std::atomic<int> serial{0};
    return S(base) + u'_' + QString::number(++serial);
}

// |v| with two decimals right-aligned in 12.
QString cell12(const Decimal& v) { return v.abs().rounded(2).toString(2).rightJustified(12); }
// The sign becomes a word: -250 gives "250.00 Dr" padded on the left, and zero counts as Cr. A
// number longer than twelve characters is kept whole, as rightJustified() does not cut by default.
QString sided(const Decimal& v) { return cell12(v) + (v.isNegative() ? S(" Dr") : S(" Cr")); }

QLineEdit* shownBox(const char* name, QWidget* parent, bool right = false)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    if (right) b->setAlignment(Qt::AlignRight);
    return b;
}

} // namespace

lgr_anex::lgr_anex(QWidget* parent) : QDialog(parent), m_account(handover().mas21.toLongLong())
{
    setObjectName(S("lgr_anex"));
    plainModalScreen(this);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowTitle(S("Ledger"));
    m_listSet = serialName("lgrlst");

    m_accountBox = shownBox("txtacc", this);
    m_from = shownBox("txtfrom", this);
    m_to = shownBox("txtto", this);
    m_opening = shownBox("txtopbal", this, true);
    m_closing = shownBox("txtclbal", this, true);
    m_debit = shownBox("txtdrtot", this, true);
    m_credit = shownBox("txtcrtot", this, true);
    for (QLineEdit* b : {m_from, m_to}) b->setFixedWidth(100);
    for (QLineEdit* b : {m_opening, m_closing, m_debit, m_credit}) b->setFixedWidth(140);

    m_list = new clist(S("lgr"), this);
    m_list->setTitle(S("A/c Ledger"));
    m_list->setColnos(6);
    m_list->setColwdth(S("75,300,92,92,100,20"));
    m_list->setColhdng(S("Date,Partidulars,Debit,Credit,Balance,C/D"));
    m_list->setMinimumHeight(340);
    m_list->setMinimumWidth(m_list->columnsWidth());

    // The temporary byte array lives to the end of the statement, which is long enough because
    // shownBox() makes its own QString from the name.
    for (int i = 0; i < 4; ++i) m_nar[i] = shownBox(QStringLiteral("txtnar%1").arg(i + 1).toLatin1().constData(), this);
    m_book = shownBox("txtbook", this);
    m_exit = new btn(S("cmdexit"), this, S("E&xit"));

    auto* head = new QGridLayout;
    head->addWidget(new lbl(S("lblacc"), this, S("Account")), 0, 0);
    head->addWidget(m_accountBox, 0, 1, 1, 5);
    head->addWidget(new lbl(S("lblfrom"), this, S("From")), 1, 0);
    head->addWidget(m_from, 1, 1);
    head->addWidget(new lbl(S("lblto"), this, S("To")), 1, 2);
    head->addWidget(m_to, 1, 3);
    head->addWidget(new lbl(S("lblop"), this, S("Opening Balance")), 2, 0);
    head->addWidget(m_opening, 2, 1);
    head->addWidget(new lbl(S("lblcl"), this, S("Closing Balance")), 2, 2);
    head->addWidget(m_closing, 2, 3);
    head->addWidget(new lbl(S("lbldr"), this, S("Debit")), 3, 0);
    head->addWidget(m_debit, 3, 1);
    head->addWidget(new lbl(S("lblcr"), this, S("Credit")), 3, 2);
    head->addWidget(m_credit, 3, 3);
    head->setColumnStretch(5, 1);

    auto* foot = new QGridLayout;
    foot->addWidget(new lbl(S("lblnar"), this, S("Naration")), 0, 0);
    for (int i = 0; i < 4; ++i) foot->addWidget(m_nar[i], i, 1);
    foot->addWidget(new lbl(S("lblbook"), this, S("Linked Book")), 4, 0);
    foot->addWidget(m_book, 4, 1);
    foot->addWidget(m_exit, 4, 2);

    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(m_list, 1);
    main->addLayout(foot);

    // The names are read once and kept by id, so follow() needs no query when the user moves
    // through the list.
    Connection* c = Connection::get(ctx().compcn);
    // A book not read leaves "Linked Book" empty.
    if (c)
        (void)c->forEachRow(S("SELECT id, name FROM mbook ORDER BY id"),
                            [&](const RawRow& r) { m_bookNames.insert(r.integer(0), QString::fromUtf8(r.bytes(1)).trimmed()); });

    // The account's line from the opener's working table.
    QStringList line;
    ResultSet* mas = handover().trialTables ? handover().trialTables->mas() : nullptr;
    if (mas) {
        // The order of these columns fixes the meaning of v[0] to v[3] in the callback below.
        const QVector<int> cols{mas->columnIndex(S("id")), mas->columnIndex(S("name")), mas->columnIndex(S("add1")), mas->columnIndex(S("city"))};
        mas->forEachRow(cols, [&](const QVariantList& v) {
            if (v[0].toLongLong() == m_account) line = {v[1].toString().trimmed(), v[2].toString().trimmed(), v[3].toString().trimmed()};
        });
    }
    // Blank parts keep their commas, so an account with only the name Cash reads "Cash,,". An
    // account not found in the table leaves the box empty.
    m_accountBox->setText(line.join(u','));

    connect(m_list->list1(), &lst::doubleClickedRow, this, [this](int row) { openVoucher(row); });
    connect(m_list->list1(), &lst::interactiveChange, this, [this] { follow(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    fill();
}

lgr_anex::~lgr_anex()
{
    // The list lets go of the set before the set is closed, so it has no row source that is
    // already gone.
    m_list->list1()->setRowSource(QString());
    unUSE(m_listSet);
}

bool lgr_anex::fill()
{
    // The period is taken from the context on each call, not once in the constructor.
    m_from8 = ctx().dtbegfyr;
    m_to8 = ctx().date2;
    m_from->setText(m_from8.toString(S("dd/MM/yyyy")));
    m_to->setText(m_to8.toString(S("dd/MM/yyyy")));
    // The row is noted before the list is detached below; it could not be read back from an empty
    // list.
    const int keep = m_list->list1()->currentRow();
    m_list->list1()->setRowSource(QString());
    ResultSet* set = local::create(m_listSet, {{S("date"), Kind::Text, 8, 0},
                                              {S("desa"), Kind::Text, 100, 0},
                                              {S("dr"), Kind::Text, 12, 0},
                                              {S("cr"), Kind::Text, 12, 0},
                                              {S("bal"), Kind::Text, 12, 0},
                                              {S("cd"), Kind::Text, 1, 0},
                                              {S("date8"), Kind::Text, 8, 0},
                                              {S("amt"), Kind::Number, 18, 2},
                                              {S("id_mas"), Kind::Integer, 12, 0},
                                              {S("uid"), Kind::Integer, 12, 0},
                                              {S("id_mbook"), Kind::Integer, 12, 0},
                                              {S("desb"), Kind::Text, 100, 0},
                                              {S("des3"), Kind::Text, 100, 0},
                                              {S("des4"), Kind::Text, 100, 0}});
    if (!set) {
        msg::error(local::lastError());
        return false;
    }
    LedgerSource s;
    s.accounts = {m_account};
    s.branchOpenings = true;
    Ledger l;
    QString why;
    Connection* c = Connection::get(ctx().compcn);
    // A missing connection stops the && before readLedger() is called with a null pointer.
    const bool ok = c && readLedger(c, {s}, dtos(m_from8), dtos(m_to8), &l, &why, LedgerOrder::ByAmount);
    if (!ok) {
        msg::serverError(c ? why : S("No connection to the company database"));
        // After a failed read an empty ledger takes the place of whatever was read, so the screen
        // shows no rows instead of part of them, and the function still returns false.
        l = Ledger();
    }
    {
        RowInserter ins(set);
        // The texts stay alive until their row is stepped: the inserter does not copy them.
        QByteArray texts[14];
        // Each column has its own slot in `texts`, so binding one does not disturb another. The
        // slots, the column numbers used below and the fourteen columns of the set must stay in
        // step.
        const auto put = [&ins, &texts](int col, const QString& t) {
            texts[col] = t.toUtf8();
            ins.bindText(col, texts[col].constData(), int(texts[col].size()));
        };
        for (const LedgerLine& x : l.lines) {
            // Column 0 is the date for the eye; the unchanged text goes into date8, which
            // openVoucher() passes on.
            put(0, c8tod(x.date).toString(S("dd/MM/yy")));
            put(1, x.desa);
            // One side is filled and the other gets twelve blanks: -250 stands under dr, 250 under
            // cr, and a zero also under cr.
            put(2, x.amt.isNegative() ? cell12(x.amt) : QString(12, u' '));
            put(3, x.amt.isNegative() ? QString(12, u' ') : cell12(x.amt));
            // The balance is written without its sign, and the next column carries the side as D
            // or C.
            put(4, cell12(x.balance));
            put(5, x.balance.isNegative() ? S("D") : S("C"));
            put(6, x.date);
            put(7, x.amt.toString(2));
            put(8, QString::number(x.account));
            put(9, QString::number(x.uid));
            put(10, QString::number(x.book));
            put(11, x.desb);
            put(12, x.des3);
            put(13, x.des4);
            ins.step();
        }
        // finish() runs while `texts` still exists. Locals are destroyed in reverse order, so at
        // the closing brace the buffers go before the inserter.
        ins.finish();
    }
    set->invalidate();
    set->first();
    m_opening->setText(sided(l.opening));
    m_closing->setText(sided(l.closing));
    m_debit->setText(l.debit.toString(2));
    m_credit->setText(l.credit.toString(2));
    m_list->list1()->setRowSource(m_listSet, {S("date"), S("desa"), S("dr"), S("cr"), S("bal"), S("cd")});
    // Keeps the user's place after a voucher visit. With the old row at 9 and only 8 rows left,
    // row 7 is chosen; -1 becomes 0. The rowCount() test is needed because std::clamp() is
    // undefined when the upper bound is below the lower.
    if (set->rowCount() > 0) m_list->list1()->setCurrentRow(std::clamp(keep, 0, set->rowCount() - 1));
    follow();
    return ok;
}

// List rows start at 0 and records at 1, hence the row + 1. Without a valid row all boxes are
// blanked, and a book id that is not in m_bookNames gives an empty text.
void lgr_anex::follow()
{
    ResultSet* set = rs(m_listSet);
    const int row = m_list->list1()->currentRow();
    const bool has = set && row >= 0 && row < set->rowCount();
    static const char* const cols[] = {"desa", "desb", "des3", "des4"};
    for (int i = 0; i < 4; ++i) m_nar[i]->setText(has ? set->valueAt(row + 1, S(cols[i])).toString().trimmed() : QString());
    m_book->setText(has ? m_bookNames.value(set->valueAt(row + 1, S("id_mbook")).toLongLong()) : QString());
}

void lgr_anex::openVoucher(int row)
{
    ResultSet* set = rs(m_listSet);
    if (!set || row < 0 || row >= set->rowCount()) return;
    // All three values are copied out before the drill, since fill() creates the set again
    // afterwards.
    const qint64 uid = set->valueAt(row + 1, S("uid")).toLongLong();
    const qint64 book = set->valueAt(row + 1, S("id_mbook")).toLongLong();
    const QString date8 = set->valueAt(row + 1, S("date8")).toString();
    if (drillDown(annexLedgerDrill(), uid, book, date8) == DrillOutcome::Opened) fill();
}
