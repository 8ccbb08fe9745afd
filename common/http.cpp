#include "http.h"
#include "msg.h"
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

namespace http {

QString shown(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

namespace {
int g_timeoutCap = 0;
} // namespace

void setTimeoutCap(int ms) { g_timeoutCap = ms > 0 ? ms : 0; }

Reply send(const Request& r)
{
    Reply out;
    const int timeoutMs = g_timeoutCap > 0 ? qMin(r.timeoutMs, g_timeoutCap) : r.timeoutMs;
    if (!r.url.isValid() || r.url.scheme().isEmpty() || r.url.host().isEmpty()) {
        out.error = QStringLiteral("No service address");
        return out;
    }
    QNetworkAccessManager nam;
    QNetworkRequest req(r.url);
    req.setTransferTimeout(timeoutMs);
    req.setHeader(QNetworkRequest::UserAgentHeader, kUserAgent);
    for (const auto& h : r.headers) req.setRawHeader(h.first, h.second);
    QNetworkReply* reply = r.method == "GET" && r.body.isEmpty()
                               ? nam.get(req)
                               : nam.sendCustomRequest(req, r.method, r.body);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&loop] { loop.exit(0); });
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        out.timedOut = true;
        loop.exit(0);
    });
    limit.start(timeoutMs);
    bool went = true;
    if (!reply->isFinished()) went = msg::waitCancellable(loop, r.progressText);
    limit.stop();
    if (!went) out.cancelled = true;
    if (!reply->isFinished()) {
        reply->abort();
        if (!out.cancelled) out.timedOut = true;
    }
    const QVariant st = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!out.cancelled && !out.timedOut && st.isValid()) {
        out.ok = true;
        out.status = st.toInt();
        out.body = reply->readAll();
    } else if (out.cancelled) {
        out.error = QStringLiteral("Cancelled");
    } else if (out.timedOut || reply->error() == QNetworkReply::OperationCanceledError
               || reply->error() == QNetworkReply::TimeoutError) {
        out.timedOut = true;
        out.error = QStringLiteral("No answer from %1 in time").arg(shown(r.url));
    } else {
        // Qt's own text may quote the whole address: put the address without its query there.
        QString e = reply->errorString();
        e.replace(r.url.toString(QUrl::FullyEncoded), shown(r.url));
        e.replace(r.url.toString(), shown(r.url));
        out.error = e;
    }
    delete reply;
    return out;
}

Reply get(const QUrl& url, int timeoutMs)
{
    Request r;
    r.url = url;
    r.timeoutMs = timeoutMs;
    return send(r);
}

Reply postEmpty(const QUrl& url, int timeoutMs)
{
    Request r;
    r.method = "POST";
    r.url = url;
    r.timeoutMs = timeoutMs;
    r.headers.append(qMakePair(QByteArray("Content-Length"), QByteArray("0")));
    return send(r);
}

// ---------------------------------------------------------------- multipart form

Form::Form()
{
    m_boundary = "----zavform" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

namespace {
// A name or file name inside a quoted header parameter.
QByteArray quoted(const QString& s)
{
    QByteArray b = s.toUtf8();
    b.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', "").replace('\n', "");
    return b;
}
} // namespace

void Form::addField(const QString& name, const QString& value)
{
    m_body += "--" + m_boundary + "\r\n";
    m_body += "Content-Disposition: form-data; name=\"" + quoted(name) + "\"\r\n\r\n";
    m_body += value.toUtf8() + "\r\n";
}

void Form::addFile(const QString& name, const QString& fileName, const QByteArray& contentType,
                   const QByteArray& data)
{
    m_body += "--" + m_boundary + "\r\n";
    m_body += "Content-Disposition: form-data; name=\"" + quoted(name) + "\"; filename=\""
              + quoted(fileName) + "\"\r\n";
    m_body += "Content-Type: " + contentType + "\r\n\r\n";
    m_body += data + "\r\n";
}

QByteArray Form::body() const { return m_body + "--" + m_boundary + "--\r\n"; }

QByteArray Form::contentType() const { return "multipart/form-data; boundary=" + m_boundary; }

Request Form::request(const QUrl& url, int timeoutMs) const
{
    Request r;
    r.method = "POST";
    r.url = url;
    r.timeoutMs = timeoutMs;
    r.body = body();
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray(contentType())));
    r.headers.append(qMakePair(QByteArray("Content-Length"), QByteArray(QByteArray::number(r.body.size()))));
    return r;
}

// ---------------------------------------------------------------- addresses

QUrl buildUrl(const QString& address, const QString& path, const QList<QPair<QString, QString>>& query)
{
    QString a = address.trimmed();
    while (a.endsWith(u'/')) a.chop(1);
    // An address written without a scheme goes over HTTPS.
    if (!a.isEmpty() && !a.contains(QStringLiteral("://"))) a.prepend(QStringLiteral("https://"));
    QString p = path.trimmed();
    while (p.startsWith(u'/')) p.remove(0, 1);
    QByteArray text = a.toUtf8();
    if (!p.isEmpty()) text += '/' + QUrl::toPercentEncoding(p, "/");
    if (!query.isEmpty()) text += '?' + encodeQuery(query);
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

QByteArray encodeQuery(const QList<QPair<QString, QString>>& pairs)
{
    QByteArray out;
    for (const auto& p : pairs) {
        if (!out.isEmpty()) out += '&';
        out += QUrl::toPercentEncoding(p.first) + '=' + QUrl::toPercentEncoding(p.second);
    }
    return out;
}

} // namespace http
