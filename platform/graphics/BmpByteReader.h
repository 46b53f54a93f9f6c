// A cursor over the bytes of a BMP file that reads little-endian fields and
// turns any read past the end into BmpFailure::Truncated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/graphics/BmpReader.h"

class BmpByteReader {
public:
    explicit BmpByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }

    std::uint8_t U8()
    {
        Require(1);
        return bytes_[position_++];
    }
    std::uint16_t U16()
    {
        Require(2);
        const std::uint16_t value = static_cast<std::uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
        position_ += 2;
        return value;
    }
    std::uint32_t U32()
    {
        Require(4);
        const std::uint32_t value = bytes_[position_] | (std::uint32_t{bytes_[position_ + 1]} << 8) |
                                    (std::uint32_t{bytes_[position_ + 2]} << 16) |
                                    (std::uint32_t{bytes_[position_ + 3]} << 24);
        position_ += 4;
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    std::span<const std::uint8_t> Take(std::size_t count)
    {
        Require(count);
        const auto taken = bytes_.subspan(position_, count);
        position_ += count;
        return taken;
    }
    void Skip(std::size_t count)
    {
        Require(count);
        position_ += count;
    }
    void Seek(std::size_t position)
    {
        if (position > bytes_.size())
            throw EBmpDecodeError(BmpFailure::Truncated);
        position_ = position;
    }

private:
    void Require(std::size_t count) const
    {
        if (Remaining() < count)
            throw EBmpDecodeError(BmpFailure::Truncated);
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};
