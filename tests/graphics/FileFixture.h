// A fresh folder for each test that reads or writes files, removed after it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/graphics/BmpBuilder.h"
#include "platform/graphics/Exceptions.h"

class BmpFiles : public testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
            const auto candidate = std::filesystem::temp_directory_path() /
                                   ("kalvosh-graphics-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate))
                dir_ = candidate;
        }
        ASSERT_FALSE(dir_.empty());
    }
    // Folders a test made read-only are opened again first, so that their
    // entries can go.
    void TearDown() override
    {
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_))
            if (std::filesystem::is_directory(entry.symlink_status()))
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir_);
    }

    // With the system's own separators, as the messages name files.
    std::string PathOf(const std::string& name) const { return (dir_ / name).make_preferred().string(); }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        WriteFileBytes(PathOf(name), bytes);
    }
    std::vector<std::uint8_t> Read(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Everything in the folder except the named entries: left-over temporary files.
    std::vector<std::string> Others(std::initializer_list<std::string> expected) const
    {
        std::vector<std::string> others;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (std::find(expected.begin(), expected.end(), entry.path().filename().string()) == expected.end())
                others.push_back(entry.path().filename().string());
        return others;
    }

    std::filesystem::path dir_;
};

// The message of the exception of type E that `action` raises, or "(no exception)".
template <class E>
std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    }
    return "(no exception)";
}
