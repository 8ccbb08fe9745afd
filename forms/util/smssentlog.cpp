/*
 * Lists the SMS rows still waiting to go out and sends them one by one through sendsms. The
 * constructor builds the dialog and loads the queue into a local result set, which the grid shows
 * and the send loop walks. Each reply is written back to its row in tsmslog, and the queue is then
 * read again, so sent rows drop out and failed ones stay listed.
 */
#include "smssentlog.h"
#include "connection.h"
#include "context.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sms.h"
#include "sqltext.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtDebug>

namespace {
const QString kPending = QStringLiteral("smspending");
const QString kErrorMark = QStringLiteral("xExRR");
}

smssentlog::smssentlog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("smssentlog"));
    setWindowTitle(QStringLiteral("SMS PENDING TO SEND"));
    setModal(true);
    auto* top = new QVBoxLayout(this);
    m_grid = new mygrid(QStringLiteral("pendingGrid"), this);
    top->addWidget(m_grid, 1);
    auto* bar = new QHBoxLayout;
    m_send = new QPushButton(QStringLiteral("SEND TO MOBILES"), this);
    m_exit = new QPushButton(QStringLiteral("Exit"), this);
    bar->addWidget(m_send);
    bar->addWidget(m_exit);
    top->addLayout(bar);
    connect(m_send, &QPushButton::clicked, this, [this] { sendToMobiles(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
    resize(820, 480);
    loadPending();
}

smssentlog::~smssentlog() { local::unUSE(kPending); }

// The fourth column, smsid, is fetched but not shown: the grid has three columns, and
// sendToMobiles needs the id for its update.
void smssentlog::loadPending()
{
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = QStringLiteral("select smsno, longmsg, datetime, smsid from tsmslog "
                                       "where trim(ifnull(msgid, '')) = '' or trim(msgid) = %1 order by datetime, smsno")
                            .arg(sqlq(kErrorMark));
    if (!c || c->query(sql, kPending) < 0) {
        if (c) qWarning().noquote() << "SMS queue: read failed:" << c->lastError() << sql;
        local::create(kPending, {});
    }
    m_grid->setRowSource(kPending);
    m_grid->cols = 3;
    m_grid->colsheading = QStringLiteral("Mobile No,Message,Date Time");
    m_grid->colswidth = QStringLiteral("110,560,120");
    m_grid->my_init();
}

int smssentlog::sendToMobiles()
{
    Connection* c = Connection::get(ctx().compcn);
    ResultSet* rs = local::find(kPending);
    if (!c || !rs) return 0;
    int sent = 0;
    // Result set rows count from 1.
    for (int r = 1; r <= rs->rowCount(); ++r) {
        rs->go(r);
        const QString reply = sendsms(rs->num(QStringLiteral("smsno")), rs->text(QStringLiteral("longmsg")).trimmed()).trimmed();
        // An empty reply counts as an error too. The mark stored for it matches the pending query,
        // so the row is offered again next time.
        const bool failed = reply.isEmpty() || reply == u"ERROR";
        const QString id = failed ? kErrorMark : reply.left(40);
        const QString sql = QStringLiteral("update tsmslog set msgid = %1 where smsid = %2")
                                .arg(sqlq(id), tin(rs->integer(QStringLiteral("smsid"))));
        if (c->exec(sql) < 0) qWarning().noquote() << "SMS queue: message id not stored:" << c->lastError() << sql;
        else if (!failed) ++sent;
    }
    // Reload only after the loop, because this refills the very result set the loop walks.
    loadPending();
    return sent;
}

void registerSmsSentLogScreen()
{
    registerScreen(QStringLiteral("forms\\util\\smssentlog"), []() -> std::unique_ptr<QDialog> {
        return std::make_unique<smssentlog>();
    });
}
