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
