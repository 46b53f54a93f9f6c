// The access keys a menu level shares out and the key a caption marks, with
// the back end's own letters and lower case.
#include "platform/ui/AccessKeys.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs the captions of one menu level, in order, with what WithAccessKeys must return
// for them. The level goes in whole because one item's key depends on the others: with Fold and
// &file, the marked f is taken first, so Fold falls to its o. MarkedKey is checked apart, on
// single captions, and gives 0 where nothing is marked.
struct LevelCase {
    const char* what;
    std::vector<std::string> captions;
    std::vector<std::string> shown;
};

// GoogleTest finds this through the namespace of LevelCase, so the two must stay together; a
// parameter then prints as its description.
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.what; }

class AccessKeysTest : public testing::TestWithParam<LevelCase> {};

TEST_P(AccessKeysTest, EveryItemOfALevelTakesAKeyOfItsOwn)
{
    EXPECT_EQ(WithAccessKeys(GetParam().captions), GetParam().shown) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, AccessKeysTest,
    testing::Values(
        LevelCase{"the main menu's bar", {"&FILE", "&PROCESS", "HELP"}, {"&FILE", "&PROCESS", "&HELP"}},
        LevelCase{"its FILE menu", {"Open", "Save", "Exit"}, {"&Open", "&Save", "&Exit"}},
        LevelCase{"its PROCESS menu keeps the marked keys", {"&Grey Tone", "&Thresholding"},
                  {"&Grey Tone", "&Thresholding"}},
        LevelCase{"a key taken, the next letter", {"Save", "Send"}, {"&Save", "S&end"}},
        LevelCase{"a marked key is taken before the others choose, in any case", {"Fold", "&file"},
                  {"F&old", "&file"}},
        LevelCase{"spaces and signs are passed over, digits count", {"- 1st", "-1x"}, {"- &1st", "-1&x"}},
        LevelCase{"a doubled & is a plain one", {"A&&B", "Apple"}, {"&A&&B", "A&pple"}},
        LevelCase{"an item with nothing left keeps its caption", {"ab", "ba", "ab"}, {"&ab", "&ba", "ab"}},
        LevelCase{"Chinese characters are letters too", {"檔案", "檔"}, {"&檔案", "檔"}}));

TEST(MarkedKeyTest, IsTheLowerCaseCharacterAfterTheFirstSingleAmpersand)
{
    EXPECT_EQ(MarkedKey("&FILE"), U'f');
    EXPECT_EQ(MarkedKey("Grey &Tone"), U't');
    EXPECT_EQ(MarkedKey("A&&B"), 0U);
    // Read from the left, the first two ampersands make a plain one, so the third marks B.
    EXPECT_EQ(MarkedKey("A&&&B"), U'b');
    EXPECT_EQ(MarkedKey("Ends with &"), 0U);
    EXPECT_EQ(MarkedKey("&Écran"), U'é');
}

}  // namespace
