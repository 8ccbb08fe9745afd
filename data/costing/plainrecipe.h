#pragma once
// The recipes of a colour or chemical compound (mcbomh, mcboml) and of the farmatex process
// (mfbomh, mfboml): a header and its lines of one kind, each write one transaction. A line's
// save or delete also brings the header's quantity to the sum of its lines, read after the
// header is locked; a sum of 0 leaves the quantity as it was.
#include "jetrecipe.h"

#include <QDate>

enum class PlainRecipeKind { Chemical, Farmatex };

struct PlainRecipeHeader {
    qint64 uid = 0;             // 0: a new recipe
    QDate date, edate;
    qint64 compound = 0;        // chemical recipes: the compound made (mcprd)
    qint64 marka = 0, product = 0;  // farmatex recipes
    Decimal than, acut, ameter, mweight, weight;
};

struct PlainRecipeLine {
    qint64 euid = 0;            // 0: a new line
    qint64 uid = 0;
    QDate date, edate;
    qint64 consumable = 0;
    int ptype = 0;
    Decimal qty, rate, amt;
};

// Inserts (uid 0, quantity 0, the new uid read back) or updates the header.
RecipeWrite savePlainRecipeHeader(PlainRecipeKind kind, const PlainRecipeHeader& h);
// Inserts (euid 0, the new euid read back) or updates the line, then the header's quantity.
RecipeWrite savePlainRecipeLine(PlainRecipeKind kind, const PlainRecipeLine& l);
// Deletes the line of recipe `uid`, then the header's quantity.
RecipeWrite deletePlainRecipeLine(PlainRecipeKind kind, qint64 uid, qint64 euid);
// Deletes the recipe with its lines.
RecipeWrite deletePlainRecipe(PlainRecipeKind kind, qint64 uid);
