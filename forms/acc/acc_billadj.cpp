/*
 * Two dialogs work on one book taken from the hand-over: a list that steps through saved
 * adjustment vouchers, and an entry that makes or changes one. The list keeps the uids in the row
 * order of its head set, so a uid's position gives the row to read. Adding and editing both go
 * through the hand-over and runScreen, after which the list reads its vouchers again. The entry
 * holds the voucher's own values in m_v and the matched bills in a local set, which the
 * bill-to-bill window works on and the save posts. A save is refused unless that set was read for
 * the party now chosen.
 */
#include "acc_billadj.h"
#include "acclist.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "voucherhosts.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
const QString kHead = QStringLiteral("billadj_head");
const QString kRows = QStringLiteral("billadj_shown");
// The entry, the bill-to-bill window and the save share the adjustment set by this name. The entry
// drops it on opening and on closing, so matches do not pass from one voucher to the next.
const QString kSet = QStringLiteral("TMPBILLADJ");
const QString kMatched = QStringLiteral("billadj_matched");
const QString kParties = QStringLiteral("billadj_parties");
const QString kEntry = QStringLiteral("forms\\acc\\acc_billadjadd");

Connection* company() { return Connection::get(ctx().compcn); }

// The lists' columns of bill-wise rows: from a local set (`local`) or from olgr on the server.
QString billColumns(const QString& amount, bool local)
{
    // bndt is text in the form yyyymmdd, so 20240405 is shown as 05/04/2024. The local set joins
    // text with ||, the server with CONCAT.
    const QString date = local ? S("SUBSTR(bndt, 7, 2) || '/' || SUBSTR(bndt, 5, 2) || '/' || SUBSTR(bndt, 1, 4)")
                               : S("CONCAT(SUBSTR(bndt, 7, 2), '/', SUBSTR(bndt, 5, 2), '/', SUBSTR(bndt, 1, 4))");
    // The sign moves from the amount to the cd column: in a local set 250.5 is shown as 250.50
    // with C and -250.5 as 250.50 with D. Zero would count as D. The amount goes into the SQL as
    // it stands, so it must be a column or an expression from the code, not typed text.
    const QString shown = local ? S("printf('%.2f', ABS(") + amount + S("))") : S("CAST(ABS(") + amount + S(") AS CHAR)");
    return S("TRIM(bn) AS bn, ") + date + S(" AS bndt, ") + shown + S(" AS adjusted, CASE WHEN ") + amount +
           S(" > 0 THEN 'C' ELSE 'D' END AS cd");
}

clist* billList(QWidget* parent, const QString& name)
{
    // The four widths and captions follow the column order of billColumns, and the callers fill
    // the list with the same count of 4; a column added in one place must be added in all of them.
    clist* l = columnList(parent, S("160,100,130,40"), S("Bill No.,Bill Date,Adjusted,C/D"));
    l->setObjectName(name);
    l->setMinimumSize(460, 260);
    return l;
}

} // namespace

// ---- The list --------------------------------------------------------------------------

acc_billadj::acc_billadj(QWidget* parent) : VoucherList(S("acc_billadj"), parent)
{
    plainModalScreen(this);
    setWindowTitle(S("Bill to Bill Adjustment"));
    const HandOver& h = handover();
    // When the book cannot be read, the handed-over name still serves for the heading.
    if (!readCashBook(h.bk21, m_book)) m_book.name = h.bkname;
    QVBoxLayout* body = headedBody(this, screenHeading(S("Bill to Bill Adjustment : ") + m_book.name.trimmed(), this));
    auto* grid = new QGridLayout;
    pairGridSpacing(grid);
    int row = 0;
    // These names are also the keys of m_fields, and showVoucher looks the boxes up by the same
    // words. A name changed here must be changed there too, since operator[] of QHash gives a null
    // pointer for a key it does not know.
    for (const auto& [name, caption, width] : {std::tuple{"vn", "Voucher No.", 100}, {"date", "Date", 100}, {"party", "Party", 380},
                                               {"narration", "Narration", 380}, {"amt", "Amount Adjusted", 130}}) {
        QLineEdit* box = shownBox(QLatin1String(name), this, width, Qt::AlignLeft);
        m_fields.insert(QLatin1String(name), box);
        addPair(grid, row++, 0, new lbl(S("lbl") + QLatin1String(name), this, QLatin1String(caption)), box);
    }
    grid->setColumnStretch(pairFieldColumn(0) + 2, 1);
    body->addLayout(grid);
    m_rows = billList(this, S("lstrows"));
    body->addWidget(m_rows, 1);
    body->addWidget(commandBar);
    findPage->hide();
    btnPrint->hide();
    ownCommandBar([this] { addVoucher(); }, [this] { editVoucher(); }, [this] { deleteVoucher(); });
    resize(1000, 620);
}

acc_billadj::~acc_billadj()
{
    for (const QString& n : {kHead, kRows}) unUSE(n);
}

// Index n of m_uids is row n + 1 of the head set; showVoucher and lockedVoucher depend on that, so
// both must be refilled together. When the read fails, m_uids stays empty and no voucher counts as
// shown.
void acc_billadj::readVouchers()
{
    // Joining only the row with the lowest euid gives one line per voucher however many bills it
    // covers. The left joins keep a voucher without bill-wise rows, with party id 0 and empty
    // texts.
    m_uids.clear();
    // The party and narration stand on the voucher's bill-wise rows.
    const QString sql =
        S("SELECT t.uid, t.vn, t.date, t.amt, IFNULL(o.id_mas, 0) AS id_mas, IFNULL(m.name, '') AS party, IFNULL(o.desa, '') AS narration "
          "FROM tbilladj t LEFT JOIN olgr o ON o.euid = (SELECT MIN(x.euid) FROM olgr x WHERE x.uid = t.uid AND x.id_mbook = t.id_mbook) "
          "LEFT JOIN mas m ON m.id = o.id_mas WHERE t.id_mbook = %1 AND t.date BETWEEN %2 AND %3 ORDER BY t.date, t.vn, t.uid")
            .arg(idText(m_book.id), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
    if (read(sql, kHead))
        if (ResultSet* h = rs(kHead))
            for (h->first(); !h->eof(); h->skip()) m_uids << h->integer(S("uid"));
    setSteppingOrder(m_uids);
}

void acc_billadj::Load()
{
    readVouchers();
    // The uids have to be read before getuid looks for the last one. Until it finds one, -99
    // stands for no voucher, as shown() accepts only uids above 0.
    m_invuid = -99;
    getuid(S("LST"));
    showVoucher();
}

QString acc_billadj::field(const char* name) const
{
    QLineEdit* b = m_fields.value(QLatin1String(name));
    // value() gives a null pointer for an unknown name and adds no key, so such a name yields an
    // empty string.
    return b ? b->text().trimmed() : QString();
}

void acc_billadj::showVoucher()
{
    for (QLineEdit* b : m_fields) b->clear();
    ResultSet* h = rs(kHead);
    // indexOf counts from 0 and gives -1 for a missing uid, while go() counts rows from 1. Without
    // a match the boxes stay cleared.
    const qsizetype at = m_uids.indexOf(m_invuid);
    const bool any = h && at >= 0 && h->go(int(at) + 1);
    if (any) {
        m_fields[S("vn")]->setText(QString::number(h->integer(S("vn"))));
        m_fields[S("date")]->setText(c8toc(h->text(S("date"))));
        m_fields[S("party")]->setText(h->text(S("party")).trimmed());
        m_fields[S("narration")]->setText(h->text(S("narration")).trimmed());
        m_fields[S("amt")]->setText(h->num(S("amt")).toString(2));
    }
    // The query runs even without a voucher, then for uid 0, so that the list does not go on
    // showing the rows of the voucher before.
    listRows(m_rows->list1(),
             S("SELECT ") + billColumns(S("amt"), false) +
                 S(" FROM olgr WHERE uid = %1 AND id_mbook = %2 ORDER BY euid").arg(idText(any ? m_invuid : 0), idText(m_book.id)),
             kRows, 4);
}

// Shows the refusal itself, so the callers just return. A voucher that is not in the list counts
// as unlocked, which is why they test shown() first.
bool acc_billadj::lockedVoucher() const
{
    ResultSet* h = rs(kHead);
    const qsizetype at = m_uids.indexOf(m_invuid);
    if (!h || at < 0 || !h->go(int(at) + 1)) return false;
    const QDate d = c8tod(h->text(S("date")));
    if (!m_book.locked(d)) return false;
    msg::error(S("Entry date is locked , Locked Entries upto ") + dtoc(m_book.lock));
    return true;
}

bool acc_billadj::openEntry(qint64 uid)
{
    HandOver& h = handover();
    h.bk21 = m_book.id;
    h.bkname = m_book.name;
    // Any uid of 0 or less asks for a new voucher: the entry is then told so by the add flag, and
    // uid21 carries -99.
    h.uid21 = uid > 0 ? uid : -99;
    h.addmode21 = uid <= 0;
    h.callFromForm1 = this;
    const qint64 keep = m_invuid;
    runScreen(kEntry);
    readVouchers();
    // A saved entry hands its uid to this list, which moves m_invuid away from keep, and that
    // voucher is shown. When an add is given up, the list stays where it was; it goes to the last
    // voucher only if it stood on none.
    if (m_invuid == keep && uid <= 0 && !m_uids.contains(m_invuid)) getuid(S("LST"));
    showVoucher();
    return true;
}

bool acc_billadj::addVoucher()
{
    if (!getrights(ctx().usercd, commandMenu(), rightslv::kAdd)) return false;
    return openEntry(0);
}

bool acc_billadj::editVoucher()
{
    // The lock comes last, so its message appears only for a voucher that is there and that the
    // user may edit.
    if (!shown() || !getrights(ctx().usercd, commandMenu(), rightslv::kEdit) || lockedVoucher()) return false;
    return openEntry(m_invuid);
}

bool acc_billadj::deleteVoucher()
{
    if (!shown() || !getrights(ctx().usercd, commandMenu(), rightslv::kDelete) || lockedVoucher()) return false;
    if (msg::show({S("Are Sure to Delete Entry"), S("ZAV:Report"), msg::Icon::Question, msg::Buttons::YesNo, 2}) != msg::Answer::Yes)
        return false;
    const qint64 doomed = m_invuid;
    const qsizetype at = m_uids.indexOf(doomed);
    // The voucher to show next is worked out before readVouchers rebuilds m_uids. With uids 11,
    // 12, 13, deleting 12 leads to 13, deleting 13 leads back to 12, and deleting a sole voucher
    // gives -99.
    const qint64 then = at + 1 < m_uids.size() ? m_uids[at + 1] : at > 0 ? m_uids[at - 1] : -99;
    QString why;
    const bool done = deleteBillAdjustment(m_book.id, doomed, &why);
    if (!done) msg::error(why);
    readVouchers();
    // After a failed delete the list stays on the same voucher, unless the fresh read no longer
    // has it; then it goes to the first.
    m_invuid = done ? then : doomed;
    if (!m_uids.contains(m_invuid)) getuid(S("FST"));
    showVoucher();
    return done;
}

// ---- The entry -------------------------------------------------------------------------

acc_billadjadd::acc_billadjadd(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("acc_billadjadd"));
    setWindowTitle(S("Bill to Bill Adjustment"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    const HandOver& h = handover();
    m_host = h.callFromForm1.data();
    m_v.book = h.bk21;
    // Here 0 means a new voucher. The add flag wins over whatever uid21 holds, and a negative uid
    // also becomes 0.
    m_v.uid = h.addmode21 ? 0 : qMax<qint64>(0, h.uid21);
    // Today is moved to the nearer end of the working year when it lies outside: in a year ending
    // 31/03/2025, 10/05/2025 becomes 31/03/2025.
    m_v.date = qBound(ctx().dtbegfyr, today(), ctx().dtendfyr);
    // With the set gone and m_setParty at 0, even a saved voucher has to pass through adjust()
    // before save() accepts it.
    unUSE(kSet);
    if (m_v.uid > 0)
        (void)company()->forEachRow(
            S("SELECT t.vn, t.date, IFNULL(o.id_mas, 0), IFNULL(o.desa, '') FROM tbilladj t LEFT JOIN olgr o ON o.euid = "
              "(SELECT MIN(x.euid) FROM olgr x WHERE x.uid = t.uid AND x.id_mbook = t.id_mbook) WHERE t.uid = %1 AND t.id_mbook = %2")
                .arg(idText(m_v.uid), idText(m_v.book)),
            [&](const RawRow& r) {
                m_v.vn = r.integer(0);
                m_v.date = c8tod(r.text(1));
                m_v.party = r.integer(2);
                m_v.narration = r.text(3).trimmed();
            });

    vnBox = shownBox(S("txtvn"), this, 100, Qt::AlignLeft);
    vnBox->setText(m_v.vn > 0 ? QString::number(m_v.vn) : QString());
    dateBox = new txt(S("txtdate"), this, txt::Type::Date);
    dateBox->setValue(m_v.date);
    dateBox->setFixedWidth(100);
    // The picker writes each choice straight into m_v.party, so takeValues reads only the date and
    // the narration.
    partyBox = accountPicker(this, kParties, [this](qint64 id) { m_v.party = id; });
    partyBox->setObjectName(S("lstparty"));
    if (m_v.party > 0) partyBox->setSeleval(m_v.party);
    // The saved voucher's rows belong to its party.
    partyBox->setEnabled(m_v.uid <= 0);
    narrationBox = new txt(S("txtnarration"), this);
    narrationBox->setValue(m_v.narration);
    narrationBox->setMaxLength(100);
    narrationBox->setMinimumWidth(380);
    adjustButton = commandButton("cmdadjust", S("Adjust &Bills (F5)"), this);
    saveButton = commandButton("cmdsave", S("&Save"), this);
    exitButton = commandButton("cmdexit", S("E&xit"), this);
    matchedBox = billList(this, S("lstmatched"));
    creditBox = shownBox(S("txtcredit"), this, 130);
    debitBox = shownBox(S("txtdebit"), this, 130);

    auto* grid = new QGridLayout;
    pairGridSpacing(grid);
    addPair(grid, 0, 0, new lbl(S("lblvn"), this, S("Voucher No.")), vnBox);
    addPair(grid, 1, 0, new lbl(S("lbldate"), this, S("Date")), dateBox);
    addPair(grid, 2, 0, new lbl(S("lblparty"), this, S("Party")), partyBox);
    addPair(grid, 3, 0, new lbl(S("lblnarration"), this, S("Narration")), narrationBox);
    grid->addWidget(adjustButton, 4, pairFieldColumn(0), Qt::AlignLeft);
    grid->setColumnStretch(pairFieldColumn(0) + 2, 1);
    auto* sums = new QHBoxLayout;
    sums->addWidget(new QLabel(S("Credits matched"), this));
    sums->addWidget(creditBox);
    sums->addSpacing(20);
    sums->addWidget(new QLabel(S("Debits matched"), this));
    sums->addWidget(debitBox);
    sums->addStretch(1);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(saveButton);
    bar->addWidget(exitButton);
    QVBoxLayout* body = headedBody(this, screenHeading(S("Bill to Bill Adjustment : ") + h.bkname.trimmed(), this));
    body->addLayout(grid);
    body->addWidget(matchedBox, 1);
    body->addLayout(sums);
    body->addLayout(bar);
    sideCommandsByClick(this, {S("cmdsave"), S("cmdexit")});
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { adjust(); });
    connect(adjustButton, &QPushButton::clicked, this, [this] { adjust(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    showMatches();
    resize(900, 620);
    dateBox->setFocus();
}

acc_billadjadd::~acc_billadjadd()
{
    for (const QString& n : {kSet, kMatched, kParties}) unUSE(n);
}

void acc_billadjadd::choose(qint64 party)
{
    partyBox->setSeleval(party);
    // Set here as well, so the party holds whether or not setSeleval calls the picker's callback.
    m_v.party = party;
}

void acc_billadjadd::takeValues()
{
    m_v.date = dateBox->value().toDate();
    m_v.narration = narrationBox->value().toString().trimmed();
}

bool acc_billadjadd::adjust()
{
    takeValues();
    if (m_v.party <= 0) {
        msg::error(S("Select the party"));
        partyBox->setFocus();
        return false;
    }
    if (!m_v.date.isValid()) {
        msg::error(S("Date must lie within the financial year"));
        dateBox->setFocus();
        return false;
    }
    // Another party's items are read afresh.
    if (m_setParty != m_v.party) unUSE(kSet);
    BillDueRequest req = billAdjRequest(m_v, kSet);
    const bool opened = runBillDue(req);
    // m_setParty changes only when the window succeeded. After a failure for a newly chosen party
    // it still names the former one, and save() refuses.
    if (opened) m_setParty = m_v.party;
    showMatches();
    saveButton->setFocus();
    return opened;
}

void acc_billadjadd::showMatches()
{
    ResultSet* set = rs(kSet);
    // A positive recamt counts as credit, the rest as debit by its absolute value: 500, -300 and
    // -200 give 500.00 in both boxes.
    Decimal credit, debit;
    if (set)
        for (int i = 1; i <= set->rowCount(); ++i) {
            set->go(i);
            const Decimal rec = paisa(set->value(S("recamt")));
            (rec.isPositive() ? credit : debit) += rec.abs();
        }
    creditBox->setText(credit.toString(2));
    debitBox->setText(debit.toString(2));
    // Bills with nothing matched are left out of the list but stay in the set. Without a set, the
    // query returns the same four columns and no rows, which empties the list.
    const QString sql = set ? S("SELECT ") + billColumns(S("ROUND(recamt, 2)"), true) + S(" FROM ") + set->table() +
                                  S(" WHERE ROUND(recamt, 2) <> 0 ORDER BY ROWID")
                            : S("SELECT '' AS bn, '' AS bndt, '' AS adjusted, '' AS cd WHERE 0");
    local::selectInto(sql, kMatched);
    showRows(matchedBox->list1(), kMatched, 4);
}

bool acc_billadjadd::save()
{
    takeValues();
    if (dateBox->hasInvalidDate()) {
        msg::error(S("Date must lie within the financial year"));
        dateBox->setFocus();
        return false;
    }
    if (!getrights(ctx().usercd, S("billadj"), m_v.uid > 0 ? rightslv::kEdit : rightslv::kAdd)) return false;
    // The first test catches a party changed since the set was read, the second a set dropped
    // meanwhile, as adjust() does when the party differs.
    if (m_setParty != m_v.party || !rs(kSet)) {
        msg::error(kBillAdjNothing);
        adjustButton->setFocus();
        return false;
    }
    QString why;
    if (!saveBillAdjustment(m_v, kSet, &why)) {
        msg::error(why);
        // Bills adjusted elsewhere meanwhile: the window reads them afresh.
        if (why == kBillAdjChanged) {
            unUSE(kSet);
            // With no party on record, save() refuses until adjust() has run again. Other failures
            // leave the matches in place, so the user can try once more.
            m_setParty = 0;
            showMatches();
        }
        return false;
    }
    // The list must learn the uid before the dialog closes, because openEntry compares it
    // afterwards. m_host is a QPointer and turns null if the list is destroyed.
    if (auto* host = handedOn<VoucherBrowser>(m_host)) host->setInvuid(m_v.uid);
    accept();
    return true;
}

void registerBillAdjScreens()
{
    registerScreen(S("forms\\acc\\acc_billadj"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<acc_billadj>();
        // The constructor of the list reads no vouchers, so Load() has to follow it; the entry's
        // constructor reads all it needs from the hand-over.
        s->Load();
        return s;
    });
    registerScreen(kEntry, []() -> std::unique_ptr<QDialog> { return std::make_unique<acc_billadjadd>(); });
}
