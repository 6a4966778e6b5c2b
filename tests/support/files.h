// Files and folders of the tests' own, under GoogleTest's temporary folder
// (inside the private home every test program gets).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pravonel::testing {

// A place of that name with nothing in it.
inline std::filesystem::path FreshPath(const std::string& name) {
  const std::filesystem::path place = std::filesystem::path(::testing::TempDir()) / name;
  std::filesystem::remove_all(place);
  return place;
}

// An empty folder of that name.
inline std::filesystem::path FreshDir(const std::string& name) {
  const std::filesystem::path dir = FreshPath(name);
  std::filesystem::create_directories(dir);
  return dir;
}

// A file's bytes, "" when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace pravonel::testing
