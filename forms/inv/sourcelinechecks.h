#pragma once
// What the configured sales line screens share: a refusal of the save with the family's title,
// and a figure as its column stores it.
#include "lineentry.h"

// A check whose text never changes, titled "ZAV:Error".
inline SaveCheck refusal(std::function<bool()> fails, const char* text, QWidget* focus = nullptr)
{
    return {std::move(fails), [t = QString::fromLatin1(text)] { return t; }, msg::kError, msg::Icon::Error, focus};
}

// `v` rounded to `decimals`, as the text a DECIMAL column takes.
inline QVariant columnNumber(const Decimal& v, int decimals) { return v.rounded(decimals).toString(decimals); }
