#pragma once
// The company-years that the combined ("Mix Firm") reports read: the rows of `mixrpt` in the
// system database, one a company-year: its years.id, the firm's short code, the company-year's
// database and the company's code. Read in id order.
#include <QString>
#include <QVector>

class Connection;

struct Firm {
    qint64 id = 0;
    QString fcode;      // trimmed
    QString compdb;     // trimmed
    QString compcode;   // trimmed
};

// The rows over the system connection `sys`; false with the server's text.
bool readFirms(Connection* sys, QVector<Firm>* out, QString* error = nullptr);
// The first firm (in id order) whose code, or whose database, is the given text (trimmed, letter
// case ignored, as the server compares texts); nullptr when none is.
const Firm* firmByCode(const QVector<Firm>& firms, const QString& fcode);
const Firm* firmByDatabase(const QVector<Firm>& firms, const QString& compdb);
