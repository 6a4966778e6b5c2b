#include "scenes/title_record.h"

#include <cinttypes>
#include <cstdio>

#include "services/world_parts.h"

namespace pravonel {
namespace {

constexpr std::int64_t kFrameMs = 16;

// What one world shows: a world watched from a replay has none of the
// player's records, and every form open.
struct ShownRecords {
  static ShownRecords*& InstanceSlot() {
    static ShownRecords* slot = nullptr;
    return slot;
  }
  std::optional<TitleRecord> title;
  std::optional<TitleRecord> assisted;
  PracticeRecord practice;
};

std::optional<TitleRecord>& Shown() { return WorldPart(ShownRecords::InstanceSlot()).title; }

PracticeRecord& ShownPractice() { return WorldPart(ShownRecords::InstanceSlot()).practice; }

}  // namespace

void ShowPracticeRecord(const PracticeRecord& record) { ShownPractice() = record; }

const PracticeRecord& ShownPracticeRecord() { return ShownPractice(); }

void ShowTitleRecord(std::optional<TitleRecord> record) { Shown() = record; }

std::optional<TitleRecord> ShownTitleRecord() { return Shown(); }

void ShowAssistedRecord(std::optional<TitleRecord> record) {
  WorldPart(ShownRecords::InstanceSlot()).assisted = record;
}

std::optional<TitleRecord> ShownAssistedRecord() {
  return WorldPart(ShownRecords::InstanceSlot()).assisted;
}

void FormatPlayTime(std::int64_t frames, char* out, int size) {
  const std::int64_t hundredths = frames * kFrameMs / 10;
  std::snprintf(out, static_cast<std::size_t>(size), "%" PRId64 ":%02" PRId64 ".%02" PRId64,
                hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

}  // namespace pravonel
