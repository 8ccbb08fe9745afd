// The credit and debit note register: each note's outstanding state, the status choice over rows
// and totals, day totals, type 1's rows and note totals, types 2 and 3, and the missing book.
#include "branchselect.h"
#include "connection.h"
#include "daterange.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lookups.h"
#include "register_scr.h"
#include "reportcells.h"
#include "screenshot.h"
#include "sqltext.h"
#include "testdb.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QSpinBox>

namespace {

class NoteRegister : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"twslh", "twsll", "twslh2", "olgr", "mas", "magt", "mtpt", "mbook", "mprd", "mpack"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        ok(QStringLiteral("INSERT INTO mbook (id, name, book) VALUES (5, 'CREDIT NOTES', 'SCR'), (6, 'DEBIT NOTES', 'SCD');"
                          "INSERT INTO mas (id, name, add1, city, lfno) VALUES (1, 'ALPHA SURAT TEX', 'RING RD', 'SURAT', '44'), (2, 'BETA', '', '', '');"
                          "INSERT INTO magt (id, name) VALUES (1, 'RAMESHWAR PRASAD SHARMA'); INSERT INTO mtpt (id, name) VALUES (1, 'VRL');"
                          "INSERT INTO mprd (id, name) VALUES (1, 'SHIRTING'); INSERT INTO mpack (id, name) VALUES (1, 'BALE')"));
        // Note 1 (ALPHA, 02/04) posted to bill B7, settled in full; note 2 (BETA, 02/04) to B8, 800 open;
        // note 3 (ALPHA, 03/04) without outstanding rows.
        note(1, "20240402", "1", 1, 1, "1180", "1");
        note(2, "20240402", "2", 2, 0, "500", "2");
        note(3, "20240403", "3", 1, 0, "300", "1");
        ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, date, amt) VALUES "
                          "(1, 5, 1, 'B7', '20240320', '20240402', 100), (50, 1, 1, 'B7', '20240320', '20240320', -1000),"
                          "(60, 2, 1, 'B7', '20240320', '20240325', 900),"
                          "(51, 1, 2, 'B8', '20240321', '20240321', -1000), (2, 5, 2, 'B8', '20240321', '20240402', 200)"));
        ok(QStringLiteral("INSERT INTO twslh2 (uid, tsale, sgstamt, cgstamt, igstamt) VALUES (1, 1000, 45, 45, 0), (1, 0, 45, 45, 0), (2, 450, 0, 0, 50)"));
        ok(QStringLiteral("INSERT INTO twsll (uid, date, id_mbook, baleno, id_mprd, id_mpack, pcs, cut, meter, price, amt, adl, desa, desb) VALUES "
                          "(1, '20240402', 5, '9', 1, 1, 2, 5.5, 11, 50, 600, 50, 'GOLD', ''),"
                          "(1, '20240402', 5, '10', 1, 0, 1, 5.5, 5.5, 50, 400, 0, 'SILVER', ''),"
                          "(2, '20240402', 5, '', 0, 0, 0, 0, 0, 0, 450, 0, 'RATE DIFFERENCE ON BILL B8 OF MARCH', 'AS AGREED ON PHONE WITH THE BUYER TODAY')"));
    }
    void note(int uid, const char* date, const char* bn, int mas, int agt, const char* net, const char* crdtype)
    {
        ok(QStringLiteral("INSERT INTO twslh (uid, date, bn, id_mas, id_magt, id_mtpt, id_mbook, id_mbrnch, netamt, crdtype, ordno, grno, nobales) "
                          "VALUES (%1, '%2', '%3', %4, %5, 1, 5, 0, %6, '%7', 'O1', 'LR9', 2)")
               .arg(QString::number(uid), QLatin1String(date), QLatin1String(bn), QString::number(mas), QString::number(agt),
                    QLatin1String(net), QLatin1String(crdtype)));
    }
    std::unique_ptr<register_scr> screen(int type, int stat = 1)
    {
        HandOverScope keep;
        handover().runType = QStringLiteral("SCR");
        auto s = std::make_unique<register_scr>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        s->bookList()->setSeleval(5);
        s->registerType()->setValue(type);
        s->status()->button(stat)->setChecked(true);
        s->branchPicker()->setBranch(2);
        return s;
    }
    static QStringList rows(const register_scr& s)
    {
        QStringList out;
        for (const QStringList& r : shownRows(s, QStringLiteral("DATE"))) out << r.join(u'|');
        return out;
    }
    QString said() const { return responder.texts().join(u'|'); }
    zavtest::ReportFolder folder;
};

TEST_F(NoteRegister, GstSummaryStatusAndDayTotals)
{
    auto s = screen(2);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("CREDIT NOTE REGISTER"));
    s->dayTotalTick()->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral("CREDIT NOTES REGISTER"));
    EXPECT_EQ(s->report().hdng2, QStringLiteral("FROM :01/04/2024 Upto 30/04/2024"));
    const QStringList want = {
        // The city cut from the name; the agent's first 15 characters; a note without an agent an empty cell.
        "02/04/24|1|ALPHA  TEX|SURAT|RAMESHWAR PRASA|1000.00|90.00|90.00||1180.00|Adj.in: B7 20/03/24",
        "02/04/24|2|BETA|||450.00|||50.00|500.00|B8 21/03/24 800.00", "Day Total|||||1450.00|90.00|90.00|50.00|1680.00", "",
        // No outstanding rows: adjusted, with an empty bill.
        "03/04/24|3|ALPHA  TEX|SURAT||||||300.00|Adj.in:  ", "Day Total|||||||||300.00", "Total|||||1450.00|90.00|90.00|50.00|1980.00"};
    EXPECT_EQ(rows(*s), want);

    // "Pending in O/s": note 2 alone, its day total only, the total of it alone.
    s->status()->button(3)->setChecked(true);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(rows(*s), (QStringList{"02/04/24|2|BETA|||450.00|||50.00|500.00|B8 21/03/24 800.00", "Day Total|||||450.00|||50.00|500.00",
                                     "Total|||||450.00|||50.00|500.00"}));
    // Type 3: the paid and unpaid columns; "Adjusted" leaves the open note out.
    s->registerType()->setValue(3);
    s->status()->button(2)->setChecked(true);
    s->dayTotalTick()->setChecked(false);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(rows(*s), (QStringList{"02/04/24|1|ALPHA  TEX|SURAT|RAMESHWAR PRASA|1180.00|B7 20/03/24", "03/04/24|3|ALPHA  TEX|SURAT||300.00| ",
                                     "Total|||||1480.00"}));

    // When the note's bill is settled later the open note turns adjusted.
    ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, bn, bndt, date, amt) VALUES (70, 2, 2, 'B8', '20240321', '20240410', 800)"));
    ASSERT_TRUE(s->view());
    EXPECT_EQ(rows(*s).size(), 4);
}

TEST_F(NoteRegister, ItemDetailRowsAndNoteTotals)
{
    auto s = screen(1);
    EXPECT_TRUE(s->markaTick()->isEnabled());
    s->lfTick()->setChecked(true);
    s->dayTotalTick()->setChecked(true);
    s->agentNameTick()->setChecked(true);
    s->markaTick()->setChecked(true);
    s->packTick()->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const QStringList want = {
        "02/04/24|1|ALPHA SURAT TEX, RING RD, SURAT|||||||||LF No.44", "O1||Agent:RAMESHWAR PRASAD SHARMA|||Tpt:VRL||||LR9*2",
        // Bale numbers as text: 10 before 9; the first line row carries the note's taxes and net.
        "||10|SHIRTING|1.00|5.50|5.50|50.00|400.00|180.00||1180.00", "|||Marka: SILVER", "|||Pack: ",
        "||9|SHIRTING|2.00|5.50|11.00|50.00|600.00", "|||Marka: GOLD", "|||Pack: BALE",
        // The note's total has the additions and deductions; the day total has not.
        "||||3.00||16.50||1050.00|Adjusted in :B7 20/03/24", "", "02/04/24|2|BETA|||||||||LF No.", "O1|||||Tpt:VRL||||LR9*2",
        // An amount-only note: its description in pieces of 30 characters, three rows at most.
        "|||RATE DIFFERENCE ON BILL B8 OF |||||450.00||50.00|500.00", "|||MARCH AS AGREED ON PHONE WITH ", "|||THE BUYER TODAY",
        "||||||||450.00|Bill to Bill :B8 21/03/24 800.00", "Day Total||||3.00||16.50||1450.00|180.00|50.00|1680.00", "",
        // A note without lines in the range: its party row and its total, its net still counted.
        "03/04/24|3|ALPHA SURAT TEX, RING RD, SURAT|||||||||LF No.44", "O1|||||Tpt:VRL||||LR9*2", "|||||||||Adjusted in : ",
        "Day Total|||||||||||300.00", "Total||||3.00||16.50||1450.00|180.00|50.00|1980.00"};
    EXPECT_EQ(rows(*s), want);
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Landscape"));
    EXPECT_EQ(s->report().pagelmt, 33);
    // Types 2 and 3 take the marka, pack and folio ticks away.
    s->registerType()->setValue(2);
    EXPECT_FALSE(s->markaTick()->isEnabled());
    EXPECT_FALSE(s->lfTick()->isEnabled());
}

TEST_F(NoteRegister, NoBookNoNotesAndDebitNotes)
{
    HandOverScope keep;
    handover().runType = QStringLiteral("SCD");
    // No debit book to choose.
    ok(QStringLiteral("DELETE FROM mbook WHERE id = 6"));
    register_scr d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("DEBIT NOTE REGISTER"));
    d.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    d.branchPicker()->setBranch(2);
    EXPECT_FALSE(d.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Error in Book List"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
    // The debit list offers debit books only; a book of no notes: "No Transaction !!".
    ok(QStringLiteral("INSERT INTO mbook (id, name, book) VALUES (6, 'DEBIT NOTES', 'SCD')"));
    register_scr e;
    e.dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    e.branchPicker()->setBranch(2);
    e.bookList()->setSeleval(6);
    EXPECT_EQ(lookupId(e.bookList()), 6);
    responder.clear();
    EXPECT_FALSE(e.view());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("No Transaction !!")});
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(NoteRegister, AsPdf)
{
    auto s = screen(1);
    s->dayTotalTick()->setChecked(true);
    ASSERT_TRUE(s->view()) << said().toStdString();
    const zavtest::PdfFacts f = workbookPdf(s->report().XMLNAME, "note-type1");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    EXPECT_TRUE(f.landscape);
    const QString text = zavtest::squeezed(f.text);
    for (const char* w : {"CREDIT NOTES REGISTER", "FROM :01/04/2024 Upto 30/04/2024", "Adjusted in :B7 20/03/24", "Bill to Bill :B8 21/03/24 800.00",
                          "Day Total", "1980.00"})
        EXPECT_TRUE(text.contains(QLatin1String(w))) << w << "\n" << text.toStdString();
}

TEST_F(NoteRegister, Pictures)
{
    if (qEnvironmentVariableIsEmpty("ZAV_SCREENSHOT_DIR")) GTEST_SKIP() << "pictures only for the screenshot script";
    auto s = screen(1);
    zavtest::shot(s.get(), "register_scr.png");
}

} // namespace
