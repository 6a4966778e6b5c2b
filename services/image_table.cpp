#include "services/image_table.h"

#include <iterator>
#include <string>

#include "services/singletons.h"
#include "platform/kit.h"
#include "services/picture_file.h"
#include "services/picture_names.h"
#include "services/resource_dir.h"
#include "services/say.h"

namespace pravonel {

ImageTable*& ImageTable::InstanceSlot() {
  static ImageTable* slot = nullptr;
  return slot;
}

ImageTable& ImageTable::Instance() { return LazyInstance(InstanceSlot()); }

int LoadImageFrom(const std::filesystem::path& directory, const char* file) {
  // A full path from the start-up directory instead of changing the working
  // directory for every load.
  const std::filesystem::path path = DataPath(directory / file);
  // The file is looked at before it is decoded: the reason it cannot be
  // opened is the system's own, and a header claiming a huge size is refused
  // before anything is allocated for it.
  std::string problem = CheckPictureFile(path);
  const int handle = problem.empty() ? KitLoadImage(path.string().c_str(), 0) : -1;
  if (handle == -1 && problem.empty()) problem = "cannot be decoded as a picture";
  // The picture stays invisible and the game goes on; say why on stderr.
  if (handle == -1)
    Say(path.string() + ": " + problem + "; it stays invisible");
  return handle;
}

bool PreparePicture(std::size_t index) {
  if (index >= kPictureFiles.size()) return false;
  const std::filesystem::path path = DataPath(std::filesystem::path(kPictureDirectory) / kPictureFiles[index]);
  if (CheckPictureFile(path).empty()) KitPrepareImage(path.string().c_str());
  return true;
}

ImageTable::ImageTable() {
  // In the order of the names: the pictures load in this order.
  int ImageTable::*const fields[] = {
      &ImageTable::player02,   &ImageTable::enemy01,    &ImageTable::enemy01b,
      &ImageTable::enemy01c,   &ImageTable::enemy02a,   &ImageTable::enemy02b,
      &ImageTable::enemy02c,   &ImageTable::enemy03a,   &ImageTable::enemy03b,
      &ImageTable::enemy03c,   &ImageTable::mirror,     &ImageTable::bullet00_1,
      &ImageTable::bullet00_2, &ImageTable::bullet00_3, &ImageTable::bullet00_4,
      &ImageTable::bullet00_5, &ImageTable::bullet01,   &ImageTable::bullet02,
      &ImageTable::bullet03,   &ImageTable::bullet99};
  static_assert(std::size(fields) == kPictureFiles.size());
  for (std::size_t i = 0; i < kPictureFiles.size(); ++i)
    this->*fields[i] = LoadImageFrom(kPictureDirectory, kPictureFiles[i]);
}

}  // namespace pravonel
