#pragma once
// A small HTTP server on 127.0.0.1 for tests: it records every request (method, path, query,
// headers, body) and answers from a script in order (status and body, no answer at all, or a
// dropped connection); with the script used up it answers 200 "OK".
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

class HttpStub : public QObject {
public:
    struct Seen {
        QByteArray method, target, path, query, body;
        QHash<QByteArray, QByteArray> headers;     // names in lower case
        // Query value decoded once, as a server would read it.
        QString param(const QString& key) const
        {
            return QUrlQuery(QString::fromLatin1(query)).queryItemValue(key, QUrl::FullyDecoded);
        }
    };
    struct Answer {
        int status = 200;
        QByteArray body = "OK";
        bool hang = false;      // never answers
        bool drop = false;      // closes the connection without an answer
    };

    HttpStub()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void push(const Answer& a) { m_answers.append(a); }
    void push(int status, const QByteArray& body) { push(Answer{status, body, false, false}); }
    void pushHang() { push(Answer{200, {}, true, false}); }
    void pushDrop() { push(Answer{200, {}, false, true}); }
    QList<Seen> seen;

private:
    void onRead(QTcpSocket* s)
    {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0) return;
        Seen r;
        const QList<QByteArray> lines = buf.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.target = first.value(1);
        const qsizetype q = r.target.indexOf('?');
        r.path = q < 0 ? r.target : r.target.left(q);
        r.query = q < 0 ? QByteArray() : r.target.mid(q + 1);
        for (int i = 1; i < lines.size(); ++i) {
            const qsizetype c = lines[i].indexOf(':');
            if (c > 0) r.headers.insert(lines[i].left(c).trimmed().toLower(), lines[i].mid(c + 1).trimmed());
        }
        const int len = r.headers.value("content-length", "0").toInt();
        if (buf.size() < end + 4 + len) return;
        r.body = buf.mid(end + 4, len);
        m_buffers.remove(s);
        seen.append(r);
        const Answer a = m_answers.isEmpty() ? Answer() : m_answers.takeFirst();
        if (a.hang) return;
        if (a.drop) {
            s->abort();
            return;
        }
        s->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: text/plain\r\nContent-Length: "
                 + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body);
        s->flush();
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QList<Answer> m_answers;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
