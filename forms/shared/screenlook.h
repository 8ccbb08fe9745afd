#pragma once
// Small pieces of look that the setup screens share: the heading band and a screen without a
// title bar.
#include <QString>
#include <QStringList>

class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// The bold heading band across the top of a screen.
QLabel* screenHeading(const QString& text, QWidget* parent);
// The layout of a screen under its heading band: the band across the top and, below it, the
// returned body with the screens' usual margins.
QVBoxLayout* headedBody(QWidget* screen, QLabel* heading);
// Modal, without a title bar and without a close box.
void plainModalScreen(QDialog* d);
// Maximised, and the display's room too (without a window manager maximised means nothing).
void fillScreen(QWidget* w);
// The keys go from box to box and on to Save: every push button of `screen` but those named
// `kept` (Save and Exit) is a side command, pressed by its access key or the mouse, and Tab and
// Enter pass it by.
void sideCommandsByClick(QWidget* screen, const QStringList& kept);
// A box shows `text`, the user's typing replaced. Setting a box lays its text out again, and
// stepping through documents mostly leaves a box's value as it was: it is set only when it would
// show another, or the user typed in it.
void showText(QLineEdit* box, const QString& text);

// Grids of caption and field pairs in which a field may be a text box with its Setup button at
// its right edge: pair p of a row takes column 3p for the caption, 3p+1 for the field and 3p+2,
// left empty and as wide as the button, for the button. A caption sits close to its field.
void pairGridSpacing(QGridLayout* g, int vertical = 4);
// Puts `caption` (may be null) and `field` as pair `pair` of `row`; a field may span several
// pairs (its caption stays in the first).
void addPair(QGridLayout* g, int row, int pair, QWidget* caption, QWidget* field, int pairsSpanned = 1);
inline int pairCaptionColumn(int pair) { return pair * 3; }
inline int pairFieldColumn(int pair) { return pair * 3 + 1; }
