#pragma once
// The main program's part of start-up: the handlers of the steps that live above the shared
// library (settings, appearance store, main window).
void registerZavappHandlers();
