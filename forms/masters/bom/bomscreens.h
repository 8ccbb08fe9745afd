#pragma once
// The recipe and process-charge masters, registered under forms\masters\bom.
void registerBomScreens();
