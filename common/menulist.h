#pragma once
#include <QStringList>
// The menu list: every entry of the main program's menu, picked by the company's business type
// (ctx().busstype) and the company mode switches COSTCENTER and COSTWITHTRADE (read through
// menuHooks().settingOn), left in the named local result set "mnu":
// code, under, name (caption in proper case), menuid, popkey, desc.
#include <QString>
#include <QVector>

// Which business types a row is for. Agency types are 5 (Yarn Agency) and 7 (Fabric Agency).
enum class TypeGate : unsigned char { Any, Agency, Other, OtherNot4, Type4, Types46 };
// Which company mode switch a row needs.
enum class SwitchGate : unsigned char { Any, CostCenter, NoCostCenter, CostWithTrade };

struct MenuEntry {
    int under;              // group code; 0 on a group row; 91 for the setup entries
    const char* caption;    // as stored; "\-" on a separator
    const char* menuid;     // "dash" on a separator
    char popkey;            // I, R, M on group rows; S or P on entries
    TypeGate type;
    SwitchGate sw;
    const char* desc;       // nullptr: the caption
};

// The rows of the textile list in list order, group rows first, before any gate is applied.
const QVector<MenuEntry>& textileMenuRows();
// The rows of the trading list (software base 2), in the same form.
const QVector<MenuEntry>& tradingMenuRows();

// The settings whose values decide which menu entries a company of software base 1 has.
const QStringList& menuSettings();

// Builds "mnu" afresh for a company of software base 1. The run type ("MENU", "RIGHTS", empty)
// does not change the list.
void menulist(const QString& runType = QStringLiteral("MENU"));
// The same for a company of software base 2 (trading mode).
void menulist_trade(const QString& runType = QStringLiteral("MENU"));

// The first letter of each blank-separated word in upper case, every other letter in lower case.
QString properCase(const QString& text);

inline const QString kSeparatorId = QStringLiteral("dash");
