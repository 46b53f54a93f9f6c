// What every event handler's failure ends in, the same on every back end: the
// error box with the failure's message, and no exception beyond it.
#include "platform/ui/ExceptionBoundary.h"

#include <new>

#include "platform/graphics/Exceptions.h"
#include "platform/ui/Dialogs.h"

void HandleException() noexcept
{
    try {
        try {
            throw;
        } catch (const Exception& exception) {
            ShowErrorBox(exception.Message());
        } catch (const std::bad_alloc&) {
            ShowErrorBox(EOutOfMemory().Message());
        } catch (...) {
            ShowErrorBox("An unexpected error occurred");
        }
    } catch (...) {
        // Showing the box failed too; the run goes on without it.
    }
}
