// Test programs run on the offscreen platform with the program folder of the build.
#include "context.h"
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>

// A suite whose set-up failed would report its tests as skipped, and ctest counts skipped tests
// as no failure: end the program with a failure before the first of them is reported.
class SuiteSetUpGuard : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        if (suite && suite->ad_hoc_test_result().Failed()) {
            std::fprintf(stderr, "the set-up of test suite %s failed\n", suite->name());
            std::fflush(nullptr);
            std::_Exit(1);
        }
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QString dir = QDir::tempPath() + QStringLiteral("/zav-xdg-%1").arg(QString::fromLocal8Bit(qgetenv("USER")));
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
    }
    // No test ever waits on a real message box: without a scripted responder of its own, every
    // box takes its default answer (and is still written to standard error).
    if (!qEnvironmentVariableIsSet("ZAV_MSG_SCRIPT")) qputenv("ZAV_MSG_SCRIPT", "");
    QApplication app(argc, argv);
    ctx().progdir = QStringLiteral(ZAV_BIN_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SuiteSetUpGuard);
    return RUN_ALL_TESTS();
}
