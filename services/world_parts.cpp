/*
 * Keeps the one pointer to the current world and sees that the slots of the part types follow it
 * when worlds are switched, cleared or copied.
 */
#include "services/world_parts.h"

namespace pravonel {
namespace {

WorldParts*& Current() {
  static WorldParts* current = nullptr;
  return current;
}

}  // namespace

WorldParts::~WorldParts() {
  if (!parts_.empty()) {
    std::fputs("pravonel: a world was dropped with its parts\n", stderr);
    std::abort();
  }
}

bool WorldParts::Current() const { return pravonel::Current() == this; }

WorldParts* WorldParts::CurrentParts() { return pravonel::Current(); }

void WorldParts::MakeCurrent(WorldParts* parts) {
  if (pravonel::Current() == parts) return;
  // The old world's slots are emptied first; a type that only it has would otherwise go on
  // answering with its part.
  if (pravonel::Current() != nullptr) pravonel::Current()->Answer(false);
  pravonel::Current() = parts;
  if (parts != nullptr) parts->Answer(true);
}

void WorldParts::Answer(bool on) const {
  for (const Part& part : parts_) part.answer(on ? part.object : nullptr);
}

void WorldParts::Clear() {
  // A part's end may reach another part that is still there, so they go
  // one at a time, the last made first.
  while (!parts_.empty()) {
    const Part part = parts_.back();
    parts_.pop_back();
    part.destroy(part.object);
    part.answer(nullptr);
  }
}

void WorldParts::CopyInto(WorldParts& into, Relocation& moved) const {
  for (const Part& part : parts_) {
    Part copy = part;
    copy.object = part.copy(part.object, moved);
    into.parts_.push_back(copy);
  }
  // Relinking waits until every part is copied, since a pointer may lead to a part later in the
  // list.
  for (const Part& part : into.parts_) part.relink(part.object, moved);
}

}  // namespace pravonel
