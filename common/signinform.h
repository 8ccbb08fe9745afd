#pragma once
// The parts the sign-in screens share (login, authorisation, working dates): the heading, the
// user-name and password boxes, and the row of the screen's command and "Exit".
#include "users.h"
#include <QString>
#include <optional>

class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// A bold heading, centred, a little larger than the screen's text.
QLabel* addHeading(QVBoxLayout* layout, QWidget* owner, const QString& text);

struct SignInBoxes {
    QLineEdit* name = nullptr;
    QLineEdit* pass = nullptr;
};
// "User Name" and "Password" in rows 0 and 1 of `grid`: at most 15 characters each, the whole
// content selected on entry, the password shown as "*".
SignInBoxes addSignInBoxes(QWidget* owner, QGridLayout* grid);

// The user whose name and password were typed (the name trimmed and in capitals). An unknown
// name shows "User Not Found" and puts the focus on the name; a wrong password costs the failed
// password's pause, shows "Please Check Password", empties the password box and puts the focus
// on `focusOnWrongPassword`.
// On success both boxes are emptied. Nothing (and no message) for an empty name.
std::optional<UserRow> signInUser(const SignInBoxes& boxes, QLineEdit* focusOnWrongPassword);

// The screen's command (`text`, object name `name`) and "E&xit", which rejects the screen.
QPushButton* addCommandRow(QDialog* dialog, QVBoxLayout* layout, const QString& text, const QString& name);
