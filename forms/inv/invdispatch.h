#pragma once
// The rule table of the inventory book selection: which list screen serves a chosen book, by
// business type, menu id, subtype, the book's kind, its challan-to-invoice method, its new
// calculation method and some company settings.
#include "bookselect.h"

const QVector<BookRule>& invBookRules();
