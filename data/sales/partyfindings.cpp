/*
 * Tests a party's PAN and GSTIN and turns the findings into display text. The PAN result stands
 * apart; the GSTIN goes from length to state code to the state of the party's city in the
 * database. Two character tests come last and replace an earlier finding. The line functions work
 * from finished findings and query nothing.
 */
#include "partyfindings.h"
#include "connection.h"
#include "numbers.h"
#include "sqltext.h"

#include <QVariant>

namespace {

bool panKindOk(QChar c)
{
    const QChar u = c.toUpper();
    return u == u'P' || u == u'H' || u == u'F' || u == u'C';
}

} // namespace

PartyFindings partyFindings(int conn, const QString& pan, const QString& gstinIn, const QString& city)
{
    PartyFindings f;
    const QString p = pan.trimmed();
    // The size test must come first: at(3) needs a fourth character.
    f.panError = p.size() < 4 || !panKindOk(p.at(3));

    const QString g = gstinIn.trimmed();
    if (g.size() <= 10) {
        f.gstin = GstinFinding::Unregistered;
        return f;
    }
    // Past this return g has at least 15 characters, which the reads at 5 and 13 rely on.
    if (g.size() <= 14) {
        f.gstin = GstinFinding::NotProper;
        return f;
    }
    bool isNum = false;
    const int state = g.left(2).toInt(&isNum);
    if (!isNum || state < 1 || state > kLastGstStateCode) {
        f.gstin = GstinFinding::BadStateCode;
    } else if (Connection* c = Connection::get(conn)) {
        const QVariant stateId = c->scalar(QStringLiteral("select id_mstates from marea where trim(name) = %1 limit 1")
                                               .arg(sqlq(city.trimmed())));
        if (!stateId.isValid() || stateId.isNull()) {
            f.gstin = GstinFinding::CityNotFound;
        } else if (stateId.toLongLong() == 0) {
            f.gstin = GstinFinding::CityWithoutState;
        } else {
            const QString code = c->scalar(QStringLiteral("select tincode from mstates where id = %1")
                                              .arg(tin(stateId.toLongLong())))
                                    .toString()
                                    .trimmed();
            // Compared as text, so "7" does not match "07". A state row that is missing gives an
            // empty code, which is a mismatch too.
            if (code != g.left(2)) f.gstin = GstinFinding::StateMismatch;
        }
    } else {
        f.gstin = GstinFinding::CityNotFound;
    }
    // The PAN follows the two state digits, so its fourth character is at 2 + 3 = 5. This runs
    // even after a state or city failure.
    if (!panKindOk(g.at(5))) f.gstin = GstinFinding::BadFormat;
    if (g.at(13).toUpper() != u'Z') f.gstin = GstinFinding::BadFormat;
    return f;
}

QString panLine(const QString& pan, const PartyFindings& f)
{
    // Only a faulty PAN is trimmed; a good one is returned as it came.
    return f.panError ? pan.trimmed() + QStringLiteral(",err") : pan;
}

QString gstinLine(const QString& gstin, const PartyFindings& f)
{
    const QString start = QStringLiteral("GSTIN: ") + gstin.trimmed();
    switch (f.gstin) {
    case GstinFinding::Ok: return start;
    case GstinFinding::Unregistered: return start + QStringLiteral(" PARTY IS UN-REGISTERED");
    case GstinFinding::NotProper: return start + QStringLiteral(" of party is not proper");
    case GstinFinding::BadStateCode: return start + QStringLiteral(" : error in state code ");
    case GstinFinding::CityNotFound: return start + QStringLiteral(" code and city master is not matched");
    case GstinFinding::CityWithoutState: return start + QStringLiteral(" error in city master no state selected");
    case GstinFinding::StateMismatch: return start + QStringLiteral(" State code and city master state code not matched");
    case GstinFinding::BadFormat: return start + QStringLiteral(" is not in proper format");
    }
    return start;
}
