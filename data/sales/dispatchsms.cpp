/*
 * Turns the facts of one dispatched invoice into message text and stores finished messages as rows
 * of tsmslog. The two text builders share the helpers that trim, cut, round and date the fields,
 * and touch no database. smsNumberOf gives a number whose zero value queueDispatchSms reads as
 * nobody to write to.
 */
#include "dispatchsms.h"
#include "connection.h"
#include "dates.h"
#include "numbers.h"
#include "sqltext.h"
#include "webutil.h"

namespace {

// Trims before cutting, so leading blanks do not use up the n characters; a shorter text comes
// back whole.
QString firstOf(const QString& s, int n) { return s.trimmed().left(n); }

// " Dt." with DD/MM/YY (long) or " Dt. " with DD/MM/YYYY (short); empty without a date.
QString lrDate(const QString& grdt, bool shortFormat)
{
    const QDate d = c8tod(grdt.trimmed());
    // 1 January 1990 counts as no date, like an unreadable one, and the message then goes on
    // without a date part. 5 March 2024 gives " Dt. 05/03/2024" in the short format and "
    // Dt.05/03/24" in the long one.
    if (!d.isValid() || d == QDate(1990, 1, 1)) return {};
    return shortFormat ? QStringLiteral(" Dt. ") + d.toString(QStringLiteral("dd/MM/yyyy"))
                       : QStringLiteral(" Dt.") + d.toString(QStringLiteral("dd/MM/yy"));
}

QString whole(const Decimal& d) { return d.rounded(0).toString(0); }

} // namespace

bool shortSmsFormat(const QString& code, const QString& shortCodes)
{
    const QString c = code.trimmed();
    // A blank code must leave here: it never selects the short format, whatever the list holds.
    if (c.isEmpty()) return false;
    for (const QString& s : shortCodes.split(u',', Qt::SkipEmptyParts))
        if (s.trimmed().compare(c, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString partyDispatchMessage(const DispatchFacts& f, bool shortFormat)
{
    if (shortFormat)
        return QStringLiteral("InvNo. ") + f.bn.trimmed() + QStringLiteral(" of Rs. ") + whole(f.netamt) +
               QStringLiteral(" Qlt: ") + firstOf(rmSpChr(f.quality), 12) + QStringLiteral(", Bales ") + whole(f.nobales) +
               QStringLiteral(" Dispached with Lr. ") + f.grno.trimmed() + lrDate(f.grdt, true) +
               QStringLiteral(" Through: ") + firstOf(rmSpChr(f.transporter), 10);
    const QString t = QStringLiteral("InvNo.") + f.bn.trimmed() + QStringLiteral(" of Rs.") + f.netamt.toString(2) +
                      QStringLiteral(" Qlt:") + firstOf(f.quality, 12) + QStringLiteral(", Bales ") + whole(f.nobales) +
                      QStringLiteral(" Dispached with Lr.") + f.grno.trimmed() + lrDate(f.grdt, false) +
                      QStringLiteral(" Through:") + firstOf(f.transporter, 10) + QStringLiteral(", From.") +
                      firstOf(f.company, 25);
    // The company stands last because the cut takes from the end. Fixed words, date and the fields
    // at full width take 120 characters, so invoice number, amount, bales and L.R. number share 20
    // before the company name is shortened.
    return t.left(140);
}

QString agentDispatchMessage(const DispatchFacts& f, bool shortFormat)
{
    if (shortFormat)
        return QStringLiteral("BN. ") + f.bn.trimmed() + QStringLiteral(" of Rs. ") + whole(f.netamt) + QStringLiteral(" of ") +
               firstOf(f.partyName, 20) + QStringLiteral("Qlt: ") + firstOf(f.quality, 12) + QStringLiteral(", Bales ") +
               whole(f.nobales) + QStringLiteral(",Lr. ") + f.grno.trimmed() + lrDate(f.grdt, true) +
               QStringLiteral(" Through: ") + firstOf(f.transporter, 15);
    const QString t = QStringLiteral("BN.") + f.bn.trimmed() + QStringLiteral(" of Rs.") + f.netamt.toString(2) +
                      QStringLiteral(" of ") + firstOf(f.partyName, 20) + u' ' + firstOf(f.partyCity, 10) +
                      QStringLiteral(" Qlt:") + firstOf(f.quality, 12) + QStringLiteral(", Bales ") + whole(f.nobales) +
                      QStringLiteral(",Lr.") + f.grno.trimmed() + lrDate(f.grdt, false) + QStringLiteral(" TPT:") +
                      firstOf(f.transporter, 15) + QStringLiteral(" :") + firstOf(f.company, 25);
    // Here the full-width fields and fixed words already take 133 characters, which leaves 7 for
    // the numbers before the company name loses its end.
    return t.left(140);
}

Decimal smsNumberOf(const QString& text)
{
    QString digits;
    for (QChar ch : text)
        if (ch.isDigit()) digits += ch;
    // Leading zeros vanish in the number: "098-765" becomes 98765.
    return digits.isEmpty() ? Decimal() : Decimal::fromString(digits);
}

bool queueDispatchSms(int conn, qint64 book, qint64 uid, const QList<QueuedSms>& messages, const QDateTime& at,
                      QString* error)
{
    Connection* c = Connection::get(conn);
    if (!c) return false;
    const QString stamp = at.toString(QStringLiteral("yyyyMMddhhmmss"));
    const bool done = c->inTransaction([&] {
        for (const QueuedSms& m : messages) {
            if (m.number.isZero()) continue;
            // One arg call fills all five places in a single pass, so a "%1" inside a message text
            // stays as typed.
            const QString sql = QStringLiteral("insert into tsmslog (id_mbook, uid, smstype, smsno, msg, longmsg, datetime) "
                                               "values (%1, %2, 1, %3, '', %4, %5)")
                                    .arg(tin(book), tin(uid), tin(m.number), sqlq(m.text.trimmed()), sqlq(stamp));
            if (c->exec(sql) < 0) return false;
        }
        return true;
    });
    if (!done && error) *error = c->lastError();
    return done;
}
