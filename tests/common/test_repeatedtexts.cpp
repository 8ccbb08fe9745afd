#include "repeatedtexts.h"
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Two columns of a row, each a text or NULL.
struct TwoColumns {
    std::optional<const char*> a, b;
};

} // namespace

// A text is made again exactly when its columns' bytes differ from the last row's: NULL is not
// empty, and bytes moved from one joined column to the other are not the same columns.
TEST(RepeatedTexts, MadeAgainOnlyWhenTheColumnsDiffer)
{
    struct Case {
        TwoColumns row;
        bool made;
    } cases[] = {
        {{"ab", "c"}, true},   {{"ab", "c"}, false},  {{"a", "bc"}, true},   {{"a", "bc"}, false},
        {{"a", ""}, true},     {{"a", std::nullopt}, true}, {{"a", std::nullopt}, false}, {{"a", ""}, true},
        {{"abc", ""}, true},   {{"ab", ""}, true},    {{"", ""}, true},      {{std::nullopt, ""}, true},
    };
    RepeatedTexts same;
    QString last;
    int n = 0;
    for (const Case& c : cases) {
        const char* values[2] = {c.row.a.value_or(nullptr), c.row.b.value_or(nullptr)};
        const unsigned long lengths[2] = {c.row.a ? qstrlen(*c.row.a) : 0ul, c.row.b ? qstrlen(*c.row.b) : 0ul};
        const RawRow r{values, lengths, 2};
        bool made = false;
        const QString text = same.of(r, {0, 1}, 0, [&] {
            made = true;
            return r.text(0) + u'|' + r.text(1);
        });
        EXPECT_EQ(made, c.made) << "row " << n;
        // A text not made again is the one kept, shared.
        if (!made) {
            EXPECT_EQ(text.constData(), last.constData()) << "row " << n;
        }
        last = text;
        ++n;
    }
}
