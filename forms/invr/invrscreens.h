#pragma once
// The dispatch reports of the sales side: the chart-wise packing-slip report, the transport bale
// summary and the stamp master list.
void registerInvReportScreens();
