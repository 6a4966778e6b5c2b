/*
 * Keeps the strings in a list ordered by use, with a hash index into it, so neither finding a
 * string nor moving it to the front walks the list. The index keys view the text inside the list
 * nodes, so an index entry has to go before its node does. A texture belongs to the cache from
 * Insert until it is replaced, evicted or cleared.
 */
#include "platform/sdl/text_cache.h"

#include <SDL.h>

#include <functional>

namespace kitsdl {

std::size_t TextCache::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::hash<std::string_view>()(key.text);
  hash ^= static_cast<std::size_t>(key.font) * 0x9E3779B97F4A7C15ull;
  hash ^= static_cast<std::size_t>(static_cast<unsigned>(key.colour)) * 0xC2B2AE3D27D4EB4Full;
  return hash;
}

const CachedText* TextCache::Find(std::string_view text, int font, int colour) {
  auto found = index_.find(Key{text, font, colour});
  if (found == index_.end()) return nullptr;
  order_.splice(order_.begin(), order_, found->second);  // relinks, no allocation
  return &found->second->entry;
}

const CachedText* TextCache::Insert(std::string_view text, int font, int colour,
                                    CachedText entry) {
  if (capacity_ == 0) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    return nullptr;
  }
  // Find has moved a hit to the front, so the front node is the one to overwrite and `existing`
  // points at its entry.
  if (const CachedText* existing = Find(text, font, colour)) {
    // Drawn again under the same key: the new texture replaces the old one.
    CachedText& slot = order_.front().entry;
    if (slot.texture && slot.texture != entry.texture) SDL_DestroyTexture(slot.texture);
    slot = entry;
    return existing;
  }
  while (order_.size() >= capacity_) EvictOldest();
  order_.push_front(Node{std::string(text), font, colour, entry});
  Node& node = order_.front();
  // The key views the node's own copy, not the caller's text.
  index_[Key{node.text, font, colour}] = order_.begin();
  return &node.entry;
}

void TextCache::EvictOldest() {
  Node& oldest = order_.back();
  index_.erase(Key{oldest.text, oldest.font, oldest.colour});
  if (oldest.entry.texture) SDL_DestroyTexture(oldest.entry.texture);
  order_.pop_back();
}

void TextCache::Clear() {
  index_.clear();
  for (Node& node : order_)
    if (node.entry.texture) SDL_DestroyTexture(node.entry.texture);
  order_.clear();
}

}  // namespace kitsdl
