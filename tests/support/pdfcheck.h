#pragma once
// What a reader sees of a PDF: its text (laid out), page count, orientation, fonts and where
// each word stands, read back with poppler's tools (pdftotext, pdfinfo, pdffonts; scripts/setup
// installs them).
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace zavtest {

struct PdfFacts {
    bool ok = false;         // the tools ran and the file was a PDF
    QString error;
    QString text;            // pdftotext -layout, every page
    int pages = 0;
    bool landscape = false;  // the first page is wider than it is high
    QStringList fonts;       // names of the embedded or referenced fonts
    struct Word {
        QString text;
        int page = 1;
        QRectF box;          // points from the page's top left corner (pdftotext -bbox)
    };
    QList<Word> words;       // every word where it stands, also where a clip hides it
};

PdfFacts readPdf(const QString& pdf);

// By page (from 0), how far down its body reaches: the bottom of its lowest word above `footer`
// points from the page's top (the foot line of page numbers left out).
QList<double> bodyBottoms(const PdfFacts& f, double footer);
// By page, the top of the highest word that reads `text` (-1 when the page has none).
QList<double> topsOf(const PdfFacts& f, const QString& text);

// The text with every run of blanks and line ends made one blank, to find a value printed on
// one line whatever room the layout left between its words.
QString squeezed(const QString& text);
// Whether every word of `value` stands in the text in its order (a value wrapped onto several
// lines still counts; a value cut at its box's edge loses its last words).
bool wordsInOrder(const QString& text, const QString& value);

// With ZAV_PDF_SHOTS set to a folder: the PDF's first page as <folder>/<name>.png, small
// (pdftoppm at 60 dots an inch), for a person to look at.
void keepFirstPage(const QString& pdf, const QString& name);

} // namespace zavtest
