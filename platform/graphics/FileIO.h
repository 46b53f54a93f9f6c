// Reading a whole file, and replacing a file without ever leaving it half written.
#pragma once

#include <sys/uio.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

struct FileContents {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    std::span<const std::uint8_t> Span() const { return {bytes.get(), size}; }
};

// The first `maxBytes` bytes of a regular file (all of a smaller one).
// Raises EFOpenError with `displayName` when the file cannot be opened or read.
FileContents ReadWholeFile(const std::string& fileName, const std::string& displayName, std::size_t maxBytes);

// The byte ranges of a file in order, a batch per call; an empty batch ends
// the file. A batch stays valid until the next call.
using RangeSource = std::function<std::span<const iovec>()>;

// Writes the ranges from `next` to a new file beside `fileName` and renames it
// over `fileName`. On failure the new file is removed, an existing `fileName`
// is left as it was, and EFCreateError (cannot create) or EWriteError (a write
// failed part-way: full disk, file size limit) is raised, naming `displayName`.
void ReplaceFile(const std::string& fileName, const std::string& displayName, const RangeSource& next);
