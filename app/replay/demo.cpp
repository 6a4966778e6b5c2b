/*
 * Turns demo text, one input event to a line, into a list of events in frame order, or into an
 * Error naming the first line that is wrong. Load reads the file through ReadText and hands the
 * text to Parse, which cuts it into lines, strips comments with Content, skips blank ones and
 * gives each of the rest to a new LineParser. Problems travel back as strings, and Parse adds the
 * file and line number to them. HeaderValue works beside this path: it looks up "# key: value"
 * comment lines, which Parse drops, without parsing any event.
 */
#include "app/replay/demo.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "services/file_kind.h"
#include "services/whole_file.h"
#include "services/whole_number.h"

namespace pravonel::demo {

// The tokens are views into `line`, not copies: the text behind it must outlive them.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Trailing blanks leave i at the end with nothing between, so without this test "12 close "
    // would give a third, empty token and fail as having one too many.
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// Makes bytes from a file fit for a one-line message: all but printable ASCII becomes \xNN.
// `longest` counts bytes of `text`, not characters shown, so the result can be up to four times as
// long, plus the dots.
std::string Printable(std::string_view text, std::size_t longest) {
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
    // Unsigned, because a plain char may be signed: byte 0xC3 would then reach the format as a
    // negative int and print as FFFFFFC3 instead of C3.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  if (text.size() > longest) shown += "...";
  return shown;
}

namespace {

// Built by appending: GCC 12's -Wrestrict misreads a chain of string + at -O3.
std::string Quote(std::string_view token) {
  std::string quoted(1, '\'');
  quoted += Printable(token);
  quoted += '\'';
  return quoted;
}

// nullopt both for text that is no whole number and for one outside `low` to `high`; callers rely
// on the range when they narrow the value to int.
std::optional<std::int64_t> Number(std::string_view token, std::int64_t low, std::int64_t high) {
  return WholeNumber<std::int64_t>(token, low, high);
}

std::optional<bool> DownOrUp(std::string_view token) {
  if (token == "down") return true;
  if (token == "up") return false;
  return std::nullopt;
}

// Parses one event line (comment removed, not blank) or says what is wrong.
class LineParser {
 public:
  // Keeps views into `line`, so the line must stay alive until Run has returned. One parser serves
  // one line, since event_ is filled in as it goes.
  explicit LineParser(std::string_view line) : tokens_(Tokens(line)) {}

  // The frame comes first, then the event's name, which picks the method that reads the arguments.
  // The number given to Finish counts the frame and the name too: "12 key 65 down" is 4 tokens.
  std::variant<Event, std::string> Run() {
    // Needs at least one token: the caller must have skipped blank lines, as Parse does.
    const auto frame = Number(tokens_[0], 0, kMaxFrame);
    if (!frame)
      return Quote(tokens_[0]) + " is not a frame number (a whole number from 0 to " +
             std::to_string(kMaxFrame) + ")";
    event_.frame = *frame;
    if (tokens_.size() < 2) return std::string("the frame number has no event after it");
    const std::string_view name = tokens_[1];
    if (name == "key") return Finish(ParseKey(), 4, "key <code> down|up");
    if (name == "pointer") return Finish(ParsePointer(), 4, "pointer <x> <y>");
    if (name == "button") return Finish(ParseButton(), 4, "button left|right down|up");
    if (name == "wheel") return Finish(ParseWheel(), 3, "wheel <n>");
    if (name == "close") return Finish(Close(), 2, "close");
    if (name == "pad") return ParsePad();
    if (name == "digest") return Finish(ParseDigest(), 3, "digest <16 hex digits>");
    return Quote(name) + " is not an event (key, pointer, button, wheel, pad, close or digest)";
  }

 private:
  // The event if its arguments were right and no token is left over.
  std::variant<Event, std::string> Finish(std::optional<std::string> problem,
                                          std::size_t expected, const char* form) {
    // A wrong argument is reported before a surplus one. Too few tokens are not checked here: each
    // method that takes arguments has already found the missing one through Arg.
    if (problem) return *problem;
    if (tokens_.size() > expected)
      return "unexpected " + Quote(tokens_[expected]) + " after the event (" + form + ")";
    // The parse method ran while the arguments of this call were evaluated, so event_ is complete
    // by now.
    return event_;
  }

  std::optional<std::string_view> Arg(std::size_t i) const {
    if (i < tokens_.size()) return tokens_[i];
    return std::nullopt;
  }

  std::optional<std::string> ParseKey() {
    event_.type = EventType::Key;
    const auto code = Arg(2), state = Arg(3);
    if (!code || !state) return "a key event needs a key code and down or up";
    const auto value = Number(*code, 0, 255);
    if (!value) return Quote(*code) + " is not a key code (0 to 255)";
    const auto down = DownOrUp(*state);
    if (!down) return Quote(*state) + " is neither down nor up";
    event_.a = static_cast<int>(*value);
    event_.down = *down;
    return std::nullopt;
  }

  std::optional<std::string> ParsePointer() {
    event_.type = EventType::Pointer;
    const auto x = Arg(2), y = Arg(3);
    if (!x || !y) return "a pointer event needs an x and a y";
    return TakePair(*x, *y, -kMaxCoordinate, kMaxCoordinate, "pointer coordinate");
  }

  // Two whole numbers from `low` to `high` into the event's a and b.
  std::optional<std::string> TakePair(std::string_view x, std::string_view y, std::int64_t low,
                                      std::int64_t high, const char* what) {
    // Both are read before the event is touched, so a bad y leaves neither coordinate set. When
    // both are wrong, x is the one named.
    const auto a = Number(x, low, high), b = Number(y, low, high);
    const std::string range = std::string(" is not a ") + what + " (a whole number from " +
                              std::to_string(low) + " to " + std::to_string(high) + ")";
    if (!a) return Quote(x) + range;
    if (!b) return Quote(y) + range;
    event_.a = static_cast<int>(*a);
    event_.b = static_cast<int>(*b);
    return std::nullopt;
  }

  std::optional<std::string> ParseButton() {
    event_.type = EventType::Button;
    const auto which = Arg(2), state = Arg(3);
    if (!which || !state) return "a button event needs left or right and down or up";
    if (*which == "left") event_.a = kLeftButton;
    else if (*which == "right") event_.a = kRightButton;
    else return Quote(*which) + " is neither left nor right";
    const auto down = DownOrUp(*state);
    if (!down) return Quote(*state) + " is neither down nor up";
    event_.down = *down;
    return std::nullopt;
  }

  std::optional<std::string> ParseWheel() {
    event_.type = EventType::Wheel;
    const auto amount = Arg(2);
    if (!amount) return "a wheel event needs an amount";
    const auto value = Number(*amount, -kMaxWheel, kMaxWheel);
    if (!value)
      return Quote(*amount) + " is not a wheel amount (a whole number from " +
             std::to_string(-kMaxWheel) + " to " + std::to_string(kMaxWheel) + ")";
    event_.a = static_cast<int>(*value);
    return std::nullopt;
  }

  // Token 2 says what the pad did, so the arguments start at token 3, one later than for other
  // events: "12 pad stick left 0 0" is 6 tokens.
  std::variant<Event, std::string> ParsePad() {
    const auto what = Arg(2);
    if (!what) return std::string("a pad event needs added, removed, stick, button or trigger");
    if (*what == "added") return Finish(PadPlug(EventType::PadAdded), 3, "pad added");
    if (*what == "removed") return Finish(PadPlug(EventType::PadRemoved), 3, "pad removed");
    if (*what == "stick") return Finish(ParsePadStick(), 6, "pad stick left|right <x> <y>");
    if (*what == "button") return Finish(ParsePadButton(), 5, "pad button <name> down|up");
    if (*what == "trigger")
      return Finish(ParsePadTrigger(), 5, "pad trigger left|right <value>");
    return Quote(*what) + " is not a pad event (added, removed, stick, button or trigger)";
  }

  std::optional<std::string> PadPlug(EventType type) {
    event_.type = type;
    return std::nullopt;
  }

  // Token `i` must exist, as it is read without a test. Both callers first make sure that a later
  // token is there, which proves this one is too.
  std::optional<std::string> PadSideAt(std::size_t i) {
    const auto side = Arg(i);
    if (*side == "left") event_.side = kPadLeft;
    else if (*side == "right") event_.side = kPadRight;
    else return Quote(*side) + " is neither left nor right";
    return std::nullopt;
  }

  std::optional<std::string> ParsePadStick() {
    event_.type = EventType::PadStick;
    const auto x = Arg(4), y = Arg(5);
    if (!x || !y) return "a pad stick event needs left or right, an x and a y";
    if (auto problem = PadSideAt(3)) return problem;
    return TakePair(*x, *y, kPadAxisLow, kPadAxisHigh, "stick position");
  }

  std::optional<std::string> ParsePadButton() {
    event_.type = EventType::PadButton;
    const auto which = Arg(3), state = Arg(4);
    if (!which || !state) return "a pad button event needs a button name and down or up";
    // -1 stands for no match; otherwise the event keeps the button's index in kPadButtonNames, so
    // reordering that table changes what a parsed event means.
    event_.a = -1;
    for (int i = 0; i < static_cast<int>(std::size(kPadButtonNames)); ++i)
      if (*which == kPadButtonNames[i]) event_.a = i;
    if (event_.a < 0) return Quote(*which) + " is not a pad button (a, b, x, y, back, guide, " +
                             "start, leftstick, rightstick, leftshoulder, rightshoulder, dpup, " +
                             "dpdown, dpleft or dpright)";
    const auto down = DownOrUp(*state);
    if (!down) return Quote(*state) + " is neither down nor up";
    event_.down = *down;
    return std::nullopt;
  }

  std::optional<std::string> ParsePadTrigger() {
    event_.type = EventType::PadTrigger;
    const auto value = Arg(4);
    if (!value) return "a pad trigger event needs left or right and a value";
    if (auto problem = PadSideAt(3)) return problem;
    const auto travel = Number(*value, 0, kPadTriggerHigh);
    if (!travel)
      return Quote(*value) + " is not a trigger value (a whole number from 0 to " +
             std::to_string(kPadTriggerHigh) + ")";
    event_.a = static_cast<int>(*travel);
    return std::nullopt;
  }

  std::optional<std::string> ParseDigest() {
    event_.type = EventType::Digest;
    const auto hex = Arg(2);
    if (!hex) return "a digest needs its 16 hex digits";
    const char* end = hex->data() + hex->size();
    const auto [stop, error] = std::from_chars(hex->data(), end, event_.digest, 16);
    // All three tests are needed: the length refuses short digests such as "ff", the error a token
    // that starts with no hex digit, and the end pointer one that breaks off midway, such as "0x"
    // and 14 digits, where reading stops at the x.
    if (hex->size() != kDigestDigits || error != std::errc() || stop != end)
      return Quote(*hex) + " is not a digest (16 hex digits)";
    return std::nullopt;
  }

  std::optional<std::string> Close() {
    event_.type = EventType::Close;
    return std::nullopt;
  }

  std::vector<std::string_view> tokens_;
  Event event_;
};

// The line without its comment and line end.
std::string_view Content(std::string_view line) {
  // The first # ends the content wherever it stands, even inside a token: "12 close # end" becomes
  // "12 close", and a line that starts with # becomes empty.
  const std::size_t hash = line.find('#');
  if (hash != std::string_view::npos) line = line.substr(0, hash);
  // Takes off the \r of a CRLF file, which Tokens does not treat as a blank and would leave stuck
  // to the last token.
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  return line;
}

bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

std::string Error::Describe() const {
  // Line numbers start at 1; 0 marks an error of the file as a whole, as ReadText and ReadHead
  // report it.
  if (line <= 0) return file + ": " + what;
  return file + ":" + std::to_string(line) + ": " + what;
}

// Stops at the first error and drops the events read so far. Empty text, or comments alone, gives
// an empty list and no error.
ParseResult Parse(std::string_view text, const std::string& file) {
  std::vector<Event> events;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack its newline; `start` then passes the end of the text and the loop
    // stops.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Measured on the raw line, so a long comment counts as well.
    if (raw.size() > kMaxLineLength)
      return Error{file, number, "the line is longer than " + std::to_string(kMaxLineLength) +
                                     " characters"};
    const std::string_view line = Content(raw);
    if (Blank(line)) continue;
    auto parsed = LineParser(line).Run();
    if (auto* problem = std::get_if<std::string>(&parsed)) return Error{file, number, *problem};
    const Event& event = std::get<Event>(parsed);
    // Several events may share a frame and keep their order in the file: frames 5, 5, 7 pass,
    // while 5, 7, 6 stops at the 6.
    if (!events.empty() && event.frame < events.back().frame)
      return Error{file, number,
                   "frame " + std::to_string(event.frame) + " comes after frame " +
                       std::to_string(events.back().frame) + ": events must be sorted by frame"};
    events.push_back(event);
  }
  return events;
}

std::variant<std::string, Error> ReadText(const std::string& path) {
  std::string text, why;
  if (!ReadWholeFile(path, kMaxFileBytes, text, why))
    return Error{path, 0, "cannot read the demo: " + why};
  return text;
}

// Up to `bytes` bytes from the start of the file; a shorter file gives all it has.
std::variant<std::string, Error> ReadHead(const std::string& path, std::size_t bytes) {
  if (const std::string why = WhyNotReadable(path, kMaxFileBytes); !why.empty())
    return Error{path, 0, "cannot read the demo: " + why};
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{path, 0, std::string("cannot read the demo: ") + std::strerror(errno)};
  std::string head(bytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Only bad() counts as a failure: a file shorter than `bytes` sets eof and fail, which is
  // expected here. gcount then cuts off the unused zeros.
  if (in.bad()) return Error{path, 0, "cannot read the demo: a read error"};
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

ParseResult Load(const std::string& path) {
  auto text = ReadText(path);
  if (auto* error = std::get_if<Error>(&text)) return *error;
  return Parse(std::get<std::string>(text), path);
}

// The first line that begins with exactly "# key:" wins: for "seed", the line "# seed: 42" gives
// "42". An empty result means either no such line or one with no value.
std::string HeaderValue(std::string_view text, std::string_view key) {
  const std::string prefix = "# " + std::string(key) + ":";
  // The header ends at the first event, and a file of blank lines is not
  // walked to its end for one.
  const std::string_view head = text.substr(0, kMaxHeaderBytes);
  std::size_t start = 0;
  while (start < head.size()) {
    std::size_t end = head.find('\n', start);
    if (end == std::string_view::npos) end = head.size();
    std::string_view line = head.substr(start, end - start);
    start = end + 1;
    // A line with anything left outside its comment is an event and closes the header, so the same
    // words in a later comment are not taken for a header value.
    if (!Blank(Content(line))) break;
    if (line.substr(0, prefix.size()) != prefix) continue;
    line.remove_prefix(prefix.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    return std::string(line);
  }
  return {};
}

}  // namespace pravonel::demo
