#include "ticketqueue.h"
#include "connection.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include <QThread>

namespace {

// The server's wall-clock seconds since 1970, the form of the desktops' clock seconds.
const QString kNow = QStringLiteral("TIMESTAMPDIFF(SECOND,'1970-01-01 00:00:00',NOW())");
constexpr int kPauseMs = 50;

} // namespace

qint64 GetQue(qint64 bookId, int cn)
{
    Connection* c = Connection::get(cn);
    if (!c) return -1;
    // Inside a transaction the ticket would stay unseen by the others until the commit, and
    // the turn would be read from the caller's own work: the queue is taken before a save.
    if (c->transactionDepth() > 0) {
        msg::error(QStringLiteral("The queue of a book is taken before its save starts, not inside an open transaction."));
        return -1;
    }
    const QString book = tin(bookId);
    const qint64 ticket = c->insertGetId(QStringLiteral("INSERT INTO sqlqueue (FTIMESTAMP, id_mbook) VALUES (%1, %2)").arg(kNow, book));
    if (ticket <= 0) return -1;
    const QString own = tin(ticket);
    static const QString name = QStringLiteral("sqlqueue_turn");
    int failures = 0;
    for (;;) {
        // One text: refresh the caller's own ticket, drop the expired ones, read the oldest.
        const int rc = c->query(QStringLiteral("UPDATE sqlqueue SET FTIMESTAMP=%1 WHERE uid=%2; "
                                               "DELETE FROM sqlqueue WHERE id_mbook=%3 AND FTIMESTAMP<%1-%4; "
                                               "SELECT MIN(uid) AS uid FROM sqlqueue WHERE id_mbook=%3")
                                    .arg(kNow, own, book, QString::number(kQueueExpirySecs)),
                                name);
        if (rc > 0) {
            failures = 0;
            ResultSet* r = rs(name);
            const qint64 oldest = r && r->rowCount() > 0 && r->go(1) ? r->integer(QStringLiteral("uid")) : 0;
            unUSE(name);
            // A ticket of ours that is gone (deleted by hand) takes its turn rather than wait for ever.
            if (oldest == 0 || oldest >= ticket) return ticket;
        } else {
            unUSE(name);
            if (++failures >= 20) {
                (void)c->exec(QStringLiteral("DELETE FROM sqlqueue WHERE uid=%1").arg(own));
                return -1;
            }
        }
        QThread::msleep(kPauseMs);
    }
}

void OutQue(qint64 ticket, qint64 bookId, int cn)
{
    if (Connection* c = Connection::get(cn))
        (void)c->exec(QStringLiteral("DELETE FROM sqlqueue WHERE uid=%1 AND id_mbook=%2").arg(tin(ticket), tin(bookId)));
}
