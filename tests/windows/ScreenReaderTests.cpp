// What a screen reader is told of the pictures, asked as one asks, through
// Active Accessibility (AccessibleObjectFromWindow): each image control is a
// graphic named for what it shows and described by the picture's size, kept
// up to date as the pictures change, as on Linux. A screen reader asks from
// another process; asked here from another thread too, the questions go
// through the same marshalled proxy to the window's thread.
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/windows/FormsFixture.h"

namespace {

// A COM interface pointer released at the end of its scope.
template <class Interface>
class Held {
public:
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (pointer_) pointer_->Release();
    }
    Interface* operator->() const { return pointer_; }
    Interface* get() const { return pointer_; }
    void** Out() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

// (__uuidof, not IID_IAccessible: mingw-w64's import library of oleacc has a
// symbol of that name that is not the identifier.)
VARIANT Self()
{
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// A BSTR-returning question's answer in UTF-8; "" for none.
template <class Question>
std::string Asked(Question question)
{
    BSTR text = nullptr;
    const HRESULT result = question(&text);
    EXPECT_TRUE(SUCCEEDED(result)) << std::hex << result;
    std::string utf8;
    if (text) {
        const int length = static_cast<int>(::SysStringLen(text));
        utf8.resize(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr)));
        ::WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
        ::SysFreeString(text);
    }
    return utf8;
}

struct Reading {
    long role = 0;
    std::string name, description;
};

// What a screen reader reads of the control's client area.
Reading Read(TControl& control)
{
    Held<IAccessible> object;
    const HRESULT found = ::AccessibleObjectFromWindow(WindowOf(control), static_cast<DWORD>(OBJID_CLIENT),
                                                       __uuidof(IAccessible), object.Out());
    EXPECT_EQ(found, S_OK);
    if (FAILED(found) || !object.get()) return {};
    Reading reading;
    VARIANT role;
    ::VariantInit(&role);
    EXPECT_EQ(object->get_accRole(Self(), &role), S_OK);
    if (role.vt == VT_I4) reading.role = role.lVal;
    ::VariantClear(&role);
    reading.name = Asked([&](BSTR* text) { return object->get_accName(Self(), text); });
    reading.description = Asked([&](BSTR* text) { return object->get_accDescription(Self(), text); });
    return reading;
}

// The windows whose client area a description change was announced for
// (EVENT_OBJECT_DESCRIPTIONCHANGE), as a screen reader hears of them.
std::vector<HWND> announced;

void CALLBACK Announced(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_CLIENT && child == CHILDID_SELF) announced.push_back(window);
}

bool WasAnnounced(TControl& control)
{
    return std::find(announced.begin(), announced.end(), WindowOf(control)) != announced.end();
}

}  // namespace

TEST_F(FormsTest, AScreenReaderHearsEachPictureNamedForWhatItShowsAndItsSize)
{
    struct Case {
        TImage* image;
        std::string name, atStart, afterThresholding;
    };
    const Case cases[] = {
        {Form1->Image1, "Original image", "", "13 x 20 pixels"},
        {Form1->Image2, "Working image", "", "13 x 20 pixels"},
        {OKThresholdDlg->Image1, "Threshold preview", "", "13 x 20 pixels"},
        {AboutBox->ProgramIcon, "About picture", "153 x 133 pixels", "153 x 133 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = Read(*c.image);
        EXPECT_EQ(reading.role, ROLE_SYSTEM_GRAPHIC);
        EXPECT_EQ(reading.name, c.name);
        EXPECT_EQ(reading.description, c.atStart);
    }

    WriteBytes(Path("photo.bmp"), ColourFile());
    OpenTyped(Path("photo.bmp"));
    Choose('P', 'G');
    Choose('P', 'T');
    for (const Case& c : cases) EXPECT_EQ(Read(*c.image).description, c.afterThresholding) << c.name;
}

TEST_F(FormsTest, AScreenReaderInAnotherApartmentHearsOfEachNewPictureAndReadsItsSize)
{
    announced.clear();
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE,
                                                 nullptr, Announced, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    WriteBytes(Path("photo.bmp"), ColourFile());
    OpenTyped(Path("photo.bmp"));
    HandlePendingMessages();
    ::UnhookWinEvent(hook);
    EXPECT_TRUE(WasAnnounced(*Form1->Image1));
    EXPECT_TRUE(WasAnnounced(*Form1->Image2));
    EXPECT_FALSE(WasAnnounced(*AboutBox->ProgramIcon));

    // The driver's thread, in the multithreaded apartment, is answered by
    // this one, which handles messages meanwhile, as the program's loop does.
    Reading reading;
    Drive([&](Hands&) {
        ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        reading = Read(*Form1->Image2);
        ::CoUninitialize();
    });
    EXPECT_EQ(reading.role, ROLE_SYSTEM_GRAPHIC);
    EXPECT_EQ(reading.name, "Working image");
    EXPECT_EQ(reading.description, "13 x 20 pixels");
}
