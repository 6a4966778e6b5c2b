// The kept replays as the replays screen lists them (scenes/menus/replays_model.h),
// the record runs first:
// each file's header read for its game and its version, then its checksum
// checked a bounded piece a frame, and the one the player chose handed to
// the run to be watched.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/replay_link.h"
#include "scenes/menus/replays_model.h"
#include "services/sealed_text.h"

namespace pravonel {

class ReplayShelf final : public ReplaysModel {
 public:
  // So much of the files is read for their checksums a frame.
  static constexpr std::size_t kCheckBytesPerFrame = 256u << 10;

  // `shareBase`: where the links it copies point.
  explicit ReplayShelf(std::filesystem::path dir,
                       std::string shareBase = std::string(kDefaultShareBase));
  ~ReplayShelf() override;

  std::vector<ReplayRow> Rows() override;
  void CheckFurther(std::vector<ReplayRow>& rows, std::size_t first) override;
  void Watch(std::size_t row) override;
  void CopyLink(std::size_t row) override;
  std::string Notice() const override { return notice_; }

  // The record runs (record_replays.h) kept in `dir` head the list.
  void ListRecordRuns(std::filesystem::path dir) { runsDir_ = std::move(dir); }

  // The replay chosen since the last call, once.
  std::optional<std::filesystem::path> TakeChosen();
  // The line the screen shows until the next one ("" clears it).
  void SetNotice(std::string line) { notice_ = std::move(line); }

 private:
  struct Listed {
    std::filesystem::path path;
    bool otherVersion = false;
  };
  struct Checking;  // the file whose checksum is being read
  bool CheckPiece(std::vector<ReplayRow>& rows, std::size_t& budget);

  std::filesystem::path dir_;
  std::filesystem::path runsDir_;
  std::string shareBase_;
  std::vector<Listed> listed_;  // the files of the last Rows
  std::unique_ptr<Checking> checking_;
  std::optional<std::filesystem::path> chosen_;
  std::string notice_;
};

// How a kept replay file shows in the list, from its header alone; `ended`
// is its end time. Its standing is kChecking until its checksum is read,
// unless its header already settles it.
ReplayRow RowOfReplay(const std::filesystem::path& file, std::time_t ended);

}  // namespace pravonel
