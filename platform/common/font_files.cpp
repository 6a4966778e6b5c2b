/*
 * Reads each font file into memory at most once and hands SDL_ttf a reader over those bytes, so
 * the sizes of one font share a single copy. After Clear the next open reads the file again.
 */
#include "platform/common/font_files.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace kitfonts {

const std::vector<unsigned char>* FontFiles::Held(const std::string& path) {
  auto found = held_.find(path);
  if (found != held_.end()) return found->second.get();
  // Made null before any check, so each early return below leaves the path marked as not held.
  std::unique_ptr<std::vector<unsigned char>>& entry = held_[path];
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size > kMostHeldBytes) return nullptr;
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  auto bytes = std::make_unique<std::vector<unsigned char>>(static_cast<std::size_t>(size));
  const std::size_t read = SDL_RWread(file, bytes->data(), 1, bytes->size());
  SDL_RWclose(file);
  if (read != bytes->size()) return nullptr;  // changed as it was read: opened by path
  entry = std::move(bytes);
  return entry.get();
}

TTF_Font* FontFiles::Open(const std::string& path, int size, int index) {
  const std::vector<unsigned char>* bytes = Held(path);
  if (!bytes) return TTF_OpenFontIndex(path.c_str(), size, index);
  // The int cast cannot overflow, since Held keeps at most kMostHeldBytes, 8 MiB.
  SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (!memory) return nullptr;
  return TTF_OpenFontIndexRW(memory, 1, size, index);  // 1: the font closes the reader
}

}  // namespace kitfonts
