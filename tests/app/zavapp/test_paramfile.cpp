#include "paramfile.h"
#include "progdir.h"
#include "resultset.h"
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

ParamRecord sample()
{
    ParamRecord r;
    r.PCompCode = QStringLiteral("  comp00012 ");
    r.PCompDb = QStringLiteral("comp00012202404012025033127 ");
    r.pCompMode = 2;
    r.pCmpType = 1;
    r.pUserCd = QStringLiteral("000003");
    r.pDevMode = true;
    r.pDtBegFyr = QDate(2024, 4, 1);
    r.pDtEndFyr = QDate(2025, 3, 31);
    r.pMenuCode = QStringLiteral("salinv");
    return r;
}

} // namespace

TEST(ParamFile, WrittenUnderTempdataReadOnceAndDeleted)
{
    TempProgDir dir;
    QString why;
    const QString path = writeParamFile(sample(), &why);
    ASSERT_FALSE(path.isEmpty()) << why.toStdString();
    EXPECT_EQ(QFileInfo(path).canonicalPath(), QFileInfo(dir.file(QStringLiteral("tempdata"))).canonicalFilePath());
    EXPECT_TRUE(path.endsWith(QLatin1String(".tmp")));

    ParamRecord got;
    ASSERT_TRUE(readParamFile(path, got, &why)) << why.toStdString();
    EXPECT_EQ(got.PCompCode, QStringLiteral("COMP00012"));
    EXPECT_EQ(got.PCompDb, QStringLiteral("COMP00012202404012025033127"));
    EXPECT_EQ(got.pCompMode, 2);
    EXPECT_EQ(got.pCmpType, 1);
    EXPECT_EQ(got.pUserCd, QStringLiteral("000003"));
    EXPECT_TRUE(got.pDevMode);
    EXPECT_EQ(got.pDtBegFyr, QDate(2024, 4, 1));
    EXPECT_EQ(got.pDtEndFyr, QDate(2025, 3, 31));
    EXPECT_EQ(got.pMenuCode, QStringLiteral("salinv"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(readParamFile(path, got, &why));
}

TEST(ParamFile, RefusesFilesItCannotTrust)
{
    TempProgDir dir;
    QString why;
    ParamRecord got;

    // A well-formed record outside tempdata/ is refused and left alone: it is not ours.
    const QString outside = dir.file(QStringLiteral("elsewhere.tmp"));
    ASSERT_TRUE(writeParamFile(outside, sample(), &why)) << why.toStdString();
    EXPECT_FALSE(readParamFile(outside, got, &why));
    EXPECT_TRUE(why.contains(QLatin1String("is not in"))) << why.toStdString();
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(got.PCompCode.isEmpty());

    // A link in tempdata/ to such a file is refused too.
    const QString link = dir.file(QStringLiteral("tempdata/LINK0001.tmp"));
    ASSERT_TRUE(QFile::link(outside, link));
    EXPECT_FALSE(readParamFile(link, got, &why));
    EXPECT_TRUE(QFile::exists(outside));

    // Not a local table at all: a clear refusal, and the file is gone.
    const QString garbage = dir.file(QStringLiteral("tempdata/GARBAGE1.tmp"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no parameter record\n");
    }
    EXPECT_FALSE(readParamFile(garbage, got, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(QFile::exists(garbage));

    // Two records: which one would be meant is unknown.
    const QString two = dir.file(QStringLiteral("tempdata/TWORECS1.tmp"));
    ASSERT_TRUE(writeParamFile(two, sample(), &why));
    ResultSet* r = local::useTable(two, QStringLiteral("tworecs"));
    ASSERT_NE(r, nullptr);
    r->append({{QStringLiteral("PCompCode"), QStringLiteral("COMP00002")}});
    unUSE(QStringLiteral("tworecs"));
    EXPECT_FALSE(readParamFile(two, got, &why));
    EXPECT_TRUE(why.contains(QLatin1String("2 records"))) << why.toStdString();

    EXPECT_FALSE(readParamFile(dir.file(QStringLiteral("tempdata/NOSUCH01.tmp")), got, &why));
}
