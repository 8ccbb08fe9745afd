#pragma once
// Registers the account report screens by their module paths.
void registerAccrScreens();
