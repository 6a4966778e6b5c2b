#include "services/image_table.h"

#include <cstdio>
#include <string>

#include "services/singletons.h"
#include "platform/kit.h"
#include "services/picture_file.h"
#include "services/resource_dir.h"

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
    std::fprintf(stderr, "pravonel: %s: %s; it stays invisible\n", path.string().c_str(),
                 problem.c_str());
  return handle;
}

ImageTable::ImageTable() {
  const std::filesystem::path graph = "data/graph";
  player02 = LoadImageFrom(graph, "player02.png");
  enemy01 = LoadImageFrom(graph, "enemy01.png");
  enemy01b = LoadImageFrom(graph, "enemy01b.png");
  enemy01c = LoadImageFrom(graph, "enemy01c.png");
  enemy02a = LoadImageFrom(graph, "enemy02a.png");
  enemy02b = LoadImageFrom(graph, "enemy02b.png");
  enemy02c = LoadImageFrom(graph, "enemy02c.png");
  enemy03a = LoadImageFrom(graph, "enemy03a.png");
  enemy03b = LoadImageFrom(graph, "enemy03b.png");
  enemy03c = LoadImageFrom(graph, "enemy03c.png");
  mirror = LoadImageFrom(graph, "mirror.png");
  bullet00_1 = LoadImageFrom(graph, "Bullet00_1.png");
  bullet00_2 = LoadImageFrom(graph, "Bullet00_2.png");
  bullet00_3 = LoadImageFrom(graph, "Bullet00_3.png");
  bullet00_4 = LoadImageFrom(graph, "Bullet00_4.png");
  bullet00_5 = LoadImageFrom(graph, "Bullet00_5.png");
  bullet01 = LoadImageFrom(graph, "Bullet01.png");
  bullet02 = LoadImageFrom(graph, "Bullet02.png");
  bullet03 = LoadImageFrom(graph, "Bullet03.png");
  bullet99 = LoadImageFrom(graph, "Bullet99.png");
}

}  // namespace pravonel
