// What a window that Windows would not create throws: the reason Windows
// gives, so that the box says what failed.
#pragma once

#include <windows.h>

// Throws, for a CreateWindowExW of `windowClass` that returned null: EOutOfMemory
// when Windows ran out of memory, else an Exception naming the class and the
// system's reason ("Cannot create a window of class KalvoshForm: ...").
[[noreturn]] void ThrowWindowNotCreated(const wchar_t* windowClass);
