#pragma once
// The working context the sales voucher entry's tests share: branch 1 of the year 2024-25,
// debtors in schedule 1 and creditors in 2, user 000002, the program folder `progdir`, an
// empty hand-over record and no settings.
#include "context.h"
#include "handover.h"
#include "registry.h"
#include "schedules.h"

inline void setEntryContext(const QString& progdir)
{
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    ctx().busstype = 1;
    ctx().debsch = u',' + scheduleKey(1);
    ctx().crdsch = u',' + scheduleKey(2);
    ctx().usercd = QStringLiteral("000002");
    ctx().progdir = progdir;
    handover() = HandOver();
    clearSettings();
}
