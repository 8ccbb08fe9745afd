#pragma once
// The farmatex and mercerise batch entries and batch lists at their module paths.
void registerFinishBatchScreens();
