#pragma once
// Users of the company-year database (table unames): finding a user by the name typed at a
// sign-in, and adding or changing a user. The user screens and the first-supervisor set-up of
// a new database share these, so every user is stored the same way.
#include <QString>
#include <optional>

struct UserRow {
    QString code;        // six digits with leading zeros
    QString name;
    QString wpass;       // password hash
    int supervisor = 2;  // 1 supervisor, 2 not
};

// The first user, in order of code, whose trimmed, upper-cased name equals the trimmed,
// upper-cased typed name. Nothing when there is none or the table cannot be read.
std::optional<UserRow> findUserByName(int conn, const QString& typedName);
std::optional<UserRow> findUserByCode(int conn, const QString& code);
// The highest code plus one as six digits ("000001" for an empty table); empty on a read failure.
QString nextUserCode(int conn);
// Number of supervisors; -1 when the table cannot be read.
int supervisorCount(int conn);

struct UserSave {
    bool ok = false;
    QString code;        // the user's code after a save
    QString error;       // the message to show when the save was refused
};

// Adds a user with the next code. The name is stored trimmed and in capitals and must not be
// taken by another user (compared trimmed and without case); the password is stored as its hash.
UserSave addUser(int conn, const QString& name, const QString& password, bool supervisor);
// Changes a user's name, password and supervisor flag under the same rules.
UserSave updateUser(int conn, const QString& code, const QString& name, const QString& password,
                    bool supervisor);
// The same, keeping the stored password (an edit that leaves the new-password boxes empty).
UserSave updateUserKeepPassword(int conn, const QString& code, const QString& name, bool supervisor);

// The first supervisor of a company-year database (the launcher's first-run mode and the
// company add screen): why the name or password does not fit (1 to 15 characters each), or
// empty when both fit.
QString firstSupervisorProblem(const QString& name, const QString& password);
// Adds that supervisor through addUser after the checks above, with a rights row of full rights
// for every menu entry (the all-menus profile), so that a new installation's menus work.
UserSave addFirstSupervisor(int conn, const QString& name, const QString& password);
