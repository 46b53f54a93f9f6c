// The access rights of files on Windows (FileSecurity.h): reading a file's
// security descriptor and comparing two access lists entry by entry.
#include "platform/graphics/win32/FileSecurity.h"

#include <cstring>

namespace {

// Reads a file's access rights, repacks them for a new file and compares the two. SecurityOf
// copies the descriptor out of a handle, TakeAccessListOnly builds a second one from that copy
// with the access list alone, and SameAccess judges whether two descriptors allow the same. The
// last two read through AccessListOf, whose list pointer leads into the descriptor it was given,
// so that block must stay in place while the result is used.
constexpr SECURITY_INFORMATION kOwnerGroupAndAccess =
    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;

struct AccessList {
    bool present = false;
    bool isProtected = false;
    PACL list = nullptr;  // none with `present`: everyone may do everything
};

std::optional<AccessList> AccessListOf(PSECURITY_DESCRIPTOR descriptor)
{
    AccessList access;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!::GetSecurityDescriptorDacl(descriptor, &present, &access.list, &defaulted) ||
        !::GetSecurityDescriptorControl(descriptor, &control, &revision))
        return std::nullopt;
    access.present = present;
    access.isProtected = (control & SE_DACL_PROTECTED) != 0;
    return access;
}

}  // namespace

std::optional<SecurityDescriptor> SecurityOf(HANDLE file)
{
    // The first call has no room and is meant to fail, leaving the size in `needed`; a size still
    // zero means that the descriptor cannot be read.
    DWORD needed = 0;
    ::GetKernelObjectSecurity(file, kOwnerGroupAndAccess, nullptr, 0, &needed);
    if (needed == 0)
        return std::nullopt;
    SecurityDescriptor descriptor(needed);
    if (!::GetKernelObjectSecurity(file, kOwnerGroupAndAccess, descriptor.data(), needed, &needed))
        return std::nullopt;
    return descriptor;
}

bool TakeAccessListOnly(const SecurityDescriptor& from, AccessListOnly& into)
{
    const auto source = const_cast<std::uint8_t*>(from.data());
    const std::optional<AccessList> access = AccessListOf(source);
    // The order matters: the descriptor must be initialized before anything is set in it. In the
    // last call the first flag is the mask and the second the value, so an unprotected list clears
    // the bit.
    return access && ::InitializeSecurityDescriptor(&into.descriptor, SECURITY_DESCRIPTOR_REVISION) &&
           ::SetSecurityDescriptorDacl(&into.descriptor, access->present, access->list, FALSE) &&
           ::SetSecurityDescriptorControl(&into.descriptor, SE_DACL_PROTECTED,
                                          access->isProtected ? SE_DACL_PROTECTED : 0);
}

bool SameAccess(PSECURITY_DESCRIPTOR wanted, PSECURITY_DESCRIPTOR got)
{
    const std::optional<AccessList> a = AccessListOf(wanted);
    const std::optional<AccessList> b = AccessListOf(got);
    if (!a || !b)
        return false;
    // An absent list and a null one both let everyone in, so they count as equal. A list with no
    // entries is different: it lets nobody in, and goes on to the comparison below.
    const bool aGrantsAll = !a->present || !a->list;
    const bool bGrantsAll = !b->present || !b->list;
    if (aGrantsAll || bGrantsAll)
        return aGrantsAll == bGrantsAll;
    if (a->isProtected != b->isProtected || a->list->AceCount != b->list->AceCount)
        return false;
    for (DWORD index = 0; index < a->list->AceCount; ++index) {
        void* first = nullptr;
        void* second = nullptr;
        if (!::GetAce(a->list, index, &first) || !::GetAce(b->list, index, &second))
            return false;
        // Sizes are compared first so that memcmp stays within both entries.
        const auto size = static_cast<const ACE_HEADER*>(first)->AceSize;
        if (size != static_cast<const ACE_HEADER*>(second)->AceSize || std::memcmp(first, second, size) != 0)
            return false;
    }
    return true;
}
