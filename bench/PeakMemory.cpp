// Measures the program's peak resident size against its size when idle, with
// an image (6000 x 4000 unless a width and height are given) opened,
// converted to grey and previewed in the threshold dialog; then again while a
// second image of that size replaces it, the first held until the second is
// whole, as opening is all or nothing. Prints the sizes and each difference
// in bytes per pixel of the image.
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

// Starts the peak resident size afresh from the present size.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The file is made by a child process, so that making it adds nothing to the
// resident size measured here.
bool MakeImageFile(int width, int height)
{
    const pid_t child = ::fork();
    if (child == 0) {
        NoiseBmpFile(width, height);
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int width = argc == 3 ? std::stoi(argv[1]) : 6000;
    const int height = argc == 3 ? std::stoi(argv[2]) : 4000;
    const std::string fileName = NoiseBmpName(width, height);
    if (!MakeImageFile(width, height)) {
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

    ResetPeak();
    OpenImage(fileName, Form1->Image1->Picture(), Form1->Image2->Picture());
    const long long secondOpen = StatusBytes("VmHWM");

    const double pixels = double{1.0} * width * height;
    std::printf("idle resident size   %10.1f MiB\n", idle / 1048576.0);
    std::printf("peak resident size   %10.1f MiB\n", peak / 1048576.0);
    std::printf("peak minus idle      %10.2f bytes per pixel of a %d x %d image\n", (peak - idle) / pixels, width,
                height);
    std::printf("second open's peak   %10.1f MiB, minus idle %.2f bytes per pixel\n", secondOpen / 1048576.0,
                (secondOpen - idle) / pixels);

    ReleaseProgramPictures();
    Application.DestroyForms();
    RemoveScratchFolder();
    return 0;
}
