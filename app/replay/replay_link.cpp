/*
 * Turns a demo's text into the data of a replay link and back, and loads a replay from either a
 * link or a file. Going out, LinkOfDemoText parses the text as a demo, reduces it to header,
 * events and perhaps a seal, then packs, deflates and encodes them. Coming in, DemoTextOfLink
 * undoes those steps in reverse and builds the text again from the parts. Both directions write
 * the events with demo::Text, which lets LinkedOf tell beforehand whether a checksum will still
 * hold at the other end.
 */
#include "app/replay/replay_link.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/replay/demo_writer.h"
#include "app/replay/link_payload.h"
#include "app/replay/replay_seal.h"
#include "services/base64url.h"
#include "services/fnv1a.h"
#include "services/raw_deflate.h"

namespace pravonel {
namespace {

// So much of a link's data names it in a message.
constexpr std::size_t kNameChars = 8;

// Both views point into the text given to Split, so they are good only while that text lives.
struct LinkParts {
  std::string_view format;  // "r1"
  std::string_view data;
};

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The format and data of "r<digits>.<data>", alone or as an address's
// fragment.
std::optional<LinkParts> Split(std::string_view source) {
  std::string_view link = Trimmed(source);
  if (const std::size_t hash = link.find('#'); hash != std::string_view::npos)
    link = link.substr(hash + 1);
  // Counting starts after the 'r'. For "r1.AbC" it stops at 2, which gives "r1" and "AbC"; for
  // "r.AbC" it stays at 1, which means no digits and no link.
  std::size_t dot = 1;
  while (dot < link.size() && IsDigit(link[dot])) ++dot;
  // The size tests come before the characters they guard. Nothing after the dot is still a link
  // here: "r1." gives empty data.
  if (link.empty() || link[0] != 'r' || dot == 1 || dot >= link.size() || link[dot] != '.')
    return std::nullopt;
  return LinkParts{link.substr(0, dot), link.substr(dot + 1)};
}

// The comment and blank lines before the first event, each ending "\n"
// (a Windows line end dropped), without any checksum line: what a link
// carries of a demo's header.
std::string HeaderOf(std::string_view text) {
  std::string header;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // An event is known by having something other than blanks before any '#'; the first such line
    // ends the header.
    const std::string_view content = line.substr(0, line.find('#'));
    if (content.find_first_not_of(" \t\r") != std::string_view::npos) break;
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The seal travels as a number of its own, and DemoTextOfLink writes its line again after the
    // events.
    if (line.starts_with(kReplaySealPrefix)) continue;
    header.append(line);
    header += '\n';
  }
  return header;
}

std::string SealLine(std::uint64_t seal) {
  char digits[24];
  // Padded to 16 digits: a seal of 0xab is written "00000000000000ab".
  std::snprintf(digits, sizeof digits, "%016" PRIx64, seal);
  return std::string(kReplaySealPrefix) + digits + "\n";
}

// The replay a demo's text holds, as a link carries it: its seal only when
// the text is exactly what the link gives back, so that the checksum holds
// there too.
link::Linked LinkedOf(std::string_view text, std::vector<demo::Event> events) {
  link::Linked linked;
  linked.events = std::move(events);
  std::string_view body = text;
  std::optional<std::uint64_t> seal;
  if (CheckSeal(text) == Seal::kSound) {
    SealReader reader(kReplaySealPrefix);
    reader.Feed(text);
    // The checksum covers only what stands above its line, so the hash is taken over that part
    // alone.
    body = text.substr(0, reader.SealStart());
    Fnv1a hash;
    hash.Text(body);
    seal = hash.Value();
  }
  linked.header = HeaderOf(body);
  // A header with Windows line ends, for one, comes back changed, and its old seal would make
  // DemoTextOfLink refuse the link. Such a demo is linked without a seal instead.
  if (seal && linked.header + demo::Text(linked.events, {}) == body) linked.seal = seal;
  return linked;
}

}  // namespace

bool IsShareBase(std::string_view base) {
  if (base.size() > kMaxShareBaseChars) return false;
  for (const char c : base)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '#') return false;
  for (const std::string_view scheme : {"http://", "https://", "file://"})
    if (base.starts_with(scheme) && base.size() > scheme.size()) return true;
  return false;
}

// Only the shape is judged: "r9.x" passes here and is refused by DemoTextOfLink for its format.
bool LooksLikeLink(std::string_view source) { return Split(source).has_value(); }

std::string LinkName(std::string_view source) {
  const std::optional<LinkParts> parts = Split(source);
  if (!parts) return "link";
  return "link " + demo::Printable(parts->format, kNameChars) + "." +
         demo::Printable(parts->data, kNameChars);
}

std::optional<std::string> LinkOfDemoText(std::string_view text, const std::string& name,
                                          std::string& problem) {
  // The whole text must read as a demo before anything is packed; the events come from this
  // reading, the header from the text itself.
  std::optional<ReplayDemo> demo = ReadReplayDemo(text, name, problem);
  if (!demo) return std::nullopt;
  const link::Linked linked = LinkedOf(text, std::move(demo->events));
  if (const std::string why = link::HeaderProblem(linked.header); !why.empty()) {
    problem = name + ": " + why + ", which no link carries";
    return std::nullopt;
  }
  std::string data = Base64UrlEncode(Deflate(link::Pack(linked)));
  // The bound is on the data without "r1." or the base, just as DemoTextOfLink measures it, so a
  // link made here is not refused there for its length.
  if (data.size() > kMaxLinkChars) {
    problem = name + ": its link would be " + std::to_string(data.size()) +
              " characters long, more than a link holds (" + std::to_string(kMaxLinkChars) + ")";
    return std::nullopt;
  }
  return std::string(kLinkFormat) + "." + data;
}

std::string LinkAddress(std::string_view base, std::string_view data) {
  return std::string(base) + "#" + std::string(data);
}

std::optional<std::string> DemoTextOfLink(std::string_view source, std::string& problem) {
  const std::string name = LinkName(source);
  const auto fail = [&](const std::string& what) {
    problem = name + ": " + what;
    return std::nullopt;
  };
  const std::optional<LinkParts> parts = Split(source);
  if (!parts) return fail("it is not a replay link (one holds \"#" + std::string(kLinkFormat) + ".\")");
  if (parts->format != kLinkFormat)
    return fail("it is an " + demo::Printable(parts->format, kNameChars) +
                " link; this game reads " + std::string(kLinkFormat) + " links");
  if (parts->data.size() > kMaxLinkChars)
    return fail("it is " + std::to_string(parts->data.size()) + " characters long; a link holds at most " +
                std::to_string(kMaxLinkChars));
  std::string why;
  const std::optional<std::string> packed = Base64UrlDecode(parts->data, why);
  if (!packed) return fail(why);
  const std::optional<std::string> bytes = Inflate(*packed, kMaxLinkBytes, why);
  if (!bytes) return fail(why);
  const std::optional<link::Linked> linked = link::Unpack(*bytes, why);
  if (!linked) return fail(why);
  // An empty header and no events would give an empty text, which is reported here rather than
  // handed on as a demo.
  if (linked->header.empty() && linked->events.empty()) return fail("it holds no replay");
  std::string text = linked->header + demo::Text(linked->events, {});
  // The rebuilt text goes through the same check as a kept file. A link without a seal skips it
  // and gives its text unchecked.
  if (linked->seal) {
    text += SealLine(*linked->seal);
    if (CheckSeal(text) != Seal::kSound)
      return fail("its replay does not match the checksum it carries");
  }
  return text;
}

std::optional<ReplayDemo> LoadLinkedDemo(std::string_view source, std::string& problem) {
  const std::optional<std::string> text = DemoTextOfLink(source, problem);
  if (!text) return std::nullopt;
  return ReadReplayDemo(*text, LinkName(source), problem);
}

bool IsLinkSource(const std::string& source) {
  // With an error code, a name the file system cannot look up counts as no file instead of
  // throwing, and the source is taken as a link.
  std::error_code error;
  return LooksLikeLink(source) && !std::filesystem::exists(source, error);
}

std::optional<ReplayDemo> LoadReplaySource(const std::string& source, std::string& problem) {
  if (IsLinkSource(source)) return LoadLinkedDemo(source, problem);
  return LoadReplayDemo(source, problem);
}

}  // namespace pravonel
