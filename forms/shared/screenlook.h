#pragma once
// Small pieces of look that the setup screens share: the heading band and a screen without a
// title bar.
#include <QString>

class QDialog;
class QLabel;
class QVBoxLayout;
class QWidget;

// The bold heading band across the top of a screen.
QLabel* screenHeading(const QString& text, QWidget* parent);
// The layout of a screen under its heading band: the band across the top and, below it, the
// returned body with the screens' usual margins.
QVBoxLayout* headedBody(QWidget* screen, QLabel* heading);
// Modal, without a title bar and without a close box.
void plainModalScreen(QDialog* d);
// Maximised, and the screen's whole area too (without a window manager maximised means nothing).
void fillScreen(QWidget* w);
