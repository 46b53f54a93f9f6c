// Names of files on Windows: UTF-8 inside the program, UTF-16 full names with
// the \\?\ prefix at the system, and the rule that keeps device and pipe names
// from ever being opened. Defined in win32/FileNames.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-8 to UTF-16; nothing for bytes that are not UTF-8.
std::optional<std::wstring> Utf16(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// The full name against the current folder and drive, with every / turned
// into \ and every . and .. resolved; nothing when the system cannot say.
std::optional<std::wstring> FullName(const std::wstring& name);

// Whether `name`, as the user gave it or as a full name, names a device, a
// named pipe or a mailslot rather than a file on a disk: anything in the
// device namespace (\\.\..., \\?\ but for a drive or a share), a share named
// pipe or mailslot on any machine, or a last name that Windows takes for a
// device whatever folder it stands in (CON, PRN, AUX, NUL, COM1 to COM9, LPT1
// to LPT9, CONIN$, CONOUT$, with any extension: COM1.bmp is the serial port).
// Such names are refused before anything is opened: opening a pipe would
// connect to its server, opening a device may act on it.
bool IsDeviceName(std::wstring_view name);

// The name the system is given: the full name marked (\\?\) as one that it
// takes as it stands, which lifts the limit of 260 characters. Nothing for
// bytes that are not UTF-8 and for device and pipe names.
std::optional<std::wstring> SystemName(const std::string& fileName);
