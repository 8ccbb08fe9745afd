#pragma once
// The seeding lists of the settings registry, kept as data: one line a setting, read by the one
// seeding mechanism (seed.h). Each line:
//   name     MVAR, the setting's name
//   group    the caption's group prefix; the stored SETUP is group, a colon and the caption
//   caption  ("{gsthost}" stands for the GST tool service's host name)
//   type     YesNo, Date, Text, Number, Account
//   sets     current values the entry sets before it inserts, blank-separated:
//            L<n> (LVALUE), N<n> (NVALUE), C (CVALUE empty) or C=<text> (last, to the end);
//            R: an existing row gets this caption and help text again at every run
//   reset    current values reset after the entry, inserted or not, in the same form
//   help     DESC; empty: the caption
// An entry whose sets do not name its own type's value takes the current one (carry-over), so
// order matters: the lists run top to bottom.
#include <span>

namespace seed {

enum Type : int { YesNo = 1, Date = 2, Text = 3, Number = 4, Account = 5 };

struct Entry {
    const char* name;
    const char* group;
    const char* caption;
    Type type;
    const char* sets;
    const char* reset;
    const char* help;
};

struct List {
    const char* name;
    std::span<const Entry> entries;
};

// The full list of a company of software base 1 (Textile).
const List& fullList();
// The list of a trading company (software base 2, General-FMCG-Auto).
const List& tradeList();
// The list that companies of both bases receive.
const List& commonList();

} // namespace seed
