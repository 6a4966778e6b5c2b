/*
 * Carries replays between the player's files and links. ShareLink reads a demo file and gives the
 * address that plays it; KeepLinkedReplay takes a link's text and stores it unchanged, using the
 * header only to name the file. PracticeOfLink unpacks the link for itself, so it can be asked
 * before or after the replay is kept.
 */
#include "app/replay/replay_share.h"

#include <algorithm>
#include <ctime>
#include <string_view>
#include <variant>

#include "app/replay/demo.h"
#include "app/replay/kept_replays.h"
#include "app/replay/replay_link.h"
#include "app/replay/replay_seal.h"
#include "characters/forms.h"

namespace pravonel {

std::optional<std::string> ShareLink(const std::string& source, std::string_view base,
                                     std::string& problem) {
  std::string path = source;
  // The path is replaced only when the source is kLastReplay; an empty answer ends the call with
  // the problem LastKeptReplay was given to fill.
  if (source == kLastReplay && (path = LastKeptReplay("share", problem)).empty()) return std::nullopt;
  auto text = demo::ReadText(path);
  if (auto* error = std::get_if<demo::Error>(&text)) {
    problem = error->Describe();
    return std::nullopt;
  }
  const std::optional<std::string> data = LinkOfDemoText(std::get<std::string>(text), path, problem);
  if (!data) return std::nullopt;
  return LinkAddress(base, *data);
}

namespace {

// The outcomes a kept replay's name may hold; any other is a shared one's.
constexpr std::string_view kNamedOutcomes[] = {kOutcomeClear, kOutcomeRetry, kOutcomeExit,
                                               kOutcomeClosed};
constexpr std::string_view kSharedOutcome = "shared";

// The word comes from a link's header and becomes part of a file name, so only the four known
// words pass; anything else, an empty one included, turns into "shared".
std::string_view NameOutcome(const std::string& outcome) {
  for (const std::string_view named : kNamedOutcomes)
    if (outcome == named) return named;
  return kSharedOutcome;
}

}  // namespace

std::string KeepLinkedReplay(const std::string& source) {
  std::string problem;
  const std::optional<std::string> text = DemoTextOfLink(source, problem);
  if (!text) return problem;
  const std::filesystem::path dir = KeptReplaysDir();
  if (dir.empty()) return "there is no folder to keep replays in";
  const KeptGame game = ReadGameHeader(*text);
  const std::time_t ended = EndedInHeader(*text).value_or(std::time(nullptr));
  // Hits the header does not give are -1, and are named as 0.
  return KeepReplay(dir, KeptReplayName(ended, NameOutcome(game.outcome), std::max(game.hits, 0)), *text);
}

std::string PracticeOfLink(const std::string& source) {
  std::string problem;
  const std::optional<std::string> text = DemoTextOfLink(source, problem);
  // The problem is dropped: the caller gets the same "" as for a full game.
  if (!text) return {};
  const int form = ReadGameHeader(*text).practiceForm;
  return form >= 0 ? FormShortName(form) : std::string();
}

}  // namespace pravonel
