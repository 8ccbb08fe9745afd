#pragma once
// The checks of a party's PAN and GSTIN that the voucher screens show beside the party: one
// function finds them as codes, each screen renders them in its own words.
#include <QString>

// State codes of a GSTIN: 1 to 38 (Ladakh).
inline constexpr int kLastGstStateCode = 38;

enum class GstinFinding {
    Ok,
    Unregistered,       // 10 characters or fewer
    NotProper,          // 11 to 14 characters
    BadStateCode,       // the first two characters are no state code
    CityNotFound,       // the party's city is not in the city master
    CityWithoutState,   // the city has no state
    StateMismatch,      // the city's state has another GST code
    BadFormat,          // the sixth character is not P, H, F or C, or the fourteenth not Z
};

struct PartyFindings {
    bool panError = false;      // the PAN's fourth character is not P, H, F or C (empty too)
    GstinFinding gstin = GstinFinding::Ok;  // the last failure found
};

// Checks `pan` and `gstin`, looking the party's `city` up in marea and its state in mstates on
// connection `conn`. A failed read counts as no row.
PartyFindings partyFindings(int conn, const QString& pan, const QString& gstin, const QString& city);

// The list's words: the PAN label, and the GSTIN line ("GSTIN: " and the GSTIN, then the words
// of the finding).
QString panLine(const QString& pan, const PartyFindings& f);
QString gstinLine(const QString& gstin, const PartyFindings& f);
