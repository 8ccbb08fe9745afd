/*
 * Builds the Cost Reports menu from one table. menuOptions() turns each row of kRows into a button
 * with a page, a group, a module path and, where the report type is not 0, a value for opt1. The
 * constructor hands these options to ReportMenu, and beforeOpen() clears the shared hand-over for
 * each button. The chosen type then travels through the hand-over to the factory of the screen,
 * which passes it to the constructor.
 */
#include "costreports.h"
#include "handover.h"

namespace {

struct Row {
    const char* page;
    const char* group;
    const char* caption;
    const char* screen;
    int opt1;   // 0: none handed over
};

// Rows may share a screen and differ in caption and opt1: registerjetjig appears five times, with
// 1 to 5. The number selects the report inside the screen, so a caption and its number have to be
// changed together.
const Row kRows[] = {
    {"Chemical/Colour Cost", "Jet/Jiger Reports", "Jet Wise Multiple Register", "registerjetjig", 1},
    {"Chemical/Colour Cost", "Jet/Jiger Reports", "Jiger Wise Multiple Register", "registerjetjig", 2},
    {"Chemical/Colour Cost", "Jet/Jiger Reports", "All Jet Multiple Register", "registerjetjig", 3},
    {"Chemical/Colour Cost", "Jet/Jiger Reports", "All Jiger Multiple Register", "registerjetjig", 4},
    {"Chemical/Colour Cost", "Jet/Jiger Reports", "All Jet & Jiger Multiple Register", "registerjetjig", 5},
    {"Chemical/Colour Cost", "Dozuzozoz Wise Reports", "Dozuzozoz Machine Wise Multiple Register", "registerferma", 1},
    {"Chemical/Colour Cost", "Dozuzozoz Wise Reports", "All Farmatex Machine Wise Multiple Register", "registerferma", 2},
    {"Chemical/Colour Cost", "Dozuzozoz Wise Summary", "Machine  Wise Multiple Summary", "sumferma", 1},
    {"Chemical/Colour Cost", "Dozuzozoz Wise Summary", "All  Machines Wise Multiple Summary", "sumferma", 2},
    {"Chemical/Colour Cost", "Jet/Jiger Summaries", "Jet Wise Multiple Summary", "sumjetjigqlt", 1},
    {"Chemical/Colour Cost", "Jet/Jiger Summaries", "Jig Wise Multiple Summary", "sumjetjigqlt", 2},
    {"Chemical/Colour Cost", "Jet/Jiger Summaries", "All Jet Wise Multiple Summary", "sumjetjigqlt", 3},
    {"Chemical/Colour Cost", "Jet/Jiger Summaries", "All Jiger Wise Multiple Summary", "sumjetjigqlt", 4},
    {"Chemical/Colour Cost", "Jet/Jiger Summaries", "All Jet & Jiger Wise Multiple Summary", "sumjetjigqlt", 5},
    {"Chemical/Colour Cost", "Colour/Chemical Wise Summary", "Group Wise Multiple Summary", "sumclrcons", 0},
    {"Chemical/Colour Cost", "Mercerise Reports", "Mercerise Process Wise Multiple Register", "registerblch", 1},
    {"Chemical/Colour Cost", "Mercerise Reports", "Mercerise Multiple Register", "registerblch", 2},
    {"Chemical/Colour Cost", "Mercerise Summary", "Process Wise Multiple Summary", "sumblch", 1},
    {"Chemical/Colour Cost", "Mercerise Summary", "Multiple Summary", "sumblch", 2},
    {"Entry Registers", "", "Jet/Jiger Batch Register", "registerjetbatch", 0},
    {"Entry Registers", "", "Farmatex Register", "registerferbatch", 0},
    {"Entry Registers", "", "Mercerise Register", "registerblchbatch", 0},
    {"Entry Registers", "", "Chemical Batch Register", "registerchembatch", 0},
    {"Entry Registers", "", "Jet/Jiger Detaild Card Register", "registerjetjig_detailed", 0},
    {"Entry Registers", "", "Jet/Jiger Master Detailed Card Register", "registerjetjig_detailed_mas", 0},
    {"Entry Registers", "", "Jet/Jiger Master Register", "registerjetjig_master", 0},
    {"Operating Cost", "", "Over All Costing", "overallcost", 0},
};

ReportMenu::Options menuOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("costreports");
    o.caption = QStringLiteral("Cost Reports");
    o.flashCaption = QStringLiteral("Costing Reports");
    o.columns = 3;
    // These names must be spelled as in the page column of kRows, since that text is what assigns
    // a button to its page.
    o.pages = QStringList{QStringLiteral("Chemical/Colour Cost"), QStringLiteral("Entry Registers"), QStringLiteral("Operating Cost")};
    for (const Row& r : kRows) {
        ReportButton b;
        // "&" of a caption is shown, not an access key.
        b.caption = QString::fromLatin1(r.caption).replace(u'&', QStringLiteral("&&"));
        // A row with "sumferma" gives forms\invr\cost\sumferma. The result has to equal the path
        // under which the screen is registered, or the button finds no screen.
        b.module = QStringLiteral("forms\\invr\\cost\\") + QLatin1String(r.screen);
        b.page = QLatin1String(r.page);
        b.group = QLatin1String(r.group);
        // With 0 nothing is attached, and the value cleared by beforeOpen() stands.
        if (r.opt1) b.sets.append({QStringLiteral("opt1"), r.opt1});
        o.buttons.append(b);
    }
    return o;
}

} // namespace

costreports::costreports(QWidget* parent) : ReportMenu(menuOptions(), parent) {}

bool costreports::beforeOpen(const ReportButton&)
{
    // The hand-over is shared, so a type from an earlier button would otherwise remain. This
    // relies on the button's own sets being applied afterwards; in the other order its 1 to 5
    // would be wiped before the screen reads it.
    handover().opt1 = 0;
    return true;
}
