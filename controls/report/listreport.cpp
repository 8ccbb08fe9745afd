/*
 * Drives the xmlobj writer from a ListReport description: settings first, then headings, one step
 * for each row, and the closing lines. writeListReport wraps this with the check for an empty set
 * and the writing of the workbook. The order of the writer calls matters, since each works on the
 * fields set before it.
 */
#include "listreport.h"
#include "msg.h"
#include "resultset.h"
#include "xmlobj.h"

bool buildListReport(const ListReport& def, const QString& alias, xmlobj& rep)
{
    ResultSet* set = rs(alias);
    if (!set) return false;
    const int n = int(def.columns.size());
    rep.nocolums = n;
    rep.colhdngrows = 1;
    rep.pagelmt = def.pageLines;
    rep.pgorient = def.landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    rep.autofitrows = def.fitRows;
    rep.autofitcols = def.fitCols;
    rep.rowheight_ignore = def.fitRows;
    // Runs after the settings above, so it can override them.
    if (def.prepare) def.prepare(rep);
    rep.pg_varclear();
    rep.hdng = def.title;
    rep.hdng1 = def.subtitle;
    for (int i = 0; i < n; ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(def.columns[i].width)});
        rep.colhdng1[i] = def.columns[i].heading;
    }
    rep.pg_head();
    // The walk with skip() moves the current row, and go(keep) puts it back.
    const int keep = set->recno();
    if (def.lines) {
        for (set->first(); !set->eof(); set->skip()) {
            def.lines(set, rep);
            if (def.progress) def.progress(rep.lastaddrow);
        }
        set->go(keep);
    } else {
        // One line a row, the rows read in one pass.
        rep.cell.reserve(rep.cell.size() + size_t(set->rowCount()) * size_t(n) + 64);
        set->eachRow([&] {
            rep.nolnprint = 1;
            // A column without a function gives an empty cell; calling an empty std::function
            // would throw.
            for (int i = 0; i < n; ++i) rep.xmlrow1[i] = def.columns[i].cell ? def.columns[i].cell(set) : QVariant();
            rep.pg_line();
            if (def.progress) def.progress(rep.lastaddrow);
        });
    }
    if (!def.totals.isEmpty()) {
        rep.nolnprint = 1;
        // Cleared first, so columns beyond a short totals list do not repeat the last row's
        // values.
        rep.clearList(rep.xmlrow1);
        for (int i = 0; i < n && i < def.totals.size(); ++i) rep.xmlrow1[i] = def.totals[i];
        rep.pg_ftline();
    }
    if (def.emptyFooter) {
        rep.nolnprint = 1;
        rep.clearList(rep.xmlrow1);
        rep.pg_ftline();
    }
    return true;
}

bool writeListReport(const ListReport& def, const QString& alias, QString* file)
{
    ResultSet* set = rs(alias);
    // A set that is not open passes this test, and buildListReport then returns false. On both
    // early returns *file keeps its old value.
    if (set && set->rowCount() == 0 && !def.emptyMessage.isEmpty()) {
        msg::error(def.emptyMessage, def.emptyTitle.isEmpty() ? msg::kError : def.emptyTitle);
        return false;
    }
    xmlobj rep;
    if (!buildListReport(def, alias, rep)) return false;
    const bool ok = rep.xmlshow();
    if (file) *file = ok ? rep.XMLNAME : QString();
    return ok;
}
