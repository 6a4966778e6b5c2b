// The game's few colours as kit colour values, made once after the kit starts.
#pragma once

#include "services/singletons.h"

namespace pravonel {

class ColorTable {
 public:
  static ColorTable& Instance();
  static ColorTable*& InstanceSlot();
  static bool Exists() { return InstanceSlot() != nullptr; }

  int white = 0;      // title instructions, the game-clear message
  int red = 0;        // the hit counter
  int yellow = 0;     // button texts
  int lightBlue = 0;  // the title caption

 private:
  template <class T>
  friend T& LazyInstance(T*&);
  ColorTable();
};

// The queries read the table that start-up made; they never create it.
int GetWhite();
int GetRed();
int GetYellow();
int GetLightBlue();

}  // namespace pravonel
