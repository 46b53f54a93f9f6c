// Drawing: one paint of an image control, and one step of the threshold
// dialog's preview from the scroll bar's change to the repainted picture.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchImages.h"
#include "bench/Offscreen.h"
#include "bench/ProgramForms.h"
#include "forms/SetThresholdValue.h"
#include "forms/Unit1.h"
#include "imaging/WorkingImages.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollBar.h"

namespace {

// The program's forms as Grey Tone leaves them, on a noise picture of the
// benchmark's size.
void OpenGreyNoise(const benchmark::State& state)
{
    CreateProgramForms();
    Form1->Image1->Picture().Assign(NoiseBitmap(ImageWidth(state), ImageHeight(state)));
    Form1->Image2->Picture().Assign(NoiseBitmap(ImageWidth(state), ImageHeight(state)));
    FillGreyImage(ImageWidth(state), ImageHeight(state));
    ImageLoaded = true;
    GreyToneDone = true;
}

void BM_DrawImage(benchmark::State& state)
{
    constexpr int kSide = 400;
    TForm form;
    form.SetClientSize(kSide, kSide);
    TImage* image = form.Own(std::make_unique<TImage>(form.ClientPeer()));
    image->SetBounds(0, 0, kSide, kSide);
    image->SetStretch(true);
    image->SetCenter(true);
    image->Picture().Assign(NoiseBitmap(ImageWidth(state), ImageHeight(state)));
    ShowPaintable(form);
    for (auto _ : state)
        image->Repaint();
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}

// The threshold dialog as the Thresholding command leaves it, then one step
// of its scroll bar at a time, alternately up and down.
void BM_PreviewStep(benchmark::State& state)
{
    const BenchmarkThreads threads(state);
    OpenGreyNoise(state);
    Form1->ThresholdingClick();
    ShowPaintable(*OKThresholdDlg);
    TScrollBar& scrollBar = *OKThresholdDlg->ScrollBar1;
    int step = scrollBar.Position() < scrollBar.Max() ? 1 : -1;
    for (auto _ : state) {
        scrollBar.SetPosition(scrollBar.Position() + step);
        step = -step;
    }
    state.SetBytesProcessed(state.iterations() * 4 * ImagePixels(state));
    ReleaseProgramPictures();
}

// The Thresholding command as the user gives it after Grey Tone: a new
// preview of the picture's size, binarised, shown and painted. The dialog
// stays shown; before each iteration its preview is dropped, so that every
// iteration builds its own, back to back or after a pause.
void RunThresholdingCommand(benchmark::State& state, bool afterIdle)
{
    const BenchmarkThreads threads(state);
    OpenGreyNoise(state);
    ShowPaintable(*OKThresholdDlg);
    for (auto _ : state) {
        state.PauseTiming();
        OKThresholdDlg->Image1->Picture().Assign(TBitmap());
        state.ResumeTiming();
        if (afterIdle)
            IdlePause(state);
        Form1->ThresholdingClick();
        OKThresholdDlg->Image1->Repaint();
    }
    state.SetBytesProcessed(state.iterations() * 4 * ImagePixels(state));
    ReleaseProgramPictures();
}

void BM_ThresholdingCommand(benchmark::State& state) { RunThresholdingCommand(state, false); }
void BM_ThresholdingCommandAfterIdle(benchmark::State& state) { RunThresholdingCommand(state, true); }

}  // namespace

BENCHMARK(BM_DrawImage)->Apply(ImageSizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewStep)->Apply(ImageSizesOnThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThresholdingCommand)->Apply(ImageSizesOnThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThresholdingCommandAfterIdle)->Apply(RunsAfterIdle)->UseRealTime()->Unit(benchmark::kMillisecond);
