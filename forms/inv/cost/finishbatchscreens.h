#pragma once
// The farmatex, mercerise and chemical batch entries and batch lists at their module paths.
void registerFinishBatchScreens();
