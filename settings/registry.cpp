#include "registry.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "sqltext.h"
#include "tempfiles.h"
#include <QHash>
#include <QSet>
#include <cstdio>

namespace {

struct Stored {
    QString name;   // as the row wrote it
    SettingValue value;
    // The row's caption (SETUP) as the setup screens show it, trimmed and kept in its stored UTF-8:
    // only a message names it, so a load does not decode a caption for every row. Kept when a
    // value is set.
    QByteArray caption;
};

struct Registry {
    QHash<QString, Stored> values;      // key: trimmed upper-case name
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

// The columns a definition reads, in the order defineRow() takes them; in the stored order, so
// that of two rows of one name the later one wins every time.
const QString kSettingColumns = QStringLiteral("SELECT MVAR, `TYPE`, LVALUE, DVALUE, CVALUE, NVALUE, AVALUE, `SETUP` FROM psetup");

// Defines a value under its key (trimmed upper-case name) and its trimmed name, with the caption
// when one is given.
void define(const QString& key, const QString& name, const SettingValue& value, QByteArrayView caption = {})
{
    Stored& s = reg().values[key];
    s.name = name;
    s.value = value;
    if (!caption.isEmpty() && s.caption != caption) s.caption = caption.toByteArray();
}

// Defines the value of one row of kSettingColumns; `lvalueAsNumber` is the single-row read's form.
// The key of the name defined, empty when the row defines none. Only the column of the row's
// type is made into text: a load defines every row of the table.
QString defineRow(const RawRow& r, bool lvalueAsNumber)
{
    const QString name = r.text(0).trimmed();
    if (name.isEmpty()) return {};
    const int type = int(r.integer(1));
    const qint64 lvalue = r.integer(2);
    const SettingValue v = lvalueAsNumber && type == int(SettingType::YesNo)
        ? SettingValue::number(Decimal(static_cast<long long>(lvalue)))
        : SettingValue::fromRow(type, lvalue, type == int(SettingType::Date) ? r.text(3) : QString(),
                                type == int(SettingType::Text) ? r.text(4) : QString(),
                                type == int(SettingType::Number) ? r.decimal(5) : Decimal(), r.integer(6));
    if (v.isMissing()) return {};
    const QString key = name.toUpper();
    define(key, name, v, r.values[7] ? QByteArrayView(r.values[7], qsizetype(r.lengths[7])).trimmed() : QByteArrayView());
    return key;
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
    if (!key.isEmpty()) define(key, name.trimmed(), value);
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
    const auto it = reg().values.constFind(keyOf(name));
    return it != reg().values.constEnd() && !it->caption.isEmpty() ? QString::fromUtf8(it->caption) : name.trimmed();
}

void clearSettings()
{
    reg().values.clear();
    reg().loggedMissing.clear();
}

void setSettingLogger(std::function<void(const QString&)> logger) { reg().logger = std::move(logger); }

bool loadsetup()
{
    Connection* c = Connection::get(ctx().compcn);
    // The rows straight from the server: every setting is defined once, no local copy is made.
    bool printLine1 = false, printLine2 = false;
    const int read = c ? c->forEachRow(kSettingColumns + QStringLiteral(" ORDER BY id"), [&](const RawRow& r) {
        const QString key = defineRow(r, false);
        if (key.isEmpty() || !key.startsWith(u'C')) return;
        if (key == u"CADDR") setSetting(QStringLiteral("compadd1"), SettingValue::text(setting(key).toText()));
        else if (key == u"CADDR2") setSetting(QStringLiteral("compadd2"), SettingValue::text(setting(key).toText()));
        else if (key == u"CCITY") setSetting(QStringLiteral("compcity"), SettingValue::text(setting(key).toText()));
        else if (key == u"CGSTIN") setSetting(QStringLiteral("cmpstate"), SettingValue::text(setting(key).toText().left(2)));
        else if (key == u"CADDRPRN1") printLine1 = true;
        else if (key == u"CADDRPRN2") printLine2 = true;
    }) : -1;
    if (read < 0) {
        const QString why = c ? c->lastError() : QStringLiteral("no company connection");
        msg::error(kSetupReadFailed + u'\n' + why);
        return false;
    }
    auto printLine = [](bool defined, const char* prn, const char* plain) {
        const QString p = defined ? setting(QString::fromLatin1(prn)).toText() : QString();
        return SettingValue::text(!p.isEmpty() ? p : setting(QString::fromLatin1(plain)).toText());
    };
    setSetting(QStringLiteral("prncompadd1"), printLine(printLine1, "CADDRPRN1", "CADDR"));
    setSetting(QStringLiteral("prncompadd2"), printLine(printLine2, "CADDRPRN2", "CADDR2"));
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
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const QString sql = kSettingColumns + QStringLiteral(" WHERE LOWER(TRIM(`SETUP`)) = %1 ORDER BY id LIMIT 1")
                                              .arg(sqlq(caption.trimmed().toLower()));
    bool found = false;
    if (c->forEachRow(sql, [&found](const RawRow& r) { found = !defineRow(r, true).isEmpty(); }) < 0) return false;
    return found;
}
