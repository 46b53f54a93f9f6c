// What reading a file does the same way on every system, over the calls of
// FileIO.cpp.
#include "platform/graphics/FileIO.h"

FileContents InputFile::ReadStart(std::size_t bytes)
{
    FileContents contents;
    contents.bytes = AllocatePixels(static_cast<std::int64_t>(bytes));
    const PieceToFill whole(contents.bytes.get(), bytes);
    contents.size = ReadAt(0, std::span(&whole, 1));
    return contents;
}
