// The README as a newcomer reads it: it never calls a screen that stands "not built", its count
// of the screens outside the system is the registry's, area by area, and every script it names
// exists. Every menu entry opens a screen or says plainly that it is not part of this system.
#include "dispatch.h"
#include "handlers.h"
#include "screens.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString readme()
{
    QFile f(QStringLiteral(ZAV_SOURCE_DIR "/README.md"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A module path as the registry keys it: lower case, back slashes.
QString key(QString m)
{
    m = m.trimmed().toLower();
    m.replace(u'/', u'\\');
    return m;
}

// The clauses of a text that call something not built ("not built", "are not", ...) or outside
// the system, each with the
// screens it says so of, by path or by the screen's own name: a name followed by the words with
// no "built" between ("`x` and `y` are not part of this system"), or following them and a colon
// ("Not built yet: `x`").
struct Claim {
    QString clause;
    QStringList names;
};
QVector<Claim> notBuiltClaims(const QString& text)
{
    QVector<Claim> out;
    static const QRegularExpression clauseEnd(QStringLiteral("[;.](\\s|$)"));
    static const QRegularExpression says(QStringLiteral("not built|not part of this system|\\b(?:are|is) not(?= *[,:]| yet| so|$)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression built(QStringLiteral("(?<!not )\\bbuilt\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ticked(QStringLiteral("`([^`]+)`"));
    const auto builtBetween = [](const QString& c, qsizetype from, qsizetype to) {
        return from < to && built.match(c.mid(from, to - from)).hasMatch();
    };
    for (const QString& c : text.split(clauseEnd)) {
        QVector<QPair<qsizetype, qsizetype>> negatives;   // where each saying starts and ends
        for (auto it = says.globalMatch(c); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            negatives.append({m.capturedStart(), m.capturedEnd()});
        }
        if (negatives.isEmpty()) continue;
        Claim claim{c.simplified(), {}};
        for (auto it = ticked.globalMatch(c); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            bool claimed = false;
            for (const auto& [start, end] : negatives) {
                if (start >= m.capturedEnd()) claimed = claimed || !builtBetween(c, m.capturedEnd(), start);
                else if (c.mid(end).trimmed().startsWith(u':')) claimed = claimed || !builtBetween(c, end, m.capturedStart());
            }
            if (claimed) claim.names << m.captured(1);
        }
        out.append(claim);
    }
    return out;
}

class Readme : public ::testing::Test {
protected:
    void SetUp() override { registerZavappHandlers(); }
};

TEST_F(Readme, NamesNoRegisteredScreenAsNotBuilt)
{
    const QString text = readme();
    ASSERT_FALSE(text.isEmpty());
    // Screens by path and by their own name (the last part of the path).
    QHash<QString, QString> byName;
    for (const QString& m : registeredScreens()) {
        byName.insert(m, m);
        byName.insert(m.section(u'\\', -1), m);
    }
    for (const Claim& c : notBuiltClaims(text))
        for (const QString& n : c.names) {
            const QString m = byName.value(key(n));
            EXPECT_TRUE(m.isEmpty()) << "the README calls `" << n.toStdString() << "` not built or outside the system, but " << m.toStdString()
                                     << " is registered: " << c.clause.toStdString();
        }
}

TEST_F(Readme, CountsTheScreensOutsideTheSystemAsTheRegistryHasThem)
{
    const QString text = readme();
    QMap<QString, int> areas;
    const QStringList outside = outsideSystemScreens();
    for (const QString& m : outside) ++areas[m.section(u'\\', 0, 1)];
    const QRegularExpressionMatch total = QRegularExpression(QStringLiteral("(\\d+) screens the menus name")).match(text);
    ASSERT_TRUE(total.hasMatch()) << "the README gives no count of the screens outside the system";
    EXPECT_EQ(total.captured(1).toInt(), outside.size());
    QMap<QString, int> said;
    for (auto it = QRegularExpression(QStringLiteral("`(forms/\\w+)` (\\d+)")).globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        said[key(m.captured(1))] = m.captured(2).toInt();
    }
    EXPECT_EQ(said, areas);
}

TEST_F(Readme, NamesOnlyScriptsThatExist)
{
    const QString text = readme();
    int named = 0;
    for (auto it = QRegularExpression(QStringLiteral("\\bscripts/([A-Za-z0-9_-]+)")).globalMatch(text); it.hasNext();) {
        const QString s = it.next().captured(1);
        ++named;
        EXPECT_TRUE(QFileInfo(QStringLiteral(ZAV_SOURCE_DIR "/scripts/") + s).isExecutable()) << "scripts/" << s.toStdString();
    }
    EXPECT_GT(named, 0);
}

TEST_F(Readme, EveryMenuEntryOpensAScreenOrSaysItIsOutsideTheSystem)
{
    for (const QString& m : dispatchModules())
        EXPECT_TRUE(hasScreen(m) || isOutsideSystem(m)) << m.toStdString() << " would say it is not built yet";
}

} // namespace
