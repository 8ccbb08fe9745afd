#pragma once
// Passwords of the users: normalised (blanks at both ends dropped, letters in capitals) and
// kept only as a salted one-way hash (Argon2id, with its salt and cost inside the text), so
// letter case never matters and the clear text is never stored.
#include <QString>

// Longest password and user name the sign-in and authorisation boxes take.
inline constexpr int kMaxPasswordLen = 15;

QString normalisePassword(const QString& typed);
// The hash text of the normalised password; empty when the hash could not be made.
QString hashPassword(const QString& typed);
// True when the normalised typed password matches the stored hash. A stored text that is not a
// hash never matches.
bool checkPassword(const QString& typed, const QString& stored);
// The pause after a wrong password, so that guessing is slow. Serves no events.
void failedPasswordDelay();
// Milliseconds of that pause (tests shorten it).
void setFailedPasswordDelay(int ms);
