#pragma once
// The line writers of workbook invoices: the three line styles (one writer, their differences as
// rows of a table) and the free-text lines of "Other" credit notes, writing rows from 55 down
// into a cell sink; and the meter-detail texts of a line's pieces.
#include "decimal.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class CellSink;

namespace invlines {

struct Line {
    qint64 euid = 0, product = 0, pack = 0, stamp = 0;
    QString baleno, psno, psdt, desa, desb, goodsdtl, goodsdtlb, priceon;
    Decimal pcs, cut, meter, price, amt, fullmeter, fold;
    bool ignorecut = false, sn = false;
};

struct Detail {
    QString unq;
    Decimal meter, pcs;
};

struct Product {
    QString name;
    bool ignorecut = false, lessMeter = false;
};

// The template's option cells as BILLPRINT read them.
struct Options {
    bool SnPrint = false, desbInVerti = false, snprintonly = false, desBwithDesA = false;
    bool BlankLinein2prd = false, desAInVerti = false, PackinSecondLine = false;
    bool isMeterReport = true, isPriceonPrint = true;
    int PrintStyleFormat = 0;
    bool subHead = false;   // L54 holds "ItemSubHead"
};

struct Input {
    QList<Line> lines;
    QHash<qint64, QList<Detail>> details;   // by line euid, in the set's order
    QHash<qint64, Product> products;
    QHash<qint64, QString> packs, stamps;
    Options opt;
    bool partyPackDetails = false;          // the party's ispackdtl
    bool ISPACKDTL = false, PACKININV = false, FULLMTRPRNT = false, CHZRLSELECT = false;
    QString subtype;
    int bktype = 0;
    bool tptCopy = false;
    Decimal perInc;
};

// The print screen's sets PrintFll, PrintFlld, prd, mpack, mstamp and mas (on the party), the
// settings and the run's values, with the options read from the template.
Input fromSets(const QString& subtype, int bktype, bool tptCopy, const Decimal& perInc, const Options& opt);

// printstyleformat1 .. 3 by style (anything but 2 and 3 is style 1).
void printStyle(CellSink& sink, const Input& in, int style);
inline void printstyleformat1(CellSink& s, const Input& in) { printStyle(s, in, 1); }
inline void printstyleformat2(CellSink& s, const Input& in) { printStyle(s, in, 2); }
inline void printstyleformat3(CellSink& s, const Input& in) { printStyle(s, in, 3); }
void scrplain_print(CellSink& sink, const Input& in);

// Up to 12 meter-detail texts of a line's pieces (each ends with " , "); empty ones dropped.
QStringList meterTexts(const QList<Detail>& details);

} // namespace invlines
