// Small BMP files written byte by byte for the tests that open images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/imaging/ImagingTest.h"

// A 24-bit uncompressed file; `rows` holds the pixels top row first.
void WriteBmp24(const std::string& path, const std::vector<std::vector<Bgr>>& rows);
// An 8-bit file with a grey palette; every pixel uses entry 0.
void WriteBmp8(const std::string& path, int width, int height);
void WriteBytes(const std::string& path, const std::string& bytes);

// A fresh path in the test's temporary directory.
std::string TempPath(const std::string& name);
