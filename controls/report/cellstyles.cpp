/*
 * Gives the built-in style array in three forms: rows appended to a report's own table, a lookup
 * by id, and column names with matching values. The array is read and not changed. The column
 * order is repeated in XML_DBF, styleColumns and styleValues, so a new column must go into the
 * same position in each of them and in both structs.
 */
#include "cellstyles.h"
#include <QHash>
#include <QStringList>

namespace report {

namespace {
QString t(const char* s) { return QString::fromLatin1(s).trimmed(); }
} // namespace

void XML_DBF(std::vector<StyleRow>& styles)
{
    // Rows are added after those already there, so a second call on the same table doubles the
    // list. The fields are filled by position and are all QString, so two swapped values would
    // still compile.
    styles.reserve(styles.size() + kBuiltinStyleCount);
    for (int i = 0; i < kBuiltinStyleCount; ++i) {
        const CellStyle& s = kBuiltinStyles[i];
        // `des` and `idnt` are not loaded: every row leaves them empty.
        styles.push_back(StyleRow{QString(), t(s.ID), t(s.alH), t(s.alV), t(s.WT), t(s.ROTATE),
                                  t(s.bl), t(s.bls), t(s.blw), t(s.bt), t(s.bts), t(s.btw),
                                  t(s.br), t(s.brs), t(s.brw), t(s.bb), t(s.bbs), t(s.bbw),
                                  t(s.fontnm), t(s.SIZE), t(s.bold), t(s.italic), t(s.UND),
                                  t(s.strike), t(s.vAlign), t(s.ftclr), t(s.nfrmt),
                                  t(s.inclr), t(s.inpat), t(s.inpatclr), QString()});
    }
}

const CellStyle* builtinStyle(const QString& id)
{
    // Built on the first call and kept. insert() replaces an earlier entry, so a repeated id would
    // find its last row. The pointer returned leads into the static array, and the caller must not
    // free it.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < kBuiltinStyleCount; ++i) h.insert(QString::fromLatin1(kBuiltinStyles[i].ID), i);
        return h;
    }();
    auto it = index.constFind(id);
    return it == index.constEnd() ? nullptr : &kBuiltinStyles[*it];
}

const QStringList& styleColumns()
{
    static const QStringList cols = {
        QStringLiteral("des"), QStringLiteral("ID"), QStringLiteral("alH"), QStringLiteral("alV"),
        QStringLiteral("WT"), QStringLiteral("ROTATE"), QStringLiteral("bl"), QStringLiteral("bls"),
        QStringLiteral("blw"), QStringLiteral("bt"), QStringLiteral("bts"), QStringLiteral("btw"),
        QStringLiteral("br"), QStringLiteral("brs"), QStringLiteral("brw"), QStringLiteral("bb"),
        QStringLiteral("bbs"), QStringLiteral("bbw"), QStringLiteral("fontnm"), QStringLiteral("SIZE"),
        QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("UND"), QStringLiteral("strike"),
        QStringLiteral("vAlign"), QStringLiteral("ftclr"), QStringLiteral("nfrmt"), QStringLiteral("inclr"),
        QStringLiteral("inpat"), QStringLiteral("inpatclr"), QStringLiteral("idnt")};
    return cols;
}

QStringList styleValues(const CellStyle& s)
{
    // Unlike XML_DBF, this keeps des and idnt and does not trim.
    QStringList out;
    for (const char* v : {s.des, s.ID, s.alH, s.alV, s.WT, s.ROTATE, s.bl, s.bls, s.blw, s.bt, s.bts,
                          s.btw, s.br, s.brs, s.brw, s.bb, s.bbs, s.bbw, s.fontnm, s.SIZE, s.bold,
                          s.italic, s.UND, s.strike, s.vAlign, s.ftclr, s.nfrmt, s.inclr, s.inpat,
                          s.inpatclr, s.idnt})
        out << QString::fromLatin1(v);
    return out;
}

} // namespace report
