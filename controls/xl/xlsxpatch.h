#pragma once
// Reading and patching .xlsx packages (libzip and the XML stream classes). A workbook read
// through here keeps its package: saving rewrites only the sheets' cell data, merges and the
// parts the caller changed (names, strings, new cell formats, widths, breaks, panes, page
// setup), so a template's layout, pictures and everything else in it survive.
#include "xlmodel.h"
#include "xmltree.h"
#include <QHash>
#include <QStringList>
#include <memory>

// The files of a ZIP package, held in memory.
class ZipParts {
public:
    // A part or a whole package that opens larger than this is refused before it is read: the
    // sizes come from the file itself, and a crafted file could ask for gigabytes.
    static constexpr qint64 kMaxPartBytes = qint64(256) << 20;
    static constexpr qint64 kMaxTotalBytes = qint64(1) << 30;
    qint64 maxPartBytes = kMaxPartBytes;
    qint64 maxTotalBytes = kMaxTotalBytes;

    bool read(const QString& path, QString* error);
    // Writes every part to a temporary file beside `path` and moves it into place.
    bool write(const QString& path, QString* error) const;
    bool has(const QString& name) const { return m_data.contains(name); }
    QByteArray get(const QString& name) const { return m_data.value(name); }
    void put(const QString& name, const QByteArray& data);
    void remove(const QString& name);
    QStringList names() const { return m_order; }

private:
    QStringList m_order;
    QHash<QString, QByteArray> m_data;
};

class XlsxPackage {
public:
    // Reads a .xlsx file into a workbook that keeps this package; nullptr with a reason.
    static std::unique_ptr<XlWorkbook> load(const QString& path, QString* error);

    const ZipParts& parts() const { return m_zip; }
    // Called by XlWorkbook::insertRows so pictures and built-in names move with the rows.
    void rowsInserted(const QString& sheet, int at, int count);
    bool saveWorkbook(XlWorkbook& wb, const QString& path, QString* error);

private:
    struct SheetPart {
        QString name;
        QString path;                       // "xl/worksheets/sheet1.xml"
        XNode root;
        QMap<int, QList<QPair<QString, QString>>> rowAttrs;   // by row, as read (shifted)
        QList<QPair<int, int>> inserts;     // (at, count) in order, for the drawings
        struct Read {
            QMap<int, double> colWidths;
            QList<int> rowBreaks;
            std::optional<std::pair<int, int>> freeze, split;
            XlPageSetup page;
        } read;                             // as read, to tell what the caller changed
    };
    struct BuiltinName {
        QString name;
        QString localSheetId;
        QString text;
    };

    bool readPackage(XlWorkbook& wb, QString* error);
    void readStyles();
    void readSheet(XlWorkbook& wb, SheetPart& sp, XlSheet* sh, int index);
    int xfFor(const XlCell& cell, bool wantDate);
    void writeSheet(XlWorkbook& wb, SheetPart& sp, XlSheet* sh);
    void writeWorkbookPart(XlWorkbook& wb);
    void writeStrings();
    void writeStyles();
    void shiftDrawings(SheetPart& sp);
    QString relTarget(const QString& relsPath, const QString& baseDir, const QString& typeSuffix,
                      const QString& id = {}) const;
    int stringIndex(const QString& s);

    ZipParts m_zip;
    QList<SheetPart> m_sheets;
    QString m_workbookPath = QStringLiteral("xl/workbook.xml");
    QString m_stringsPath, m_stylesPath;
    XNode m_workbook;
    XNode m_styles;
    XNode m_strings;
    bool m_haveStrings = false;
    QStringList m_sst;
    QHash<QString, int> m_sstIndex;
    int m_sstOriginal = 0;
    QList<XlCellStyle> m_xfStyle;           // the parsed format of each cellXfs entry
    QList<bool> m_xfDate;
    QHash<QString, int> m_newXf;            // style key -> new cellXfs index
    QList<BuiltinName> m_builtins;
    bool m_stylesChanged = false;
};

// What a workbook file holds, told by its content whatever its name.
enum class XlFileKind { Xlsx, Xls, Html };
// Reads the cell values (empty, text, number, date) of a workbook file: .xlsx through the
// package layer, old .xls through FreeXL, an HTML table (as banks save ".xls" statements)
// converted to .xlsx under tempdata/ first. Formats are read for .xlsx only. Any other file is
// refused. `kind` gets what the file held.
std::unique_ptr<XlWorkbook> xlReadWorkbook(const QString& path, QString* error, XlFileKind* kind = nullptr);
