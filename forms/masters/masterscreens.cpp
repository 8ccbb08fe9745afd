/*
 * Fills the screen registry with the master screens, tying a text name to a factory that builds
 * the dialog. Other code can then open a screen by name without including its class. Nothing is
 * constructed here; a dialog is created only when its factory is called.
 */
#include "masterscreens.h"
#include "ag_masinvpara.h"
#include "ag_masprd.h"
#include "bomscreens.h"
#include "masaccadd.h"
#include "masacc.h"
#include "masacc_sticker.h"
#include "masacclist_prn.h"
#include "masacclistupd.h"
#include "delmrgscreen.h"
#include "masagm.h"
#include "masagtgrp.h"
#include "masagy.h"
#include "masbook.h"
#include "masbranch.h"
#include "masagt.h"
#include "mascity.h"
#include "masmsch.h"
#include "masnar.h"
#include "maspayterm.h"
#include "massch.h"
#include "itemscreens.h"
#include "mastax.h"
#include "mastds.h"
#include "mastpt.h"
#include "screens.h"
#include <QDialog>

namespace {

// T must derive from QDialog and be constructible without arguments. The name is passed separately
// because C++ offers no portable way to get it from the type, so the two have to be kept equal by
// hand.
template <typename T>
void screen(const char* name)
{
    // For "masacc" the key is forms\masters\masacc. The factory makes a new, parentless dialog on
    // each call and hands ownership to the caller through the unique_ptr.
    registerScreen(QStringLiteral("forms\\masters\\") + QString::fromLatin1(name),
                   [] { return std::unique_ptr<QDialog>(new T); });
}

} // namespace

void registerMasterScreens()
{
    screen<masacc>("masacc");
    screen<masacc_filter>("masacc_filter");
    screen<masacc_secaddview>("masacc_secaddview");
    screen<masaccadd>("masaccadd");
    screen<masacc_gstdata>("masacc_gstdata");
    screen<masacclist_prn>("masacclist_prn");
    screen<masacc_sticker>("masacc_sticker");
    screen<masacc_sticker_filter>("masacc_sticker_filter");
    screen<masacclistupd>("masacclistupd");
    screen<masagm>("masagm");
    screen<masagmadd>("masagmadd");
    screen<masagtgrp>("masagtgrp");
    screen<masagtgrpadd>("masagtgrpadd");
    screen<masagy>("masagy");
    screen<masagyadd>("masagyadd");
    screen<mastpt>("mastpt");
    screen<mastptadd>("mastptadd");
    screen<masnar>("masnar");
    screen<masnaradd>("masnaradd");
    screen<masbranch>("masbranch");
    screen<masbranchadd>("masbranchadd");
    screen<maspayterm>("maspayterm");
    screen<maspaytermadd>("maspaytermadd");
    screen<masagt>("masagt");
    screen<masagtadd>("masagtadd");
    screen<mascity>("mascity");
    screen<mascityadd>("mascityadd");
    screen<massch>("massch");
    screen<masschadd>("masschadd");
    screen<masmsch>("masmsch");
    screen<masmschadd>("masmschadd");
    screen<mastax>("mastax");
    screen<mastaxadd>("mastaxadd");
    screen<masetax>("masetax");
    screen<masetaxadd>("masetaxadd");
    // The buttons of the TDS menu refer to the three list names below as plain text, so renaming
    // one here without changing the menu compiles but breaks that button.
    screen<mastdsmanage>("mastdsmanage");
    screen<mastdsnature>("mastdsnature");
    screen<mastdsnatureadd>("mastdsnatureadd");
    screen<mastdsmas>("mastdsmas");
    screen<mastdsmasadd>("mastdsmasadd");
    screen<mastdslowerratemas>("mastdslowerratemas");
    screen<mastdslowerratemasadd>("mastdslowerratemasadd");
    screen<masbook>("masbook");
    screen<masbookadd>("masbookadd");
    screen<masbookadd_gen>("masbookadd_gen");
    // These groups register their own screens, so a new screen of theirs is added there and not in
    // the list above.
    registerItemMasterScreens();
    registerAgMasprdScreens();
    registerAgMasinvparaScreen();
    registerDelMergeScreens();
    registerBomScreens();
}
