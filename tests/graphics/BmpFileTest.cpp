// BMP files through TPicture on every system: byte-for-byte layout, round trips
// of every depth, extensions, missing files and the messages that name them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/graphics/BmpBuilder.h"
#include "tests/graphics/DepthCases.h"
#include "tests/graphics/FileFixture.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/Picture.h"

namespace fs = std::filesystem;

namespace {

// Saves and loads pictures through real files in the fixture's folder and compares the outcome
// with literal bytes, with the depth case's colours or with DecodeBmp working on the same bytes in
// memory. The usual path is BuildBmp, Write, LoadFromFile, SaveToFile and a second load into a
// fresh picture, so nothing held in the first can hide a loss. Failures are compared by message
// text through MessageOf, and where a save must leave no extra files, Others is given the expected
// names and has to return an empty list.
TEST_F(BmpFiles, Writes24BitLayoutByteForByte)
{
    TPicture picture;
    picture.Assign(DecodeBmp(BuildBmp(DepthCaseNamed("TwentyFour").spec)));
    picture.Bitmap().XPelsPerMeter = 2835;
    // Four different bytes show the byte order, as 4, 3, 2, 1 in the file. The file size of 70 is
    // 54 bytes of headers and two rows of 8.
    picture.Bitmap().YPelsPerMeter = 0x01020304;
    picture.SaveToFile(PathOf("out.bmp"));
    EXPECT_EQ(Read("out.bmp"), Bytes({
                                   'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,     // file header
                                   40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,   // size, width, height, planes, bits
                                   0, 0, 0, 0, 16, 0, 0, 0,                            // no compression, image size
                                   0x13, 0x0B, 0, 0, 4, 3, 2, 1,                       // resolution
                                   0, 0, 0, 0, 0, 0, 0, 0,                             // colours used, important
                                   1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0,  // bottom row first
                               }));
}

TEST_F(BmpFiles, OneByOneImageHasFourByteRows)
{
    TPicture picture;
    picture.Bitmap().SetPixelFormat(pf24bit);
    picture.Bitmap().SetSize(1, 1);
    // Byte 2 of a pixel is its red, so the reloaded colour is 0xFFAB0000. The three colour bytes
    // need one byte of padding, which has to be 0 in the file.
    picture.Bitmap().ScanLine(0)[2] = 0xAB;
    picture.SaveToFile(PathOf("one.bmp"));
    const auto bytes = Read("one.bmp");
    const std::size_t headers = kFileHeaderSize + kInfoHeaderSize;
    ASSERT_EQ(bytes.size(), headers + 4);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + headers, bytes.end()), Bytes({0, 0, 0xAB, 0}));
    TPicture again;
    again.LoadFromFile(PathOf("one.bmp"));
    EXPECT_EQ(Colours(again.Bitmap()), std::vector<std::uint32_t>{0xFFAB0000});
}

// BmpFiles is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class RoundTrip : public BmpFiles, public testing::WithParamInterface<DepthCase> {};

TEST_P(RoundTrip, SavedFileReadsBackAsTheSamePicture)
{
    const DepthCase& c = GetParam();
    TPicture picture;
    BmpSpec spec = c.spec;
    // The two resolutions differ, so a mix-up of the horizontal and vertical fields would show.
    spec.xPelsPerMeter = 3780;
    spec.yPelsPerMeter = 2000;
    Write("in.bmp", BuildBmp(spec));
    picture.LoadFromFile(PathOf("in.bmp"));
    picture.SaveToFile(PathOf("out.bmp"));
    TPicture again;
    again.LoadFromFile(PathOf("out.bmp"));
    const TBitmap &before = picture.Bitmap(), &after = again.Bitmap();
    // A pfCustom bitmap is saved as 32-bit and keeps its row bytes; the other formats come back as
    // they were.
    EXPECT_EQ(after.PixelFormat(), before.PixelFormat() == pfCustom ? pf32bit : before.PixelFormat());
    EXPECT_EQ(RowBytes(after), RowBytes(before));
    // Compared with the case's own colours and not with the first load, so a mistake made alike in
    // both loads is caught.
    EXPECT_EQ(Colours(after), c.colours);
    EXPECT_EQ(after.Palette(), before.Palette());
    EXPECT_EQ(after.XPelsPerMeter, 3780);
    EXPECT_EQ(after.YPelsPerMeter, 2000);
}

INSTANTIATE_TEST_SUITE_P(Bmp, RoundTrip, testing::ValuesIn(DepthCases()),
                         [](const auto& info) { return DepthCaseName(info.param); });

// Files larger than the first read of a load take the path that reads rows
// straight into the bitmap; it must agree with decoding the whole file in
// memory, for every depth it handles, both row orders, padding that holds
// junk, and files cut short at every place that matters.
TEST_F(BmpFiles, LargeFileLoadsAsDecodingItWholeWould)
{
    struct Case {
        const char* name;
        std::uint16_t bits;
        std::int32_t width;
    };
    // The widths leave 1, 3, 2, 3 and 0 bytes of padding a row. The 1-bit rows also have three
    // unused bits, as 2005 pixels take 251 bytes.
    const Case cases[] = {{"1-bit", 1, 2005}, {"8-bit", 8, 301}, {"16-bit", 16, 151}, {"24-bit", 24, 203},
                          {"32-bit", 32, 97}};
    for (const Case& c : cases) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (topDown ? " top-down" : " bottom-up"));
            const std::int32_t height = 300;
            BmpSpec spec;
            spec.width = c.width;
            // A negative height means that the top row comes first in the file.
            spec.height = topDown ? -height : height;
            spec.bitCount = c.bits;
            spec.xPelsPerMeter = 2835;
            // Four entries are written at every palette depth while coloursUsed stays 0. The pixel
            // offset is set after all four, so 1-bit pixels are found behind the two entries they
            // cannot use.
            if (c.bits <= 8)
                spec.palette = {{0, 0, 0, 0}, {10, 20, 30, 0}, {200, 100, 50, 0}, {255, 255, 255, 0}};
            const std::size_t stride = static_cast<std::size_t>((std::int64_t{c.width} * c.bits + 31) / 32 * 4);
            const std::size_t padding = stride - static_cast<std::size_t>((std::int64_t{c.width} * c.bits + 7) / 8);
            spec.pixels.resize(stride * height);
            // Up to 8 bits, both halves of a byte hold the same value from 0 to 3: i = 1 gives
            // 0x33. In an 8-bit file that is index 51, far beyond the four entries. Deeper files
            // get i * 31 + 7 cut to a byte.
            for (std::size_t i = 0; i < spec.pixels.size(); ++i)  // junk in the padding too
                spec.pixels[i] = static_cast<std::uint8_t>(c.bits <= 8 ? (i * 7 % 4) | (i * 7 % 4) << 4 : i * 31 + 7);
            const std::vector<std::uint8_t> whole = BuildBmp(spec);
            // The smallest case, 1-bit, has 252 * 300 = 75,600 bytes of pixels. A smaller width or
            // height could let the load finish in its first read, and the row path would go
            // untested.
            ASSERT_GT(whole.size(), 64u * 1024u);

            // The cuts leave the file whole, drop the last row's padding, take one byte of pixels
            // as well, drop a full row, halve the file, and keep 70 bytes. With a palette those 70
            // are exactly 14 + 40 + 16, so no pixel is left.
            for (std::size_t size : {whole.size(), whole.size() - padding, whole.size() - padding - 1,
                                     whole.size() - stride, whole.size() / 2, std::size_t{70}}) {
                SCOPED_TRACE("cut to " + std::to_string(size));
                const std::vector<std::uint8_t> bytes(whole.begin(), whole.begin() + static_cast<long>(size));
                Write("large.bmp", bytes);
                TPicture loaded;
                const std::string loadError =
                    MessageOf<EInvalidGraphic>([&] { loaded.LoadFromFile(PathOf("large.bmp")); });
                // Stays empty when decoding throws, which tells a refused file from a decoded one.
                std::optional<TBitmap> decoded;
                const std::string decodeError = MessageOf<EInvalidGraphic>([&] { decoded = DecodeBmp(bytes); });
                // Checked before anything else, so both ways have to accept the file or refuse it
                // with the same words.
                ASSERT_EQ(loadError, decodeError);
                if (!decoded)
                    continue;
                const TBitmap& bitmap = loaded.Bitmap();
                ASSERT_EQ(bitmap.PixelFormat(), decoded->PixelFormat());
                ASSERT_EQ(bitmap.Width(), decoded->Width());
                ASSERT_EQ(bitmap.Height(), decoded->Height());
                EXPECT_EQ(bitmap.Palette(), decoded->Palette());
                EXPECT_EQ(bitmap.XPelsPerMeter, decoded->XPelsPerMeter);
                // Format and width are equal by now, so the strides are too, and the whole buffers
                // can be compared, padding included.
                EXPECT_TRUE(std::equal(bitmap.Pixels(), bitmap.Pixels() + bitmap.Stride() * bitmap.Height(),
                                       decoded->Pixels()))
                    << "pixels or padding differ";
            }
        }
    }
}

TEST_F(BmpFiles, DeviceFormatSavesAs32Bit)
{
    TPicture picture;
    picture.Bitmap().SetSize(2, 1);
    // A new bitmap is in device format with four bytes a pixel, so byte 4 is the blue of the
    // second pixel.
    picture.Bitmap().ScanLine(0)[4] = 0x7F;
    picture.SaveToFile(PathOf("device.bmp"));
    TPicture again;
    again.LoadFromFile(PathOf("device.bmp"));
    EXPECT_EQ(again.Bitmap().PixelFormat(), pf32bit);
    EXPECT_EQ(Colours(again.Bitmap()), (std::vector<std::uint32_t>{0xFF000000, 0xFF00007F}));
}

TEST_F(BmpFiles, ExtensionIsMatchedWithoutRegardToCase)
{
    const auto file = BuildBmp(DepthCaseNamed("TwentyFour").spec);
    // In the last name only the part after the final dot counts.
    for (const char* name : {"a.BMP", "b.Bmp", "c.bmp", "d.tar.bmp"}) {
        Write(name, file);
        TPicture picture;
        picture.LoadFromFile(PathOf(name));
        EXPECT_EQ(picture.Bitmap().Width(), 2) << name;
    }
}

TEST_F(BmpFiles, UnknownOrMissingExtensionIsRefused)
{
    const auto file = BuildBmp(DepthCaseNamed("TwentyFour").spec);
    // A name without a dot and one that ends in a dot both show as a lone dot, and a dot in a
    // folder's name does not count. None of these files exists, so the extension has to be judged
    // before the file is opened.
    const std::pair<std::string, std::string> cases[] = {
        {"a.png", "(.png)"}, {"a.ICO", "(.ICO)"}, {"a.wmf", "(.wmf)"}, {"a.emf", "(.emf)"},
        {"none", "(.)"},     {"dot.", "(.)"},     {"x.bmp.d/y", "(.)"},
    };
    for (const auto& [name, shown] : cases) {
        TPicture picture;
        // The capture gives the structured binding a name of its own, because C++17 does not let a
        // lambda capture one directly.
        EXPECT_EQ(MessageOf<EInvalidGraphic>([&, &name = name] { picture.LoadFromFile(PathOf(name)); }),
                  "Unknown picture file extension " + shown);
    }
}

TEST_F(BmpFiles, MissingFileOrFolderCannotBeOpened)
{
    // The folder has the right extension and it exists. On Linux a directory can be opened for
    // reading, so a successful open is not enough to accept it.
    fs::create_directory(PathOf("folder.bmp"));
    for (const char* name : {"missing.bmp", "folder.bmp"}) {
        TPicture picture;
        EXPECT_EQ(MessageOf<EFOpenError>([&] { picture.LoadFromFile(PathOf(name)); }),
                  "Cannot open file " + PathOf(name));
    }
}

TEST_F(BmpFiles, MessagesNameARelativeFileByItsAbsolutePath)
{
    // The expected paths are built from the working directory, which therefore must not change
    // during the test. The second name fails because its folder is missing.
    const fs::path folder = fs::current_path();
    TPicture picture;
    EXPECT_EQ(MessageOf<EFOpenError>([&] { picture.LoadFromFile("kalvosh-missing.bmp"); }),
              "Cannot open file " + (folder / "kalvosh-missing.bmp").string());
    EXPECT_EQ(MessageOf<EFCreateError>([&] { picture.SaveToFile("kalvosh-no-such-folder/x.bmp"); }),
              "Cannot create file " + (folder / "kalvosh-no-such-folder" / "x.bmp").string());
}

TEST_F(BmpFiles, FailedLoadKeepsWhatThePictureHeld)
{
    Write("text.bmp", Bytes({'h', 'e', 'l', 'l', 'o'}));
    TPicture picture;
    picture.Assign(DecodeBmp(BuildBmp(DepthCaseNamed("TwentyFour").spec)));
    // Counting starts after the Assign, so any call would come from a failed load.
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    // The three names fail at different stages: the contents, the opening and the extension.
    // Exception covers all of their error types.
    for (const char* name : {"text.bmp", "missing.bmp", "a.gif"})
        EXPECT_THROW(picture.LoadFromFile(PathOf(name)), Exception);
    EXPECT_EQ(MessageOf<EInvalidGraphic>([&] { picture.LoadFromFile(PathOf("text.bmp")); }),
              "Bitmap image is not valid");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Colours(picture.Bitmap()), DepthCaseNamed("TwentyFour").colours);
}

TEST_F(BmpFiles, SaveReplacesAnExistingFileWhateverTheExtension)
{
    Write("old.txt", Bytes({1, 2, 3}));
    TPicture picture;
    picture.Assign(DecodeBmp(BuildBmp(DepthCaseNamed("TwentyFour").spec)));
    picture.SaveToFile(PathOf("old.txt"));
    // Decoded from the bytes, because LoadFromFile would refuse the .txt extension that SaveToFile
    // accepts.
    EXPECT_EQ(DecodeBmp(Read("old.txt")).Width(), 2);
    EXPECT_EQ(Others({"old.txt"}), std::vector<std::string>{});
}

TEST_F(BmpFiles, SaveThatCannotCreateLeavesNothingBehind)
{
    TPicture picture;
    picture.Assign(DecodeBmp(BuildBmp(DepthCaseNamed("TwentyFour").spec)));
    // One target lies in a folder that does not exist, the other is itself a folder, which a save
    // must not replace.
    fs::create_directory(PathOf("folder"));
    for (const std::string name : {"no-such-folder/x.bmp", "folder"})
        EXPECT_EQ(MessageOf<EFCreateError>([&] { picture.SaveToFile(PathOf(name)); }),
                  "Cannot create file " + PathOf(name));
    EXPECT_EQ(Others({"folder"}), std::vector<std::string>{});
    // The folder has to be there still, without a leftover inside it.
    EXPECT_TRUE(fs::is_empty(PathOf("folder")));
}

}  // namespace
