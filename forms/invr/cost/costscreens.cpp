/*
 * Ties module paths to the screens they open. Each registration pairs a path with a factory that
 * makes a new dialog and returns it in a unique_ptr, so the caller owns it. Screens with several
 * report types read opt1 from the hand-over inside the factory; the others take no argument. The
 * registration has to run before a menu button asks for one of these paths.
 */
#include "costscreens.h"
#include "costreports.h"
#include "batchregisterscreen.h"
#include "handover.h"
#include "overallcost.h"
#include "registerblch.h"
#include "registerchembatch.h"
#include "registerferma.h"
#include "registerjetjig.h"
#include "screens.h"
#include "sumblch.h"
#include "sumclrcons.h"
#include "sumferma.h"
#include "sumjetjigqlt.h"
#include <QDialog>

void registerCostRegisterScreens()
{
    // opt1 is read when the factory runs, so it is the value set for this opening; read outside
    // the lambda, it would stay as it was at registration.
    registerScreen(QStringLiteral("forms\\invr\\cost\\registerblch"),
                   [] { return std::unique_ptr<QDialog>(new registerblch(handover().opt1)); });
    registerScreen(QStringLiteral("forms\\invr\\cost\\registerferma"),
                   [] { return std::unique_ptr<QDialog>(new registerferma(handover().opt1)); });
    // The menu's "Jiger Wise Multiple Register" sets opt1 to 2, so this makes registerjetjig(2).
    registerScreen(QStringLiteral("forms\\invr\\cost\\registerjetjig"),
                   [] { return std::unique_ptr<QDialog>(new registerjetjig(handover().opt1)); });
    registerScreen(QStringLiteral("forms\\invr\\cost\\overallcost"), [] { return std::unique_ptr<QDialog>(new overallcost); });
    registerScreen(QStringLiteral("forms\\invr\\cost\\sumjetjigqlt"),
                   [] { return std::unique_ptr<QDialog>(new sumjetjigqlt(handover().opt1)); });
    registerScreen(QStringLiteral("forms\\invr\\cost\\sumferma"),
                   [] { return std::unique_ptr<QDialog>(new sumferma(handover().opt1)); });
    registerScreen(QStringLiteral("forms\\invr\\cost\\sumblch"),
                   [] { return std::unique_ptr<QDialog>(new sumblch(handover().opt1)); });
    registerScreen(QStringLiteral("forms\\invr\\cost\\registerchembatch"),
                   [] { return std::unique_ptr<QDialog>(new registerchembatch); });
    registerScreen(QStringLiteral("forms\\invr\\cost\\sumclrcons"), [] { return std::unique_ptr<QDialog>(new sumclrcons); });
    registerScreen(QStringLiteral("forms\\invr\\cost\\registerjetbatch"),
                   [] { return std::unique_ptr<QDialog>(new registerjetbatch); });
    registerScreen(QStringLiteral("forms\\invr\\cost\\registerferbatch"),
                   [] { return std::unique_ptr<QDialog>(new registerferbatch); });
    registerScreen(QStringLiteral("forms\\invr\\cost\\registerblchbatch"),
                   [] { return std::unique_ptr<QDialog>(new registerblchbatch); });
    // The menu is registered like the reports it lists, so it too can be opened by path.
    registerScreen(QStringLiteral("forms\\invr\\cost\\costreports"), [] { return std::unique_ptr<QDialog>(new costreports); });
}
