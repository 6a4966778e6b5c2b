#include "app/replay/replay_share.h"

#include <variant>

#include "app/replay/demo.h"
#include "app/replay/kept_replays.h"
#include "app/replay/replay_link.h"

namespace pravonel {

std::optional<std::string> ShareLink(const std::string& source, std::string_view base,
                                     std::string& problem) {
  std::string path = source;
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

}  // namespace pravonel
