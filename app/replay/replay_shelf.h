// The kept replays as the replays screen lists them (scenes/menus/replays_model.h):
// each file's header read for its game, its version and its checksum, the
// one the player chose handed to the run to be watched.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scenes/menus/replays_model.h"

namespace pravonel {

class ReplayShelf final : public ReplaysModel {
 public:
  explicit ReplayShelf(std::filesystem::path dir) : dir_(std::move(dir)) {}

  std::vector<ReplayRow> Rows() override;
  void Watch(std::size_t row) override;
  std::string Notice() const override { return notice_; }

  // The replay chosen since the last call, once.
  std::optional<std::filesystem::path> TakeChosen();
  // The line the screen shows until the next one ("" clears it).
  void SetNotice(std::string line) { notice_ = std::move(line); }

 private:
  std::filesystem::path dir_;
  std::vector<std::filesystem::path> listed_;  // the files of the last Rows
  std::optional<std::filesystem::path> chosen_;
  std::string notice_;
};

// How a kept replay file shows in the list; `ended` is its end time.
ReplayRow RowOfReplay(const std::filesystem::path& file, std::time_t ended);

}  // namespace pravonel
