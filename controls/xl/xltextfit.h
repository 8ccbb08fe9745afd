#pragma once
// Fitting a text into its box on a printed page: a text too wide for the box is set smaller,
// down to a readable size, and broken onto more lines at its words when even that is too
// wide. Sizes and lengths are points. Workbook cells (xlfit.cpp) and print layouts use it.
#include <QString>
#include <QStringList>

// The smallest size a fitted text is set at.
inline constexpr double kMinTextPoints = 6;

struct TextFace {
    QString family = QStringLiteral("Liberation Sans");
    double points = 10;
    bool bold = false;
    bool italic = false;
};

// The families a printed text is set in: the named one, then the Indian scripts' fonts that
// the installation carries (fonts-lohit-gujr, fonts-lohit-deva), so that a Gujarati or
// Devanagari name prints in its letters, never as boxes.
QStringList printFamilies(const QString& family);

// Width of the widest line of the text, and the distance from one line to the next.
double textWidth(const TextFace& f, const QString& text);
double lineHeight(const TextFace& f);
// The text broken at its words into lines no wider than `width` (a word wider than a line is
// broken inside); line breaks in the text are kept.
QStringList wrapText(const TextFace& f, const QString& text, double width);

struct TextFit {
    double points = 10;         // the size to set it at
    bool wrapped = false;       // broken onto more lines than it has
    QStringList lines;          // the lines at that size
    double height = 0;          // what the lines take
};

// The size and lines of the text in a box `width` wide: on one line, set smaller down to
// `smallest` (kMinTextPoints at the least), else wrapped. A box `height` high keeps its height:
// the wrapped text is set at the largest size whose lines it holds, kMinTextPoints at worst.
// With `height` 0 the box grows (a row of a sheet): the wrapped text keeps its own size.
TextFit fitText(const TextFace& f, const QString& text, double width, double height = 0,
                double smallest = kMinTextPoints);
