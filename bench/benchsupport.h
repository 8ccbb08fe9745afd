#pragma once
// What every benchmark program needs: the program folder, a database of its own on the private
// server, and the run of the registered benchmarks followed by a summary line.
#include "connection.h"
#include "context.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace zavbench {

// Opens a connection to `db` on the private server, creating the database (anew when `fresh`).
// Negative when there is no server.
inline int openDatabase(const QString& db, bool fresh)
{
    const DsnParams dsn = readDsn(ctx().progFile(QStringLiteral("data.dsn")));
    int admin = Connection::openDsn(dsn, QString());
    if (admin < 0) return -1;
    const QString sql = fresh ? QStringLiteral("DROP DATABASE IF EXISTS %1; CREATE DATABASE %1").arg(db)
                              : QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(db);
    const bool made = Connection::get(admin)->exec(sql) > 0;
    Connection::close(admin);
    return made ? Connection::openDsn(dsn, db) : -1;
}

inline int run(int argc, char** argv, const char* name, const std::function<bool()>& prepare,
               const std::function<void()>& summary)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    if (!prepare()) {
        std::fprintf(stderr, "%s: no server or catalogue (scripts/server start)\n", name);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}

} // namespace zavbench
