/*
 * Enters or edits one lot report against a receipt line, with a second dialog for the meters of
 * its pieces. load fills the screen from a proposal or from the stored report, and ticking a
 * receipt fixes the line, its than and its meter. Pcs Details then builds the working rows in the
 * result set kPieces, lets the piece dialog edit them and shows what is short. Both dialogs reach
 * that set by name, and it belongs to the line in m_line, so taking another line drops it. save
 * needs those rows, checks them against the than and hands over the header, the rows and the
 * pieces as first read.
 */
#include "invmtr_lotrptadd.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "greyreports.h"
#include "greyrpt.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "pcsduelist.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QVBoxLayout>
#include <functional>

namespace {

QString lrS(const char* s) { return QString::fromLatin1(s); }
const QString kLrAlert = QStringLiteral("ZAV:Alert");
Connection* lrDb() { return Connection::get(ctx().compcn); }
// Looked up by name at each use, because buildPieces recreates the set and dropPieces closes it; a
// pointer kept across those calls could go stale. It is null until Pcs Details has built the rows.
ResultSet* lrPieces() { return rs(invmtr_lotrptadd::kPieces); }
// Records count from 1, unlike grid rows, which count from 0.
Decimal lrNumAt(ResultSet* t, int recno, const char* col) { return numOf(t->valueAt(recno, QLatin1String(col))); }
Decimal lrNumber(const txt* b) { return numOf(b->value()); }

txt* lrNumberBox(const char* name, QWidget* parent, int digits, int decimals)
{
    auto* b = new txt(QLatin1String(name), parent, txt::Type::Number);
    b->setDecimals(decimals);
    b->setNumberRule(digits, false);
    b->setFixedWidth(110);
    return b;
}

// The box takes neither typing nor focus, yet code can still fill it through setValue.
void lrDisable(txt* b)
{
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
}

void lrStop(const QString& text) { msg::show({text, msg::kError, msg::Icon::Error, msg::Buttons::Ok}); }

} // namespace

// ---- The piece screen ------------------------------------------------------------------------

invmtr_lotrptpcsadd::invmtr_lotrptpcsadd(const QString& lotno, QWidget* parent) : QDialog(parent)
{
    setObjectName(lrS("invmtr_lotrptpcsadd"));
    setWindowTitle(lrS("PCS No Wise Meter Detail"));
    setModal(true);
    auto* head = new QHBoxLayout;
    head->addWidget(new lbl(lrS("lbllot"), this, lrS("LOT NO")));
    auto* lot = new lbl(lrS("lbllotno"), this, lotno);
    QFont f = lot->font();
    f.setBold(true);
    lot->setFont(f);
    head->addWidget(lot);
    head->addStretch(1);
    m_grid = new mygrid(lrS("grdpcs"), this);
    // Fields, headings and widths go by position and must stay in step. The set also holds eruid
    // and uid_rptuid, which are not shown but travel with their row to the save.
    m_grid->setRowSource(invmtr_lotrptadd::kPieces, {lrS("batchno"), lrS("pcsno"), lrS("meter"), lrS("pcs"), lrS("tpcount")});
    m_grid->cols = 5;
    m_grid->colsheading = lrS("Batch No,Pcs No.,Meter,Pcs,TP Count");
    m_grid->colswidth = lrS("90,80,100,70,80");
    m_grid->my_init();
    m_grid->setEditable(true);
    m_batch = new lbl(lrS("lblbatch"), this, lrS("Batch Meter:"));
    connect(m_grid, &mygrid::cellMoved, this, [this](int row, int) { batchMeter(row); });
    connect(m_grid, &mygrid::lastColumnEntered, this, [this](int row) { carryBatch(row); });
    auto* body = new QVBoxLayout(this);
    body->addLayout(head);
    body->addWidget(m_grid, 1);
    body->addWidget(m_batch);
    resize(520, 520);
    if (ResultSet* t = lrPieces(); t && t->rowCount() > 0) {
        t->go(1);
        m_grid->setCurrentCell(0, 0);
        batchMeter(0);
    }
}

// Takes a grid row and sums over the whole set. With rows A 10.50, A 12.00 and B 7.00, standing on
// an A row shows 22.50; standing on a row whose pcs is zero shows 29.50.
void invmtr_lotrptpcsadd::batchMeter(int row)
{
    ResultSet* t = lrPieces();
    if (!t || row < 0 || row >= t->rowCount()) return;
    const int recno = row + 1;
    // Rows without a batch number make one batch; a row without pieces shows every row's meters.
    const QString batch = t->valueAt(recno, lrS("batchno")).toString().trimmed();
    const bool all = lrNumAt(t, recno, "pcs").isZero();
    Decimal total;
    for (int i = 1; i <= t->rowCount(); ++i)
        if (all || t->valueAt(i, lrS("batchno")).toString().trimmed() == batch) total += lrNumAt(t, i, "meter");
    m_batch->setText(lrS("Batch Meter: ") + total.rounded(2).toString(2));
}

// Copies a batch number one row down so that it need not be retyped. For row 0 the batch of record
// 2 goes to record 3. A batch already entered there is never overwritten, and nothing happens when
// no such record exists.
void invmtr_lotrptpcsadd::carryBatch(int row)
{
    ResultSet* t = lrPieces();
    const int focused = row + 2, after = row + 3;   // result-set rows from 1
    if (!t || after > t->rowCount()) return;
    const QString batch = t->valueAt(focused, lrS("batchno")).toString().trimmed();
    if (!t->valueAt(after, lrS("batchno")).toString().trimmed().isEmpty()) return;
    // setValue writes to the current record, so the set has to be moved first; the requery then
    // brings the new batch into the grid.
    t->go(after);
    t->setValue(lrS("batchno"), batch);
    m_grid->requery();
}

// ---- The entry -------------------------------------------------------------------------------

invmtr_lotrptadd::invmtr_lotrptadd(QWidget* parent) : QDialog(parent)
{
    setObjectName(lrS("invmtr_lotrptadd"));
    setWindowTitle(lrS("Grey Report Modification"));
    plainModalScreen(this);
    // The hand-over is shared between screens, so the uid and the mode are copied now and later
    // changes to it do not reach this entry.
    m_uid = handover().uid21;
    m_adding = handover().addmode21;

    dateBox = new txt(lrS("txtdate"), this, txt::Type::Date);
    dateBox->datecheck = false;
    dateBox->setFixedWidth(110);
    rptBox = lrNumberBox("txtrptno", this, 6, 0);
    partyList = entryLookup(this, lrS("lstparty"), lrS("lotrptparty"), lrS("SELECT name, add1, city, id FROM mas ORDER BY name"), lrS("acc"), 3,
                            lrS("200,150,100"));
    partyList->firstRowDefault = false;   // the party last accepted here, or none
    qualityList = entryLookup(this, lrS("lstquality"), lrS("lotrptprd"), lrS("SELECT name, id FROM mprd ORDER BY name"));
    // The query is a function because it depends on the quality chosen: each init asks again for
    // the markas of that quality.
    markaList = entryLookup(this, lrS("lstmarka"), lrS("lotrptmarka"), [this] {
        return lrS("SELECT name, id FROM mmarka WHERE id_mprd = %1 ORDER BY name").arg(idText(lookupId(qualityList)));
    });
    // A new quality makes the listed markas out of date, so they are read again as soon as the
    // quality is left.
    qualityList->onLeave = [this] {
        markaList->init();
        if (markaList->onInitproc) markaList->onInitproc();
    };
    // The receipts are asked for with the party, quality, marka and date as they stand at this
    // moment.
    markaList->onLeave = [this] { refreshReceipts(); };

    searchBox = PcsDueList::makeSearchBox(this);
    receipts = new PcsDueList(searchBox, this);
    receipts->setColumns({lrS("no"), lrS("dt"), lrS("baleno"), lrS("prdname"), lrS("pcs"), lrS("markaname"), lrS("tik")},
                         lrS("Ref.No,Date,Bale.No.,Product/Quality,PCS/Than,Marka,#"), lrS("90,70,70,200,70,140,20"));
    receipts->canTick = [] { return true; };
    receipts->enterTakes = true;
    receipts->onToggle = [this](qint64 euid, bool ticked) { picked(euid, ticked); };
    receipts->setMinimumHeight(170);

    bnBox = new txt(lrS("txtbn"), this);
    bnBox->setFixedWidth(110);
    lrDisable(bnBox);
    recDateBox = new txt(lrS("txtrecdate"), this, txt::Type::Date);
    recDateBox->datecheck = false;
    recDateBox->setFixedWidth(110);
    lrDisable(recDateBox);
    pcsBox = lrNumberBox("txtpcs", this, 5, 0);
    meterBox = lrNumberBox("txtmeter", this, 6, 2);
    lotBox = new txt(lrS("txtlotno"), this);
    // The lot is kept as text of at most ten digits. The pattern below also admits an empty lot,
    // and save passes it on as an empty text.
    lotBox->setMaxLength(10);
    lotBox->setFixedWidth(110);
    // Lots are whole numbers.
    lotBox->setValidator(new QRegularExpressionValidator(QRegularExpression(lrS("[0-9]*")), lotBox));
    wtBox = lrNumberBox("txtmtrwt", this, 2, 2);
    totWtBox = lrNumberBox("txttotwt", this, 9, 2);
    lrDisable(totWtBox);
    connect(wtBox, &QLineEdit::textChanged, this, [this] { totalWeight(); });

    pcsShort = new lbl(lrS("lblpcsshort"), this, lrS("PCS Short :"));
    meterDiff = new lbl(lrS("lblmtrdiff"), this, lrS("Meter Short :"));
    pcsShort->hide();
    meterDiff->hide();
    pcsButton = new btn(lrS("cmdpcs"), this, lrS("&Pcs Details"));
    saveButton = new btn(lrS("cmdsave"), this, lrS("&Save"));
    exitButton = new btn(lrS("cmdexit"), this, lrS("E&xit"));
    // Push buttons in a QDialog are auto-default, so without this Enter in an edit box could press
    // one of them, for instance Save.
    for (QPushButton* b : {pcsButton, saveButton, exitButton}) b->setAutoDefault(false);
    connect(pcsButton, &QPushButton::clicked, this, [this] { pcsDetails(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* head = new QGridLayout;
    pairGridSpacing(head);
    int row = 0;
    auto pairIn = [this](QGridLayout* g, int r, int p, const char* name, const char* caption, QWidget* field, int span = 1) {
        addPair(g, r, p, new lbl(QLatin1String(name), this, QLatin1String(caption)), field, span);
    };
    auto pair = [&](int r, int p, const char* name, const char* caption, QWidget* field, int span = 1) { pairIn(head, r, p, name, caption, field, span); };
    pair(row, 0, "lbldate", "Date", dateBox);
    pair(row++, 1, "lblrptno", "Report No", rptBox);
    pair(row++, 0, "lblparty", "Party", partyList, 2);
    pair(row, 0, "lblquality", "Quality", qualityList);
    pair(row++, 1, "lblmarka", "Marka", markaList);
    head->setColumnStretch(7, 1);

    auto* search = new QHBoxLayout;
    search->addWidget(new lbl(lrS("lblsrch"), this, lrS("Search in List")));
    search->addWidget(searchBox);
    search->addStretch(1);

    auto* fields = new QGridLayout;
    pairGridSpacing(fields);
    auto field = [&](int r, int p, const char* name, const char* caption, QWidget* box) { pairIn(fields, r, p, name, caption, box); };
    field(0, 0, "lblbn", "Bill No./Ref. No", bnBox);
    field(0, 1, "lblrecdate", "Rec.Date", recDateBox);
    field(0, 2, "lblpcs", "Than", pcsBox);
    field(1, 0, "lblmeter", "Meter", meterBox);
    field(1, 1, "lbllotno", "LOT NO", lotBox);
    field(1, 2, "lblmtrwt", "Per Meter Wt", wtBox);
    field(2, 0, "lbltotwt", "Total Weight", totWtBox);
    fields->setColumnStretch(9, 1);

    auto* checks = new QHBoxLayout;
    checks->addWidget(pcsShort);
    checks->addSpacing(30);
    checks->addWidget(meterDiff);
    checks->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pcsButton);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(exitButton);

    QVBoxLayout* body = headedBody(this, screenHeading(windowTitle(), this));
    body->addLayout(head);
    body->addLayout(search);
    body->addWidget(receipts, 1);
    body->addLayout(fields);
    body->addLayout(checks);
    body->addLayout(buttons);
    resize(900, 640);
}

// Both sets are known by name and do not end with the dialog by themselves. Piece rows left behind
// would be picked up by the next edit, since load does not drop them in that mode and save reads
// whatever stands in kPieces.
invmtr_lotrptadd::~invmtr_lotrptadd()
{
    unUSE(kPieces);
    unUSE(PcsDueList::kCursor);
}

void invmtr_lotrptadd::keyPressEvent(QKeyEvent* e)
{
    // Exit is the only way out.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

// 0.25 per meter on 1200 meters gives 300.00. The total is for display: typed() does not pass it
// on. Code that sets the meter calls this afterwards, because the signal comes from the weight
// box.
void invmtr_lotrptadd::totalWeight() { totWtBox->setValue(QVariant::fromValue((lrNumber(wtBox) * lrNumber(meterBox)).rounded(2))); }

// The rows and m_loaded were read for the same line and go to the save side by side, so they are
// cleared together; keeping one would mix the pieces of two lines.
void invmtr_lotrptadd::dropPieces()
{
    unUSE(kPieces);
    m_loaded.clear();
}

// Resets the entry for a new report but leaves party, quality and marka alone, which save relies
// on between two reports. If the proposal fails, the error is shown and the entry goes on, with
// today's date when none came back.
void invmtr_lotrptadd::propose()
{
    const GreyProposal p = greyReportProposal(lrDb());
    if (!p.ok) msg::serverError(p.error);
    const QDate date = p.date.isValid() ? p.date : QDate::currentDate();
    dateBox->setValue(date);
    rptBox->setValue(QVariant::fromValue(Decimal(p.number)));
    bnBox->setValue(QString());
    lotBox->setValue(QString());
    recDateBox->setValue(date);
    for (txt* b : {pcsBox, meterBox, wtBox}) b->setValue(QVariant::fromValue(Decimal()));
    m_lineThan = Decimal();
    // No line is chosen yet; buildPieces refuses any value that is not above zero.
    m_line = -99;
    dropPieces();
    totalWeight();
}

void invmtr_lotrptadd::load()
{
    // The lists are filled before anything is selected in them.
    for (dropdownlst* d : {partyList, qualityList, markaList}) {
        d->init();
        if (d->onInitproc) d->onInitproc();
    }
    if (m_adding) {
        propose();
    } else {
        Connection* c = lrDb();
        bool found = false;
        // The ids are only noted while the row is read and applied afterwards, because the marka
        // list has to be refilled for the stored quality before its marka can be selected.
        qint64 party = 0, quality = 0, marka = 0;
        (void)c->forEachRow(lrS("SELECT `date`, rptno, bn, bndt, lotno, pcs, meter, mtrwt, uid_recuid, id_mas, id_mprd, id_mmarka "
                              "FROM tjgrpt WHERE uid = ") + idText(m_uid),
                            [&](const RawRow& r) {
                                found = true;
                                dateBox->setValue(c8tod(r.text(0)));
                                rptBox->setValue(QVariant::fromValue(r.decimal(1)));
                                bnBox->setValue(r.text(2).trimmed());
                                recDateBox->setValue(c8tod(r.text(3)));
                                lotBox->setValue(r.text(4).trimmed());
                                pcsBox->setValue(QVariant::fromValue(r.decimal(5)));
                                // In an edit the stored than becomes the reference for the check
                                // in save, so an unchanged report passes it.
                                m_lineThan = r.decimal(5);
                                meterBox->setValue(QVariant::fromValue(r.decimal(6)));
                                wtBox->setValue(QVariant::fromValue(r.decimal(7)));
                                m_line = r.integer(8);
                                party = r.integer(9);
                                quality = r.integer(10);
                                marka = r.integer(11);
                            });
        // Without an error text the query itself worked and the report simply no longer exists.
        if (!found) msg::serverError(c->lastError().isEmpty() ? kLotReportGone : c->lastError());
        partyList->setSeleval(party);
        qualityList->setSeleval(quality);
        // Must follow the selection of the quality, which the marka query reads.
        markaList->init();
        if (markaList->onInitproc) markaList->onInitproc();
        markaList->setSeleval(marka);
        totalWeight();
    }
    // Comes last because it reads the lists, the date and m_line set above.
    refreshReceipts();
    dateBox->setFocus(Qt::OtherFocusReason);
}

// A new report passes 0 for its uid and its line; an edit passes its own, so the query and the
// list know which report is open.
void invmtr_lotrptadd::refreshReceipts()
{
    const QString sql = freeReceiptLinesSql(lookupId(partyList), lookupId(qualityList), lookupId(markaList), dateBox->value().toDate(),
                                            m_adding ? 0 : m_uid);
    receipts->build(
        [sql](const QString& cursor, QString* statement) {
            *statement = sql;
            // A negative count means the query failed and is reported as -1. A query that finds no
            // receipts still counts as a success.
            return lrDb()->query(sql, cursor) < 0 ? -1 : 1;
        },
        m_adding ? 0 : m_line);
}

// The tick state is not used: a toggle in either direction takes the line. Taking the same line
// again keeps its piece rows but puts than and meter back to the receipt's figures.
void invmtr_lotrptadd::picked(qint64 euid, bool)
{
    ResultSet* r = rs(PcsDueList::kCursor);
    if (!r) return;
    for (int i = 1; i <= r->rowCount(); ++i) {
        if (r->valueAt(i, lrS("euid")).toLongLong() != euid) continue;
        // The working set belongs to its line.
        if (euid != m_line) dropPieces();
        // Set only after the comparison above, which needs the previous line to tell whether the
        // piece rows still belong.
        m_line = euid;
        bnBox->setValue(r->valueAt(i, lrS("no")).toString().trimmed());
        recDateBox->setValue(c8tod(r->valueAt(i, lrS("date")).toString()));
        // Remembered apart from the box, which can be typed over; save compares the two.
        m_lineThan = lrNumAt(r, i, "thans");
        pcsBox->setValue(QVariant::fromValue(m_lineThan));
        meterBox->setValue(QVariant::fromValue(lrNumAt(r, i, "meter")));
        totalWeight();
        return;
    }
}

// Makes one row for each piece up to the than, around the pieces already stored for the line. With
// than 5 and stored pieces 1, 2 and 7, the numbers 3, 4 and 5 are added, which gives six rows: a
// stored piece above the than is kept. False means a message was shown or the set could not be
// created, and the piece dialog must not open.
bool invmtr_lotrptadd::buildPieces()
{
    if (m_line <= 0) {
        lrStop(lrS("Plz Select Receipt Detail"));
        return false;
    }
    QVector<LotPiece> stored;
    QString why;
    if (!linePieces(lrDb(), m_line, &stored, &why)) {
        msg::serverError(why);
        return false;
    }
    const qint64 than = lrNumber(pcsBox).toLongLong();
    // If ten rows were typed, lowering the than to 8 keeps all ten, while raising it to 12 builds
    // the set anew from the stored pieces. When the rows are kept, m_loaded also stays as it was
    // when they were built.
    ResultSet* t = lrPieces();
    // Adding keeps what was typed unless the than outgrew the rows; editing shows the stored
    // rows again. Either way a piece number is added only when no stored row carries it.
    if (m_adding && t && t->rowCount() >= than && t->rowCount() > 0) return true;
    t = local::create(kPieces, {{lrS("eruid"), Kind::Integer, 10, 0},
                                {lrS("pcsno"), Kind::Number, 10, 0},
                                {lrS("pcs"), Kind::Number, 12, 2},
                                {lrS("meter"), Kind::Number, 14, 2},
                                {lrS("tpcount"), Kind::Number, 10, 0},
                                {lrS("batchno"), Kind::Text, 20, 0},
                                {lrS("uid_rptuid"), Kind::Integer, 10, 0}});
    if (!t) return false;
    // Numbers taken by stored pieces, so that the fill-up loop below adds no duplicate.
    QSet<qint64> numbers;
    for (const LotPiece& p : stored) {
        // The batch starts blank even for stored pieces, and workingPieces does not pass it on. It
        // serves the batch meter in the dialog and lasts only as long as this set.
        t->append({{lrS("eruid"), p.eruid}, {lrS("pcsno"), QVariant::fromValue(p.pcsno)}, {lrS("pcs"), QVariant::fromValue(p.pcs)},
                   {lrS("meter"), QVariant::fromValue(p.meter)}, {lrS("tpcount"), QVariant::fromValue(p.tpcount)}, {lrS("batchno"), QString()},
                   {lrS("uid_rptuid"), p.rptuid}});
        numbers.insert(p.pcsno.toLongLong());
    }
    // An added row has eruid -99 and rptuid 0 in place of stored ids, and counts as one piece. Its
    // zero meter means not measured yet, so neither piecesClosed nor save counts it until a meter
    // is typed.
    for (qint64 n = 1; n <= than; ++n)
        if (!numbers.contains(n))
            t->append({{lrS("eruid"), qint64(-99)}, {lrS("pcsno"), QVariant::fromValue(Decimal(n))}, {lrS("pcs"), QVariant::fromValue(Decimal(1))},
                       {lrS("meter"), QVariant::fromValue(Decimal())}, {lrS("tpcount"), QVariant::fromValue(Decimal())}, {lrS("batchno"), QString()},
                       {lrS("uid_rptuid"), qint64(0)}});
    // The pieces as read, before any typing; save hands them over beside the edited rows.
    m_loaded = stored;
    if (t->rowCount() > 0) t->go(1);
    return true;
}

// Compares the rows with the than and meter on the screen. With than 10 and meter 800, eight
// single pieces totalling 780.50 show a shortage of 2 pieces and, in red, of 19.50 meters; a total
// of 810 shows an excess of 10.00 in blue. A label whose figures agree is hidden. This only
// informs; save makes its own checks.
void invmtr_lotrptadd::piecesClosed()
{
    ResultSet* t = lrPieces();
    if (!t) return;
    Decimal pcs, meters;
    for (int i = 1; i <= t->rowCount(); ++i) {
        const Decimal m = lrNumAt(t, i, "meter");
        // A row without a meter is not counted as received, though its pcs is already 1.
        if (!m.isZero()) pcs += lrNumAt(t, i, "pcs");
        meters += m;
    }
    const Decimal than = lrNumber(pcsBox), meter = lrNumber(meterBox);
    // Whole piece counts show no decimals, others two: 7.5 pieces of 10 leave 2.50.
    pcsShort->setText(lrS("PCS Short :") + (than - pcs).toString(pcs.rounded(0) == pcs ? 0 : 2));
    pcsShort->setVisible(pcs != than);
    const bool excess = meters > meter;
    meterDiff->setText((excess ? lrS("Meter Excess :") : lrS("Meter Short :")) + (excess ? meters - meter : meter - meters).rounded(2).toString(2));
    meterDiff->setStyleSheet(excess ? lrS("color: blue;") : lrS("color: red;"));
    meterDiff->setVisible(meters != meter);
}

bool invmtr_lotrptadd::pcsDetails()
{
    if (!buildPieces()) return false;
    {
        // The inner block destroys the dialog and its grid before piecesClosed reads the rows.
        invmtr_lotrptpcsadd screen(lotBox->text().trimmed(), this);
        screen.exec();
    }
    piecesClosed();
    return true;
}

// Returns the rows in the order of the set, or an empty list when Pcs Details was not opened for
// this line, which save then refuses.
QVector<LotPiece> invmtr_lotrptadd::workingPieces() const
{
    QVector<LotPiece> out;
    ResultSet* t = lrPieces();
    for (int i = 1; t && i <= t->rowCount(); ++i) {
        LotPiece p;
        p.eruid = t->valueAt(i, lrS("eruid")).toLongLong();
        p.pcsno = lrNumAt(t, i, "pcsno");
        p.pcs = lrNumAt(t, i, "pcs");
        p.meter = lrNumAt(t, i, "meter");
        p.tpcount = lrNumAt(t, i, "tpcount");
        p.rptuid = t->valueAt(i, lrS("uid_rptuid")).toLongLong();
        out.append(p);
    }
    return out;
}

LotReport invmtr_lotrptadd::typed() const
{
    LotReport r;
    // 0 stands for a report that has no uid yet.
    r.uid = m_adding ? 0 : m_uid;
    r.date = dateBox->value().toDate();
    r.bndt = recDateBox->value().toDate();
    r.rptno = lrNumber(rptBox).toLongLong();
    r.bn = bnBox->text().trimmed();
    r.lotno = lotBox->text().trimmed();
    r.pcs = lrNumber(pcsBox);
    r.meter = lrNumber(meterBox);
    r.mtrwt = lrNumber(wtBox);
    r.line = m_line;
    r.party = lookupId(partyList);
    r.product = lookupId(qualityList);
    r.marka = lookupId(markaList);
    // The branch is the one being worked in, for an edit as well as for a new report.
    r.branch = ctx().branchcode.trimmed().toLongLong();
    return r;
}

// Validates, saves and then either closes (edit) or prepares the next report (add). False leaves
// the entry open with everything typed still in place.
bool invmtr_lotrptadd::save()
{
    const QVector<LotPiece> rows = workingPieces();
    // Counts rows with a meter, not their pcs, so a measured row of 2 pieces counts once here
    // although piecesClosed adds 2.
    int measured = 0;
    for (const LotPiece& p : rows)
        if (!p.meter.isZero()) ++measured;
    const Decimal than = lrNumber(pcsBox);
    // The checks in their order: a refusal stops, the question goes on only on Yes.
    struct Check {
        bool fails;
        QString text;
        bool question;
        QWidget* focus;
    };
    // All four conditions are worked out before the first message appears. Since the piece set
    // exists only after Pcs Details, an edit too must open it before it can be saved. Nine
    // measured rows for a than of 10 only raise the question, but a than of 10 against a receipt
    // of 12 is refused, with 12.00 named in the text.
    const Check checks[] = {
        {lookupId(partyList) == 0, kGreyNoParty, false, partyList},
        {!lrPieces() || measured == 0, lrS("PCS No Detail Not feeded"), false, pcsButton},
        {Decimal(qint64(measured)) != than, lrS("Total Than & PCS No Detail NOT MATCHED"), true, pcsButton},
        {than != m_lineThan, lrS("As per Bill/Rec Detail than is missmatch, plz input thans=") + m_lineThan.rounded(2).toString(2), false, pcsBox},
    };
    for (const Check& c : checks) {
        if (!c.fails) continue;
        // On No the question needs no second message; the code below just moves the focus and
        // stops.
        if (c.question && msg::confirm(c.text, kLrAlert, true)) continue;
        if (!c.question) lrStop(c.text);
        if (c.focus) c.focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const LotSaveResult out = saveLotReport(ctx().compcn, typed(), rows, m_loaded, ctx().dtbegfyr, ctx().dtendfyr);
    // A refusal is tested before ok so that a broken rule shows its own text and is not reported
    // as a server error. For a duplicate the cursor goes to the report number, the value to
    // change.
    if (out.refused) {
        lrStop(out.message);
        if (out.duplicate) rptBox->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!out.ok) {
        msg::serverError(out.message);
        return false;
    }
    // The opener may be gone or be some other kind of screen; the cast then gives null and nobody
    // is told. It runs after each save, so the list follows while several reports are added in a
    // row.
    if (auto* host = dynamic_cast<GreyReportHost*>(handover().callFromForm1.data())) host->reportsChanged();
    if (!m_adding) {
        accept();
        return true;
    }
    // The next report: party, quality and marka stay; the check labels keep their text.
    propose();
    // Follows propose because the receipt query reads the date that propose has just set.
    refreshReceipts();
    dateBox->setFocus(Qt::OtherFocusReason);
    return true;
}

void registerLotReportEntry()
{
    registerScreen(QStringLiteral("forms\\inv\\invmtr_lotrptadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invmtr_lotrptadd>();
        // The constructor only builds the screen; load fills it here, so it is complete before it
        // is handed to whoever opens it.
        s->load();
        return s;
    });
}
