// The picture table: every picture of the game, loaded from data/graph in
// one go on first use (the first START GAME) and kept for the whole run. A
// picture that failed to load has handle -1 and is simply invisible. The
// run prepares the pictures while the title shows (PreparePicture), so the
// load at START GAME only hands out their handles.
#pragma once

#include <cstddef>
#include <filesystem>

#include "services/singletons.h"

namespace pravonel {

class ImageTable {
 public:
  static ImageTable& Instance();
  static ImageTable*& InstanceSlot();
  static bool Exists() { return InstanceSlot() != nullptr; }

  int player02 = -1;
  int enemy01 = -1, enemy01b = -1, enemy01c = -1;
  int enemy02a = -1, enemy02b = -1, enemy02c = -1;
  int enemy03a = -1, enemy03b = -1, enemy03c = -1;
  int mirror = -1;
  int bullet00_1 = -1, bullet00_2 = -1, bullet00_3 = -1, bullet00_4 = -1, bullet00_5 = -1;
  int bullet01 = -1, bullet02 = -1, bullet03 = -1, bullet99 = -1;

 private:
  template <class T>
  friend T& LazyInstance(T*&);
  ImageTable();
};

// Loads `file` from `directory` below the start-up directory.
int LoadImageFrom(const std::filesystem::path& directory, const char* file);

// Makes the table's picture number `index` (in load order) ready for its
// load; a picture that cannot be is left for the load to name. False past
// the last one.
bool PreparePicture(std::size_t index);

}  // namespace pravonel
