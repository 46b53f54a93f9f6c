// A cursor over the bytes of a BMP file that reads little-endian fields and
// turns any read past the end into BmpFailure::Truncated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/graphics/BmpFailure.h"
#include "platform/graphics/ByteOrder.h"

// Each read checks the bytes left through Require before it moves the cursor, so a read that
// throws leaves the position where it was.
class BmpByteReader {
public:
    explicit BmpByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Position() const { return position_; }
    // Cannot wrap below zero, since position_ advances only by counts that Require has let
    // through.
    std::size_t Remaining() const { return bytes_.size() - position_; }

    std::uint8_t U8()
    {
        Require(1);
        return bytes_[position_++];
    }
    std::uint16_t U16()
    {
        Require(2);
        const auto value = static_cast<std::uint16_t>(LoadLittleEndian16(bytes_.data() + position_));
        position_ += 2;
        return value;
    }
    std::uint32_t U32()
    {
        Require(4);
        const std::uint32_t value = LoadLittleEndian32(bytes_.data() + position_);
        position_ += 4;
        return value;
    }
    // The same four bytes taken as two's complement: 0xFFFFFFFF gives -1.
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    // The result is a view into the caller's bytes, not a copy, so it is valid only while they
    // are.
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

private:
    void Require(std::size_t count) const
    {
        // Comparing with the remainder avoids position_ + count, which could overflow for a huge
        // count. With 10 bytes and position 8, U32 finds 2 < 4 and throws.
        if (Remaining() < count)
            throw EBmpDecodeError(BmpFailure::Truncated);
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};
