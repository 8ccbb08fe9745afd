#pragma once
// Posting of one TDS challan (tdsh with its lines tdsl) as a voucher of the first book coded TDS:
// its earlier ledger and bill-wise rows are replaced. Per challan-wise ("C") supplier each line's
// TDS less interest and penalties is debited to the supplier (tdspost), their sum credited to the
// TDS account of its nature, the interest and penalties credited there too and debited in one
// sum to the interest account (setting cdintrp); a contra line moves its credit amount from the
// contra account to the supplier whatever the post type.
#include <QtGlobal>

// Re-posts challan `uid21` in one transaction (a savepoint inside the caller's): a refused row
// keeps the challan's old rows and is shown. True when posted (a challan without lines posts
// nothing); false after a failure.
bool tdspost2(qint64 uid21);
