// Saving onto what is not simply a file: symbolic links.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BmpBuilder.h"
#include "DepthCases.h"
#include "FileFixture.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/Picture.h"

namespace fs = std::filesystem;

namespace {

class SaveFiles : public BmpFiles {
protected:
    void SetUp() override
    {
        BmpFiles::SetUp();
        picture.Assign(DecodeBmp(BuildBmp(DepthCaseNamed("TwentyFour").spec)));
    }

    bool HoldsThePicture(const std::string& name) const { return DecodeBmp(Read(name)).Width() == 2; }

    TPicture picture;
};

// --- Symbolic links --------------------------------------------------------

struct LinkCase {
    std::string name;
    // Links made in the folder "links/", each with the target it holds; a
    // target starting with "/" is taken from the test's folder. The save is
    // to the first.
    std::vector<std::pair<std::string, std::string>> links;
    std::string written;  // the file the save writes; empty when it is refused
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

// `count` links, each to the next, the last to the file.
LinkCase Chain(const std::string& name, int count, std::string written)
{
    LinkCase chain{name, {}, std::move(written)};
    for (int i = 0; i < count; ++i)
        chain.links.push_back({"link" + std::to_string(i) + ".bmp",
                               i + 1 < count ? "link" + std::to_string(i + 1) + ".bmp" : "../target/file.bmp"});
    return chain;
}

class SaveThroughLinks : public SaveFiles, public testing::WithParamInterface<LinkCase> {
protected:
    // Every entry below the test's folder, links not followed.
    std::set<std::string> Tree() const
    {
        std::set<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            entries.insert(entry.path().lexically_relative(dir_).string());
        return entries;
    }
};

TEST_P(SaveThroughLinks, WritesTheFileLinkedToAndKeepsTheLinks)
{
    const LinkCase& c = GetParam();
    fs::create_directory(PathOf("links"));
    fs::create_directory(PathOf("target"));
    const auto old = Bytes({1, 2, 3});
    Write("target/file.bmp", old);
    auto held = [&](const std::string& target) { return target.front() == '/' ? dir_.string() + target : target; };
    for (const auto& [link, target] : c.links)
        fs::create_symlink(held(target), PathOf("links/" + link));
    const std::set<std::string> before = Tree();
    const std::string saved = PathOf("links/" + c.links.front().first);

    const std::string message = MessageOf<Exception>([&] { picture.SaveToFile(saved); });

    for (const auto& [link, target] : c.links) {
        ASSERT_TRUE(fs::is_symlink(PathOf("links/" + link))) << link;
        EXPECT_EQ(fs::read_symlink(PathOf("links/" + link)).string(), held(target)) << link;
    }
    std::set<std::string> expected = before;
    if (c.written.empty()) {
        EXPECT_EQ(message, "Cannot create file " + saved);
        EXPECT_EQ(Read("target/file.bmp"), old);
    } else {
        EXPECT_EQ(message, "(no exception)");
        EXPECT_TRUE(HoldsThePicture(c.written));
        expected.insert(c.written);
    }
    EXPECT_EQ(Tree(), expected) << "a temporary file left, or a file written elsewhere";
}

INSTANTIATE_TEST_SUITE_P(
    Save, SaveThroughLinks,
    testing::Values(LinkCase{"AbsoluteLink", {{"a.bmp", "/target/file.bmp"}}, "target/file.bmp"},
                    LinkCase{"RelativeLinkFromItsOwnFolder", {{"r.bmp", "../target/file.bmp"}}, "target/file.bmp"},
                    LinkCase{"LinkToALink", {{"first.bmp", "second.bmp"}, {"second.bmp", "/target/file.bmp"}},
                             "target/file.bmp"},
                    LinkCase{"LinkToAFileNotThereYet", {{"new.bmp", "../target/new.bmp"}}, "target/new.bmp"},
                    Chain("FortyLinks", 40, "target/file.bmp"), Chain("FortyOneLinks", 41, ""),
                    LinkCase{"LinkLoop", {{"a.bmp", "b.bmp"}, {"b.bmp", "a.bmp"}}, ""},
                    LinkCase{"LinkIntoAMissingFolder", {{"lost.bmp", "../missing/x.bmp"}}, ""},
                    LinkCase{"LinkToAFolder", {{"folder.bmp", "../target"}}, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
