/*
 * Turns a replay into compact bytes and back, and refuses bytes that do not spell out a whole
 * replay. Pack feeds the events in order to Columns, which remembers the last pointer and stick
 * positions and stores differences, then joins the columns with length prefixes and closes them
 * with a CRC. Unpack checks that CRC first, cuts the body into parts with Reader, and lets
 * EventReader rebuild the events from the same running frame and positions. Both sides must start
 * those at zero and take the columns in the same order, or later events come out shifted.
 */
#include "app/replay/link_payload.h"

#include <iterator>

#include "app/replay/replay_seal.h"
#include "services/raw_deflate.h"

namespace pravonel::link {
namespace {

// What an event is, in the low four bits of its kind byte.
enum Kind : unsigned {
  // These values are stored in the packed bytes, so reordering them changes what bytes already
  // packed mean. They run from 0 to 14; 15 is the one value left in four bits, and Read refuses
  // it.
  kKeyDown, kKeyUp, kPointer,
  kLeftDown, kLeftUp, kRightDown, kRightUp,
  kWheel, kClose, kPadAdded, kPadRemoved, kPadStick, kPadButton, kPadTrigger, kDigest,
  kKinds,
};
constexpr unsigned kKindBits = 4;
constexpr unsigned kKindMask = (1u << kKindBits) - 1;
// The largest step four bits can hold, kept as a mark: 14 still fits in the kind byte, while 15 is
// the mark and a varint of 0.
constexpr std::uint64_t kLongStep = 15;  // the step is a varint of step - 15
constexpr int kDigestBytes = 8;
constexpr int kCrcBytes = 4;
constexpr int kPadButtons = static_cast<int>(std::size(demo::kPadButtonNames));

// ---- Writing ---------------------------------------------------------------

void PutVarint(std::string& out, std::uint64_t value) {
  // Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes AC 02.
  // Zero skips the loop and still takes one byte.
  while (value >= 0x80) {
    out += static_cast<char>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  out += static_cast<char>(value);
}

// Small numbers of either sign in few bytes: 0, -1, 1, -2 ... as 0, 1, 2, 3 ...
std::uint64_t Zigzag(std::int64_t value) {
  // Adding one before negating keeps the lowest 64-bit number from overflowing. For -3: -(-3 + 1)
  // is 2, and doubled plus one that is 5.
  return value < 0 ? (static_cast<std::uint64_t>(-(value + 1)) << 1) | 1
                   : static_cast<std::uint64_t>(value) << 1;
}
std::int64_t Unzigzag(std::uint64_t value) {
  return (value & 1) ? -static_cast<std::int64_t>(value >> 1) - 1
                     : static_cast<std::int64_t>(value >> 1);
}

void PutBigEndian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Add fills every column but kinds, which Pack writes together with the frame step. Nothing in
// args marks where an event begins, so each case of Add must write exactly what EventReader reads
// for the kind it returns.
struct Columns {
  std::string kinds, args, across, down;
  int pointerX = 0, pointerY = 0;
  int stickX[2] = {}, stickY[2] = {};

  // The next move counts from the position stored here: going from 0 to 5 and then to 3 stores 5
  // and -2, as zigzag 10 and 3. Widening to 64 bits first keeps the subtraction from overflowing.
  void Move(int& x, int& y, int toX, int toY) {
    PutVarint(across, Zigzag(std::int64_t{toX} - x));
    PutVarint(down, Zigzag(std::int64_t{toY} - y));
    x = toX;
    y = toY;
  }

  Kind Add(const demo::Event& e) {
    using demo::EventType;
    switch (e.type) {
      // The key code gets a single byte, so it must lie within 0 to 255. The reader takes that
      // byte as unsigned: 200 comes back as 200.
      case EventType::Key: args += static_cast<char>(e.a); return e.down ? kKeyDown : kKeyUp;
      case EventType::Pointer: Move(pointerX, pointerY, e.a, e.b); return kPointer;
      case EventType::Button:
        if (e.a == demo::kRightButton) return e.down ? kRightDown : kRightUp;
        return e.down ? kLeftDown : kLeftUp;
      case EventType::Wheel: PutVarint(args, Zigzag(e.a)); return kWheel;
      case EventType::Close: return kClose;
      case EventType::PadAdded: return kPadAdded;
      case EventType::PadRemoved: return kPadRemoved;
      case EventType::PadStick:
        args += static_cast<char>(e.side);
        // The side is used as an index with no check here, so it must already be 0 or 1.
        Move(stickX[e.side], stickY[e.side], e.a, e.b);
        return kPadStick;
      // Button and state share a byte: button 3 pressed is 3 * 2 + 1 = 7, and released it is 6.
      case EventType::PadButton: args += static_cast<char>((e.a << 1) | (e.down ? 1 : 0)); return kPadButton;
      case EventType::PadTrigger:
        args += static_cast<char>(e.side);
        PutVarint(args, static_cast<std::uint64_t>(e.a));
        return kPadTrigger;
      case EventType::Digest: PutBigEndian(args, e.digest, kDigestBytes); return kDigest;
    }
    return kClose;
  }
};

void PutPart(std::string& out, const std::string& part) {
  PutVarint(out, part.size());
  out += part;
}

// ---- Reading ---------------------------------------------------------------

// A part of the bytes, read from the front; a read past its end fails.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Done() const { return at_ == bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - at_; }

  std::optional<unsigned> Byte() {
    if (Done()) return std::nullopt;
    return static_cast<unsigned char>(bytes_[at_++]);
  }
  // At most `most`; nullopt past it, past the end, or past 64 bits.
  std::optional<std::uint64_t> Varint(std::uint64_t most) {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const auto byte = Byte();
      if (!byte) return std::nullopt;
      const std::uint64_t bits = *byte & 0x7Fu;
      // Bits that the shift would push out of the 64 are refused rather than lost: at shift 63,
      // the tenth byte, only 0 or 1 fits.
      if (shift > 0 && bits > (~std::uint64_t{0} >> shift)) return std::nullopt;
      value |= bits << shift;
      if (!(*byte & 0x80u)) return value <= most ? std::optional(value) : std::nullopt;
    }
    return std::nullopt;
  }
  std::optional<std::uint64_t> BigEndian(int bytes) {
    // The whole length is tested up front, so Byte cannot come back empty inside the loop and a
    // read that fails takes nothing.
    if (Left() < static_cast<std::size_t>(bytes)) return std::nullopt;
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | *Byte();
    return value;
  }
  // A length-prefixed part of at most `most` bytes.
  std::optional<std::string_view> Part(std::size_t most) {
    const auto size = Varint(most);
    // Comparing the size with what is left, instead of adding it to at_, cannot wrap round for a
    // huge size.
    if (!size || *size > Left()) return std::nullopt;
    const std::string_view part = bytes_.substr(at_, *size);
    at_ += *size;
    return part;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The events, read column by column; each problem names the event.
class EventReader {
 public:
  EventReader(std::string_view kinds, std::string_view args, std::string_view across,
              std::string_view down)
      : kinds_(kinds), args_(args), across_(across), down_(down) {}

  // Calls must go in order from the first event, since the frame and the positions carry over from
  // one to the next. After a nullopt the columns may stand halfway through an event, so reading
  // cannot go on.
  std::optional<demo::Event> Next(std::size_t index, std::string& problem) {
    index_ = index;
    problem_ = &problem;
    const auto kind = kinds_.Byte();
    if (!kind) return Fail("has fewer event kinds than events");
    std::uint64_t step = *kind >> kKindBits;
    if (step == kLongStep) {
      const auto more = kinds_.Varint(static_cast<std::uint64_t>(demo::kMaxFrame));
      if (!more) return Fail("has a frame step past " + std::to_string(demo::kMaxFrame));
      step += *more;
    }
    if (step > static_cast<std::uint64_t>(demo::kMaxFrame - frame_))
      return Fail("reaches past frame " + std::to_string(demo::kMaxFrame));
    frame_ += static_cast<std::int64_t>(step);
    // Starting from a blank event keeps fields that this kind does not set from holding the
    // previous event's values.
    event_ = demo::Event{};
    event_.frame = frame_;
    if (!Read(*kind & kKindMask)) return std::nullopt;
    return event_;
  }

  // Every column used up: nothing of the replay is left unread.
  bool AllRead() const { return kinds_.Done() && args_.Done() && across_.Done() && down_.Done(); }

 private:
  std::nullopt_t Fail(const std::string& what) {
    *problem_ = "its event " + std::to_string(index_ + 1) + " " + what;
    return std::nullopt;
  }

  bool Read(unsigned kind) {
    using demo::EventType;
    switch (kind) {
      case kKeyDown: case kKeyUp: return Key(kind == kKeyDown);
      case kPointer: return Pointer();
      case kLeftDown: case kLeftUp: return Button(demo::kLeftButton, kind == kLeftDown);
      case kRightDown: case kRightUp: return Button(demo::kRightButton, kind == kRightDown);
      case kWheel: return Wheel();
      case kClose: return Plain(EventType::Close);
      case kPadAdded: return Plain(EventType::PadAdded);
      case kPadRemoved: return Plain(EventType::PadRemoved);
      case kPadStick: return Stick();
      case kPadButton: return PadButton();
      case kPadTrigger: return Trigger();
      case kDigest: return Digest();
    }
    return Missing("is of no kind a demo has");
  }

  bool Missing(const std::string& what) {
    Fail(what);
    return false;
  }

  bool Plain(demo::EventType type) {
    event_.type = type;
    return true;
  }

  bool Key(bool down) {
    event_.type = demo::EventType::Key;
    const auto code = args_.Byte();
    if (!code) return Missing("has no key code");
    event_.a = static_cast<int>(*code);
    event_.down = down;
    return true;
  }

  bool Button(int bit, bool down) {
    event_.type = demo::EventType::Button;
    event_.a = bit;
    event_.down = down;
    return true;
  }

  // A move from (x, y) that must end within [low, high] on both axes.
  bool Move(int& x, int& y, int low, int high, const char* what) {
    // The widest move goes from one bound to the other, and zigzag gives the positive direction
    // the larger number: with bounds -3 and 3, a move of 6 is 12 and one of -6 is 11.
    const std::uint64_t most = Zigzag(std::int64_t{high} - low);
    const auto dx = across_.Varint(most), dy = down_.Varint(most);
    if (!dx || !dy) return Missing(std::string("moves the ") + what + " past its bounds");
    const std::int64_t toX = x + Unzigzag(*dx), toY = y + Unzigzag(*dy);
    // A difference within the limit can still end outside: with those bounds, a move of 6 from 2
    // ends at 8. The kept position changes only once both axes pass.
    if (toX < low || toX > high || toY < low || toY > high)
      return Missing(std::string("moves the ") + what + " to " + std::to_string(toX) + ", " +
                     std::to_string(toY) + " (each from " + std::to_string(low) + " to " +
                     std::to_string(high) + ")");
    x = static_cast<int>(toX);
    y = static_cast<int>(toY);
    event_.a = x;
    event_.b = y;
    return true;
  }

  bool Pointer() {
    event_.type = demo::EventType::Pointer;
    return Move(pointerX_, pointerY_, -demo::kMaxCoordinate, demo::kMaxCoordinate, "pointer");
  }

  bool Wheel() {
    event_.type = demo::EventType::Wheel;
    // For a largest amount m the limit is 2m, which admits m as 2m and -m as 2m - 1, but not -m -
    // 1, which would be 2m + 1.
    const auto amount = args_.Varint(Zigzag(demo::kMaxWheel));
    if (!amount || Unzigzag(*amount) < -demo::kMaxWheel || Unzigzag(*amount) > demo::kMaxWheel)
      return Missing("turns the wheel past " + std::to_string(demo::kMaxWheel));
    event_.a = static_cast<int>(Unzigzag(*amount));
    return true;
  }

  bool Side() {
    const auto side = args_.Byte();
    // Stick indexes its two-element arrays with this side, so a number past the right one has to
    // stop here.
    if (!side || *side > demo::kPadRight) return Missing("names no side of the pad");
    event_.side = static_cast<int>(*side);
    return true;
  }

  bool Stick() {
    event_.type = demo::EventType::PadStick;
    if (!Side()) return false;
    return Move(stickX_[event_.side], stickY_[event_.side], demo::kPadAxisLow, demo::kPadAxisHigh,
                "stick");
  }

  bool PadButton() {
    event_.type = demo::EventType::PadButton;
    const auto held = args_.Byte();
    if (!held || static_cast<int>(*held >> 1) >= kPadButtons) return Missing("names no pad button");
    event_.a = static_cast<int>(*held >> 1);
    event_.down = (*held & 1u) != 0;
    return true;
  }

  bool Trigger() {
    event_.type = demo::EventType::PadTrigger;
    if (!Side()) return false;
    const auto travel = args_.Varint(demo::kPadTriggerHigh);
    if (!travel) return Missing("pulls a trigger past " + std::to_string(demo::kPadTriggerHigh));
    event_.a = static_cast<int>(*travel);
    return true;
  }

  bool Digest() {
    event_.type = demo::EventType::Digest;
    const auto digest = args_.BigEndian(kDigestBytes);
    if (!digest) return Missing("has no checkpoint digest");
    event_.digest = *digest;
    return true;
  }

  Reader kinds_, args_, across_, down_;
  std::size_t index_ = 0;
  std::string* problem_ = nullptr;
  std::int64_t frame_ = 0;
  int pointerX_ = 0, pointerY_ = 0;
  int stickX_[2] = {}, stickY_[2] = {};
  demo::Event event_;
};

bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

std::string HeaderProblem(std::string_view header) {
  if (header.size() > kMaxHeaderBytes)
    return "its header is longer than " + std::to_string(kMaxHeaderBytes) + " bytes";
  // The loop below relies on this: with a newline at the very end, find always meets one, and end
  // + 1 cannot wrap from npos back to 0.
  if (!header.empty() && header.back() != '\n') return "its header does not end its last line";
  std::size_t start = 0;
  for (int number = 1; start < header.size(); ++number) {
    const std::size_t end = header.find('\n', start);
    const std::string_view line = header.substr(start, end - start);
    start = end + 1;
    const std::string where = "its header's line " + std::to_string(number);
    // The cast to unsigned lets bytes from 0x80 up pass, as in UTF-8 text. A carriage return is
    // refused, and with it lines ending in CR LF.
    for (const char c : line)
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
        return where + " holds a control character";
    const std::size_t first = line.find_first_not_of(" \t");
    if (!Blank(line) && line[first] != '#') return where + " is not a comment";
    // The checksum travels in Linked::seal, so the header may not bring a line of its own for it.
    if (line.starts_with(kReplaySealPrefix)) return where + " is a checksum line";
  }
  return {};
}

std::string Pack(const Linked& linked) {
  Columns columns;
  std::int64_t frame = 0;
  for (const demo::Event& event : linked.events) {
    // Frames must not go down from one event to the next, nor start below 0, as a negative
    // difference would turn into a huge step. Events that share a frame have step 0 after the
    // first.
    const std::uint64_t step = static_cast<std::uint64_t>(event.frame - frame);
    frame = event.frame;
    const Kind kind = columns.Add(event);
    // A pointer move (kind 2) after 3 frames is the single byte 0x32; after 20 frames it is 0xF2
    // and then a varint of 5.
    const std::uint64_t shortStep = step < kLongStep ? step : kLongStep;
    columns.kinds += static_cast<char>((shortStep << kKindBits) | kind);
    if (shortStep == kLongStep) PutVarint(columns.kinds, step - kLongStep);
  }
  std::string out;
  PutPart(out, linked.header);
  PutVarint(out, linked.events.size());
  PutPart(out, columns.kinds);
  PutPart(out, columns.args);
  PutPart(out, columns.across);
  PutPart(out, columns.down);
  out += static_cast<char>(linked.seal ? 1 : 0);
  if (linked.seal) PutBigEndian(out, *linked.seal, kDigestBytes);
  // Crc32 runs before PutBigEndian appends anything, so the check covers all the bytes but its
  // own.
  PutBigEndian(out, Crc32(out), kCrcBytes);
  return out;
}

std::optional<Linked> Unpack(std::string_view bytes, std::string& problem) {
  if (bytes.size() < kCrcBytes) {
    problem = "it is cut short (it holds no replay)";
    return std::nullopt;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - kCrcBytes);
  Reader crc(bytes.substr(body.size()));
  // Coming before any parsing, this reports a badly copied link as such and not as some odd event.
  // A match does not prove the parts well formed, so the checks below are still needed.
  if (crc.BigEndian(kCrcBytes) != Crc32(body)) {
    problem = "it is damaged (its check does not match: was it copied whole?)";
    return std::nullopt;
  }
  Reader reader(body);
  Linked linked;
  const auto header = reader.Part(kMaxHeaderBytes);
  const auto count = reader.Varint(body.size());
  // The parts are read in the order Pack writes them. After a failed read the later ones go on
  // from wherever the reader stands, and the test below then discards them all.
  const auto kinds = reader.Part(body.size()), args = reader.Part(body.size());
  const auto across = reader.Part(body.size()), down = reader.Part(body.size());
  const auto sealed = reader.Byte();
  if (!header || !count || !kinds || !args || !across || !down || !sealed || *sealed > 1) {
    problem = "it is damaged (its parts do not add up)";
    return std::nullopt;
  }
  if (*sealed) linked.seal = reader.BigEndian(kDigestBytes);
  // A flag of 1 with fewer than eight bytes behind it leaves the seal empty; bytes left after the
  // seal belong to no part.
  if ((*sealed && !linked.seal) || !reader.Done()) {
    problem = "it is damaged (its parts do not add up)";
    return std::nullopt;
  }
  linked.header = std::string(*header);
  if (problem = HeaderProblem(linked.header); !problem.empty()) return std::nullopt;
  // Each event has its kind byte: the count cannot ask for more.
  if (*count > kinds->size()) {
    problem = "it is damaged (it counts more events than it holds)";
    return std::nullopt;
  }
  EventReader events(*kinds, *args, *across, *down);
  linked.events.reserve(*count);
  for (std::size_t i = 0; i < *count; ++i) {
    const auto event = events.Next(i, problem);
    if (!event) return std::nullopt;
    linked.events.push_back(*event);
  }
  if (!events.AllRead()) {
    problem = "it is damaged (it holds more than its events)";
    return std::nullopt;
  }
  return linked;
}

}  // namespace pravonel::link
