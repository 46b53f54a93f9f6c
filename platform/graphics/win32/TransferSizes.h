// How much the Windows seam moves per system call, for reading (FileIO.cpp)
// and for saving (ReplaceFile.cpp) alike.
#pragma once

#include <cstddef>

// One ReadFile or WriteFile moves at most this much: the system's counts are
// 32 bits.
inline constexpr std::size_t kMostBytesPerCall = std::size_t{1} << 30;

// Pieces smaller than this are gathered into one block and moved with one
// system call: Windows has no scatter-gather calls for ordinary files, and a
// call per row of a narrow picture would cost far more than copying.
inline constexpr std::size_t kGatheredBelow = std::size_t{64} << 10;
inline constexpr std::size_t kGatherBlock = std::size_t{1} << 20;
