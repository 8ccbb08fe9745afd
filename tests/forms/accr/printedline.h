#pragma once
// Lines of a dot-matrix print built from the columns its layout names, as the printer gets them.
#include <QByteArray>
#include <QList>
#include <algorithm>

namespace {

// A printed line as the layout places its texts: at a column, right-aligned up to a column, a
// bold field of given columns (the codes take no column); the bytes the printer gets.
struct Printed {
    QByteArray bytes;
    int col = 0;
    Printed& at(int c, const QByteArray& text)
    {
        pad(c);
        bytes += text;
        col += int(text.size());
        return *this;
    }
    Printed& upTo(int last, const QByteArray& text) { return at(last + 1 - int(text.size()), text); }
    Printed& boldAt(int c, const QByteArray& text)
    {
        pad(c);
        bytes += "\x1b" "E" + text + "\x1b" "F";
        col += int(text.size());
        return *this;
    }
    Printed& bold(int first, int last, const QByteArray& text)
    {
        pad(first);
        bytes += "\x1b" "E" + text.rightJustified(last - first + 1, ' ') + "\x1b" "F";
        col = last + 1;
        return *this;
    }
    Printed& to(int width)
    {
        pad(width);
        return *this;
    }
    void pad(int c)
    {
        if (c > col) bytes.append(c - col, ' ');
        col = std::max(col, c);
    }
    operator QByteArray() const { return bytes; }
};
// Lines joined by CR LF.
QByteArray crlfLines(const QList<QByteArray>& l) { return l.join("\r\n"); }

} // namespace
