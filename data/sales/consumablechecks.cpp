/*
 * Decides whether a consumables bill may be saved by running a fixed table of checks and stopping
 * at the first that refuses. A check applies to the subtypes it names, or to every subtype when it
 * names none. It passes with an empty optional, refuses outright, or asks the user and refuses on
 * No. Those on credit, TDS and references read the company data; the others look only at the
 * input. Nothing is written here.
 */
#include "consumablechecks.h"
#include "bookrecord.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "sqltext.h"

#include <QStringList>

namespace {

const QString kLocked = QStringLiteral("Party Locked !!!\nTransaction not aceptable, \nplease contact administrator ");

using Outcome = std::optional<Refusal>;

// run returns an empty optional for a pass. The lambdas capture nothing, which lets them sit in
// the table as plain function pointers, so whatever a check needs has to come through conn or the
// input.
struct Check {
    const char* name;
    const char* subtypes;       // blank-separated; empty: every subtype
    Outcome (*run)(int conn, const ConsumablesCheckInput& in);
};

// A handler given in the input answers instead of the message box, so the checks can run without a
// screen. True means go on.
bool ask(const ConsumablesCheckInput& in, const QString& text, const QString& title, AskIcon icon)
{
    if (in.ask) return in.ask(text, title, icon);
    return msg::confirm(text, title, true, icon == AskIcon::Stop ? msg::Icon::Error : msg::Icon::Question);
}

// A question whose No refuses with the box shown.
Outcome question(const ConsumablesCheckInput& in, const QString& text, const QString& title, AskIcon icon, EntryFocus focus)
{
    if (ask(in, text, title, icon)) return std::nullopt;
    return Refusal{text, focus, true};
}

// The stored bill that the credit figures are asked to leave out while it is edited; 0 when the
// bill is new or has no uid.
qint64 leaveUid(const ConsumablesCheckInput& in) { return in.isNew || in.uid <= 0 ? 0 : in.uid; }

// The order decides which message the user sees first. Party and date are tested before the credit
// checks, which use both. SLI meets eight of these, from the sales lock to the credit amount; PIC
// meets seven, the five common ones and then the purchase lock and the reference.
const Check kChecks[] = {
    {"sales lock", "SLI",
     [](int, const ConsumablesCheckInput& in) -> Outcome { return in.party.lock ? Outcome(Refusal{kLocked}) : std::nullopt; }},
    {"book lock", "",
     [](int, const ConsumablesCheckInput& in) -> Outcome {
         // The lock date itself is closed: locked up to 31 March, a bill of 31 March is refused
         // and one of 1 April passes. A blank bill date passes here and is refused by the date
         // check further down.
         if (in.lockDate.isValid() && in.date.isValid() && in.date <= in.lockDate)
             return Refusal{book::lockRefusal(QStringLiteral("Book is Locked upto "), in.bookName, in.lockDate)};
         return std::nullopt;
     }},
    {"party", "",
     [](int, const ConsumablesCheckInput& in) -> Outcome {
         if (in.party.id == 0) return Refusal{QStringLiteral("Error in party name please check"), EntryFocus::Party};
         return std::nullopt;
     }},
    {"account", "",
     [](int, const ConsumablesCheckInput& in) -> Outcome {
         // The second account is required only where the input says it is asked for.
         if (in.askDbAc && in.account == 0) return Refusal{QStringLiteral("Error in Debit A/c, please check"), EntryFocus::SecondAccount};
         return std::nullopt;
     }},
    {"agent", "",
     [](int, const ConsumablesCheckInput& in) -> Outcome {
         if (in.agent == 0) return Refusal{QStringLiteral("Error in agent/sales man name please check"), EntryFocus::Agent};
         return std::nullopt;
     }},
    {"date", "",
     [](int, const ConsumablesCheckInput& in) -> Outcome {
         if (!in.date.isValid()) return Refusal{QStringLiteral("Blank Date Not Allowed"), EntryFocus::Date};
         return std::nullopt;
     }},
    {"credit days", "SLI",
     [](int conn, const ConsumablesCheckInput& in) -> Outcome {
         const ConsumablesParty& p = in.party;
         // The day limit works only when switched on (1) and not zero, so zero days means no limit
         // rather than no credit.
         if (p.limitinday != 1 || p.limitdays == 0) return std::nullopt;
         // Reaching the limit is still allowed: with 30 days, an oldest open bill of 30 days
         // passes and one of 31 raises the question.
         if (oldestOpenBillAge(conn, p.id, in.date, leaveUid(in), in.book) <= p.limitdays) return std::nullopt;
         return question(in, QStringLiteral("Party Limit of Credit Days %1 Exceed").arg(p.limitdays), msg::kError, AskIcon::Question,
                         EntryFocus::Party);
     }},
    {"credit amount", "SLI",
     [](int conn, const ConsumablesCheckInput& in) -> Outcome {
         const ConsumablesParty& p = in.party;
         if (!p.lmtvalid || p.crlimit.isZero()) return std::nullopt;
         // Both sides are rounded to two decimals so that a stray fraction does not trip the
         // limit: against 50000.00, a balance of 50000.004 passes and 50000.01 asks.
         if (partyBalance(conn, p.id, in.date, leaveUid(in), in.book).rounded(2) <= p.crlimit.rounded(2)) return std::nullopt;
         return question(in, QStringLiteral("Party Limit of Rs.%1 Exceed").arg(p.crlimit.toString(2)), msg::kError, AskIcon::Question,
                         EntryFocus::Party);
     }},
    {"TDS set-up", "PUR",
     [](int conn, const ConsumablesCheckInput& in) -> Outcome {
         if (!in.party.tdsalert) return std::nullopt;
         Connection* c = Connection::get(conn);
         if (!c) return Refusal{QStringLiteral("no company connection")};
         const QVariant set = c->scalar(QStringLiteral("SELECT 1 FROM mastds WHERE id_mas = %1 LIMIT 1").arg(idText(in.party.id)));
         // An invalid value means either no set-up row or a failed read. The error text separates
         // them, so a failed read refuses the save instead of asking the user about a missing
         // set-up.
         if (!set.isValid() && !c->lastError().isEmpty()) return Refusal{c->lastError()};
         if (set.isValid()) return std::nullopt;
         return question(in,
                         QStringLiteral("Please Check, This A/c is not added in TDS Setup\nand schedule of this party is tds libiality "
                                        "\nwant to continue.."),
                         kAlertTitle, AskIcon::Stop, EntryFocus::Date);
     }},
    {"purchase lock", "PUR PIC",
     [](int, const ConsumablesCheckInput& in) -> Outcome { return in.party.plock ? Outcome(Refusal{kLocked}) : std::nullopt; }},
    {"reference", "PUR PIC",
     [](int conn, const ConsumablesCheckInput& in) -> Outcome {
         // Only a new bill is tested; a stored one would find its own reference, as the query
         // excludes no uid.
         if (!in.isNew) return std::nullopt;
         Connection* c = Connection::get(conn);
         if (!c) return Refusal{QStringLiteral("no company connection")};
         const QString table = in.subtype == u"PIC" ? QStringLiteral("topch") : QStringLiteral("toprh");
         // The same reference counts as used only for the same party and book within the working
         // year; another book or year may repeat it. Both sides are trimmed before comparing.
         const QVariant hit = c->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id_mas = %2 AND id_mbook = %3 AND date BETWEEN %4 AND %5 "
                                                       "AND TRIM(bn) = %6 LIMIT 1")
                                            .arg(table, idText(in.party.id), idText(in.book), sqlq(dtos(ctx().dtbegfyr)),
                                                 sqlq(dtos(ctx().dtendfyr)), sqlq(in.reference.trimmed())));
         if (!hit.isValid() && !c->lastError().isEmpty()) return Refusal{c->lastError()};
         if (!hit.isValid()) return std::nullopt;
         return question(in, QStringLiteral("Please Check, This Bill/Voucher No Already Exist\nWant to Continue.."), msg::kError,
                         AskIcon::Stop, EntryFocus::Date);
     }},
};

} // namespace

std::optional<Refusal> consumablesSaveChecks(int conn, const ConsumablesCheckInput& in)
{
    // Brought to the form used in the table, so " sli" still meets the SLI checks.
    const QString sub = in.subtype.trimmed().toUpper();
    for (const Check& k : kChecks) {
        const QStringList subs = QString::fromLatin1(k.subtypes).split(u' ', Qt::SkipEmptyParts);
        if (!subs.isEmpty() && !subs.contains(sub)) continue;
        // The first refusal ends the run, so later checks neither query nor ask.
        if (Outcome r = k.run(conn, in)) return r;
    }
    return std::nullopt;
}
