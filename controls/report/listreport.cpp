#include "listreport.h"
#include "resultset.h"
#include "xmlobj.h"

bool buildListReport(const ListReport& spec, const QString& alias, xmlobj& rep)
{
    ResultSet* set = rs(alias);
    if (!set) return false;
    const int n = int(spec.columns.size());
    rep.nocolums = n;
    rep.colhdngrows = 1;
    rep.pagelmt = spec.pageLines;
    rep.pgorient = spec.landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    rep.autofitrows = spec.fitRows;
    rep.autofitcols = spec.fitCols;
    rep.rowheight_ignore = spec.fitRows;
    rep.pg_varclear();
    rep.hdng = spec.title;
    rep.hdng1 = spec.subtitle;
    for (int i = 0; i < n; ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(spec.columns[i].width)});
        rep.colhdng1[i] = spec.columns[i].heading;
    }
    rep.pg_head();
    rep.pagetitle_t = rep.lastaddrow - 1;
    const int keep = set->recno();
    for (set->first(); !set->eof(); set->skip()) {
        rep.nolnprint = 1;
        for (int i = 0; i < n; ++i) rep.xmlrow1[i] = spec.columns[i].cell ? spec.columns[i].cell(set) : QVariant();
        rep.pg_line();
    }
    set->go(keep);
    return true;
}

bool writeListReport(const ListReport& spec, const QString& alias, QString* file)
{
    xmlobj rep;
    if (!buildListReport(spec, alias, rep)) return false;
    const bool ok = rep.xmlshow();
    if (file) *file = ok ? rep.XMLNAME : QString();
    return ok;
}
