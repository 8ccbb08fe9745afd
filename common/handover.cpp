#include "handover.h"

HandOver& handover()
{
    static HandOver h;
    return h;
}

bool HandOver::set(const QString& field, const QVariant& value)
{
    const QString f = field.trimmed().toLower();
    if (f == u"menuid1") menuid1 = value.toString();
    else if (f == u"bk1") bk1 = value.toString();
    else if (f == u"bksub") bksub = value.toString();
    else if (f == u"bkcode21") bkcode21 = value.toString();
    else if (f == u"autogen21") autogen21 = value.toInt();
    else if (f == u"rcvbl21") rcvbl21 = value.toBool();
    else if (f == u"istb1") istb1 = value.toBool();
    else if (f == u"lsch1") lsch1 = value.toString();
    else if (f == u"rsch1") rsch1 = value.toString();
    else if (f == u"asch21") asch21 = value.toInt();
    else if (f == u"grp21") grp21 = value.toString();
    else if (f == u"addmode21") addmode21 = value.toBool();
    else if (f == u"ucode21") ucode21 = value.toString();
    else if (f == u"runmode") runmode = value.toString();
    else if (f == u"uname21") uname21 = value.toString();
    else return false;
    return true;
}

QVariantMap HandOver::toMap() const
{
    return {
        {QStringLiteral("menuid1"), menuid1}, {QStringLiteral("bk1"), bk1},
        {QStringLiteral("bksub"), bksub}, {QStringLiteral("bkcode21"), bkcode21},
        {QStringLiteral("autogen21"), autogen21}, {QStringLiteral("rcvbl21"), rcvbl21},
        {QStringLiteral("istb1"), istb1}, {QStringLiteral("lsch1"), lsch1},
        {QStringLiteral("rsch1"), rsch1}, {QStringLiteral("asch21"), asch21},
        {QStringLiteral("grp21"), grp21}, {QStringLiteral("addmode21"), addmode21},
        {QStringLiteral("ucode21"), ucode21}, {QStringLiteral("runmode"), runmode},
        {QStringLiteral("uname21"), uname21},
    };
}
