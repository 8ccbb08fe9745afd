#pragma once
// The printed layouts of the multi-firm outstanding screen over its shown lines (OUTPUT) and
// combined dues (OsResult): the summary print, Style 1 with the firm columns and interest,
// Style 2 with the firm before each bill number, and the dot-matrix Style 1 (duedmp). A party
// is one name and city across the firms; the pages have a left margin of 0.40 inch.
#include "dueprint.h"

// What the multi-firm prints read beyond the lines: the combined dues (phones, SMS and folio
// numbers of the parties, the agents' and agent groups' phones).
struct MixPrintFacts {
    DuePrintFacts due;          // the entry's name and city are the chosen ones
    QVector<MixRow> rows;       // OsResult
};

// The layout of the Print button: summary, dot-matrix Style 1, Style 1, Style 2 (no special rate).
DueLayout mixDueLayout(const DueOptions& o, bool dotMatrix);
// The party's first combined row (trimmed name and city equal) that `fits`; null when none.
const MixRow* mixPartyRow(const QVector<MixRow>& rows, const DueLine& party,
                          const std::function<bool(const MixRow&)>& fits = {});
// The chosen entry with the phones of its agent or agent group, from the first combined row of
// that agent (name and city equal) or agent group.
DueEntry mixChosenEntry(const MixPrintFacts& f);

bool cmdsumm(const MixPrintFacts& f);
bool cmdstyle1(const MixPrintFacts& f);
bool cmdstyle2(const MixPrintFacts& f);
// The layout's print; false for one this screen does not print.
bool printMixDues(DueLayout layout, const MixPrintFacts& f);
