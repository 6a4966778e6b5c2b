// The fuzz target without libFuzzer (GCC builds): every file of the corpus,
// then a number of mutations of them made from a fixed seed, so that every
// run tries the same inputs. The mutations play at most --frames frames each
// (the corpus its full length). Each input is written to --last FILE before
// it runs: when one aborts, that file holds it.
//
//   pravonel-fuzz-replay [--mutations N] [--seed N] [--frames N] [--last FILE] PATH...
//
// PATH is a file or a directory of files.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/splitmix.h"
#include "tests/fuzz/demo_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::string;

constexpr std::size_t kMaxLength = 16384;

// Words of the demo format and numbers at its edges, for insertions (""
// stands for a NUL byte).
const char* const kWords[] = {
    "key", "pointer", "button", "wheel", "close", "left", "right", "down", "up",
    "#", "\n", " ", "\t", "\r\n", "-", "+5", "0x10", "1e3", "\xff", "\xe3\x81\x82", "",
    "0", "1", "255", "256", "-1", "320", "362", "412",
    "100000", "100001", "-100000", "1000000", "-1000001",
    "1000000000000", "1000000000001", "99999999999999999999",
};

class Rng : public pravonel::testing::SplitMix {
 public:
  using SplitMix::SplitMix;
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : Next() % n; }
};

std::vector<std::string_view> Lines(const Bytes& bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    end = end == Bytes::npos ? bytes.size() : end + 1;
    lines.emplace_back(bytes.data() + start, end - start);
    start = end;
  }
  return lines;
}

// One change of the kinds libFuzzer makes, and some that know the format:
// whole lines moved, copied or taken from another input, numbers changed.
void MutateOnce(Bytes& bytes, const std::vector<Bytes>& corpus, Rng& rng) {
  const std::size_t size = bytes.size();
  switch (rng.Below(11)) {
    case 0:  // flip a bit
      if (size) bytes[rng.Below(size)] ^= static_cast<char>(1u << rng.Below(8));
      break;
    case 1:  // any byte
      if (size) bytes[rng.Below(size)] = static_cast<char>(rng.Below(256));
      break;
    case 2:  // insert a byte
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(rng.Below(size + 1)),
                   static_cast<char>(rng.Below(256)));
      break;
    case 3: {  // erase a stretch
      if (!size) break;
      const std::size_t at = rng.Below(size);
      bytes.erase(at, 1 + rng.Below(std::min<std::size_t>(size - at, 16)));
      break;
    }
    case 4: {  // copy a stretch elsewhere
      if (!size) break;
      const std::size_t at = rng.Below(size);
      const Bytes piece = bytes.substr(at, 1 + rng.Below(std::min<std::size_t>(size - at, 64)));
      bytes.insert(rng.Below(size + 1), piece);
      break;
    }
    case 5:
    case 6: {  // a word of the format
      const char* word = kWords[rng.Below(std::size(kWords))];
      const Bytes text = *word ? Bytes(word) : Bytes(1, '\0');
      bytes.insert(rng.Below(size + 1), text);
      break;
    }
    case 7: {  // a number made larger, smaller or negative
      std::vector<std::size_t> digits;
      for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] >= '0' && bytes[i] <= '9' && (i == 0 || bytes[i - 1] < '0' || bytes[i - 1] > '9'))
          digits.push_back(i);
      if (digits.empty()) break;
      const std::size_t at = digits[rng.Below(digits.size())];
      const char* changes[] = {"-", "9", "0", "00000000"};
      bytes.insert(at, changes[rng.Below(std::size(changes))]);
      break;
    }
    case 8:
    case 9: {  // lines swapped, dropped, or taken from another input
      std::vector<std::string_view> lines = Lines(bytes);
      const Bytes& other = corpus[rng.Below(corpus.size())];
      std::vector<std::string_view> theirs = Lines(other);
      Bytes result;
      const std::size_t kind = rng.Below(3);
      if (lines.size() >= 2 && kind == 0) {
        std::swap(lines[rng.Below(lines.size())], lines[rng.Below(lines.size())]);
      } else if (!lines.empty() && kind == 1) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(rng.Below(lines.size())));
      } else if (!theirs.empty()) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(rng.Below(lines.size() + 1)),
                     theirs[rng.Below(theirs.size())]);
      }
      for (std::string_view line : lines) result.append(line);
      bytes = std::move(result);
      break;
    }
    case 10: {  // the head of this input and the tail of another
      const Bytes& other = corpus[rng.Below(corpus.size())];
      bytes = bytes.substr(0, rng.Below(size + 1)) + other.substr(rng.Below(other.size() + 1));
      break;
    }
  }
  if (bytes.size() > kMaxLength) bytes.resize(kMaxLength);
}

bool ReadFile(const std::filesystem::path& path, Bytes& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool Collect(const std::filesystem::path& path, std::vector<std::filesystem::path>& files) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(path, error))
      if (entry.is_regular_file()) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return !error;
  }
  if (!std::filesystem::is_regular_file(path, error)) return false;
  files.push_back(path);
  return true;
}

void Run(const Bytes& bytes, const std::string& last) {
  if (!last.empty()) {
    std::ofstream out(last, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  long long mutations = 2000;
  long long frames = 300;
  std::uint64_t seed = 1;
  std::string last = "fuzz-replay-last-input";
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--mutations" || arg == "--seed" || arg == "--frames" || arg == "--last") &&
        i + 1 < argc) {
      const char* value = argv[++i];
      if (arg == "--mutations") mutations = std::atoll(value);
      else if (arg == "--frames") frames = std::max(1LL, std::atoll(value));
      else if (arg == "--seed") seed = std::strtoull(value, nullptr, 10);
      else last = value;
    } else if (!Collect(argv[i], files)) {
      std::fprintf(stderr, "fuzz replay: %s: not a file or a directory of files\n", argv[i]);
      return 2;
    }
  }
  std::vector<Bytes> corpus;
  for (const auto& file : files) {
    Bytes bytes;
    if (!ReadFile(file, bytes)) {
      std::fprintf(stderr, "fuzz replay: %s: cannot read\n", file.string().c_str());
      return 2;
    }
    corpus.push_back(std::move(bytes));
  }
  if (corpus.empty()) {
    std::fprintf(stderr, "usage: pravonel-fuzz-replay [--mutations N] [--seed N] [--frames N] "
                         "[--last FILE] PATH...\n");
    return 2;
  }

  const auto start = std::chrono::steady_clock::now();
  for (const Bytes& bytes : corpus) Run(bytes, last);
  const double corpusSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  pravonel::fuzz::SetLimits({frames, frames});
  Rng rng(seed);
  for (long long i = 0; i < mutations; ++i) {
    Bytes bytes = corpus[rng.Below(corpus.size())];
    // Mostly one change, so that most demos still parse; now and then many.
    const std::size_t kind = rng.Below(8);
    const std::size_t changes = kind < 4 ? 1 : kind < 7 ? 2 + rng.Below(3) : 5 + rng.Below(12);
    for (std::size_t c = 0; c < changes; ++c) MutateOnce(bytes, corpus, rng);
    Run(bytes, last);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const pravonel::fuzz::Tally& seen = pravonel::fuzz::Seen();
  std::printf("fuzz replay: %zu corpus inputs in %.1f s, then %lld mutations (seed %llu, at "
              "most %lld frames each): %.1f s in all\n",
              corpus.size(), corpusSeconds, mutations, static_cast<unsigned long long>(seed),
              frames, seconds);
  std::printf("fuzz replay: %lld malformed demos, %lld demos played, %lld input programs "
              "played, %lld frames (replays included)\n",
              static_cast<long long>(seen.malformed), static_cast<long long>(seen.demos),
              static_cast<long long>(seen.programs), static_cast<long long>(seen.frames));
  std::printf("fuzz replay: %lld links, %lld of them read as demos\n",
              static_cast<long long>(seen.links), static_cast<long long>(seen.linksRead));
  for (const std::string& message : seen.messages)
    std::printf("fuzz replay: for instance: %s\n", message.c_str());
  std::printf("fuzz replay: no finding\n");
  if (!last.empty()) std::filesystem::remove(last);
  return 0;
}
