// The inventory check list on the real server: the missing invoice, packing slip and party job
// numbers of a book over the working year and every branch, and the menu that opens them.
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "resultset.h"
#include "registry.h"
#include "reportcells.h"
#include "rptinvcheck.h"
#include "screens.h"
#include "testdb.h"
#include "txt.h"
#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

std::string said(const msg::Responder& r) { return r.texts().join(u'|').toStdString(); }

bool hasCell(const ReportScreen& s, const QString& text)
{
    for (const ReportCell& c : s.lastCells())
        if (c.celldata == text) return true;
    return false;
}

using Rows = QVector<QVector<qint64>>;

class InventoryCheck : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        for (const char* t : {"tslsh", "tslsl", "topenh", "tpurh", "mbook"}) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        keepYear = {ctx().dtbegfyr, ctx().dtendfyr};
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ok(Q("INSERT INTO mbook (id, name, book) VALUES (1, 'SALES A ', 'SLI'), (2, 'SALES B', 'SLI'), (3, 'JOB A', 'PJR'), "
             "(4, 'PURCHASE', 'PUR'), (5, 'SALES EMPTY', 'SLI')"));
    }
    void TearDown() override
    {
        clearScreens();
        ctx().dtbegfyr = keepYear.first;
        ctx().dtendfyr = keepYear.second;
        setSetting(Q("COSTCENTER"), SettingValue::yesNo(false));
        DbTest::TearDown();
    }
    void range(MissingNumbers& s, int from, int to)
    {
        s.fromBox()->setValue(QVariant::fromValue(Decimal(from)));
        s.toBox()->setValue(QVariant::fromValue(Decimal(to)));
    }
    static qint64 bound(txt* b) { return numOf(b->value()).toLongLong(); }
    // The books a check offers.
    QStringList offered(const MissingMember& m)
    {
        QStringList names;
        EXPECT_GE(db()->forEachRow(m.choiceSql, [&names](const RawRow& r) { names << r.text(1).trimmed(); }), 0);
        return names;
    }
    QString workbook() const
    {
        const QStringList w = folder.written().filter(QRegularExpression(QStringLiteral("\\.xls$")));
        EXPECT_EQ(w.size(), 1) << w.join(u' ').toStdString();
        return w.size() == 1 ? folder.path() + QStringLiteral("/excel/") + w[0] : QString();
    }
    QPair<QDate, QDate> keepYear;
    zavtest::ReportFolder folder;
};

TEST_F(InventoryCheck, MissingInvoices)
{
    // Book 1's bills of the year: 1, 2 twice (one by another branch), "4A" read as 4, "X9" as 0,
    // and 7; 5 only last year, 6 only in book 2.
    ok(Q("INSERT INTO tslsh (id_mbook, date, bn, id_mbrnch) VALUES (1, '20240402', '1', 5), (1, '20240403', ' 2', 5), "
         "(1, '20240501', '2', 2), (1, '20240601', '4A', 5), (1, '20240602', 'X9', 5), (1, '20250331', '7', 5), "
         "(1, '20240331', '5', 5), (2, '20240701', '6', 5)"));
    MissingNumbers s(missingBillsMember());
    EXPECT_EQ(s.windowTitle(), Q("Missing Bills"));
    EXPECT_EQ(s.dateRange(), nullptr);
    EXPECT_EQ(bound(s.fromBox()), 1);
    EXPECT_EQ(bound(s.toBox()), 999999);
    ASSERT_TRUE(s.choiceList());
    EXPECT_EQ(offered(missingBillsMember()), (QStringList{Q("SALES A"), Q("SALES B"), Q("SALES EMPTY")}));

    // Leaving the list proposes the book's range of the year; "X9" counts as 0 and proposes 1.
    s.choiceList()->setSeleval(1);
    ASSERT_TRUE(s.choiceList()->onLeave);
    s.choiceList()->onLeave();
    EXPECT_EQ(bound(s.fromBox()), 1);
    EXPECT_EQ(bound(s.toBox()), 7);
    ASSERT_TRUE(s.view()) << said(responder);
    EXPECT_EQ(s.lastRows(), (Rows{{3, 5, 6}}));
    EXPECT_TRUE(hasCell(s, Q("Missing Invoice List (SALES A)")));
    int headings = 0;
    for (const ReportCell& c : s.lastCells()) headings += c.celldata == Q("Invoice No");
    EXPECT_EQ(headings, 6);

    // As PDF: portrait, one page, the title.
    zavtest::PdfFacts f = workbookPdf(workbook(), "missingbills");
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.pages, 1);
    EXPECT_FALSE(f.landscape);
    EXPECT_TRUE(zavtest::squeezed(f.text).contains(Q("Missing Invoice List (SALES A)"))) << f.text.toStdString();

    // Nothing missing.
    folder.clear();
    responder.clear();
    range(s, 1, 2);
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("No Missing Bills found for the given range"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Info"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Information);
    EXPECT_TRUE(folder.written().isEmpty());

    // An empty book proposes 0 and 0; View refuses the range and goes back to "Inv. From".
    responder.clear();
    s.show();
    s.choiceList()->setSeleval(5);
    s.choiceList()->onLeave();
    EXPECT_EQ(bound(s.fromBox()), 0);
    EXPECT_EQ(bound(s.toBox()), 0);
    s.toBox()->setFocus();
    EXPECT_FALSE(s.view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("Enter Proper Invoice No. Range"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
    EXPECT_EQ(s.focusWidget(), s.fromBox());
    EXPECT_TRUE(folder.written().isEmpty());
}

TEST_F(InventoryCheck, NoBookToChoose)
{
    ok(Q("DELETE FROM mbook"));
    for (const MissingMember& m : {missingBillsMember(), missingSlipMember(), missingPartyJobMember()}) {
        responder.clear();
        MissingNumbers s(m);
        EXPECT_FALSE(s.view());
        ASSERT_EQ(responder.shown().size(), 1) << m.objectName.toStdString();
        EXPECT_EQ(responder.shown()[0].text, Q("Error in Book List"));
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
        EXPECT_TRUE(folder.written().isEmpty());
    }
}

TEST_F(InventoryCheck, MissingPackingSlipsBySource)
{
    // Challans of book 1: slips 1 and 3; its sale lines carry bales 1, 2 (twice) and 5.
    ok(Q("INSERT INTO topenh (id_mbook, date, psno) VALUES (1, '20240402', '1'), (1, '20240405', '3'), (2, '20240405', '2');"
         "INSERT INTO tslsl (id_mbook, date, baleno) VALUES (1, '20240402', '1'), (1, '20240402', '2'), (1, '20240403', '2'), "
         "(1, '20240409', '5'), (1, '20240309', '4')"));
    MissingNumbers s(missingSlipMember());
    EXPECT_EQ(s.windowTitle(), Q("Missing Packing Slips"));
    EXPECT_EQ(s.source(), 1);
    auto* direct = s.findChild<QRadioButton*>(Q("optSource_2"));
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->text(), Q("Direct Sale Feeding"));
    s.choiceList()->setSeleval(1);
    s.choiceList()->onLeave();
    EXPECT_EQ(bound(s.toBox()), 3);
    ASSERT_TRUE(s.view()) << said(responder);
    EXPECT_EQ(s.lastRows(), (Rows{{2}}));
    EXPECT_TRUE(hasCell(s, Q("Missing Packing Slip No List (SALES A)")));
    EXPECT_TRUE(hasCell(s, Q("Packing Slip No")));

    // Changing the source afterwards changes only the numbers read.
    s.chooseSource(2);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(s.lastRows(), (Rows{{3}}));
    // Left again with the sale lines chosen: their range.
    s.choiceList()->onLeave();
    EXPECT_EQ(bound(s.fromBox()), 1);
    EXPECT_EQ(bound(s.toBox()), 5);
    ASSERT_TRUE(s.view());
    EXPECT_EQ(s.lastRows(), (Rows{{3, 4}}));
}

TEST_F(InventoryCheck, MissingPartyJobReferences)
{
    ok(Q("INSERT INTO tpurh (id_mbook, date, slno) VALUES (3, '20240402', 1), (3, '20240405', 4), (1, '20240405', 2)"));
    MissingNumbers s(missingPartyJobMember());
    EXPECT_EQ(s.windowTitle(), Q("Missing Party JOB for Process"));
    EXPECT_EQ(offered(missingPartyJobMember()), (QStringList{Q("JOB A")}));
    s.choiceList()->setSeleval(3);
    s.choiceList()->onLeave();
    EXPECT_EQ(bound(s.toBox()), 4);
    ASSERT_TRUE(s.view()) << said(responder);
    EXPECT_EQ(s.lastRows(), (Rows{{2, 3}}));
    EXPECT_TRUE(hasCell(s, Q("Missing Party Job for Process Reference No List ")));
    EXPECT_TRUE(hasCell(s, Q("(JOB A)")));
    EXPECT_TRUE(hasCell(s, Q("Ref. No")));
}

TEST_F(InventoryCheck, MenuRows)
{
    const auto captions = [](const ReportMenu& m) {
        QStringList c;
        for (int i = 0; m.button(i); ++i)
            if (!m.button(i)->isHidden()) c << m.button(i)->text();
        return c;
    };
    {
        rptinvcheck m;
        EXPECT_EQ(m.windowTitle(), Q("Inventory Check List"));
        EXPECT_TRUE(m.flashCaption());
        EXPECT_EQ(captions(m), (QStringList{Q("Missing Bills List"), Q("Missing Packing Slip List"), Q("Missing Party Job Process List")}));
    }
    setSetting(Q("COSTCENTER"), SettingValue::yesNo(true));
    rptinvcheck m;
    EXPECT_EQ(captions(m).mid(3), (QStringList{Q("Missing Unit Challan List"), Q("Missing Batch Card List"), Q("Missing Meter Report List")}));
    // Each check opens, closed as soon as it shows.
    QStringList opened;
    for (const char* path : {"forms\\invr\\rptmissingbills", "forms\\invr\\cost\\rptmissingunitch", "forms\\invr\\cost\\rptmissingbatch"})
        registerScreen(Q(path), [&opened, path] {
            auto d = std::make_unique<QDialog>();
            opened << Q(path);
            QTimer::singleShot(0, d.get(), &QDialog::accept);
            return std::unique_ptr<QDialog>(std::move(d));
        });
    for (int i : {0, 3, 4}) EXPECT_TRUE(m.press(i)) << i << said(responder);
    EXPECT_EQ(opened, (QStringList{Q("forms\\invr\\rptmissingbills"), Q("forms\\invr\\cost\\rptmissingunitch"),
                                   Q("forms\\invr\\cost\\rptmissingbatch")}));
    EXPECT_FALSE(m.press(5));
    EXPECT_TRUE(responder.sawText(Q("is not part of this system"))) << said(responder);
}

} // namespace
