#include "scripthost.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "gsttools.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "sms.h"
#include "sqltext.h"
#include "userprg.h"
#include "tempfiles.h"
#include "webutil.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QJSEngine>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <type_traits>

namespace {

// The engine may run on a thread of its own; connections, result sets, settings and the screens
// belong to the main thread, so every call into them is carried there and waited for.
template <typename F>
auto onMain(F f) -> decltype(f())
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) return f();
    using R = decltype(f());
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
    } else {
        R out{};
        QMetaObject::invokeMethod(app, [&out, &f] { out = f(); }, Qt::BlockingQueuedConnection);
        return out;
    }
}

QJSValue plain(QJSEngine* e, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QJSValue(QJSValue::NullValue);
    if (v.userType() == qMetaTypeId<Decimal>()) return QJSValue(v.value<Decimal>().toString());
    switch (v.typeId()) {
    case QMetaType::Bool: return QJSValue(v.toBool());
    case QMetaType::Int: return QJSValue(v.toInt());
    case QMetaType::LongLong:
    case QMetaType::Double: return QJSValue(v.toString());     // exact text, never a double
    case QMetaType::QDate: return QJSValue(v.toDate().toString(Qt::ISODate));
    default: return e->toScriptValue(v.toString());
    }
}
// The rows of a local result set as the script's objects (numbers as exact text); with
// `currentOnly` the row at its record pointer alone.
QJSValue setRows(QJSEngine* engine, const QString& name, bool currentOnly = false)
{
    // The values are read on the main thread; the script's objects are made on the engine's.
    struct Cell { QString name; bool number; int dec; QVariant value; };
    const std::optional<QVector<QVector<Cell>>> table = onMain([&]() -> std::optional<QVector<QVector<Cell>>> {
        ResultSet* r = rs(name);
        if (!r) return std::nullopt;
        QVector<QVector<Cell>> out;
        const int first = currentOnly ? r->recno() : 1;
        const int last = currentOnly ? std::min(r->recno(), r->rowCount()) : r->rowCount();
        for (int i = std::max(first, 1); i <= last; ++i) {
            QVector<Cell> row;
            for (const Column& c : r->columns())
                row.append({c.name, c.kind == Kind::Number, c.dec, r->valueAt(i, c.name)});
            out.append(row);
        }
        return out;
    });
    if (!table || (currentOnly && table->isEmpty())) return QJSValue(QJSValue::UndefinedValue);
    QJSValue out = engine->newArray(uint(table->size()));
    for (int i = 0; i < table->size(); ++i) {
        QJSValue row = engine->newObject();
        for (const Cell& c : table->at(i))
            row.setProperty(c.name, c.number ? QJSValue(numOf(c.value).toString(c.dec))
                                             : plain(engine, c.value));
        if (currentOnly) return row;
        out.setProperty(quint32(i), row);
    }
    return out;
}

} // namespace

int ScriptConnection::exec(const QString& sql)
{
    return onMain([&] {
        Connection* c = Connection::get(m_handle());
        return c ? c->exec(sql) : -1;
    });
}

int ScriptConnection::query(const QString& sql, const QString& name)
{
    return onMain([&] {
        Connection* c = Connection::get(m_handle());
        return c ? c->query(sql, name) : -1;
    });
}

QVariant ScriptConnection::scalar(const QString& sql)
{
    const QVariant v = onMain([&] {
        Connection* c = Connection::get(m_handle());
        return c ? c->scalar(sql) : QVariant();
    });
    // Amounts stay exact text so none passes through a double.
    if (v.canConvert<Decimal>() && v.userType() == qMetaTypeId<Decimal>()) return v.value<Decimal>().toString();
    return v.typeId() == QMetaType::Double ? QVariant(v.toString()) : v;
}

QString ScriptConnection::lastError() const
{
    return onMain([&] {
        Connection* c = Connection::get(m_handle());
        return c ? c->lastError() : QStringLiteral("No connection");
    });
}

ScriptLibrary::ScriptLibrary(QJSEngine* engine, std::function<void(const QString&)> console, QObject* parent)
    : QObject(parent), m_engine(engine), m_console(std::move(console))
{
}

void ScriptLibrary::consoletext(const QString& text)
{
    onMain([&] { m_console(text); });
}

QJSValue ScriptLibrary::setting(const QString& name)
{
    const std::optional<SettingValue> got = onMain([&] {
        return hasSetting(name) ? std::optional<SettingValue>(::setting(name)) : std::nullopt;
    });
    if (!got) return QJSValue(QJSValue::UndefinedValue);
    const SettingValue& v = *got;
    switch (v.kind()) {
    case SettingValue::Kind::YesNo: return QJSValue(v.toBool());
    case SettingValue::Kind::Date: return QJSValue(v.toDate().toString(Qt::ISODate));
    case SettingValue::Kind::Number: return QJSValue(v.toDecimal().toString(8).remove(QRegularExpression(QStringLiteral("\\.?0+$"))));
    case SettingValue::Kind::Account: return QJSValue(QString::number(v.toInt()));
    default: return QJSValue(v.toText());
    }
}

QJSValue ScriptLibrary::rows(const QString& name) { return setRows(m_engine, name); }

QString ScriptLibrary::es(const QString& text) { return ::es(text); }
QString ScriptLibrary::sqlq(const QString& text) { return ::sqlq(text); }
QString ScriptLibrary::ValidateGstin(const QString& gstin) { return onMain([&] { return ::ValidateGstin(gstin); }); }
QString ScriptLibrary::GstPeriod(int n, int y) { return ::GstPeriod(n, y); }
QString ScriptLibrary::urlencode(const QString& text) { return ::urlencode(text); }
QString ScriptLibrary::htmlDecode(const QString& text) { return ::htmlDecode(text); }
QString ScriptLibrary::rmSpChr(const QString& text) { return ::rmSpChr(text); }
QString ScriptLibrary::rmSpChrKeepComma(const QString& text) { return ::rmSpChrKeepComma(text); }
QString ScriptLibrary::cymdtime1() { return ::cymdtime1(); }
void ScriptLibrary::createlog(const QString& text) { onMain([&] { ::createlog(text); }); }
QString ScriptLibrary::sendsms(const QString& number, const QString& text)
{
    return onMain([&] { return ::sendsms(Decimal::fromString(number), text); });
}

void installScriptHost(QJSEngine& engine, std::function<void(const QString&)> console)
{
    QJSValue g = engine.globalObject();
    auto* lib = new ScriptLibrary(&engine, std::move(console), &engine);
    QJSValue libv = engine.newQObject(lib);
    g.setProperty(QStringLiteral("lib"), libv);
    g.setProperty(QStringLiteral("db"), engine.newQObject(new ScriptConnection([] { return ctx().compcn; }, &engine)));
    g.setProperty(QStringLiteral("sysdb"), engine.newQObject(new ScriptConnection([] { return ctx().softcon; }, &engine)));
    for (const char* f : {"consoletext", "setting", "rows"})
        g.setProperty(QLatin1String(f), libv.property(QLatin1String(f)));
    installContext(engine);
}

void installContext(QJSEngine& engine)
{
    QJSValue g = engine.globalObject();
    // A copy of the working context; a script reads it and cannot change the program's own.
    const Context c = onMain([] { return ctx(); });
    QJSValue cv = engine.newObject();
    auto put = [&cv](const char* n, const QJSValue& v) { cv.setProperty(QLatin1String(n), v); };
    put("progdir", c.progdir);
    put("compcn", c.compcn);
    put("softcon", c.softcon);
    put("compcode", c.compcode);
    put("compdatabase", c.compdatabase);
    put("compname", c.compname);
    put("compadd1", c.compadd1);
    put("compadd2", c.compadd2);
    put("compcity", c.compcity);
    put("usercd", c.usercd);
    put("uname", c.uname);
    put("utypesup", c.utypesup);
    put("authusercode", c.authusercode);
    put("branchcode", c.branchcode);
    put("busstype", c.busstype);
    put("cdate1", c.cdate1);
    put("cdate2", c.cdate2);
    put("sysdbname", c.sysdbname);
    put("cmpsoftmode", c.cmpsoftmode);
    put("scrcompnm", c.scrcompnm);
    put("version", c.version);
    put("subver", c.subver);
    put("masterdbname", c.masterdbname);
    put("temppath", c.temppath);
    g.setProperty(QStringLiteral("ctx"), cv);
}

// ---- print routines ----

bool PrintSets::handed(const QString& name)
{
    for (const QString& n : m_names)
        if (n.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) return true;
    m_engine->throwError(QStringLiteral("The result set %1 is not handed to print routines").arg(name));
    return false;
}

QJSValue PrintSets::rows(const QString& name)
{
    return handed(name) ? setRows(m_engine, name) : QJSValue(QJSValue::UndefinedValue);
}

QJSValue PrintSets::current(const QString& name)
{
    return handed(name) ? setRows(m_engine, name, true) : QJSValue(QJSValue::UndefinedValue);
}

void PrintOutput::write(const QString& text)
{
    QMutexLocker lock(&m_lock);
    m_bytes += text.toLatin1();
}

void PrintOutput::line(const QString& text)
{
    QMutexLocker lock(&m_lock);
    m_bytes += text.toLatin1() + "\r\n";
}

QByteArray PrintOutput::bytes() const
{
    QMutexLocker lock(&m_lock);
    return m_bytes;
}

QString printRoutineFolder() { return ctx().progFile(QStringLiteral("userprg")); }

bool runPrintRoutine(const QString& name, const QStringList& sets, QByteArray* out)
{
    const QString file = name.trimmed().endsWith(QLatin1String(".js"), Qt::CaseInsensitive) ? name.trimmed()
                                                                                               : name.trimmed() + QStringLiteral(".js");
    // Only a plain name of the folder: no path of the caller's reaches another file.
    const QString path = QDir(printRoutineFolder()).filePath(file);
    if (file.contains(u'/') || file.contains(u'\\') || file.startsWith(u'.') || !QFileInfo(path).isFile()) {
        msg::error(QStringLiteral("Print program not found: ") + file);
        return false;
    }
    for (const QString& p : {printRoutineFolder(), path}) {
        if (QFileInfo(p).permissions() & QFileDevice::WriteOther) {
            msg::error(QStringLiteral("Print program %1 is refused: other users can change %2").arg(file, QDir::toNativeSeparators(p)));
            return false;
        }
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        msg::error(QStringLiteral("Print program not found: ") + file);
        return false;
    }
    const QByteArray source = f.readAll();
    f.close();

    PrintOutput output;
    ScriptRun script;
    QString error;
    const ScriptRun::End end = script.run(source, path, [&sets, &output](QJSEngine& engine) {
        QJSValue g = engine.globalObject();
        g.setProperty(QStringLiteral("sets"), engine.newQObject(new PrintSets(&engine, sets, &engine)));
        // The output object lives with the caller; the engine must not delete it.
        QJSEngine::setObjectOwnership(&output, QJSEngine::CppOwnership);
        g.setProperty(QStringLiteral("out"), engine.newQObject(&output));
        // A routine prints what it is handed: asking for a connection fails inside it, by name.
        const QJSValue none = engine.evaluate(QStringLiteral(
            "(function () { function none() { throw new Error('A print routine has no connection to the server'); }"
            " return { exec: none, query: none, scalar: none, lastError: none }; })()"));
        g.setProperty(QStringLiteral("db"), none);
        g.setProperty(QStringLiteral("sysdb"), none);
        installContext(engine);
    }, &error);
    if (end == ScriptRun::End::Interrupted) {
        msg::error(QStringLiteral("Program interrupted: %1").arg(file));
        return false;
    }
    if (end == ScriptRun::End::Error) {
        msg::error(error);
        return false;
    }
    if (out) *out += output.bytes();
    return true;
}

bool runPrintRoutineToFile(const QString& name, const QStringList& sets, const QString& outputPath)
{
    QByteArray text;
    if (!runPrintRoutine(name, sets, &text)) return false;
    QSaveFile f(outputPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
        msg::error(QStringLiteral("Cannot write the print file %1").arg(QDir::toNativeSeparators(outputPath)));
        return false;
    }
    return true;
}
