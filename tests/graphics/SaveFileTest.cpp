// Saving onto what is not simply a writable file of the user's own: a file the
// user may not write, a file of another owner, and symbolic links.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/graphics/BmpBuilder.h"
#include "tests/graphics/DepthCases.h"
#include "tests/graphics/FileFixture.h"
#include "tests/graphics/OrdinaryUser.h"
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

    struct stat StatusOf(const std::string& name) const
    {
        struct stat status {};
        EXPECT_EQ(::lstat(PathOf(name).c_str(), &status), 0) << name;
        return status;
    }

    // Lets anyone create files in the test's folder, as an ordinary user may
    // in a folder of their own.
    void OpenFolderToAnyone() const { fs::permissions(dir_, fs::perms::all); }

    bool HoldsThePicture(const std::string& name) const { return DecodeBmp(Read(name)).Width() == 2; }

    TPicture picture;
};

TEST_F(SaveFiles, AFileTheUserMayNotWriteIsKeptAsItWas)
{
    const auto old = Bytes({1, 2, 3});
    Write("locked.bmp", old);
    fs::create_symlink("locked.bmp", PathOf("link.bmp"));
    if (::geteuid() == 0) {  // the file is nobody's own
        ASSERT_EQ(::chown(PathOf("locked.bmp").c_str(), Nobody().uid, Nobody().gid), 0);
    }
    ASSERT_EQ(::chmod(PathOf("locked.bmp").c_str(), 0444), 0);
    OpenFolderToAnyone();
    const struct stat before = StatusOf("locked.bmp");

    for (const std::string name : {"locked.bmp", "link.bmp"}) {
        SCOPED_TRACE(name);
        const auto message = MessageAsOrdinaryUser([&] { picture.SaveToFile(PathOf(name)); });
        if (!message)
            GTEST_SKIP() << kNoOrdinaryUser;
        EXPECT_EQ(*message, "Cannot create file " + PathOf(name));
        EXPECT_EQ(Read("locked.bmp"), old);
        const struct stat after = StatusOf("locked.bmp");
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_TRUE(fs::is_symlink(PathOf("link.bmp")));
        EXPECT_EQ(Others({"locked.bmp", "link.bmp"}), std::vector<std::string>{});
    }
}

// The owner is changed first: changing it clears the set-user and set-group
// bits, which the mode then puts back.
TEST_F(SaveFiles, AReplacedFileKeepsItsModeOwnerAndGroup)
{
    Write("kept.bmp", Bytes({1, 2, 3}));
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(PathOf("kept.bmp").c_str(), Nobody().uid, Nobody().gid), 0);
    }
    ASSERT_EQ(::chmod(PathOf("kept.bmp").c_str(), 06751), 0);
    const struct stat before = StatusOf("kept.bmp");

    picture.SaveToFile(PathOf("kept.bmp"));
    const struct stat after = StatusOf("kept.bmp");
    EXPECT_TRUE(HoldsThePicture("kept.bmp"));
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(Others({"kept.bmp"}), std::vector<std::string>{});
}

// An ordinary user may not give a file to another owner: the file they may
// write is replaced by one of their own, with its mode.
TEST_F(SaveFiles, AWritableFileOfAnotherOwnerIsReplacedByOneOfTheUsersOwn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a file of another owner here";
    Write("theirs.bmp", Bytes({1, 2, 3}));
    ASSERT_EQ(::chmod(PathOf("theirs.bmp").c_str(), 0666), 0);
    OpenFolderToAnyone();

    const auto message = MessageAsOrdinaryUser([&] { picture.SaveToFile(PathOf("theirs.bmp")); });
    if (!message)
        GTEST_SKIP() << kNoOrdinaryUser;
    EXPECT_EQ(*message, "(no exception)");
    const struct stat after = StatusOf("theirs.bmp");
    EXPECT_TRUE(HoldsThePicture("theirs.bmp"));
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_EQ(after.st_uid, Nobody().uid);
    EXPECT_EQ(Others({"theirs.bmp"}), std::vector<std::string>{});
}

// An ordinary user may give a file only to a group they belong to: one that
// stays in the user's own group opens to it no more than to anyone else.
TEST_F(SaveFiles, AFileThatCannotKeepItsGroupGivesTheNewGroupNoMoreThanOthers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a file of a group the user is not in here";
    struct ModeCase {
        mode_t before, after;
    };
    // The set-user bit of the owner kept, which writing clears, is put back
    // with the same reduced mode; the set-group bit goes with the group.
    for (const ModeCase c : {ModeCase{0660, 0600}, ModeCase{0664, 0644}, ModeCase{0670, 0600}, ModeCase{02662, 0622},
                             ModeCase{04660, 04600}}) {
        SCOPED_TRACE(testing::Message() << std::oct << c.before);
        Write("grouped.bmp", Bytes({1, 2, 3}));
        ASSERT_EQ(::chown(PathOf("grouped.bmp").c_str(), Nobody().uid, 0), 0);  // the superuser's group
        ASSERT_EQ(::chmod(PathOf("grouped.bmp").c_str(), c.before), 0);
        OpenFolderToAnyone();

        const auto message = MessageAsOrdinaryUser([&] { picture.SaveToFile(PathOf("grouped.bmp")); });
        if (!message)
            GTEST_SKIP() << kNoOrdinaryUser;
        EXPECT_EQ(*message, "(no exception)");
        const struct stat after = StatusOf("grouped.bmp");
        EXPECT_TRUE(HoldsThePicture("grouped.bmp"));
        EXPECT_EQ(after.st_uid, Nobody().uid);
        EXPECT_EQ(after.st_gid, Nobody().gid);
        EXPECT_EQ(after.st_mode & 07777, c.after);
    }
}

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
