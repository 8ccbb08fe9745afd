// Rows of the masters that every company-year holds before its first sign-in: the head-office
// branch, the states with their GST codes and the journal book.
#include "connection.h"
#include "context.h"
#include "seed.h"
#include "sqltext.h"

namespace {

struct State {
    const char* code;
    const char* name;
};

const State kStates[] = {
    {"01", "JAMMU AND KASHMIR"}, {"02", "HIMACHAL PRADESH"}, {"03", "PUNJAB"}, {"04", "CHANDIGARH"},
    {"05", "UTTARAKHAND"}, {"06", "HARYANA"}, {"07", "DELHI"}, {"08", "RAJASTHAN"}, {"09", "UTTAR PRADESH"},
    {"10", "BIHAR"}, {"11", "SIKKIM"}, {"12", "ARUNACHAL PRADESH"}, {"13", "NAGALAND"}, {"14", "MANIPUR"},
    {"15", "MIZORAM"}, {"16", "TRIPURA"}, {"17", "MEGHALAYA"}, {"18", "ASSAM"}, {"19", "WEST BENGAL"},
    {"20", "JHARKHAND"}, {"21", "ODISHA"}, {"22", "CHHATTISGARH"}, {"23", "MADHYA PRADESH"}, {"24", "GUJARAT"},
    {"25", "DAMAN AND DIU"}, {"26", "DADRA AND NAGAR HAVELI AND DAMAN AND DIU"}, {"27", "MAHARASHTRA"},
    {"28", "ANDHRA PRADESH (BEFORE DIVISION)"}, {"29", "KARNATAKA"}, {"30", "GOA"}, {"31", "LAKSHADWEEP"},
    {"32", "KERALA"}, {"33", "TAMIL NADU"}, {"34", "PUDUCHERRY"}, {"35", "ANDAMAN AND NICOBAR ISLANDS"},
    {"36", "TELANGANA"}, {"37", "ANDHRA PRADESH"}, {"38", "LADAKH"}, {"97", "OTHER TERRITORY"},
};

} // namespace

SeedRun seedMasters()
{
    SeedRun run;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return run;
    run.snapshotRead = true;
    auto step = [&](const QString& sql) {
        const qint64 before = run.failed;
        if (c->exec(sql) < 0) ++run.failed;
        else run.inserted += int(c->affectedRows() > 0 ? c->affectedRows() : 0);
        return run.failed == before;
    };
    // The head office keeps id 0: the server would give an explicit 0 the next auto-increment
    // value unless told otherwise for that one insert.
    if (c->exec(QStringLiteral("SET @zav_mode = @@SESSION.sql_mode; "
                               "SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_AUTO_VALUE_ON_ZERO')")) < 0) {
        ++run.failed;
    } else {
        step(QStringLiteral("INSERT INTO mbrnch (id, name, id_under) SELECT 0, 'HEAD OFFICE', 0 FROM DUAL "
                            "WHERE NOT EXISTS (SELECT 1 FROM mbrnch WHERE id = 0)"));
        if (c->exec(QStringLiteral("SET SESSION sql_mode = @zav_mode")) < 0) ++run.failed;
    }
    for (const State& s : kStates) {
        const QString code = sqlq(QString::fromLatin1(s.code));
        step(QStringLiteral("INSERT INTO mstates (name, tincode) SELECT %1, %2 FROM DUAL "
                            "WHERE NOT EXISTS (SELECT 1 FROM mstates WHERE tincode = %2)")
                 .arg(sqlq(QString::fromLatin1(s.name)), code));
    }
    // The journal vouchers need one journal book; the book master makes none.
    step(QStringLiteral("INSERT INTO mbook (type, book, name) SELECT 'J', 'J01', 'JOURNAL' FROM DUAL "
                        "WHERE NOT EXISTS (SELECT 1 FROM mbook WHERE type = 'J')"));
    return run;
}
