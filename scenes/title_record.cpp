#include "scenes/title_record.h"

#include <cinttypes>
#include <cstdio>

namespace pravonel {
namespace {

constexpr std::int64_t kFrameMs = 16;

std::optional<TitleRecord>& Shown() {
  static std::optional<TitleRecord> record;
  return record;
}

PracticeRecord& ShownPractice() {
  static PracticeRecord record;
  return record;
}

}  // namespace

void ShowPracticeRecord(const PracticeRecord& record) { ShownPractice() = record; }

const PracticeRecord& ShownPracticeRecord() { return ShownPractice(); }

void ShowTitleRecord(std::optional<TitleRecord> record) { Shown() = record; }

std::optional<TitleRecord> ShownTitleRecord() { return Shown(); }

void FormatPlayTime(std::int64_t frames, char* out, int size) {
  const std::int64_t hundredths = frames * kFrameMs / 10;
  std::snprintf(out, static_cast<std::size_t>(size), "%" PRId64 ":%02" PRId64 ".%02" PRId64,
                hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

}  // namespace pravonel
