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
