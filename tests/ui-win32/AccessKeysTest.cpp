/*
 * Checks how menu captions get their access keys, the letters marked with an ampersand. A table
 * gives the captions of one menu level and what WithAccessKeys must return for them, in the same
 * order; MarkedKey, which reads the key back from a caption, is tested directly.
 */
#include "platform/ui/win32/AccessKeys.h"

#include <gtest/gtest.h>

namespace {

struct LevelCase {
    const char* what;
    std::vector<std::wstring> captions;
    std::vector<std::wstring> shown;
};

// GoogleTest finds this by the argument's type and names a failing case by its description.
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.what; }

class AccessKeysTest : public testing::TestWithParam<LevelCase> {};

TEST_P(AccessKeysTest, EveryItemOfALevelTakesAKeyOfItsOwn)
{
    EXPECT_EQ(WithAccessKeys(GetParam().captions), GetParam().shown) << GetParam().what;
}

// Captions choose in order, each taking its first free letter or digit: after "&ab" and "&ba" have
// used a and b, a second "ab" has none left.
INSTANTIATE_TEST_SUITE_P(
    Levels, AccessKeysTest,
    testing::Values(
        LevelCase{"the main menu's bar", {L"&FILE", L"&PROCESS", L"HELP"}, {L"&FILE", L"&PROCESS", L"&HELP"}},
        LevelCase{"its FILE menu", {L"Open", L"Save", L"Exit"}, {L"&Open", L"&Save", L"&Exit"}},
        LevelCase{"its PROCESS menu keeps the marked keys", {L"&Grey Tone", L"&Thresholding"},
                  {L"&Grey Tone", L"&Thresholding"}},
        LevelCase{"a key taken, the next letter", {L"Save", L"Send"}, {L"&Save", L"S&end"}},
        LevelCase{"a marked key is taken before the others choose, in any case", {L"Fold", L"&file"},
                  {L"F&old", L"&file"}},
        LevelCase{"spaces and signs are passed over, digits count", {L"- 1st", L"-1x"}, {L"- &1st", L"-1&x"}},
        LevelCase{"a doubled & is a plain one", {L"A&&B", L"Apple"}, {L"&A&&B", L"A&pple"}},
        LevelCase{"an item with nothing left keeps its caption", {L"ab", L"ba", L"ab"}, {L"&ab", L"&ba", L"ab"}},
        LevelCase{"Chinese characters are letters too", {L"檔案", L"檔"}, {L"&檔案", L"檔"}}));

TEST(MarkedKeyTest, IsTheLowerCaseCharacterAfterTheFirstSingleAmpersand)
{
    EXPECT_EQ(MarkedKey(L"&FILE"), L'f');
    EXPECT_EQ(MarkedKey(L"Grey &Tone"), L't');
    EXPECT_EQ(MarkedKey(L"A&&B"), 0);
    // The first two ampersands pair up as a plain one, so the third marks the B.
    EXPECT_EQ(MarkedKey(L"A&&&B"), L'b');
    EXPECT_EQ(MarkedKey(L"Ends with &"), 0);
    EXPECT_EQ(MarkedKey(L"&Écran"), L'é');
}

}  // namespace
