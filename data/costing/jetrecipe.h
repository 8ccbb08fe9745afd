#pragma once
// The jet and jigger recipes (mjbomh with its lines mjboml): the writes of the entry screen and
// the list, each checked row by row, and the reads that its checks and its calculator make.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <optional>

class Connection;

struct RecipeHeader {
    qint64 uid = 0;             // 0: a new recipe
    QDate date, edate;          // empty dates are stored as empty text
    qint64 batchno = 0;
    QString desc;
    qint64 product = 0, marka = 0, chart = 0, colour = 0;
    Decimal than, acut, ameter, mweight, weight;
};

struct RecipeLine {
    qint64 euid = 0;            // 0: a new line
    qint64 uid = 0;
    int type = 1;               // 1 jet, 2 jigger
    QDate date, edate;
    int stage = 0, mround = 0;
    Decimal heatTemp;
    qint64 make = 0, consumable = 0;
    int ptype = 0;
    Decimal qty, rate, amt;
};

struct RecipeWrite {
    bool ok = false;
    qint64 id = 0;              // the header's uid or the line's euid
    QString message;            // the server's reason, or why the row was not there
    bool gone = false;          // the row was deleted meanwhile (message: recipeRowGoneText())
};

// Inserts (uid 0) or updates the header; a new one's uid is read back in the same step.
RecipeWrite saveRecipeHeader(const RecipeHeader& h);
// Inserts (euid 0) or updates one line of a stored recipe.
RecipeWrite saveRecipeLine(const RecipeLine& l);
// Deletes one line; refused when another desktop deleted it meanwhile.
RecipeWrite deleteRecipeLine(qint64 euid);
// Deletes a recipe with all its lines, in one transaction.
RecipeWrite deleteRecipe(qint64 uid);

// The effective date of the newest other recipe (not `exceptUid`) of the same quality, marka,
// chart and colour; nullopt when there is none. An empty stored date gives a null date.
std::optional<QDate> newestSameRecipe(Connection* c, const RecipeHeader& h, qint64 exceptUid);

// The pieces and meters of the grey process batch with serial `slno`; nullopt when it has no
// lines.
struct BatchCloth {
    Decimal pieces, meters;
};
std::optional<BatchCloth> greyBatchCloth(Connection* c, qint64 slno);

// The column "usedin" of every row of the local set `set`: the process name of its "ptype".
void fillUsedIn(const QString& set);

// The message of a row another desktop has deleted meanwhile.
QString recipeRowGoneText();
