#pragma once
// Constants of the spreadsheet application's automation interface that the report writers use
// for borders and alignment (the values are the application's own).
namespace xl {
// Borders.
inline constexpr int xldiagonaldown = 5;
inline constexpr int xldiagonalup = 6;
inline constexpr int xledgeleft = 7;
inline constexpr int xledgetop = 8;
inline constexpr int xledgebottom = 9;
inline constexpr int xledgeright = 10;
inline constexpr int xlinsidevertical = 11;
inline constexpr int xlinsidehorizontal = 12;
// Line style.
inline constexpr int xlcontinuous = 1;
inline constexpr int xlnone = -4142;
// Line weight (xlhairline shares its value with xlcontinuous: another property).
inline constexpr int xlhairline = 1;
inline constexpr int xlthin = 2;
inline constexpr int xlmedium = -4138;
// Alignment.
inline constexpr int xlleft = -4131;
inline constexpr int xlcenter = -4108;
inline constexpr int xlright = -4152;
inline constexpr int xltop = -4160;
inline constexpr int xlbottom = -4107;
} // namespace xl
