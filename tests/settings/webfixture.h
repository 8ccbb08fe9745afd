#pragma once
// Installation settings pointing at a local HTTP stub, a scripted message responder, and short
// time-outs, for the tests of the outside requests.
#include "http.h"
#include "httpstub.h"
#include "installcfg.h"
#include "msg.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class WebTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        msg::setResponder(&responder);
        http::setTimeoutCap(1500);
        writeConfig({});
    }
    void TearDown() override
    {
        msg::setResponder(nullptr);
        http::setTimeoutCap(0);
        qunsetenv("ZAV_SERVICES_FILE");
        installcfg::reload();
    }
    // The services file: the stub as every service, and any further lines.
    void writeConfig(const QString& extra, QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner)
    {
        const QString path = dir.filePath(QStringLiteral("services.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[gst]\nhost=%1\ngstr2a_url=%1/gst2a/read\ngstr2a_user=u2a\ngstr2a_password=p&2a#\n"
                               "[update]\nhost=%1\n[sms]\nservice=%1\nmail=%1\nmail_to=a@b.in\nmail_from=c@d.in\n")
                    .arg(stub.base()).toUtf8() + extra.toUtf8());
        f.close();
        QFile::setPermissions(path, perms);
        qputenv("ZAV_SERVICES_FILE", path.toLocal8Bit());
        installcfg::reload();
    }
    QTemporaryDir dir;
    HttpStub stub;
    msg::Responder responder;
};
