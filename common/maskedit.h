#pragma once
// Small behaviours of the sign-in and authorisation boxes that plain line edits lack.
#include <QChar>

class QLineEdit;

// Masks the box's text with `ch` for every character ("*" at sign-in, "#" in the user entry).
void setMaskChar(QLineEdit* edit, QChar ch);
// Selects the whole text whenever the box takes the focus.
void selectAllOnEntry(QLineEdit* edit);
