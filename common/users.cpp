/*
 * Reads and writes rows of unames through a Connection found by its number. Reads go through
 * readUsers, which leaves the rows in the work set kWork; the caller walks them, copies what it
 * needs and lets the set go with unUSE. The public saves end in saveUser, which hashes a password
 * first and then, in one transaction, locks and checks the names, takes a code when adding and
 * writes the row. addFirstSupervisor puts length checks before that path and a rights row after
 * it.
 */
#include "users.h"
#include "connection.h"
#include "passwords.h"
#include "resultset.h"
#include "rights.h"
#include "sqltext.h"

namespace {

// Every readUsers call loads this one set, so finish with its rows before calling another function
// that reads users.
const QString kWork = QStringLiteral("unames_work");

const QString kNameTaken = QStringLiteral("User Name Already Exists");
const QString kSaveFailed = QStringLiteral("Could not Save User");

// Copies the row the set stands on, so the caller must position it first; the code is trimmed, the
// name and hash stay as stored.
UserRow rowOf(ResultSet* r)
{
    UserRow u;
    u.code = r->text(QStringLiteral("code")).trimmed();
    u.name = r->text(QStringLiteral("name"));
    u.wpass = r->text(QStringLiteral("wpass"));
    u.supervisor = int(r->integer(QStringLiteral("supervisor")));
    return u;
}

// Reads users into the work set; false when the read failed.
bool readUsers(Connection* c, const QString& where, bool forUpdate = false)
{
    QString sql = QStringLiteral("SELECT code, name, wpass, CAST(supervisor AS SIGNED) AS supervisor FROM unames");
    // The condition goes in as SQL text, so values in it must already be quoted with sqlq.
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY code");
    if (forUpdate) sql += QStringLiteral(" FOR UPDATE");
    // A null connection ends here as a failed read, which lets the finders pass on Connection::get
    // unchecked.
    return c && c->query(sql, kWork) > 0 && rs(kWork);
}

// True when a user other than `exceptCode` has the name; read inside the save's transaction
// with the rows locked, so two desktops cannot both take one name.
bool nameTaken(Connection* c, const QString& name, const QString& exceptCode, bool* failed)
{
    *failed = !readUsers(c, {}, true);
    // False here does not mean the name is free; the caller must look at *failed before it writes.
    if (*failed) return false;
    ResultSet* r = rs(kWork);
    bool taken = false;
    // Only the stored names are normalised in this loop, so `name` must arrive trimmed and in
    // capitals.
    for (r->go(1); !r->eof() && !taken; r->skip())
        if (r->text(QStringLiteral("name")).trimmed().toUpper() == name
            && r->text(QStringLiteral("code")).trimmed() != exceptCode)
            taken = true;
    unUSE(kWork);
    return taken;
}

// With "000041" as the highest code the result is "000042"; the leading zeros make the codes sort
// as text in the order of their numbers.
QString codeAfter(Connection* c)
{
    QVariant v = c->scalar(QStringLiteral("SELECT code FROM unames ORDER BY code DESC LIMIT 1"));
    // No value together with an error text is a failed read and must not start the numbering
    // again; no value without one is an empty table, which gives "000001".
    if (!v.isValid() && !c->lastError().isEmpty()) return {};
    const int last = v.isValid() && !v.isNull() ? v.toString().trimmed().toInt() : 0;
    return QStringLiteral("%1").arg(last + 1, 6, 10, QLatin1Char('0'));
}

} // namespace

std::optional<UserRow> findUserByName(int conn, const QString& typedName)
{
    const QString want = typedName.trimmed().toUpper();
    Connection* c = Connection::get(conn);
    if (want.isEmpty() || !readUsers(c, {})) return std::nullopt;
    std::optional<UserRow> found;
    ResultSet* r = rs(kWork);
    for (r->go(1); !r->eof(); r->skip())
        if (r->text(QStringLiteral("name")).trimmed().toUpper() == want) { found = rowOf(r); break; }
    unUSE(kWork);
    return found;
}

std::optional<UserRow> findUserByCode(int conn, const QString& code)
{
    Connection* c = Connection::get(conn);
    if (!readUsers(c, QStringLiteral("code = ") + sqlq(code))) return std::nullopt;
    std::optional<UserRow> found;
    ResultSet* r = rs(kWork);
    if (r->go(1)) found = rowOf(r);
    unUSE(kWork);
    return found;
}

// Only a preview: addUser works out the code again inside its own transaction, so the stored one
// can differ.
QString nextUserCode(int conn)
{
    Connection* c = Connection::get(conn);
    return c ? codeAfter(c) : QString();
}

int supervisorCount(int conn)
{
    Connection* c = Connection::get(conn);
    // -1 keeps a failed read apart from a true count of zero.
    if (!c) return -1;
    QVariant v = c->scalar(QStringLiteral("SELECT COUNT(*) FROM unames WHERE supervisor = 1"));
    return v.isValid() ? v.toInt() : -1;
}

namespace {

// The three saves: `adding` takes the next code; `password` null keeps the stored one. The name
// must be unique, checked inside the save's transaction.
UserSave saveUser(int conn, bool adding, const QString& code, const QString& name, const QString* password,
                  bool supervisor)
{
    Connection* c = Connection::get(conn);
    const QString n = name.trimmed().toUpper();
    const QString cd = code.trimmed();
    if (!c) return UserSave{false, {}, kSaveFailed};
    if (n.isEmpty()) return UserSave{false, {}, QStringLiteral("User Name Required")};
    // Hashed before the transaction starts, so the user rows are not kept locked meanwhile.
    const QString hash = password ? hashPassword(*password) : QString();
    if (password && hash.isEmpty()) return UserSave{false, {}, kSaveFailed};
    // A failure inside the transaction reports the general message unless the name check replaces
    // it.
    QString refusal = kSaveFailed, saved = cd;
    const bool done = c->inTransaction([&] {
        bool failed = false;
        // An edit passes its own code, so keeping its present name is no clash.
        if (nameTaken(c, n, adding ? QString() : cd, &failed)) {
            refusal = kNameTaken;
            return false;
        }
        // Must stand before any write, because a failed read also comes back as "not taken".
        if (failed) return false;
        const QString flag = supervisor ? QStringLiteral("1") : QStringLiteral("2");
        QString sql;
        if (adding) {
            saved = codeAfter(c);
            if (saved.isEmpty()) return false;
            // One arg call fills the places in a single pass, so a name holding "%3" stays plain
            // text; chained calls would replace it.
            sql = QStringLiteral("INSERT INTO unames (code, name, wpass, supervisor) VALUES (%1, %2, %3, %4)")
                      .arg(sqlq(saved), sqlq(n), sqlq(hash), flag);
        } else if (password) {
            sql = QStringLiteral("UPDATE unames SET name = %1, wpass = %2, supervisor = %3 WHERE code = %4")
                      .arg(sqlq(n), sqlq(hash), flag, sqlq(cd));
        } else {
            sql = QStringLiteral("UPDATE unames SET name = %1, supervisor = %2 WHERE code = %3").arg(sqlq(n), flag, sqlq(cd));
        }
        // An edit of a user that is no longer there matches no row: not saved.
        return c->exec(sql) >= 0 && (adding || c->affectedRows() >= 1);
    });
    return done ? UserSave{true, saved, {}} : UserSave{false, {}, refusal};
}

} // namespace

UserSave updateUserKeepPassword(int conn, const QString& code, const QString& name, bool supervisor)
{
    return saveUser(conn, false, code, name, nullptr, supervisor);
}

UserSave addUser(int conn, const QString& name, const QString& password, bool supervisor)
{
    return saveUser(conn, true, QString(), name, &password, supervisor);
}

// Even an empty password goes to hashPassword here, since the pointer is not null;
// updateUserKeepPassword is the way to leave the stored one alone.
UserSave updateUser(int conn, const QString& code, const QString& name, const QString& password,
                    bool supervisor)
{
    return saveUser(conn, false, code, name, &password, supervisor);
}

QString firstSupervisorProblem(const QString& name, const QString& password)
{
    // The name shares the password's length limit, and both are measured after trimming.
    if (name.trimmed().isEmpty() || name.trimmed().size() > kMaxPasswordLen)
        return QStringLiteral("The supervisor's name must have 1 to %1 characters").arg(kMaxPasswordLen);
    if (password.trimmed().isEmpty() || password.trimmed().size() > kMaxPasswordLen)
        return QStringLiteral("The supervisor's password must have 1 to %1 characters").arg(kMaxPasswordLen);
    return QString();
}

UserSave addFirstSupervisor(int conn, const QString& name, const QString& password)
{
    const QString problem = firstSupervisorProblem(name, password);
    if (!problem.isEmpty()) return UserSave{false, {}, problem};
    UserSave s = addUser(conn, name, password, true);
    // A new installation's first supervisor reaches every menu entry.
    QString why;
    // addUser has already ended its transaction, so on a failure here the user row exists; the
    // result therefore carries its code although ok is false.
    if (s.ok && !writeAdministratorProfile(Connection::get(conn), s.code, &why))
        s = UserSave{false, s.code, QStringLiteral("The supervisor's rights could not be saved: ") + why};
    return s;
}
