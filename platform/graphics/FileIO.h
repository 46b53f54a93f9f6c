// The layer's only use of the file system: reading a file, replacing a file
// without ever leaving it half written, and the absolute form of a name. Each
// system has its own version: posix/FileIO.cpp and posix/ReplaceFile.cpp (with
// the files only saving uses there: SaveTarget.cpp, NewFileBeside.cpp), and
// win32/FileIO.cpp and win32/ReplaceFile.cpp (with FileNames.cpp,
// FolderFiles.cpp and FileSecurity.cpp); their callers are the same on both,
// and InputFile.cpp holds what reading does alike on both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/graphics/PixelStorage.h"
#if defined(_WIN32)
#include "platform/graphics/win32/FileHandle.h"
#else
#include "platform/graphics/posix/FileDescriptor.h"
#endif

// A piece of memory that bytes of a file are written from, or read into. The
// pieces of one call follow each other in the file.
using PieceToWrite = std::span<const std::uint8_t>;
using PieceToFill = std::span<std::uint8_t>;

// How many pieces the reader and the writer hand over at a time: 16 KiB of
// them, little memory, and plenty for each system call that moves them.
inline constexpr std::size_t kPiecesPerBatch = 1024;

// The name as messages show it: absolute, against the current folder.
std::string AbsolutePath(const std::string& fileName);

struct FileContents {
    PixelStorage bytes;  // allocated as pixels are (large blocks on 2 MB pages on Linux): filled at once
    std::size_t size = 0;
    std::span<const std::uint8_t> Span() const { return {bytes.get(), size}; }
};

// Each system's own handle of an open file: a descriptor on POSIX systems, a
// HANDLE on Windows.
#if defined(_WIN32)
using OpenFileHandle = FileHandle;
#else
using OpenFileHandle = FileDescriptor;
#endif

// A regular file open for reading, of which at most `maxBytes` bytes are read.
// Every failure raises EFOpenError with `displayName`.
class InputFile {
public:
    InputFile(const std::string& fileName, const std::string& displayName, std::size_t maxBytes);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The size when opened, cut at `maxBytes`.
    std::size_t Size() const { return size_; }

    // The first `bytes` bytes; fewer if the file has shrunk meanwhile.
    // Raises EOutOfMemory too.
    FileContents ReadStart(std::size_t bytes);

    // Fills the pieces in order from `offset` on, stopping early only at the
    // end of the file; returns the number of bytes read. Empty pieces are
    // passed over. Linux fills many pieces in one system call; Windows, which
    // has no such call for ordinary files, reads small ones into one block.
    std::size_t ReadAt(std::size_t offset, std::span<const PieceToFill> pieces);

private:
    OpenFileHandle file_;
    std::size_t size_ = 0;
    std::string displayName_;
};

// The pieces of a file in order, a batch per call; an empty batch ends the
// file. A batch stays valid until the next call.
using PieceSource = std::function<std::span<const PieceToWrite>()>;

// Saves the pieces from `next` as the file, `fileSize` bytes in all. When
// `linkOrFile` is a symbolic link, the file is the one its chain of links ends at, created
// if missing (Windows refuses a link to a missing file), and the links stay
// as they are. Only a regular file or a new
// name is saved to. Where the folder lets this user replace the file, the new
// file is written apart and takes the old one's place only once complete, so
// that the name always holds either the old file or the new one, and never
// shows more of the new file to others than the old one did. Where it does
// not, but the file itself may be written, the file is written in place once
// the new size has been reserved (on Linux; Windows refuses such a file). On
// failure nothing new is left behind, and EFCreateError (cannot create) or
// EWriteError (a write failed part-way: full disk, file size limit) is raised,
// naming `displayName`. A file replaced by a new one is left as it was; one
// written in place is left as it was only when the reservation is refused,
// and part written when a write fails after it.
void ReplaceFile(const std::string& linkOrFile, const std::string& displayName, std::size_t fileSize,
                 const PieceSource& next);
