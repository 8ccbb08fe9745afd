/*
 * Gives the base its own configuration name and fills stamp and fold through the completeLine
 * hook; without a stamp list the stamp is 0.
 */
#include "invshowprdsipadd_stamp.h"

#include "dropdownlst.h"
#include "invshowprdadd_stamp.h"
#include "lookups.h"

invshowprdsipadd_stamp::invshowprdsipadd_stamp(QWidget* parent)
    : invshowprdsipadd(sipConfig(QStringLiteral("invshowprdsipadd_stamp")), parent)
{
}

void invshowprdsipadd_stamp::completeLine(OrderLine& l) const
{
    l.stamp = stamp() ? listId(stamp()) : 0;
    l.fold = stampFold(productValue("islessmtr"), productValue("lessmtr"));
}
