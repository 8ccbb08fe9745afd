/*
 * Prints the register of one credit or debit note book over a period, as item lines per note, a
 * tax summary or a paid/unpaid list. The constructor fixes the note kind from the handover and
 * builds the options; run() then turns these into one SQL condition that every later query reuses.
 * Notes are read first, in date order, and the outstanding balances, taxes and item lines are
 * attached to them by uid. One pass over the notes then applies the status choice, writes the rows
 * and carries the day and grand totals, so the date order must hold.
 */
#include "register_scr.h"
#include "analysisframe.h"
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "decimal.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QHash>
#include <QSpinBox>

namespace {

// These two names are given to the lookups in the constructor and released again in the
// destructor, so both places must use the same constant.
const QString kBooks = QStringLiteral("scrNoteBooks");
const QString kAgents = QStringLiteral("scrAgents");
const QString kCell = QStringLiteral("Str_Cell1");

// Wraps the amount so that it goes into a report cell as a Decimal and not as text.
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

struct Note {
    // The key by which balances, taxes and item lines find their note after the notes have been
    // read.
    qint64 uid = 0;
    QString date, bn, party, add1, city, lfno, agent, transport, crdtype, ordno, grno;
    Decimal net, nobales;
    // The outstanding state: the bill the note was posted to, the first row's date, the balance.
    QString billNo, billDate, refDate;
    // Held without sign. It stays zero when the note has no outstanding rows, which makes the note
    // count as adjusted.
    Decimal balance;
    // Summed from the note's tax rows; all four stay zero when it has none.
    Decimal tsale, sgst, cgst, igst;
    bool pending() const { return !balance.isZero(); }
};
struct NoteLine {
    // For notes of crdtype 2, desa and desb are joined into the printed description; for the
    // others desa is printed as the marka.
    QString baleno, product, pack, desa, desb;
    Decimal pcs, cut, meter, price, amt, adl;
};

// The outstanding texts of a note.
QString pendingText(const Note& n, int width)
{
    // The trim drops whatever padding tn() puts around the figure, so one space separates it from
    // the date.
    return n.billNo + u' ' + n.refDate + u' ' + tn(n.balance, width, 2).trimmed();
}
// The date is converted only when there is one: a note without outstanding rows reaches this with
// both texts empty.
QString adjustedText(const Note& n) { return n.billNo + u' ' + (n.billDate.isEmpty() ? QString() : c8toc8(n.billDate)); }

// gst already holds sgst plus cgst, for the layout that shows them in one column; the split
// figures serve the layout with separate columns. Adding gst to either of them would count tax
// twice.
struct Sums {
    Decimal pcs, meter, amt, gst, igst, net, tsale, cgst, sgst;
    void add(const Sums& o)
    {
        pcs += o.pcs, meter += o.meter, amt += o.amt, gst += o.gst, igst += o.igst, net += o.net;
        tsale += o.tsale, cgst += o.cgst, sgst += o.sgst;
    }
};

// The register kind handed over: credit notes for "SCR", else debit notes.
QString handedType() { return handover().runType.trimmed().toUpper() == QLatin1String("SCR") ? QStringLiteral("SCR") : QStringLiteral("SCD"); }
QString captionOf(const QString& type)
{
    return type == QLatin1String("SCR") ? QStringLiteral("CREDIT NOTE REGISTER") : QStringLiteral("DEBIT NOTE REGISTER");
}

} // namespace

// handedType() is called twice because the caption is needed for the base class, before m_runtype
// is initialised. The kind is fixed here, so a later change of the handover does not affect an
// open screen.
register_scr::register_scr(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("register_scr"), captionOf(handedType())), parent), m_runtype(handedType())
{
    // The list offers only books of the screen's own kind. m_runtype can be put straight into the
    // SQL because handedType() returns one of two fixed words.
    m_book = voucherEntryLookup(this, QStringLiteral("bkLst"), kBooks,
                                QStringLiteral("SELECT id, name FROM mbook WHERE book = '%1' ORDER BY name, id").arg(m_runtype), {}, 1,
                                QStringLiteral("250"));
    m_book->init();
    addRow(QStringLiteral("SELECT BOOK"), m_book);
    m_type = new QSpinBox(this);
    m_type->setObjectName(QStringLiteral("regType"));
    // 1 prints the item lines of each note, 2 one row per note with its taxes, 3 one row per note
    // with paid and unpaid details.
    m_type->setRange(1, 3);
    addRow(QStringLiteral("Register Type"), m_type);
    auto tick = [this](const char* name, const char* caption) {
        auto* b = new QCheckBox(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        addRow(QString(), b);
        return b;
    };
    // "Pcs/Meter Detail" and "Gross/Add/Less" change no type's rows: not shown.
    m_lf = tick("isLfno", "L.F. No");
    m_dayTotal = tick("isDayTotal", "Day Total");
    // The doubled ampersand shows as a single one; Qt would take a lone one as a shortcut mark.
    m_agentName = tick("isAgentName", "Agent Name && Tpt Details");
    m_marka = tick("isMarka", "Marka Detail");
    m_pack = tick("isPack", "Packing Type");
    m_agent = entryLookup(this, QStringLiteral("agtList"), kAgents, QStringLiteral("SELECT id, name FROM magt ORDER BY name, id"), {}, 1,
                          QStringLiteral("220"));
    m_agent->init();
    m_agentTick = addTickedLookup(QStringLiteral("isAgentWise"), QStringLiteral("Agent Wise "), m_agent);
    m_branch = new branchselect(QStringLiteral("branchselect"), this);
    addRow(QString(), m_branch);
    // run() tests the choice by position, 2 for adjusted and 3 for pending, so the order of these
    // captions must not change alone.
    m_status = addOptions(QStringLiteral("stat"), {QStringLiteral("All"), QStringLiteral("Adjusted"), QStringLiteral("Pending in O/s")}, 1);
    connect(m_type, &QSpinBox::valueChanged, this, &register_scr::typeChanged);
    // The range has already moved the box to 1, so setting 2 emits the signal and calls
    // typeChanged(). The direct call below keeps the ticks right even if the starting value became
    // 1, when no signal would come.
    m_type->setValue(2);
    typeChanged(2);
}

register_scr::~register_scr()
{
    unUSE(kBooks);
    unUSE(kAgents);
}

void register_scr::typeChanged(int type)
{
    // Only type 1 prints item lines. A disabled box keeps its tick, which does no harm because
    // run() reads these three inside the type 1 branch only.
    const bool items = type == 1;
    m_marka->setEnabled(items);
    m_pack->setEnabled(items);
    m_lf->setEnabled(items);
}

// All reading is done before the report is built, and a failed query ends the run at once. Empty
// means that no note met the period, book, agent and branch conditions; the status choice is
// applied later, so a run in which it drops every note still shows a report with a zero total.
ReportScreen::Outcome register_scr::run(bool)
{
    const qint64 book = lookupId(m_book);
    if (!book) {
        msg::error(QStringLiteral("Error in Book List"), QStringLiteral("ZAV::Error"));
        return Outcome::Failed;
    }
    const int type = m_type->value();
    // The branch choice is stored in the shared context and read back from there for the condition
    // below, which is added only when the branchwise value is 1.
    ctx().rpt_branchwise = m_branch->branch();
    ctx().rpt_branchcode = m_branch->getbranchcode();
    // Both end dates are included. Every column carries the alias h, since the finished condition
    // is placed in two queries that both call the note table h.
    QStringList where = {QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate()))),
                         QStringLiteral("h.id_mbook = ") + idText(book)};
    if (m_agentTick->isChecked()) where << QStringLiteral("h.id_magt = ") + idText(lookupId(m_agent));
    if (ctx().rpt_branchwise == 1) where << QStringLiteral("h.id_mbrnch = ") + QString::number(ctx().rpt_branchcode);
    const QString cond = where.join(QStringLiteral(" AND "));
    // Used as a subquery by the later reads. It needs the same condition and the same inner join
    // to mas as the main query, so that it picks the same notes and their uids are found in the
    // index.
    const QString notesOnly = QStringLiteral("SELECT h.uid, h.id_mbook, h.id_mas FROM twslh h JOIN mas m ON m.id = h.id_mas WHERE ") + cond;

    QVector<Note> notes;
    // Maps a uid to a position in the list and not to an address, because the list may move in
    // memory while it grows.
    QHash<qint64, int> at;
    // A note must have its party to be listed, but agent and transport may be missing. The date
    // has to stay the first sort key, as the day totals rely on it; uid settles the order of equal
    // numbers.
    if (!fetchRows(QStringLiteral("SELECT h.uid, h.date, h.bn, m.name, m.add1, m.city, m.lfno, a.name, t.name, h.netamt, h.crdtype, h.ordno, "
                                  "h.grno, h.nobales FROM twslh h JOIN mas m ON m.id = h.id_mas LEFT JOIN magt a ON a.id = h.id_magt "
                                  "LEFT JOIN mtpt t ON t.id = h.id_mtpt WHERE %1 ORDER BY h.date, h.bn COLLATE utf8mb4_bin, h.uid")
                       .arg(cond),
                   [&](const RawRow& r) {
                       Note n;
                       n.uid = r.integer(0);
                       n.date = r.text(1);
                       n.bn = r.text(2);
                       n.party = r.text(3);
                       n.add1 = r.text(4);
                       n.city = r.text(5);
                       n.lfno = r.text(6);
                       n.agent = r.text(7);
                       n.transport = r.text(8);
                       n.net = r.decimal(9);
                       n.crdtype = r.text(10).trimmed();
                       n.ordno = r.text(11);
                       n.grno = r.text(12);
                       n.nobales = r.decimal(13);
                       // Taken before the append, when the size is still the position the new note
                       // will get: the first note gets 0.
                       at.insert(n.uid, int(notes.size()));
                       notes.append(std::move(n));
                   }))
        return Outcome::Failed;
    // Beyond this point the list has at least one note, which the indexed access in the next reads
    // depends on.
    if (notes.isEmpty()) return Outcome::Empty;

    // Each note's bill (its first own outstanding row) and that bill's rows of the party, in one
    // read grouped by note. A note without own rows finds none and counts as adjusted.
    if (!fetchRows(QStringLiteral("SELECT f.uid, f.bn, f.bndt, SUM(IFNULL(o.amt, 0) + IFNULL(o.disc, 0) + IFNULL(o.tds, 0) + IFNULL(o.bcomm, 0) "
                                  "- IFNULL(o.intr, 0)), SUBSTRING_INDEX(GROUP_CONCAT(o.date ORDER BY o.euid SEPARATOR ','), ',', 1) "
                                  "FROM (SELECT r.uid, r.bn, r.bndt, g.id_mas FROM olgr r JOIN (SELECT o2.uid, n.id_mas, MIN(o2.euid) AS e "
                                  "FROM olgr o2 JOIN (%1) n ON o2.uid = n.uid AND o2.id_mbook = n.id_mbook GROUP BY o2.uid, n.id_mas) g "
                                  "ON r.euid = g.e) f LEFT JOIN olgr o ON o.id_mas = f.id_mas AND o.bn = TRIM(f.bn) AND o.bndt = TRIM(f.bndt) "
                                  "GROUP BY f.uid, f.bn, f.bndt")
                       .arg(notesOnly),
                   [&](const RawRow& r) {
                       Note& n = notes[at.value(r.integer(0))];
                       n.billNo = r.text(1).trimmed();
                       n.billDate = r.text(2).trimmed();
                       // Payments, discount, tds and bcomm are added and intr is taken off, so
                       // opposite signs cancel. A row of -1000 with a later one of 600 and disc 50
                       // gives -350, kept as 350; the sign is dropped so that both kinds of note
                       // read alike.
                       n.balance = r.decimal(3).abs();
                       // The date of the bill's row with the lowest euid; empty when the join
                       // found no rows.
                       const QString first = r.text(4);
                       n.refDate = first.isEmpty() ? QString() : c8toc8(first);
                   }))
        return Outcome::Failed;
    // A note may have several tax rows, so they are summed to one result per uid before being
    // attached.
    if (!fetchRows(QStringLiteral("SELECT t.uid, SUM(t.tsale), SUM(t.sgstamt), SUM(t.cgstamt), SUM(t.igstamt) FROM twslh2 t "
                                  "WHERE t.uid IN (SELECT s.uid FROM (%1) s) GROUP BY t.uid")
                       .arg(notesOnly),
                   [&](const RawRow& r) {
                       Note& n = notes[at.value(r.integer(0))];
                       n.tsale = r.decimal(1);
                       n.sgst = r.decimal(2);
                       n.cgst = r.decimal(3);
                       n.igst = r.decimal(4);
                   }))
        return Outcome::Failed;
    QHash<qint64, QVector<NoteLine>> lines;
    // The type test comes first, so the other types skip this query and leave the hash empty. Rows
    // are appended in the order read, which keeps each note's lines sorted by bale number and then
    // by euid.
    if (type == 1
        && !fetchRows(QStringLiteral("SELECT l.uid, l.baleno, p.name, pk.name, l.pcs, l.cut, l.meter, l.price, l.amt, l.adl, l.desa, l.desb "
                                     "FROM twsll l LEFT JOIN mprd p ON p.id = l.id_mprd LEFT JOIN mpack pk ON pk.id = l.id_mpack "
                                     "WHERE l.date BETWEEN %1 AND %2 AND l.id_mbook = %3 AND l.uid IN (SELECT s.uid FROM (%4) s) "
                                     "ORDER BY l.baleno COLLATE utf8mb4_bin, l.euid")
                          .arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())), idText(book), notesOnly),
                      [&](const RawRow& r) {
                          NoteLine x;
                          x.baleno = r.text(1);
                          x.product = r.text(2);
                          x.pack = r.text(3);
                          x.pcs = r.decimal(4);
                          x.cut = r.decimal(5);
                          x.meter = r.decimal(6);
                          x.price = r.decimal(7);
                          x.amt = r.decimal(8);
                          x.adl = r.decimal(9);
                          x.desa = r.text(10);
                          x.desb = r.text(11);
                          lines[r.integer(0)].append(std::move(x));
                      }))
        return Outcome::Failed;

    // m_rep outlives a run, so a fresh object is assigned to drop the rows and settings of the
    // previous one.
    m_rep = xmlobj();
    m_rep.pgorient = QStringLiteral("Landscape");
    m_rep.pagelmt = 33;
    m_rep.sh = 7;
    m_rep.colhdngrows = 1;
    m_rep.rowheight_ignore = true;
    m_rep.autofitrows = true;
    struct Heading {
        const char* text;
        int width;
    };
    // Types 2 and 3 extend these five columns, while type 1 replaces them all. The rows and totals
    // below address cells by position, so a column added or moved here must be followed there.
    QVector<Heading> cols = {{"DATE", 40}, {"MEMO NO", 40}, {"PARTY", 150}, {"CITY", 70}, {"AGENT", 70}};
    if (type == 1)
        cols = {{"DATE", 45}, {"MEMO NO", 55}, {"BALE NO", 50}, {"PRODUCT", 150}, {"PCS", 50}, {"CUT", 35},
                {"METER", 60}, {"RATE", 50}, {"TXBL AMT", 80}, {"SGST + CGST", 50}, {"IGST", 50}, {"NETAMT", 80}};
    else if (type == 2)
        cols << Heading{"TXBL AMT", 60} << Heading{"CGST", 60} << Heading{"SGST", 60} << Heading{"IGST", 60} << Heading{"NETAMT", 70}
             << Heading{"O/S DTL", 70};
    else
        cols << Heading{"NETAMT", 60} << Heading{"PAID DETAIL", 100} << Heading{"UNPAID DETAIL", 100};
    m_rep.nocolums = int(cols.size());
    m_rep.pg_varclear();
    for (int i = 0; i < cols.size(); ++i) {
        // Column numbers start at 1 in this list, while the heading cells are indexed from 0.
        m_rep.colidx.append({QString::number(i + 1), QString::number(cols[i].width)});
        m_rep.colhdng1[i] = QLatin1String(cols[i].text);
    }
    m_rep.hdng = lookupValue(m_book, QStringLiteral("name")).toString().trimmed() + QStringLiteral(" REGISTER");
    m_rep.hdng2 = period(PeriodStyle::AsOnDateFromCaps);
    m_rep.pg_head();

    // Fills the report's row buffer directly, clearing it first so that no cell of an earlier row
    // remains. The positions count from 0 and must match the headings of the type: NETAMT is 11, 9
    // and 5 for types 1, 2 and 3.
    auto totalRow = [this, type](const QString& caption, const Sums& s) {
        m_rep.clearList(m_rep.xmlrow1);
        m_rep.xmlrow1[0] = caption;
        if (type == 1) {
            m_rep.xmlrow1[4] = num(s.pcs);
            m_rep.xmlrow1[6] = num(s.meter);
            m_rep.xmlrow1[8] = num(s.amt);
            m_rep.xmlrow1[9] = num(s.gst);
            m_rep.xmlrow1[10] = num(s.igst);
            m_rep.xmlrow1[11] = num(s.net);
        } else if (type == 2) {
            m_rep.xmlrow1[5] = num(s.tsale);
            m_rep.xmlrow1[6] = num(s.cgst);
            m_rep.xmlrow1[7] = num(s.sgst);
            m_rep.xmlrow1[8] = num(s.igst);
            m_rep.xmlrow1[9] = num(s.net);
        } else {
            m_rep.xmlrow1[5] = num(s.net);
        }
        m_rep.nolnprint = 1;
        m_rep.pg_ftline();
    };

    const int stat = option(m_status);
    Sums day, all;
    QString dayDate;
    bool dayHas = false, anyListed = false;
    // Does nothing unless a note has been listed since the last close. The sums are reset even
    // when day totals are not printed. The blank line is left out for type 1, which puts one
    // before each further note, and for the last day, which the grand total follows directly.
    auto closeDay = [&](bool last) {
        if (!dayHas) return;
        if (m_dayTotal->isChecked()) {
            totalRow(QStringLiteral("Day Total"), day);
            if (type != 1 && !last) m_rep.newline();
        }
        day = Sums();
        dayHas = false;
    };
    for (const Note& n : notes) {
        // Comes before the date check, so a skipped note neither closes a day nor opens one; a day
        // whose notes are all skipped gets no total.
        if ((stat == 2 && n.pending()) || (stat == 3 && !n.pending())) continue;
        // Compares with the last listed note, and so closes the old day before any figure of the
        // new one is added.
        if (dayHas && n.date != dayDate) closeDay(false);
        dayDate = n.date;
        // Begins with the note's own tax and net figures; pcs, meter and amt are added from the
        // item lines, and so stay zero for types 2 and 3.
        Sums s;
        s.gst = n.sgst + n.cgst;
        s.igst = n.igst;
        s.net = n.net;
        s.tsale = n.tsale;
        s.cgst = n.cgst;
        s.sgst = n.sgst;
        const QString date = ctoc8(n.date.trimmed());
        if (type == 1) {
            if (anyListed) m_rep.newline();
            QString party = n.party.trimmed();
            if (!n.add1.trimmed().isEmpty()) party += QStringLiteral(", ") + n.add1.trimmed();
            if (!n.city.trimmed().isEmpty()) party += QStringLiteral(", ") + n.city.trimmed();
            QVariantList head = {date, n.bn, party};
            QStringList headStyles = {QString(), QString(), kCell + QStringLiteral(",8")};
            if (m_lf->isChecked()) {
                // Eight blanks after the three head cells put the L.F. number in the twelfth and
                // last column.
                head << QString() << QString() << QString() << QString() << QString() << QString() << QString() << QString()
                     << QStringLiteral("LF No.") + n.lfno.trimmed();
            }
            m_rep.writeLine(head, headStyles);
            if (m_agentName->isChecked()) {
                const QString agent = n.agent.trimmed().isEmpty() ? QString() : QStringLiteral("Agent:") + n.agent.trimmed();
                const QString tpt = n.transport.trimmed().isEmpty() ? QString() : QStringLiteral("Tpt:") + n.transport.trimmed();
                const QString bales = n.nobales.toString(0);
                // With grno 123 and 5 bales this gives 123*5; without a grno just the 5.
                const QString lr = n.grno.trimmed().isEmpty() ? bales : n.grno.trimmed() + u'*' + bales;
                m_rep.writeLine({n.ordno.trimmed(), QString(), agent, QString(), QString(), tpt, QString(), QString(), QString(), lr},
                                {kCell + QStringLiteral(",1"), QString(), kCell + QStringLiteral(",2"), QString(), QString(),
                                 kCell + QStringLiteral(",3"), QString(), QString(), QString(), kCell + QStringLiteral(",2")});
            }
            // Includes each line's adl, unlike s.amt. A line of 1000 with adl -50 adds 950 to the
            // note's closing row, but 1000 to the taxable column of the day and grand totals.
            Decimal noteAmt;
            bool first = true;
            // Such notes print their description instead of bale, product and quantities.
            const bool amountOnly = n.crdtype == QLatin1String("2");
            for (const NoteLine& x : lines.value(n.uid)) {
                QVariantList row(12, QString());
                QStringList extra;
                if (amountOnly) {
                    const QString text = x.desa.trimmed() + u' ' + x.desb.trimmed();
                    row[3] = text.mid(0, 30);
                    // The text is cut into pieces of 30 characters, at most three, and the rest is
                    // dropped: 70 characters give 30, 30 and 10. Blank pieces are skipped, as when
                    // desa has exactly 30 characters and desb is empty, which leaves only the
                    // joining space.
                    for (int k = 1; k < 3; ++k)
                        if (const QString piece = text.mid(k * 30, 30); !piece.trimmed().isEmpty()) extra << piece;
                } else {
                    row[2] = x.baleno;
                    row[3] = x.product;
                    row[4] = num(x.pcs);
                    row[5] = num(x.cut);
                    row[6] = num(x.meter);
                    row[7] = num(x.price);
                }
                row[8] = num(x.amt);
                // Taxes and net belong to the whole note, so they stand on its first line only;
                // repeating them would make the columns disagree with the totals.
                if (first) {
                    row[9] = num(s.gst);
                    row[10] = num(n.igst);
                    row[11] = num(n.net);
                    first = false;
                }
                m_rep.writeLine(row);
                for (const QString& piece : extra) m_rep.writeLine({QString(), QString(), QString(), piece});
                if (!amountOnly) {
                    if (m_marka->isChecked()) m_rep.writeLine({QString(), QString(), QString(), QStringLiteral("Marka: ") + x.desa.trimmed()});
                    if (m_pack->isChecked()) m_rep.writeLine({QString(), QString(), QString(), QStringLiteral("Pack: ") + x.pack.trimmed()});
                }
                s.pcs += x.pcs;
                s.meter += x.meter;
                s.amt += x.amt;
                noteAmt += x.amt + x.adl;
            }
            // This text shares the closing row with the note's sums, starting in the tenth cell.
            const QString os = n.pending() ? QStringLiteral("Bill to Bill :") + pendingText(n, 12) : QStringLiteral("Adjusted in :") + adjustedText(n);
            m_rep.writeLine({QString(), QString(), QString(), QString(), num(s.pcs), QString(), num(s.meter), QString(), num(noteAmt), os},
                            {QString(), QString(), QString(), QString(), QStringLiteral("No_Colh5-B"), QString(), QStringLiteral("No_Colh2-B"),
                             QString(), QStringLiteral("No_Colh1-B"), kCell + QStringLiteral(",2")});
        } else {
            QString party = n.party;
            // The city has its own column, so it is taken out of the name wherever it occurs in
            // the same letter case. This is done before the cut to 30 characters, which leaves
            // more room for the name.
            if (const QString city = n.city.trimmed(); !city.isEmpty()) party.remove(city);
            QVariantList row = {date, n.bn, party.left(30), n.city, n.agent.left(15)};
            const QString arn = QStringLiteral("Str_Arn-10");
            // Styles go by position, one per cell, so each cell added to the row below needs its
            // style: 11 for type 2 and 8 for type 3.
            QStringList styles = {arn, arn, arn, arn, arn};
            if (type == 2) {
                row << num(n.tsale) << num(n.cgst) << num(n.sgst) << num(n.igst) << num(n.net)
                    << (n.pending() ? pendingText(n, 15) : QStringLiteral("Adj.in: ") + adjustedText(n));
                for (int k = 0; k < 5; ++k) styles << QStringLiteral("No_Cell12");
                styles << QStringLiteral("Str_Arn-8");
            } else {
                // One of the two detail cells is always blank: an adjusted note fills the paid
                // one, a pending note the unpaid one.
                row << num(n.net) << (n.pending() ? QString() : adjustedText(n)) << (n.pending() ? pendingText(n, 15) : QString());
                styles << QStringLiteral("No_Cell12") << QStringLiteral("Str_Arn-8") << QStringLiteral("Str_Arn-8");
            }
            m_rep.writeLine(row, styles);
        }
        // Must follow the branches above, because type 1 completes s while it writes the item
        // lines.
        day.add(s);
        all.add(s);
        dayHas = true;
        anyListed = true;
    }
    // The loop closes a day only when a later date turns up, so the last one has to be closed
    // here.
    closeDay(true);
    totalRow(QStringLiteral("Total"), all);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void registerNoteRegister()
{
    // The screen is created when the entry is opened, not now, and its constructor reads the
    // handover then; the run type must therefore be set before opening.
    registerScreen(QStringLiteral("forms\\invr\\register_scr"), [] { return std::unique_ptr<QDialog>(new register_scr); });
}
