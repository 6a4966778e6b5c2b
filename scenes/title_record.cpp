/*
 * Keeps one set of shown records for each world and turns frame counts into text. The Show
 * functions overwrite a part of the current world's ShownRecords, reached through WorldPart, and
 * the Shown functions read it back. FormatSplit builds its line from FormatPlayTime, so both times
 * in it are rounded the same way.
 */
#include "scenes/title_record.h"

#include <cinttypes>
#include <cstdio>

#include "characters/forms.h"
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
  std::optional<Split> split;
};

std::optional<TitleRecord>& Shown() { return WorldPart(ShownRecords::InstanceSlot()).title; }

PracticeRecord& ShownPractice() { return WorldPart(ShownRecords::InstanceSlot()).practice; }

}  // namespace

void ShowPracticeRecord(const PracticeRecord& record) { ShownPractice() = record; }

// The reference leads to the stored record itself, so a later ShowPracticeRecord in the same world
// changes what is read through it; the other getters return copies.
const PracticeRecord& ShownPracticeRecord() { return ShownPractice(); }

void ShowTitleRecord(std::optional<TitleRecord> record) { Shown() = record; }

std::optional<TitleRecord> ShownTitleRecord() { return Shown(); }

void ShowAssistedRecord(std::optional<TitleRecord> record) {
  WorldPart(ShownRecords::InstanceSlot()).assisted = record;
}

std::optional<TitleRecord> ShownAssistedRecord() {
  return WorldPart(ShownRecords::InstanceSlot()).assisted;
}

void ShowSplit(std::optional<Split> split) { WorldPart(ShownRecords::InstanceSlot()).split = split; }

std::optional<Split> ShownSplit() { return WorldPart(ShownRecords::InstanceSlot()).split; }

void FormatSplit(const Split& split, char* out, int size) {
  char time[32];
  FormatPlayTime(split.frames, time, sizeof time);
  if (!split.versusRecord) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s %s", FormShortName(split.form), time);
    return;
  }
  char versus[32];
  const std::int64_t difference = *split.versusRecord;
  // The magnitude is formatted apart from its sign, as a negative count would put a minus into
  // several fields. For -70 frames this gives "0:01.12" and then '-'; a difference of zero shows
  // '+'.
  FormatPlayTime(difference < 0 ? -difference : difference, versus, sizeof versus);
  std::snprintf(out, static_cast<std::size_t>(size), "%s %s %c%s", FormShortName(split.form), time,
                difference < 0 ? '-' : '+', versus);
}

void FormatPlayTime(std::int64_t frames, char* out, int size) {
  // Division drops the rest: 3034 frames are 48544 ms, so 4854 hundredths, shown as "0:48.54".
  // Minutes are not wrapped into hours.
  const std::int64_t hundredths = frames * kFrameMs / 10;
  std::snprintf(out, static_cast<std::size_t>(size), "%" PRId64 ":%02" PRId64 ".%02" PRId64,
                hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

}  // namespace pravonel
