#pragma once
// The start the other desktops of the concurrent tests share: their arguments are the data
// source file, the database, then their own; message boxes are answered by `quiet`.
#include "connection.h"
#include "context.h"
#include "msg.h"
#include <QStringList>

// Opens the company connection when `a` holds `count` arguments (the program's name included).
// 0 when the desktop is ready, else its exit code: 2 for the arguments, 3 for the connection.
inline int openDesktop(const QStringList& a, int count, msg::Responder& quiet)
{
    if (a.size() != count) return 2;
    msg::setResponder(&quiet);
    ctx().compcn = Connection::openDsn(readDsn(a[1]), a[2]);
    return Connection::get(ctx().compcn) ? 0 : 3;
}

// The same, then the company-year the concurrent tests work in: `database`, branch 1, the year
// 2024-25, signed in as `user`.
inline int openCompanyDesktop(const QStringList& a, int count, msg::Responder& quiet, const QString& user)
{
    if (const int no = openDesktop(a, count, quiet)) return no;
    ctx().compdatabase = a[2];
    ctx().branchcode = QStringLiteral("1");
    ctx().authusercode = user;
    ctx().dtbegfyr = QDate(2024, 4, 1);
    ctx().dtendfyr = QDate(2025, 3, 31);
    return 0;
}

// The same, then the working values of the posting tests: branch 1, business type 1 and the
// first software mode.
inline int openPostingDesktop(const QStringList& a, int count, msg::Responder& quiet)
{
    if (const int no = openDesktop(a, count, quiet)) return no;
    ctx().branchcode = QStringLiteral("1");
    ctx().busstype = 1;
    ctx().cmpsoftmode = 1;
    return 0;
}
