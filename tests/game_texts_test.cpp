/*
 * Checks that the game's texts have the same shape in each language and that the screens showing
 * them fit 640 by 480 pixels with no two texts overlapping. A screen test brings its screen up and
 * draws it on the headless backend, which records the draw calls. DrawnTexts turns the recorded
 * texts into measured boxes, and ExpectOnScreenApart judges them. The fixture picks the language
 * before the world is built and puts Japanese back afterwards, because that choice outlives a
 * single test. Every screen test also counts its texts, since an empty list would pass the overlap
 * check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene_manager.h"
#include "characters/character_manager.h"
#include "objects/text_objects.h"
#include "platform/common/fonts.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "scenes/menus/options_page.h"
#include "scenes/menus/replays_page.h"
#include "scenes/menus/results_page.h"
#include "scenes/scene.h"
#include "scenes/scene_objects.h"
#include "support/world.h"

namespace pravonel::texts {
// gtest finds this by argument-dependent lookup when it prints a test parameter, so it has to stay
// in the namespace of Language.
void PrintTo(Language language, std::ostream* out) {
  *out << (language == Language::kJapanese ? "Japanese" : "English");
}
}  // namespace pravonel::texts

namespace pravonel::testing {
namespace {

using texts::Language;

// printf conversions of a format, in order ("%d", ...).
std::vector<std::string> Conversions(std::string_view format) {
  std::vector<std::string> found;
  // Resuming two characters on steps over the whole conversion, so "%%" counts once and its second
  // sign does not start another. Only the character after the sign is kept: "%5d" would be found
  // as "%5".
  for (std::size_t i = format.find('%'); i != format.npos; i = format.find('%', i + 2))
    found.emplace_back(format.substr(i, 2));
  return found;
}

TEST(GameTexts, EveryLanguageSaysTheSameThingsInTheSamePlaces) {
  // Japanese is the reference: blank lines and message positions in the other tables are held
  // against it.
  const texts::LanguageTexts& ja = texts::kJapanese;
  for (Language language : texts::kLanguages) {
    const texts::LanguageTexts& t = texts::TextsFor(language);
    for (int i = 0; i < texts::kInstructionLines; ++i)
      EXPECT_EQ(std::string_view(t.instructions[i]).empty(),
                std::string_view(ja.instructions[i]).empty())
          << "line " << i << ": the blank line stays blank, the others have words";
    // The counter is formatted with a single int, so the format must hold exactly one plain "%d";
    // a second conversion would read an argument that was never passed.
    EXPECT_EQ(Conversions(t.hitCounterFormat), std::vector<std::string>{"%d"});
    for (std::size_t i = 0; i < t.clearMessage.size(); ++i) {
      EXPECT_EQ(t.clearMessage[i].x, ja.clearMessage[i].x);
      EXPECT_EQ(t.clearMessage[i].y, ja.clearMessage[i].y);
      EXPECT_NE(std::string_view(t.clearMessage[i].text), "");
    }
  }
  // Without this, an English table that merely repeated the Japanese one would pass everything
  // above.
  EXPECT_NE(std::string_view(texts::kEnglish.instructions[0]), texts::kJapanese.instructions[0]);
}

// Right and bottom are exclusive: a text 16 pixels wide at x 624 has its right edge at 640 and
// still fits.
struct Box {
  std::string text;
  int left, top, right, bottom;
};

// Where a drawn text lies: its measured width, and its font's size as height
// (the lines of the title are 18 pixels apart in a 16-pixel face).
Box BoxOf(const headless::DrawCall& call) {
  const int width = KitTextWidth(call.text.c_str(), static_cast<int>(call.text.size()), call.font);
  // A negative font handle stands for the default font, which has no description to look up, so
  // its size comes from the constant.
  const int height = call.font < 0 ? kitfonts::kDefaultFontSize : kitfonts::Describe(call.font).size;
  return {call.text, call.x, call.y, call.x + width, call.y + height};
}

// Boxes keep the order of drawing, which lets a test name the first text drawn as boxes[0]. Empty
// texts are dropped, as they cover nothing.
std::vector<Box> DrawnTexts() {
  std::vector<Box> boxes;
  for (const auto& call : headless::Calls())
    if (call.type == headless::DrawCall::Type::Text && !call.text.empty())
      boxes.push_back(BoxOf(call));
  return boxes;
}

// Takes each pair once, by starting the second index after the first. The screen name only labels
// the failures.
void ExpectOnScreenApart(const std::vector<Box>& boxes, const char* screen) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= 640 && a.bottom <= 480)
        << screen << ": '" << a.text << "' runs off the screen at (" << a.right << ", "
        << a.bottom << ")";
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& b = boxes[j];
      // Two boxes are apart when one ends at or before the other's start on either axis. Touching
      // edges pass: a right edge at 100 beside a left edge at 100 is no overlap.
      const bool apart =
          a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
      EXPECT_TRUE(apart) << screen << ": '" << a.text << "' overlaps '" << b.text << "'";
    }
  }
}

// Runs a world once per language; the parameter is the language the screens are drawn in.
class TextsOnScreen : public World, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    // This comes before the world's set-up so that whatever is built there already finds the
    // chosen language.
    texts::UseLanguage(GetParam());
    World::SetUp();
    // The game's own face measures the texts, as the window draws them.
    ASSERT_EQ(kitfonts::DefaultFace(), "MogaExGothic");
  }
  // The world goes first, while its language is still in force; then the default returns for tests
  // that follow in the same process.
  void TearDown() override {
    World::TearDown();
    texts::UseLanguage(Language::kJapanese);
  }
  // The options screen opened from the title.
  const OptionsPage* OpenOptions() {
    // The button is found by its label in the current language, so no position is written down
    // here. Null means that no object carries the label, and callers assert on it.
    const Object* options = nullptr;
    for (const Object* object : SceneManager::Instance().scene->objects)
      if (object->text == texts::kOptions) options = object;
    if (!options) return nullptr;
    // Four pixels in from the text's corner lands on the button rather than on its edge. The scene
    // is then fetched afresh, since the click acts on it.
    ClickAt(static_cast<int>(options->textPosition.x + 4), static_cast<int>(options->textPosition.y + 4));
    return SceneManager::Instance().scene->Options();
  }
};

TEST_P(TextsOnScreen, TheTitleFitsTheScreenWithoutOverlaps) {
  RunFrames(1);
  const std::vector<Box> boxes = DrawnTexts();
  // This must be fatal: the next line reads boxes[0].
  ASSERT_EQ(boxes.size(), 16u) << "ten instruction lines, the caption and five buttons";
  EXPECT_EQ(boxes[0].text, texts::TextsFor(GetParam()).instructions[0]);
  ExpectOnScreenApart(boxes, "title");
  for (const Box& box : boxes)
    EXPECT_LE(box.bottom, kScreenHeight - kBottomMargin) << "'" << box.text << "' nears the bottom edge";
}

TEST_P(TextsOnScreen, TheClearedStageWithItsMenuFitsWithoutOverlaps) {
  StartGame();
  CharacterManager::Instance().player->SetHits(99999);
  // The key is held for one frame so the game sees the press, then released and another frame run,
  // which leaves the menu open and drawn.
  Key(KIT_KEY_ESCAPE, true);  // Escape: the pause menu's buttons join the screen
  RunFrames(1);
  Key(KIT_KEY_ESCAPE, false);
  RunFrames(1);
  // The message is drawn by hand on top of the last frame, without clearing, so the recorded calls
  // hold the counter, the menu and the message together.
  EndingObject ending(texts::TextsFor(GetParam()).clearMessage);
  ending.Draw();
  const std::vector<Box> boxes = DrawnTexts();
  char counter[64];
  std::snprintf(counter, sizeof counter, texts::TextsFor(GetParam()).hitCounterFormat, 99999);
  ASSERT_EQ(boxes.size(), 7u) << "the counter, three lines of the message, three buttons";
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                          [&](const Box& box) { return box.text == counter; }),
            1);
  ExpectOnScreenApart(boxes, "cleared stage");
}

void ExpectSpotsOnScreen(const OptionsPage& page) {
  for (const auto& spot : page.Spots())
    EXPECT_TRUE(spot.topLeft.x >= 0 && spot.topLeft.y >= 0 && spot.topLeft.x + spot.size.x <= 640 &&
                spot.topLeft.y + spot.size.y <= 480);
}

TEST_P(TextsOnScreen, TheOptionsScreenFitsWithoutOverlapsAlsoWhileWaitingForAKey) {
  const OptionsPage* page = OpenOptions();
  ASSERT_NE(page, nullptr);
  // The order matters: the click in the second round leaves the page waiting, so the plain state
  // has to be measured first.
  for (const bool waiting : {false, true}) {
    if (waiting) {
      const auto& spots = page->Spots();
      const auto cell = std::find_if(spots.begin(), spots.end(), [](const auto& spot) {
        return spot.entry == OptionsPage::Entry::kPad;
      });
      ClickAt(static_cast<int>(cell->topLeft.x + 4), static_cast<int>(cell->topLeft.y + 4));
      ASSERT_TRUE(page->Waiting());
    }
    // A fresh frame is needed after the click, or the boxes would still be those of the earlier
    // state.
    RunFrames(1);
    const std::vector<Box> boxes = DrawnTexts();
    EXPECT_GT(boxes.size(), 40u) << "headings, labels, values and every binding";
    ExpectOnScreenApart(boxes, waiting ? "options, waiting" : "options");
    ExpectSpotsOnScreen(*page);
  }
}

TEST_P(TextsOnScreen, TheOptionsSecondPageFitsWithoutOverlaps) {
  const OptionsPage* page = OpenOptions();
  ASSERT_NE(page, nullptr);
  const auto& spots = page->Spots();
  const auto turn = std::find_if(spots.begin(), spots.end(), [](const auto& spot) {
    return spot.entry == OptionsPage::Entry::kPage;
  });
  ASSERT_NE(turn, spots.end());
  // The click goes to the right end of the page spot, four pixels inside it, which turns forward
  // from page 0 to page 1.
  ClickAt(static_cast<int>(turn->topLeft.x + turn->size.x - 4), static_cast<int>(turn->topLeft.y + 4));
  ASSERT_EQ(page->PageShown(), 1);
  RunFrames(1);
  const std::vector<Box> boxes = DrawnTexts();
  EXPECT_GE(boxes.size(), 6u) << "the title, the heading, a row's label and value, BACK, the page";
  ExpectOnScreenApart(boxes, "options, second page");
  ExpectSpotsOnScreen(*page);
}

TEST_P(TextsOnScreen, TheResultsFitWithoutOverlaps) {
  ResultsView view;
  // At 62.5 frames a second this is 371250 frames. Multiplying by 625 before dividing by 10 keeps
  // the half frame that integer 62 would lose.
  view.frames = 99 * 60 * 625 / 10;  // 99 minutes
  view.hits = 99999;
  view.formsDefeated = 9;
  for (int form = 0; form < kFormCount; ++form) {
    // 59 seconds come to 3687 frames after truncation, plus the form's index, against a best of
    // 3625; new-record marks fall on the even forms only.
    view.formFrames[form] = 59 * 625 / 10 + form;
    view.bestFormFrames[form] = 58 * 625 / 10;
    view.newForms[form] = form % 2 == 0;
  }
  view.newClearTime = view.newFewestHits = true;
  view.assistedSpeed = kGameSpeedMin;  // and an assisted game says so
  ResultsPage page(view);
  // The page is drawn directly, with no frame run, so the screen is cleared first to leave only
  // the page's own texts.
  KitClearScreen();
  page.Draw();
  const std::vector<Box> boxes = DrawnTexts();
  EXPECT_GT(boxes.size(), 30u);
  ExpectOnScreenApart(boxes, "results");
  char assisted[64];
  std::snprintf(assisted, sizeof assisted, texts::TextsFor(GetParam()).results.assistedFormat,
                kGameSpeedMin);
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [&](const Box& box) { return box.text == assisted; }), 1);
}

// Rows as wide as they come: every standing, every outcome, long figures.
class WideRows final : public ReplaysModel {
 public:
  // Two rows more than a page holds, so the list runs on to a second page.
  std::vector<ReplayRow> Rows() override {
    std::vector<ReplayRow> rows;
    for (int i = 0; i < ReplaysPage::kRowsPerPage + 2; ++i) {
      ReplayRow row;
      row.when = "2026-12-28 23:58";
      row.practiceForm = i % 2 == 0 ? -1 : i % kFormCount;
      row.outcome = static_cast<ReplayOutcome>(i % 5);
      // Every other row as large as a header may claim.
      const bool claimed = i % 2 == 1;
      // The special rows are tested first: row 3 is odd but gets -1 instead of the huge figure.
      // Other odd rows get 1073741824 and even ones 99999.
      row.hits = i == 3 ? -1 : claimed ? 1 << 30 : 99999;
      // The shift is done in 64 bits because 1 << 40 would overflow an int.
      row.frames = i == 4 ? -1 : claimed ? std::int64_t{1} << 40 : 99 * 60 * 625 / 10;
      row.standing = static_cast<ReplayStanding>(i % 5);
      row.lowestSpeed = i % 3 == 0 ? kGameSpeedMin : kFullSpeed;  // assisted games marked
      rows.push_back(row);
    }
    return rows;
  }
  void CheckFurther(std::vector<ReplayRow>&, std::size_t) override {}
  void Watch(std::size_t) override {}
  void CopyLink(std::size_t) override {}
  std::string Notice() const override {
    return "/home/player-with-a-long-name/.local/share/pravonel/replays/"
           "2026-12-28_23-58-01_clear_99999hits.dem: replay desynchronised at frame 1234567";
  }
};

TEST_P(TextsOnScreen, TheReplaysFitWithoutOverlaps) {
  WideRows rows;
  // The model is installed by address and lives on this stack, so it is uninstalled before the
  // test ends, and the inner block destroys the page before that. The recorded draw calls remain
  // readable afterwards.
  InstallReplays(&rows);
  {
    ReplaysPage page;
    KitClearScreen();
    page.Draw();
  }
  InstallReplays(nullptr);
  const std::vector<Box> boxes = DrawnTexts();
  EXPECT_GT(boxes.size(), 7u * 6u);
  ExpectOnScreenApart(boxes, "replays");
  char assisted[32];
  std::snprintf(assisted, sizeof assisted, texts::TextsFor(GetParam()).replays.assistedFormat,
                kGameSpeedMin);
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [&](const Box& box) { return box.text == assisted; }), 3)
      << "rows 0, 3 and 6 of the first page";
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextsOnScreen, ::testing::ValuesIn(texts::kLanguages),
                         [](const auto& info) {
                           // These become the last part of the test names, so they must be plain
                           // alphanumerics and differ for each language; gtest rejects duplicates.
                           return info.param == Language::kJapanese ? "Japanese" : "English";
                         });

}  // namespace
}  // namespace pravonel::testing
