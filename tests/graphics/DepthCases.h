// Small files of every depth and encoding with the pixels they must decode to,
// shared by the reader, conversion and round-trip tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/graphics/BmpBuilder.h"

struct DepthCase {
    std::string name;
    BmpSpec spec;
    TPixelFormat format;
    std::vector<std::uint32_t> colours;  // top row first, 0xFFRRGGBB
};

std::vector<DepthCase> DepthCases();
DepthCase DepthCaseNamed(const std::string& name);

// The case names, for parameterised test names.
std::string DepthCaseName(const DepthCase& c);

// Test output names a case instead of dumping its bytes.
inline void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }
