#pragma once
// Registers the list and entry screens of the masters by module path (forms\masters\<name>).
void registerMasterScreens();
