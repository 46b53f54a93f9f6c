// Drawing: one paint of an image control, and one step of the threshold
// preview from the scroll bar's change to the repainted picture.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchImages.h"
#include "bench/Offscreen.h"
#include "imaging/Binarise.h"
#include "imaging/WorkingImages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollBar.h"

namespace {

void BM_DrawImage(benchmark::State& state)
{
    constexpr int kSide = 400;
    TForm form;
    form.SetClientSize(kSide, kSide);
    TImage* image = form.Own(std::make_unique<TImage>(form.ClientWidget()));
    image->SetBounds(0, 0, kSide, kSide);
    image->SetStretch(true);
    image->SetCenter(true);
    image->Picture().Assign(NoiseBitmap(ImageWidth(state), ImageHeight(state)));
    ShowPaintable(form);
    for (auto _ : state)
        image->Repaint();
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}

// The threshold dialog's preview path: the scroll bar's change sets the
// threshold and the label, binarises into the preview and repaints it.
class PreviewDialog {
public:
    PreviewDialog(int width, int height)
    {
        form_.SetClientSize(314, 416);
        image_ = form_.Own(std::make_unique<TImage>(form_.ClientWidget()));
        image_->SetBounds(16, 16, 286, 283);
        image_->SetStretch(true);
        image_->SetCenter(true);
        label_ = form_.Own(std::make_unique<TLabel>(form_.ClientWidget()));
        label_->SetBounds(256, 328, 39, 29);
        scrollBar_ = form_.Own(std::make_unique<TScrollBar>(form_.ClientWidget()));
        scrollBar_->SetBounds(24, 328, 217, 25);
        scrollBar_->SetParams(0, 255, 0);
        scrollBar_->SetPosition(128);
        scrollBar_->OnChange = [this] { Changed(); };

        TBitmap& preview = image_->Picture().Bitmap();
        preview.SetHeight(height);
        preview.SetWidth(width);
        preview.SetPixelFormat(pf24bit);
        Binarise(image_->Picture(), BinariseMode::Preview);
        ShowPaintable(form_);
    }

    TScrollBar& ScrollBar() { return *scrollBar_; }

private:
    void Changed()
    {
        ThresholdValue = scrollBar_->Position();
        label_->SetCaption(std::to_string(scrollBar_->Position()));
        Binarise(image_->Picture(), BinariseMode::Preview);
        image_->Repaint();
    }

    TForm form_;
    TImage* image_ = nullptr;
    TLabel* label_ = nullptr;
    TScrollBar* scrollBar_ = nullptr;
};

void BM_PreviewStep(benchmark::State& state)
{
    FillGreyImage(ImageWidth(state), ImageHeight(state));
    PreviewDialog dialog(ImageWidth(state), ImageHeight(state));
    int step = 1;
    for (auto _ : state) {
        dialog.ScrollBar().SetPosition(dialog.ScrollBar().Position() + step);
        step = -step;
    }
    state.SetBytesProcessed(state.iterations() * 4 * ImagePixels(state));
}

}  // namespace

BENCHMARK(BM_DrawImage)->Apply(ImageSizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewStep)->Apply(ImageSizes)->UseRealTime()->Unit(benchmark::kMillisecond);
