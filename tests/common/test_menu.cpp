/*
 * Tests the path from menu list to opened screen. menulist fills the result set "mnu" from the
 * business type and the switches, zavmenu narrows it to one user's rights in the table kMenuTable,
 * and menurun checks the right, sets hand-over values, opens the screen and runs a closing step.
 * Settings, ctx(), menuHooks() and handover() are shared by everything here, so a test installs
 * the hooks and configures the company before it builds a list. The dispatcher tests replace real
 * screens with recorders that close themselves.
 */
#include "connection.h"
#include "context.h"
#include "dispatch.h"
#include "handover.h"
#include "menuhooks.h"
#include "menulist.h"
#include "menutable.h"
#include "modal.h"
#include "passrights.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTimer>

namespace {

// A copy of one menu row, independent of the result set, so it outlives a rebuild of the list. An
// under of 0 marks a heading; entries carry the number they stand under, 1 for Inventory.
struct Row {
    int code, under;
    QString name, menuid, popkey, desc;
};

// Walks the set from its first record to the end, moving its cursor. A set that is not open gives
// no rows, which a caller sees as a wrong count. Pass withPop as false for kMenuTable, which has
// no popkey column.
QVector<Row> readRows(const QString& set, bool withPop = true)
{
    QVector<Row> out;
    ResultSet* r = rs(set);
    if (!r) return out;
    for (r->go(1); !r->eof(); r->skip())
        out.push_back({int(r->integer(QStringLiteral("code"))), int(r->integer(QStringLiteral("under"))),
                       r->text(QStringLiteral("name")), r->text(QStringLiteral("menuid")).trimmed(),
                       withPop ? r->text(QStringLiteral("popkey")) : QString(),
                       r->text(QStringLiteral("desc"))});
    return out;
}

// The settings the menu and the dispatcher read come from the real registry.
void installRegistryHooks()
{
    // Drops the registry's log messages. The hooks below look a setting up at each call, so a
    // later configure takes effect without installing them again.
    setSettingLogger([](const QString&) {});
    menuHooks().settingOn = [](const QString& n) { return setting(n).toBool(); };
    menuHooks().settingNumber = [](const QString& n) { return setting(n).toInt(); };
    menuHooks().reloadSettings = [] { return loadsetup(); };
}

// "COSTCENTER JOBSTKTYPE=2": a bare name is Yes, name=number a number.
void configure(int busstype, const char* settings)
{
    // Settings of the previous case must go first, or its switches would still be on in this one.
    clearSettings();
    ctx().busstype = busstype;
    for (const QString& tok : QString::fromLatin1(settings).split(u' ', Qt::SkipEmptyParts)) {
        // For "JOBSTKTYPE=2" the sign is at position 10: the ten characters before it are the name
        // and the rest is the number 2. Tokens are split at blanks, so neither part can hold one.
        const int eq = tok.indexOf(u'=');
        if (eq < 0)
            setSetting(tok, SettingValue::yesNo(true));
        else
            setSetting(tok.left(eq), SettingValue::number(Decimal(static_cast<long long>(tok.mid(eq + 1).toInt()))));
    }
}

// Returns the code of the nth row with this id, counted from 0, or -1 when there is none. Codes
// start at 1 and equal the row's position in a full list, so rows[code - 1] is the entry itself
// and rows[code] the row after it.
int codeOf(const QVector<Row>& rows, const QString& id, int nth = 0)
{
    // nth is counted down only on rows whose id matches, because the right side of the && is not
    // evaluated for the others.
    for (const Row& r : rows)
        if (r.menuid == id && nth-- == 0) return r.code;
    return -1;
}

// Collects all captions of an id in list order, so a test sees both how often an entry is listed
// and under which names.
QStringList namesOf(const QVector<Row>& rows, const QString& id)
{
    QStringList out;
    for (const Row& r : rows)
        if (r.menuid == id) out << r.name;
    return out;
}

} // namespace

TEST(MenuList, ProperCaseWordByWord)
{
    // Only the first letter of a blank-separated word is raised, past an opening bracket:
    // "(GREY/JOB" becomes "(Grey/job" and "(G.R.)" becomes "(G.r.)". Letters after a point or
    // slash stay small.
    EXPECT_EQ(properCase(QStringLiteral("GOODS RETURN (G.R.) (GREY/JOB GOODS)")),
              QStringLiteral("Goods Return (G.r.) (Grey/job Goods)"));
    // Double blanks must survive, since the words are not split and joined again with single ones.
    EXPECT_EQ(properCase(QStringLiteral("Journal  Reports")), QStringLiteral("Journal  Reports"));
    // The separator caption has no letters and must come through unchanged.
    EXPECT_EQ(properCase(QStringLiteral("\\-")), QStringLiteral("\\-"));
    EXPECT_EQ(properCase(QStringLiteral("A/c Opening Balances")), QStringLiteral("A/c Opening Balances"));
}

TEST(MenuList, RowsByBusinessTypeAndSwitches)
{
    installRegistryHooks();
    // rows and groups are the expected totals, firstCode the code of salinv. present and absent
    // are blank-separated ids that must or must not be listed for that company. The row counts are
    // written as sums, a base list plus or minus what the switches change.
    struct Case {
        int type; const char* sw; int rows; int groups; int firstCode;
        const char* present; const char* absent;
    } cases[] = {
        // Three masters in every list; the proforma books in every list but the agencies'; the
        // despatch to a unit with cost centres.
        {5, "", 126 + 3, 9, 10, "agency aginvpara agimpsale prdmascost mschmas brnchmas etaxmas", "challan stkrpt YARNMOD tfltrpt procbatch unitgd"},
        {5, "COSTWITHTRADE", 126 + 3 + 1 + 1 + 1 + 11, 10, 11, "YARNMOD yarnsouda costrpt processmas", "procbatch"},
        {1, "", 178 + 5, 9, 10, "fltrpts drndealer millmas phrrec shichl", "tfltrpt fltrptadd ffpdiscvch agency unitch costrpt YARNMOD unitgd"},
        {1, "COSTWITHTRADE", 193 + 5, 10, 11, "procbatch costrpt processmas ygreychreg", "unitch chembatch jbom unitgd"},
        {1, "COSTCENTER", 178 + 5 - 2 + 1 + 2 + 1 + 2 + 4 - 1 + 1 + 1, 9, 10, "unitch unitgd chembatch jbom chembom farmabom", "millmas YARNMOD"},
        {4, "", 180 + 5, 9, 10, "tfltrpt fltrptadd ffpdiscvch", "drndealer unitch"},
        {4, "COSTCENTER COSTWITHTRADE", 203 + 6, 10, 11, "unitch unitgd procbatch chembatch YARNMOD", "millmas drndealer"},
        {6, "", 178 + 5 + 1, 9, 10, "fltrptadd", "tfltrpt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 %2").arg(c.type).arg(QString::fromLatin1(c.sw)).toStdString());
        configure(c.type, c.sw);
        menulist();
        const QVector<Row> rows = readRows(QStringLiteral("mnu"));
        EXPECT_EQ(rows.size(), c.rows);
        int groups = 0;
        for (int i = 0; i < rows.size(); ++i) {
            // Codes run from 1 without gaps. The tests below rely on this when they use a code as
            // an index.
            EXPECT_EQ(rows[i].code, i + 1);
            if (rows[i].under == 0) ++groups;
        }
        EXPECT_EQ(groups, c.groups);
        // salinv comes directly after as many codes as there are headings: 10 with nine headings,
        // 11 when a switch adds the tenth.
        EXPECT_EQ(codeOf(rows, QStringLiteral("salinv")), c.firstCode);
        for (const QString& id : QString::fromLatin1(c.present).split(u' ', Qt::SkipEmptyParts))
            EXPECT_GT(codeOf(rows, id), 0) << qPrintable(id);
        for (const QString& id : QString::fromLatin1(c.absent).split(u' ', Qt::SkipEmptyParts))
            EXPECT_EQ(codeOf(rows, id), -1) << qPrintable(id);
        // Run types give the same list.
        for (const QString& run : {QStringLiteral("RIGHTS"), QString()}) {
            menulist(run);
            const QVector<Row> again = readRows(QStringLiteral("mnu"));
            // Stops the test on a different length, because the next loop indexes both lists with
            // the same counter.
            ASSERT_EQ(again.size(), rows.size());
            for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(again[i].menuid, rows[i].menuid);
        }
    }
}

TEST(MenuList, VariantsCaptionsAndShiftedCodes)
{
    installRegistryHooks();
    // Yarn Agency: exactly the five agency entries under Inventory.
    configure(5, "");
    menulist();
    QVector<Row> rows = readRows(QStringLiteral("mnu"));
    QStringList inv;
    for (const Row& r : rows)
        if (r.under == 1) inv << r.menuid;
    EXPECT_EQ(inv, QStringList({"salinv", "zeroasso", "crdrdealer", "drndealer", "agimpsale"}));
    EXPECT_EQ(namesOf(rows, QStringLiteral("agtmas")), QStringList{"Broker/agent Master"});
    EXPECT_EQ(namesOf(rows, QStringLiteral("cashbk")), QStringList{"Payment Receipt"});
    // The earlier list is kept by value, as menulist is about to fill the same set again.
    QVector<Row> before = rows;
    configure(5, "COSTWITHTRADE");
    menulist();
    rows = readRows(QStringLiteral("mnu"));
    // The extra heading takes code 10, index 9, which is what moves the entries after it.
    EXPECT_EQ(rows[9].menuid, QStringLiteral("YARNMOD"));
    EXPECT_EQ(rows[9].name, QStringLiteral("Yarn"));
    // Each Inventory entry moves up by exactly one, salinv from 10 to 11, so a code is valid only
    // for the settings its list was built with.
    for (const QString& id : inv) EXPECT_EQ(codeOf(rows, id), codeOf(before, id) + 1) << qPrintable(id);

    // Felt Finish Corp.: Claims then Discount Vouchers; Trading: the two A/c Posting notes.
    configure(4, "");
    menulist();
    rows = readRows(QStringLiteral("mnu"));
    const int claims = codeOf(rows, QStringLiteral("crdrdealer"));
    EXPECT_EQ(rows[claims - 1].name, QStringLiteral("Claims"));
    // claims is a code counted from 1, so used as an index it points to the row after Claims.
    EXPECT_EQ(rows[claims].menuid, QStringLiteral("ffpdiscvch"));
    EXPECT_EQ(rows[claims].name, QStringLiteral("Discount Vouchers"));
    configure(1, "");
    menulist();
    rows = readRows(QStringLiteral("mnu"));
    EXPECT_EQ(namesOf(rows, QStringLiteral("crdrdealer")), QStringList{"Credit Note To Party A/c Posting"});
    EXPECT_EQ(namesOf(rows, QStringLiteral("drndealer")), QStringList{"Debit Note To Party A/c Posting"});
    EXPECT_EQ(namesOf(rows, QStringLiteral("markamas")), QStringList{"Merchent No"});
    EXPECT_EQ(namesOf(rows, QStringLiteral("jrnrpt")), QStringList{"Journal  Reports"});
    EXPECT_EQ(namesOf(rows, QStringLiteral("greyreturn")), QStringList{"Goods Return (G.r.) (Grey/job Goods)"});
    // Without costcenter two separators follow greyreturn.
    const int gr = codeOf(rows, QStringLiteral("greyreturn"));
    // gr is used the same way: index gr is the first row after greyreturn, gr + 1 the second.
    EXPECT_EQ(rows[gr].menuid, QStringLiteral("dash"));
    EXPECT_EQ(rows[gr + 1].menuid, QStringLiteral("dash"));
    const Row& sepRow = rows[gr];
    // The caption is two characters, a backslash and a hyphen.
    EXPECT_EQ(sepRow.name, QStringLiteral("\\-"));
    EXPECT_EQ(sepRow.popkey, QStringLiteral("S"));
    EXPECT_EQ(sepRow.desc, QStringLiteral("Seprator"));
    EXPECT_EQ(sepRow.under, 1);
    EXPECT_EQ(rows[codeOf(rows, QStringLiteral("partyjob")) - 1].popkey, QStringLiteral("P"));
    EXPECT_EQ(rows[codeOf(rows, QStringLiteral("cstkstage")) - 1].popkey, QStringLiteral("P"));
    EXPECT_EQ(rows[codeOf(rows, QStringLiteral("salinv")) - 1].desc,
              QStringLiteral("Invoicing activities add,edit,delete, search invoices"));
    EXPECT_EQ(rows[codeOf(rows, QStringLiteral("courierdtl")) - 1].desc, QString());
    // under may be larger than the number of headings, nine here, so do not treat it as an index
    // into them.
    EXPECT_EQ(rows[codeOf(rows, QStringLiteral("psetup")) - 1].under, 91);
    EXPECT_EQ(rows[0].popkey, QStringLiteral("I"));
    EXPECT_EQ(rows[1].popkey, QStringLiteral("R"));

    // Both switches: costrpt and processmas twice, procbatch as both captions.
    configure(4, "COSTCENTER COSTWITHTRADE");
    menulist();
    rows = readRows(QStringLiteral("mnu"));
    // Each switch brings its own copy of these entries, and with both on neither copy is dropped.
    EXPECT_EQ(namesOf(rows, QStringLiteral("costrpt")).size(), 2);
    EXPECT_EQ(namesOf(rows, QStringLiteral("processmas")).size(), 2);
    // Two captions share one id, so both lead to the same dispatch row and the dispatcher cannot
    // tell which was chosen.
    EXPECT_EQ(namesOf(rows, QStringLiteral("procbatch")), QStringList({"Units Process Batch", "Chemical Batch"}));
}

TEST(MenuList, EveryEntryHasADispatchRow)
{
    QSet<QString> listed;
    // Walks the two source tables rather than a built list, so entries that need a certain
    // business type or switch are covered as well.
    for (const auto* list : {&textileMenuRows(), &tradingMenuRows()})
        for (const MenuEntry& m : *list) {
            const QString id = QString::fromLatin1(m.menuid);
            // Headings and separators are not run, so they need no dispatch row.
            if (m.under == 0 || id == kSeparatorId) continue;
            listed.insert(id);
            EXPECT_NE(dispatchRow(id), nullptr) << qPrintable(id);
        }
    // yarncount is the reverse case: it can be dispatched although neither list offers it. Adding
    // it to a list makes this check fail.
    for (const char* id : {"yarncount"}) {
        EXPECT_FALSE(listed.contains(QString::fromLatin1(id))) << id;
        EXPECT_NE(dispatchRow(QString::fromLatin1(id)), nullptr) << id;
    }
    // The quality cost sheets stand under Masters right after the products, so a user can be given
    // the right the dispatcher checks.
    {
        const QVector<MenuEntry>& rows = textileMenuRows();
        int at = -1;
        for (int i = 0; i < rows.size(); ++i)
            if (QString::fromLatin1(rows[i].menuid) == QLatin1String("prdmascost")) at = i;
        // Must stop here when the entry is missing or first, since the row before it is read
        // below.
        ASSERT_GT(at, 0);
        EXPECT_EQ(rows[at].under, 3);
        // Captions and ids of the table are char pointers, so the texts are compared and not the
        // addresses.
        EXPECT_STREQ(rows[at].caption, "Quality/Product Cost");
        EXPECT_STREQ(rows[at - 1].menuid, "prdmas");
    }
    // A menu id stands in exactly one row of the table.
    QSet<QString> seen;
    for (const DispatchRow& r : dispatchTable()) {
        // The comparison respects letter case, as the dispatcher does.
        EXPECT_FALSE(seen.contains(r.menuid)) << qPrintable(r.menuid);
        seen.insert(r.menuid);
    }
}

TEST(MenuList, TradingListHasTheGroupRows)
{
    // A business type that no other case here uses; the trading list still has its nine headings,
    // and salinv follows at code 10.
    ctx().busstype = 999;
    menulist_trade();
    const QVector<Row> rows = readRows(QStringLiteral("mnu"));
    QStringList groups;
    for (const Row& r : rows)
        if (r.under == 0) groups << r.menuid;
    EXPECT_EQ(groups, QStringList({"inv", "invr", "mas", "acc", "accr", "util", "msms", "qrpts", "gstopt"}));
    EXPECT_EQ(codeOf(rows, QStringLiteral("salinv")), 10);
    EXPECT_GT(codeOf(rows, QStringLiteral("cpsw")), 0);
}

// ---------------------------------------------------------------- the user's menu table

class MenuTableTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because the statements below need its database connection.
        DbTest::SetUp();
        installRegistryHooks();
        // Leaves no rights behind, so a test's user has just the rows it grants.
        ok(QStringLiteral("DELETE FROM udata"));
        ctx().cmpsoftmode = 1;
        ctx().usercd = QStringLiteral("000007");
        configure(1, "");
    }
    // Writes one rights row for any user. The level decides what the dispatcher asks later; for
    // the menu table the row itself is enough to offer the entry.
    void grant(const QString& code, const QString& menu, int lv)
    {
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, %2, %3, 0)").arg(sqlq(code), sqlq(menu)).arg(lv));
    }
    // Entries (not headings, not separators) of the table, by caption.
    QStringList entries(const QVector<Row>& rows)
    {
        QStringList out;
        for (const Row& r : rows)
            if (r.under != 0 && r.menuid != kSeparatorId) out << r.name;
        return out;
    }
    // Counts the separators of the full list for the present settings. The set is closed again, so
    // a test that later expects "mnu" to be gone is not looking at a set this helper left open.
    int separatorsOfList()
    {
        menulist();
        int n = 0;
        for (const Row& r : readRows(QStringLiteral("mnu")))
            if (r.menuid == kSeparatorId) ++n;
        unUSE(QStringLiteral("mnu"));
        return n;
    }
};

TEST_F(MenuTableTest, UsersWithoutRightsRows)
{
    // sup is the supervisor flag. With no rights rows a supervisor is still offered five entries,
    // another user only two.
    struct Case { int sup; bool cwt; QStringList setup; } cases[] = {
        {1, false, {"Software Setup", "User Setup", "Change Password", "User Define Programs", "Create Hot List"}},
        {1, true, {"Software Setup", "User Setup", "Change Password", "User Define Programs", "Create Hot List"}},
        {0, false, {"Change Password", "Create Hot List"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sup);
        configure(1, c.cwt ? "COSTWITHTRADE" : "");
        ctx().utypesup = c.sup;
        // Must run after configure, as the number of separators depends on the switches.
        const int seps = separatorsOfList();
        zavmenu();
        // zavmenu closes its working sets; only kMenuTable stays open for the menu.
        EXPECT_EQ(rs(QStringLiteral("mnu")), nullptr);
        EXPECT_EQ(rs(QStringLiteral("userRights")), nullptr);
        const QVector<Row> rows = readRows(kMenuTable, false);
        int headings = 0, separators = 0, last = 0;
        for (const Row& r : rows) {
            // Codes have to rise but may leave gaps, unlike in the full list, where they equal the
            // row number.
            EXPECT_GT(r.code, last);
            last = r.code;
            if (r.under == 0) ++headings;
            if (r.menuid == kSeparatorId) ++separators;
        }
        EXPECT_EQ(headings, c.cwt ? 10 : 9);
        // Headings and separators are kept whatever the rights are, even where no entry is left
        // between them.
        EXPECT_EQ(separators, seps);
        EXPECT_EQ(entries(rows), c.setup);
        ResultSet* t = rs(kMenuTable);
        t->go(1);
        // A row that did not come from the user's rights carries a single blank as user code, not
        // an empty text.
        EXPECT_EQ(t->text(QStringLiteral("ucode")), QStringLiteral(" "));
        EXPECT_FALSE(t->hasColumn(QStringLiteral("popkey")));
    }
    // Nothing was written to udata.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM udata")).toInt(), 0);
}

TEST_F(MenuTableTest, RightsRowsOfferTheirEntries)
{
    const QString me = ctx().usercd;
    grant(me, QStringLiteral("salinv"), 5);
    grant(me, QStringLiteral("CLOTHSTAGRPT "), 1);   // other letter case, blank filled
    grant(me, QStringLiteral("agency"), 1);          // not in a Trading company's list
    grant(me, QStringLiteral("lgr"), 2);             // level None still offers the entry
    grant(me, QStringLiteral("psetup"), 1);
    grant(QStringLiteral("000008"), QStringLiteral("bs"), 1);   // another user's row
    ctx().utypesup = 1;
    zavmenu();
    QVector<Row> rows = readRows(kMenuTable, false);
    // Rights on an entry the company's list lacks are ignored without an error. The last five
    // captions are the supervisor's own; psetup is among them and, although it is also granted,
    // appears once.
    EXPECT_EQ(entries(rows), QStringList({"Sales Invoice", "Cloth Stage Stock Reports", "A/c Ledger", "Software Setup",
                                          "User Setup", "Change Password", "User Define Programs", "Create Hot List"}));
    ResultSet* t = rs(kMenuTable);
    for (t->go(1); !t->eof(); t->skip()) {
        if (t->text(QStringLiteral("menuid")).trimmed() == u"salinv") {
            // An entry offered through a rights row carries the user's code, which sets it apart
            // from the blank of the others.
            EXPECT_EQ(t->text(QStringLiteral("ucode")), me);
        }
    }

    // The same rows in a Yarn Agency company: salinv's agency variant, and agency is offered.
    configure(5, "");
    // No longer a supervisor: Software Setup stays because psetup was granted, while User Setup
    // and User Define Programs go. The cloth stage right has no entry in this company's list.
    ctx().utypesup = 0;
    zavmenu();
    rows = readRows(kMenuTable, false);
    EXPECT_EQ(entries(rows), QStringList({"Sales Invoice", "Agency Master", "A/c Ledger", "Software Setup",
                                          "Change Password", "Create Hot List"}));
}

// ---------------------------------------------------------------- the dispatcher

namespace {

// What a recorder saw when its screen was opened. The hand-over values are copied into a map,
// since the dispatcher puts the caller's values back once the screen closes.
struct Opened {
    QString module;
    QVariantMap hand;
};
// In order of opening. It is global and only grows, so clear it before counting.
QVector<Opened> g_opened;
std::function<void(const QString&)> g_during;   // runs inside a recorded screen

// Every screen of the table records what it was handed and closes itself at once.
void registerRecorders()
{
    clearScreens();
    // Each recorder captures its own copy of the module name, because it runs long after this loop
    // has ended.
    for (const QString& m : dispatchModules())
        registerScreen(m, [m] {
            // Recorded before g_during runs, so nothing done inside the screen can alter the
            // record.
            g_opened.push_back({m, handover().toMap()});
            if (g_during) g_during(m);
            auto d = std::make_unique<QDialog>();
            // The zero timer fires once the dialog's event loop runs, and so ends the modal call.
            // Accepting here directly would come too early. With the dialog as context the timer
            // does nothing if the dialog is already gone.
            QTimer::singleShot(0, d.get(), &QDialog::accept);
            return d;
        });
}

// Hand-over values as an earlier task left them; `flag` is every logical's value.
void presetHandover(bool flag)
{
    // Each field gets a value that stands out, so a field the dispatcher leaves alone is told
    // apart from one it sets to empty, 0 or false.
    HandOver& h = handover();
    h.menuid1 = QStringLiteral("earlier");
    h.bk1 = QStringLiteral("E");
    h.bksub = QStringLiteral("EARLY");
    h.bkcode21 = QStringLiteral("EAR");
    h.autogen21 = 7;
    h.rcvbl21 = h.istb1 = h.addmode21 = flag;
    h.lsch1 = h.rsch1 = QStringLiteral("Q");
    h.asch21 = 9;
    h.grp21 = QStringLiteral("G");
    h.ucode21 = QStringLiteral("U");
    h.runmode = QStringLiteral("R");
}

// "bk1=S bksub=SLI istb1=true lsch1=": the values a dispatch sets.
QVariantMap parseGives(const char* text)
{
    QVariantMap m;
    for (const QString& tok : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts)) {
        // "lsch1=" gives the name with an empty value, which means the dispatcher sets the field
        // to empty; leaving the name out means it is not touched.
        const QString k = tok.section(u'=', 0, 0), v = tok.section(u'=', 1);
        // Values must have the type that HandOver::toMap delivers, since the maps are compared as
        // a whole: logicals as bool, the two counters as int, the rest as text.
        if (v == u"true" || v == u"false") m.insert(k, v == u"true");
        else if (k == u"asch21" || k == u"autogen21") m.insert(k, v.toInt());
        else m.insert(k, v);
    }
    return m;
}

} // namespace

// Starts each test as a supervisor in a Trading company with no rights rows, no stored settings
// and a recorder for every module. refreshes counts calls of refreshMain, the sign that the
// closing step ran.
class DispatchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        installRegistryHooks();
        registerRecorders();
        g_opened.clear();
        g_during = nullptr;
        refreshes = 0;
        menuHooks().refreshMain = [this] { ++refreshes; };
        ok(QStringLiteral("DELETE FROM udata"));
        ok(QStringLiteral("DELETE FROM psetup"));
        ctx().cmpsoftmode = 1;
        ctx().usercd = QStringLiteral("000002");
        ctx().utypesup = 1;
        // A marker for the caller's authoriser; tests check that it is back after a dispatch.
        ctx().authusercode = QStringLiteral("OTHER");
        ctx().devmode = false;
        ctx().time2delauth = 0;
        configure(1, "");
    }
    void TearDown() override
    {
        g_during = nullptr;
        // The hooks hold lambdas that point to this fixture and to locals of a test, so they are
        // replaced before the fixture goes away.
        menuHooks() = MenuHooks();
        clearScreens();
        DbTest::TearDown();
    }
    // Grants to the user set in ctx() at the time of the call, so set usercd first.
    void grant(const QString& menu, int lv)
    {
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, %2, %3, 0)")
               .arg(sqlq(ctx().usercd), sqlq(menu)).arg(lv));
    }
    // Reads MariaDB's own flag for this connection: 1 while a transaction is open, otherwise 0.
    int inTransaction() { return db()->scalar(QStringLiteral("SELECT @@in_transaction")).toInt(); }
    int refreshes = 0;
};

TEST_F(DispatchTest, TableCases)
{
    // A null module means that nothing opens. gives lists only the fields the dispatch sets; all
    // others must arrive as presetHandover left them.
    struct Case { const char* id; int type; const char* settings; const char* module; const char* gives; };
    const Case cases[] = {
        // inventory: book values and menuid1
        {"salinv", 1, "", "forms\\inv\\invbkslc", "bk1=S bksub=SLI bkcode21=SLI menuid1=salinv autogen21=0"},
        {"salinv   ", 5, "", "forms\\inv\\invbkslc", "bk1=S bksub=SLI bkcode21=SLI menuid1=salinv autogen21=0"},
        {"challan", 1, "", "forms\\inv\\invbkslc", "bk1=S bksub=SIP bkcode21=SLI menuid1=challan autogen21=0"},
        {"chtoinv", 1, "", "forms\\inv\\invbkslc", "bk1=S bksub=SIP bkcode21=SLI menuid1=chtoinv autogen21=0"},
        {"pchallan", 1, "", "forms\\inv\\invbkslc", "bk1=P bksub=PIC bkcode21=PUR menuid1=pchallan autogen21=0"},
        {"ffpdiscvch", 4, "", "forms\\inv\\invbkslc", "bk1=O bksub=DVC bkcode21=SCR menuid1=ffpdiscvch autogen21=0"},
        {"tfltrpt", 4, "", "forms\\inv\\invbkslc", "bk1=S bksub=FLR bkcode21=SLI menuid1=tfltrpt autogen21=0"},
        {"crdrdealer", 1, "", "forms\\inv\\invshow_crdrentmode", "bk1=O bksub=SCR bkcode21=SCR menuid1=crdrdealer autogen21=0"},
        {"drndealer", 1, "", "forms\\inv\\invshow_crdrentmode", "bk1=O bksub=SCD bkcode21=SCD menuid1=drndealer autogen21=0"},
        {"tjcsent", 1, "", "forms\\inv\\invbkslc_cse_job", "bk1=O bksub=CSE bkcode21=CSE menuid1=tjcsent autogen21=0"},
        {"tgatepass", 1, "", "forms\\inv\\inv_gatepass_bkslc", "bk1=O bksub=GPS bkcode21=GPS menuid1=tgatepass autogen21=0"},
        {"unitgd", 1, "", "forms\\inv\\invbkslc", "bk1=O bksub=PGU bkcode21=PGU menuid1=unitgd autogen21=0"},
        {"fltrptadd", 6, "", "forms\\inv\\invbkslc", "bk1=S bksub=FMEMRPT bkcode21=SLI menuid1=fltrptadd autogen21=0"},
        {"yarndoisu", 1, "COSTWITHTRADE", "forms\\inv\\invbkslc", "bk1=O bksub=YDI bkcode21=YDI menuid1=yarndoisu autogen21=0"},
        {"procbatch", 1, "COSTCENTER", "forms\\inv\\cost\\invunitslc", "menuid1=procbatch autogen21=0"},
        {"tradgrec", 1, "", "forms\\inv\\invshow_tgr_tgi_mode", "autogen21=0"},
        {"sampdata", 1, "", "forms\\inv\\inv_samplebkslc", "menuid1=sampdata autogen21=0"},
        {"jgreyrpt", 1, "JOBSTKTYPE=3", "forms\\inv\\invbkslc_job_report", "menuid1=jgreyrpt autogen21=0"},
        {"jgreyrpt", 1, "GMTRCOSTLOT", "forms\\inv\\invbkslc_job_report", "menuid1=jgreyrpt autogen21=0"},
        {"jgreyrpt", 1, "JOBSTKTYPE=2", "forms\\inv\\invgrey_meter_rpt_mode", "menuid1=jgreyrpt autogen21=0"},
        {"agimpsale", 5, "", "forms\\inv\\yarn\\ag_sale_xls_import", "autogen21=0"},
        {"agimpsale", 7, "", "forms\\inv\\agent\\agt_sale_xls_import", "autogen21=0"},
        // masters
        {"amas", 1, "", "forms\\masters\\masacc", "autogen21=0"},
        {"prdmas", 5, "", "forms\\masters\\yarn\\ag_masprd", "autogen21=0"},
        {"prdmas", 7, "", "forms\\masters\\masprd", "autogen21=0"},
        {"markamas", 1, "COSTCENTER", "forms\\masters\\masmarka", "autogen21=0"},
        {"markamas", 1, "", "forms\\masters\\masmarka_trad", "autogen21=0"},
        {"stampmas", 1, "STAMPNEW", "forms\\masters\\masmarka_trad_mode", "autogen21=0"},
        {"stampmas", 1, "", "forms\\masters\\masstamp", "autogen21=0"},
        {"contract", 1, "", "forms\\masters\\masCONT", "autogen21=0"},
        // account books: cbkrpt leaves menuid1 as it was
        {"cashbk", 5, "", "forms\\acc\\accbkslc", "bk1=C bksub=CBK menuid1=cashbk autogen21=0"},
        {"bankrecon", 1, "", "forms\\acc\\accbkslc", "bk1=B bksub=BBK menuid1=bankrecon autogen21=0"},
        {"chqbook", 1, "", "forms\\acc\\acc_chqbkslc", "bk1=B bksub=BNK menuid1=chqbook autogen21=0"},
        {"billadj", 1, "", "forms\\acc\\accbkslc", "bk1=C bksub=ADJ menuid1=billadj autogen21=0"},
        {"cbkrpt", 1, "", "forms\\accr\\finbkslc", "bk1=C bksub=CBK autogen21=0"},
        {"bnkrpt", 1, "", "forms\\accr\\finbkslc", "bk1=B bksub=BBK autogen21=0"},
        // financial reports
        {"tbal", 1, "", "forms\\accr\\bpt_trial", "istb1=true lsch1= rsch1= autogen21=0"},
        {"anx", 1, "", "forms\\accr\\bpt_trial", "istb1=false asch21=0 grp21= lsch1=X rsch1=X autogen21=0"},
        {"anxgrp", 1, "", "forms\\accr\\annex_grpwise", "istb1=false asch21=0 grp21= lsch1=X rsch1=X autogen21=0"},
        {"trd", 1, "", "forms\\accr\\bpt_trial", "istb1=false lsch1=C rsch1=C autogen21=0"},
        {"pl", 1, "", "forms\\accr\\bpt_trial", "istb1=false lsch1=D rsch1=D autogen21=0"},
        {"bs", 1, "", "forms\\accr\\bpt_trial", "istb1=false lsch1=A rsch1=B autogen21=0"},
        {"jrnrpt", 1, "", "forms\\accr\\jrprpt", "lsch1=A rsch1=B autogen21=0"},
        {"jcbbuk", 1, "", "forms\\acc\\accbkslc", "menuid1=jcbbuk bk1=C bksub=CBK autogen21=0"},
        {"salaryloan", 1, "", "forms\\accr\\loan\\loan_manage", "menuid1=salaryloan autogen21=0"},
        {"pdue", 1, "", "forms\\accr\\duelist", "rcvbl21=false autogen21=0"},
        {"reminder", 1, "", "forms\\accr\\due_reminder", "rcvbl21=true autogen21=0"},
        {"rdue", 5, "FIFO", "forms\\accr\\agent\\agt_duelist", "rcvbl21=true autogen21=0"},
        {"rdue", 7, "", "forms\\accr\\agent\\agt_duelist", "rcvbl21=true autogen21=0"},
        {"rdue", 1, "FIFO", "forms\\accr\\dueshow_firm_fifo", "rcvbl21=true autogen21=0"},
        {"rdue", 1, "", "forms\\accr\\duelist_type", "rcvbl21=true autogen21=0"},
        // inventory reports
        {"stkrpt", 1, "COSTCENTER JOBSTKTYPE=2", "forms\\invr\\cost\\stk_cost_rpts", "autogen21=0"},
        {"stkrpt", 1, "JOBSTKTYPE=2", "forms\\invr\\stkrpts_jobmethod2", "autogen21=0"},
        {"stkrpt", 1, "JOBSTKTYPE=1", "forms\\invr\\stkrpts", "autogen21=0"},
        {"salana", 5, "", "forms\\invr\\ag_rptsalesana", "autogen21=0"},
        {"salana", 7, "agsoftrptno=1", "forms\\invr\\agent\\agt_rptsalesanalysis", "autogen21=0"},
        {"salana", 7, "agsoftrptno=2", "forms\\invr\\agent_brask\\agt_brask_rptsalesana", "autogen21=0"},
        {"salana", 1, "agsoftrptno=1", "forms\\invr\\rptsalesanalysis", "autogen21=0"},
        {"rptzero", 7, "ORDINBALES ORDREPNTYP", "forms\\invr\\agent\\agt_rptordduedispatch", "autogen21=0"},
        {"rptzero", 1, "", "forms\\invr\\rptzeroasort", "autogen21=0"},
        {"rptzero", 1, "ORDINBALES ORDINCONBALE", "forms\\invr\\rptzeroasort", "autogen21=0"},
        {"rptzero", 1, "ORDINBALES ORDREPNTYP", "forms\\invr\\rpt_new_ordbales", "autogen21=0"},
        {"rptzero", 1, "ORDINBALES", "forms\\invr\\rptordbales", "autogen21=0"},
        {"formmgmt", 5, "", "forms\\invr\\sale_formmanage", "autogen21=0"},
        {"formmgmt", 7, "", "forms\\invr\\formmnage", "autogen21=0"},
        {"costrpt", 1, "COSTCENTER COSTWITHTRADE", "forms\\invr\\costreport_trade", "autogen21=0"},
        {"costrpt", 1, "COSTCENTER", "forms\\invr\\cost\\costreports", "autogen21=0"},
        {"chemstk", 1, "GDWNSTK", "forms\\invr\\stkrptchem_gdwn", "autogen21=0"},
        {"chemstk", 1, "", "forms\\invr\\stkrptchem", "autogen21=0"},
        {"fltrpts", 4, "", "forms\\invr\\fltrpts", "autogen21=0"},
        {"fltrpts", 6, "", "forms\\invr\\feltmem_rpts", "autogen21=0"},
        {"purmisrpt", 1, "", "forms\\invr\\mis_purch", "menuid1=purmisrpt autogen21=0"},
        {"clothStagRpt", 1, "", "forms\\invr\\stkrpts_jcstkrpts", "autogen21=0"},
        // utilities, SMS, GST
        {"vfiles", 1, "", "forms\\util\\tableverify", "autogen21=0"},
        {"dbackup", 1, "", "forms\\backup", "autogen21=0"},
        {"sendsms", 7, "", "forms\\util\\sms_send_agt", "autogen21=0"},
        {"sendsms", 5, "", "forms\\util\\sms_send_mode", "autogen21=0"},
        {"gstcomp", 1, "", "forms\\gst\\gstrpts", "autogen21=0"},
        // the dispatcher's own entries
        {"hotlist", 1, "", "forms\\pwmuhotlist", ""},
        {"cpsw", 1, "", "forms\\pwmaddedit", "addmode21=false ucode21=000002 runmode=cpsw"},
        {"usetup", 1, "", "forms\\pwmsetup", ""},
        {"userprg", 1, "", "forms\\userprg", ""},
        // ids that open nothing
        {"inv", 1, "", nullptr, "autogen21=0"},
        {"dash", 1, "", nullptr, "autogen21=0"},
        {"nosuchmenu", 1, "", nullptr, "autogen21=0"},
        {"SALINV", 1, "", nullptr, "autogen21=0"},   // letter case counts
        {"clothstagrpt", 1, "", nullptr, "autogen21=0"},
    };
    for (const Case& c : cases) {
        // Run with the logicals preset to both values, or a dispatch that sets one would go
        // unnoticed when it already had that value: pdue's rcvbl21=false only shows against true.
        for (bool flag : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 type %2 %3 flags %4").arg(QString::fromLatin1(c.id)).arg(c.type)
                             .arg(QString::fromLatin1(c.settings)).arg(flag).toStdString());
            configure(c.type, c.settings);
            presetHandover(flag);
            // Expectation is the preset with gives laid over it, so a field set by mistake fails
            // just as a forgotten one does. autogen21, preset to 7, has to become 0 except for the
            // four entries whose gives is empty of it.
            QVariantMap expected = handover().toMap();
            const QVariantMap before = expected;
            const QVariantMap gives = parseGives(c.gives);
            for (auto it = gives.begin(); it != gives.end(); ++it) expected.insert(it.key(), it.value());
            g_opened.clear();
            refreshes = 0;
            // Blanks after the id are cut: "salinv   " opens the same screen and hands on
            // "salinv". Letter case is not adjusted.
            menurun(QString::fromLatin1(c.id));
            if (!c.module) {
                EXPECT_TRUE(g_opened.isEmpty());
            } else {
                ASSERT_EQ(g_opened.size(), 1);
                EXPECT_EQ(g_opened[0].module, QString::fromLatin1(c.module));
                EXPECT_EQ(g_opened[0].hand, expected);
            }
            EXPECT_EQ(handover().toMap(), before);   // the caller's values come back
            // These two skip the closing step. An id that opens nothing still goes through it and
            // refreshes once.
            const bool noClosing = QString::fromLatin1(c.id) == u"hotlist" || QString::fromLatin1(c.id) == u"cpsw";
            EXPECT_EQ(refreshes, noClosing ? 0 : 1);
        }
    }
    EXPECT_TRUE(responder.shown().isEmpty());   // a supervisor is never asked
    EXPECT_EQ(ctx().authusercode, QStringLiteral("OTHER"));
}

TEST_F(DispatchTest, EveryListEntryOfTheLargestConfigurationOpensOneScreen)
{
    configure(4, "COSTCENTER COSTWITHTRADE");
    // Keeps the configured switches for the whole loop. Running the settings entry reloads the
    // registry, and the psetup table is empty here, so a real reload would turn the switches off
    // for the entries after it.
    menuHooks().reloadSettings = [] { return true; };
    menulist();
    const QVector<Row> rows = readRows(QStringLiteral("mnu"));
    for (const Row& r : rows) {
        if (r.under == 0 || r.menuid == kSeparatorId) continue;
        SCOPED_TRACE(r.menuid.toStdString());
        g_opened.clear();
        // Cleared each time, so the id found below can only have come from this dispatch.
        handover().menuid1.clear();
        menurun(r.menuid);
        ASSERT_EQ(g_opened.size(), 1);
        // The expected screen is worked out from the dispatch row under the same settings, so this
        // checks that menurun opens what the table says, not that the table is right; the fixed
        // names above do that.
        EXPECT_EQ(g_opened[0].module, dispatchScreen(*dispatchRow(r.menuid)));
        // Every entry with book values also gets the menu id it runs.
        bool books = false;
        // bkcode21 marks the entries meant. cbkrpt, which sets bk1 and bksub but not bkcode21,
        // leaves menuid1 alone.
        for (const DispatchGive& g : dispatchRow(r.menuid)->gives)
            if (g.field == u"bkcode21") books = true;
        if (books) {
            EXPECT_EQ(g_opened[0].hand.value(QStringLiteral("menuid1")).toString(), r.menuid);
        }
    }
}

TEST_F(DispatchTest, UsersAreTestedAgainstTheirRows)
{
    ctx().utypesup = 0;
    grant(QStringLiteral("salinv"), 5);
    grant(QStringLiteral("lgr"), 2);

    // Level 5 (View) opens without a question, in the user's own name; the caller's
    // authoriser comes back when the task ends.
    QString during;
    // Reads the authoriser while the screen is open, the only time it differs from the caller's.
    g_during = [&during](const QString&) { during = ctx().authusercode; };
    menurun(QStringLiteral("salinv"));
    // The lambda refers to a local variable, so it is removed as soon as it has served.
    g_during = nullptr;
    ASSERT_EQ(g_opened.size(), 1);
    EXPECT_EQ(g_opened[0].hand.value(QStringLiteral("bksub")).toString(), QStringLiteral("SLI"));
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(during, ctx().usercd);
    EXPECT_EQ(ctx().authusercode, QStringLiteral("OTHER"));

    // Level 2: asked for authorisation; No opens nothing and commits nothing.
    g_opened.clear();
    refreshes = 0;
    // Opens a transaction with a row in it, so that a commit made by the refused dispatch would
    // show in the check below.
    ASSERT_GT(db()->begin(), 0);
    ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('999999', 'open', 1, 0)"));
    // The answer has to be queued before menurun, which asks and waits for it inside the call.
    responder.push(msg::Answer::No);
    menurun(QStringLiteral("lgr"));
    EXPECT_TRUE(g_opened.isEmpty());
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(responder.sawText(QStringLiteral("Get Authorization ?")));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Authorization failed")));
    // Still open, so the refusal went past the closing step, which would have committed the row.
    EXPECT_EQ(inTransaction(), 1);

    // cpsw and hotlist: no question, no closing step (the transaction is still open).
    responder.clear();
    menurun(QStringLiteral("cpsw"));
    menurun(QStringLiteral("hotlist"));
    ASSERT_EQ(g_opened.size(), 2);
    EXPECT_EQ(g_opened[0].module, QStringLiteral("forms\\pwmaddedit"));
    EXPECT_EQ(g_opened[1].module, QStringLiteral("forms\\pwmuhotlist"));
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(inTransaction(), 1);
    EXPECT_EQ(refreshes, 0);
    // Takes the inserted row away again and ends the transaction the test opened.
    db()->rollback();

    // No row for a menu id without a table row either: asked first, then nothing opens.
    responder.push(msg::Answer::No);
    // The rights test comes before the search for a dispatch row, so even an id that can open
    // nothing leads to the question for this user.
    menurun(QStringLiteral("dash"));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Get Authorization ?")));
}

TEST_F(DispatchTest, ClosingStepCommitsWhatTheScreenLeftOpenAndLogsIt)
{
    // A program folder of its own: the tests running beside this one log into the shared one.
    zavtest::ReportFolder folder;
    const QString log = ctx().progFile(QStringLiteral("logdata.txt"));
    QFile f(log);
    // The log is appended to, so its length now marks where this test's lines will begin.
    const qint64 sizeBefore = f.exists() ? f.size() : 0;
    g_during = [this](const QString&) {
        // Leaves the connection as a careless screen might: autocommit off and a row not
        // committed.
        ok(QStringLiteral("SET autocommit=0"));
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('999998', 'left', 1, 0)"));
    };
    menurun(QStringLiteral("amas"));
    g_during = nullptr;
    EXPECT_EQ(refreshes, 1);
    // The closing step has to switch autocommit back on as well as commit, or the next task would
    // start inside a transaction.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT @@autocommit")).toInt(), 1);
    EXPECT_EQ(inTransaction(), 0);
    // Another connection sees the row: it was committed.
    const int other = zavtest::openConnection(ctx().compdatabase);
    EXPECT_EQ(Connection::get(other)->scalar(QStringLiteral("SELECT COUNT(*) FROM udata WHERE fcd = 'left'")).toInt(), 1);
    Connection::close(other);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    f.seek(sizeBefore);
    const QString added = QString::fromUtf8(f.readAll());
    // The logged line names both the menu id and the screen, which is how the one at fault can be
    // found.
    EXPECT_TRUE(added.contains(QStringLiteral("Menu amas (forms\\masters\\masacc): the screen left a transaction open")))
        << qPrintable(added);

    // A screen that closed its work leaves nothing to log.
    f.close();
    const qint64 sizeAfter = QFile(log).size();
    menurun(QStringLiteral("lgr"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    f.seek(sizeAfter);
    const QString later = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(later.contains(QStringLiteral("Menu lgr"))) << qPrintable(later);
}

TEST_F(DispatchTest, ScreensNotBuiltSaySoAndOpenNothing)
{
    // Takes the recorders away, so the modules are known to the dispatch table but have no screen
    // behind them.
    clearScreens();
    menurun(QStringLiteral("amas"));
    menurun(QStringLiteral("statmas"));
    // Two different messages: amas names a module that has no screen registered, statmas one that
    // is not part of the system. Neither counts as an error that skips the closing step, hence two
    // refreshes.
    EXPECT_EQ(responder.texts(), QStringList({"This screen is not built yet (forms\\masters\\masacc)",
                                              "This function is not part of this system (masstate)"}));
    EXPECT_EQ(refreshes, 2);
}

TEST_F(DispatchTest, SettingsScreenReloadsTheRegistry)
{
    // A setting with no row reads as No, so the Yes further down can only come from the reload.
    EXPECT_FALSE(setting(QStringLiteral("FIFO")).toBool());
    g_during = [this](const QString& m) {
        // Adds the row while the settings screen is open, as a user saving there would. The
        // registry is read when the screen has closed, so the change takes effect without a
        // restart.
        if (m == u"forms\\setup")
            ok(QStringLiteral("INSERT INTO psetup (`SETUP`, MVAR, `DESC`, `TYPE`, LVALUE) VALUES ('OUTSTANDING BY FIFO', 'FIFO', '', 1, 1)"));
    };
    menurun(QStringLiteral("psetup"));
    ASSERT_EQ(g_opened.size(), 1);
    EXPECT_EQ(g_opened[0].module, QStringLiteral("forms\\setup"));
    EXPECT_TRUE(setting(QStringLiteral("FIFO")).toBool());
    EXPECT_EQ(refreshes, 1);

    // Not built: says so, and the registry is still read afresh.
    clearScreens();
    // LVALUE 1 is read as Yes and 2 as No.
    ok(QStringLiteral("UPDATE psetup SET LVALUE = 2 WHERE MVAR = 'FIFO'"));
    menurun(QStringLiteral("psetup"));
    EXPECT_TRUE(responder.sawText(QStringLiteral("This screen is not built yet (forms\\setup)")));
    EXPECT_FALSE(setting(QStringLiteral("FIFO")).toBool());
}

TEST_F(DispatchTest, HotKeyWaitsForTheRunningDispatch)
{
    QStringList order;
    g_during = [&order](const QString& m) {
        order << m;
        // Only the first screen presses keys; the hook runs again for the ledger, which merely
        // adds its name.
        if (m == u"forms\\masters\\masacc") {
            // The key is remembered, not run, while a dispatch is under way. There is room for
            // one, so lgr is kept and bs is lost.
            runhotkey(QStringLiteral("lgr"));
            runhotkey(QStringLiteral("bs"));    // a second key inside the same screen is dropped
            EXPECT_TRUE(dispatchRunning());
            // Comes before the ledger in the list, which shows that the ledger did not open on top
            // of this screen.
            order << QStringLiteral("still inside");
        }
    };
    menurun(QStringLiteral("amas"));
    EXPECT_EQ(order, QStringList({"forms\\masters\\masacc", "still inside", "forms\\accr\\ledger"}));
    EXPECT_FALSE(dispatchRunning());
    // One closing step for amas and one for the waiting lgr, each a full dispatch.
    EXPECT_EQ(refreshes, 2);
}

TEST_F(DispatchTest, SetupMenuBar)
{
    QList<bool> bar;
    // Notes each change of the setup bar: hidden while the task runs, shown again afterwards.
    menuHooks().showSetupBar = [&bar](bool visible) { bar << visible; };
    setupmenu(QStringLiteral("rmtsetup"));
    ASSERT_EQ(g_opened.size(), 1);
    EXPECT_EQ(g_opened[0].module, QStringLiteral("forms\\remoteadd"));
    EXPECT_EQ(bar, QList<bool>({false, true}));

    // A user with full rights is still asked for another user's authorisation; leaving the
    // authorisation screen opens nothing.
    ctx().utypesup = 0;
    grant(QStringLiteral("usetup"), 1);
    g_opened.clear();
    bar.clear();
    // Has to be set up before setupmenu, which does not return until the authorisation screen is
    // closed.
    zavtest::whenModal<passrights>([](passrights* d) {
        d->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        // Closes the screen if the button did not, so the test cannot hang in the modal call.
        if (d->isVisible()) d->reject();
    });
    setupmenu(QStringLiteral("usetup"));
    EXPECT_TRUE(g_opened.isEmpty());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Authorization failed")));
    // The bar comes back on the refused path too; otherwise the user would be left without the
    // setup menu.
    EXPECT_EQ(bar, QList<bool>({false, true}));
    EXPECT_EQ(refreshes, 0);
    // cpsw has no test.
    responder.clear();
    // Still not a supervisor and without a right to cpsw, yet the screen opens and no question is
    // asked.
    setupmenu(QStringLiteral("cpsw"));
    ASSERT_EQ(g_opened.size(), 1);
    EXPECT_EQ(g_opened[0].hand.value(QStringLiteral("runmode")).toString(), QStringLiteral("cpsw"));
    EXPECT_TRUE(responder.shown().isEmpty());
}

// Openers set hand-over values by name, in any letter case; a screen handed on reads as null
// once it is gone, so a line screen never calls into a closed entry.
TEST(HandOverTest, FieldsByNameAndScreensThatClosed)
{
    HandOver h;
    // value is what an opener passes and back what the field then holds. Each field converts to
    // its own type: the number 17 becomes the text "17" in bkCode21, and the text "12" the number
    // 12 in GdwnCode21.
    const struct { const char* name; QVariant value; QVariant back; } cases[] = {
        {"NONGST1", 1, 1},
        {"bkCode21", 17, QStringLiteral("17")},
        {"uid21", -99, qint64(-99)},
        {"ledgereditmode", true, true},
        {"GdwnCode21", QStringLiteral("12"), qint64(12)},
        {"bksubtyp", QStringLiteral("SLI"), QStringLiteral("SLI")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(h.set(QString::fromLatin1(c.name), c.value));
        bool found = false;
        const QVariantMap m = h.toMap();
        // toMap uses the fields' own spelling, so the key is searched without regard to letter
        // case.
        for (auto it = m.begin(); it != m.end(); ++it)
            if (it.key().compare(QString::fromLatin1(c.name), Qt::CaseInsensitive) == 0) {
                found = true;
                EXPECT_EQ(it.value(), c.back);
            }
        // Without this a name missing from the map would pass, as the comparison in the loop would
        // not run at all.
        EXPECT_TRUE(found);
    }
    // An unknown name is reported through the result, so an opener can notice a misspelt one.
    EXPECT_FALSE(h.set(QStringLiteral("nosuchvalue"), 1));

    auto* entry = new QObject;
    entry->setObjectName(QStringLiteral("invshowadd"));
    EXPECT_TRUE(h.set(QStringLiteral("callFromForm1"), QVariant::fromValue<QObject*>(entry)));
    // In the map a screen appears as its object name, not as a pointer, so a recorded map stays
    // readable after the screen is gone.
    EXPECT_EQ(h.toMap().value(QStringLiteral("callFromForm1")).toString(), QStringLiteral("invshowadd"));
    delete entry;
    // The field does not own the object. It turns null by itself when the object is deleted, so
    // test it before each use.
    EXPECT_TRUE(h.callFromForm1.isNull());
}
