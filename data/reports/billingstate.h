#pragma once
// The billing state of a sales challan as of a date E: billed when an invoice took it
// (`uid_buid` not 0) and that invoice is dated on or before E, pending otherwise (including a
// challan billed only after E). One SQL predicate and one C++ test, so that every register
// that reads the state answers alike.
#include <QDate>
#include <QString>

enum class ChallanState { Any, Pending, Billed };

// The state of one header: its `uid_buid` and `bndate` (YYYYMMDD text), as of `asOf`.
bool challanBilled(qint64 uidBuid, const QString& bndate, const QDate& asOf);
// The condition on the header of alias `h` for `state` as of `asOf` ("1 = 1" for Any).
QString challanStateSql(ChallanState state, const QString& h, const QDate& asOf);
