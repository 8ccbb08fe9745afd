#pragma once
// The fixture of the master-screen tests: empty master tables, the user RAMESH with every
// master's "All" right and the authoriser of its saves, and screens built from the registry
// as their openers leave the hand-over record.
#include "handover.h"
#include "http.h"
#include "installcfg.h"
#include "masterbase.h"
#include "masterscreens.h"
#include "screens.h"
#include "sqltext.h"
#include "storedfunctions.h"
#include "testdb.h"
#include "users.h"
#include <QFile>
#include <QLineEdit>

class MasterScreens : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (ctx().compcn > 0) func();   // the branch lookup's str()
    }
    void SetUp() override
    {
        DbTest::SetUp();
        registerMasterScreens();
        ctx().devmode = true;
        for (const char* t : {"unames", "udata", "mtpt", "magm", "magtgrp", "magy", "magt", "mnar", "mbrnch", "mpterm",
                              "mcharg", "zlgr", "tslsh", "twslh"})
            ok(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        const UserSave s = addUser(ctx().compcn, QStringLiteral("RAMESH"), QStringLiteral("pw"), false);
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        ramesh = s.code;
        ctx().usercd = ctx().authusercode = ramesh;
        for (const MasterDef& m : masterDefs()) grant(ramesh, m.menuid, 1);
    }
    void TearDown() override
    {
        ctx().devmode = false;
        DbTest::TearDown();
    }
    void grant(const QString& code, const QString& menu, int lv)
    {
        ok(QStringLiteral("DELETE FROM udata WHERE ucode = %1 AND fcd = %2").arg(sqlq(code), sqlq(menu)));
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, %2, %3, 0)")
               .arg(sqlq(code), sqlq(menu), QString::number(lv)));
    }
    int count(const QString& sql) { return db()->scalar(sql).toInt(); }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    qint64 idOf(const QString& table, const QString& name)
    {
        return db()->scalar(QStringLiteral("SELECT id FROM %1 WHERE name = %2").arg(table, sqlq(name))).toLongLong();
    }
    // A screen of forms\masters built and cast; nullptr (and a failure) when it is not a T.
    template <typename T>
    std::unique_ptr<T> build(const QString& name)
    {
        std::unique_ptr<QDialog> d = makeScreen(QStringLiteral("forms\\masters\\") + name);
        auto* s = dynamic_cast<T*>(d.get());
        EXPECT_NE(s, nullptr) << qPrintable(name);
        if (!s) return nullptr;
        d.release();
        return std::unique_ptr<T>(s);
    }
    // An entry screen as its opener leaves the hand-over record, loaded (or shown, with
    // `showScreens`: the lookups read their rows first, as when its opener shows it).
    template <typename T = MasterEntryBase>
    std::unique_ptr<T> entry(const QString& name, bool add, qint64 code = 0, bool fromList = true)
    {
        HandOver& h = handover();
        h.code21 = add ? (fromList ? 0 : -99) : code;
        h.addmode = add;
        h.frmmaster = fromList;
        std::unique_ptr<T> e = build<T>(name);
        if (e && showScreens) e->show();
        else if (e) e->load();
        return e;
    }
    // A list screen with its rows read (or shown, with `showScreens`).
    template <typename T = MasterListBase>
    std::unique_ptr<T> list(const QString& name)
    {
        std::unique_ptr<T> l = build<T>(name);
        if (l && showScreens) l->show();
        else if (l) l->refreshList();
        return l;
    }
    static QLineEdit* box(QWidget* w, const QString& name)
    {
        auto* b = w->findChild<QLineEdit*>(name);
        EXPECT_NE(b, nullptr) << qPrintable(name);
        return b;
    }
    // The GST tool service at `base`, named in a services file in `dir`; requests wait at most
    // 1.5 s. gstServiceGone() puts the installation's settings back.
    static void gstServiceAt(const QString& dir, const QString& base)
    {
        const QString path = dir + QStringLiteral("/services.ini");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[gst]\nhost=%1\n").arg(base).toUtf8());
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        qputenv("ZAV_SERVICES_FILE", path.toLocal8Bit());
        installcfg::reload();
        http::setTimeoutCap(1500);
    }
    static void gstServiceGone()
    {
        http::setTimeoutCap(0);
        qunsetenv("ZAV_SERVICES_FILE");
        installcfg::reload();
    }
    QString ramesh;
    bool showScreens = false;
};
