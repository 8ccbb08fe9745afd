#pragma once
// The sales voucher list on a fresh company-year database: the stored functions and the stepping
// functions installed once a suite, branch 1 of the year 2024-25, an empty hand-over record, and
// the list opened as the book selection opens it.
#include "testdb.h"

#include "handover.h"
#include "invshow.h"
#include "stepping.h"
#include "storedfunctions.h"

#include <initializer_list>
#include <memory>

class InvListTest : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        msg::Responder quiet;
        msg::setResponder(&quiet);
        func();
        func2();
        installSteppingFunctions(Connection::get(ctx().compcn));
        msg::setResponder(nullptr);
    }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx().branchcode = QStringLiteral("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        handover() = HandOver();
    }
    void emptyTables(std::initializer_list<const char*> tables)
    {
        for (const char* t : tables) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    }
    std::unique_ptr<invshow> open(const char* sub, qint64 book, const QString& menu = QStringLiteral("sales"))
    {
        handover().bksub = QLatin1String(sub);
        handover().bkcode21 = QString::number(book);
        handover().menuid1 = menu;
        auto s = std::make_unique<invshow>();
        s->Load();
        s->Init();
        return s;
    }
};
