/*
 * Lays out outstanding bills and payments for parties across several firms, and picks the print
 * that fits the chosen options. mixDueLayout() names the layout and printMixDues() runs it. The
 * due lines supply the amounts, while the combined rows supply phones, folios and agent details,
 * joined to a line by party name and city. Summary and Style 2 hand over to the shared due
 * printing, and Style 1 is built here row by row.
 */
#include "mixdueprint.h"
#include "accrreport.h"
#include "dates.h"
#include "duedmp.h"
#include "xmlobj.h"
#include <QSet>
#include <cstdio>

namespace {

using accr::amount;

bool is(const QString& kind, const char* k) { return kind == QLatin1String(k); }

// The party of a line and of a combined row: its name and city as the lines hold them.
bool sameParty(const MixRow& r, const DueLine& party)
{
    // The combined row's name is cut to 30 characters and its city to 20 before trimming, so a
    // 34-character name still meets a line that holds just its first 30.
    return r.NAME.left(30).trimmed() == party.NAME.trimmed() && r.city.left(20).trimmed() == party.city.trimmed();
}

QVector<const MixRow*> partyRows(const QVector<MixRow>& rows, const DueLine& party)
{
    QVector<const MixRow*> out;
    for (const MixRow& r : rows)
        if (sameParty(r, party)) out.append(&r);
    return out;
}

Decimal unsignedOf(const Decimal& d) { return d.isNegative() ? -d : d; }

// "Int.:" and the net interest, " Cr" below zero, " Dr" above.
QString interestText(const Decimal& net)
{
    // The minus sign stays in the text beside the suffix: a net of -12.5 gives "Int.:-12.50 Cr".
    return QStringLiteral("Int.:") + net.toString(2) + (net.isNegative() ? QStringLiteral(" Cr") : net.isZero() ? QString() : QStringLiteral(" Dr"));
}

// Style 1's second head row: the phones and folios of the party's rows in all firms, each once.
QString phonesAndFolios(const QVector<const MixRow*>& rows)
{
    QString phones, folios;
    QSet<QString> seen;
    for (const MixRow* r : rows) {
        // The separator keeps neighbouring fields apart: without it phones 12 and 3 would give the
        // same key as 1 and 23, and the second row would be skipped.
        const QString key = QStringList{r->phone1, r->phone2, r->lfno, QString::number(r->smsno)}.join(u'\x1f');
        if (seen.contains(key)) continue;
        seen.insert(key);
        const auto add = [&phones](const QString& v) {
            // An empty phone adds only its blank.
            if (v.isEmpty() || !phones.contains(v)) phones += v + u' ';
        };
        if (r->smsno != 0) add(QString::number(r->smsno));
        add(r->phone1.trimmed());
        add(r->phone2.trimmed());
        const QString lf = r->lfno.trimmed();
        if (!lf.isEmpty() && !folios.contains(lf)) folios += lf + u' ';
    }
    return folios.isEmpty() ? phones : phones + QStringLiteral(", Folio:") + folios;
}

struct TitleRule {
    const char* kind;       // nullptr: any other kind
    const char* hdng;
    bool withCity;
};
// The first rule that fits wins, so the one with a null kind must stay last; placed earlier it
// would take the agents and groups as well.
const TitleRule kStyle1Titles[] = {
    {"AGT", "Out Standing  of Agent :", true},
    {"AGRP", "Out Standing  of Group :", true},
    {nullptr, "Out Standing  of :", false},
};

DueTitles style1Titles(const MixPrintFacts& f)
{
    const DueEntry e = mixChosenEntry(f);
    const QString kind = f.due.opts.FltrMasName;
    DueTitles t;
    t.hdng2 = QStringLiteral("AS ON DATE : ") + dtoc(f.due.opts.date1);
    for (const TitleRule& r : kStyle1Titles) {
        if (r.kind && !is(kind, r.kind)) continue;
        t.hdng = QLatin1String(r.hdng) + e.name.trimmed();
        if (r.withCity) {
            t.hdng += QStringLiteral(", ") + e.city.trimmed();
            t.hdng1 = QStringLiteral("Phone No. : ") + e.phone.trimmed() + QStringLiteral(", ") + e.phone2.trimmed();
        }
        break;
    }
    return t;
}

} // namespace

// Works on a copy with the special rate switched off, so that dueLayout() decides as if it had not
// been asked for; printMixDues() has no print for that layout.
DueLayout mixDueLayout(const DueOptions& o, bool dotMatrix)
{
    DueOptions plain = o;
    plain.is_sprate = false;
    return dueLayout(plain, dotMatrix);
}

// An empty fits accepts the first row of the party. The result points into rows and must not
// outlive it.
const MixRow* mixPartyRow(const QVector<MixRow>& rows, const DueLine& party, const std::function<bool(const MixRow&)>& fits)
{
    for (const MixRow& r : rows)
        if (sameParty(r, party) && (!fits || fits(r))) return &r;
    return nullptr;
}

// Starts from a copy of the entry, so its own phones remain when the kind is neither agent nor
// group or no row matches. The first match ends the search, even if its phones are empty.
DueEntry mixChosenEntry(const MixPrintFacts& f)
{
    DueEntry e = f.due.entry;
    const QString kind = f.due.opts.FltrMasName, name = e.name.trimmed(), city = e.city.trimmed();
    for (const MixRow& r : f.rows) {
        if (is(kind, "AGT") && r.agtname.trimmed() == name && r.agtcity.trimmed() == city) {
            e.phone = r.agtph1;
            e.phone2 = r.agtph2;
            break;
        }
        if (is(kind, "AGRP") && r.agrpname.trimmed() == name && r.agrpcity.trimmed() == city) {
            e.phone = r.agrpphone;
            e.phone2 = r.agrpphone2;
            break;
        }
    }
    return e;
}

bool cmdsumm(const MixPrintFacts& f) { return cmdsumm(f.due); }

bool cmdstyle1(const MixPrintFacts& mf)
{
    const DuePrintFacts& f = mf.due;
    const bool interest = f.opts.intp1;
    const QString cell1 = QStringLiteral("Str_Cell1"), no1 = QStringLiteral("No_Cell1");
    QVector<DueColumn> cols = {{QStringLiteral("BILL DATE"), 65, cell1}, {QStringLiteral("BILL NO"), 65, cell1},
                               {QStringLiteral("AMOUNT"), 65, no1},      {QStringLiteral("DAYS"), 65, QStringLiteral("No_Cell9")},
                               {QStringLiteral("FIRM"), 65, cell1},      {QStringLiteral("REF NO"), 65, cell1},
                               {QStringLiteral("PART DATE"), 65, cell1}, {QStringLiteral("AMOUNT"), 65, no1},
                               {QStringLiteral("FIRM"), 65, cell1},      {QStringLiteral("REMARK"), 65, cell1}};
    // The two interest columns become 11 and 12, so the cells for them in the totals and body rows
    // depend on this same flag.
    if (interest) cols << DueColumn{QStringLiteral("INT.D"), 65, no1} << DueColumn{QStringLiteral("INT.C"), 65, no1};
    xmlobj rep;
    beginDueLayout(rep, cols, style1Titles(mf), true, QStringLiteral("Portrait"), f.leftMargin);

    struct Sums {
        Decimal bills, parts, debit, credit;
    };
    const auto totals = [&](const QString& caption, const Sums& s) {
        // Keys are column numbers counted from 1: bills go under the first AMOUNT, column 3, and
        // payments under the second, column 8.
        QHash<int, QVariant> cells = {{1, caption}, {3, amount(s.bills)}, {8, amount(s.parts)}};
        QHash<int, QString> codes;
        if (interest) {
            cells.insert(11, interestText(s.debit - s.credit));
            codes.insert(11, QStringLiteral("Str_Colh2-B,1"));
        }
        dueTotalRow(rep, cells, codes);
    };
    Sums all;
    int serial = 0;
    for (const DueParty& p : dueParties(f.lines, true)) {
        const DueLine& h = *p.first;
        dueSpanRow(rep, QString::number(++serial) + QStringLiteral(".  ") + h.NAME.trimmed() + QStringLiteral(", ") + h.city.trimmed(), 8);
        dueSpanRow(rep, phonesAndFolios(partyRows(mf.rows, h)), 8);
        Sums s;
        for (const DuePair& pair : duePairRows(p)) {
            const DueLine *b = pair.bill, *t = pair.part;
            // Either side of a pair can be null, and its cells then stay empty. The values must
            // follow the order of cols; the last of these ten, REMARK, is left blank.
            QVariantList v = {b ? b->bdate : QString(), b ? b->bn.trimmed() : QString(), b ? amount(b->bamt) : QVariant(),
                              b ? dueDaysCell(b->days) : QVariant(), b ? b->compcode.trimmed() : QString(),
                              t ? t->bn.trimmed() : QString(), t ? t->bdate : QString(), t ? amount(t->pamt) : QVariant(),
                              t ? t->compcode.trimmed() : QString(), QString()};
            if (interest) v << (b ? amount(b->intr) : QVariant()) << (t ? amount(unsignedOf(t->intr)) : QVariant());
            dueBodyRow(rep, cols, v);
            // Part interest loses its sign here as in the printed cell, so the net is bill
            // interest less part interest: 30 and -12 give 18 Dr.
            if (b) s.bills += b->bamt, s.debit += b->intr;
            if (t) s.parts += t->pamt, s.credit += unsignedOf(t->intr);
        }
        totals(QStringLiteral("Party Total"), s);
        dueSpanRow(rep, QStringLiteral("Net Due of Party : ") + (s.bills - s.parts).toString(2), 5);
        rep.newline();
        all.bills += s.bills, all.parts += s.parts, all.debit += s.debit, all.credit += s.credit;
    }
    totals(QStringLiteral("Grand Total"), all);
    dueSpanRow(rep, QStringLiteral("Total Due : ") + (all.bills - all.parts).toString(2), 5);
    return rep.xmlshow();
}

bool cmdstyle2(const MixPrintFacts& mf)
{
    DueStyle2Form form;
    form.head = [&mf](const DueParty& p, int serial) {
        const DueLine& h = *p.first;
        // Takes the party's first row with a phone or an SMS number, so that an empty row of one
        // firm doesn't hide the numbers held by another. The folio is read from that same row.
        const MixRow* r = mixPartyRow(mf.rows, h, [](const MixRow& x) {
            return !x.phone1.trimmed().isEmpty() || !x.phone2.trimmed().isEmpty() || x.smsno != 0;
        });
        QString phones;
        if (r) phones = (r->smsno != 0 ? QString::number(r->smsno) + u' ' : QString()) + r->phone1.trimmed();
        const QString folio = r ? r->lfno.trimmed() : QString();
        return QStringList{QString::number(serial).leftJustified(6) + QStringLiteral(", ") + h.NAME.trimmed() + QStringLiteral(", ") + h.city.trimmed(),
                           phones + QStringLiteral(", ") + (r ? r->phone2.trimmed() : QString()) + QStringLiteral(", ") +
                               (folio.isEmpty() ? QString() : QStringLiteral(", Folio:") + folio)};
    };
    // Bill numbers of different firms can be the same, so the firm's code goes first: bill 102 of
    // firm AB prints as AB-102.
    form.billNo = [](const DueLine& l) { return l.compcode.trimmed() + u'-' + l.bn; };
    form.remarkRows = true;
    form.byNameAndCity = true;
    return dueStyle2(mf.due, form);
}

bool printMixDues(DueLayout layout, const MixPrintFacts& f)
{
    switch (layout) {
    case DueLayout::Summary: return cmdsumm(f);
    case DueLayout::DotMatrixStyle1: return DMP_style1(f);
    case DueLayout::Style1: return cmdstyle1(f);
    case DueLayout::Style2: return cmdstyle2(f);
    case DueLayout::SpecialRate:
    case DueLayout::None: break;
    }
    std::fprintf(stderr, "outstanding: no print layout fits the options\n");
    return false;
}
