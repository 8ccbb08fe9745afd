#pragma once
// The account report screens register their factories by module path at start-up.
void registerAccrScreens();
