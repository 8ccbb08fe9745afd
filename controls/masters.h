#pragma once
// Master screens opened from a lookup list (F2 add, F3 edit): the lookup's kind of master
// names the menu id whose rights govern it and the entry screen to run. The screens belong to
// the master subsystems, which register them in the screen registry by module path; the lookup
// reloads its rows when the screen has closed.
#include <QString>
#include <QVariant>

// The lookup sets the master fields of the hand-over record (handover(): code21, addmode,
// frmmaster, invkalias, ...) just before it runs masters(); the screen may leave the code of the
// row it saved in code21.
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
// "forms\masters\yarn"; a name holding a backslash is a whole module path already.
QString masterModule(const QString& screen);

// The rights test of a master's entry: the user's right to add ("1,3,6") or edit ("1,4,6")
// under the kind's menu id. Every screen that opens a master's entry asks it first; the caller
// keeps its own authoriser around the entry (AuthUserScope).
bool mayOpenMaster(const MasterKind& kind, bool add);

// Checks the user's right to add ("1,3,6") or edit ("1,4,6") under the kind's menu id and runs
// the kind's screen modally. The authoriser of the master's save does not outlive it: the caller's
// ctx().authusercode is the same afterwards. Returns true when a screen ran.
bool masters();
