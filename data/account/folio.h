#pragma once
// Ledger folios: `mas.folio`, the ledger page on which an account's printed ledger begins, as the
// ledger print numbers its pages.
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

class Connection;

// One account's folio: account id and page.
using Folio = std::pair<qint64, qint64>;

// The statements of a folio write: with `resetAll` first every account's folio to 0, then the
// folios given, a few hundred accounts a statement.
QStringList folioSqls(const QVector<Folio>& folios, bool resetAll);

// Sets the folio of one account. False when the server refused it or no such account exists.
bool setFolio(Connection* c, qint64 account, qint64 folio);
// Sets every account's folio to 0.
bool resetFolios(Connection* c);

// The folios of one print run in one transaction: every account's folio reset first when
// `resetAll`, then the folios given. A refused statement, or one that matched fewer accounts than
// it names, leaves every folio as it was; false with the server's text (or ours) in `error`.
bool writeFolios(Connection* c, const QVector<Folio>& folios, bool resetAll, QString* error);
