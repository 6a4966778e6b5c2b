// Replay links: every committed demo packed into a link and back gives the
// same events, and the link replays headless to the same trace as the
// file; links of the wrong shape, damaged, of another format, too long or
// made to unpack to a gigabyte each get one line naming what is wrong.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/demo.h"
#include "app/replay/link_payload.h"
#include "app/replay/replay_link.h"
#include "services/base64url.h"
#include "services/raw_deflate.h"
#include "tools/headless/runner.h"
#include "support/files.h"

namespace pravonel {
namespace {

namespace fs = std::filesystem;

using testing::ReadAll;

// The size goals: a full clear fits a chat message, a mouse player's
// 3,000 frames what every address bar takes.
constexpr std::size_t kFullClearGoal = 2000;
constexpr std::size_t kMouseRunGoal = 8000;

// Directory order is unspecified, so the paths are sorted to give each run the same order of tests
// and printed sizes. The extension filter leaves out the .trace files that sit beside the demos.
std::vector<fs::path> CommittedDemos() {
  std::vector<fs::path> demos;
  for (const auto& entry : fs::directory_iterator(PRAVONEL_SOURCE_DIR "/tests/demos"))
    if (entry.path().extension() == ".dem") demos.push_back(entry.path());
  std::sort(demos.begin(), demos.end());
  return demos;
}

// Text that does not parse fails the test here and comes back as no events. Two unreadable texts
// would compare equal, but the failure already recorded keeps such a test from passing.
std::vector<demo::Event> Events(const std::string& text) {
  demo::ParseResult parsed = demo::Parse(text, "demo");
  if (auto* error = std::get_if<demo::Error>(&parsed)) {
    ADD_FAILURE() << error->Describe();
    return {};
  }
  return std::get<std::vector<demo::Event>>(parsed);
}

// A refused text is recorded as a failure and gives an empty string. EXPECT is used because ASSERT
// returns without a value, which a function returning a string cannot do.
std::string LinkOf(const std::string& text, const std::string& name = "demo") {
  std::string problem;
  const std::optional<std::string> data = LinkOfDemoText(text, name, problem);
  EXPECT_TRUE(data.has_value()) << problem;
  return data.value_or("");
}

// What one run left behind. The two streams are kept apart so that a refused link can be shown to
// have written nothing to the trace.
struct Outcome {
  int status = 0;
  std::string out, err;
};

// The demo's trace, as its run line asks for it.
Outcome Replay(const std::string& source, const std::string& runLine) {
  std::vector<std::string> args = {"--demo", source, "--trace", "-"};
  // Tokens gives views into runLine; emplace_back builds a std::string of its own from each, which
  // push_back could not do, as that conversion is explicit.
  for (const std::string_view word : demo::Tokens(runLine)) args.emplace_back(word);
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = runner::Main(args, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

TEST(ReplayLink, EveryCommittedDemoComesBackWithItsEventsAndItsTrace) {
  const std::vector<fs::path> demos = CommittedDemos();
  // Guards against a wrong or empty folder, where the loop below would check nothing and still
  // pass.
  ASSERT_GE(demos.size(), 5u);
  for (const fs::path& path : demos) {
    const std::string name = path.stem().string();
    const std::string text = ReadAll(path);
    const std::string data = LinkOf(text, path.string());
    // The size goals below are held against this whole address, base and fragment included, not
    // against the data alone.
    const std::string address = LinkAddress(kDefaultShareBase, data);
    std::cout << "link of " << name << ": " << address.size() << " characters\n";
    ASSERT_TRUE(data.starts_with("r1.")) << name;
    std::string problem;
    const std::optional<std::string> back = DemoTextOfLink(address, problem);
    ASSERT_TRUE(back.has_value()) << name << ": " << problem;
    // Events are compared rather than text, so a demo may come back written differently as long as
    // it plays the same. The run line is compared on its own, since it lies in the header and not
    // among the events.
    EXPECT_EQ(Events(*back), Events(text)) << name;
    EXPECT_EQ(demo::HeaderValue(*back, "run"), demo::HeaderValue(text, "run")) << name;

    // Read once from the file's text and given to both runs, so the source is the only thing that
    // differs between them.
    const std::string runLine = demo::HeaderValue(text, "run");
    const Outcome fromFile = Replay(path.string(), runLine);
    const Outcome fromLink = Replay(address, runLine);
    EXPECT_EQ(fromFile.status, runner::kExitDone) << name << ": " << fromFile.err;
    EXPECT_EQ(fromLink.status, runner::kExitDone) << name << ": " << fromLink.err;
    EXPECT_EQ(fromLink.out, fromFile.out) << name;
    // The committed trace is the fixed point: without it, a change that altered both runs alike
    // would go unnoticed.
    EXPECT_EQ(fromLink.out, ReadAll(path.parent_path() / (name + ".trace"))) << name;
    if (name == "full_clear") {
      EXPECT_LE(address.size(), kFullClearGoal);
    }
    if (name == "mouse_run") {
      EXPECT_LE(address.size(), kMouseRunGoal);
    }
  }
}

TEST(ReplayLink, TheDataAloneAndTheWholeAddressAreTheSameLink) {
  const std::string text = ReadAll(PRAVONEL_SOURCE_DIR "/tests/demos/pause_retry.dem");
  const std::string data = LinkOf(text);
  // The same data in four wrappings: bare, after a plain address, after an address with a query,
  // and with blank space around it.
  for (const std::string& source :
       {data, "https://example.org/games/pravonel/#" + data,
        "http://127.0.0.1:8640/?lang=en#" + data, "  " + data + "\n"}) {
    EXPECT_TRUE(LooksLikeLink(source)) << source;
    std::string problem;
    const std::optional<std::string> back = DemoTextOfLink(source, problem);
    ASSERT_TRUE(back.has_value()) << problem;
    EXPECT_EQ(Events(*back), Events(text));
  }
  // Names that must stay files: a link needs its r, number and dot at the start of the source or
  // of the fragment, so "tests/demos/r1.dem" is a path, "r.abc" has no number and "x#y.dem" has no
  // format after its '#'.
  for (const char* file : {"pause_retry.dem", "tests/demos/r1.dem", "/tmp/x#y.dem", "", "r.abc", "rx1.abc"})
    EXPECT_FALSE(LooksLikeLink(file)) << file;
}

// ---- Bad links ---------------------------------------------------------------

// The data of a link that carries `bytes` as its unpacked replay.
std::string LinkOfBytes(const std::string& bytes) {
  // Goes round link::Pack, so the bytes may be anything: the link itself is well formed and only
  // what it unpacks to is wrong.
  return "r1." + Base64UrlEncode(Deflate(bytes));
}

// `zeros` zero bytes deflated as tightly as zlib can: a deflate bomb.
std::string Bomb(std::size_t zeros) {
  z_stream stream{};
  // Window bits of -15 give raw deflate with no zlib header or trailer. Z_RLE looks only for runs
  // of one repeated byte, which is all this input holds.
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_RLE), Z_OK);
  // One block of 1 MiB is fed again and again, so making a gigabyte bomb never holds a gigabyte in
  // memory.
  const std::string chunk(1u << 20, '\0');
  std::string out;
  char buffer[1u << 16];
  for (std::size_t done = 0; done < zeros;) {
    const std::size_t size = std::min(chunk.size(), zeros - done);
    // Counted before the flush is chosen, so that the last block is the one sent with Z_FINISH:
    // for 40 MiB, blocks 1 to 39 go with Z_NO_FLUSH and block 40 ends the stream.
    done += size;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
    stream.avail_in = static_cast<uInt>(size);
    const int flush = done == zeros ? Z_FINISH : Z_NO_FLUSH;
    // A full buffer means deflate may hold more output, so it is called again until it leaves room
    // to spare.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      deflate(&stream, flush);
      out.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return out;
}

link::Linked AReplay() {
  link::Linked linked;
  linked.header = "# run: --seed 3 --frames 100\n";
  linked.events = Events("0 pointer 320 362\n0 button left down\n1 button left up\n"
                         "40 key 203 down\n90 key 203 up\n100 digest 0123456789abcdef\n");
  return linked;
}

// A replay with one thing changed, packed as a link.
std::string LinkWith(void (*change)(link::Linked&)) {
  // The change is made before packing, so the check is taken over the changed replay and holds.
  // The refusal must then come from the rule that was broken, not from the check.
  link::Linked linked = AReplay();
  change(linked);
  return LinkOfBytes(link::Pack(linked));
}

// `what` labels a failure, `link` is the source to try, and `named` is a piece of text the refusal
// must contain.
struct BadLink {
  std::string what, link, named;
};

// Links of every way a link can be wrong, each with what its line must say.
std::vector<BadLink> MakeBadLinks() {
  const std::string good = LinkOf(ReadAll(PRAVONEL_SOURCE_DIR "/tests/demos/full_clear.dem"));
  const std::string data = good.substr(3);
  std::string changed = good;
  // The replacement depends on the old character, so the link is sure to differ.
  changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
  std::string bytes = link::Pack(AReplay());
  // Flipped before deflating, so the link decodes and unpacks cleanly and only the check inside
  // can tell.
  bytes[bytes.size() / 2] ^= 0x10;  // a byte changed after the check was taken
  // The two bombs meet different limits. Deflate shrinks at most about 1032 to 1, so 1 GiB still
  // takes over a million characters and fails on length. 40 MiB takes about 54,000, under the
  // 65536 allowed, and must be stopped while unpacking. In "r1.AB", two characters carry 12 bits
  // for one byte; 'B' is 1, so the four spare bits are not zero.
  return {
      {"cut short", good.substr(0, good.size() * 2 / 3), "cut short"},
      {"cut by one", good.substr(0, good.size() - 4), "cut short"},
      {"of another format", "r2." + data, "an r2 link; this game reads r1 links"},
      {"of a format with no number", "https://host/#rr." + data, "not a replay link"},
      {"empty", "r1.", "cut short"},
      {"not base64", "r1.AAAA$AAA", "character 5 is '$'"},
      {"padded", "r1.AAAAAA==", "character 7 is '='"},
      {"with a space", "r1.AAAA AAA", "character 5 is byte 0x20"},
      {"100 KB of base64", "r1." + std::string(100'000, 'A'), "100000 characters long"},
      {"a deflate bomb of 1 GB", "r1." + Base64UrlEncode(Bomb(std::size_t{1} << 30)),
       "characters long; a link holds at most 65536"},
      {"a deflate bomb within the length", "r1." + Base64UrlEncode(Bomb(std::size_t{40} << 20)),
       "it unpacks to more than 1048576 bytes"},
      {"not deflate", "r1." + Base64UrlEncode(std::string(64, '\xff')), "damaged"},
      {"no replay in it", LinkOfBytes("abc"), "cut short (it holds no replay)"},
      {"a byte changed", LinkOfBytes(bytes), "its check does not match"},
      {"a pointer off the area", LinkWith([](link::Linked& l) { l.events[0].a = 100'001; }),
       "its event 1 moves the pointer to 100001, 362"},
      {"a frame past the last", LinkWith([](link::Linked& l) { l.events[5].frame = demo::kMaxFrame + 1; }),
       "its event 6 reaches past frame"},
      {"a wheel past its bounds",
       LinkWith([](link::Linked& l) { l.events[3] = {.frame = 40, .type = demo::EventType::Wheel, .a = 1'000'001}; }),
       "its event 4 turns the wheel past"},
      {"a pad button there is not",
       LinkWith([](link::Linked& l) { l.events[3] = {.frame = 40, .type = demo::EventType::PadButton, .a = 15}; }),
       "its event 4 names no pad button"},
      {"a stick past its bounds",
       LinkWith([](link::Linked& l) {
         l.events[3] = {.frame = 40, .type = demo::EventType::PadStick, .a = 40'000, .side = demo::kPadRight};
       }),
       "its event 4 moves the stick"},
      {"an event line in the header", LinkWith([](link::Linked& l) { l.header += "5 key 1 down\n"; }),
       "its header's line 2 is not a comment"},
      {"a checksum line in the header",
       LinkWith([](link::Linked& l) { l.header += "# checksum: 0000000000000000\n"; }),
       "its header's line 2 is a checksum line"},
      {"a control character in the header", LinkWith([](link::Linked& l) { l.header += "# \x1b[2J\n"; }),
       "holds a control character"},
      {"a header too long", LinkWith([](link::Linked& l) { l.header += "#" + std::string(4200, 'x') + "\n"; }),
       "damaged (its parts do not add up)"},
      {"a checksum that does not hold", LinkWith([](link::Linked& l) { l.seal = 42; }),
       "does not match the checksum it carries"},
      {"nothing at all", LinkWith([](link::Linked& l) { l = {}; }), "it holds no replay"},
      {"one character changed", changed, "link r1."},
      {"spare bits set in the last character", "r1.AB", "cut short or changed (character 2, 'B', cannot end a link)"},
  };
}

// Made once: the bomb of a gigabyte takes a moment to deflate.
const std::vector<BadLink>& BadLinks() {
  // Built at the first call, within a running test, so a failed expectation in the builders is
  // reported against that test.
  static const std::vector<BadLink> links = MakeBadLinks();
  return links;
}

TEST(ReplayLink, EachBadLinkGetsOneLineNamingWhatIsWrong) {
  for (const BadLink& c : BadLinks()) {
    std::string problem;
    EXPECT_FALSE(DemoTextOfLink(c.link, problem).has_value()) << c.what;
    EXPECT_TRUE(problem.starts_with("link")) << c.what << ": " << problem;
    EXPECT_NE(problem.find(c.named), std::string::npos) << c.what << ": " << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what << ": " << problem;
    // Some of these links run past a million characters, so the line cannot simply quote the whole
    // link.
    EXPECT_LE(problem.size(), 200u) << c.what << ": " << problem;
  }
}

TEST(ReplayLink, EveryChangedCharacterIsCaught) {
  const std::string good = LinkOf(ReadAll(PRAVONEL_SOURCE_DIR "/tests/demos/pause_retry.dem"));
  // The last character's spare bits must be zero, so it is caught too.
  for (std::size_t i = 3; i < good.size(); ++i) {
    std::string changed = good;
    changed[i] = changed[i] == 'A' ? 'B' : 'A';
    std::string problem;
    EXPECT_FALSE(DemoTextOfLink(changed, problem).has_value()) << "character " << i;
    // Only the opening is checked, because which fault is found first depends on where the changed
    // character falls.
    EXPECT_TRUE(problem.starts_with("link r1.")) << problem;
  }
}

TEST(ReplayLink, ABadLinkStopsTheRunnerWithStatusTwoAndOneLine) {
  // In base64url '_' is 63, so "____" decodes to three 0xff bytes. Their first block is of
  // deflate's reserved type, which no inflater accepts.
  const Outcome outcome = Replay("https://example.org/#r1.____", "");
  EXPECT_EQ(outcome.status, runner::kExitBadInput);
  EXPECT_EQ(outcome.err, "pravonel-headless: link r1.____: it is damaged (its packed data cannot be unpacked)\n");
  EXPECT_EQ(outcome.out, "");
  // Every bad link, the deflate bombs among them, stops the run the same way.
  for (const BadLink& c : BadLinks()) {
    if (!LooksLikeLink(c.link)) continue;  // a file's name to the runner
    const Outcome bad = Replay(c.link, "--frames 10");
    EXPECT_EQ(bad.status, runner::kExitBadInput) << c.what;
    EXPECT_TRUE(bad.err.starts_with("pravonel-headless: link")) << c.what << ": " << bad.err;
    // The problem text has no line end of its own; the one counted here is what the runner adds
    // after it.
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << c.what << ": " << bad.err;
    EXPECT_NE(bad.err.find(c.named), std::string::npos) << c.what << ": " << bad.err;
    EXPECT_EQ(bad.out, "") << c.what;
  }
}

TEST(ReplayLink, AFileWithALinksNameIsAFile) {
  const fs::path dir = testing::FreshDir("link-named");
  const std::string text = ReadAll(PRAVONEL_SOURCE_DIR "/tests/demos/close_window.dem");
  testing::WriteAll(dir / "r1.dem", text);
  const fs::path here = fs::current_path();
  // "r1.dem" has a link's shape, so it must be given bare, without a folder, to test that an
  // existing file wins. That needs the working directory moved.
  fs::current_path(dir);
  std::string problem;
  const std::optional<ReplayDemo> file = LoadReplaySource("r1.dem", problem);
  // The working directory belongs to the whole process, so it is put back before the ASSERT below
  // can leave the test early.
  fs::current_path(here);
  ASSERT_TRUE(file.has_value()) << problem;
  EXPECT_EQ(file->path, "r1.dem");
  EXPECT_EQ(file->events, Events(text));
  // The same name from the old directory finds no file and is read as a link whose data is "dem".
  EXPECT_FALSE(LoadReplaySource("r1.dem", problem).has_value()) << "no such file here: a link";
  EXPECT_TRUE(problem.starts_with("link r1.dem: ")) << problem;
}

// The link's data goes after a '#', so a base with a fragment of its own is refused, as are a
// missing host or scheme, other schemes, spaces and control characters.
TEST(ReplayLink, ShareBasesAreAddressesWithoutAFragment) {
  for (const char* good : {"http://127.0.0.1:8640/", "https://example.org/games/pravonel/",
                           "file:///home/me/web/index.html", "https://host/play?lang=en"})
    EXPECT_TRUE(IsShareBase(good)) << good;
  for (const char* bad : {"", "http://", "example.org/", "ftp://host/", "https://host/#r1.x",
                          "https://host/a b", "https://host/\x7f", "javascript:alert(1)"})
    EXPECT_FALSE(IsShareBase(bad)) << bad;
  // The scheme's eight characters come on top of the limit, so this base is too long by eight.
  EXPECT_FALSE(IsShareBase("https://" + std::string(kMaxShareBaseChars, 'a')));
}

}  // namespace
}  // namespace pravonel
