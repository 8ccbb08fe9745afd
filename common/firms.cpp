#include "firms.h"
#include "connection.h"

bool readFirms(Connection* sys, QVector<Firm>* out, QString* error)
{
    out->clear();
    if (!sys) {
        if (error) *error = QStringLiteral("No connection to the system database");
        return false;
    }
    // The system connection works in the system database.
    const int rc = sys->forEachRow(QStringLiteral("SELECT id, fcode, compdb, compcode FROM mixrpt ORDER BY id"),
                                   [out](const RawRow& r) {
                                       out->append({r.integer(0), QString::fromUtf8(r.bytes(1)).trimmed(),
                                                    QString::fromUtf8(r.bytes(2)).trimmed(),
                                                    QString::fromUtf8(r.bytes(3)).trimmed()});
                                   });
    if (rc < 0) {
        if (error) *error = sys->lastError();
        out->clear();
        return false;
    }
    return true;
}

namespace {

const Firm* firstWhere(const QVector<Firm>& firms, const QString& want, QString Firm::*field)
{
    const QString w = want.trimmed();
    for (const Firm& f : firms)
        if ((f.*field).compare(w, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

} // namespace

const Firm* firmByCode(const QVector<Firm>& firms, const QString& fcode) { return firstWhere(firms, fcode, &Firm::fcode); }
const Firm* firmByDatabase(const QVector<Firm>& firms, const QString& compdb) { return firstWhere(firms, compdb, &Firm::compdb); }
