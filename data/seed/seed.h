#pragma once
// The seeding mechanism of the settings registry: runs one seeding list (seedlists.h) against
// psetup of the company connection, inserting the rows it lacks with the list's values and
// refreshing the caption and help text of the entries marked for it. No entry ever changes a
// stored value or type.
#include "seedlists.h"
#include <QString>

struct SeedRun {
    bool snapshotRead = false;   // false: psetup could not be read and nothing was inserted
    int inserted = 0;
    int refreshed = 0;
    int failed = 0;              // statements the server refused; the next run retries them
    bool ok() const { return snapshotRead && failed == 0; }
};

// Runs one list.
SeedRun runSeedList(const seed::List& list);

// The three lists by their procedure names.
SeedRun checksetup();          // full list
SeedRun checksetup_trade();    // trading list
SeedRun checksetup_common();   // common list

// Seeds a company-year database by its software base (company.softmode): base 2 the trading
// and the common list, any other base the full and the common list. Returns the two runs
// added together.
SeedRun seedCompanySettings(int softmode);

// The rows of the masters a company-year holds from the start: the head-office branch (id 0,
// "HEAD OFFICE", under itself) and the states with their GST codes 01 to 38 and 97. Inserts only
// what is missing; run after seedCompanySettings.
SeedRun seedMasters();

// The host name of the GST tool service that completes the caption of ZAVALTID (installation
// setting; ZAV_GST_TOOL_HOST, else a plain description).
QString gstToolHost();
void setGstToolHost(const QString& host);
