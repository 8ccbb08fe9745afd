#pragma once
// Web, file and office procedures of the shared library: requests to the GST tool service and
// the update service, downloads, ZIP folders, the backup folder, printing HTML letters, the
// database service's state, and texts cleaned for URLs, HTML and file names. None keeps state
// and none shows a message: the result text tells the caller what happened.
#include <QString>

// ---- Web requests -------------------------------------------------------------------------
// Distance between two PIN codes from the GST tool service (GET, retried once). The reply
// unchanged; "Error in loading" when both tries fail; a reply holding ERROR when a PIN code
// is not six digits or no service address is set.
QString GetKms(const QString& pinFrom, const QString& pinTo);
// POST with an empty body; the reply body, "No Url Found" for an empty URL.
QString OpenWebPage(const QString& url);
// GET through the second client; the reply, "No Url Found" for an empty URL.
QString OpenWebPage_OLD(const QString& url);
// GET into a file (replaced); every failure is swallowed and nothing is written.
QString GetUrlFile(const QString& url, const QString& fileName);
// GET into a file: "File <name> Downloaded..", "Error in content" when it could not be
// written; when nothing came or the status is no success, nothing is written and the text is
// "<status> : " and the start of the reply.
QString GetZipfile(const QString& fileName, const QString& url);
// Update list from the update service (multipart field "code"); empty when written, "Error in
// content" or "Error in loading" (with the status when the service answered no success, and
// then nothing is written).
QString GetZipAppUpd(const QString& fileName, const QString& code);

// ---- Files ------------------------------------------------------------------------------
// SHA-256 of a file in lower-case hexadecimal; empty when it cannot be read.
QString sha256File(const QString& path);
// Unpacks every entry of a ZIP file into `folder`. Entries whose names hold "..", begin at a
// root or a drive, or that are links, make the whole file refused and nothing is unpacked.
// With `expectedSha256`, the file is first checked against it (a download meant to be run or
// unpacked for running must pass one). False, with the reason, on any refusal or failure.
bool unzip(const QString& zipFile, const QString& folder, const QString& expectedSha256 = {},
           QString* error = nullptr);
// Deletes the files of zavbackup/ in the program folder (not subfolders, not dot names).
void bkpfolderdel();

// ---- Documents and the service list ---------------------------------------------------------
// Prints an HTML file on the page of word_pg_size/word_pg_orient with margins of 18 points,
// or shows it in print preview with `view`. Nothing happens for a missing file.
void openHtmlinWrod(const QString& htmlFile, bool view);
// "No" when no database service is found; otherwise "state,status" of it: from systemctl where
// the system runs one, otherwise from the private server's script (scripts/server status).
QString checkService();

// ---- Texts --------------------------------------------------------------------------------
// Percent-encoding of a URL query value: A-Z a-z 0-9 - . _ ~ stay, every other byte of the
// UTF-8 text is % and two upper-case hex digits (a blank %20), at every length.
QString urlencode(const QString& text);
// Numeric character references &#N; (one to three digits) replaced by their characters.
QString htmlDecode(const QString& text);
// Text for SMS texts and file names (see the two variants' rules in webutil.cpp).
QString rmSpChr(const QString& text);
QString rmSpChrKeepComma(const QString& text);

// ---- Programs -----------------------------------------------------------------------------
// Starts the desktop's calculator found on the path (no arguments). When none is found shows
// "No application association", when it cannot start "Failure to load application" (warning
// icon, title "Error").
void runcalc();
