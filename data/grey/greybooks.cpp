/*
 * Maps a book's subtype and type to the tables and statement names that serve it, and answers
 * which subtypes are grey, which kind applies and whether a second account is involved. The lookup
 * walks one static table from the top, while the other answers come from lists of subtypes written
 * into each function. Subtypes are trimmed and upper-cased before comparison throughout.
 */
#include "greybooks.h"

#include <QStringList>

const QVector<GreyBookRow>& greyBookRows()
{
    // Order matters, as the first matching row wins. A row's subtypes are separated by spaces, and
    // a type of 0 accepts any book type. The row without subtypes matches everything, so it must
    // stay last.
    static const QVector<GreyBookRow> t = {
        {"PSD", 0, "tsodh", "tsodh2", "tsodl", "", "", "GetTsodh_RecordNo", "qry_tsodhinsert", "qry_tsodlinsert"},
        {"PCR PDR", 0, "tpurh", "tpurh2", "tpurl", "", "tpurhCalc", "GetTpurh_RecordNo", "qry_tpurhinsert", "qry_tpurlinsert"},
        {"PUR", 2, "tprjh", "tprjh2", "tprjl", "", "tprjhCalc", "GetTprjh_RecordNo", "qry_tprjhinsert", "qry_tprjlinsert", "tpoph", "tpopl", ""},
        {"PUR", 1, "tpurh", "tpurh2", "tpurl", "tpurll", "tpurhCalc", "GetTpurh_RecordNo", "qry_tpurhinsert", "qry_tpurlinsert"},
        {"PIC", 0, "tpoph", "tpoph2", "tpopl", "", "", "GetTpoph_RecordNo", "qry_tpophinsert", "qry_tpoplinsert"},
        {"PUC", 0, "tpuch", "tpuch2", "tpucl", "tpucll", "", "GetTpuch_RecordNo", "qry_tpuchinsert", "qry_tpuclinsert"},
        {"PJR PHR", 0, "tpurh", "tpurh2", "tpurl", "tpurll", "", "GetTpurh_RecordNo", "qry_tpurhinsert", "qry_tpurlinsert"},
        {"PGU", 0, "tgduh", "tgduh2", "tgdul", "tgdull", "", "GetTgduh_RecordNo", "qry_tgduhinsert", "qry_tgdulinsert", "", "tpurl", ""},
        {"PGD POP", 0, "tgdih", "tgdih2", "tgdil", "tgdill", "", "GetTgdih_RecordNo", "qry_tgdihinsert", "qry_tgdilinsert", "", "tpurl", "tpurll"},
        {"PGR", 0, "tgdrh", "tgdrh2", "tgdrl", "tgdrll", "", "GetTgdrh_RecordNo", "qry_tgdrhinsert", "qry_tgdrlinsert", "", "tpurl", "tpurll"},
        // Any other subtype, and purchase books of another kind (yarn, 5), take the grey family.
        {"", 0, "tpurh", "tpurh2", "tpurl", "tpurll", "tpurhCalc", "GetTpurh_RecordNo", "qry_tpurhinsert", "qry_tpurlinsert"},
    };
    return t;
}

const GreyBookRow& greyBookRow(const QString& subtypeIn, int bktype)
{
    const QString s = subtypeIn.trimmed().toUpper();
    for (const GreyBookRow& r : greyBookRows()) {
        const QStringList subs = QString::fromLatin1(r.subtypes).split(u' ', Qt::SkipEmptyParts);
        if (subs.isEmpty()) return r;
        // PUR with type 2 gets the tprjh row and with type 1 the first tpurh row for PUR; with
        // type 5 neither fits and the search runs on to the last row.
        if (subs.contains(s) && (r.bktype == 0 || r.bktype == bktype)) return r;
    }
    return greyBookRows().last();
}

bool isGreySubtype(const QString& subtype)
{
    // Kept apart from the table because the lookup there also returns a row for unknown subtypes
    // and so cannot tell them from grey ones. A new subtype belongs in both places.
    static const QStringList all{QStringLiteral("PUR"), QStringLiteral("PIC"), QStringLiteral("PCR"), QStringLiteral("PDR"),
                                 QStringLiteral("PJR"), QStringLiteral("PHR"), QStringLiteral("PGD"), QStringLiteral("PGR"),
                                 QStringLiteral("POP"), QStringLiteral("PGU"), QStringLiteral("PUC"), QStringLiteral("PSD")};
    return all.contains(subtype.trimmed().toUpper());
}

int greyBookKind(const QString& subtype, int bookKind, int busstype)
{
    const QString s = subtype.trimmed().toUpper();
    return (s == u"PUR" || s == u"PJR") ? bookKind : busstype;
}

bool greyShowsSecondAccount(const QString& subtype, bool askDbAc)
{
    const QString s = subtype.trimmed().toUpper();
    // The setting matters only for these three. The four below show the account regardless, and
    // any other subtype, such as PGD, does not.
    if (s == u"PUR" || s == u"PCR" || s == u"PDR") return askDbAc;
    return s == u"PIC" || s == u"PUC" || s == u"PHR" || s == u"PJR";
}

bool greyTakesSecondAccount(const QString& subtype) { return greyShowsSecondAccount(subtype, true); }
