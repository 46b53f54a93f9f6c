// The compiled versions of the row functions, one per instruction set.
// FastRows.cpp runs the best version the processor supports; the tests run
// every one against the rules.
#pragma once

#include <cstdint>
#include <span>

#include "imaging/RowStores.h"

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

// Every compiled version, the portable one (the plain loops of PlainRows.h)
// first and the most capable last.
std::span<const RowKernels> CompiledRowKernels();

// The most capable version this processor supports.
const RowKernels& BestRowKernels();
