#pragma once
// The farmatex and mercerise batch entries at their module paths.
void registerFinishBatchScreens();
