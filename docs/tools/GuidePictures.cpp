// Makes the figures of docs/guide.md with the program's own code, from a
// landscape it draws itself:
//   scene.bmp                 the landscape, saved as the program saves a picture
//   original.png              scene.bmp as the program opens it
//   grey-tone.png             the working picture after Grey Tone
//   threshold-064.png, -128, -192
//                             the threshold dialog's preview at those thresholds
// Usage: guide_pictures FOLDER (docs/make-pictures.sh runs it on docs/pictures).
#include <cstdio>
#include <string>

#include "docs/tools/PngFile.h"
#include "docs/tools/Scene.h"
#include "imaging/Binarise.h"
#include "imaging/GreyTone.h"
#include "imaging/WorkingImages.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;
constexpr int kThresholds[] = {64, 128, 192};

bool IsGrey(const TBitmap& bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x)
            if (row[3 * x] != row[3 * x + 1] || row[3 * x] != row[3 * x + 2])
                return false;
    }
    return true;
}

void Write(const TBitmap& bitmap, bool grey, const std::string& fileName)
{
    if (grey && !IsGrey(bitmap))
        throw Exception(fileName + ": the picture is not grey");
    if (!WritePng(bitmap, grey, fileName))
        throw EFCreateError(fileName);
}

std::string ThresholdFileName(const std::string& folder, int threshold)
{
    char name[32];
    std::snprintf(name, sizeof name, "/threshold-%03d.png", threshold);
    return folder + name;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    try {
        TPicture scene;
        scene.Assign(DrawScene(kWidth, kHeight));
        scene.SaveToFile(folder + "/scene.bmp");

        TPicture original;
        TPicture working;
        OpenImage(folder + "/scene.bmp", original, working);
        Write(original.Bitmap(), false, folder + "/original.png");

        ConvertToGreyTone(original, working);
        Write(working.Bitmap(), true, folder + "/grey-tone.png");

        for (int threshold : kThresholds) {
            TPicture preview;
            preview.Assign(TBitmap(working.Bitmap()));
            ThresholdValue = threshold;
            Binarise(preview, BinariseMode::Preview);
            Write(preview.Bitmap(), true, ThresholdFileName(folder, threshold));
        }
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    return 0;
}
