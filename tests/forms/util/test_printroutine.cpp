// Print routines of userprg/: handed named result sets and one text output, nothing else; a
// routine that is missing, changeable by others or failing is named, and the output it leaves
// is whole or none.
#include "context.h"
#include "decimal.h"
#include "msg.h"
#include "resultset.h"
#include "scripthost.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs small JavaScript print routines through the script host and checks what they can reach and
// what they leave behind. The fixture points the program folder at a temporary directory, writes
// routines into its userprg folder and creates two named result sets, a bill head and its lines.
// Each test writes a routine, runs it with the names of the sets it may see, and then compares the
// output and the messages caught by the responder. No database is needed.
class PrintRoutine : public ::testing::Test {
protected:
    void SetUp() override
    {
        msg::setResponder(&responder);
        // The context is shared by the whole process, so the old folder is kept and put back in
        // TearDown.
        keepProgdir = ctx().progdir;
        ctx().progdir = dir.path();
        ctx().compname = QStringLiteral("ZAV TEXTILES");
        QDir(dir.path()).mkdir(QStringLiteral("userprg"));
        // Set explicitly so that the process's umask does not decide whether other users can write
        // to the folder.
        QFile::setPermissions(dir.filePath(QStringLiteral("userprg")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // netamt has two decimals, which is why 1050.5 is printed as 1050.50 and, in the lines, 3
        // as 3.00.
        ResultSet* h = local::create(QStringLiteral("PrintFlh"), {{QStringLiteral("bn"), Kind::Text, 10},
                                                                  {QStringLiteral("netamt"), Kind::Number, 12, 2}});
        h->append({{QStringLiteral("bn"), QStringLiteral("12")}, {QStringLiteral("netamt"), QVariant::fromValue(Decimal::fromString(QStringLiteral("1050.5")))}});
        ResultSet* l = local::create(QStringLiteral("PrintFll"), {{QStringLiteral("icode"), Kind::Text, 10},
                                                                  {QStringLiteral("pcs"), Kind::Number, 12, 2}});
        l->append({{QStringLiteral("icode"), QStringLiteral("FELT-A")}, {QStringLiteral("pcs"), QVariant::fromValue(Decimal(3))}});
        l->append({{QStringLiteral("icode"), QStringLiteral("FELT-B")}, {QStringLiteral("pcs"), QVariant::fromValue(Decimal::fromString(QStringLiteral("4.5")))}});
    }
    void TearDown() override
    {
        unUSE(QStringLiteral("PrintFlh"));
        unUSE(QStringLiteral("PrintFll"));
        ctx().progdir = keepProgdir;
        // The responder is a member of the fixture and dies with it, so the global pointer must be
        // cleared first.
        msg::setResponder(nullptr);
    }
    // Writes a routine, replacing one of the same name, and then sets its mode to owner read and
    // write plus whatever the test adds.
    void routine(const QString& name, const QByteArray& text, QFileDevice::Permissions extra = {})
    {
        const QString path = dir.filePath(QStringLiteral("userprg/") + name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | extra);
    }
    QByteArray bill() const
    {
        QFile f(dir.filePath(QStringLiteral("bill.txt")));
        // The marker tells a file that is missing from one that is there but empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    QTemporaryDir dir;
    QString keepProgdir;
    msg::Responder responder;
};

// Covers both ways of writing: line() ends the line, write() does not, and a line() without text
// just ends what write() began.
const QByteArray kInvoice =
    "var h = sets.rows('PrintFlh')[0];\n"
    "out.line(ctx.compname + ' BILL ' + h.bn + ' ' + h.netamt);\n"
    "sets.rows('PrintFll').forEach(function (l) { out.write(l.icode + ':' + l.pcs); out.line(); });\n";

TEST_F(PrintRoutine, ReadsTheHandedSetsAndWritesItsFile)
{
    routine(QStringLiteral("ffswinv1.js"), kInvoice);
    const QString billFile = dir.filePath(QStringLiteral("bill.txt"));
    ASSERT_TRUE(runPrintRoutineToFile(QStringLiteral("ffswinv1"), {QStringLiteral("PrintFlh"), QStringLiteral("PrintFll")}, billFile))
        << responder.texts().join(u'|').toStdString();
    // Lines end in CR LF, and both item lines come in the order they were appended.
    EXPECT_EQ(bill(), QByteArray("ZAV TEXTILES BILL 12 1050.50\r\nFELT-A:3.00\r\nFELT-B:4.50\r\n"));
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(PrintRoutine, ReachesNoConnectionAndNoSetItWasNotHanded)
{
    // The first two name the connections db and sysdb; the third asks for a set that exists in the
    // program but is not among the names handed over.
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"out.line('x'); db.exec('DELETE FROM mas');", "A print routine has no connection to the server"},
        {"sysdb.query('SELECT 1', 'x');", "A print routine has no connection to the server"},
        {"sets.rows('PrintFll');", "The result set PrintFll is not handed to print routines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        responder.clear();
        routine(QStringLiteral("probe.js"), c.source);
        // The first routine writes 'x' before it fails, so text reaching the caller early would
        // show behind "before".
        QByteArray out("before");
        EXPECT_FALSE(runPrintRoutine(QStringLiteral("probe"), {QStringLiteral("PrintFlh")}, &out));
        EXPECT_TRUE(responder.sawText(QString::fromLatin1(c.message))) << responder.texts().join(u'|').toStdString();
        EXPECT_TRUE(responder.sawText(QStringLiteral("Error in probe.js, line 1")));
        EXPECT_EQ(out, QByteArray("before")) << "a failing routine adds nothing";
    }
}

// One good run leaves a bill; four different failures then aim at the same file, and the single
// comparison at the end covers them all.
TEST_F(PrintRoutine, MissingChangeableAndFailingRoutinesLeaveTheEarlierFile)
{
    routine(QStringLiteral("ffswinv1.js"), kInvoice);
    const QString billFile = dir.filePath(QStringLiteral("bill.txt"));
    const QStringList sets{QStringLiteral("PrintFlh"), QStringLiteral("PrintFll")};
    ASSERT_TRUE(runPrintRoutineToFile(QStringLiteral("ffswinv1"), sets, billFile));
    const QByteArray earlier = bill();

    EXPECT_FALSE(runPrintRoutineToFile(QStringLiteral("ffswinv2"), sets, billFile));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Print program not found: ffswinv2.js")));
    // A name that reaches out of the folder is no routine of it.
    responder.clear();
    // The path resolves to a real file beside userprg, so the refusal comes from the name and not
    // from the file being absent.
    routine(QStringLiteral("../outside.js"), "out.line('x');");
    EXPECT_FALSE(runPrintRoutineToFile(QStringLiteral("../outside"), sets, billFile));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Print program not found: ../outside.js")));

    responder.clear();
    routine(QStringLiteral("shared.js"), "out.line('x');", QFileDevice::WriteOther | QFileDevice::ReadOther);
    EXPECT_FALSE(runPrintRoutineToFile(QStringLiteral("shared"), sets, billFile));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Print program shared.js is refused: other users can change")));

    responder.clear();
    // Fails after it has already written a line, the case in which a file written directly would
    // be left with half a bill.
    routine(QStringLiteral("midway.js"), "out.line('half of a bill'); throw new Error('paper out');");
    EXPECT_FALSE(runPrintRoutineToFile(QStringLiteral("midway"), sets, billFile));
    EXPECT_TRUE(responder.sawText(QStringLiteral("paper out")));
    EXPECT_EQ(bill(), earlier);
}

} // namespace
