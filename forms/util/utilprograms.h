#pragma once
// Registers the remote-host screen ("forms\remoteadd") and the user-program screen
// ("forms\userprg") with the screen registry; the programs call it at start-up.
void registerRemoteAndUserProgramScreens();
