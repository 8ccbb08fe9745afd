#include "costscreens.h"
#include "handover.h"
#include "registerblch.h"
#include "registerferma.h"
#include "registerjetjig.h"
#include "screens.h"
#include <QDialog>

void registerCostRegisterScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\cost\\registerblch"),
                   [] { return std::unique_ptr<QDialog>(new registerblch(handover().opt1)); });
    registerScreen(QStringLiteral("forms\\invr\\cost\\registerferma"),
                   [] { return std::unique_ptr<QDialog>(new registerferma(handover().opt1)); });
    registerScreen(QStringLiteral("forms\\invr\\cost\\registerjetjig"),
                   [] { return std::unique_ptr<QDialog>(new registerjetjig(handover().opt1)); });
}
