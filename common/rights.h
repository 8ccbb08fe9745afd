#pragma once
// Rights of the users per menu id (table udata) and the one check that every task, add, edit,
// delete and protected change passes: getrights. A user without the level may get the
// authorisation of another user who holds it; the action then runs in that user's name
// (ctx().authusercode).
#include <QString>

// Accepted-level strings: a rights row passes when the digit of its level occurs in the text.
namespace rightslv {
inline const QString kOpen = QStringLiteral("13456");
inline const QString kAdd = QStringLiteral("136");
inline const QString kEdit = QStringLiteral("146");
inline const QString kEditAlt = QStringLiteral("641");
// Deletions and protected changes; the delete rule applies to exactly this text.
inline const QString kDelete = QStringLiteral("1");
// Add and edit through the master screens of the lookup lists (no delete rule).
inline const QString kMasterAdd = QStringLiteral("1,3,6");
inline const QString kMasterEdit = QStringLiteral("1,4,6");
} // namespace rightslv

// Rights levels as the rights editor names them.
enum class RightsLevel { AllRight = 1, NoRights = 2, Add = 3, Edit = 4, View = 5, AddEdit = 6 };

// True when the action may go ahead; then ctx().authusercode is the user in whose name it runs.
// False after the refusal has been shown. Reads udata on ctx().compcn afresh at every call.
bool getrights(const QString& usercode, const QString& menuid, const QString& levels);

// The open check of a task, the one every door to a screen makes (menu, hot key, main window,
// setup bar, drill-down): a supervisor passes; another user's rights on `menuid` are read
// (ctx().authusercode becomes the user first). The setup entries psetup, usetup, rmtsetup and
// userprg need full rights.
bool mayOpen(const QString& menuid);

class Connection;
// Gives the user one rights row of `level` for every entry of the menu list of the company's
// software base (no rows for NoRights), replacing the user's rows, in one transaction. False
// with the server's reason when refused; then the user's rights are as they were.
bool writeRightsProfile(Connection* c, const QString& usercode, RightsLevel level, QString* error = nullptr);
// The administrator's profile: All Right on every entry of every business type and software
// base, as writeRightsProfile replaces the rows.
bool writeAdministratorProfile(Connection* c, const QString& usercode, QString* error = nullptr);

// Opens the supervisor's delete window for `seconds` from now (ctx().time2delauth).
void openDeleteWindow(qint64 seconds);

// Keeps ctx().authusercode for the life of the scope: an authorised screen opened from inside
// another task (a master from a lookup) must not leave its authoriser to the caller's save.
class AuthUserScope {
public:
    AuthUserScope();
    ~AuthUserScope();
    AuthUserScope(const AuthUserScope&) = delete;
    AuthUserScope& operator=(const AuthUserScope&) = delete;
private:
    QString m_saved;
};
