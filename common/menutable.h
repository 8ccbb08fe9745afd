#pragma once
// The user's menu table: the rows of the menu list that the signed-in user is offered, left in
// the named local result set "MenuTable" (code, under, name, menuid, desc, ucode) for the
// main window's menu control. Whether an offered entry may run is decided by the dispatcher.
#include <QString>

// Builds "MenuTable" from the menu list of the company's software base and the user's rights
// rows (udata on ctx().compcn). Group headings and separators are offered to everybody;
// "Change Password" and "Create Hot List" to every user; the other setup entries to
// supervisors. Closes "mnu" and "userRights".
void zavmenu();

inline const QString kMenuTable = QStringLiteral("MenuTable");
