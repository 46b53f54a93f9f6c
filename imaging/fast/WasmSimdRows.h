// The WebAssembly SIMD128 version of the row functions (the web edition only).
#pragma once

#include <cstdint>

#include "imaging/RowStores.h"

#if defined(__EMSCRIPTEN__)
void GreyToneWasmSimd(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width,
                      RowStores stores);
void BinarisePreviewWasmSimd(const std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                             RowStores stores);
void BinariseCommitWasmSimd(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                            RowStores stores);
#endif
