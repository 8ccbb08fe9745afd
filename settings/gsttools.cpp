#include "gsttools.h"
#include "context.h"
#include "dates.h"
#include "http.h"
#include "installcfg.h"
#include "msg.h"
#include "registry.h"
#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kAlphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const int kEwayTimeoutMs = 300000;
const int kDefaultTimeoutMs = 60000;

// The state code a GSTIN begins with: its first two digits, as far as they go.
int stateNumber(const QString& s)
{
    int n = 0, i = 0;
    while (i < s.size() && i < 2 && s[i].isDigit() && s[i].unicode() < 128) n = n * 10 + s[i++].digitValue();
    return n;
}

bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

QString gstHost() { return installcfg::value(QStringLiteral("gst/host")); }

GstReply fromHttp(const http::Reply& r)
{
    GstReply g;
    g.ok = r.ok;
    if (r.ok) g.text = r.text();
    else g.error = r.error;
    return g;
}

// A form with the e-way bill file; false when the file cannot be read.
bool addFile(http::Form& form, const QString& field, const QString& path, const QByteArray& type,
             QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read %1").arg(path);
        return false;
    }
    form.addFile(field, QFileInfo(path).fileName(), type, f.readAll());
    return true;
}

} // namespace

// ---------------------------------------------------------------- offline test

bool CheckAlpha(const QString& text)
{
    for (QChar c : text)
        if (!isAsciiLetter(c)) return true;
    return false;
}

bool CheckNum(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9') return true;
    return false;
}

bool CheckGstinPattern(const QString& gstin)
{
    const QString g = gstin.trimmed();
    if (g.size() != 15) return false;
    const int state = stateNumber(g);
    if (state < 1 || state > 38) return false;
    if (CheckNum(g.left(2))) return false;
    if (CheckAlpha(g.mid(2, 5)) || CheckNum(g.mid(7, 4)) || !isAsciiLetter(g[11])) return false;
    return g[13] == u'Z' || g[13] == u'z';
}

QString CheckErrorPoint(const QString& first14)
{
    const QString s = first14.toUpper();
    int sum = 0, factor = 2;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        const qsizetype cp = kAlphabet.indexOf(s[i]);
        if (cp < 0) return s;
        const int v = factor * int(cp);
        sum += v / 36 + v % 36;
        factor = factor == 2 ? 1 : 2;
    }
    return s + kAlphabet[(36 - sum % 36) % 36];
}

QString ValidateGstin(const QString& gstin)
{
    static const QString ok = QStringLiteral("OK:GSTIN"), wrong = QStringLiteral("Wrong GSTIN");
    if (gstin.size() != 15) return wrong;
    if (stateNumber(gstin) > 44) return ok;
    if (!CheckGstinPattern(gstin)) return wrong;
    return CheckErrorPoint(gstin.left(14)) == gstin ? ok : wrong;
}

// ---------------------------------------------------------------- requests

GstReply SearchGSTIN(const QString& gstin)
{
    http::Form form;
    form.addField(QStringLiteral("Susername"), QStringLiteral("ZavGst"));
    form.addField(QStringLiteral("ualt_code"), setting(QStringLiteral("ZAVALTID")).toText());
    form.addField(QStringLiteral("SEARCH_TAXPAYER"), gstin);
    form.addField(QStringLiteral("FLAG"), QStringLiteral("EWB"));
    form.addField(QStringLiteral("EXPORT"), QStringLiteral("CSV"));
    return fromHttp(http::send(form.request(http::buildUrl(gstHost(), QStringLiteral("desktop_searchtaxpayer")),
                                            kDefaultTimeoutMs)));
}

GstTaxpayer parseTaxpayer(const QString& reply)
{
    GstTaxpayer t;
    if (!reply.startsWith(QStringLiteral("DATA="))) return t;
    const qsizetype eq = reply.indexOf(u'=');
    const qsizetype next = reply.indexOf(u'=', eq + 1);
    QStringList f = reply.mid(eq + 1, next < 0 ? -1 : next - eq - 1).split(u',');
    if (f.size() < 13) return t;
    for (int i = 3; i < f.size(); ++i) f[i].remove(u'\r');
    t.ok = true;
    t.constitution = f[0];
    t.regDate = f[1];
    t.status = f[2];
    t.address1 = f[3];
    t.address2 = f[4];
    t.regType = f[5];
    t.legalName = f[6];
    t.gstin = f[8];
    t.tradeName = f[9];
    t.stateCode = f[10];
    t.pin = f[11];
    t.active = f[12];
    return t;
}

QString GstTaxpayer::detailsText() const
{
    const QDate reg = ctod(regDate.trimmed());
    return QStringLiteral("Legal Name:%1\rTrade Name:%2\rAddress:%3 %4\rPin Code:%5\rReg.Date:%6\rReg.Type:%7\rStatus:%8\r")
        .arg(legalName, tradeName, address1, address2, pin, dtos(reg),
             regType, active);
}

GstSearch GSTSrchReturn(const QString& reply)
{
    GstSearch out;
    if (!reply.startsWith(QStringLiteral("DATA"))) {
        out.result = reply;
        return out;
    }
    const qsizetype eq = reply.indexOf(u'=');
    QString data = eq < 0 ? QString() : reply.mid(eq + 1);
    const qsizetype eq2 = data.indexOf(u'=');
    if (eq2 >= 0) data = data.left(eq2);
    const QStringList f = data.split(u',');
    if (data.startsWith(QStringLiteral("ERROR"), Qt::CaseInsensitive) || f.size() != 8) {
        out.result = QStringLiteral("Error");
        return out;
    }
    out.consbuss1 = f[0];
    out.regdate1 = f[1];
    out.status1 = f[2];
    out.stjud1 = f[3];
    out.taxtype1 = f[4];
    out.legalname1 = f[5];
    out.candate1 = f[6];
    out.gstin1 = f[7];
    out.result = QStringLiteral("OK:#") + data;
    return out;
}

QString SearchGSTIN_old(const QString& gstin)
{
    const QList<QPair<QString, QString>> fields{{QStringLiteral("SEARCH_TAXPAYER"), gstin},
                                                {QStringLiteral("CALL_PLATFORM"), QStringLiteral("DESKTOP")},
                                                {QStringLiteral("UCODE"), setting(QStringLiteral("ZAVALTID")).toText()}};
    const QUrl url = http::buildUrl(gstHost(), QStringLiteral("gst_searchtaxpayer"));
    http::Request r;
    r.method = "POST";
    r.url = url;
    r.timeoutMs = kDefaultTimeoutMs;
    r.body = http::encodeQuery(fields);
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    r.headers.append(qMakePair(QByteArray("Content-Length"), QByteArray(QByteArray::number(r.body.size()))));
    http::Reply first = http::send(r);
    if (first.ok) return first.text();
    if (first.cancelled) return QStringLiteral("ERROR");
    const http::Reply second = http::get(http::buildUrl(gstHost(), QStringLiteral("gst_searchtaxpayer"), fields),
                                         kDefaultTimeoutMs);
    return second.ok ? second.text() : QStringLiteral("ERROR");
}

QString sendEwayJson(const QString& jsonFile)
{
    http::Form form;
    QString error;
    http::Reply r;
    if (addFile(form, QStringLiteral("zavewb_file"), jsonFile, "application/json", &error)) {
        form.addField(QStringLiteral("ualt_code"), setting(QStringLiteral("ZAVALTID")).toText());
        form.addField(QStringLiteral("gstin"), setting(QStringLiteral("CGSTIN")).toText());
        r = http::send(form.request(http::buildUrl(gstHost(), QStringLiteral("genrate_ewb_desktop")), kEwayTimeoutMs));
        if (r.ok) return r.text();
        error = r.error;
    }
    msg::error(QStringLiteral("Internet or Connectivity error\n") + error);
    return QString();
}

GstReply sendEwayJsonPDF(const QString& jsonFile)
{
    http::Form form;
    GstReply out;
    if (!addFile(form, QStringLiteral("zavewb_file"), jsonFile, "application/json", &out.error)) return out;
    form.addField(QStringLiteral("ualt_code"), QStringLiteral("na"));
    form.addField(QStringLiteral("export_mode"), QStringLiteral("IMAGE"));
    form.addField(QStringLiteral("gstin"), setting(QStringLiteral("CGSTIN")).toText());
    return fromHttp(http::send(form.request(http::buildUrl(gstHost(), QStringLiteral("export_ewb_print")),
                                            kEwayTimeoutMs)));
}

GstReply sendGst2Afile(const QString& zipFile)
{
    http::Form form;
    GstReply out;
    form.addField(QStringLiteral("username"), installcfg::value(QStringLiteral("gst/gstr2a_user")));
    if (!addFile(form, QStringLiteral("gst2afile"), zipFile, "application/zip", &out.error)) return out;
    form.addField(QStringLiteral("password"), installcfg::value(QStringLiteral("gst/gstr2a_password")));
    return fromHttp(http::send(form.request(http::buildUrl(installcfg::value(QStringLiteral("gst/gstr2a_url")), QString()),
                                            kDefaultTimeoutMs)));
}

QString GstPeriod(int n, int y)
{
    int startYear = 2000;
    if (y > 0 && y <= ctx().gstyear.size()) startYear = ctx().gstyear[y - 1].left(4).toInt();
    const QDate d = n <= 9 ? QDate(startYear, n + 3, 1) : QDate(startYear + 1, n - 9, 1);
    return d.toString(QStringLiteral("MMyyyy"));
}
