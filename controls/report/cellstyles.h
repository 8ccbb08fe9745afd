#pragma once
// The built-in cell styles of the reports. The list is generated at build time from
// cellstyles.txt, which also gives xmlstyle.ddd beside the programs.
#include <QString>
#include <vector>

namespace report {

// One built-in style, with the columns of the style table in their order.
struct CellStyle {
    const char *des, *ID, *alH, *alV, *WT, *ROTATE;
    const char *bl, *bls, *blw, *bt, *bts, *btw, *br, *brs, *brw, *bb, *bbs, *bbw;
    const char *fontnm, *SIZE, *bold, *italic, *UND, *strike, *vAlign, *ftclr, *nfrmt;
    const char *inclr, *inpat, *inpatclr, *idnt;
};

extern const CellStyle kBuiltinStyles[];
extern const int kBuiltinStyleCount;

// One row of a report's `styles` work table.
struct StyleRow {
    QString des, ID, alH, alV, WT, ROTATE;
    QString bl, bls, blw, bt, bts, btw, br, brs, brw, bb, bbs, bbw;
    QString fontnm, SIZE, bold, italic, UND, strike, vAlign, ftclr, nfrmt;
    QString inclr, inpat, inpatclr, idnt;
};

// Appends the built-in list, in its order, to a report's styles table (values trimmed).
void XML_DBF(std::vector<StyleRow>& styles);
// The built-in style of that id (matched exactly), or nullptr.
const CellStyle* builtinStyle(const QString& id);
// Names of the columns of the style table, in order.
const QStringList& styleColumns();
// Column values of a built-in style in the order of styleColumns().
QStringList styleValues(const CellStyle& s);

} // namespace report
