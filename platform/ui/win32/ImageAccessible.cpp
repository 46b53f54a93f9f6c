// The accessible object of an image control's client area. The system's
// standard object for the window (CreateStdAccessibleObject) knows where the
// control is, its parent, its state and its neighbours; this one hands every
// question to it but three: the role, a picture; the name, the window text
// (which carries the control's accessible name); and the description, the
// picture's size, read from the control each time it is asked.
#include "platform/ui/win32/ImageAccessible.h"

#include <oleacc.h>

#include <new>

namespace {

// A BSTR of `text`, or nullptr and E_OUTOFMEMORY.
HRESULT ToBstr(const std::wstring& text, BSTR* result)
{
    *result = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
}

// The interfaces' identifiers from the headers' declarations: mingw-w64's
// import library of oleacc names the symbol IID_IAccessible too, as an import
// of oleacc.dll, which exports no such thing, and the linker may take the
// wrong one.
const IID& kAccessible = __uuidof(IAccessible);

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// One object for one request: WM_GETOBJECT makes a new one each time, and
// the screen reader's last Release deletes it. It may outlive the window;
// once that is gone (or its handle is another window's) it answers
// CO_E_OBJNOTCONNECTED, and touches nothing of the control. IDispatch's
// late-bound calls are not offered: screen readers call IAccessible itself.
class PictureObject final : public IAccessible, public IOleWindow {
public:
    PictureObject(HWND window, IAccessible* standard, PictureDescriber describe)
        : window_(window), classAtom_(::GetClassWord(window, GCW_ATOM)), standard_(standard), describe_(describe)
    {
        standard_->AddRef();
    }
    PictureObject(const PictureObject&) = delete;
    PictureObject& operator=(const PictureObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object) return E_POINTER;
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == kAccessible)
            *object = static_cast<IAccessible*>(this);
        else if (id == __uuidof(IOleWindow))
            *object = static_cast<IOleWindow*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = ::InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IOleWindow, by which WindowFromAccessibleObject finds the control.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override
    {
        if (!window) return E_POINTER;
        *window = Alive() ? window_ : nullptr;
        return Alive() ? S_OK : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // What this object answers itself.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!role) return E_POINTER;
        ::VariantInit(role);
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        if (!IsSelf(child)) return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_GRAPHIC;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (!name) return E_POINTER;
        *name = nullptr;
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        if (!IsSelf(child)) return E_INVALIDARG;
        try {
            std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window_)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(::GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
            if (text.empty()) return S_FALSE;  // no name
            return ToBstr(text, name);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_FAIL;
        }
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        if (!description) return E_POINTER;
        *description = nullptr;
        if (!Alive()) return CO_E_OBJNOTCONNECTED;
        if (!IsSelf(child)) return E_INVALIDARG;
        try {
            const std::wstring text = describe_(window_);
            if (text.empty()) return S_FALSE;  // no picture, nothing to describe
            return ToBstr(text, description);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_FAIL;
        }
    }

    // What the standard object answers.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return standard_->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return standard_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
    // A picture's name and value are not the screen reader's to change.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~PictureObject() { standard_->Release(); }

    // The control's window still exists: a window of the image controls'
    // class, not another one given the handle since.
    bool Alive() const { return ::IsWindow(window_) && ::GetClassWord(window_, GCW_ATOM) == classAtom_; }

    LONG references_ = 1;
    HWND window_;
    WORD classAtom_;
    IAccessible* standard_;
    PictureDescriber describe_;
};

// The object is marshalled (LresultFromObject), which needs the window's
// thread in a COM apartment. The program's windows all live on the one user
// interface thread, which the first request puts in a single-threaded one,
// as windows with accessible objects need; a thread already in one keeps it.
void JoinApartment()
{
    static const HRESULT joined = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)joined;
}

}  // namespace

LRESULT AnswerImageObjectRequest(HWND window, WPARAM wParam, LPARAM lParam, PictureDescriber describe)
{
    // The object's identifier is a DWORD; on 64-bit Windows lParam may carry
    // it sign-extended or not.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT))
        return ::DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    JoinApartment();
    IAccessible* standard = nullptr;
    if (FAILED(::CreateStdAccessibleObject(window, OBJID_CLIENT, kAccessible, reinterpret_cast<void**>(&standard))))
        return ::DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    auto* picture = new (std::nothrow) PictureObject(window, standard, describe);
    standard->Release();
    if (!picture) return ::DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    const LRESULT reference = ::LresultFromObject(kAccessible, wParam, static_cast<IAccessible*>(picture));
    picture->Release();  // the reference holds it now, or nothing does
    return reference;
}

void NotifyPictureChanged(HWND window)
{
    ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}
