/*
 * Builds the title's texts and buttons once, then each frame either gives the input to an open
 * page or dispatches a click to the buttons. Update draws the instructions and the records
 * directly, and holds both back while a page is open.
 */
#include "scenes/opening_scene.h"

#include "objects/text_objects.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "scenes/menus/practice_page.h"
#include "scenes/menus/replays_page.h"
#include "scenes/scene_objects.h"
#include "scenes/title_record.h"
#include "services/color_table.h"
#include "services/font_manager.h"

namespace pravonel {

OpeningSceneClass::OpeningSceneClass() {
  AddSceneText<ShowStringObject>(*this, texts::kCaption, GetFont32(), GetLightBlue(), 300.0,
                                 false);
  AddSceneText<StartGameButtonObject>(*this, texts::kStartGame, GetFont24(), GetYellow(), 350.0,
                                      true);
  AddSceneText<EndGameButtonObject>(*this, texts::kExitGame, GetFont24(), GetYellow(), 400.0,
                                    true);
  AddOptionsButton(kOptionsButtonY);
  AddPageButton(texts::kPractice, kPracticeCentreX, kOptionsButtonY,
                [] { return std::unique_ptr<MenuPage>(std::make_unique<PracticePage>()); });
  AddPageButton(texts::kReplays, kReplaysCentreX, kOptionsButtonY,
                [] { return std::unique_ptr<MenuPage>(std::make_unique<ReplaysPage>()); });
}

// Goes through OpenPage, as a click on REPLAYS does in the end, so the title's buttons are out of
// reach until the list closes.
void OpeningSceneClass::OpenReplays() { OpenPage(std::make_unique<ReplaysPage>()); }

// Escape does nothing on the title.
void OpeningSceneClass::HandleInput() {
  // Also true in the frame that closes the page, so the click that closed it can't press a title
  // button as well.
  if (HandlePage()) return;
  DispatchClick();
}

void OpeningSceneClass::Update() {
  if (Page()) return;  // the page is drawn instead
  // Line i is drawn at 50 + 18i, so eleven lines end at 230, above the records at 262 and 280.
  const auto& lines = texts::Current().instructions;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    KitDrawTextDefault(100, 50 + 18 * i, lines[i], GetWhite());
  DrawRecord();
}

// The player's bests, once there is a clear, between the instructions and
// the caption.
void OpeningSceneClass::DrawRecord() const {
  // Both formats must take the time as text first and the fewest hits second, as they share this
  // call.
  const auto line = [](const std::optional<TitleRecord>& record, int y, const char* format) {
    if (!record) return;
    char time[32];
    FormatPlayTime(record->clearFrames, time, sizeof time);
    KitDrawTextFormat(kRecordX, y, GetLightBlue(), GetFont14(), format, time, record->fewestHits);
  };
  line(ShownTitleRecord(), kRecordY, texts::Current().titleRecordFormat);
  // The assisted games' bests, apart from the others.
  line(ShownAssistedRecord(), kRecordY + kRecordStep, texts::Current().assistedRecordFormat);
}

}  // namespace pravonel
