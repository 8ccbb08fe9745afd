/*
 * Finds ledger rows by a date range plus the ticked conditions and shows them in a list. Control
 * starts in search(), which sets m_refresh and calls refreshList(): statement() turns the controls
 * into SQL, the server's answer lands in the local set zlgrview21, and a second, local statement
 * reshapes it into lgrview21. The list, the narration panel, the drill to a voucher and the report
 * all read lgrview21, never the server's set. Amounts are signed throughout: below zero is a
 * debit, zero and above a credit.
 */
#include "legentsrch.h"
#include "accrreport.h"
#include "acclist.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "drilldown.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "txt.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// refreshList() spells both set names out again inside its INSERT text, so a new name here has to
// be put there as well.
const QString kFound = QStringLiteral("zlgrview21");
const QString kShown = QStringLiteral("lgrview21");
const QString kTrace = QStringLiteral("seleara.txt");

// The first six columns are the ones the list shows, in the order of its widths and headings. The
// others, such as uid and desb, are kept behind it for the code that reads a row, so a new hidden
// column belongs after the sixth. The INSERT in refreshList() names the same columns and has to
// follow any change.
QVector<Column> shownColumns()
{
    const auto t = [](const char* n) { return Column{QString::fromLatin1(n), Kind::Text, 0, 0}; };
    const auto i = [](const char* n) { return Column{QString::fromLatin1(n), Kind::Integer, 0, 0}; };
    return {t("dt"), t("masname"), i("vn"), t("dr"), t("cr"), t("bkname"), t("date"), Column{QStringLiteral("amt"), Kind::Number, 14, 2},
            i("ID_mas"), i("uid"), i("id_mbook"), t("desb"), t("des3"), t("des4"), t("desa")};
}

QStringList listColumns()
{
    QStringList out;
    for (const Column& c : shownColumns().mid(0, 6)) out << c.name;
    return out;
}

// The box starts with a real Decimal, so amountOf() reads zero from a box nobody has typed into.
txt* amountBox(const char* name, QWidget* parent)
{
    auto* b = new txt(QLatin1String(name), parent, txt::Type::Number);
    b->setDecimals(2);
    b->setNumberRule(12, false);
    b->setValue(QVariant::fromValue(Decimal()));
    b->setFixedWidth(110);
    return b;
}

QCheckBox* tick(const char* name, const QString& caption, QWidget* parent)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// A value that cannot be read as a Decimal comes back as a default one, by the rule of
// QVariant::value().
Decimal amountOf(const txt* box) { return box->value().value<Decimal>().rounded(2); }

} // namespace

legentsrch::legentsrch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("legentsrch"));
    setWindowTitle(QStringLiteral("Search Amount in Ledger"));
    setModal(true);

    // Caption and box pairs leave room for the Setup button at each box's right edge.
    auto* conditions = new QGridLayout;
    pairGridSpacing(conditions);
    m_from = new txt(QStringLiteral("date1"), this, txt::Type::Date);
    m_to = new txt(QStringLiteral("date2"), this, txt::Type::Date);
    m_from->datecheck = m_to->datecheck = false;
    m_from->setValue(ctx().dtbegfyr);
    m_to->setValue(ctx().dtendfyr);
    addPair(conditions, 0, 0, new lbl(QStringLiteral("lbldate1"), this, QStringLiteral("Date From")), m_from);
    addPair(conditions, 0, 1, new lbl(QStringLiteral("lbldate2"), this, QStringLiteral("Date To")), m_to);

    // The single amount is the one condition ticked at the start and its box holds zero, so a
    // search with nothing changed looks for zero amounts.
    m_isSingle = tick("issamt", QStringLiteral("Single Amount Search"), this);
    m_isSingle->setChecked(true);
    m_single = amountBox("samt", this);
    addPair(conditions, 1, 0, m_isSingle, m_single);

    m_isRange = tick("isamtwise", QStringLiteral("Amount Wise"), this);
    m_amt = amountBox("amt", this);
    m_amtTo = amountBox("amtto", this);
    addPair(conditions, 2, 0, m_isRange, m_amt);
    addPair(conditions, 2, 1, new lbl(QStringLiteral("lblamtto"), this, QStringLiteral("Amount Upto")), m_amtTo);

    m_isVn = tick("isvnwise", QStringLiteral("Voucher No Wise"), this);
    m_vn = new txt(QStringLiteral("vn"), this, txt::Type::Number);
    m_vn->setDecimals(0);
    m_vn->setNumberRule(7, false);
    m_vn->setValue(QVariant::fromValue(Decimal()));
    m_vn->setFixedWidth(110);
    auto* exactBox = new QWidget(this);
    exactBox->setObjectName(QStringLiteral("exact"));
    // The choice counts only while "Voucher No Wise" is ticked, and statement() reads just
    // m_exact: anything else means "Any".
    auto* exact = new QButtonGroup(this);
    m_any = new QRadioButton(QStringLiteral("Any"), exactBox);
    m_any->setObjectName(QStringLiteral("optany"));
    m_exact = new QRadioButton(QStringLiteral("Exact"), exactBox);
    m_exact->setObjectName(QStringLiteral("optexact"));
    exact->addButton(m_any, 1);
    exact->addButton(m_exact, 2);
    m_any->setChecked(true);
    auto* exactRow = new QHBoxLayout(exactBox);
    exactRow->setContentsMargins(0, 0, 0, 0);
    exactRow->addWidget(m_any);
    exactRow->addWidget(m_exact);
    exactRow->addStretch(1);
    addPair(conditions, 3, 0, m_isVn, m_vn);
    addPair(conditions, 3, 1, nullptr, exactBox);

    m_isName = tick("isNameSearch", QStringLiteral("Name Search"), this);
    m_name = new txt(QStringLiteral("nametxt"), this);
    m_name->setMaxLength(40);
    m_name->setFixedWidth(330);
    addPair(conditions, 4, 0, m_isName, m_name, 2);

    auto* cmdSearch = commandButton("cmdSearch", QStringLiteral("&Search"), this);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { search(); });
    conditions->addWidget(cmdSearch, 4, pairCaptionColumn(2));
    conditions->setColumnStretch(pairFieldColumn(2), 1);

    // The empty table has to exist before the list takes it as its row source below; refreshList()
    // fills it later.
    local::create(kShown, shownColumns());
    m_lgr = columnList(this, QStringLiteral("70,330,70,110,110,250"),
                       QStringLiteral("Date,Partidulars,Vn,Debit,Credit,Entry Book Name"));
    m_lgr->setObjectName(QStringLiteral("lgr"));
    m_lgr->setTitle(QStringLiteral("Ledger Search"));
    m_lgr->list1()->setRowSource(kShown, listColumns());
    // F3 reaches openVoucher() through this: the filter watches the inner list, not the whole
    // dialog.
    m_lgr->list1()->installEventFilter(this);
    m_lgr->setMinimumSize(960, 330);
    connect(m_lgr->list1(), &lst::interactiveChange, this, [this] { rowChanged(); });
    connect(m_lgr->list1(), &lst::doubleClickedRow, this, [this] { openVoucher(); });

    auto* panel = new QGridLayout;
    panel->setVerticalSpacing(1);
    int row = 0;
    panel->addWidget(new QLabel(QStringLiteral("Naration"), this), row, 0);
    // Each box carries the name of the column it shows, and rowChanged() and shown() find it by
    // that name. A box renamed only here would stay empty without any message.
    for (const char* n : {"desa", "desb", "des3", "des4"}) panel->addWidget(shownBox(QLatin1String(n), this, 520, Qt::AlignLeft), row++, 1);
    panel->addWidget(new QLabel(QStringLiteral("Linked Book"), this), row, 0);
    panel->addWidget(shownBox(QStringLiteral("bknm"), this, 520, Qt::AlignLeft), row++, 1);
    panel->setColumnStretch(2, 1);

    auto* cmdPrint = commandButton("cmdPrint", QStringLiteral("&Print"), this);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    auto* cmdExit = commandButton("cmdExit", QStringLiteral("E&xit (ESC)"), this);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    buttons->addStretch(1);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(8, 6, 8, 6);
    main->addLayout(conditions);
    main->addWidget(m_lgr, 1);
    main->addLayout(panel);
    main->addLayout(buttons);
    rowChanged();
}

legentsrch::~legentsrch()
{
    unUSE(kFound);
    unUSE(kShown);
}

// The WHERE grows from a list that starts with the dates and gains one part per ticked box, all
// joined with AND, so each tick narrows the result. The inner joins to mbook and mas also drop a
// ledger row whose book or account is not found there.
QString legentsrch::statement() const
{
    QStringList where{QStringLiteral("z.date BETWEEN %1 AND %2").arg(sqlq(dtos(m_from->value().toDate())), sqlq(dtos(m_to->value().toDate())))};
    // ABS() finds both sides: 500.00 matches a credit of 500 and a debit stored as -500.
    if (m_isSingle->isChecked()) where << QStringLiteral("ABS(z.amt) = %1").arg(tn(amountOf(m_single), 14, 2).trimmed());
    if (m_isRange->isChecked()) {
        // The range is typed without a side, so it is tested twice. From 100 to 200 gives 100.00
        // to 200.00 for credits and -200.00 to -100.00 for debits; the bounds change places when
        // negated because BETWEEN needs the lower one first. A first amount above the second
        // matches nothing.
        const Decimal a = amountOf(m_amt), b = amountOf(m_amtTo);
        where << QStringLiteral("(z.amt BETWEEN %1 AND %2 OR z.amt BETWEEN %3 AND %4)")
                     .arg(tn(a, 14, 2).trimmed(), tn(b, 14, 2).trimmed(), tn(-b, 14, 2).trimmed(), tn(-a, 14, 2).trimmed());
    }
    if (m_isVn->isChecked()) {
        // "Exact" compares the number itself. "Any" looks for the typed digits anywhere in the
        // written number, so 12 finds 12, 112 and 1205.
        const QString number = tin(m_vn->value().value<Decimal>());
        where << (m_exact->isChecked() ? QStringLiteral("z.vn = %1").arg(number)
                                       : QStringLiteral("LOCATE(%1, TRIM(str(z.vn, 18, 0))) > 0").arg(sqlq(number)));
    }
    const QString text = m_name->text().trimmed();
    if (m_isName->isChecked()) {
        // QString::arg() replaces every %1 in the text, so one call fills all five places. The
        // brackets keep the OR parts together as one condition among the ANDs.
        const QString v = sqlq(text);
        where << QStringLiteral("(LOCATE(%1, m.name) > 0 OR LOCATE(%1, z.desa) > 0 OR LOCATE(%1, z.desb) > 0 OR LOCATE(%1, z.des3) > 0 "
                                "OR LOCATE(%1, z.des4) > 0)")
                     .arg(v);
    }
    // The conditions go in with the last arg() call, and text inserted by it is not scanned again,
    // so a %1 typed as a name stays as typed.
    return QStringLiteral("SELECT z.*, b.name AS bkname, m.name AS masname FROM zlgr z JOIN mbook b ON b.id = z.id_mbook "
                          "JOIN mas m ON m.id = z.id_mas WHERE %1 ORDER BY z.date, z.vn, z.amt")
        .arg(where.join(QStringLiteral(" AND ")));
}

// The result is true in all cases; a refused query shows only as the message from refreshList().
bool legentsrch::search()
{
    m_refresh = true;
    refreshList();
    return true;
}

void legentsrch::refreshList()
{
    if (!m_refresh) return;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return;
    // The list keeps its rows when the server refuses.
    if (c->query(statement(), kFound) < 0) {
        msg::serverError(c->lastError());
        return;
    }
    // The INSERT below only adds rows, so the table is made again before it.
    local::create(kShown, shownColumns());
    // Debit and credit as 12-character texts, blank for the other side; a zero is a credit.
    const QString blank = QStringLiteral("'            '");
    // Dates are yyyymmdd text: 20240315 is cut into 15/03/24. The side goes by the sign, so
    // -1234.5 puts 1234.50, padded to twelve, in dr and leaves cr blank. The rowid comes last in
    // the ordering to keep rows with the same date and number as they stand in the found set.
    const QString fill = QStringLiteral(
        "INSERT INTO lgrview21 (dt, masname, vn, dr, cr, bkname, date, amt, ID_mas, uid, id_mbook, desb, des3, des4, desa) "
        "SELECT substr(date, 7, 2) || '/' || substr(date, 5, 2) || '/' || substr(date, 3, 2), masname, vn, "
        "CASE WHEN amt < 0 THEN printf('%12.2f', -amt) ELSE ") + blank + QStringLiteral(" END, CASE WHEN amt < 0 THEN ") + blank
        + QStringLiteral(" ELSE printf('%12.2f', amt) END, bkname, date, amt, id_mas, uid, id_mbook, desb, des3, des4, desa "
                         "FROM zlgrview21 ORDER BY date, vn, rowid");
    if (local::exec(fill) < 0) std::fprintf(stderr, "legentsrch: the shown rows could not be made\n");
    // The rows were written by SQL and not through the result set, so it is invalidated before the
    // list and rowCount() read it.
    if (ResultSet* v = rs(kShown)) v->invalidate();
    m_lgr->list1()->setRowSource(kShown, listColumns());
    ResultSet* v = rs(kShown);
    if (v && v->rowCount() > 0) m_lgr->list1()->setCurrentRow(0);
    // Called directly so that the panel is also cleared when the search finds nothing and no row
    // gets selected.
    rowChanged();
}

// The list counts rows from 0 and the result set from 1: list row 0 is record 1, and a current row
// of -1 becomes record 0, which fails the check and blanks the boxes.
void legentsrch::rowChanged()
{
    ResultSet* v = rs(kShown);
    const int rec = m_lgr->list1()->currentRow() + 1;
    const bool have = v && rec >= 1 && rec <= v->rowCount();
    for (const char* n : {"desa", "desb", "des3", "des4", "bknm"}) {
        // The linked book's box is the one whose name differs from its column.
        const QString col = qstrcmp(n, "bknm") == 0 ? QStringLiteral("bkname") : QLatin1String(n);
        if (auto* b = findChild<QLineEdit*>(QLatin1String(n))) b->setText(have ? v->valueAt(rec, col).toString().trimmed() : QString());
    }
}

QString legentsrch::shown(const char* name) const
{
    auto* b = findChild<QLineEdit*>(QLatin1String(name));
    return b ? b->text() : QString();
}

void legentsrch::openVoucher()
{
    ResultSet* v = rs(kShown);
    const int rec = m_lgr->list1()->currentRow() + 1;
    if (!v || rec < 1 || rec > v->rowCount()) return;
    // The values are read into locals before the drill, because refreshList() replaces the set
    // that `v` looks into.
    const qint64 uid = v->valueAt(rec, QStringLiteral("uid")).toLongLong(), book = v->valueAt(rec, QStringLiteral("id_mbook")).toLongLong();
    const QString date = v->valueAt(rec, QStringLiteral("date")).toString();
    // The work areas open before and after the voucher's screen, for tracing a set left open.
    QFile::remove(ctx().progFile(kTrace));
    printareaname(kTrace);
    // A refused drill leaves the list as it stands. Otherwise the search runs again with the
    // conditions now on the screen, so a row whose voucher was changed may drop out of the list.
    if (drillRefused(drillDown(searchDrill(), uid, book, date))) return;
    printareaname(kTrace);
    refreshList();
    printareaname(kTrace);
}

void legentsrch::buildReport(xmlobj& rep)
{
    rep.nocolums = 6;
    rep.autofitcols = true;
    rep.pgorient = QStringLiteral("Landscape");
    rep.pagelmt = 33;
    rep.pg_varclear();
    const int widths[] = {60, 250, 50, 90, 90, 200};
    // Report columns are numbered from 1 here, while the cells of xmlrow1 below are indexed from
    // 0.
    for (int k = 0; k < 6; ++k) rep.colidx.append({QString::number(k + 1), QString::number(widths[k])});
    rep.colhdng1 = {QStringLiteral("Date"), QStringLiteral("Particular"), QStringLiteral("VN"), QStringLiteral("Debit Amt"),
                    QStringLiteral("Credit Amt"), QStringLiteral("Remark")};
    rep.hdng = QStringLiteral("Search result From :%1 to %2").arg(dtoc(m_from->value().toDate()), dtoc(m_to->value().toDate()));
    // The heading names one condition only, the voucher number before the amount range; a single
    // amount or a name search gets the general text.
    if (m_isVn->isChecked()) {
        rep.hdng1 = QStringLiteral(" Voucher Numbered : ") + tin(m_vn->value().value<Decimal>());
    } else if (m_isRange->isChecked()) {
        const QString a = amountOf(m_amt).toString(2), b = amountOf(m_amtTo).toString(2);
        rep.hdng1 = QStringLiteral("Amt Range :%1 Cr to %2 Cr, %1 Dr to %2 Dr  ").arg(a, b);
    } else {
        rep.hdng1 = QStringLiteral("Extra Conditions :");
    }
    rep.pg_head();
    Decimal debit, credit;
    ResultSet* v = rs(kShown);
    for (int i = 1; v && i <= v->rowCount(); ++i) {
        const Decimal amt = numOf(v->valueAt(i, QStringLiteral("amt"))).rounded(2);
        // An amount of -250 gives dr 250 and cr 0, and 250 gives the reverse, so both totals add
        // up without a sign.
        const Decimal dr = amt.isNegative() ? -amt : Decimal(), cr = amt.isNegative() ? Decimal() : amt;
        debit += dr;
        credit += cr;
        rep.clearList(rep.xmlrow1);
        rep.xmlrow1[0] = v->valueAt(i, QStringLiteral("dt")).toString();
        rep.xmlrow1[1] = v->valueAt(i, QStringLiteral("masname")).toString().trimmed();
        rep.xmlrow1[2] = QString::number(v->valueAt(i, QStringLiteral("vn")).toLongLong());
        rep.xmlrow1[3] = accr::amount(dr);
        rep.xmlrow1[4] = accr::amount(cr);
        rep.xmlrow1[5] = v->valueAt(i, QStringLiteral("bkname")).toString().trimmed();
        rep.nolnprint = 1;
        rep.pg_line();
        for (const char* n : {"desa", "desb", "des3", "des4"}) {
            const QString line = v->valueAt(i, QLatin1String(n)).toString().trimmed();
            if (line.isEmpty()) continue;
            // The row buffer is reused, and a narration line fills only cell 1; without clearing,
            // it would repeat the date and amounts of the line above.
            rep.clearList(rep.xmlrow1);
            rep.xmlrow1[1] = line;
            rep.nolnprint = 1;
            rep.pg_line();
        }
    }
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[1] = QStringLiteral("Total");
    // The closing line writes a null value as blanks: a zero total stays the list's empty text.
    if (!debit.isZero()) rep.xmlrow1[3] = QVariant::fromValue(debit);
    if (!credit.isZero()) rep.xmlrow1[4] = QVariant::fromValue(credit);
    rep.nolnprint = 1;
    rep.pg_ftline();
}

void legentsrch::print()
{
    xmlobj rep;
    buildReport(rep);
    rep.xmlshow();
}

bool legentsrch::eventFilter(QObject* o, QEvent* e)
{
    // The type is tested first, so the cast to QKeyEvent is made only for a key press. Returning
    // true keeps F3 from the list itself.
    if (e->type() == QEvent::KeyPress && o == m_lgr->list1() && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        openVoucher();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
