#pragma once
// The appearance store CSETUP.DBF: one row per control of every screen (font, colours,
// enabled flag, caption, sizes, border, value rules and the last values of text boxes and
// lookups), keyed by the control's name, its screen's file name and its full path.
// Rows are shared by every user and company that runs from the same program folder.
//
// A row travels as a value: objload() hands the caller its own copy and objsave() writes the
// caller's copy back, so no control ever sees a row another control loaded.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <optional>

inline const QString csetup = QStringLiteral("CSETUP.DBF");
constexpr int objfields = 33;

struct ObjKey {
    QString objnm;     // the control's own name
    QString scxfile;   // the file name of the screen that holds it
    QString objhrcy;   // screen, containers and control, joined by points
    // A key whose name part is blank names no row.
    bool isValid() const { return !objnm.trimmed().isEmpty(); }
};

// One row of the store, field for field. Colours are red + 256*green + 65536*blue; 0 means
// that no colour is set.
struct ObjDim {
    QString objnm, scxfile, objhrcy;
    QString fontnm;
    QString lastvalt;
    bool lastvall = false;
    QString lastvalc;
    QDate lastvald;
    Decimal lastvaln;
    bool objenable = false;
    bool repatval = false;
    bool blankval = false;
    QString defavalt;
    bool defavall = false;
    QString defavalc;
    QDate defavald;
    Decimal defavaln;
    int gforeclr = 0, gbackclr = 0, lforeclr = 0, lbackclr = 0;
    QString classnm;
    QString captiono;
    int leftpos = 0, toppos = 0;
    int objheight = 0, objwidth = 0;
    bool defavload = false;
    int dforeclr = 0, dbackclr = 0;
    int owidth = 0, oheight = 0;
    bool border = false;   // field BORDER
};

// Opening at program start: `path` is normally ctx().progFile(csetup). A missing file gives
// "Create CSETUP(Components) " (Server Error) and false; the program then stops. A store with
// fewer than 33 fields is upgraded (objpublvar).
bool csetupOpen(const QString& path);
// Creates the store anew at `path` (replacing a file of that name) and opens it.
bool objfilegen(const QString& path);
// Upgrades the open store when it has fewer than 33 fields: the rows go to a copy whose name
// ends in "old" (CSETUP.old), the file is rebuilt with 33 fields, and every row comes back,
// fields matched by name. A failed step leaves the store file as it was.
bool objpublvar();
void csetupClose();
bool csetupIsOpen();
QString csetupPath();

// The control's row; a missing row is appended first (key, class, enabled). With the store
// closed or a blank key, a fresh row that is not stored.
ObjDim objload(const ObjKey& key, const QString& classnm);
// Writes every field of `row` (the key fields too) into the control's first row. Returns
// false, adding nothing, when the control has no row.
bool objsave(const ObjKey& key, const ObjDim& row);
// Replaces the control's first row by a fresh one and returns it; nothing when it has none.
std::optional<ObjDim> objdel(const ObjKey& key, const QString& classnm);
// Copy the control's font and six colours into every row of the class on the same screen
// file (objallfrm) or on all screens (objallcls). Return the control's row; nothing (and no
// change) when it has none.
std::optional<ObjDim> objallfrm(const ObjKey& key, const QString& classnm);
std::optional<ObjDim> objallcls(const ObjKey& key, const QString& classnm);

// A font text "name,size,style": style letters B bold, I italic. Parts that the text lacks
// keep the values given.
struct FontText {
    QString fntn;
    int fnts = 0;
    bool fntb = false;
    bool fnti = false;
};
FontText fntload(const QString& fntn1, FontText start = {});
QString fontText(const QString& name, int size, bool bold, bool italic);

// Number of rows in the store, deleted ones excluded (for checks and tools).
int csetupRowCount();
