// Measures the program's peak resident size with a 6000 x 4000 image opened,
// converted to grey and previewed in the threshold dialog, against its size
// when idle. Prints both and the difference per pixel of the image.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/BenchImages.h"
#include "bench/Offscreen.h"
#include "bench/ProgramForms.h"
#include "forms/SetThresholdValue.h"
#include "forms/Unit1.h"
#include "imaging/WorkingImages.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A field of /proc/self/status, in bytes.
long long StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    long long kilobytes = 0;
    std::string unit;
    while (status >> name) {
        if (name == field + ":") {
            status >> kilobytes >> unit;
            return kilobytes * 1024;
        }
        std::getline(status, unit);
    }
    return -1;
}

// The file is made by a child process, so that making it adds nothing to the
// resident size measured here.
bool MakeImageFile()
{
    const pid_t child = ::fork();
    if (child == 0) {
        NoiseBmpFile(kWidth, kHeight);
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main()
{
    const std::string fileName = NoiseBmpName(kWidth, kHeight);
    if (!MakeImageFile()) {
        std::fprintf(stderr, "cannot make %s\n", fileName.c_str());
        return 1;
    }
    StartOffscreenApplication();
    CreateProgramForms();
    ShowPaintable(*Form1);
    const long long idle = StatusBytes("VmRSS");

    OpenImage(fileName, Form1->Image1->Picture(), Form1->Image2->Picture());
    Form1->GREYTONE1Click();
    Form1->ThresholdingClick();
    ShowPaintable(*OKThresholdDlg);
    for (int step = 0; step < 4; ++step)
        OKThresholdDlg->ScrollBar1->SetPosition(OKThresholdDlg->ScrollBar1->Position() + (step % 2 ? -1 : 1));
    ShowPaintable(*Form1);
    const long long peak = StatusBytes("VmHWM");

    const double pixels = double{kWidth} * kHeight;
    std::printf("idle resident size   %10.1f MiB\n", idle / 1048576.0);
    std::printf("peak resident size   %10.1f MiB\n", peak / 1048576.0);
    std::printf("peak minus idle      %10.2f bytes per pixel of a %d x %d image\n", (peak - idle) / pixels,
                kWidth, kHeight);

    ReleaseProgramPictures();
    Application.DestroyForms();
    RemoveScratchFolder();
    return 0;
}
