// Every text the game draws, in one place: the screens use them from here
// and the data checks make sure the game's font has a glyph for each.
#pragma once

#include <array>

#include "objects/text_objects.h"

namespace pravonel::texts {

using pravonel::PlacedText;

inline constexpr const char* kCaption = "PRAVONEL";
inline constexpr const char* kStartGame = "START GAME";
inline constexpr const char* kRetryGame = "RETRY GAME";
inline constexpr const char* kExitGame = "EXIT GAME";
inline constexpr const char* kHitCounterFormat = "被弾回数 %d";

// The title's instruction lines, drawn from (100, 50) every 18 pixels.
inline constexpr std::array<const char*, 11> kInstructions = {
    "左クリックでミラーを張ることが出来ます。",
    "新しいミラーを張るか、",
    "5秒が経過するとミラーは消えます。",
    "ミラーは弾を反射することが出来ます。",
    "5回以上反射した弾を敵に当ててください。",
    "反射した弾に自機が触れても大丈夫です。",
    "",
    "キーボードのＷＡＳＤもしくは↑←↓→で移動できます。",
    "マウスの右ボタンを押している間は移動が遅くなります。",
    "死ぬごとに敵の弾が遅くなります。",
    "ESCキーでリトライできます。",
};

inline constexpr std::array<PlacedText, 3> kClearMessage = {{
    {50, 50, "ゲームクリア"},
    {50, 70, "お疲れ様でした"},
    {200, 130, "制作　ケルナ/灯火堂"},
}};

}  // namespace pravonel::texts
