// The AVX-512 version of the row functions (x86-64 only).
#pragma once

#include <cstdint>

#include "imaging/RowStores.h"

#if defined(__x86_64__)
// AVX-512 with the byte and word instructions and the byte permute (VBMI).
bool HasAvx512();

void GreyToneAvx512(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width,
                    RowStores stores);
void BinarisePreviewAvx512(const std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                           RowStores stores);
void BinariseCommitAvx512(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                          RowStores stores);
#endif
