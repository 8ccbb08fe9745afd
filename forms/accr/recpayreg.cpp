/*
 * Builds the register of one side of a cash or bank book and writes it out through xmlobj. The
 * constructor takes the book and side from the handover and works out cash or bank from the book's
 * letter; those values pick the caption, the side word and whether the cheque range is offered.
 * run turns the chosen options into a WHERE clause, reads the matching entries into memory, and
 * then writes a row for each, with narration lines and monthly totals when narration is ticked. An
 * empty selection ends before any report is started.
 */
#include "recpayreg.h"
#include "accrreport.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// caption is the label shown on the screen; word heads the last column and begins the report
// title.
struct Register {
    bool cash;
    int side;
    const char* caption;
    const char* word;
};
const Register kRegisters[] = {
    {true, 1, "Receipt Registor", "    RECEIPTS"},
    {true, 2, "Payment Registor", "    PAYMENTS"},
    {false, 1, "Deposite Registor", "    DEPOSITS"},
    {false, 2, "Withdrawls Registor", "   WITHDRAWS"},
};
// The constructor holds side to 1 or 2, so the table covers each pair the class can ask for: a
// bank book with side 2 finds the withdrawals row. Any other side would fall back to the first
// row, cash receipts.
const Register& registerOf(bool cash, int side)
{
    for (const Register& r : kRegisters)
        if (r.cash == cash && r.side == side) return r;
    return kRegisters[0];
}

} // namespace

// The book, side and cash flag are settled before any widget is made, because the caption and
// withdrawals() depend on them.
recpayreg::recpayreg(QWidget* parent) : ReportScreen(accr::workbookScreen("recpayreg", "Receipt/Payment Register", "ZAV:Report"), parent)
{
    const HandOver& h = handover();
    m_book = h.bk21;
    // Anything but 2, zero included, counts as side 1.
    m_side = h.cbrep == 2 ? 2 : 1;
    m_branchWise = ctx().rpt_branchwise == 1;
    m_branch = ctx().rpt_branchcode;
    QChar letter;
    accr::bookFacts(m_book, &letter, nullptr);
    // Any letter other than C makes this a bank book.
    m_cash = letter == u'C';
    dateRange()->setRange(ctx().dtbegfyr, ctx().dtendfyr);
    viewButton()->setText(QStringLiteral("&Print"));

    m_caption = new QLabel(QString::fromLatin1(registerOf(m_cash, m_side).caption), this);
    m_caption->setObjectName(QStringLiteral("lblcaption"));
    addRow(QString(), m_caption);
    m_chequeWise = new QCheckBox(QStringLiteral("Chq. No Wise"), this);
    m_chequeWise->setObjectName(QStringLiteral("chkchqwise"));
    // Both boxes start at zero, so ticking Chq. No Wise and leaving them untouched asks for
    // numbers between 0 and 0.
    auto number = [this](const char* name) {
        auto* b = new txt(QString::fromLatin1(name), this, txt::Type::Number);
        b->setDecimals(0);
        b->setValue(QVariant::fromValue(Decimal()));
        b->setFixedWidth(80);
        return b;
    };
    m_chqFrom = number("txtchqfrom");
    m_chqTo = number("txtchqto");
    m_chqFromLabel = new QLabel(QStringLiteral("Chq. From"), this);
    m_chqToLabel = new QLabel(QStringLiteral("Chq. To"), this);
    auto* chq = new QWidget(this);
    auto* row = new QHBoxLayout(chq);
    row->setContentsMargins(0, 0, 0, 0);
    // Each box's Setup button sits just right of it.
    const int room = txtbtn::room(m_chqFrom->font()) + 6;
    for (QWidget* w : std::initializer_list<QWidget*>{m_chequeWise, m_chqFromLabel, m_chqFrom, m_chqToLabel, m_chqTo}) {
        row->addWidget(w);
        if (w == m_chqFrom || w == m_chqTo) row->addSpacing(room);
    }
    row->addStretch(1);
    addRow(QString(), chq);
    // The range boxes belong to the withdrawals register alone.
    for (QWidget* w : std::initializer_list<QWidget*>{m_chqFromLabel, m_chqFrom, m_chqToLabel, m_chqTo}) {
        // The boxes are hidden rather than left out, so chequeFrom() and chequeTo() return a
        // widget for every register.
        w->setVisible(withdrawals());
        w->setEnabled(withdrawals());
    }
    m_narration = new QCheckBox(QStringLiteral("&Naration Print"), this);
    m_narration->setObjectName(QStringLiteral("chknarration"));
    m_cashOnly = new QCheckBox(QStringLiteral("&Cash Received/Paid Only"), this);
    m_cashOnly->setObjectName(QStringLiteral("chkcashonly"));
    for (QCheckBox* b : {m_narration, m_cashOnly}) {
        b->setFocusPolicy(Qt::ClickFocus);     // Tab passes over both
        addRow(QString(), b);
    }
    m_lastPage = accr::lastPageBox(this);
    addRow(QStringLiteral("Last Page No."), m_lastPage);
    m_count = accr::rowCountBox(this);
    addRow(QString(), m_count);
    addRow(QString(), new QLabel(QStringLiteral("Use TAB KEYS to move between options"), this));
}

QString recpayreg::sideWord() const { return QString::fromLatin1(registerOf(m_cash, m_side).word); }

// The view flag is ignored: the same report is written either way. Failed covers a read error as
// well as a failed xmlshow, and Empty means the filters matched no entry.
ReportScreen::Outcome recpayreg::run(bool)
{
    // The sign of amt separates the two sides, so an entry of exactly zero is in neither. Both end
    // dates are included.
    QString where = QStringLiteral("t.id_mbook=%1 AND t.date BETWEEN %2 AND %3 AND t.amt%4")
                        .arg(tin(m_book), sqlq(dtos(fromDate())), sqlq(dtos(toDate())), m_side == 1 ? QStringLiteral(">0") : QStringLiteral("<0"));
    // The tick counts only for withdrawals; in the other three registers it does not narrow the
    // selection.
    if (withdrawals() && m_chequeWise->isChecked())
        where += QStringLiteral(" AND t.vn BETWEEN %1 AND %2").arg(tin(numOf(m_chqFrom->value())), tin(numOf(m_chqTo->value())));
    if (m_branchWise) where += QStringLiteral(" AND t.id_mbrnch=%1").arg(tin(m_branch));
    // The four description texts are searched as one upper-cased string, so "Cash" or "cash" in
    // any of them matches.
    if (m_cashOnly->isChecked())
        where += QStringLiteral(" AND UPPER(CONCAT(TRIM(t.desa),TRIM(t.desb),TRIM(t.des3),TRIM(t.des4))) LIKE '%CASH%'");
    // The columns are read by position below, so their order here must match indexes 0 to 10. The
    // inner join drops entries whose account has no mas row. Ordering by date first keeps a
    // month's rows together for its total.
    const QString sql = QStringLiteral("SELECT t.date, t.amt, t.disc, t.intrs, t.commi, t.desa, t.desb, t.des3, t.des4, m.name, m.city "
                                       "FROM tcbl t JOIN mas m ON m.id=t.id_mas WHERE %1 ORDER BY t.date, t.dvn, t.uid")
                            .arg(where);
    // Rows are copied out of the reader because the writing loop has to look ahead at the next
    // entry's date.
    struct Entry {
        QString date, name, city, des[4];
        Decimal amt, disc, intrs, commi;
    };
    QVector<Entry> entries;
    Connection* c = Connection::get(ctx().compcn);
    // A missing connection and a negative row count both end here; without a connection the error
    // text is empty.
    if (!c || c->forEachRow(sql, [&](const RawRow& r) {
            Entry e;
            e.date = QString::fromLatin1(r.bytes(0)).trimmed();
            e.amt = r.decimal(1);
            e.disc = r.decimal(2);
            e.intrs = r.decimal(3);
            e.commi = r.decimal(4);
            for (int k = 0; k < 4; ++k) e.des[k] = QString::fromUtf8(r.bytes(5 + k)).trimmed();
            e.name = QString::fromUtf8(r.bytes(9)).trimmed();
            e.city = QString::fromUtf8(r.bytes(10)).trimmed();
            entries.append(e);
        }) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return Outcome::Failed;
    }
    if (entries.isEmpty()) return Outcome::Empty;

    const QString word = sideWord();
    xmlobj rep;
    rep.nocolums = 8;
    // Numbering carries on from the page typed in: a last page of 12 makes this report start at
    // 13.
    rep.frstpg = accr::lastPage(m_lastPage) + 1;
    rep.pagelmt = 48;
    rep.pg_varclear();
    const int widths[] = {55, 2, 150, 70, 60, 60, 60, 70};
    for (int k = 0; k < 8; ++k) rep.colidx.append({QString::number(k + 1), QString::number(widths[k])});
    rep.colhdng1 = {QStringLiteral("DATE"), QStringLiteral(" "), QStringLiteral("PARTICULARS"), QStringLiteral("NET AMOUNT"),
                    QStringLiteral("DISCOUNT"), QStringLiteral("INTEREST"), QStringLiteral("BANK COMM."), word};
    rep.hdng = title();
    rep.hdng1 = accr::fromTo(*this);
    rep.pg_head();
    const QStringList cells = {QStringLiteral("Str_Cell1"), QStringLiteral("Str_Cell1"), QStringLiteral("Str_Cell1"), QStringLiteral("No_Cell1"),
                               QStringLiteral("No_Cell1"), QStringLiteral("No_Cell1"), QStringLiteral("No_Cell1"), QStringLiteral("No_Cell1")};
    const QStringList heads = {QStringLiteral("Str_Colh2-B"), QStringLiteral("Str_Colh2-B"), QStringLiteral("Str_Colh2-B"),
                               QStringLiteral("No_Colh1-B"), QStringLiteral("No_Colh1-B"), QStringLiteral("No_Colh1-B"),
                               QStringLiteral("No_Colh1-B"), QStringLiteral("No_Colh1-B")};
    // Writes one row. A narration line passes only three values, which leaves the amount columns
    // without any.
    auto line = [&](const QVariantList& values, const QStringList& styles) {
        rep.xmlrow1 = values;
        rep.xmlrows1 = styles;
        rep.nolnprint = 1;
        rep.pg_line();
    };
    const bool narration = m_narration->isChecked();
    Decimal sums[5];
    for (int i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const Decimal gross = e.amt.abs();
        // The account's net effect. With amt -1000, discount 50, interest 20 and commission 5,
        // gross is 1000 and net is 1000 + 50 - 20 - 5 = 1025.
        const Decimal net = gross + e.disc - e.intrs - e.commi;
        // Same order as columns 4 to 8, so sums can be printed under them index by index.
        const Decimal parts[5] = {net, e.disc, e.intrs, e.commi, gross};
        line({dtoc(c8tod(e.date)), QVariant(), e.name.left(30) + u' ' + e.city.left(15), accr::amount(net), accr::amount(e.disc),
              accr::amount(e.intrs), accr::amount(e.commi), accr::amount(gross)},
             cells);
        for (int k = 0; k < 5; ++k) sums[k] += parts[k];
        if (!narration) continue;
        for (const QString& d : e.des)
            if (!d.isEmpty()) line({QVariant(), QVariant(), d}, cells);
        // Characters 4 and 5 of the eight-digit date are the month. The last entry closes its
        // month too, and testing for it first keeps entries[i + 1] within range.
        const bool monthEnds = i + 1 == entries.size() || entries[i + 1].date.mid(4, 2) != e.date.mid(4, 2);
        if (monthEnds) {
            line({QVariant(), QVariant(), QStringLiteral("Monthly Total:"), accr::amount(sums[0]), accr::amount(sums[1]), accr::amount(sums[2]),
                  accr::amount(sums[3]), accr::amount(sums[4])},
                 heads);
            // Cleared so that the next month starts from zero.
            for (Decimal& s : sums) s = Decimal();
        }
        if (i % 500 == 0) m_count->setText(QString::number(rep.lastaddrow));
    }
    m_count->setText(QString::number(rep.lastaddrow));
    return rep.xmlshow() ? Outcome::Done : Outcome::Failed;
}
