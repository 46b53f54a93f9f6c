// The entries a file dialog's filter holds, which each back end shows its own way.
#include <gtest/gtest.h>

#include "platform/ui/Dialogs.h"

namespace {

// Each case gives a filter string and the entries FilterEntries must split it into, descriptions
// and patterns alternating between bars and patterns parted by semicolons.
struct FilterCase {
    const char* filter;
    std::vector<TFilterEntry> entries;
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << '"' << c.filter << '"'; }

class FilterEntriesTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterEntriesTest, AreTheDescriptionsWithTheirPatterns)
{
    EXPECT_EQ(FilterEntries(GetParam().filter), GetParam().entries);
}

// Empty patterns are dropped, so *.bmp;;*.dib; gives two. The bar decides whether an entry exists:
// "Bitmaps|" gives one without patterns, while a last description with no bar after it gives none.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterEntriesTest,
    testing::Values(FilterCase{"BMP files (*.bmp)|*.BMP", {{"BMP files (*.bmp)", {"*.BMP"}}}},
                    FilterCase{"Bitmaps|*.bmp;*.dib|All|*.*", {{"Bitmaps", {"*.bmp", "*.dib"}}, {"All", {"*.*"}}}},
                    FilterCase{"Bitmaps|*.bmp;;*.dib;", {{"Bitmaps", {"*.bmp", "*.dib"}}}},
                    FilterCase{"Bitmaps|", {{"Bitmaps", {}}}},
                    FilterCase{"Bitmaps|*.bmp|All", {{"Bitmaps", {"*.bmp"}}}},
                    FilterCase{"Bitmaps", {}}, FilterCase{"", {}},
                    FilterCase{"\u9ede\u9663\u5716|*.bmp", {{"\u9ede\u9663\u5716", {"*.bmp"}}}}));

}  // namespace
