#pragma once
// Registers printed as plain text on a dot-matrix printer: lines built by placing texts at
// columns (DmpSheet), in pages that open with the company's heading block, the register's title
// and period line with its page number, and the column headings between two rules. A page is
// broken only after a whole record, once the row counter has passed the row limit and more
// records follow.
//
//     TextRegister r({"DISCOUNT REGISTER", periodText(...), headings});
//     for each row: r.dateLine(date); r.say(0, ...); r.newLine(); ... r.recordDone(more);
//     r.rule(); r.say(70, total); r.newLine(); r.closingRule();
//     report::dmpWriteFile("salreg.txt", r.bytes(), view);
#include "docutil.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Decimal;

namespace report {

// Printer control bytes (ESC/P) of the registers.
inline const QByteArray kDoubleWidth("\x0e");
inline const QByteArray kBoldOn("\x1b" "E");
inline const QByteArray kBoldOff("\x1b" "F");
inline const QByteArray kCondensedOff("\x12");

// The columns a text takes on paper: its grapheme clusters (a letter with its signs is one).
int textColumns(const QString& text);
// A text cut to at most `width` grapheme clusters, never inside one.
QString textCut(const QString& text, int width);
// A text cut or padded with blanks to `width` columns, by whole grapheme clusters.
QString textField(const QString& text, int width);
// A number right-aligned in `width` with `decimals`; a number wider than that is written whole.
QString numField(const Decimal& n, int width, int decimals = 2);

// The line-at-columns layer of the text prints: texts placed at columns of the line being built,
// the page's line counter (ln), the page number (pg) and pages ended by the form feed. Each print
// owns one, so its pages start at 1. A line's texts are placed by column when it ends; texts are
// written as UTF-8, a grapheme cluster a column.
class TextLines {
public:
    // A text at a column of the line being built; control codes take no column, a double-width
    // text two a character.
    void say(int col, const QString& text, const QByteArray& before = {}, const QByteArray& after = {}, int widthFactor = 1);
    // Ends the line being built with CR LF; an empty line when nothing was said on it. The
    // counter moves on.
    void newLine();
    // Ends the page with the line being built (an empty one when nothing was said on it): that
    // line ends with the form feed in place of CR LF, and the counter starts again at 0.
    void endPage();
    // A page head written on a sheet of rows (dmp_pghead) at the top of the page: its rows become
    // the page's first lines, its page number and counter this page's.
    void sheetHead(const std::function<void(DmpSheet&)>& head);
    void nextPage() { ++m_pg; }
    int ln() const { return m_ln; }
    int pg() const { return m_pg; }
    bool lineOpen() const { return !m_pieces.empty(); }
    const QByteArray& bytes() const { return m_out; }

private:
    void endLine(const char* end);
    struct Piece {
        int col, width;
        qsizetype from, size;   // its bytes in m_line
    };
    std::vector<Piece> m_pieces;    // the line being built
    QByteArray m_line;
    QByteArray m_out;               // the lines ended so far
    int m_ln = 0, m_pg = 0;
};

class TextRegister {
public:
    struct Layout {
        QString title;
        QString period;             // the period line (periodText)
        QString headings;           // the column-heading line; the rule is as long
        QByteArray headEnd;         // bytes after the heading block's two rules and heading line
        int rowLimit = 62;
    };
    explicit TextRegister(Layout layout);

    // A text at a column of the line being built (the heading block of a new page first).
    void say(int col, const QString& text, const QByteArray& before = {}, const QByteArray& after = {});
    // A text (an amount, a total) whose last character stands at column `end` - 1: a wider one
    // starts further left, so that it keeps to the register's width.
    void sayEndingAt(int end, const QString& text);
    // Ends the line being built; an empty line when nothing was said on it.
    void newLine();
    // The rule as a line of its own.
    void rule(const QByteArray& after = {});
    // Before a record of `day`: the date heading line, when the day is not the previous record's.
    void dateLine(const QDate& day);
    // After a whole record with the lines that follow it: when the row counter is past the limit
    // and more records follow, the rule and `continued` at column 50 close the page.
    void recordDone(bool moreFollow, const QString& continued = QStringLiteral("Continued on next page ..."));
    // The register's last line: the rule (with `after`), ending the page.
    void closingRule(const QByteArray& after = {});

    int rowOnPage() const { return m_lines.ln(); }
    int page() const { return m_lines.pg(); }
    QByteArray bytes() const { return m_lines.bytes(); }

private:
    void headIfDue();
    Layout m_layout;
    QString m_rule;
    TextLines m_lines;
    bool m_headDue = true;
    QDate m_lastDay;
};

} // namespace report
