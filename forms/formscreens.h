#pragma once
// Registers the user, rights and settings screens, the delete-window screen and the screens
// the main program names but does not have, with the screen registry by module path.
void registerFormsScreens();
