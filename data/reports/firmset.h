#pragma once
// The firms a combined ("Mix Firm") run reads: the firm list of mixrpt (data/firms/firmlist.h)
// as the screen loaded it, or the firms the screen's pick list marked. Before every run the
// databases are checked again, so a firm whose database went since the screen opened stops the
// run with its name, before any row is handed on; a refused firm name or an empty list stops
// it with "No Firm in Mix Firm List".
#include "firmlist.h"
#include <QStringList>

class FirmSet {
public:
    // The firms of `list` whose code is among `marked` (trimmed, case ignored; empty: every
    // firm), in the list's order. `listError` is what loading the list said (empty: it loaded).
    // False with kNoFirm when no firm remains or the list was refused.
    bool take(const FirmList& list, const QString& listError, const QStringList& marked, QString* error);
    const QVector<Firm>& firms() const { return m_firms; }
    bool isEmpty() const { return m_firms.isEmpty(); }

    // One SELECT a firm joined by UNION ALL, every row handed to `visit`: false, nothing handed
    // on, with "Firm <fcode>: ..." when a firm's database is gone or the server's words when the
    // statement failed.
    bool forEachRow(Connection* c, const std::function<QString(const Firm&)>& perFirm,
                    const std::function<void(const RawRow&)>& visit, QString* error, const QString& order = {}) const;

private:
    QVector<Firm> m_firms;
};

inline const QString kNoFirm = QStringLiteral("No Firm in Mix Firm List");
