#pragma once
// Master screens opened from a lookup list (F2 add, F3 edit): the lookup's kind of master
// names the menu id whose rights govern it and the entry screen to run. The screens belong to
// the master subsystems, which register them in the screen registry by module path; the lookup
// reloads its rows when the screen has closed.
#include <QString>
#include <QVariant>

// Values the lookup sets just before it runs masters() and the master screen reads when it
// loads; the screen may leave the code of the row it saved in code21.
struct MasterHandover {
    QString invkalias;          // the lookup's kind of master
    bool addmode = true;        // true: add (F2); false: edit (F3)
    QVariant code21 = -99;      // the row to edit; -99 for an add
    bool frmmaster = false;     // false: opened from a lookup, closes after one save
    bool copyolddata = false;   // product screens: false, a new product starts empty
    QVariant mas21, prd21, pack21;   // stamp kinds: party, product and packing of the stamp
    QString PrdId1, prdcode21;  // rate and batch kinds: the lookup's product
};
MasterHandover& masterHandover();
// True when code21 still holds the add mark -99.
bool isNewCode(const QVariant& code21);

// One row of the table of kinds.
struct MasterKind {
    QString menuid;             // menu id of the rights check; empty: the kind is not known
    QString screen;             // entry screen; empty: nothing opens (the rights check still runs)
};
// The row of a kind, by the company's mode (cmpsoftmode, busstype, costcenter, STAMPNEW). A
// kind names its master exactly, letter case aside: "acc", "ACC " and "Acc" are the account
// master, while "macc" or "accgrp" name none.
MasterKind masterKind(const QString& kind);

// The module path under which the master subsystems register the entry screen
// (common/screens.h): "forms\masters\masaccadd", the yarn-agency product screen under
// "forms\masters\yarn".
QString masterModule(const QString& screen);

// Checks the user's right to add ("1,3,6") or edit ("1,4,6") under the kind's menu id and runs
// the kind's screen modally. The authoriser of the master's save does not outlive it: the caller's
// ctx().authusercode is the same afterwards. Returns true when a screen ran.
bool masters();
