// The access rights of files on Windows, as a save carries them from the old
// file to the new one: the security descriptor read from a handle, and the
// one test that decides whether the new file allows exactly what the old one
// did. Defined in win32/FileSecurity.cpp.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

// A security descriptor in one block (self-relative), as the system returns it.
using SecurityDescriptor = std::vector<std::uint8_t>;

// The owner, the group and the access list (DACL) of the file open as `file`
// (with READ_CONTROL); nothing when the system will not say.
std::optional<SecurityDescriptor> SecurityOf(HANDLE file);

// The access list of `descriptor` alone, with whether it is protected from
// what the folder passes on: for a file made by a user who may not give it the
// old file's owner. Points into `descriptor`, which must outlive it.
struct AccessListOnly {
    SECURITY_DESCRIPTOR descriptor{};
};
bool TakeAccessListOnly(const SecurityDescriptor& from, AccessListOnly& into);

// Whether `got` grants and denies exactly what `wanted` does: both without an
// access list (everyone may do everything), or both with the same entries in
// the same order, equally protected or not from inheriting the folder's.
// Owners and groups are not compared: a user who may not hand a file to
// another owner becomes its owner.
bool SameAccess(PSECURITY_DESCRIPTOR wanted, PSECURITY_DESCRIPTOR got);
