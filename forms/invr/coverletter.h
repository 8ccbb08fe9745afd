#pragma once
// The dispatch cover letters to an agent or a party: the bills a caller chose, in its order,
// as one HTML document (heading block, style block and bill table), written in one piece into
// a new file of excel/ and handed to the word processor for preview or printing. The four
// layouts differ only in the addressee and the bill table's columns.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QVector>

struct CoverBill {
    QString bn;             // as the caller lists it ("AB-12" over several firms)
    QString date;           // 8-character text
    Decimal nobales;
    Decimal netamt;
    QString masname, mascity;   // the agent letters
    QString grno, ordno;        // the party letters
    QDate grdt, orddt;
    QString qlt;                // the second layouts
};

struct CoverLetterInput {
    QString name, add1, add2, city;     // the addressee
    qint64 id = 0;                      // the addressee's id in its master
    QDate date1;                        // the letter's date: the period's first day
    QString frmto;                      // the period text
    bool view = true;                   // preview; false: straight to the printer
    QVector<CoverBill> bills;
};

enum class CoverLayout { Agent, Party, Agent2, Party2 };

// The bills of a local result set by the hand-over field names (bn, date, nobales, netamt,
// masname, mascity, grno, grdt, ordno, orddt and, where present, QLT), in its order.
QVector<CoverBill> coverBills(const QString& alias);

// The letter's text, every line ended by a carriage return.
QString coverLetterHtml(CoverLayout layout, const CoverLetterInput& in);
// Writes the letter into a new file of excel/ (UTF-8 with a byte-order mark) and opens it.
// False, said and logged, when no file could be made or written; nothing is opened then.
bool writeCoverLetter(CoverLayout layout, const CoverLetterInput& in, QString* file = nullptr);

inline bool agent_cover_letter(const CoverLetterInput& in) { return writeCoverLetter(CoverLayout::Agent, in); }
inline bool agent_cover_letter2(const CoverLetterInput& in) { return writeCoverLetter(CoverLayout::Agent2, in); }
inline bool party_cover_letter(const CoverLetterInput& in) { return writeCoverLetter(CoverLayout::Party, in); }
inline bool party_cover_letter2(const CoverLetterInput& in) { return writeCoverLetter(CoverLayout::Party2, in); }
