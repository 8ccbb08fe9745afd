/*
 * Writes dyeing batches: the header in tjbomh, its lines in tjboml, and the rows that hang on
 * them. Header saves, line saves, card fills, write-backs and the full delete run in one
 * transaction each and report through a JetWrite or CardFill, where gone marks a row another
 * desktop deleted. The header's totals are refreshed by writeBackBatch alone, which
 * saveJetBatchHeader calls as its last step; after a line save, line delete or card fill the
 * caller has to run it. lockBatch comes before work on the lines, so that no line enters a batch
 * that is being deleted.
 */
#include "jetbatch.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "documentsave.h"
#include "numbers.h"
#include "orderbook.h"
#include "recipecost.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "valuebag.h"

namespace {

// Besides being shown, this text is compared in lockBatch to recognise a missing batch, so both
// uses must keep building it here from the same word.
QString gone(const char* what) { return QStringLiteral("This %1 was deleted on another desktop meanwhile").arg(QLatin1String(what)); }

// A built statement sent on `c`; false (the reason in `why`) when refused or touching no row
// where one must be touched.
bool send(Connection* c, const QString& program, const ValueBag& v, QString* why, bool mustTouch, bool* wasGone = nullptr)
{
    // Building comes first, so a program that cannot be evaluated sends nothing to the server.
    const StmtResult built = runStatementProgram(program, v, kQueryBuilder);
    if (!built.ok()) {
        *why = built.error;
        return false;
    }
    if (c->exec(built.sqlquery) < 0) {
        *why = c->lastError();
        return false;
    }
    if (mustTouch && c->affectedRows() < 1) {
        // Leaves why untouched: the caller knows whether it was a batch or a line and writes the
        // text when this flag is set.
        if (wasGone) *wasGone = true;
        return false;
    }
    return true;
}

// Serves inserts and updates alike; a new line carries an euid of 0. Rounding happens here, so
// callers may pass unrounded products and quotients.
ValueBag lineBag(const JetBatchLine& l)
{
    ValueBag v;
    v.set(QStringLiteral("UID21"), l.uid);
    v.set(QStringLiteral("euid21"), l.euid);
    v.set(QStringLiteral("TYPE1"), l.type);
    v.set(QStringLiteral("DATE1"), dtos(l.date));
    v.set(QStringLiteral("PDATE1"), dtos(l.pdate));
    v.set(QStringLiteral("ID_MUNIT1"), l.unit);
    v.set(QStringLiteral("ID_MPRD1"), l.product);
    v.set(QStringLiteral("ID_MMARKA1"), l.marka);
    v.set(QStringLiteral("ID_MCHART1"), l.chart);
    v.set(QStringLiteral("ID_MCLR1"), l.colour);
    v.set(QStringLiteral("ID_MCPRD1"), l.consumable);
    v.set(QStringLiteral("ID_MPROC1"), l.process);
    v.set(QStringLiteral("ID_MCONT1"), l.contractor);
    v.set(QStringLiteral("ID_MCHARG1"), l.charge);
    v.set(QStringLiteral("PTYPE1"), QString::number(l.ptype));
    // Six decimals, the same precision to which fillFromMasterCard scales a quantity; rounding to
    // fewer would lose small amounts of a chemical. Rates and amounts keep 2 decimals, meters and
    // weights 3.
    v.set(QStringLiteral("QTY1"), l.qty.rounded(6));
    v.set(QStringLiteral("RATE1"), l.rate.rounded(2));
    v.set(QStringLiteral("AMT1"), l.amt.rounded(2));
    v.set(QStringLiteral("ACUT1"), l.acut.rounded(2));
    v.set(QStringLiteral("AMETER1"), l.ameter.rounded(3));
    v.set(QStringLiteral("MWEIGHT1"), l.mweight.rounded(3));
    v.set(QStringLiteral("WEIGHT1"), l.weight.rounded(3));
    v.set(QStringLiteral("BATCHNO1"), l.batchno.trimmed());
    v.set(QStringLiteral("REDYEING1"), l.redyeing);
    v.set(QStringLiteral("DDYEING1"), l.ddyeing);
    // These four do not come from the JetBatchLine, so a line saved through this bag supplies the
    // same text and zero values every time.
    v.set(QStringLiteral("ATYPE1"), QStringLiteral("0"));
    v.set(QStringLiteral("BTYPE1"), QStringLiteral("0"));
    v.set(QStringLiteral("AQTY1"), Decimal());
    v.set(QStringLiteral("AAMOUNT1"), Decimal());
    return v;
}

// The totals in this bag are those of the screen and are rounded to 2 decimals. They are
// provisional, since saveJetBatchHeader lets writeBackBatch replace them in the same transaction.
// The marka goes under ID_MMARKAx1 here, not under the ID_MMARKA1 of the line bag.
ValueBag headerBag(const JetBatchHeader& h)
{
    ValueBag v;
    v.set(QStringLiteral("uid21"), h.uid);
    v.set(QStringLiteral("DATE1"), dtos(h.date));
    v.set(QStringLiteral("BATCH1"), h.batch.trimmed());
    v.set(QStringLiteral("SLNO1"), h.slno);
    v.set(QStringLiteral("ID_MUNIT1"), h.unit);
    v.set(QStringLiteral("ID_MPRD1"), h.product);
    v.set(QStringLiteral("ID_MMARKAx1"), h.marka);
    v.set(QStringLiteral("ID_MCHART1"), h.chart);
    v.set(QStringLiteral("ID_MCLR1"), h.colour);
    v.set(QStringLiteral("THAN1"), h.than.rounded(2));
    v.set(QStringLiteral("ACUT1"), h.acut.rounded(2));
    v.set(QStringLiteral("AMETER1"), h.ameter.rounded(2));
    v.set(QStringLiteral("MWEIGHT1"), h.mweight.rounded(2));
    v.set(QStringLiteral("WEIGHT1"), h.weight.rounded(2));
    v.set(QStringLiteral("REDYEING1"), h.redyeing);
    v.set(QStringLiteral("DDYEING1"), h.ddyeing);
    return v;
}

// The latest PUR or POB line's rate for the fill: a line of quantity 0 has no rate per unit and
// gives the master price; no line gives the card's rate.
Decimal fillRate(Connection* c, qint64 chemical, const Decimal& cardRate)
{
    // Needed apart from the quantity, because no purchase line and a line of quantity 0 both leave
    // qty at 0 but lead to different rates.
    bool any = false;
    Decimal qty;
    (void)c->forEachRow(QStringLiteral("SELECT l.meter FROM toprl l JOIN mbook b ON b.id = l.id_mbook WHERE l.id_mprd = %1 "
                                       "AND b.book IN ('PUR', 'POB') ORDER BY l.`date` DESC, l.euid DESC LIMIT 1")
                            .arg(idText(chemical)),
                        [&](const RawRow& r) {
                            any = true;
                            qty = r.decimal(0);
                        });
    if (!any) return cardRate;
    if (qty.isZero()) {
        // Stays 0 when the chemical has no row in mcprd, so the fill then writes the line with a
        // rate of 0.
        Decimal price;
        (void)c->forEachRow(QStringLiteral("SELECT price FROM mcprd WHERE id = %1").arg(idText(chemical)),
                            [&](const RawRow& r) { price = r.decimal(0); });
        return price;
    }
    // Reached once the newest line is known to have a quantity to divide by. The card's rate is
    // passed along as the fallback.
    return lastPurchaseRate(c, chemical, {QStringLiteral("PUR"), QStringLiteral("POB")}, cardRate);
}

// Lock, then write: a line goes into a batch whose header is locked in the same transaction,
// and a batch deleted on another desktop takes none.
bool lockBatch(Connection* c, qint64 uid, JetWrite& w)
{
    if (documentLock(c, w, QStringLiteral("tjbomh"), uid, gone("batch"))) return true;
    // documentLock gives back the message alone, so a missing batch is told from a server error by
    // its text. Changing the wording in one place and not the other would lose the gone flag.
    w.gone = w.message == gone("batch");
    return false;
}

// `mustTouch`: the page holds a line just written, so an update touching none lost it.
bool stampPage(Connection* c, qint64 uid, const JetPageStamp& p, QString* why, bool mustTouch)
{
    // Puts the process, contractor and date on the whole page, meaning all lines of this type in
    // the batch and not just the one being saved.
    if (c->exec(QStringLiteral("UPDATE tjboml SET id_mproc = %1, id_mcont = %2, pdate = %3 WHERE uid = %4 AND type = %5")
                    .arg(idText(p.process), idText(p.contractor), sqlq(dtos(p.pdate)), idText(uid), QString::number(p.type)))
        < 0) {
        *why = c->lastError();
        return false;
    }
    if (mustTouch && c->affectedRows() < 1) {
        *why = gone("line");
        return false;
    }
    return true;
}

} // namespace

// One wording for both refusals in fillFromMasterCard, by meters and by than.
QString zeroCardText() { return QStringLiteral("Master Card has zero Than/Meter, cannot scale"); }

// A missing connection and a failed query both set ok to false and leave totals that must not be
// written back; without the ok argument they cannot be told from an empty batch.
BatchTotals readBatchTotals(Connection* c, qint64 uid, bool* ok)
{
    BatchTotals t;
    Decimal pmwSum;
    const int n = c ? c->forEachRow(QStringLiteral("SELECT type, qty, ameter, mweight, amt FROM tjboml WHERE uid = %1 AND type IN (1, 2, 3) "
                                                   "ORDER BY euid")
                                        .arg(idText(uid)),
                                    [&](const RawRow& r) {
                                        switch (r.integer(0)) {
                                        case 1:
                                            ++t.jetLines;
                                            t.jetAmount += r.decimal(4);
                                            break;
                                        case 2:
                                            ++t.jigLines;
                                            t.jigAmount += r.decimal(4);
                                            break;
                                        // Type 3, the only one left, as the query admits just 1, 2
                                        // and 3. Extending that list without adding a case here
                                        // would count the new lines as marka lines.
                                        default:
                                            ++t.markaLines;
                                            t.than += r.decimal(1);
                                            t.meters += r.decimal(2);
                                            pmwSum += r.decimal(3);
                                        }
                                    })
                    : -1;
    if (ok) *ok = n >= 0;
    // A plain mean of the lines' weights per meter, not weighted by meters.
    if (!t.than.isZero()) {
        // A nonzero than needs at least one marka line, so the line count below is not 0 either.
        // Example: meters 100 and 300 with weights per meter 0.20 and 0.30 give a mean of 0.25 and
        // a weight of 400 * 0.25 = 100, where weighting by meters would give 110. Nothing is
        // rounded yet.
        t.cut = t.meters / t.than;
        t.perMeterWeight = pmwSum / Decimal(t.markaLines);
        t.weight = t.meters * t.perMeterWeight;
    }
    return t;
}

// Copies the stamp onto the batch's lines and the totals of those lines onto the header. The base
// marka is taken from the stamp, not worked out from the lines. It can run alone or within the
// transaction of saveJetBatchHeader.
JetWrite writeBackBatch(Connection* c, qint64 uid, const JetBatchStamp& s)
{
    JetWrite w;
    if (!c) {
        w.message = QStringLiteral("Dyeing batch : no connection to the company");
        return w;
    }
    const bool done = c->inTransaction([&] {
        // Lock, then read: the totals written back are those of the lines under this lock.
        if (!lockBatch(c, uid, w)) return false;
        bool ok = false;
        // The totals go straight into the result, so the caller can show what was written without
        // reading again.
        w.totals = readBatchTotals(c, uid, &ok);
        if (!ok) {
            w.message = c->lastError();
            return false;
        }
        const BatchTotals& t = w.totals;
        // Two statements share the uid at %9. The weight is rounded from the unrounded mean, so it
        // can differ from the stored figures multiplied: 400 meters at a mean of 0.254 store
        // 101.60, although the stored 0.25 would give 100.00.
        const QString sql = QStringLiteral("UPDATE tjboml SET `date` = %1, id_mchart = %2, id_mclr = %3, id_mgdwn = %4, id_munit = %5, "
                                           "redyeing = %6, ddyeing = %7, id_mbrnch = %8 WHERE uid = %9;"
                                           "UPDATE tjbomh SET than = %10, acut = %11, ameter = %12, mweight = %13, weight = %14, "
                                           "id_mmarka = %15 WHERE uid = %9")
                                .arg(sqlq(dtos(s.date)), idText(s.chart), idText(s.colour), idText(s.godown), idText(s.unit),
                                     QString::number(s.redyeing ? 1 : 0), QString::number(s.ddyeing ? 1 : 0), idText(s.branch),
                                     idText(uid), t.than.rounded(2).toString(2), t.cut.rounded(2).toString(2),
                                     t.meters.rounded(2).toString(2), t.perMeterWeight.rounded(2).toString(2),
                                     t.weight.rounded(2).toString(2), idText(s.marka));
        if (c->exec(sql) < 0) {
            w.message = c->lastError();
            return false;
        }
        return true;
    });
    if (!done) {
        // The body sets a message for its own failures; an empty one means the transaction itself
        // failed.
        if (w.message.isEmpty()) w.message = c->lastError();
        return w;
    }
    w.ok = true;
    w.id = uid;
    return w;
}

// An existing header is updated by its uid, a new one is inserted and, in lot mode, gets a marka
// line for each group of lotFill. For an existing batch lotMode and lotFill have no effect.
JetWrite saveJetBatchHeader(Connection* c, const JetBatchHeader& h, const BatchScope& scope, bool lotMode,
                            const QVector<GreyBatchGroup>& lotFill, const JetBatchStamp& stamp)
{
    JetWrite w;
    if (!c) {
        w.message = QStringLiteral("Dyeing batch : no connection to the company");
        return w;
    }
    const BatchKind& kind = batchKind(BatchKindId::JetJigger);
    const bool adding = h.uid <= 0;
    const bool done = c->inTransaction([&] {
        ValueBag v = headerBag(h);
        v.set(QStringLiteral("branchcode"), tin(scope.branch));
        qint64 uid = h.uid;
        if (adding) {
            // The typed serial is not used: the next one of the scope, taken under its lock.
            const BatchHeaderSave s = insertBatchHeader(c, kind, scope, v, !lotMode);
            if (!s.ok) {
                w.duplicate = s.duplicate;
                w.message = s.message;
                return false;
            }
            uid = s.uid;
            w.serial = s.serial;
        } else {
            w.serial = h.slno;
            // Updating a batch deleted elsewhere would otherwise pass unnoticed, so a row must be
            // touched; send then raises gone, and the text follows here.
            if (!send(c, QLatin1String(kind.headerUpdate), v, &w.message, true, &w.gone)) {
                if (w.gone) w.message = gone("batch");
                return false;
            }
        }
        if (adding && lotMode) {
            // A group brings its product, marka, pieces and meters; date, chart, colour and the
            // dyeing flags come from the header, the unit from the scope. One failed line ends the
            // save and takes the new header with it.
            for (const GreyBatchGroup& g : lotFill) {
                JetBatchLine l;
                l.uid = uid;
                l.type = 3;
                l.date = h.date;
                l.unit = scope.unit;
                l.product = g.product;
                l.marka = g.marka;
                l.chart = h.chart;
                l.colour = h.colour;
                l.redyeing = h.redyeing;
                l.ddyeing = h.ddyeing;
                l.qty = g.pieces;
                l.ameter = g.meters;
                // The average cut of the group: 250 meters in 10 pieces give 25. Without pieces
                // there is nothing to divide by and it stays 0.
                l.acut = g.meters.isZero() || g.pieces.isZero() ? Decimal() : g.meters / g.pieces;
                (void)c->forEachRow(QStringLiteral("SELECT mweight FROM mmarka WHERE id = %1").arg(idText(g.marka)),
                                    [&](const RawRow& r) { l.mweight = r.decimal(0); });
                // A marka that is not found leaves the weight per meter at 0, and the line is then
                // saved with a weight of 0.
                l.weight = l.ameter * l.mweight;
                const StmtResult built = runStatementProgram(QLatin1String(kind.lineInsert), lineBag(l), kQueryBuilder);
                if (!built.ok()) {
                    w.message = built.error;
                    return false;
                }
                if (c->insertGetId(built.sqlquery) <= 0) {
                    w.message = c->lastError();
                    return false;
                }
            }
        }
        // Has to follow the lot lines, since it totals what is stored at that moment. Its failure
        // returns false so that the header and lines go as well.
        const JetWrite back = writeBackBatch(c, uid, stamp);
        if (!back.ok) {
            w.message = back.message;
            w.gone = back.gone;
            return false;
        }
        w.totals = back.totals;
        w.id = uid;
        return true;
    });
    if (!done) {
        if (w.message.isEmpty()) w.message = c->lastError();
        // After a rollback the uid and the serial given to a new header are no longer taken, so
        // neither may reach the caller. An update keeps the serial, which came in with the header.
        w.id = 0;
        if (adding) w.serial = 0;
        return w;
    }
    w.ok = true;
    return w;
}

JetWrite saveJetBatchLine(Connection* c, const JetBatchLine& l, const JetPageStamp* page)
{
    JetWrite w;
    if (!c) {
        w.message = QStringLiteral("Dyeing batch : no connection to the company");
        return w;
    }
    const BatchKind& kind = batchKind(BatchKindId::JetJigger);
    const bool done = c->inTransaction([&] {
        // Holds the header until the transaction ends: a delete on another desktop either finishes
        // first, and the save is refused, or waits and then removes this line too.
        if (!lockBatch(c, l.uid, w)) return false;
        const ValueBag v = lineBag(l);
        if (l.euid <= 0) {
            const StmtResult built = runStatementProgram(QLatin1String(kind.lineInsert), v, kQueryBuilder);
            if (!built.ok()) {
                w.message = built.error;
                return false;
            }
            w.id = c->insertGetId(built.sqlquery);
            if (w.id <= 0) {
                w.message = c->lastError();
                return false;
            }
        } else {
            if (!send(c, QLatin1String(kind.lineUpdate), v, &w.message, true, &w.gone)) {
                if (w.gone) w.message = gone("line");
                return false;
            }
            w.id = l.euid;
        }
        // Without a page the line is all there is to save. When the page has the type of the line
        // just written, stamping it must touch at least that line; for another type the page may
        // well be empty, and touching nothing is fine.
        return !page || stampPage(c, l.uid, *page, &w.message, page->type == l.type);
    });
    if (!done) {
        if (w.message.isEmpty()) w.message = c->lastError();
        return w;
    }
    w.ok = true;
    return w;
}

// A single statement keyed by euid alone, with neither a header lock nor a transaction of its own.
// The header keeps its old totals until writeBackBatch runs.
JetWrite deleteJetBatchLine(Connection* c, qint64 euid)
{
    JetWrite w;
    if (!c) return w;
    if (c->exec(QStringLiteral("DELETE FROM tjboml WHERE euid = %1").arg(idText(euid))) < 0) {
        w.message = c->lastError();
        return w;
    }
    if (c->affectedRows() < 1) {
        w.gone = true;
        w.message = gone("line");
        return w;
    }
    w.ok = true;
    w.id = euid;
    return w;
}

// Removes the batch without giving issued pieces back to their source; deleteJetBatch does that
// first and then calls this one.
JetWrite discardJetBatch(Connection* c, qint64 uid)
{
    JetWrite w;
    if (!c) return w;
    const bool done = c->inTransaction([&] {
        const QString u = idText(uid);
        // Sent by itself, so that affectedRows tells whether the header was still there before the
        // dependent rows are removed.
        if (c->exec(QStringLiteral("DELETE FROM tjbomh WHERE uid = %1").arg(u)) < 0) {
            w.message = c->lastError();
            return false;
        }
        if (c->affectedRows() < 1) {
            w.gone = true;
            w.message = gone("batch");
            return false;
        }
        // The order matters at the end: the tgdul rows are found through their tgduh header, so
        // they must go before it. Deleting tgduh first would leave them behind with nothing
        // pointing to the batch.
        if (c->exec(QStringLiteral("DELETE FROM tjboml WHERE uid = %1; DELETE FROM tjboms WHERE uid = %1; "
                                   "DELETE l FROM tgdul l JOIN tgduh h ON h.uid = l.uid WHERE h.uid_tjbomh = %1; "
                                   "DELETE FROM tgduh WHERE uid_tjbomh = %1")
                        .arg(u))
            < 0) {
            w.message = c->lastError();
            return false;
        }
        return true;
    });
    if (!done) {
        if (w.message.isEmpty()) w.message = c->lastError();
        return w;
    }
    w.ok = true;
    w.id = uid;
    return w;
}

JetWrite deleteJetBatch(Connection* c, qint64 uid)
{
    JetWrite w;
    if (!c) return w;
    const bool done = c->inTransaction([&] {
        const QString u = idText(uid);
        // Locked before the lines are read, so the pieces given back are those of the lines that
        // are then deleted, and a second delete of the same batch cannot give them back twice.
        if (!lockBatch(c, uid, w)) return false;
        struct Given {
            qint64 source;
            Decimal than;
        };
        QVector<Given> back;
        // Takes the marka lines that point to a source row; lines with uid_recuid 0 have nowhere
        // to return pieces to.
        if (c->forEachRow(QStringLiteral("SELECT uid_recuid, qty FROM tjboml WHERE uid = %1 AND type = 3 AND uid_recuid <> 0 "
                                         "ORDER BY euid")
                              .arg(u),
                          [&](const RawRow& r) { back.push_back({r.integer(0), r.decimal(1)}); })
            < 0) {
            w.message = c->lastError();
            return false;
        }
        for (const Given& g : back) {
            // A line of no pieces gives nothing back (and would touch no row).
            if (g.than.isZero()) continue;
            const SalesResult s = adjustIssuedPieces(QStringLiteral("tpurl"), g.source, g.than, -1);
            if (!s.ok) {
                w.message = s.error.isEmpty() ? c->lastError() : s.error;
                return false;
            }
        }
        // Must come last, because it deletes the very lines that hold the source and the pieces.
        // If it fails, returning false undoes the pieces already given back.
        const JetWrite d = discardJetBatch(c, uid);
        if (!d.ok) {
            w.gone = d.gone;
            w.message = d.message;
            return false;
        }
        return true;
    });
    if (!done) {
        if (w.message.isEmpty()) w.message = c->lastError();
        return w;
    }
    w.ok = true;
    w.id = uid;
    return w;
}

// Reads the card, scales its jet and jigger lines in memory, then inserts them as new lines of the
// batch in base. Existing lines stay, so filling twice adds the recipe twice. A card without lines
// passes too: the zero checks sit in the loop, and just the page stamps are written.
CardFill fillFromMasterCard(Connection* c, qint64 card, bool lotMode, const BatchTotals& t, const JetBatchLine& base,
                            const JetPageStamp& jet, const JetPageStamp& jig)
{
    CardFill f;
    if (!c) return f;
    Decimal cardThan, cardMeters, cardWeight;
    struct CardLine {
        int type = 1, ptype = 0;
        qint64 chemical = 0;
        Decimal qty, rate;
    };
    QVector<CardLine> lines;
    if (c->forEachRow(QStringLiteral("SELECT than, ameter, weight FROM mjbomh WHERE uid = %1;"
                                     "SELECT type, id_mcprd, qty, rate, ptype FROM mjboml WHERE uid = %1 AND type IN (1, 2) ORDER BY euid")
                          .arg(idText(card)),
                      [&](const RawRow& r) {
                          // Both result sets arrive in this one callback and are told apart by
                          // their width: 3 columns for the card's header, 5 for a line. A change
                          // to either column list must keep the two widths different.
                          if (r.count == 3) {
                              cardThan = r.decimal(0);
                              cardMeters = r.decimal(1);
                              cardWeight = r.decimal(2);
                              return;
                          }
                          lines.push_back({int(r.integer(0)), int(r.integer(4)), r.integer(1), r.decimal(2), r.decimal(3)});
                      })
        < 0) {
        f.message = c->lastError();
        return f;
    }
    // Scale every line first: a card that cannot be scaled writes nothing.
    for (CardLine& l : lines) {
        // Lot mode scales by weight when card and batch both have one, else by meters; otherwise
        // the than decides. Example: 2 units on a card of weight 100 become 3 for a batch of
        // weight 150. The multiplication comes before the division, so rounding to 6 decimals
        // happens once.
        if (lotMode && !cardWeight.isZero() && !t.weight.isZero()) {
            l.qty = ratioRounded(l.qty * t.weight, cardWeight, 6);
        } else if (lotMode) {
            if (cardMeters.isZero()) {
                f.message = zeroCardText();
                return f;
            }
            l.qty = ratioRounded(l.qty * t.meters, cardMeters, 6);
            // Counts the lines that fell back to meters in lot mode, so that the caller can tell
            // the user.
            ++f.meterScaled;
        } else {
            if (cardThan.isZero()) {
                f.message = zeroCardText();
                return f;
            }
            l.qty = ratioRounded(l.qty * t.than, cardThan, 6);
        }
    }
    const BatchKind& kind = batchKind(BatchKindId::JetJigger);
    bool jetLines = false, jigLines = false;
    const bool done = c->inTransaction([&] {
        JetWrite held;
        if (!lockBatch(c, base.uid, held)) {
            f.message = held.message;
            return false;
        }
        for (const CardLine& cl : lines) {
            // The base supplies the batch, date, product and other shared values; the fields set
            // below are those that differ by card line. The euid is cleared because the line is
            // new.
            JetBatchLine l = base;
            l.euid = 0;
            l.type = cl.type;
            l.ptype = cl.ptype;
            l.consumable = cl.chemical;
            l.charge = 0;
            l.qty = cl.qty;
            // The rate is rounded before it is multiplied, so the amount matches the stored rate:
            // 10.333 becomes 10.33, and 3 units cost 30.99, not 31.00.
            l.rate = fillRate(c, cl.chemical, cl.rate).rounded(2);
            l.amt = (l.rate * l.qty).rounded(2);
            const StmtResult built = runStatementProgram(QLatin1String(kind.lineInsert), lineBag(l), kQueryBuilder);
            if (!built.ok()) {
                f.message = built.error;
                return false;
            }
            if (c->insertGetId(built.sqlquery) <= 0) {
                f.message = c->lastError();
                return false;
            }
            ++f.lines;
            (cl.type == jet.type ? jetLines : jigLines) = true;
        }
        // Both pages are stamped, but a page must touch a row only if the fill has put a line on
        // it; a card with jet lines alone may leave the jigger page empty.
        return stampPage(c, base.uid, jet, &f.message, jetLines) && stampPage(c, base.uid, jig, &f.message, jigLines);
    });
    if (!done) {
        if (f.message.isEmpty()) f.message = c->lastError();
        // The lines were rolled back, so the counts gathered on the way must not report them.
        f.lines = 0;
        f.meterScaled = 0;
        return f;
    }
    f.ok = true;
    return f;
}
