// The player's key bindings between the keyboard as pressed and the keys
// and buttons the game reads.
#include "platform/common/key_layer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace kitinput {
namespace {

// Checks the layer that turns the keys as pressed into the keys and mouse buttons the game reads.
// Made() brings a KeyLayer into a state through Set() and SetReplaying(); Keys() and Buttons()
// then read the same pressed keyboard, one giving key codes and the other mouse buttons. A replay
// suspends the table without losing it, while Reset() drops it.
constexpr int kJ = 0x24, kK = 0x25, kSpace = 0x39;

struct Keyboard {
  unsigned char keys[KIT_KEY_COUNT] = {};
  explicit Keyboard(std::initializer_list<int> held) {
    for (int k : held) keys[k] = 1;
  }
};

// The codes held in a table of KIT_KEY_COUNT keys.
std::vector<int> Held(const unsigned char* keys) {
  // The codes come out in ascending order, so expected lists must be written that way too: A (30)
  // before J (36), whatever order they were pressed in.
  std::vector<int> held;
  for (int k = 0; k < KIT_KEY_COUNT; ++k)
    if (keys[k]) held.push_back(k);
  return held;
}

// J is left, K holds the left button, space the right one and fires
// nothing, A is unbound; every other key is itself.
KitKeyBindings PlayersTable() {
  KitKeyBindings table;
  // A new table maps each key to nothing, so the keys that stay themselves have to be filled in
  // before the changes.
  for (int k = 0; k < KIT_KEY_COUNT; ++k) table.key[k] = static_cast<unsigned char>(k);
  table.key[kJ] = KIT_KEY_LEFT;
  table.key[KIT_KEY_A] = 0;
  // The key and the button are separate entries: without this 0, K would hold the mouse button and
  // still be read as K.
  table.key[kK] = 0;
  table.buttons[kK] = KIT_MOUSE_LEFT;
  table.key[kSpace] = 0;
  table.buttons[kSpace] = KIT_MOUSE_RIGHT;
  return table;
}

enum class Setup { None, Table, TableCleared, TableReplaying, TableReplayOver };

struct Case {
  const char* what;
  Setup setup;
  std::initializer_list<int> pressed;
  std::vector<int> read;
  int buttons;
};

// The table is set before the replay starts, so the last setup shows it coming back without a
// second Set().
KeyLayer Made(Setup setup) {
  KeyLayer layer;
  const KitKeyBindings table = PlayersTable();
  if (setup != Setup::None) layer.Set(&table);
  if (setup == Setup::TableCleared) layer.Set(nullptr);
  if (setup == Setup::TableReplaying || setup == Setup::TableReplayOver) layer.SetReplaying(true);
  if (setup == Setup::TableReplayOver) layer.SetReplaying(false);
  return layer;
}

TEST(KeyLayer, TurnsTheKeysAsPressedIntoTheKeysAndButtonsTheGameReads) {
  const Case cases[] = {
      {"no table: every key itself", Setup::None, {kJ, KIT_KEY_A, kK}, {KIT_KEY_A, kJ, kK}, 0},
      {"no table: nothing held", Setup::None, {}, {}, 0},
      {"J is read as left", Setup::Table, {kJ}, {KIT_KEY_LEFT}, 0},
      {"A unbound gives nothing", Setup::Table, {KIT_KEY_A}, {}, 0},
      {"an unchanged key is itself", Setup::Table, {KIT_KEY_W}, {KIT_KEY_W}, 0},
      {"J and the left arrow together", Setup::Table, {kJ, KIT_KEY_LEFT}, {KIT_KEY_LEFT}, 0},
      {"K holds the left button", Setup::Table, {kK}, {}, KIT_MOUSE_LEFT},
      {"K and space hold both buttons", Setup::Table, {kK, kSpace, kJ}, {KIT_KEY_LEFT},
       KIT_MOUSE_LEFT | KIT_MOUSE_RIGHT},
      {"the table taken away", Setup::TableCleared, {kJ, KIT_KEY_A, kK}, {KIT_KEY_A, kJ, kK}, 0},
      {"a demo replays unbound", Setup::TableReplaying, {kJ, KIT_KEY_A, kK},
       {KIT_KEY_A, kJ, kK}, 0},
      {"bound again once the demo is over", Setup::TableReplayOver, {kJ, KIT_KEY_A, kK},
       {KIT_KEY_LEFT}, KIT_MOUSE_LEFT},
  };
  for (const Case& c : cases) {
    const KeyLayer layer = Made(c.setup);
    const Keyboard keyboard(c.pressed);
    // Only what Keys() returns is read, not this buffer: with no table in force the result can be
    // the pressed keys themselves, and the buffer stays unfilled.
    unsigned char scratch[KIT_KEY_COUNT];
    EXPECT_EQ(Held(layer.Keys(keyboard.keys, scratch)), c.read) << c.what;
    EXPECT_EQ(layer.Buttons(keyboard.keys), c.buttons) << c.what;
  }
}

// An empty table differs from none: it still binds, and silences the whole keyboard instead of
// letting it through.
TEST(KeyLayer, AnEmptyTableMakesEveryKeyNothing) {
  KeyLayer layer;
  const KitKeyBindings empty;
  layer.Set(&empty);
  EXPECT_TRUE(layer.Binds());
  Keyboard keyboard({});
  for (unsigned char& k : keyboard.keys) k = 1;
  unsigned char scratch[KIT_KEY_COUNT];
  EXPECT_EQ(Held(layer.Keys(keyboard.keys, scratch)), std::vector<int>{});
  EXPECT_EQ(layer.Buttons(keyboard.keys), 0);
}

TEST(KeyLayer, KeepsItsOwnCopyOfTheTableAndResetsToNone) {
  KeyLayer layer;
  {
    KitKeyBindings table = PlayersTable();
    layer.Set(&table);
    table.key[kJ] = KIT_KEY_RIGHT;  // changed after it was handed over
  }
  const Keyboard keyboard({kJ});
  unsigned char scratch[KIT_KEY_COUNT];
  EXPECT_EQ(Held(layer.Keys(keyboard.keys, scratch)), std::vector<int>{KIT_KEY_LEFT});
  layer.SetReplaying(true);
  layer.Reset();
  EXPECT_FALSE(layer.Binds());
  // Compares the addresses, not the contents: after Reset() the caller's own array comes back,
  // uncopied.
  EXPECT_EQ(layer.Keys(keyboard.keys, scratch), keyboard.keys);  // read as they are
}

}  // namespace
}  // namespace kitinput
