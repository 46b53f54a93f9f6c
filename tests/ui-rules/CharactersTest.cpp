// UTF-8 read as characters and written back, and the back end's answers on
// letters and lower case that the access keys and the title rest on.
#include "platform/ui/Characters.h"

#include <gtest/gtest.h>

namespace {

// Text is decoded by CodePoints and encoded again by ToUtf8, first with characters of one, two,
// three and four bytes, which must survive the round trip. Malformed bytes are then only decoded,
// and single characters go to IsLetterOrDigit and LowerCase.
TEST(CharactersTest, ValidTextReadsAsItsCharactersAndWritesBackTheSame)
{
    const std::string text = "A\u00e9\u6a94\U0001F600z";
    EXPECT_EQ(CodePoints(text), (std::u32string{U'A', U'\u00e9', U'\u6a94', U'\U0001F600', U'z'}));
    EXPECT_EQ(ToUtf8(CodePoints(text)), text);
    EXPECT_EQ(CodePoints(""), U"");
}

TEST(CharactersTest, EachByteThatStartsNoCharacterReadsAsTheReplacementCharacter)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string characters;
    };
    // In these cases every bad byte gives a U+FFFD of its own: the cut-short E6 AA gives two, the
    // surrogate's three bytes three. A hex escape takes in all hex digits after it, so the letter
    // following \x80 must not be one of a to f.
    const Case cases[] = {
        {"a lone continuation byte", "a\x80z", U"a\uFFFDz"},
        {"a sequence cut short", "a\xE6\xAA", U"a\uFFFD\uFFFD"},
        {"an overlong form of /", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond Unicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a byte no character starts with", "\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(CodePoints(c.bytes), c.characters) << c.what;
}

TEST(CharactersTest, LettersAndDigitsOfAnyScriptAndTheirLowerCase)
{
    EXPECT_TRUE(IsLetterOrDigit(U'a'));
    EXPECT_TRUE(IsLetterOrDigit(U'7'));
    EXPECT_TRUE(IsLetterOrDigit(U'\u00c9'));
    EXPECT_TRUE(IsLetterOrDigit(U'\u6a94'));
    EXPECT_FALSE(IsLetterOrDigit(U' '));
    EXPECT_FALSE(IsLetterOrDigit(U'&'));
    EXPECT_FALSE(IsLetterOrDigit(U'-'));
    EXPECT_EQ(LowerCase(U'F'), U'f');
    EXPECT_EQ(LowerCase(U'\u00c9'), U'\u00e9');
    EXPECT_EQ(LowerCase(U'f'), U'f');
    EXPECT_EQ(LowerCase(U'1'), U'1');
    EXPECT_EQ(LowerCase(U'\u6a94'), U'\u6a94');
}

}  // namespace
