#include "registry.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"
#include <QHash>
#include <QSet>
#include <cstdio>

namespace {

struct Stored {
    QString name;   // as the row wrote it
    SettingValue value;
};

struct Registry {
    QHash<QString, Stored> values;      // key: trimmed upper-case name
    QHash<QString, QString> captions;   // the row's caption (SETUP) as the setup screens show it
    QSet<QString> loggedMissing;
    std::function<void(const QString&)> logger;
};

Registry& reg()
{
    static Registry r;
    return r;
}

QString keyOf(const QString& name) { return name.trimmed().toUpper(); }

// Values that start-up declares before the registry is loaded; a setting of the same name
// replaces them. Reading one of these while its row is missing is not a fault.
const QHash<QString, SettingValue>& startupDefaults()
{
    static const QHash<QString, SettingValue> d = [] {
        QHash<QString, SettingValue> m;
        const SettingValue no = SettingValue::yesNo(false);
        const SettingValue empty = SettingValue::text(QString());
        for (const char* n : {"caddr", "caddr2", "ccity", "ctin", "cito",
                              "cdcomm", "cdinve", "cdless", "cdadd", "cdintr", "cddisc", "disremac",
                              "costcenter", "costandlot", "costwithtrade"})
            m.insert(keyOf(QString::fromLatin1(n)), no);
        for (const char* n : {"crst", "ccst", "cphn1", "cphn2", "cfax", "cemail", "cweb", "juris",
                              "compadd1", "compadd2", "compcity", "comptin", "prncompadd1",
                              "prncompadd2", "cmpstate", "cshsls"})
            m.insert(keyOf(QString::fromLatin1(n)), empty);
        return m;
    }();
    return d;
}

void logMissing(const QString& name)
{
    Registry& r = reg();
    const QString key = keyOf(name);
    if (r.loggedMissing.contains(key)) return;
    r.loggedMissing.insert(key);
    const QString text = QStringLiteral("Setting %1 is not defined in psetup; read as empty").arg(name.trimmed());
    if (r.logger) {
        r.logger(text);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(text));
    createlog(text);
}

// Defines the value of the current row of `rs`; `lvalueAsNumber` is the single-row read's form.
QString defineRow(const ResultSet* rs, bool lvalueAsNumber)
{
    const QString name = rs->text(QStringLiteral("MVAR")).trimmed();
    if (name.isEmpty()) return {};
    const int type = int(rs->integer(QStringLiteral("TYPE")));
    const qint64 lvalue = rs->integer(QStringLiteral("LVALUE"));
    SettingValue v = lvalueAsNumber && type == int(SettingType::YesNo)
        ? SettingValue::number(Decimal(static_cast<long long>(lvalue)))
        : SettingValue::fromRow(type, lvalue, rs->text(QStringLiteral("DVALUE")),
                                rs->text(QStringLiteral("CVALUE")), rs->num(QStringLiteral("NVALUE")),
                                rs->integer(QStringLiteral("AVALUE")));
    if (v.isMissing()) return {};
    setSetting(name, v);
    if (const QString caption = rs->text(QStringLiteral("SETUP")).trimmed(); !caption.isEmpty()) reg().captions.insert(keyOf(name), caption);
    return name;
}

} // namespace

SettingValue SettingValue::yesNo(bool v) { SettingValue s; s.m_kind = Kind::YesNo; s.m_bool = v; return s; }
SettingValue SettingValue::date(const QDate& d) { SettingValue s; s.m_kind = Kind::Date; s.m_date = d; return s; }
SettingValue SettingValue::text(const QString& t) { SettingValue s; s.m_kind = Kind::Text; s.m_text = t; return s; }
SettingValue SettingValue::number(const Decimal& n) { SettingValue s; s.m_kind = Kind::Number; s.m_num = n; return s; }
SettingValue SettingValue::account(qint64 id) { SettingValue s; s.m_kind = Kind::Account; s.m_id = id; return s; }

SettingValue SettingValue::fromRow(int type, qint64 lvalue, const QString& dvalue, const QString& cvalue,
                                   const Decimal& nvalue, qint64 avalue)
{
    switch (type) {
    case int(SettingType::YesNo): return yesNo(lvalue == 1);
    case int(SettingType::Date): {
        const QString t = dvalue.trimmed();
        return date(t.isEmpty() ? QDate() : c8tod(t));
    }
    case int(SettingType::Text): return text(cvalue.trimmed());
    case int(SettingType::Number): return number(nvalue);
    case int(SettingType::Account): return account(avalue);
    default: return {};
    }
}

bool SettingValue::toBool() const
{
    switch (m_kind) {
    case Kind::YesNo: return m_bool;
    case Kind::Number: return m_num == Decimal(1);
    case Kind::Account: return m_id == 1;
    default: return false;
    }
}

QDate SettingValue::toDate() const { return m_kind == Kind::Date ? m_date : QDate(); }

QString SettingValue::toText() const
{
    switch (m_kind) {
    case Kind::Text: return m_text;
    case Kind::Number: return m_num.toString();
    case Kind::Account: return QString::number(m_id);
    case Kind::Date: return m_date.isValid() ? m_date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    default: return {};
    }
}

Decimal SettingValue::toDecimal() const
{
    switch (m_kind) {
    case Kind::Number: return m_num;
    case Kind::Account: return Decimal(static_cast<long long>(m_id));
    case Kind::YesNo: return Decimal(m_bool ? 1 : 0);
    case Kind::Text: return Decimal::fromString(m_text);
    default: return {};
    }
}

qint64 SettingValue::toInt() const
{
    switch (m_kind) {
    case Kind::Account: return m_id;
    case Kind::Number: return m_num.toLongLong();
    case Kind::YesNo: return m_bool ? 1 : 0;
    case Kind::Text: return Decimal::fromString(m_text).toLongLong();
    default: return 0;
    }
}

bool SettingValue::operator==(const SettingValue& o) const
{
    return m_kind == o.m_kind && m_bool == o.m_bool && m_date == o.m_date && m_text == o.m_text
        && m_num == o.m_num && m_id == o.m_id;
}

const SettingValue& setting(const QString& name)
{
    static const SettingValue missing;
    const QString key = keyOf(name);
    Registry& r = reg();
    auto it = r.values.constFind(key);
    if (it != r.values.constEnd()) return it->value;
    const auto& defaults = startupDefaults();
    auto d = defaults.constFind(key);
    if (d != defaults.constEnd()) return *d;
    logMissing(name);
    return missing;
}

bool hasSetting(const QString& name) { return reg().values.contains(keyOf(name)); }

void setSetting(const QString& name, const SettingValue& value)
{
    const QString key = keyOf(name);
    if (key.isEmpty()) return;
    reg().values.insert(key, Stored{name.trimmed(), value});
}

QStringList settingNames()
{
    QStringList out;
    for (const Stored& s : reg().values) out << s.name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

QString settingCaption(const QString& name)
{
    return reg().captions.value(keyOf(name), name.trimmed());
}

void clearSettings()
{
    reg().values.clear();
    reg().captions.clear();
    reg().loggedMissing.clear();
}

void setSettingLogger(std::function<void(const QString&)> logger) { reg().logger = std::move(logger); }

bool loadsetup()
{
    const QString cursor = QStringLiteral("tpsetup");
    Connection* c = Connection::get(ctx().compcn);
    // Ordered by the stored order, so that of two rows of one name the later one wins every time.
    if (!c || c->query(QStringLiteral("SELECT * FROM psetup ORDER BY id"), cursor) < 0) {
        const QString why = c ? c->lastError() : QStringLiteral("no company connection");
        msg::error(kSetupReadFailed + u'\n' + why);
        unUSE(cursor);
        return false;
    }
    ResultSet* rs = local::find(cursor);
    QSet<QString> thisPass;
    for (rs->first(); !rs->eof(); rs->skip()) {
        const QString name = defineRow(rs, false);
        const QString key = keyOf(name);
        thisPass.insert(key);
        if (key == u"CADDR") setSetting(QStringLiteral("compadd1"), SettingValue::text(setting(name).toText()));
        else if (key == u"CADDR2") setSetting(QStringLiteral("compadd2"), SettingValue::text(setting(name).toText()));
        else if (key == u"CCITY") setSetting(QStringLiteral("compcity"), SettingValue::text(setting(name).toText()));
        else if (key == u"CGSTIN") setSetting(QStringLiteral("cmpstate"), SettingValue::text(setting(name).toText().left(2)));
    }
    auto printLine = [&thisPass](const char* prn, const char* plain) {
        const QString p = thisPass.contains(QString::fromLatin1(prn)) ? setting(QString::fromLatin1(prn)).toText() : QString();
        return SettingValue::text(!p.isEmpty() ? p : setting(QString::fromLatin1(plain)).toText());
    };
    setSetting(QStringLiteral("prncompadd1"), printLine("CADDRPRN1", "CADDR"));
    setSetting(QStringLiteral("prncompadd2"), printLine("CADDRPRN2", "CADDR2"));
    unUSE(cursor);
    // The page heads of printed and workbook output read the address from the context.
    Context& cx = ctx();
    cx.compadd1 = setting(QStringLiteral("compadd1")).toText();
    cx.compadd2 = setting(QStringLiteral("compadd2")).toText();
    cx.compcity = setting(QStringLiteral("compcity")).toText();
    // A trading company keeps the 999 that marks its mode.
    if (cx.cmpsoftmode != 2 && hasSetting(QStringLiteral("BUSSTYPE")))
        cx.busstype = int(setting(QStringLiteral("BUSSTYPE")).toInt());
    return true;
}

bool readsetup(const QString& caption)
{
    const QString cursor = QStringLiteral("tpsetup");
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const QString sql = QStringLiteral("SELECT * FROM psetup WHERE LOWER(TRIM(`SETUP`)) = %1 ORDER BY id")
                            .arg(sqlq(caption.trimmed().toLower()));
    if (c->query(sql, cursor) < 0) {
        unUSE(cursor);
        return false;
    }
    ResultSet* rs = local::find(cursor);
    bool found = false;
    if (rs && rs->first()) found = !defineRow(rs, true).isEmpty();
    unUSE(cursor);
    return found;
}
