// The synchronisation of debtors and creditors from another firm: what it lists, what a copy
// writes (masters found by name, only the chosen columns of a party this firm holds), what it
// reports, and a copy refused midway leaving this firm as it was.
#include "util_syncmaster.h"
#include "screens.h"
#include "screenshot.h"
#include "twofirms.h"
#include <QCheckBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// Fixture with two firms whose masters share names but not ids: RAMESH AGENT is 1 here and 3 in
// the other firm, SUNDRY DEBTORS 1 here and 5 there. An id copied as it stands would thus point to
// the wrong master or to none, and parties() would show it.
class SyncMaster : public TwoFirmTest {
protected:
    // Runs once for the whole suite. The databases are shared by its tests, which is why SetUp()
    // empties this firm's tables each time.
    static void SetUpTestSuite() { createFirms(Q("sync"), {Q("mas"), Q("msch"), Q("magt"), Q("mtpt"), Q("marea")}); }
    void SetUp() override
    {
        TwoFirmTest::SetUp();
        // Deleting rows does not remove a trigger, so one left by a run that broke off would still
        // refuse updates here.
        ok(Q("DROP TRIGGER IF EXISTS mas_refused"));
        for (const char* t : {"mas", "msch", "magt", "mtpt", "marea"}) ok(Q("DELETE FROM ") + Q(t));
        // This firm has neither the city PUNE nor UNKNOWN AGENT, and it already holds KIRAN SILK
        // under id 40, with other values and no agent.
        ok(Q("INSERT INTO msch (id, name, schtype, type) VALUES (1, 'SUNDRY DEBTORS', 1, 'B'), (2, 'SUNDRY CREDITORS', 2, 'A');"
             "INSERT INTO marea (id, name) VALUES (1, 'SURAT'), (2, 'MUMBAI');"
             "INSERT INTO magt (id, name) VALUES (1, 'RAMESH AGENT');"
             "INSERT INTO mtpt (id, name) VALUES (1, 'VRL');"
             "INSERT INTO mas (id, name, prntname, city, id_msch, id_asch, add1, phone1, id_magt, pstate, outofstat) VALUES "
             "(40, 'KIRAN SILK', 'KIRAN SILK', 'SURAT', 1, 1, 'OLD ROAD', '111', 0, 'GUJARAT', 0)"));
        const QString two = sqlIdent(s_other) + u'.';
        // Six parties, of which five are offered: OWNER CAPITAL is under a schedule of type 0,
        // neither debtor nor creditor. BETA FAB has its city in small letters and no print name,
        // to be filled in by the copy.
        ok(QStringLiteral("INSERT INTO %1msch (id, name, schtype, type) VALUES (5, 'SUNDRY DEBTORS', 1, 'B'), (6, 'SUNDRY CREDITORS', 2, 'A'), "
                          "(7, 'CAPITAL', 0, 'A');"
                          "INSERT INTO %1magt (id, name) VALUES (3, 'RAMESH AGENT'), (4, 'UNKNOWN AGENT');"
                          "INSERT INTO %1mtpt (id, name) VALUES (2, 'VRL');"
                          "INSERT INTO %1mas (id, name, prntname, city, id_msch, add1, phone1, id_magt, id_mtpt) VALUES "
                          "(1, 'ALPHA TEX', 'ALPHA TEXTILES', 'SURAT', 5, 'A ROAD', '901', 3, 2), "
                          "(2, 'BETA FAB', '', 'mumbai', 6, 'B ROAD', '902', 3, 0), "
                          "(3, 'GAMMA MILLS', '', 'SURAT', 5, 'G ROAD', '903', 4, 0), "
                          "(4, 'KIRAN SILK', '', 'SURAT', 5, 'NEW ROAD', '222', 3, 0), "
                          "(5, 'DELTA', '', 'PUNE', 5, '', '', 0, 0), "
                          "(6, 'OWNER CAPITAL', '', '', 7, '', '', 0, 0)")
               .arg(two));
        listFirms(QStringLiteral("(1, 'OWN', %1), (2, 'TWO', %2)").arg(sqlq(own), sqlq(s_other)));
    }
    void TearDown() override
    {
        ok(Q("DROP TRIGGER IF EXISTS mas_refused"));
        TwoFirmTest::TearDown();
    }
    // Each party with the masters this firm lacks for it; nothing after the | means that all were
    // found.
    QStringList listed(const util_syncmaster& s) const
    {
        QStringList out;
        for (int i = 0; i < s.rowCount(); ++i) out << s.row(i).name + u'|' + s.row(i).missing.join(u',');
        return out;
    }
    // This firm's parties as the copy may change them.
    QString parties()
    {
        // Masters are shown by name and not by id, so a wrong link is visible; the left joins keep
        // a party whose agent or transport is 0 and show it as empty. The cells are name, print
        // name, city, schedule, address, phone, agent, transport, state and the out-of-state flag.
        QStringList out;
        (void)db()->forEachRow(Q("SELECT m.name, m.prntname, m.city, IFNULL(s.name, ''), m.add1, m.phone1, IFNULL(a.name, ''), "
                                 "IFNULL(t.name, ''), m.pstate, m.outofstat FROM mas m LEFT JOIN msch s ON s.id = m.id_msch "
                                 "LEFT JOIN magt a ON a.id = m.id_magt LEFT JOIN mtpt t ON t.id = m.id_mtpt ORDER BY m.name"),
                               [&out](const RawRow& r) {
                                   QStringList cells;
                                   for (unsigned i = 0; i < r.count; ++i) cells << r.text(i);
                                   out << cells.join(u'|');
                               });
        return out.join(u'\n');
    }
};

// Desktops of their own, each with the screen open on firm TWO and everything ticked; they copy
// together once go() is called.
class SyncDesktops {
public:
    // The go file is merely named here. The processes get its path and wait until go() creates it,
    // which lets them start copying at nearly the same moment.
    SyncDesktops(int count, const QString& company, const QString& system)
    {
        m_go = m_dir.filePath(Q("go"));
        for (int i = 0; i < count; ++i) {
            // Held by pointer because a QProcess can be neither copied nor moved, which a vector
            // of them would need when it grows.
            m_desktops.push_back(std::make_unique<QProcess>());
            // Errors of the desktops go straight to the test's own error output, so they do not
            // mix with the lines that listed() and go() read.
            m_desktops.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_desktops.back()->start(QStringLiteral(SYNC_COPIER), {zavtest::dsnPath(), company, system, Q("TWO"), m_go});
        }
        m_said.resize(count);
    }
    ~SyncDesktops()
    {
        // Reached with desktops still running when a test stops on an ASSERT before go(); they
        // would otherwise go on waiting for the file.
        for (auto& p : m_desktops)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }
    // Each desktop's first line once it has its list ("listed 5").
    QStringList listed()
    {
        QStringList out;
        for (auto& p : m_desktops) {
            // Waits until a full line is there. A desktop that ends or stays silent for 60 seconds
            // ends the loop, and what it did write is returned, so the comparison in the test
            // shows it.
            while (!p->canReadLine() && p->waitForReadyRead(60000)) {}
            out << (p->canReadLine() ? QString::fromUtf8(p->readLine()).trimmed() : QString::fromUtf8(p->readAll()));
        }
        return out;
    }
    // Both copy; true when every desktop ended well. said(i) then holds what desktop i was told.
    bool go()
    {
        // Creating the file is the signal; it stays empty. Call listed() first, so that each
        // desktop has read its list before any of them copies.
        QFile f(m_go);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.close();
        bool all = true;
        for (size_t i = 0; i < m_desktops.size(); ++i) {
            QProcess& p = *m_desktops[i];
            // The old result stands last on purpose of evaluation: && stops at the first false, so
            // with it in front the desktops after a failed one would not be waited for.
            all = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && all;
            for (const QString& line : QString::fromUtf8(p.readAll()).split(u'\n', Qt::SkipEmptyParts))
                if (line.startsWith(Q("said: "))) m_said[i] << line.mid(6);
        }
        return all;
    }
    const QStringList& said(int i) const { return m_said[size_t(i)]; }

private:
    // Declared before the processes and so destroyed after them: the directory lasts as long as
    // they may look into it.
    QTemporaryDir m_dir;
    QString m_go;
    std::vector<std::unique_ptr<QProcess>> m_desktops;
    std::vector<QStringList> m_said;
};

TEST_F(SyncMaster, NewPartiesTakeThisFirmsMastersAndAnExistingOneOnlyTheChosenColumns)
{
    util_syncmaster s;
    // Two firms are listed, this one and TWO; the screen must leave out the one it runs in.
    ASSERT_EQ(s.firms().size(), 1) << "this company-year is not offered";
    ASSERT_TRUE(s.chooseFirm(Q("TWO")));
    ASSERT_TRUE(s.showParties()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(listed(s), (QStringList{Q("ALPHA TEX|"), Q("BETA FAB|"), Q("DELTA|City PUNE"), Q("GAMMA MILLS|Agent UNKNOWN AGENT"),
                                      Q("KIRAN SILK|")}));
    // Matched by name: the other firm has KIRAN SILK under id 4, this one under 40.
    EXPECT_EQ(s.row(4).targetId, 40);
    EXPECT_EQ(s.row(4).differs, (QStringList{Q("address"), Q("phones"), Q("agent")}));
    // Row 2 is DELTA. A missing city blocks a party, while a missing agent, as for GAMMA MILLS,
    // does not.
    EXPECT_TRUE(s.row(2).blocked);

    // Unticked for new parties as well: they come in with an empty phone, and KIRAN SILK keeps its
    // 111.
    s.groupBox(Q("phones"))->setChecked(false);
    s.tickAll();
    responder.clear();
    ASSERT_TRUE(s.copyTicked()) << qPrintable(responder.texts().join(u'|'));
    // An empty print name is filled with the name, and mumbai turns into MUMBAI, the spelling of
    // this firm's master. KIRAN SILK takes the new address and agent but keeps its state.
    EXPECT_EQ(parties(), Q("ALPHA TEX|ALPHA TEXTILES|SURAT|SUNDRY DEBTORS|A ROAD||RAMESH AGENT|VRL||0\n"
                           "BETA FAB|BETA FAB|MUMBAI|SUNDRY CREDITORS|B ROAD||RAMESH AGENT|||0\n"
                           "GAMMA MILLS|GAMMA MILLS|SURAT|SUNDRY DEBTORS|G ROAD|||||0\n"
                           "KIRAN SILK|KIRAN SILK|SURAT|SUNDRY DEBTORS|NEW ROAD|111|RAMESH AGENT||GUJARAT|0"));
    EXPECT_EQ(s.lastReport(), (QStringList{Q("DELTA, PUNE: not copied, this firm has no City PUNE"),
                                           Q("GAMMA MILLS, SURAT: this firm has no Agent UNKNOWN AGENT, left empty")}));
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].startsWith(Q("4 parties copied\n"))) << qPrintable(responder.texts()[0]);
    // The list is read again: the parties now differ only in what was not copied.
    QStringList left;
    for (int i = 0; i < s.rowCount(); ++i) left << s.row(i).name + u'|' + s.row(i).differs.join(u',');
    // DELTA shows no differences because it has no counterpart here to be compared with. GAMMA
    // MILLS still differs in its agent, which was left empty.
    EXPECT_EQ(left, (QStringList{Q("ALPHA TEX|phones"), Q("BETA FAB|phones"), Q("DELTA|"), Q("GAMMA MILLS|phones,agent"),
                                 Q("KIRAN SILK|phones")}));
}

TEST_F(SyncMaster, AStatementRefusedMidwayLeavesThisFirmAsItWas)
{
    // The second new party's write is refused by the server.
    ok(Q("CREATE TRIGGER mas_refused BEFORE UPDATE ON mas FOR EACH ROW "
         "IF NEW.name = 'BETA FAB' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused by the server'; END IF"));
    // ALPHA TEX is written before BETA FAB is refused, so an unchanged picture shows that finished
    // writes are undone too.
    const QString before = parties();
    const int ids = db()->scalar(Q("SELECT MAX(id) FROM mas")).toInt();
    util_syncmaster s;
    ASSERT_TRUE(s.chooseFirm(Q("TWO")));
    ASSERT_TRUE(s.showParties());
    s.tickAll();
    responder.clear();
    EXPECT_FALSE(s.copyTicked());
    EXPECT_EQ(parties(), before);
    EXPECT_EQ(db()->scalar(Q("SELECT MAX(id) FROM mas")).toInt(), ids);
    EXPECT_TRUE(responder.sawText(Q("refused by the server"))) << qPrintable(responder.texts().join(u'|'));
    EXPECT_TRUE(responder.sawText(Q("BETA FAB, MUMBAI: refused, nothing was copied")));
    EXPECT_EQ(s.rowCount(), 5) << "the list stays for another try";
}

// Two desktops copying the same parties at once: each new party is stored once, the party this
// firm held is changed once, and the desktop that came second says what it left.
TEST_F(SyncMaster, TwoDesktopsCopyingTheSameNewPartiesStoreEachOnce)
{
    SyncDesktops desktops(2, own, s_sys);
    // Both lists are read before either desktop copies, so each of them believes the three new
    // parties to be missing here.
    ASSERT_EQ(desktops.listed(), (QStringList{Q("listed 5"), Q("listed 5")}));
    ASSERT_TRUE(desktops.go()) << qPrintable(desktops.said(0).join(u'|') + u'#' + desktops.said(1).join(u'|'));
    // Everything is ticked on these desktops, so unlike in the first test the phones come along.
    EXPECT_EQ(parties(), Q("ALPHA TEX|ALPHA TEXTILES|SURAT|SUNDRY DEBTORS|A ROAD|901|RAMESH AGENT|VRL||0\n"
                           "BETA FAB|BETA FAB|MUMBAI|SUNDRY CREDITORS|B ROAD|902|RAMESH AGENT|||0\n"
                           "GAMMA MILLS|GAMMA MILLS|SURAT|SUNDRY DEBTORS|G ROAD|903||||0\n"
                           "KIRAN SILK|KIRAN SILK|SURAT|SUNDRY DEBTORS|NEW ROAD|222|RAMESH AGENT||GUJARAT|0"));
    // Which desktop wins is open, so the two are told apart by what they report: the winner copied
    // 4, three new parties and KIRAN SILK. If both claimed that, second would stay empty and the
    // check on its size would fail.
    QStringList first, second;
    for (int i = 0; i < 2; ++i) {
        ASSERT_FALSE(desktops.said(i).isEmpty()) << i;
        (desktops.said(i).first().startsWith(Q("4 parties copied")) ? first : second) = desktops.said(i);
    }
    ASSERT_EQ(first.size(), 1) << qPrintable(desktops.said(0).join(u'|') + u'#' + desktops.said(1).join(u'|'));
    ASSERT_EQ(second.size(), 1) << qPrintable(second.join(u'|'));
    // A new party is turned down because its name is now here, an existing one because it no
    // longer matches what the list showed.
    EXPECT_EQ(second.first(), Q("0 parties copied / ALPHA TEX, SURAT: already in this firm, not copied / "
                                "BETA FAB, MUMBAI: already in this firm, not copied / DELTA, PUNE: not copied, this firm has no City PUNE / "
                                "GAMMA MILLS, SURAT: already in this firm, not copied / "
                                "KIRAN SILK, SURAT: changed on another desktop since the list was read, not copied"));
}

// A party of this firm edited here after the other desktop read its list keeps the edit; that
// desktop says so and copies the rest.
TEST_F(SyncMaster, APartyEditedAfterTheListWasReadKeepsItsEdit)
{
    SyncDesktops desktop(1, own, s_sys);
    ASSERT_EQ(desktop.listed(), QStringList{Q("listed 5")});
    // Falls between the reading of the list and the copy, which waits for go().
    ok(Q("UPDATE mas SET add1 = 'EDITED ROAD' WHERE id = 40"));
    ASSERT_TRUE(desktop.go()) << qPrintable(desktop.said(0).join(u'|'));
    ASSERT_EQ(desktop.said(0).size(), 1) << qPrintable(desktop.said(0).join(u'|'));
    EXPECT_TRUE(desktop.said(0).first().startsWith(Q("3 parties copied / "))) << qPrintable(desktop.said(0).first());
    EXPECT_TRUE(desktop.said(0).first().endsWith(Q("KIRAN SILK, SURAT: changed on another desktop since the list was read, not copied")))
        << qPrintable(desktop.said(0).first());
    // The row is left alone as a whole: phone and agent keep their old values as well, not just
    // the edited address.
    EXPECT_EQ(db()->scalar(Q("SELECT CONCAT_WS('|', add1, phone1, id_magt) FROM mas WHERE id = 40")).toString(), Q("EDITED ROAD|111|0"));
    // KIRAN SILK and the three new parties; DELTA has no city here and stays out.
    EXPECT_EQ(db()->scalar(Q("SELECT COUNT(*) FROM mas")).toInt(), 4);
}

TEST_F(SyncMaster, AFirmWhoseDatabaseNameIsNoPlainNameIsNeverRead)
{
    // The backtick would close the quoted database name and let the rest run as SQL, so the name
    // must be refused before a query is built from it.
    listFirms(Q("(3, 'BAD', 'x` UNION SELECT 1')"));
    util_syncmaster s;
    EXPECT_TRUE(s.firms().isEmpty());
    EXPECT_FALSE(s.showParties());
    EXPECT_TRUE(responder.sawText(Q("Firm BAD: Incorrect database name"))) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(s.rowCount(), 0);
}

TEST_F(SyncMaster, Picture)
{
    util_syncmaster s;
    ASSERT_TRUE(s.chooseFirm(Q("TWO")));
    ASSERT_TRUE(s.showParties());
    s.setTicked(0, true);
    // Rows 0 and 3, ALPHA TEX and GAMMA MILLS, so the picture has ticked and unticked rows.
    s.setTicked(3, true);
    zavtest::displayShot(&s, "util_syncmaster.png");
    EXPECT_EQ(s.rowCount(), 5);
}

TEST_F(SyncMaster, TheMenuEntryOpensTheScreen)
{
    // With the registry emptied, the screen found below can come from this registration alone.
    clearScreens();
    registerSyncMasterScreen();
    std::unique_ptr<QDialog> d = makeScreen(Q("forms\\util\\util_syncmaster"));
    ASSERT_NE(dynamic_cast<util_syncmaster*>(d.get()), nullptr);
    EXPECT_EQ(d->windowTitle(), Q("Syncronize Master"));
    // Exit is the only way out: Esc keeps the ticks.
    d->show();
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    clearScreens();
}

} // namespace
