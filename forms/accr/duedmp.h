#pragma once
// The dot-matrix prints of the outstanding screens: Style 1 as paged text with printer codes
// (bills beside parts, party heads and totals, the grand block) written into osprint.txt, then
// shown or sent to the raw printer queue as the user answers. The one-firm print heads its
// pages with the shared dot-matrix page head, the multi-firm print with its own.
#include "mixdueprint.h"
#include <QByteArray>
#include <QString>
#include <functional>

namespace report {
class TextLines;
}

// The pages of one print: a page head whenever a party or a body line starts a page, and the
// page closed ("=" rule, "Continued on next page ...." at column 50, form feed) once the line
// counter has passed 54.
class DueDmpPages {
public:
    DueDmpPages(report::TextLines& lines, QString rule, std::function<void(report::TextLines&)> head);
    void headIfDue();
    void closeIfFull();

private:
    report::TextLines& m_lines;
    QString m_rule;
    std::function<void(report::TextLines&)> m_head;
};

// The printer bytes of the prints.
QByteArray dueDmpText(const DuePrintFacts& f);
QByteArray mixDmpText(const MixPrintFacts& f);

// Writes osprint.txt (earlier content lost), asks "Output Option " and shows the file (Yes) or
// sends it to the raw printer queue (No). False when the file could not be written or printing
// failed (the user has been told; the file stays for another try).
bool dueDmpOutput(const QByteArray& text);

// The prints: DMP_style1 of the outstanding screen and of the multi-firm screen.
bool DMP_style1(const DuePrintFacts& f);
bool DMP_style1(const MixPrintFacts& f);
