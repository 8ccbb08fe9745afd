#pragma once
// The gaps in a process unit's unit challan numbers and batch card numbers within the working
// financial year, over every branch.
#include "missingnumbers.h"

// The batch headers of a unit of type `utype`: farmatex, mercerise, else jet and jigger dyeing.
QString batchTableOf(qint64 utype);
MissingMember missingUnitChallanMember();
MissingMember missingBatchMember();
void registerMissingUnitScreens();
