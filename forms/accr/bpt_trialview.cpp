/*
 * Shows the balances of working tables borrowed from the opener, as debit and credit texts in a
 * list, with totals added up from those same texts. styleSql() picks the rows, trialAmountRows()
 * turns them into a local result set, and fillList() binds that set to the list and passes the
 * sums to showTotals(). The opener must have set the hand-over's tables and the context's date
 * before constructing the screen. A rebuild works on the same tables, so the opener sees its
 * balances too. In the name styles the list and the account search follow each other through
 * m_rowOf, with m_following stopping the echo.
 */
#include "bpt_trialview.h"
#include "accrreport.h"
#include "clist.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rowsource.h"
#include "screenlook.h"
#include "screens.h"
#include "trialbal.h"
#include "txt.h"
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <sqlite3.h>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Size of the cell buffers and so the widest amount: 15 digits, the point and two decimals.
constexpr int kAmountWidth = 18;

// One counter serves all bases, so two screens open together never share a result set; the first
// screen gets tbllst_1 and tblsrch_2.
QString serialName(const char* base)
{
    static std::atomic<int> serial{0};
    return S(base) + u'_' + QString::number(++serial);
}

QString amountText(const Decimal& d) { return d.toString(2); }

// An amount's cell text: |v| with two decimals right-aligned in `width` (at most kAmountWidth),
// asterisks when it does not fit; blanks when `shown` is false.
void amountCell(const Decimal& v, bool shown, char (&out)[kAmountWidth], int width)
{
    // The whole buffer is blanked and no terminator is written, so callers must pass the width
    // along with the text.
    std::memset(out, ' ', kAmountWidth);
    if (!shown) return;
    Decimal::Raw cents = v.abs().rounded(2).raw() / (Decimal::unit() / 100);
    int at = width;
    // Digits are written from the right, at least three of them, so 5 cents come out as 0.05. In
    // width 4, 9.99 just fits; 10.00 still has a digit left when at reaches 0 and becomes four
    // asterisks.
    for (int digit = 0; cents > 0 || digit < 3; ++digit) {
        if (at == 0) {
            std::memset(out, '*', size_t(width));
            return;
        }
        if (digit == 2) out[--at] = '.';
        if (at == 0) {
            std::memset(out, '*', size_t(width));
            return;
        }
        out[--at] = char('0' + int(cents % 10));
        cents /= 10;
    }
}

// The amount a cell text stands for, read back from its digits (blanks: 0).
Decimal cellAmount(const char (&text)[kAmountWidth], int width)
{
    // Blanks and the point are skipped, so 1234.50 is read as 123450 cents. A cell of asterisks
    // has no digits and counts as 0.
    Decimal::Raw cents = 0;
    for (int i = 0; i < width; ++i)
        if (text[i] >= '0' && text[i] <= '9') cents = cents * 10 + (text[i] - '0');
    return Decimal::fromRaw(cents * (Decimal::unit() / 100));
}

} // namespace

// The statement must give id, name, second text and balance in that order, as the columns are read
// by position. The sums are added onto dr and cr, which are not cleared here, so callers pass
// fresh ones; rowOf alone may be null.
bool trialAmountRows(const QString& localSql, const QString& setName, Decimal* dr, Decimal* cr, QHash<qint64, int>* rowOf, int width)
{
    // Four characters is the least that holds 0.00.
    width = std::clamp(width, 4, kAmountWidth);
    // Cleared before anything can fail, so no row of an earlier list survives.
    if (rowOf) rowOf->clear();
    ResultSet* set = local::create(setName, {{S("id"), Kind::Integer, 12, 0},
                                             {S("account"), Kind::Text, 100, 0},
                                             {S("city"), Kind::Text, 40, 0},
                                             {S("dr"), Kind::Text, width, 0},
                                             {S("cr"), Kind::Text, width, 0}});
    if (!set) {
        msg::error(local::lastError());
        return false;
    }
    // No statement is not an error: the caller gets an empty set it can still bind to the list.
    if (localSql.isEmpty()) return true;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = localSql.toUtf8();
    bool ok = sqlite3_prepare_v2(local::handle(), sql.constData(), -1, &st, nullptr) == SQLITE_OK;
    {
        // The rows stay in memory until local SQL needs them: the list only shows them.
        ServerRows rows(set);
        auto textCol = [&rows, st](int to, int from) {
            // The text is fetched before its byte count, because SQLite may convert the value on
            // the first call and the count must be that of the converted text.
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, from));
            if (t) rows.text(to, t, sqlite3_column_bytes(st, from));
            else rows.null(to);
        };
        char idText[24];
        int row = 0;
        while (ok && sqlite3_step(st) == SQLITE_ROW) {
            // Rounding comes before the sign test: a balance of 0.004 passes the statement's
            // clbal<>0 but becomes zero here, and both cells stay blank.
            const Decimal bal = Decimal::fromDouble(sqlite3_column_double(st, 3)).rounded(2);
            char d[kAmountWidth], c[kAmountWidth];
            // Negative balances are debits, positive ones credits: -1234.5 shows 1234.50 under dr
            // and blanks under cr.
            amountCell(bal, bal.isNegative(), d, width);
            amountCell(bal, bal.isPositive(), c, width);
            const qint64 id = sqlite3_column_int64(st, 0);
            rows.text(0, idText, int(std::to_chars(idText, idText + sizeof idText, id).ptr - idText));
            textCol(1, 1);
            textCol(2, 2);
            rows.text(3, d, width);
            rows.text(4, c, width);
            rows.step();
            // The totals are those of the texts shown.
            *dr += cellAmount(d, width);
            *cr += cellAmount(c, width);
            // Rows count from 0 as in the list widget; for a repeated id the last row stays.
            if (rowOf) rowOf->insert(id, row);
            ++row;
        }
        if (st) sqlite3_finalize(st);
        // finish() stands on the left of && so that it runs even when the statement could not be
        // prepared.
        ok = rows.finish() && ok;
    }
    if (!ok) msg::error(local::lastError());
    set->invalidate();
    set->first();
    return ok;
}

// Both forms return the four columns in the order trialAmountRows() reads, the second text being
// anex for schedules and city for accounts. fillList() checks that both tables exist before
// calling.
QString bpt_trialview::styleSql(const TrialWorkTables& tables, int style)
{
    if (style == ScheduleWise)
        return S("SELECT id, name, anex, clbal FROM %1 WHERE clbal<>0 ORDER BY name").arg(tables.msch() ? tables.msch()->table() : QString());
    const QString order = style == CityNameWise ? S("city, name") : S("name, city");
    return S("SELECT id, name, city, clbal FROM %1 WHERE clbal<>0 ORDER BY %2").arg(tables.mas() ? tables.mas()->table() : QString(), order);
}

bpt_trialview::bpt_trialview(QWidget* parent) : QDialog(parent), m_tables(handover().trialTables), m_ason(ctx().date2)
{
    setObjectName(S("bpt_trialview"));
    plainModalScreen(this);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowTitle(S("TRIAL BALANCE"));
    m_listSet = serialName("tbllst");
    m_searchSet = serialName("tblsrch");

    m_list = new clist(S("lstbal"), this);
    m_list->setTitle(S("ANNEXURE"));
    m_list->setColnos(4);
    m_list->setColwdth(S("300,200,180,180"));
    m_list->setColhdng(S("Account,City/Annexure,Dr.Balance,Cr.Balance"));
    m_list->setMinimumHeight(380);
    m_list->setMinimumWidth(m_list->columnsWidth());
    m_list->list1()->installEventFilter(this);

    m_style = new QComboBox(this);
    m_style->setObjectName(S("optstyle"));
    m_style->addItems({S("Schedule Wise"), S("Name Wise"), S("City+Name Wise")});

    m_drTotal = accr::shownAmountBox("txtdrtot", this);
    m_crTotal = accr::shownAmountBox("txtcrtot", this);
    m_diffLabel = new lbl(S("lbldiff"), this, S("Difference in Trial Balance"));
    m_drDiff = accr::shownAmountBox("txtdrdiff", this);
    m_crDiff = accr::shownAmountBox("txtcrdiff", this);
    for (QLineEdit* b : {m_drTotal, m_crTotal, m_drDiff, m_crDiff}) b->setFixedWidth(170);
    m_showDiff = new btn(S("cmddiff"), this, S("Show Difference"));

    m_search = localEntryLookup(
        this, S("txtsearch"), m_searchSet,
        [this] {
            // Without tables the lookup still gets a valid statement with the same columns, just
            // no rows.
            if (!m_tables || !m_tables->mas()) return S("SELECT '' AS name, '' AS add1, '' AS city, 0 AS id WHERE 0");
            return S("SELECT name, add1, city, id FROM %1 WHERE clbal<>0 ORDER BY name").arg(m_tables->mas()->table());
        },
        S("acc"), 3, S("250,200,150"));
    m_search->getwidth = 620;
    m_search->onInterchange = [this] { followSearch(); };

    m_date = new txt(S("txtdate"), this, txt::Type::Date);
    m_date->datecheck = false;
    m_date->setFixedWidth(110);
    m_rebuild = new btn(S("cmdrebuild"), this, S("&Rebuild Trial Balance"));
    m_time = new QLabel(S("......"), this);
    m_time->setObjectName(S("lbltime"));
    m_exit = new btn(S("cmdexit"), this, S("E&xit"));

    auto* side = new QGridLayout;
    side->addWidget(new lbl(S("lblstyle"), this, S("Choose Style")), 0, 0);
    side->addWidget(m_style, 0, 1);
    side->addWidget(new lbl(S("lblsearch"), this, S("Account Search")), 1, 0);
    side->addWidget(m_search, 1, 1);
    side->addWidget(new lbl(S("lbldate"), this, S("As on")), 2, 0);
    side->addWidget(m_date, 2, 1, Qt::AlignLeft);
    side->addWidget(m_rebuild, 3, 0, 1, 2);
    side->addWidget(m_time, 4, 0, 1, 2);
    side->setRowStretch(5, 1);
    side->addWidget(m_exit, 6, 0, 1, 2);

    auto* sums = new QGridLayout;
    sums->addWidget(new lbl(S("lbltot"), this, S("Totals:")), 0, 0, Qt::AlignRight);
    sums->addWidget(m_drTotal, 0, 1);
    sums->addWidget(m_crTotal, 0, 2);
    sums->addWidget(m_diffLabel, 1, 0, Qt::AlignRight);
    sums->addWidget(m_drDiff, 1, 1);
    sums->addWidget(m_crDiff, 1, 2);
    sums->addWidget(m_showDiff, 1, 3);
    sums->setColumnStretch(0, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addLayout(sums);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(side);

    connect(m_style, &QComboBox::currentIndexChanged, this, [this] { fillList(); });
    connect(m_list->list1(), &lst::doubleClickedRow, this, [this](int row) { openAnnexure(row); });
    connect(m_list->list1(), &lst::interactiveChange, this, [this] { followList(); });
    connect(m_showDiff, &QPushButton::clicked, this, [this] { showDifference(); });
    connect(m_rebuild, &QPushButton::clicked, this, [this] { rebuild(); });
    // QDialog::reject() is called by its qualified name, past the override that holds back Esc.
    connect(m_exit, &QPushButton::clicked, this, [this] {
        m_leaving = true;
        QDialog::reject();
    });
    refresh();
}

bpt_trialview::~bpt_trialview()
{
    // The list lets go of the set before it is closed; the other order would leave it bound to a
    // set that is gone.
    m_list->list1()->setRowSource(QString());
    unUSE(m_listSet);
}

int bpt_trialview::style() const { return m_style->currentIndex(); }

void bpt_trialview::refresh()
{
    m_date->setValue(m_ason);
    // The signal is blocked so that the reset does not fill the list a second time. The explicit
    // fillList() is needed anyway, since no signal comes when the style already is ScheduleWise.
    const QSignalBlocker quiet(m_style);
    m_style->setCurrentIndex(ScheduleWise);
    fillList();
    if (m_search->onInitproc) m_search->onInitproc();
}

bool bpt_trialview::fillList()
{
    // Detached first, because trialAmountRows() creates the set anew under the same name.
    m_list->list1()->setRowSource(QString());
    Decimal dr, cr;
    // With a table lacking, the empty statement leads to an empty list, zero totals and a hidden
    // difference.
    const bool ok = trialAmountRows(m_tables && m_tables->mas() && m_tables->msch() ? styleSql(*m_tables, style()) : QString(),
                                    m_listSet, &dr, &cr, &m_rowOf);
    m_list->list1()->setRowSource(m_listSet, {S("account"), S("city"), S("dr"), S("cr")});
    showTotals(dr, cr);
    return ok;
}

void bpt_trialview::showTotals(const Decimal& dr, const Decimal& cr)
{
    m_drTotal->setText(amountText(dr));
    m_crTotal->setText(amountText(cr));
    // The difference appears on the side that falls short: debits of 1000 against credits of 1200
    // give 200 in the debit box.
    const Decimal diff = cr - dr;
    const bool differs = !diff.isZero();
    m_diffLabel->setVisible(differs);
    m_drDiff->setVisible(differs);
    m_crDiff->setVisible(differs);
    m_showDiff->setVisible(differs);
    m_drDiff->setText(diff.isPositive() ? amountText(diff) : QString());
    m_crDiff->setText(diff.isNegative() ? amountText(diff.abs()) : QString());
}

bool bpt_trialview::rebuild()
{
    if (!m_tables) return false;
    const QDate d = m_date->value().toDate();
    m_time->setText(S("."));
    QElapsedTimer clock;
    clock.start();
    // A failed read has been shown; the screen keeps the statement it shows.
    if (!trialbld(*m_tables, d)) return false;
    // The new date is taken over only after the build succeeded, so asOn() keeps matching the
    // statement on screen.
    m_ason = d;
    ctx().date2 = d;
    // Set before refresh(), so the time is that of the build alone, without the filling of the
    // list. refresh() also puts the style back to schedule wise.
    m_time->setText(S("Seconds: ") + QString::number(double(clock.nsecsElapsed()) / 1e9, 'f', 2));
    refresh();
    return true;
}

void bpt_trialview::openAnnexure(int row)
{
    // Only in this style are the ids of the list schedule ids; in the name styles they belong to
    // accounts.
    if (style() != ScheduleWise || !m_tables) return;
    ResultSet* set = rs(m_listSet);
    if (!set || row < 0 || row >= set->rowCount()) return;
    const QDate d = m_date->value().toDate();
    HandOver& h = handover();
    // The list counts rows from 0 and the result set from 1, so list row 0 is read as row 1.
    h.asch21 = int(set->valueAt(row + 1, S("id")).toLongLong());
    h.grp21 = S("0");
    ctx().date2 = d;
    runScreen(S("forms\\accr\\annex"));
    // The tables follow the date; the list takes them at its next refresh.
    trialbld(*m_tables, d);
    m_list->list1()->setCurrentRow(row);
}

void bpt_trialview::showDifference() { runScreen(S("forms\\accr\\tbl_error")); }

void bpt_trialview::followSearch()
{
    // In the schedule style m_rowOf is keyed by schedule ids, and an account with the same number
    // would mark an unrelated row. An account not in the list leaves the current row alone.
    if (m_following || style() == ScheduleWise) return;
    const QVariant id = lookupRowValue(m_search, S("id"));
    if (!id.isValid()) return;
    const auto it = m_rowOf.constFind(id.toLongLong());
    if (it == m_rowOf.cend()) return;
    // Held during the move so that a change reported by the list cannot come back through
    // followList().
    m_following = true;
    m_list->list1()->setCurrentRow(*it);
    m_following = false;
}

// The counterpart of followSearch(): the account of the current row becomes the search's choice,
// under the same guard and again only in the name styles.
void bpt_trialview::followList()
{
    if (m_following || style() == ScheduleWise) return;
    ResultSet* set = rs(m_listSet);
    const int row = m_list->list1()->currentRow();
    if (!set || row < 0 || row >= set->rowCount()) return;
    m_following = true;
    m_search->setSeleval(set->valueAt(row + 1, S("id")));
    m_following = false;
}

bool bpt_trialview::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_list->list1() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_F5) {
            // Fills again in the chosen style, whereas refresh() would go back to schedule wise.
            fillList();
            return true;
        }
        // Enter on a row opens its annexure, as a double click does.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->list1()->currentRow() >= 0) {
            // In the name styles openAnnexure() does nothing, yet the key is still consumed and
            // does not reach the dialog's own Enter handling.
            openAnnexure(m_list->list1()->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void bpt_trialview::reject()
{
    // No close box; Esc does not leave either, "Exit" does.
    if (m_leaving) QDialog::reject();
}
