#pragma once
// What the account screen tests share: a list cell as the list shows it, and the picture of a
// screen when tests/forms/acc/screenshot.sh asks for one.
#include "clist.h"
#include <QString>
#include <QTest>
#include <QWidget>

namespace acctest {

inline QString cell(clist* l, int row, int col)
{
    return l->list1()->model()->index(row, col).data().toString().trimmed();
}

inline void picture(QWidget* w, const char* name, int width = 1100, int height = 640)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->resize(width, height);
    w->show();
    QTest::qWait(400);
    w->grab().save(dir + u'/' + QString::fromUtf8(name) + QStringLiteral(".png"));
}

} // namespace acctest
