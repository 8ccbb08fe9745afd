#pragma once
// What a reader sees of a PDF: its text (laid out), page count, orientation and fonts, read
// back with poppler's tools (pdftotext, pdfinfo, pdffonts; scripts/setup installs them).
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
};

PdfFacts readPdf(const QString& pdf);

} // namespace zavtest
