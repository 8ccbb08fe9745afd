#pragma once
// Text print layouts of the books (output kinds 1 and 3): a declarative file of our own that
// the print screens read afresh at every output and never run. It is JSON under the program
// folder's formats/, named by the book's print file as printlayout::formatsLayoutPath finds it:
//
//   {
//     "codes": {"bold": "\u001bE", "unbold": "\u001bF", "ff": "\f"},
//     "header": ["{#bold}{$DosOrigDup}{#unbold}", "Bill No. {bn|l10} Date {date|date}"],
//     "band": {"set": "PrintFll", "lines": ["{baleno|l8}{qty|r10.2}{amt|r12.2}"]},
//     "footer": ["{PrintFlh.netamt|r40.2}", "{#ff}"],
//     "html": {"header": ["<h3>{bn}</h3>"], "band": ["<div>{qty|.2}</div>"], "footer": []}
//   }
//
// A line is a template: {col} is a column of the band's set inside the band and of PrintFlh
// elsewhere; {set.col} names the set; {$name} a value of the print run (printFll, NoCopies,
// CopyCount, DosOrigDup, speratelr1, per_inc1, HTMLView, bnsufix, baleno21); {#code} a printer
// code of "codes" (nothing in HTML); {{ and }} are braces. After "|": "date" (YYYYMMDD text as
// dd/mm/yyyy), "upper", or [l|r|c]W[.D]: width W, left, right or centred, D decimals. Texts are
// trimmed; a missing set or column prints blank. In HTML every value is escaped.
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace printroute { struct Values; }

namespace printtext {

struct Section {
    QStringList header, band, footer;
};

struct TextLayout {
    QMap<QString, QString> codes;
    QString bandSet = QStringLiteral("PrintFll");
    Section text, html;
};

std::optional<TextLayout> parse(const QByteArray& json, QString* error = nullptr);
// The layout named by a stored print file; nothing (with the reason) for a name that is no
// plain file name, a missing file or a faulty one.
std::optional<TextLayout> loadNamed(const QString& name, QString* error = nullptr);
// The layout over the print sets: one band line set per row of the band's set (its current row
// kept), lines ended by CR LF in text and by a line feed in HTML.
QString render(const TextLayout& l, const printroute::Values& v, bool html);

} // namespace printtext
