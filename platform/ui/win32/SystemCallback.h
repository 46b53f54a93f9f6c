// The body of a callback that Windows calls from inside one of its own
// functions (EnumChildWindows, EnumResourceNamesW, EnumFontFamiliesExW...).
// No exception may unwind through the system's frames between the callback
// and the call that started it: what the body throws is kept, the
// enumeration told to stop, and the exception thrown again once the system's
// function has returned. The callback itself is marked CALLBACK, lambdas
// too: on 32-bit Windows the system calls it __stdcall, which pops its own
// arguments, not in C++'s own convention.
#pragma once

#include <windows.h>

#include <exception>

class TSystemCallback {
public:
    // Runs the body, which returns the callback's own result: nonzero to go
    // on. An exception stops the enumeration (zero) and is kept.
    template <class Body>
    BOOL Run(Body&& body) noexcept
    {
        try {
            return body();
        } catch (...) {
            failure_ = std::current_exception();
            return FALSE;
        }
    }

    // After the system's function: throws again what a body threw, if any.
    void RethrowFailure() const
    {
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    std::exception_ptr failure_;
};
