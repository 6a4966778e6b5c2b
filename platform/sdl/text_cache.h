// Rendered strings kept as textures, so a line drawn every frame is
// rasterised once. Keyed by (text, font handle, colour) and bounded: the
// least recently drawn string goes first when the cache is full.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct SDL_Texture SDL_Texture;

namespace kitsdl {

struct CachedText {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  int left = 0, top = 0;  // where the texture lies in the rendered line
};

class TextCache {
 public:
  explicit TextCache(std::size_t capacity) : capacity_(capacity) {}
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The entry for the string, now the most recently used; nullptr if absent.
  // A hit allocates nothing.
  const CachedText* Find(std::string_view text, int font, int colour);
  // Takes ownership of the texture, evicting the oldest entry when full.
  const CachedText* Insert(std::string_view text, int font, int colour, CachedText entry);
  // Destroys every texture (the renderer must still be alive).
  void Clear();
  std::size_t Size() const { return order_.size(); }

 private:
  struct Key {
    std::string_view text;  // views the text held by the node in `order_`
    int font;
    int colour;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Node {
    std::string text;
    int font;
    int colour;
    CachedText entry;
  };
  using Order = std::list<Node>;  // most recently used first

  void EvictOldest();

  std::size_t capacity_;
  Order order_;
  std::unordered_map<Key, Order::iterator, KeyHash> index_;
};

}  // namespace kitsdl
