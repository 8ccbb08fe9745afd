/*
 * Builds and sends one text message through the gateway of the company's SMS code, and sends a
 * fixed test mail. sendsms checks the number, smsAccount turns the code into an account,
 * smsRequest turns that into a method and an encoded address, and sendTwice makes the call and
 * hands back the reply body. SendMail builds its own address and joins the path at sendTwice. The
 * token helpers serve the service used when no account section applies. Failures found here come
 * back as the text "ERROR", so callers compare the result with that word.
 */
#include "sms.h"
#include "dates.h"
#include "http.h"
#include "installcfg.h"
#include "numbers.h"
#include "registry.h"
#include <QRandomGenerator>

namespace {

// Milliseconds, given to each try separately, so the second try starts with the full time again.
const int kSmsTimeoutMs = 30000;

// Matches the trimmed name without regard to case, so " own_api " gives OwnApi. An empty or
// unknown name gives OwnService, which smsAccount treats as having no gateway of its own.
SmsKind kindOf(const QString& name)
{
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("GROUP_SEND")) return SmsKind::GroupSend;
    if (n == QLatin1String("SEND_PAGE")) return SmsKind::SendPage;
    if (n == QLatin1String("CAMPAIGN_API")) return SmsKind::CampaignApi;
    if (n == QLatin1String("SEND_JSP")) return SmsKind::SendJsp;
    if (n == QLatin1String("OWN_API")) return SmsKind::OwnApi;
    return SmsKind::OwnService;
}

// First try by the kind's method; when no reply came, once more by GET.
QString sendTwice(const QByteArray& method, const QUrl& url)
{
    // Stops before any network call when the address could not be built or names no host.
    if (!url.isValid() || url.host().isEmpty()) return QStringLiteral("ERROR");
    http::Reply r = method == "POST" ? http::postEmpty(url, kSmsTimeoutMs) : http::get(url, kSmsTimeoutMs);
    // A cancelled call is not repeated. The second try is a GET even after a POST, with the same
    // query, since the POST carries its values in the address and has an empty body.
    if (!r.ok && !r.cancelled) r = http::get(url, kSmsTimeoutMs);
    return r.ok ? r.text() : QStringLiteral("ERROR");
}

// Sixteen characters: the four single characters before, between and after three groups.
QString half(const QString& c0, const QString& c1, const QString& c2, const QString& c3)
{
    return c0 + RandGenHex() + c1 + RandGenHex() + c2 + RandGenHex() + c3;
}

} // namespace

SmsAccount smsAccount(const QString& code)
{
    SmsAccount a;
    const QString c = code.trimmed();
    const QString section = QStringLiteral("sms-") + c;
    // An empty code never looks for a section, so a section named just "sms-" is not used.
    if (!c.isEmpty() && installcfg::sections().contains(section, Qt::CaseInsensitive)) {
        auto v = [&section](const char* key) { return installcfg::value(section + u'/' + QLatin1String(key)); };
        a.kind = kindOf(v("kind"));
        a.address = v("address");
        a.name = v("name");
        a.password = v("password");
        a.key = v("key");
        a.sender = v("sender");
        a.campaign = v("campaign");
        // A section whose kind is missing, unknown or the own service does not count as an
        // account; control falls through to the shared service below.
        if (a.kind != SmsKind::OwnService) return a;
    }
    // Drops what was read from such a section, so that its address, name and password do not mix
    // with the service's address.
    a = SmsAccount();
    a.address = installcfg::value(QStringLiteral("sms/service"));
    return a;
}

// Only builds the request and sends nothing. GroupSend and CampaignApi get the message trimmed,
// the other kinds get it as typed. The parameter names and fixed values belong to each gateway's
// interface, so the same datum has different names from case to case. The switch has no default: a
// new SmsKind needs its own case, or method and address stay empty.
SmsRequest smsRequest(const SmsAccount& a, const Decimal& smsNo, const QString& message)
{
    using Q = QList<QPair<QString, QString>>;
    const QString no = tin(smsNo);
    const QString trimmed = message.trimmed();
    SmsRequest r;
    QUrl url;
    switch (a.kind) {
    case SmsKind::GroupSend:
        r.method = "GET";
        url = http::buildUrl(a.address, QStringLiteral("rest/services/sendSMS/sendGroupSms"),
                             Q{{"AUTH_KEY", a.key}, {"message", trimmed}, {"senderId", a.sender}, {"routeId", "1"},
                               {"mobileNos", no}, {"smsContentType", "english"}});
        break;
    case SmsKind::SendPage:
        r.method = "POST";
        url = http::buildUrl(a.address, QStringLiteral("sendsms.aspx"),
                             Q{{"mobile", a.name}, {"pass", a.password}, {"senderid", a.sender}, {"to", no},
                               {"msg", message}});
        break;
    case SmsKind::CampaignApi:
        r.method = "GET";
        url = http::buildUrl(a.address, QStringLiteral("app/smsapi/index.php"),
                             Q{{"username", a.name}, {"password", a.password}, {"key", a.key},
                               {"campaign", a.campaign}, {"routeid", "16"}, {"type", "text"}, {"msg", trimmed},
                               {"senderid", a.sender}, {"contacts", no}, {"time", cymdtime1()}});
        break;
    case SmsKind::SendJsp:
        r.method = "GET";
        url = http::buildUrl(a.address, QStringLiteral("sendsms.jsp"),
                             Q{{"user", a.name}, {"password", a.password}, {"senderid", a.sender}, {"mobiles", no},
                               {"sms", message}});
        break;
    case SmsKind::OwnApi:
        r.method = "POST";
        url = http::buildUrl(a.address, QStringLiteral("api/sendmsg.php"),
                             Q{{"user", a.name}, {"pass", a.password}, {"sender", a.sender}, {"phone", no},
                               {"text", message}, {"priority", "ndnd"}, {"stype", "normal"}});
        break;
    case SmsKind::OwnService:
        r.method = "POST";
        // The token and the encoded company code take the place of a user name and password here;
        // both are made anew for each request.
        url = http::buildUrl(a.address, QStringLiteral("zavsms/index.php"),
                             Q{{"tokan", GenerateTokan()}, {"smsno", no}, {"msg", message}, {"zavusr", zavUEnc()}});
        break;
    }
    // Kept in encoded form, so sendsms must read it back with fromEncoded and not as plain text.
    r.url = QString::fromUtf8(url.toEncoded());
    return r;
}

QString sendsms(const Decimal& sms_no, const QString& sms_msg)
{
    // A mobile number is a whole positive number.
    if (sms_no <= Decimal(0) || sms_no.rounded(0) != sms_no) return QStringLiteral("ERROR");
    // The code is read from the registry at each call, so a changed setting applies to the next
    // message.
    const SmsAccount a = smsAccount(setting(QStringLiteral("COMPSMSCD")).toText());
    if (a.address.isEmpty()) return QStringLiteral("ERROR");
    const SmsRequest r = smsRequest(a, sms_no, sms_msg);
    // StrictMode takes the address exactly as encoded, without repairing it.
    return sendTwice(r.method, QUrl::fromEncoded(r.url.toUtf8(), QUrl::StrictMode));
}

// Sends a fixed subject, text and attachment path; only the host, recipient and sender come from
// the installation's settings. The quotes around 'test' are part of the values sent.
QString SendMail()
{
    const QString address = installcfg::value(QStringLiteral("sms/mail"));
    if (address.isEmpty()) return QStringLiteral("ERROR");
    const QUrl url = http::buildUrl(address, QStringLiteral("zavmail/sendmail.php"),
                                    {{QStringLiteral("to"), installcfg::value(QStringLiteral("sms/mail_to"))},
                                     {QStringLiteral("frm"), installcfg::value(QStringLiteral("sms/mail_from"))},
                                     {QStringLiteral("sub"), QStringLiteral("'test'")},
                                     {QStringLiteral("msg"), QStringLiteral("'test'")},
                                     {QStringLiteral("attach"), QStringLiteral("c:\\temp\\t1.pdf")}});
    return sendTwice("POST", url);
}

// Four lowercase hex digits from the system's random generator. The bound is exclusive, so values
// run from 0 to 65535, and the padding keeps the width: 10 gives "000a". half() counts on that
// width.
QString RandGenHex()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(0x10000), 4, 16, QLatin1Char('0'));
}

// Hides one random group k in 32 characters, twice and in different orders. With k = "1a2b" the
// singles of the first half are 1, a, 2, b and those of the second b, a, 1, 2; the other 24
// characters are random filler. The positions are a fixed pattern, so changing an index changes
// the token's form.
QString GenerateTokan()
{
    const QString k = RandGenHex();
    const QString a = half(k.mid(0, 1), k.mid(1, 1), k.mid(2, 1), k.mid(3, 1));
    const QString b = half(k.mid(3, 1), k.mid(1, 1), k.mid(0, 1), k.mid(2, 1));
    return a + b;
}

// Spreads the first eight characters of the company code among random groups, the last four in
// reverse. "AB12CD34" puts A, B, 1, 2 in the first half and 4, 3, D, C in the second. Further
// characters are ignored, and a missing one adds nothing, so a code under eight characters gives
// fewer than 32.
QString zavUEnc()
{
    const QString c = setting(QStringLiteral("COMPSMSCD")).toText().trimmed();
    auto at = [&c](int i) { return c.mid(i, 1); };
    return half(at(0), at(1), at(2), at(3)) + half(at(7), at(6), at(5), at(4));
}
