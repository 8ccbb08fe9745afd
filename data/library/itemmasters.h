#pragma once
// Procedures of the item masters that go beyond a list and an entry screen: the uses of a
// contractor or a unit found through the catalogue, the fixed choice lists shown sorted but
// stored by position, colour codes, and the generation of a range of colour numbers.
#include "decimal.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// One use of a master row: a table whose column names the row, and the words of the refusal
// ("This Entry Link with " + count + " " + words).
struct ItemLink {
    QString table;
    QString column;
    QString words;
};
// Every catalogue table (in catalogue order) with a column of that name, worded by the table's
// description: the uses of a contractor ("id_mcont") or a unit ("id_munit").
QVector<ItemLink> catalogueLinks(const QString& column);

// A fixed list shown in alphabetical order whose choice is stored as its place in the list
// itself (1-based): the unit kinds, the process types.
struct PositionedChoice {
    QString name;
    int position = 0;
};
QVector<PositionedChoice> sortedChoices(const QStringList& list);
// The choice list of a comma list such as ctx().unitlist or ctx().proclist.
QVector<PositionedChoice> sortedChoices(const QString& commaList);

// A stored colour code "r,g,b": fewer than three parts is white.
struct StoredRgb {
    int red = 255, green = 255, blue = 255;
};
StoredRgb colourOfCode(const QString& code);
QString colourCode(const StoredRgb& c);   // "255,0,128"

// SQL ordering key of a colour name: its leading digits as a number, 0 without any
// ("12A" orders as 12, "RED" as 0). `column` is a column reference of the caller.
QString colourOrderKey(const QString& column);

// Inserts the colour numbers from..to of chart `chart`, with empty shade and colour code, in
// one server transaction of multi-row inserts. `goOn(done, total)` is asked before each insert;
// false cancels and rolls everything back. A refused insert rolls back too; its server text is
// in `error`.
enum class ColourRun { Done, Cancelled, Failed };
ColourRun generateColours(qint64 chart, int from, int to, const std::function<bool(int, int)>& goOn,
                          QString* error = nullptr);
// Rows per insert statement of the generation.
inline constexpr int kColoursPerInsert = 25;

// The bulk water cess of the product master ("mprd") or the marka master ("mmarka"): every row
// whose price is on meters or fold (M, F) takes `perMeter` and the basis "M", every other row
// `perThan` and "P". One statement in one transaction; it needs the edit right of the master's
// menu (`menuid`, "prdmas" or "markamas"). False, with the reason in `error`, when nothing changed.
bool bulkWaterCess(const QString& table, const QString& menuid, const Decimal& perThan, const Decimal& perMeter,
                   QString* error = nullptr);
