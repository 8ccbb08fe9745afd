#pragma once
// The firm list of the multi-firm screens (orders, transport, ledgers, outstanding, reminders,
// registers, analyses): the company-years of `mixrpt` (common/firms.h), each database name
// checked and found on the server before any statement names it, and the statements over them:
// one SELECT a firm joined by UNION ALL, or a statement a firm with the results stacked. A firm
// that cannot be read stops the run before anything is handed on, and is named in the message.
#include "decimal.h"
#include "firms.h"
#include <QString>
#include <QVector>
#include <functional>

class Connection;
struct RawRow;

class FirmList {
public:
    // Reads the list over the system connection and checks every database: its name must be a
    // plain name and the server must have it. False with "Firm <fcode>: " and the server's words.
    bool load(Connection* sys, QString* error);
    // The same over a list the caller already holds.
    bool check(Connection* c, QVector<Firm> firms, QString* error);
    const QVector<Firm>& firms() const { return m_firms; }
    bool isEmpty() const { return m_firms.isEmpty(); }

    // `db`.`table` of a firm.
    static QString table(const Firm& f, const QString& table);
    // One SELECT a firm (`perFirm` names its tables with table() and binds its values with
    // sqlq), joined by UNION ALL; empty for an empty list.
    QString unionSql(const std::function<QString(const Firm&)>& perFirm) const;
    // Runs the union and hands each row to `visit`; an empty list runs nothing and is no failure.
    // A non-empty `order` orders the union as a whole (by the first member's column names).
    bool forEachRow(Connection* c, const std::function<QString(const Firm&)>& perFirm,
                    const std::function<void(const RawRow&)>& visit, QString* error, const QString& order = {}) const;
    // Runs a statement a firm and hands the rows of each, firm by firm, to `visit`. The rows of
    // the firms before a failing one are not handed on: all are read first.
    bool forEachFirm(Connection* c, const std::function<QString(const Firm&)>& sql,
                     const std::function<void(const Firm&, const QVector<QStringList>&)>& visit, QString* error) const;

    // A document's number as the multi-firm reports show it: "AB-12".
    static QString numberText(const Firm& f, const QString& number);
    // What matches a party between firms: its trimmed name and city (never its id).
    static QString partyKey(const QString& name, const QString& city);
    // What matches a product between firms: its trimmed name and its cut to two decimals.
    static QString productKey(const QString& name, const Decimal& cut);
    // The conditions over a firm's own rows: `alias`.name and .city (trimmed) equal to the
    // party's, `alias`.name and .cut to the product's; the texts escaped.
    static QString partyMatch(const QString& alias, const QString& name, const QString& city);
    static QString productMatch(const QString& alias, const QString& name, const Decimal& cut);

    // A combined run takes at most kMaxItems parties (or agents): false, with "Maximum limit to
    // <noun> select is 15" (title "ZAV:Error"), for more.
    static constexpr int kMaxItems = 15;
    static bool withinLimit(int count, const QString& noun, QString* message);

private:
    QVector<Firm> m_firms;
};

// The failure text of a firm: "Firm <fcode>: " + what went wrong.
QString firmFailure(const Firm& f, const QString& why);
