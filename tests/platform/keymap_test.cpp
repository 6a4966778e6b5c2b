// The SDL scancode numbers below are USB HID usages, which SDL keeps stable;
// the codes are the classic keyboard scan codes the game reads.
#include "platform/common/keymap.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

struct KeyCase {
  const char* name;
  int scancode;
  int code;
};

const KeyCase kGameKeys[] = {
    {"Escape", 41, 1},  {"W", 26, 17},      {"A", 4, 30},
    {"S", 22, 31},      {"D", 7, 32},       {"Up", 82, 200},
    {"Left", 80, 203},  {"Right", 79, 205}, {"Down", 81, 208},
};

const KeyCase kOtherKeys[] = {
    {"Return", 40, 28},     {"Space", 44, 57},     {"Tab", 43, 15},
    {"Backspace", 42, 14},  {"Z", 29, 44},         {"X", 27, 45},
    {"C", 6, 46},           {"Q", 20, 16},         {"P", 19, 25},
    {"M", 16, 50},          {"1", 30, 2},          {"9", 38, 10},
    {"0", 39, 11},          {"Minus", 45, 12},     {"Grave", 53, 41},
    {"Slash", 56, 53},      {"LShift", 225, 42},   {"RShift", 229, 54},
    {"LCtrl", 224, 29},     {"RCtrl", 228, 157},   {"LAlt", 226, 56},
    {"RAlt", 230, 184},     {"LGui", 227, 219},    {"CapsLock", 57, 58},
    {"F1", 58, 59},         {"F10", 67, 68},       {"F11", 68, 87},
    {"F12", 69, 88},        {"F13", 104, 100},     {"F15", 106, 102},
    {"KpEnter", 88, 156},   {"Kp0", 98, 82},       {"Kp5", 93, 76},
    {"KpDivide", 84, 181},  {"KpMultiply", 85, 55}, {"KpMinus", 86, 74},
    {"KpPlus", 87, 78},     {"KpPeriod", 99, 83},  {"NumLock", 83, 69},
    {"Home", 74, 199},      {"End", 77, 207},      {"PageUp", 75, 201},
    {"PageDown", 78, 209},  {"Insert", 73, 210},   {"Delete", 76, 211},
    {"PrintScreen", 70, 183}, {"Pause", 72, 197},  {"ScrollLock", 71, 70},
    {"NonUsBackslash", 100, 86}, {"Yen", 137, 125}, {"Henkan", 138, 121},
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, MapsScancodeToClassicCode) {
  EXPECT_EQ(kitkeys::CodeFromScancode(GetParam().scancode), GetParam().code)
      << GetParam().name;
}

std::string CaseName(const ::testing::TestParamInfo<KeyCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(GameKeys, KeyTable, ::testing::ValuesIn(kGameKeys), CaseName);
INSTANTIATE_TEST_SUITE_P(OtherKeys, KeyTable, ::testing::ValuesIn(kOtherKeys), CaseName);

TEST(KeyTableLimits, UnknownAndOutOfRangeScancodesGiveZero) {
  EXPECT_EQ(kitkeys::CodeFromScancode(0), 0);         // SDL_SCANCODE_UNKNOWN
  EXPECT_EQ(kitkeys::CodeFromScancode(107), 0);       // F16: no classic code
  EXPECT_EQ(kitkeys::CodeFromScancode(-1), 0);
  EXPECT_EQ(kitkeys::CodeFromScancode(kitkeys::ScancodeLimit()), 0);
  EXPECT_EQ(kitkeys::CodeFromScancode(1 << 20), 0);
}

TEST(KeyTableLimits, EveryLetterDigitAndFunctionKeyHasItsOwnCode) {
  std::set<int> codes;
  for (int scancode = 4; scancode <= 39; ++scancode) codes.insert(kitkeys::CodeFromScancode(scancode));
  for (int scancode = 58; scancode <= 69; ++scancode) codes.insert(kitkeys::CodeFromScancode(scancode));
  for (int scancode = 104; scancode <= 106; ++scancode) codes.insert(kitkeys::CodeFromScancode(scancode));
  EXPECT_EQ(codes.count(0), 0u);
  EXPECT_EQ(codes.size(), 26u + 10u + 12u + 3u);
}

// Two SDL keys share a code only where one physical key has two names.
TEST(KeyTableLimits, NoTwoScancodesShareACodeUnlessMeantTo) {
  std::map<int, std::vector<int>> byCode;
  for (int scancode = 0; scancode < kitkeys::ScancodeLimit(); ++scancode) {
    const int code = kitkeys::CodeFromScancode(scancode);
    ASSERT_GE(code, 0);
    ASSERT_LT(code, kitkeys::kCodeCount);
    if (code != 0) byCode[code].push_back(scancode);
  }
  const std::map<int, std::vector<int>> shared = {
      {0x2B, {49, 50}},    // backslash and the ISO '#' key
      {0xA0, {127, 262}},  // mute as a key and as a media control
  };
  for (const auto& [code, scancodes] : byCode) {
    if (scancodes.size() == 1) continue;
    auto meant = shared.find(code);
    ASSERT_NE(meant, shared.end()) << "code " << code << " is shared";
    EXPECT_EQ(scancodes, meant->second) << "code " << code;
  }
  EXPECT_GE(byCode.size(), 120u);  // the whole keyboard, not a handful of keys
}

// Back from a code to the key that has it: every code a key has leads back
// to a key with that code, and no other code leads anywhere.
TEST(KeyTableLimits, EveryCodeLeadsBackToAKeyWithIt) {
  std::set<int> codes;
  for (int scancode = 0; scancode < kitkeys::ScancodeLimit(); ++scancode)
    codes.insert(kitkeys::CodeFromScancode(scancode));
  for (int code = 0; code < kitkeys::kCodeCount; ++code) {
    const int scancode = kitkeys::ScancodeFromCode(code);
    if (code == 0 || codes.count(code) == 0) {
      EXPECT_EQ(scancode, 0) << "code " << code;
      continue;
    }
    EXPECT_NE(scancode, 0) << "code " << code;
    EXPECT_EQ(kitkeys::CodeFromScancode(scancode), code) << "code " << code;
  }
  for (const KeyCase& key : kGameKeys)
    EXPECT_EQ(kitkeys::ScancodeFromCode(key.code), key.scancode) << key.name;
  EXPECT_EQ(kitkeys::ScancodeFromCode(0x2B), 49);   // backslash, named before the ISO '#'
  EXPECT_EQ(kitkeys::ScancodeFromCode(0xA0), 262);  // mute as a media control, named first
  EXPECT_EQ(kitkeys::ScancodeFromCode(-1), 0);
  EXPECT_EQ(kitkeys::ScancodeFromCode(kitkeys::kCodeCount), 0);
  EXPECT_EQ(kitkeys::ScancodeFromCode(1 << 20), 0);
}

}  // namespace
