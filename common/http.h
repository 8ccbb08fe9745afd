#pragma once
// One synchronous HTTP helper for every outside service. A call waits for the reply while the
// program serves events; a request that takes longer than a moment shows a modal progress box
// with Cancel (through msg). Errors never carry the request's query, so keys and passwords in
// an address never reach a message or a log.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace http {

// A browser's User-Agent that the outside services expect.
inline const QByteArray kUserAgent = "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.0; SLCC1;)";

struct Request {
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int timeoutMs = 60000;          // the whole request, name resolution to the last byte
    QString progressText = QStringLiteral("Please wait, contacting the service...");
};

struct Reply {
    bool ok = false;                // a reply came (whatever its HTTP status)
    int status = 0;                 // HTTP status, 0 when no reply came
    QByteArray body;
    QString error;                  // why no reply came; never holds the query
    bool timedOut = false;
    bool cancelled = false;
    QString text() const { return QString::fromUtf8(body); }
};

Reply send(const Request& r);
// Caps every request's time-out (0: no cap). For tests and for diagnosing a slow network.
void setTimeoutCap(int ms);
Reply get(const QUrl& url, int timeoutMs = 60000);
Reply postEmpty(const QUrl& url, int timeoutMs = 60000);

// A multipart/form-data body (RFC 7578), fields in the order added.
class Form {
public:
    Form();
    void addField(const QString& name, const QString& value);
    void addFile(const QString& name, const QString& fileName, const QByteArray& contentType,
                 const QByteArray& data);
    QByteArray body() const;
    QByteArray contentType() const;     // multipart/form-data; boundary=...
    // A POST request of this form with its Content-Type, Content-Length and User-Agent.
    Request request(const QUrl& url, int timeoutMs) const;

private:
    QByteArray m_boundary;
    QByteArray m_body;
};

// "scheme://host[:port]" (no scheme: https) joined with a path by exactly one "/", and a query of
// key/value pairs in order, every value percent-encoded in full.
QUrl buildUrl(const QString& address, const QString& path,
              const QList<QPair<QString, QString>>& query = {});
// "k1=v1&k2=v2" with keys and values percent-encoded in full (also a form-urlencoded body).
QByteArray encodeQuery(const QList<QPair<QString, QString>>& pairs);
// The address without user information and query, for messages.
QString shown(const QUrl& url);

} // namespace http
