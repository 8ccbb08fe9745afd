#include "firmset.h"
#include "connection.h"

bool FirmSet::take(const FirmList& list, const QString& listError, const QStringList& marked, QString* error)
{
    m_firms.clear();
    if (listError.isEmpty())
        for (const Firm& f : list.firms()) {
            bool in = marked.isEmpty();
            for (const QString& m : marked) in = in || m.trimmed().compare(f.fcode, Qt::CaseInsensitive) == 0;
            if (in) m_firms.append(f);
        }
    if (!m_firms.isEmpty()) return true;
    if (error) *error = listError.isEmpty() ? kNoFirm : listError + u'\n' + kNoFirm;
    return false;
}

bool FirmSet::forEachRow(Connection* c, const std::function<QString(const Firm&)>& perFirm,
                         const std::function<void(const RawRow&)>& visit, QString* error, const QString& order) const
{
    if (m_firms.isEmpty()) {
        if (error) *error = kNoFirm;
        return false;
    }
    // Checked again: a database dropped since the screen loaded is named, and nothing is read.
    FirmList now;
    if (!now.check(c, m_firms, error)) return false;
    // One statement: the server refuses it whole (a firm's table gone) before any row comes.
    return now.forEachRow(c, perFirm, visit, error, order);
}
