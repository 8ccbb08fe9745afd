#pragma once
// The invoice of the builder's tests and their other desktops: challans of the party 1 in the
// slip book 2 billed into sales book 1 (or proforma book 5), their lines copied with their
// detail rows, lines and headers marked.
#include "invoicebuilder.h"
#include "context.h"
#include "registry.h"

inline InvoiceBuild challanInvoice(const QVector<qint64>& challans, const QVector<qint64>& lines, const QString& number = {},
                                   const char* subtype = "SLI")
{
    const QString sub = QString::fromLatin1(subtype);
    InvoiceBuild b;
    b.book = sub == u"SHI" ? 5 : 1;
    b.family = loadVoucherFamily(sub, b.book, FamilyScreen::Entry).family;
    b.branch = 1;
    b.date = QDate(2024, 5, 20);
    b.number = number;
    b.header.set(QStringLiteral("ID_MAS1"), qint64(1));
    b.header.set(QStringLiteral("NAME1"), QStringLiteral("PARTY A"));
    b.header.set(QStringLiteral("CSCR1"), QStringLiteral("1"));
    b.header.set(QStringLiteral("NOBALES1"), qint64(lines.size()));
    b.headerColumns << QStringLiteral("NOBALES");
    b.lineTable = QStringLiteral("topenl");
    b.lineIds = lines;
    b.maker = copyLines(QStringLiteral("topenl"));
    b.detailTable = QStringLiteral("topnld");
    b.marks = challanMarks(challans, lines);
    return b;
}

// The settings and working values the builder's runs read.
inline void invoiceSettings()
{
    for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCAFTSSTLESS", "DISCNETPRICE", "TCSONSALE", "BACKDATEBILL", "ISLSTWDATE",
                          "COSTCENTER"})
        setSetting(QLatin1String(n), SettingValue::yesNo(false));
    setSetting(QStringLiteral("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
    ctx().busstype = 1;
    ctx().branchcode = QStringLiteral("1");
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
}
