/*
 * Shows a trading account, profit and loss account or balance sheet as two lists of schedules, and
 * prints it with the accounts under them. The figures come from the trial balance tables of the
 * hand-over: readIn() copies them out, finalacc::build() arranges the two sides, and readLists()
 * or printReport() lays out the result. Choosing another statement rearranges the tables as they
 * stand, while rebuild() first has trialbld() fill them for the date in the box. Opening a
 * schedule's annexure ends in a rebuild too. m_lsch, m_rsch and m_ason record what is shown, and
 * the two codes are also written back to the hand-over.
 */
#include "bpt.h"
#include "accrreport.h"
#include "clist.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "numbers.h"
#include "resultset.h"
#include "rowsource.h"
#include "screenlook.h"
#include "screens.h"
#include "trialbal.h"
#include "txt.h"
#include "xmlobj.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <atomic>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// The print's page by paper: orientation, lines, margins and the eleven column widths.
struct Paper {
    // The widths are two halves of five columns with a divider between them: entries 0 to 4, entry
    // 5, entries 6 to 10. In Landscape a half is 20+145+70+40+65 = 340 wide, and the two halves
    // must match for the sides to line up.
    const char* orientation;
    int lines;
    const char* bottom;
    const char* top;
    const char* left;
    const char* right;
    int widths[11];
};
// The order is that of the paper box's items, Landscape at 0 and Portrait at 1. Portrait shrinks
// the annexure column to a width of 1, and printReport() leaves its heading blank.
const Paper kPapers[] = {
    {"Landscape", 30, "0.25", "0.75", "0.65", "0.25", {20, 145, 70, 40, 65, 10, 20, 145, 70, 40, 65}},
    {"Portrait", 52, "0.25", "0.25", "0.65", "0", {9, 110, 60, 1, 60, 9, 9, 110, 60, 1, 60}},
};

const char* const kSchedule = "Str_Ar-B-10-Box";
const char* const kText = "Lgr-Str_Cell2";
const char* const kAmount = "Lgr-No_Cell2";
const char* const kDivider = "Str_Colh2-LR";

} // namespace

bpt::bpt(QWidget* parent) : QDialog(parent), m_tables(handover().trialTables)
{
    setObjectName(S("bpt"));
    plainModalScreen(this);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    const HandOver& h = handover();
    m_lsch = h.lsch1.trimmed();
    m_rsch = h.rsch1.trimmed();
    m_ason = ctx().date2;
    // Each instance takes its own number, so the first has lschlst_1 and rschlst_1 and the second
    // lschlst_2 and rschlst_2. With shared names, one screen refilling or releasing its sets would
    // pull them from under the other.
    static std::atomic<int> serial{0};
    const QString n = QString::number(++serial);
    m_leftSet = S("lschlst_") + n;
    m_rightSet = S("rschlst_") + n;

    m_hd = new lbl(S("hd"), this, QString());
    m_date = new txt(S("bdate"), this, txt::Type::Date);
    // The check of the date against the year is made in rebuild(), when the date is put to use.
    m_date->datecheck = false;
    m_date->setFixedWidth(110);
    m_statement = new QComboBox(this);
    m_statement->setObjectName(S("bpt"));
    m_statement->addItems({S("Trading"), S("Profit & Loss"), S("Balance Sheet")});
    m_paper = new QComboBox(this);
    m_paper->setObjectName(S("papersize"));
    m_paper->addItems({S("Landscap"), S("Portrait")});

    auto makeList = [this](const char* name) {
        auto* l = new clist(S(name), this);
        l->setTitle(S("Double Click on Schedule"));
        l->setColnos(3);
        l->setColwdth(S("250,50,120"));
        l->setColhdng(S("Partcular,Annex,Amount"));
        l->setMinimumHeight(340);
        l->setMinimumWidth(l->columnsWidth());
        // The filter goes on the inner list, as that is the object eventFilter() compares with; it
        // brings F3, Enter and F5 to this dialog.
        l->list1()->installEventFilter(this);
        return l;
    };
    m_left = makeList("lschlst");
    m_right = makeList("rschlst");
    m_ltot = accr::shownAmountBox("ltot", this);
    m_rtot = accr::shownAmountBox("rtot", this);
    auto half = [this](const char* name) {
        Half x{new QLabel(this), accr::shownAmountBox(name, this)};
        x.label->setObjectName(S(name) + S("_label"));
        x.box->setFixedWidth(130);
        return x;
    };
    m_gpdiff[0] = half("gpdiff_l");
    m_gpdiff[1] = half("gpdiff_r");
    m_diff[0] = half("diff_l");
    m_diff[1] = half("diff_r");
    m_ltot->setFixedWidth(130);
    m_rtot->setFixedWidth(130);
    m_rebuild = new btn(S("cmdrebuild"), this, S("&Rebuild Trial Balance"));
    m_print = new btn(S("cmdprint"), this, S("&Print"));
    m_exit = new btn(S("cmdexit"), this, S("E&xit"));

    auto* top = new QHBoxLayout;
    top->addWidget(new lbl(S("lbldate"), this, S("As on")));
    top->addWidget(m_date);
    top->addSpacing(txtbtn::room(m_date->font()));   // the box's Setup button
    top->addWidget(m_statement);
    top->addWidget(m_paper);
    top->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(m_left, 0, 0, 1, 2);
    lists->addWidget(m_right, 0, 2, 1, 2);
    int row = 1;
    // The grid has four columns, a label and a box for each side, so side k uses columns 2k and
    // 2k+1: the right side stands in 2 and 3. Each list above spans one such pair.
    for (Half* line : {m_gpdiff, m_diff}) {
        for (int k = 0; k < 2; ++k) {
            lists->addWidget(line[k].label, row, k * 2, Qt::AlignRight);
            lists->addWidget(line[k].box, row, k * 2 + 1);
        }
        ++row;
    }
    lists->addWidget(new QLabel(S("Total"), this), row, 0, Qt::AlignRight);
    lists->addWidget(m_ltot, row, 1);
    lists->addWidget(new QLabel(S("Total"), this), row, 2, Qt::AlignRight);
    lists->addWidget(m_rtot, row, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (btn* b : {m_rebuild, m_print, m_exit}) buttons->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->addWidget(m_hd);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 10);
    body->addLayout(top);
    body->addLayout(lists, 1);
    body->addLayout(buttons);
    main->addLayout(body, 1);

    connect(m_left->list1(), &lst::doubleClickedRow, this, [this](int r) { openAnnexure(true, r); });
    connect(m_right->list1(), &lst::doubleClickedRow, this, [this](int r) { openAnnexure(false, r); });
    connect(m_rebuild, &QPushButton::clicked, this, [this] { rebuild(); });
    // Another statement chosen: shown from the trial balance already built.
    connect(m_statement, &QComboBox::activated, this, [this](int i) {
        // Both codes are set before refresh(), which builds the heading and lists from them. The
        // signal is activated, which fires on a user's choice only, so the setCurrentIndex() in
        // refresh() does not lead back here.
        const finalacc::Statement s = finalacc::Statement(std::clamp(i, 0, 2));
        m_lsch = finalacc::leftCode(s);
        m_rsch = finalacc::rightCode(s);
        handover().lsch1 = m_lsch;
        handover().rsch1 = m_rsch;
        refresh();
    });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_exit, &QPushButton::clicked, this, [this] {
        // Exit is the way out of the screen: reject() ignores calls until m_leaving is set.
        m_leaving = true;
        QDialog::reject();
    });
    refresh();
}

bpt::~bpt()
{
    // The lists are child widgets and outlive this destructor's body, so they are detached before
    // the sets they read from are released.
    m_left->list1()->setRowSource(QString());
    m_right->list1()->setRowSource(QString());
    unUSE(m_leftSet);
    unUSE(m_rightSet);
}

QString bpt::headingText() const
{
    // The date in the heading is m_ason, the day the figures were built for, and not what may
    // since have been typed in the date box.
    const finalacc::Statement s = statement();
    const char* name = s == finalacc::Statement::ProfitLoss     ? "PROFIT & LOSS A/C"
                       : s == finalacc::Statement::BalanceSheet ? "BALANCE SHEET"
                                                                : "TRADING A/C";
    return S(name) + S(" AS ON ") + dtoc(m_ason);
}

void bpt::refresh()
{
    // A date typed but not rebuilt is overwritten here with the date of the figures, and the paper
    // goes back to Landscape. Callers therefore set m_ason and the two codes first.
    m_date->setValue(m_ason);
    m_paper->setCurrentIndex(0);
    m_hd->setText(headingText());
    setWindowTitle(m_hd->text());
    readLists();
    m_statement->setCurrentIndex(int(statement()));
}

void bpt::readIn(QVector<finalacc::ScheduleIn>* schedules, QVector<finalacc::AccountIn>* accounts) const
{
    // Without the tables both vectors stay as the caller passed them, so the statement comes out
    // of empty input and no error is raised.
    if (!m_tables || !m_tables->msch() || !m_tables->mas()) return;
    ResultSet* s = m_tables->msch();
    // The values in v arrive in the order of this index list, so v[0] is id and v[5] clbal. A
    // column added in the middle shifts the numbers used below.
    const QVector<int> sc{s->columnIndex(S("id")), s->columnIndex(S("name")), s->columnIndex(S("type")),
                          s->columnIndex(S("anex")), s->columnIndex(S("ord")), s->columnIndex(S("clbal"))};
    s->forEachRow(sc, [&](const QVariantList& v) {
        finalacc::ScheduleIn r;
        r.id = v[0].toLongLong();
        r.name = v[1].toString();
        r.type = v[2].toString();
        r.anex = v[3].toString();
        r.ord = v[4].toInt();
        r.balance = numOf(v[5]).rounded(2);
        *schedules << r;
    });
    // The screen passes null here, as its lists show schedules alone; the print asks for the
    // accounts as well.
    if (!accounts) return;
    ResultSet* m = m_tables->mas();
    const QVector<int> mc{m->columnIndex(S("name")), m->columnIndex(S("city")), m->columnIndex(S("id_asch")), m->columnIndex(S("clbal"))};
    m->forEachRow(mc, [&](const QVariantList& v) {
        finalacc::AccountIn a;
        // Rounded before the zero test, so an account left with 0.004 counts as zero and is
        // dropped instead of printing as an empty line.
        a.balance = numOf(v[3]).rounded(2);
        if (a.balance.isZero()) return;
        a.name = v[0].toString();
        a.city = v[1].toString();
        a.schedule = v[2].toLongLong();
        *accounts << a;
    });
}

void bpt::showLine(Half* line, const finalacc::Line& l)
{
    // A line belongs to one side: the half on that side gets label and amount, and the other is
    // emptied and hidden. A line that is not to be shown hides both, which also clears what an
    // earlier statement left there.
    for (int k = 0; k < 2; ++k) {
        const bool here = l.shown() && l.left == (k == 0);
        line[k].label->setText(here ? l.label : QString());
        line[k].box->setText(here ? l.amount.toString(2) : QString());
        line[k].label->setVisible(here);
        line[k].box->setVisible(here);
    }
}

void bpt::readLists()
{
    QVector<finalacc::ScheduleIn> schedules;
    readIn(&schedules, nullptr);
    // The empty account list goes with Mode::Screen; printReport() calls the same function with
    // the accounts and Mode::Print, so both work from the same schedules.
    const finalacc::Result r = finalacc::build(schedules, {}, statement(), finalacc::Mode::Screen);
    auto fill = [](clist* list, const QString& name, const QVector<finalacc::Row>& rows) {
        // The list lets go of its set before local::create() replaces the one of that name. If the
        // creation fails, the list stays unbound.
        list->list1()->setRowSource(QString());
        ResultSet* set = local::create(name, {{S("name"), Kind::Text, 100, 0},
                                              {S("anex"), Kind::Text, 5, 0},
                                              {S("amt"), Kind::Text, 15, 0},
                                              {S("id"), Kind::Integer, 12, 0},
                                              {S("sortkey"), Kind::Text, 3, 0}});
        if (!set) return;
        for (const finalacc::Row& row : rows)
            set->append({{S("name"), row.name}, {S("anex"), row.anex}, {S("amt"), strCD(row.amount, 15, 2)}, {S("id"), row.id}});
        set->first();
        // Three of the columns are shown. The id stays in the set unseen, where openAnnexure()
        // looks it up by row.
        list->list1()->setRowSource(name, {S("name"), S("anex"), S("amt")});
    };
    fill(m_left, m_leftSet, r.left);
    fill(m_right, m_rightSet, r.right);
    showLine(m_gpdiff, r.carried);
    showLine(m_diff, r.result);
    m_ltot->setText(r.leftTotal.toString(2));
    m_rtot->setText(r.rightTotal.toString(2));
}

bool bpt::rebuild()
{
    if (!m_tables) return false;
    // Statement and date are taken from the boxes before anything is built, because refresh() at
    // the end writes to both boxes.
    const finalacc::Statement s = finalacc::Statement(std::clamp(m_statement->currentIndex(), 0, 2));
    const QDate d = m_date->value().toDate();
    if (!accr::dateInYear(m_date)) return false;
    ctx().date2 = d;
    // A failed read has been shown; the screen keeps the statement it shows.
    if (!trialbld(*m_tables, d)) return false;
    m_lsch = finalacc::leftCode(s);
    m_rsch = finalacc::rightCode(s);
    handover().lsch1 = m_lsch;
    handover().rsch1 = m_rsch;
    // The date and the codes change only after trialbld() has succeeded, so a failure leaves the
    // heading in step with the lists on the screen.
    m_ason = d;
    refresh();
    return true;
}

void bpt::openAnnexure(bool leftSide, int row)
{
    ResultSet* set = rs(leftSide ? m_leftSet : m_rightSet);
    // An index of -1, a list without a current line, ends here, as does an index beyond the last
    // row.
    if (!set || row < 0 || row >= set->rowCount()) return;
    // The list counts rows from 0 and the set from 1, hence row + 1. The id is read now because
    // the rebuild below replaces the set, after which this pointer must not be used.
    const qint64 id = set->valueAt(row + 1, S("id")).toLongLong();
    HandOver& h = handover();
    h.asch21 = int(id);
    h.grp21 = S("0");
    ctx().date2 = m_date->value().toDate();
    runScreen(S("forms\\accr\\annex"));
    // The tables are built again after the annexure, so changes made from there reach the
    // statement. When that fails, the lists are as they were and there is no line to find again.
    if (!rebuild()) return;
    // The same schedule again, when it is still on that side.
    ResultSet* now = rs(leftSide ? m_leftSet : m_rightSet);
    // The set is fetched afresh and searched by id, since the schedule may have moved: found in
    // set row 3, it is list row 2. If it is gone, or there is no set, no line is chosen.
    for (int r = 1; now && r <= now->rowCount(); ++r)
        if (now->valueAt(r, S("id")).toLongLong() == id) {
            (leftSide ? m_left : m_right)->list1()->setCurrentRow(r - 1);
            (leftSide ? m_left : m_right)->list1()->setFocus();
            break;
        }
}

void bpt::printReport(xmlobj& rep) const
{
    const Paper& p = kPapers[m_paper->currentIndex() == 1 ? 1 : 0];
    const bool portrait = m_paper->currentIndex() == 1;
    rep.nocolums = 11;
    rep.pgorient = S(p.orientation);
    rep.pagelmt = p.lines;
    rep.pmb = Decimal::fromString(S(p.bottom));
    rep.pmt = Decimal::fromString(S(p.top));
    rep.pml = Decimal::fromString(S(p.left));
    rep.pmr = Decimal::fromString(S(p.right));
    rep.colhdngrows = 2;
    rep.pg_varclear();
    // Columns are numbered from 1 in colidx and in setvalue(), but from 0 in the heading arrays
    // below, so the right half starts at heading index 6 and cell column 7.
    for (int c = 0; c < 11; ++c) rep.colidx.append({QString::number(c + 1), QString::number(p.widths[c])});
    rep.hdng = m_hd->text();
    const bool sheet = statement() == finalacc::Statement::BalanceSheet;
    rep.colhdng1[0] = sheet ? S("LIABILITIES") : S("DEBIT");
    rep.colhdngs1[0] = S("Str_Colh2-B,4");
    rep.colhdng1[6] = sheet ? S("ASSETS") : S("CREDIT");
    rep.colhdngs1[6] = S("Str_Colh2-B,4");
    for (int base : {0, 6}) {
        rep.colhdng2[base] = S("PARTICULARS");
        rep.colhdngs2[base] = S("Str_Colh2-B,2");
        rep.colhdng2[base + 3] = portrait ? QString() : S("ANX");
        rep.colhdng2[base + 4] = S("AMOUNT");
    }
    rep.pg_head();

    QVector<finalacc::ScheduleIn> schedules;
    QVector<finalacc::AccountIn> accounts;
    // The print is built from the tables again and not from the lists on the screen, because those
    // hold no accounts.
    readIn(&schedules, &accounts);
    const finalacc::Result r = finalacc::build(schedules, accounts, statement(), finalacc::Mode::Print);

    auto put = [&rep](int col, const QVariant& v, const char* style, int merge = 0) {
        rep.setvalue(rep.lastaddrow, col, v, QLatin1String(style), merge);
    };
    // A zero amount becomes an empty cell, so a row without a figure shows nothing instead of
    // 0.00.
    auto number = [](const Decimal& d) { return d.isZero() ? QVariant(QString()) : QVariant::fromValue(d); };
    auto emptyHalf = [&](int base) {
        for (int c = 1; c <= 5; ++c) put(base + c, QString(), kText);
    };
    auto lineHalf = [&](int base, const finalacc::Line& l) {
        // The label starts in the half's first column and its merge of 3 reaches the fourth,
        // leaving the fifth for the amount.
        put(base + 1, l.label, kSchedule, 3);
        put(base + 5, l.emptyAmount ? QVariant(QString()) : number(l.amount), kAmount);
    };
    // A row of two halves, the divider between; a half is written by its function or left empty.
    auto row = [&](const std::function<void(int)>& left, const std::function<void(int)>& right) {
        // An empty std::function tests false, and that half is then written as five blank cells so
        // that its style and borders continue down the page.
        left ? left(0) : emptyHalf(0);
        put(6, QString(), kDivider);
        right ? right(6) : emptyHalf(6);
        rep.newline();
    };
    auto sideRow = [&](const finalacc::Row& x) {
        // The row x is copied into the function returned, as that runs later, inside row(). An
        // account sits one column in, with its amount in the third column; a schedule starts in
        // the first and has its amount in the fifth, so the fifth column holds schedule figures
        // and not their parts.
        return std::function<void(int)>([&, x](int base) {
            if (x.account) {
                put(base + 1, QString(), kText);
                put(base + 2, x.name, kText);
                put(base + 3, number(x.amount), kAmount);
                put(base + 4, QString(), kText);
                put(base + 5, QString(), kText);
            } else {
                put(base + 1, x.name, kSchedule, 2);
                put(base + 4, x.anex, kText);
                put(base + 5, number(x.amount), kAmount);
            }
        });
    };
    auto lineRow = [&](const finalacc::Line& l) {
        const auto half = std::function<void(int)>([&, l](int base) { lineHalf(base, l); });
        l.left ? row(half, {}) : row({}, half);
    };

    if (statement() == finalacc::Statement::ProfitLoss) lineRow(r.carried);
    // The sides may differ in length: with 3 rows on the left and 5 on the right, the last two
    // rows get an empty left half.
    for (int i = 0; i < std::max(r.left.size(), r.right.size()); ++i)
        row(i < r.left.size() ? sideRow(r.left[i]) : std::function<void(int)>(),
            i < r.right.size() ? sideRow(r.right[i]) : std::function<void(int)>());
    row({}, {});
    if (r.result.shown()) lineRow(r.result);
    // The totals go in the fifth column of each half, 5 and 11, below the schedule amounts; the
    // other nine cells are blank but carry the heading style, so the band runs across the page.
    for (int c = 1; c <= 11; ++c) {
        if (c == 5 || c == 11) put(c, number(c == 5 ? r.leftTotal : r.rightTotal), "No_Colh1-B");
        else put(c, QString(), "Str_Colh2-B");
    }
    rep.newline();
}

bool bpt::print(QString* file)
{
    xmlobj rep;
    printReport(rep);
    const bool ok = rep.xmlshow();
    // The name is handed back whether or not the workbook could be shown, so a caller should look
    // at the return value as well.
    if (file) *file = rep.XMLNAME;
    return ok;
}

bool bpt::eventFilter(QObject* o, QEvent* e)
{
    const bool left = o == m_left->list1();
    if ((left || o == m_right->list1()) && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Returning true stops the key here; otherwise Enter would go on to the list and the
        // dialog. With no current line, openAnnexure() does nothing.
        if (key == Qt::Key_F3 || key == Qt::Key_Return || key == Qt::Key_Enter) {
            openAnnexure(left, (left ? m_left : m_right)->list1()->currentRow());
            return true;
        }
        // F5 fills the lists from the tables as they are now, without building the trial balance
        // again.
        if (key == Qt::Key_F5) {
            readLists();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void bpt::reject()
{
    // Escape and a close of the window both arrive here and are ignored. The Exit button gets
    // through by calling the base class directly.
    if (m_leaving) QDialog::reject();
}
