#pragma once
// Base of suites whose reads call the server's value functions (stock balances, book lists):
// they are installed once for the suite, their messages answered quietly.
#include "msg.h"
#include "storedfunctions.h"
#include "testdb.h"

class ValueFunctionsTest : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        msg::Responder quiet;
        msg::setResponder(&quiet);
        ASSERT_TRUE(installFunctions(valueFunctions()));
        msg::setResponder(nullptr);
    }
};
