// Every text the game draws, in one place: the screens use them from here
// and the data checks make sure the game's font has a glyph for each. The
// texts that tell the player something come in one table per language; the
// caption and the button labels are the same in every language.
#pragma once

#include <array>

#include "objects/text_objects.h"

namespace pravonel::texts {

using pravonel::PlacedText;

inline constexpr const char* kCaption = "PRAVONEL";
inline constexpr const char* kStartGame = "START GAME";
inline constexpr const char* kRetryGame = "RETRY GAME";
inline constexpr const char* kExitGame = "EXIT GAME";
inline constexpr const char* kOptions = "OPTIONS";
inline constexpr const char* kBack = "BACK";
inline constexpr const char* kResults = "RESULTS";
inline constexpr const char* kTitle = "TITLE";
inline constexpr const char* kPractice = "PRACTICE";
inline constexpr const char* kTryAgain = "TRY AGAIN";
inline constexpr const char* kReplays = "REPLAYS";
// A paused replay's control bar: the player takes over from the frame shown.
inline constexpr const char* kPlayFromHere = "PLAY FROM HERE";
inline constexpr const char* kPrevious = "<";
inline constexpr const char* kNext = ">";
// The languages are named in their own words in every language.
inline constexpr const char* kJapaneseName = "日本語";
inline constexpr const char* kEnglishName = "English";

enum class Language { kJapanese, kEnglish };

inline constexpr int kInstructionLines = 11;
inline constexpr int kControlRows = 7;  // one per action, in controls::kActions order

// The options screen's words.
struct OptionsTexts {
  const char* sound;
  const char* effectsVolume;
  const char* musicVolume;
  const char* mute;
  const char* muteWhenUnfocused;
  const char* display;
  const char* fullscreen;
  const char* windowScale;
  const char* language;
  const char* controls;
  const char* firstKeys;   // the column of keys that give the arrows
  const char* secondKeys;  // the column that gives W A S D
  const char* pad;
  std::array<const char*, kControlRows> actions;
  const char* resetControls;
  const char* on;
  const char* off;
  const char* pressKey;     // waiting for a key to bind
  const char* pressButton;  // waiting for a pad button to bind
  const char* diagonals;    // how the two columns move the ship
  const char* assists;      // the second page's heading
  const char* pauseWhenAway;
  const char* moveSlowly;   // held or toggled
  const char* hold;
  const char* toggle;
  const char* showHitPoint;
  const char* shotOutlines;
  const char* gameSpeed;
  const char* splits;  // the time and its difference to the record at each form's defeat
};

// The results screen's words.
struct ResultsTexts {
  const char* time;
  const char* hits;
  const char* formsDefeated;
  const char* formTimes;  // the heading of the forms' times
  const char* newBest;    // beside each figure the player bettered
  const char* best;       // beside a form's time: the best before
  const char* tryAgainHint;  // after a practised form
  const char* assistedFormat;  // one %d: the slowest speed of an assisted game
  const char* sumOfBest;  // the best time each form's best adds up to
};

// The practice screen's words.
struct PracticeTexts {
  const char* stageFormat;  // one %d: the stage
  const char* locked;       // a form not reached yet
};

// The replays screen's words.
struct ReplaysTexts {
  const char* when;      // the column headings
  const char* game;
  const char* outcome;
  const char* hits;
  const char* time;
  const char* fullGame;
  const char* practiceFormat;  // one %s: the form ("2b")
  // How a game ended, by the word its file holds: clear, retry, exit, closed.
  std::array<const char*, 4> outcomes;
  const char* unknown;       // a figure the file does not give
  const char* otherVersion;  // recorded by another version of the game
  const char* damaged;       // changed since it was kept: fails its checksum
  const char* unreadable;    // cannot be read as a replay at all
  const char* best;          // a record run: the best clear, or a form's best practice
  const char* takenOver;     // the player took it over from a replay part way
  const char* none;          // no kept replay yet
  const char* pageFormat;    // two %d: this page, the pages
  const char* copyHint;      // how to copy a replay's link
  const char* linkCopied;    // the link is on the clipboard
  const char* assistedFormat;  // one %d: the slowest speed of an assisted game
};

struct LanguageTexts {
  // The title's instruction lines, drawn from (100, 50) every 18 pixels.
  std::array<const char*, kInstructionLines> instructions;
  const char* hitCounterFormat;  // one %d: the hits taken
  // The title's record line, once there is a clear: %s the best clear
  // time, %d the fewest hits.
  const char* titleRecordFormat;
  const char* assistedRecordFormat;  // the same for assisted games, on the line below
  std::array<PlacedText, 3> clearMessage;
  OptionsTexts options;
  ResultsTexts results;
  PracticeTexts practice;
  ReplaysTexts replays;
};

inline constexpr LanguageTexts kJapanese = {
    {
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
    },
    "被弾回数 %d",
    "ベストクリア %s　最少被弾 %d",
    "アシスト　ベストクリア %s　最少被弾 %d",
    {{
        {50, 50, "ゲームクリア"},
        {50, 70, "お疲れ様でした"},
        {200, 130, "制作　ケルナ/灯火堂"},
    }},
    {
        "サウンド",
        "効果音の音量",
        "音楽の音量",
        "消音",
        "非アクティブ時に消音",
        "画面",
        "フルスクリーン",
        "ウィンドウの倍率",
        "言語",
        "操作",
        "キー1",
        "キー2",
        "パッド",
        {"上に移動", "下に移動", "左に移動", "右に移動", "低速移動", "ミラーを張る", "ポーズ"},
        "初期設定に戻す",
        "オン",
        "オフ",
        "キーを押してください（Escでキャンセル）",
        "パッドのボタンを押してください（Escでキャンセル）",
        "斜めの移動は同じ列のキー2つで",
        "アシスト",
        "ウィンドウを離れたらポーズ",
        "低速移動",
        "押している間",
        "押すたびに切り替え",
        "当たり判定を表示",
        "弾の輪郭を表示",
        "ゲーム速度",
        "スプリット",
    },
    {"タイム", "被弾", "撃破した形態", "形態ごとのタイム", "自己ベスト更新", "ベスト",
     "Rキーですぐに再挑戦できます", "アシストあり（ゲーム速度 %d%%）", "サム・オブ・ベスト"},
    {"ステージ%d", "???"},
    {"日時", "ゲーム", "結果", "被弾", "タイム", "通常", "練習 %s",
     {"クリア", "リトライ", "終了", "中断"}, "-", "別バージョン", "破損", "読めません", "ベスト", "途中から",
     "保存されたリプレイはまだありません", "%d / %d", "Cキー: リプレイのリンクをコピー",
     "リンクをコピーしました", "アシスト %d%%"},
};

inline constexpr LanguageTexts kEnglish = {
    {
        "Click the left mouse button to place a mirror.",
        "A mirror disappears when you place a new one",
        "or after five seconds.",
        "Mirrors reflect the enemy's shots.",
        "Hit the enemy with a shot reflected five times or more.",
        "Reflected shots can't hurt your ship.",
        "",
        "Move with WASD or the arrow keys.",
        "Hold the right mouse button to move slowly.",
        "Every hit you take slows the enemy's shots.",
        "Press Escape to retry.",
    },
    "Hits: %d",
    "Best clear %s   Fewest hits %d",
    "Assisted: best clear %s   fewest hits %d",
    {{
        {50, 50, "GAME CLEAR"},
        {50, 70, "Well done, and thank you for playing!"},
        {200, 130, "Made by ケルナ/灯火堂"},
    }},
    {
        "Sound",
        "Effects volume",
        "Music volume",
        "Mute",
        "Mute when unfocused",
        "Display",
        "Fullscreen",
        "Window scale",
        "Language",
        "Controls",
        "Keys 1",
        "Keys 2",
        "Pad",
        {"Move up", "Move down", "Move left", "Move right", "Move slowly", "Place a mirror",
         "Pause"},
        "Reset to defaults",
        "On",
        "Off",
        "Press a key, Escape to cancel",
        "Press a pad button, Escape to cancel",
        "Diagonals take two keys of one column",
        "Assists",
        "Pause when the window goes",
        "Move slowly",
        "Hold",
        "Toggle",
        "Show hit point",
        "Shot outlines",
        "Game speed",
        "Splits",
    },
    {"Time", "Hits", "Forms defeated", "Each form's time", "NEW BEST", "best",
     "Press R to try again at once", "Assisted: played at %d %% speed", "Sum of best"},
    {"Stage %d", "???"},
    {"When", "Game", "Outcome", "Hits", "Time", "Full game", "Practice %s",
     {"Clear", "Retry", "Exit", "Closed"}, "-", "other version", "damaged", "unreadable", "Best",
     "taken over",
     "No kept replays yet", "%d / %d", "C: copy the replay's link", "Link copied", "assisted %d%%"},
};

inline constexpr std::array<Language, 2> kLanguages = {Language::kJapanese, Language::kEnglish};

const LanguageTexts& TextsFor(Language language);

// The language the screens draw in. Japanese until told otherwise, so every
// run that does not choose draws exactly what it always drew.
void UseLanguage(Language language);
const LanguageTexts& Current();
Language CurrentLanguage();

}  // namespace pravonel::texts
