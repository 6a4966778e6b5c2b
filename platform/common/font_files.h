// Font files read whole once and opened from memory. FreeType reads a face
// in many small pieces as it opens it and loads its glyphs, and the game
// opens its font once for each size; in the browser every piece was a call
// out to the page's file system (bench/README.md: the first title frame).
// A file larger than kMostHeldBytes (a system's fallback collection can be
// tens of megabytes) is opened by path instead.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace kitfonts {

class FontFiles {
 public:
  // Face `index` of the file at `size` points, or nullptr. The font reads
  // the held bytes: it must be closed before Clear.
  TTF_Font* Open(const std::string& path, int size, int index);
  // Every file's bytes let go (their fonts closed first).
  void Clear() { held_.clear(); }

  static constexpr std::size_t kMostHeldBytes = 8u << 20;

 private:
  // The file's bytes, read on first use; nullptr when it is too large or
  // cannot be read whole (then it is opened by path).
  const std::vector<unsigned char>* Held(const std::string& path);

  // A file that is not held is remembered as such (a null entry), so it is
  // looked at once.
  std::map<std::string, std::unique_ptr<std::vector<unsigned char>>> held_;
};

}  // namespace kitfonts
