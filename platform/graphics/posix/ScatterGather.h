// Pieces of memory as the system's scatter-gather calls (readv, writev) take
// them, shared by reading and saving files.
#pragma once

#include <sys/uio.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The pieces as the system's scatter-gather calls take them. A piece to write
// is only read, though iovec has no const form.
template <class Piece>
void ToIovecs(std::span<const Piece> pieces, std::vector<iovec>& vectors)
{
    vectors.resize(pieces.size());
    std::transform(pieces.begin(), pieces.end(), vectors.begin(), [](const Piece& piece) {
        return iovec{const_cast<std::uint8_t*>(piece.data()), piece.size()};
    });
}

// Drops the pieces, or the parts of them, that a transfer of `bytes` bytes
// has taken from `pending[first]` on.
inline void Consume(std::vector<iovec>& pending, std::size_t& first, std::size_t bytes)
{
    while (first < pending.size() && bytes >= pending[first].iov_len)
        bytes -= pending[first++].iov_len;
    if (bytes > 0) {
        pending[first].iov_base = static_cast<std::uint8_t*>(pending[first].iov_base) + bytes;
        pending[first].iov_len -= bytes;
    }
}
