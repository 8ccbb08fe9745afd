#pragma once
// What the controls with a row in the appearance store share: their key, colour values,
// applying a stored font, the screen refresh, and the entries common to their menus.
#include "csetup.h"
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// Screen file name of the screen (top-level window) that holds `w`: its "scxfile" property
// when set, else its object name; upper case.
QString screenFileName(const QWidget* w);
// Full path: the screen's name, the names of the containers that hold `w`, and `w`'s own
// name, joined by points, upper case. Unnamed containers add nothing.
QString objectPath(const QWidget* w);
// The store key of a control; blank (no row) when the control has no object name.
ObjKey appearanceKey(const QWidget* w);

// Colour values: red + 256*green + 65536*blue.
int colourValue(const QColor& c);
QColor colourOf(int value);
inline int rgbValue(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// The font a non-blank stored font text gives, starting from `base`.
QFont storedFont(const QString& fontnm, const QFont& base);
// Asks the font chooser, starting from the stored font (a size of 0 shows as 9) or, with none
// stored, from `current`. Blank when cancelled.
QString askFont(const QString& fontnm, const QFont& current);
// Asks the colour chooser, starting from `stored` or, when that is 0, from `start`. Returns a
// colour to store (above 0) or 0 when cancelled or black was chosen.
int askColour(int stored, const QColor& start);

// Controls that apply their look again when their screen refreshes.
class Refreshable {
public:
    virtual ~Refreshable() = default;
    virtual void refreshControl() = 0;
};
// Refreshes every control of the screen that holds `w`.
void refreshScreen(QWidget* w);

// The appearance-menu entries the controls share: "Font", the colour entries a control offers
// (each stored in a field of its row, the chooser starting from `start`), "Calculator",
// "Set Looking For All (This Screen)", "Set Looking For All (This Firm)" and
// "Set Default Setting". True when `entry` was one of them; `reapply` runs after a change of
// the control's own row.
inline const QString kMenuFont = QStringLiteral("Font");
inline const QString kMenuCalc = QStringLiteral("Calculator");
inline const QString kMenuAllScreen = QStringLiteral("Set Looking For All (This Screen)");
inline const QString kMenuAllFirm = QStringLiteral("Set Looking For All (This Firm)");
inline const QString kMenuDefault = QStringLiteral("Set Default Setting");
struct AppearanceColour {
    QString entry;
    int ObjDim::*field;
    QColor start;
};
bool sharedMenuAction(QWidget* control, const QString& className, const QString& entry,
                      const QList<AppearanceColour>& colours, const std::function<void()>& reapply);
// Menu entries compare trimmed and without regard to case.
bool isMenuEntry(const QString& chosen, const QString& entry);

// Makes msg's desk calculator the one of this library and starts the screen watch (Enter on
// buttons, pop-ups of frameless screens); every control calls it when built.
void installControlHandlers();
