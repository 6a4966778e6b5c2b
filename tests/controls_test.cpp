// The controls on their own: binding with swaps, the kit's key table, the
// settings file's texts and a hand-edited file's clashes.
#include "services/controls.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "services/key_names.h"

namespace pravonel::controls {
namespace {

constexpr int kJ = 0x24, kL = 0x26;

TEST(Controls, TheDefaultsAreTheKeysTheGameAlwaysRead) {
  const Controls defaults = Controls::Defaults();
  EXPECT_TRUE(Sound(defaults));
  const KitKeyBindings table = KeyTable(defaults);
  for (const int code : std::initializer_list<int>{KIT_KEY_UP, KIT_KEY_DOWN, KIT_KEY_LEFT, KIT_KEY_RIGHT, KIT_KEY_W, KIT_KEY_A,
                         KIT_KEY_S, KIT_KEY_D, KIT_KEY_ESCAPE, KIT_KEY_M, KIT_KEY_ENTER, kJ}) {
    EXPECT_EQ(table.key[code], code) << code;
    EXPECT_EQ(table.buttons[code], 0) << code;
  }
  EXPECT_EQ(table.buttons[KIT_KEY_LEFT_SHIFT], KIT_MOUSE_RIGHT) << "moves slowly";
  EXPECT_EQ(table.buttons[KIT_KEY_Z], KIT_MOUSE_LEFT) << "places a mirror";
  EXPECT_EQ(table.key[KIT_KEY_Z], 0);
}

TEST(Controls, AKeyTakenFromAnotherActionSwapsWithIt) {
  Controls c = Controls::Defaults();
  // J is free: it simply takes the place, and Left is no longer bound.
  ASSERT_TRUE(BindKey(c, Action::kMoveLeft, 0, kJ));
  EXPECT_EQ(c.Key(Action::kMoveLeft, 0), kJ);
  EXPECT_EQ(c.ActionOfKey(KIT_KEY_LEFT), std::nullopt);
  // W belongs to moving up: it swaps with moving left's second key, A.
  ASSERT_TRUE(BindKey(c, Action::kMoveLeft, 1, KIT_KEY_W));
  EXPECT_EQ(c.Key(Action::kMoveLeft, 1), KIT_KEY_W);
  EXPECT_EQ(c.Key(Action::kMoveUp, 1), KIT_KEY_A);
  EXPECT_TRUE(Sound(c));

  const KitKeyBindings table = KeyTable(c);
  EXPECT_EQ(table.key[kJ], KIT_KEY_LEFT) << "the first column gives the arrow";
  EXPECT_EQ(table.key[KIT_KEY_W], KIT_KEY_A) << "the second gives the letter";
  EXPECT_EQ(table.key[KIT_KEY_A], KIT_KEY_W);
  EXPECT_EQ(table.key[KIT_KEY_LEFT], 0) << "an unbound movement key does nothing";
}

TEST(Controls, NoActionIsEverLeftWithoutAKey) {
  Controls c = Controls::Defaults();
  // Pause has only Escape. Taking it into moving slowly's empty second
  // column would leave pause with nothing: refused.
  EXPECT_FALSE(BindKey(c, Action::kMoveSlowly, 1, KIT_KEY_ESCAPE));
  EXPECT_EQ(c, Controls::Defaults());
  // Into a filled column it swaps, and pause gets Left Shift.
  ASSERT_TRUE(BindKey(c, Action::kMoveSlowly, 0, KIT_KEY_ESCAPE));
  EXPECT_EQ(c.Key(Action::kPause, 0), KIT_KEY_LEFT_SHIFT);
  EXPECT_TRUE(Sound(c));
  // Keys the game keeps, and codes that name no key, are never bound.
  EXPECT_FALSE(BindKey(c, Action::kMoveUp, 0, KIT_KEY_F11));
  EXPECT_FALSE(BindKey(c, Action::kMoveUp, 0, 0));
  EXPECT_FALSE(BindKey(c, Action::kMoveUp, 0, 0xA0));  // the mute media key
  EXPECT_FALSE(BindKey(c, Action::kMoveUp, 0, c.Key(Action::kMoveUp, 0))) << "already there";
}

TEST(Controls, APadButtonSwapsToo) {
  Controls c = Controls::Defaults();
  ASSERT_TRUE(BindPadButton(c, Action::kPlaceMirror, KIT_PAD_LEFT_SHOULDER));
  EXPECT_EQ(c.PadButton(Action::kPlaceMirror), unsigned{KIT_PAD_LEFT_SHOULDER});
  EXPECT_EQ(c.PadButton(Action::kMoveSlowly), unsigned{KIT_PAD_RIGHT_SHOULDER});
  ASSERT_TRUE(BindPadButton(c, Action::kPlaceMirror, KIT_PAD_A));
  EXPECT_EQ(c.PadButton(Action::kPlaceMirror), unsigned{KIT_PAD_A});
  EXPECT_FALSE(BindPadButton(c, Action::kPause, KIT_PAD_GUIDE)) << "the system's";
  EXPECT_TRUE(Sound(c));
}

TEST(Controls, TheSettingsTextsReadBackAndBadOnesAreRefused) {
  const Controls defaults = Controls::Defaults();
  EXPECT_EQ(KeysText(defaults, Action::kMoveUp), "Up, W");
  EXPECT_EQ(KeysText(defaults, Action::kMoveSlowly), "LeftShift");
  for (const ActionInfo& info : kActions) {
    const auto back = KeysOfText(KeysText(defaults, info.action));
    ASSERT_TRUE(back.has_value()) << info.settingName;
    EXPECT_EQ(*back, defaults.keys[Controls::Index(info.action)]) << info.settingName;
    EXPECT_EQ(PadButtonOfName(PadButtonName(defaults.PadButton(info.action))),
              defaults.PadButton(info.action));
  }
  struct Case {
    const char* text;
    bool good;
  } cases[] = {
      {"J", true},           {" J ,  L ", true}, {"Keypad8, Space", true},
      {"", false},           {"Foo", false},     {"J, L, K", false},
      {"J, J", false},       {"F11", false},     {"j", false},
      {"J,", false},         {",", false},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOfText(c.text).has_value(), c.good) << c.text;
  EXPECT_EQ((*KeysOfText(" J ,  L "))[1], kL);
  EXPECT_EQ(PadButtonOfName("Guide"), std::nullopt);
  for (int code = 1; code < KIT_KEY_COUNT; ++code) {
    if (const char* name = keys::NameOfCode(code)) {
      EXPECT_EQ(keys::CodeOfName(name), code) << name;
    }
  }
}

TEST(Controls, AHandEditedClashFallsBackToTheDefaults) {
  Controls read = Controls::Defaults();
  read.keys[Controls::Index(Action::kMoveLeft)] = {kJ, kNoKey};
  read.keys[Controls::Index(Action::kPause)] = {kJ, kNoKey};  // J twice
  read.padButtons[Controls::Index(Action::kPause)] = KIT_PAD_RIGHT_SHOULDER;  // the mirror's
  std::string fellBack;
  const Controls settled = Settle(read, &fellBack);
  EXPECT_EQ(fellBack, "pause");
  EXPECT_EQ(settled.Key(Action::kMoveLeft, 0), kJ) << "the earlier action keeps it";
  EXPECT_EQ(settled.keys[Controls::Index(Action::kPause)], Info(Action::kPause).defaultKeys);
  EXPECT_TRUE(Sound(settled));

  // A clash the defaults cannot mend: Escape taken by moving up, so pause's
  // default clashes too.
  read = Controls::Defaults();
  read.keys[Controls::Index(Action::kMoveUp)] = {KIT_KEY_ESCAPE, kNoKey};
  fellBack.clear();
  const Controls all = Settle(read, &fellBack);
  EXPECT_EQ(fellBack, "every control");
  EXPECT_EQ(all, Controls::Defaults());
}

}  // namespace
}  // namespace pravonel::controls
