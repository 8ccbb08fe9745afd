#pragma once
// The text-mode sticker program `sticker`: one address sticker per row of the current local
// result set, from its first row, as plain text with the codes of an ESC/P dot-matrix printer,
// through the dot-matrix output (dmpout.prn, then the raw printer queue or the text viewer).
// It reads only the columns that every caller's set has: name, add1, add2, add3, city, disct,
// pin and courier; a column the set lacks counts as blank. The address-sticker screen runs it
// over its selected stickers, the account list over a one-row set of one account:
//
//     selealia("masselected");    // the set, placed on its first row
//     sticker();
//
// A sticker is kStickerLines lines of at most kStickerWidth characters, so a run of labels on
// continuous stock stays in step: the name in bold, the address lines that are not blank, the
// city with its PIN, the district where it is not the city, and the courier.
#include <QByteArray>

class ResultSet;

inline constexpr int kStickerLines = 9;
inline constexpr int kStickerWidth = 40;

// The printer bytes of the stickers of every row of `rows` (nothing for none).
QByteArray stickerText(ResultSet* rows);
// Prints the current result set's stickers (or, with `view`, shows them). False when there is
// no current set or no row, or the output failed (told to the user).
bool sticker(bool view = false);
