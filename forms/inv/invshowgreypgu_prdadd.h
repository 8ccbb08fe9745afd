#pragma once
// The line of a lot-wise despatch to a process unit: one received lot of the party, product and
// marka ticked in the lot list, its pieces named piece by piece in the issue grid ("Pcs
// Details"), saved with the piece rows and the lot's recounted pieces in one transaction. The
// despatch line entry with its own fields, lists and lot list.
#include "invshowgdprdadd.h"

class invshowgreypgu_prdadd : public invshowgdprdadd {
    Q_OBJECT
public:
    explicit invshowgreypgu_prdadd(QWidget* parent = nullptr);
};

void registerInvshowgreypguPrdadd();
