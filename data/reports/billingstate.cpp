#include "billingstate.h"
#include "dates.h"
#include "sqltext.h"

bool challanBilled(qint64 uidBuid, const QString& bndate, const QDate& asOf)
{
    // Compared as the server compares its texts: YYYYMMDD in order is the date in order.
    return uidBuid != 0 && bndate.trimmed() <= dtos(asOf);
}

QString challanStateSql(ChallanState state, const QString& h, const QDate& asOf)
{
    const QString billed = QStringLiteral("(IFNULL(%1.uid_buid, 0) <> 0 AND IFNULL(%1.bndate, '') <= %2)").arg(h, sqlq(dtos(asOf)));
    switch (state) {
    case ChallanState::Billed: return billed;
    case ChallanState::Pending: return QStringLiteral("NOT ") + billed;
    case ChallanState::Any: break;
    }
    return QStringLiteral("1 = 1");
}
