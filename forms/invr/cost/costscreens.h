#pragma once
// The costing registers by their module paths.
void registerCostRegisterScreens();
