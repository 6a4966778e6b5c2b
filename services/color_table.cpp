/*
 * Holds four colour values, computed through KitColor when the table is constructed, and hands
 * them out through free functions. These look at the slot directly and not through Instance(), so
 * they return 0 while the slot is empty.
 */
#include "services/color_table.h"

#include "platform/kit.h"

namespace pravonel {

ColorTable*& ColorTable::InstanceSlot() {
  static ColorTable* slot = nullptr;
  return slot;
}

ColorTable& ColorTable::Instance() { return LazyInstance(InstanceSlot()); }

ColorTable::ColorTable()
    : white(KitColor(250, 250, 250)),
      red(KitColor(250, 100, 100)),
      yellow(KitColor(250, 250, 100)),
      lightBlue(KitColor(54, 151, 239)) {}

namespace {
const ColorTable* Table() { return ColorTable::InstanceSlot(); }
}  // namespace

// Before start-up made the table there is nothing to colour; answer black.
int GetWhite() { return Table() ? Table()->white : 0; }
int GetRed() { return Table() ? Table()->red : 0; }
int GetYellow() { return Table() ? Table()->yellow : 0; }
int GetLightBlue() { return Table() ? Table()->lightBlue : 0; }

}  // namespace pravonel
