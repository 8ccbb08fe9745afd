#pragma once
// Registers the user, rights and settings screens, the delete-window screen, the data backup
// and restore screens (supervisors only) and the screens
// the main program names but does not have, with the screen registry by module path.
void registerFormsScreens();
