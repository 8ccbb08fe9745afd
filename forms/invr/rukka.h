#pragma once
// The transport rukka as dot-matrix text: one rukka per run of slips of one transporter, two
// rukkas to a page where the first leaves room (the second from row 37), each opening with the
// company block, its transporter and the period, one row per slip and a count of the bales.
// Rows are 87 columns, ended by CR LF; a page ends with a form feed; rows count from 0 on each
// page. Texts are cut to their columns, so a long name never moves the columns after it.
#include "decimal.h"
#include <QByteArray>
#include <QString>
#include <QVector>

struct RukkaCompany {
    QString name, add1, add2, city;
};

struct RukkaSlip {
    qint64 transporterId = 0;
    QString transporter;
    QString psno, station, party, rstno;
    Decimal netamt;
};

QByteArray rukkaText(const RukkaCompany& company, const QString& period, const QVector<RukkaSlip>& slips);
