#pragma once
// A named server lock (GET_LOCK) held for as long as the object lives: work that must run on
// one desktop at a time queues here (or, with no wait, is refused while another desktop holds
// it). The name is the caller's; it should carry the database so two company-years never meet.
#include "connection.h"
#include "sqltext.h"
#include <QString>

class ServerLock {
public:
    ServerLock(Connection* c, const QString& name, int waitSeconds = 20) : m_c(c), m_name(sqlq(name))
    {
        m_held = c && c->scalar(QStringLiteral("SELECT GET_LOCK(%1, %2)").arg(m_name, QString::number(waitSeconds))).toInt() == 1;
    }
    ~ServerLock()
    {
        if (m_held) m_c->scalar(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(m_name));
    }
    ServerLock(const ServerLock&) = delete;
    ServerLock& operator=(const ServerLock&) = delete;
    bool held() const { return m_held; }

private:
    Connection* m_c;
    QString m_name;
    bool m_held = false;
};
