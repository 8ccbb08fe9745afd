#pragma once
// GSTIN checks and the requests to the GST tool service. The service's addresses and the
// GSTR-2A account are settings of the installation (installcfg: [gst] host, gstr2a_url,
// gstr2a_user, gstr2a_password); the company's id there is the setting ZAVALTID.
#include <QString>

// ---- Offline GSTIN test -------------------------------------------------------------------
// "OK:GSTIN" or "Wrong GSTIN". Exactly 15 characters are needed; a state code above 44 (the
// special codes) passes without the pattern and check-character tests.
QString ValidateGstin(const QString& gstin);
// Length 15, state code 01 to 38, letters, digits, letter, any, "Z"/"z", any.
bool CheckGstinPattern(const QString& gstin);
// True when some character is not a letter A-Z/a-z (an error was found).
bool CheckAlpha(const QString& text);
// True when some character is not a digit (an error was found).
bool CheckNum(const QString& text);
// The 14 characters in capitals followed by their check character (Luhn mod 36); without the
// check character when one of them is outside 0-9 A-Z.
QString CheckErrorPoint(const QString& first14);

// ---- Requests -----------------------------------------------------------------------------
// A request's outcome: `ok` when a reply came (whatever its HTTP status), with its text;
// otherwise `error` says why (never the account's keys).
struct GstReply {
    bool ok = false;
    QString text;
    QString error;
};

GstReply SearchGSTIN(const QString& gstin);

// A taxpayer found by SearchGSTIN: the reply "DATA=" and 13 or more comma-separated fields (the
// part up to a further "="), carriage returns removed from the fourth field on.
struct GstTaxpayer {
    bool ok = false;            // the reply held a taxpayer
    QString constitution, regDate, status, address1, address2, regType, legalName, gstin, tradeName,
        stateCode, pin, active;  // regDate as the service sends it (day/month/year)
    // The seven lines of the account's GST details, each ended by a carriage return; the
    // registration date as server date text (eight blanks when the reply's is no date).
    QString detailsText() const;
};
GstTaxpayer parseTaxpayer(const QString& reply);

struct GstSearch {
    QString result;         // "OK:#<data>", "Error", or the reply unchanged
    QString consbuss1, regdate1, status1, stjud1, taxtype1, legalname1, candate1, gstin1;
};
// A data part of other than 8 fields gives "Error" and no values.
GstSearch GSTSrchReturn(const QString& reply);
// The older search; "ERROR" when both tries fail.
QString SearchGSTIN_old(const QString& gstin);
// E-way bill JSON upload; a failure shows "Internet or Connectivity error" and its reason and
// gives an empty text.
QString sendEwayJson(const QString& jsonFile);
GstReply sendEwayJsonPDF(const QString& jsonFile);
GstReply sendGst2Afile(const QString& zipFile);

// "MMYYYY" of month n (1 April .. 12 March) of GST year y (0: 2000-2001, else ctx().gstyear[y-1]).
QString GstPeriod(int n, int y);
