#pragma once
// Cities and areas (`marea`): the city-fill that every screen with a city list uses, the city's
// save with the copies its accounts keep, and the post-office directory search.
//
// City-fill. A screen whose city list was left calls cityFill() with the chosen city's id (or
// cityFillByName() where the list is keyed by name) and copies what it needs:
//
//     const CityFill f = cityFill(lookupId(m_city));
//     if (f.found) { city = f.name; disct = f.disct; pin = f.pin; kms = f.kms; state = f.stateName;
//                    if (f.outOfState) outOfState->setChecked(true); }   // the fill never unticks it
//
// The state is the city's `id_mstates` row of `mstates` (its name, not the city's state text);
// out of state is "the state's code differs from the setting cmpstate", so a city without a
// state counts as out of state.
#include <QString>

class Connection;

struct CityFill {
    bool found = false;     // false: no city has that id or name (every other field empty)
    qint64 id = 0;
    QString name;           // trimmed, as stored
    QString disct;
    QString pin;
    qint64 kms = 0;
    qint64 stateId = 0;     // 0: the city has no state
    QString stateName;      // mstates.name of the city's state; empty without one
    QString tincode;        // the state's two-digit code; empty without one
    bool outOfState = false;
};

// The city of that id (0 or a missing id: not found). A server error counts as not found and is
// logged.
CityFill cityFill(qint64 cityId);
// The first city (by id) whose trimmed name equals `name` trimmed, letter case ignored.
CityFill cityFillByName(const QString& name);

namespace city {

inline constexpr int kMaxKms = 4000;

// The columns of one city as its entry screen saves them.
struct CityRow {
    QString name, pin, disct, pstate;
    qint64 stateId = 0;
    qint64 kms = 0;
    bool secPolicy = false;
    int minTptCopy = 1;
};

// Writes a city inside the caller's transaction: an insert (editId 0, with the adding user and
// time) or an update of `editId` (with the editing pair), after which every account whose city,
// trimmed, equals `oldName` trimmed without regard to case takes the new name and the city's
// district, PIN, state text and distance. False, with the server's text in `why`, on the first
// refusal (the caller rolls back).
bool write(Connection* c, const CityRow& row, qint64 editId, const QString& oldName, const QString& user,
           const QString& time, QString* why);

// ---- Post-office directory ------------------------------------------------------------------
// The table of the directory: citydata of the database citydatabase, read through the company
// connection. Tests point it at a database of their own (setDirectoryDatabase, the name that
// start-up also creates), since every program on one server shares citydatabase.
QString directoryTable();
void setDirectoryDatabase(const QString& database);    // empty: citydatabase

struct DirectorySearch {
    QString text;           // the search text
    bool stateOn = false;
    QString stateName;      // the state filter picker's state
    bool districtOn = false;
    QString district;
    bool pinOn = false;     // "Pin Code Wise filter" ticked
    QString pin;            // the PIN box
};
// The rows a page of the grid reads (name, pincode, districtname, statename, in state, PIN and
// place order), `pageRows` from `offset`. Empty when no search or filter is on: the grid is then
// empty. A filled PIN box turns the PIN filter on and the city search off. Every typed text is
// a quoted literal found with LOCATE, so % and _ are plain characters.
QString directoryQuery(const DirectorySearch& s, int offset, int pageRows);
inline constexpr int kDirectoryPage = 500;

} // namespace city
