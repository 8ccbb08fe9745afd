#pragma once
#include <QString>

// A text value made safe for an SQL literal: blanks at both ends dropped, every backslash
// doubled, then every apostrophe and every double quote preceded by a backslash. The caller
// puts the result between apostrophes.
QString escapeString(const QString& text);
inline QString es(const QString& text) { return escapeString(text); }
inline QString ES(const QString& text) { return escapeString(text); }
// A quoted literal: es() between apostrophes.
inline QString sqlq(const QString& text) { return u'\'' + escapeString(text) + u'\''; }

// Letters, digits and underscore only, 1 to 64 characters: the only names this system puts
// into a statement as a database, table, column or index name.
bool isSafeIdentifier(const QString& name);
// The name between backquotes; empty when it fails the identifier check, so a statement
// built with it fails instead of running with an outside name in it.
QString sqlIdent(const QString& name);
