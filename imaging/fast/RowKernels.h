// The compiled versions of the row functions, one per instruction set, and
// how a version writes its target. FastRows.cpp runs the best version the
// processor supports; the tests run every one against the rules.
#pragma once

#include <cstdint>
#include <span>

// How a row function writes its target pixels. Cached leaves them in the
// cache for whoever reads them next; Streamed writes whole cache lines
// straight to memory, which spares reading each line in first but leaves
// nothing cached.
enum class RowStores { Cached, Streamed };

struct RowKernels {
    const char* name;
    bool (*supported)();
    void (*greyTone)(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width,
                     RowStores stores);
    void (*binarisePreview)(const std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                            RowStores stores);
    void (*binariseCommit)(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                           RowStores stores);
};

// Every compiled version, the portable one (the rules as written) first and
// the most capable last.
std::span<const RowKernels> CompiledRowKernels();

// The most capable version this processor supports.
const RowKernels& BestRowKernels();
