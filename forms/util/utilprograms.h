#pragma once
// Registers the remote-host screen ("forms\remoteadd") and the user-program screen
// ("forms\userprg"), the special activities ("forms\util\spact") and the balance
// reconciliation ("forms\util\balrecon") with the screen registry; the programs call it at start-up.
void registerRemoteAndUserProgramScreens();
