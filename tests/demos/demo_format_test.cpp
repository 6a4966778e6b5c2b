// The demo format: every kind of event read back, and one clear message for
// every kind of mistake, naming the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/replay/demo.h"
#include "app/replay/demo_writer.h"

namespace pravonel::demo {
namespace {

// Returns the parsed events, or records a failure and returns an empty list. The calling test
// carries on after a failure, so a caller that indexes the result has to check its size first.
std::vector<Event> ParseOk(const std::string& text) {
  ParseResult result = Parse(text, "ok.dem");
  if (auto* error = std::get_if<Error>(&result)) ADD_FAILURE() << error->Describe();
  return std::get_if<std::vector<Event>>(&result) ? std::get<std::vector<Event>>(result)
                                                  : std::vector<Event>{};
}

TEST(DemoFormat, ReadsEveryKindOfEvent) {
  // The input also varies the layout: a comment line, a blank line, a comment behind an event, a
  // CRLF line end, a leading tab, digest digits in both cases and a last line without an end. None
  // of these may change the events.
  const std::string text =
      "# a comment line\n"
      "\n"
      "0 pointer 320 -5   # a comment after an event\n"
      "0 button left down\r\n"
      "\t1 button right up\n"
      "7 key 200 down\n"
      "7 key 1 up\n"
      "12 wheel -3\n"
      "39 digest 0123456789ABCdef\n"
      "40 close";  // no line end at the end
  const std::vector<Event> events = ParseOk(text);
  // The fields are frame, type, a, b and down. The digest event names its fields because the
  // digest comes later in the struct, and the fields left out keep their defaults.
  const std::vector<Event> expected = {
      {0, EventType::Pointer, 320, -5, false}, {0, EventType::Button, kLeftButton, 0, true},
      {1, EventType::Button, kRightButton, 0, false}, {7, EventType::Key, 200, 0, true},
      {7, EventType::Key, 1, 0, false},         {12, EventType::Wheel, -3, 0, false},
      {.frame = 39, .type = EventType::Digest, .digest = 0x0123456789ABCDEFull},
      {40, EventType::Close, 0, 0, false}};
  EXPECT_EQ(events, expected);
}

TEST(DemoFormat, ReadsEveryKindOfPadEvent) {
  // The stick values are the two ends of the 16-bit range, and the trigger is given its largest
  // and smallest value.
  const std::string text =
      "0 pad added\n"
      "1 pad stick left -32768 32767\n"
      "1 pad stick right 100 -200\n"
      "2 pad button a down\n"
      "2 pad button dpright up\n"
      "3 pad trigger right 32767\n"
      "3 pad trigger left 0\n"
      "4 pad removed\n";
  // The last field is the side, left or right, for sticks and triggers. Events without a side
  // carry kPadLeft, so that has to be the value the parser leaves in place. Buttons are stored as
  // numbers: a is 0 and dpright is 14.
  const std::vector<Event> expected = {
      {0, EventType::PadAdded, 0, 0, false, kPadLeft},
      {1, EventType::PadStick, -32768, 32767, false, kPadLeft},
      {1, EventType::PadStick, 100, -200, false, kPadRight},
      {2, EventType::PadButton, 0, 0, true, kPadLeft},
      {2, EventType::PadButton, 14, 0, false, kPadLeft},
      {3, EventType::PadTrigger, 32767, 0, false, kPadRight},
      {3, EventType::PadTrigger, 0, 0, false, kPadLeft},
      {4, EventType::PadRemoved, 0, 0, false, kPadLeft}};
  EXPECT_EQ(ParseOk(text), expected);
  // This works because the text above already has the writer's own spacing and order, with no
  // comments. An empty header adds no lines.
  EXPECT_EQ(Text(expected, {}), text) << "written back word for word";
  // Every button name reads back as itself.
  for (const char* name : kPadButtonNames) {
    const std::string line = std::string("0 pad button ") + name + " down";
    const std::vector<Event> events = ParseOk(line);
    ASSERT_EQ(events.size(), 1u) << name;
    // Checks both directions for each name: the name is parsed to a number, and Format has to turn
    // that number back into the same name, without a line end.
    EXPECT_EQ(Format(events[0]), line);
  }
}

TEST(DemoFormat, AnEmptyDemoHasNoEvents) {
  EXPECT_TRUE(ParseOk("").empty());
  // Lines holding nothing but a comment or spaces are skipped, not reported as events without a
  // frame.
  EXPECT_TRUE(ParseOk("# only a comment\n\n   \n").empty());
}

// The message may be just the start of the expected text, which lets a case leave out a tail that
// an earlier case has already spelled out.
struct Mistake {
  std::string text;
  int line;
  std::string message;
};

TEST(DemoFormat, EveryMistakeIsNamedWithItsLine) {
  const Mistake mistakes[] = {
      {"x key 1 down", 1, "'x' is not a frame number (a whole number from 0 to 1000000000000)"},
      {"0 close\n-1 close", 2, "'-1' is not a frame number"},
      {"1.5 close", 1, "'1.5' is not a frame number"},
      {"99999999999999999999 close", 1, "'99999999999999999999' is not a frame number"},
      {"5", 1, "the frame number has no event after it"},
      {"5 jump", 1, "'jump' is not an event (key, pointer, button, wheel, pad, close or digest)"},
      {"5 Key 1 down", 1, "'Key' is not an event"},
      {"5 key", 1, "a key event needs a key code and down or up"},
      {"5 key 17", 1, "a key event needs a key code and down or up"},
      {"5 key 256 down", 1, "'256' is not a key code (0 to 255)"},
      {"5 key 1 sideways", 1, "'sideways' is neither down nor up"},
      {"5 key 1 down now", 1, "unexpected 'now' after the event (key <code> down|up)"},
      {"5 pointer 1", 1, "a pointer event needs an x and a y"},
      {"5 pointer 1 2 3", 1, "unexpected '3' after the event (pointer <x> <y>)"},
      {"5 pointer 100001 0", 1, "'100001' is not a pointer coordinate"},
      {"5 pointer 0 y", 1, "'y' is not a pointer coordinate"},
      {"5 button middle down", 1, "'middle' is neither left nor right"},
      {"5 button left", 1, "a button event needs left or right and down or up"},
      {"5 button left pressed", 1, "'pressed' is neither down nor up"},
      {"5 wheel", 1, "a wheel event needs an amount"},
      {"5 wheel 1.5", 1, "'1.5' is not a wheel amount"},
      {"5 close now", 1, "unexpected 'now' after the event (close)"},
      {"5 pad", 1, "a pad event needs added, removed, stick, button or trigger"},
      {"5 pad plugged", 1, "'plugged' is not a pad event"},
      {"5 pad added now", 1, "unexpected 'now' after the event (pad added)"},
      {"5 pad stick left 1", 1, "a pad stick event needs left or right, an x and a y"},
      {"5 pad stick middle 1 2", 1, "'middle' is neither left nor right"},
      {"5 pad stick left 32768 0", 1, "'32768' is not a stick position"},
      {"5 pad stick right 0 -32769", 1, "'-32769' is not a stick position"},
      {"5 pad stick left 0 0 0", 1, "unexpected '0' after the event (pad stick"},
      {"5 pad button start", 1, "a pad button event needs a button name and down or up"},
      {"5 pad button select down", 1, "'select' is not a pad button"},
      {"5 pad button A down", 1, "'A' is not a pad button"},
      {"5 pad button a held", 1, "'held' is neither down nor up"},
      {"5 pad trigger right", 1, "a pad trigger event needs left or right and a value"},
      {"5 pad trigger up 3", 1, "'up' is neither left nor right"},
      {"5 pad trigger left -1", 1, "'-1' is not a trigger value"},
      {"5 pad trigger left 40000", 1, "'40000' is not a trigger value"},
      {"5 digest", 1, "a digest needs its 16 hex digits"},
      {"5 digest 0123456789abcde", 1, "'0123456789abcde' is not a digest (16 hex digits)"},
      {"5 digest 0123456789abcdef0", 1, "'0123456789abcdef0' is not a digest"},
      {"5 digest 0123456789abcdeg", 1, "'0123456789abcdeg' is not a digest"},
      {"5 digest -123456789abcdef", 1, "'-123456789abcdef' is not a digest"},
      {"5 digest 0123456789abcdef x", 1, "unexpected 'x' after the event (digest <16 hex digits>)"},
      {"9 close\n\n# later\n5 close", 4,
       "frame 5 comes after frame 9: events must be sorted by frame"},
      {std::string("3 key \x01\xFF down"), 1, "'\\x01\\xFF' is not a key code (0 to 255)"},
      {std::string("3 key 1 down\n4 ke\0y 1 up", 24), 2, "'ke\\x00y' is not an event"},
      {"0 close\n" + std::string(5000, 'a'), 2, "the line is longer than 4096 characters"},
  };
  for (const Mistake& mistake : mistakes) {
    // The cut at 60 characters keeps the case with 5000 letters from flooding the output.
    SCOPED_TRACE(mistake.text.substr(0, 60));
    ParseResult result = Parse(mistake.text, "bad.dem");
    // Has to stop the test, because std::get on the wrong alternative throws.
    ASSERT_TRUE(std::holds_alternative<Error>(result));
    const Error& error = std::get<Error>(result);
    EXPECT_EQ(error.line, mistake.line);
    // rfind with position 0 looks at the start of the string alone, so a result of 0 means that
    // the text begins with the message.
    EXPECT_EQ(error.what.rfind(mistake.message, 0), 0u) << error.what;
    // The description stays on one line whatever the bad input contained.
    EXPECT_EQ(error.Describe().find('\n'), std::string::npos);
    EXPECT_EQ(error.Describe().rfind("bad.dem:" + std::to_string(mistake.line) + ": ", 0), 0u);
  }
}

TEST(DemoFormat, AFileThatCannotBeReadIsNamed) {
  const std::string missing = ::testing::TempDir() + "no-such-demo.dem";
  ParseResult result = Load(missing);
  ASSERT_TRUE(std::holds_alternative<Error>(result));
  // With no line to point at, the description goes from the path straight to the reason.
  EXPECT_EQ(std::get<Error>(result).Describe(),
            missing + ": cannot read the demo: No such file or directory");
  // A folder exists and may even open, so it gets a reason of its own instead of a system error.
  result = Load(::testing::TempDir());
  ASSERT_TRUE(std::holds_alternative<Error>(result));
  EXPECT_EQ(std::get<Error>(result).what, "cannot read the demo: it is a folder");
}

TEST(DemoFormat, WrittenEventsReadBackTheSame) {
  // The digests take both extremes: 0xF needs leading zeros to reach 16 digits, and ~0 fills all
  // 16. They share frame 600, since events on one frame are allowed and keep their order.
  const std::vector<Event> events = {
      {0, EventType::Pointer, -7, 480, false},  {0, EventType::Button, kLeftButton, 0, true},
      {3, EventType::Button, kRightButton, 0, false}, {3, EventType::Key, 255, 0, true},
      {9, EventType::Wheel, 120, 0, false},     {.frame = 600, .type = EventType::Digest, .digest = 0xFull},
      {.frame = 600, .type = EventType::Digest, .digest = ~0ull}, {1000000, EventType::Close, 0, 0, false}};
  // Each header entry becomes a comment line above the events, so the parser skips it when the
  // text is read back.
  const std::string text = Text(events, {"made by a test", "run: --frames 5"});
  // The leading line break ties the match to the start of a line, and the two digests must follow
  // each other directly.
  EXPECT_NE(text.find("\n600 digest 000000000000000f\n600 digest ffffffffffffffff\n"),
            std::string::npos);
  EXPECT_EQ(text.rfind("# made by a test\n# run: --frames 5\n0 pointer -7 480\n", 0), 0u);
  EXPECT_EQ(ParseOk(text), events);
}

TEST(DemoFormat, HeaderValuesComeFromTheirCommentLines) {
  // The first matching line wins, so version gives 1.2.3 and not 9.9.9. Spaces around the value
  // and the carriage return are trimmed. A key without a space after the # does not count, nor
  // does a comment behind an event, so run gives the seed 7 line.
  const std::string text =
      "# pravonel demo\n"
      "# version: 1.2.3\r\n"
      "#run: --seed 9\n"  // not the header's form
      "# run:   --seed 7 --frames 40  \n"
      "0 close # run: --seed 8\n"
      "# version: 9.9.9\n";
  EXPECT_EQ(HeaderValue(text, "version"), "1.2.3");
  EXPECT_EQ(HeaderValue(text, "run"), "--seed 7 --frames 40");
  // A key that does not occur gives an empty string, as does an empty text.
  EXPECT_EQ(HeaderValue(text, "seed"), "");
  EXPECT_EQ(HeaderValue("", "run"), "");
}

TEST(DemoFormat, ADemoFileIsWrittenAndLoaded) {
  const std::string path = ::testing::TempDir() + "written.dem";
  const std::vector<Event> events = {{2, EventType::Key, 17, 0, true}};
  std::string problem;
  ASSERT_TRUE(Write(path, events, {}, problem)) << problem;
  ParseResult result = Load(path);
  ASSERT_TRUE(std::holds_alternative<std::vector<Event>>(result));
  EXPECT_EQ(std::get<std::vector<Event>>(result), events);
  // Write does not create missing folders. It returns false and puts the reason in problem.
  EXPECT_FALSE(Write(::testing::TempDir() + "no/such/dir/x.dem", events, {}, problem));
  EXPECT_NE(problem.find("cannot write the demo"), std::string::npos);
}

}  // namespace
}  // namespace pravonel::demo
