// The text cache's bookkeeping, with no textures behind the entries.
#include "platform/sdl/text_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exercises lookup, eviction, replacement and clearing by giving each entry its own width, so the
// width tells which entry came back. Find returns a pointer to the entry, or null on a miss. The
// capacity given to the constructor limits how many entries stay.
kitsdl::CachedText Sized(int width) { return {nullptr, width, 10}; }

TEST(TextCache, FindsByTextFontAndColour) {
  kitsdl::TextCache cache(8);
  cache.Insert("Start", 1, 0xFFFFFF, Sized(50));
  // Stops the test on a miss, because the next line dereferences the result.
  ASSERT_NE(cache.Find("Start", 1, 0xFFFFFF), nullptr);
  EXPECT_EQ(cache.Find("Start", 1, 0xFFFFFF)->width, 50);
  EXPECT_EQ(cache.Find("Start", 2, 0xFFFFFF), nullptr);
  EXPECT_EQ(cache.Find("Start", 1, 0xFF0000), nullptr);
  EXPECT_EQ(cache.Find("Star", 1, 0xFFFFFF), nullptr);
}

TEST(TextCache, EvictsTheLeastRecentlyDrawn) {
  kitsdl::TextCache cache(3);
  cache.Insert("a", 0, 0, Sized(1));
  cache.Insert("b", 0, 0, Sized(2));
  cache.Insert("c", 0, 0, Sized(3));
  ASSERT_NE(cache.Find("a", 0, 0), nullptr);  // "b" is now the oldest
  // The cache is full at three, so this insert must drop one. Looking up "a" counted as a use,
  // which leaves the order b, c, a.
  cache.Insert("d", 0, 0, Sized(4));
  EXPECT_EQ(cache.Size(), 3u);
  EXPECT_EQ(cache.Find("b", 0, 0), nullptr);
  EXPECT_NE(cache.Find("a", 0, 0), nullptr);
  EXPECT_NE(cache.Find("c", 0, 0), nullptr);
  EXPECT_NE(cache.Find("d", 0, 0), nullptr);
}

TEST(TextCache, InsertingAgainReplaces) {
  kitsdl::TextCache cache(3);
  cache.Insert("a", 0, 0, Sized(1));
  // Same text, font and colour, so the entry is overwritten: the size stays 1 and the width
  // becomes 7.
  cache.Insert("a", 0, 0, Sized(7));
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.Find("a", 0, 0)->width, 7);
}

TEST(TextCache, LongStringsAndClear) {
  kitsdl::TextCache cache(4);
  const std::string longText(500, 'x');
  cache.Insert(longText, 0, 0, Sized(9));
  // A separately built string with equal characters must hit, so keys match by content.
  EXPECT_NE(cache.Find(std::string(500, 'x'), 0, 0), nullptr);
  cache.Clear();
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(cache.Find(longText, 0, 0), nullptr);
}

}  // namespace
