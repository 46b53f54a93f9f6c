// The file dialogs' filter in the form the common dialogs take it: pairs
// ended by nulls, descriptions in UTF-16.
#include "platform/ui/win32/FileFilter.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(FileFilterTest, PairsAreSeparatedAndEndedByNullsWithOneMoreAtTheEnd)
{
    // The s suffix keeps the whole literal; compared as a plain pointer, it would end at its first
    // null.
    EXPECT_EQ(DialogFilter("BMP files (*.bmp)|*.BMP"), L"BMP files (*.bmp)\0*.BMP\0\0"s);
    EXPECT_EQ(DialogFilter("Bitmaps|*.bmp;*.dib|All|*.*"), L"Bitmaps\0*.bmp;*.dib\0All\0*.*\0\0"s);
}

TEST(FileFilterTest, ADescriptionWithoutItsPatternIsLeftOut)
{
    EXPECT_EQ(DialogFilter("Bitmaps|*.bmp|All"), L"Bitmaps\0*.bmp\0\0"s);
    EXPECT_EQ(DialogFilter("Bitmaps"), L""s);
}

TEST(FileFilterTest, AnEmptyFilterIsNone)
{
    EXPECT_EQ(DialogFilter(""), L""s);
}

TEST(FileFilterTest, DescriptionsAreUtf16)
{
    EXPECT_EQ(DialogFilter("點陣圖 (*.bmp)|*.bmp"), L"點陣圖 (*.bmp)\0*.bmp\0\0"s);
}

}  // namespace
