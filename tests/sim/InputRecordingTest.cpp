// The input recording's file: what is written reads back as it was, and a
// file that is damaged, cut short or of another format is refused with a
// message that says what is wrong.
#include <gtest/gtest.h>

#include <string>

#include "sim/InputRecording.h"

namespace kf::test {
namespace {

// Builds one sample recording, writes it to text and reads it back, both whole and with a single
// spot damaged. The sample's values are picked to be easily spoiled on the way, such as the
// largest seed, a float without an exact decimal and a text with quotes. The round trip compares
// fields and then the rewritten text. The damage table depends on the exact text the sample
// produces, so a change to the sample or the format also means going through its patterns and line
// numbers.
InputRecording ARecording() {
  InputRecording recording;
  RecordingHeader& header = recording.header;
  header.gameVersion = "0.1.0";
  // The largest 64-bit value, which a signed integer or a double on the way could not hold
  // exactly.
  header.seed = 18446744073709551615ull;
  header.level = 140;
  header.difficulty = 3;
  header.skill = "expert";
  header.maxSeconds = 90.5f;
  header.protectedValues = {{"CityLVL0", 12}, {"OC", 250}};
  header.plainValues = {{"ratio", 0.1f}, {"tk_date", std::string("2026-12-24 \"noon\"")}};
  header.remoteValues = {{"character_milestones", "12:1,24:2"}};
  recording.events.push_back({2, RecordedEvent::Kind::Screen, 1280, 720, ""});
  // The button's path contains a space, so the name cannot end at the first one.
  recording.events.push_back({3, RecordedEvent::Kind::Click, 0, 0, "Canvas/Pause Panel/Resume"});
  // It shares frame 3 with the click, so the order of events within a frame has to survive too.
  recording.events.push_back({3, RecordedEvent::Kind::Pause, 0, 0, ""});
  RecordedFrame frame;
  frame.seconds = 1.0f / 60.0f;
  recording.Append(frame);
  // Equal to the frame before, so it raises that run's count to 2. The two changed frames below
  // each open a run, which makes four frames in three runs.
  recording.Append(frame);
  frame.input.keys[KeyIndex(KeyCode::Z)] = {true, true, false};
  frame.input.axes[AxisIndex(kLeftRightAxis)] = -0.3f;
  recording.Append(frame);
  frame.seconds = 0.021f;  // a desktop frame
  frame.input.keys[KeyIndex(KeyCode::Z)] = {false, false, true};
  recording.Append(frame);
  recording.endHash = 0x00c0ffee12345678ull;
  return recording;
}

TEST(InputRecording, WhatIsWrittenReadsBackAsItWasWithIdenticalFramesKeptOnce) {
  const InputRecording written = ARecording();
  ASSERT_EQ(written.runs.size(), 3u);
  EXPECT_EQ(written.runs[0].count, 2);
  const std::string text = WriteRecording(written);
  const RecordingRead read = ReadRecording(text);
  ASSERT_TRUE(read.recording) << read.error;
  const InputRecording& back = *read.recording;
  EXPECT_EQ(back.header.seed, written.header.seed);
  EXPECT_EQ(back.header.level, 140);
  EXPECT_EQ(back.header.skill, "expert");
  EXPECT_EQ(back.header.maxSeconds, 90.5f);
  ASSERT_EQ(back.header.plainValues.size(), 2u);
  EXPECT_EQ(back.header.plainValues[0].value, StoredValue{0.1f});
  EXPECT_EQ(back.header.plainValues[1].value, StoredValue{std::string("2026-12-24 \"noon\"")});
  EXPECT_EQ(back.header.protectedValues[1].value, StoredValue{250});
  EXPECT_EQ(back.header.remoteValues, written.header.remoteValues);
  EXPECT_EQ(back.frameCount, 4);
  ASSERT_EQ(back.events.size(), 3u);
  EXPECT_EQ(back.events[0].width, 1280);
  EXPECT_EQ(back.events[0].height, 720);
  EXPECT_EQ(back.events[1].kind, RecordedEvent::Kind::Click);
  EXPECT_EQ(back.events[1].button, "Canvas/Pause Panel/Resume");
  EXPECT_EQ(back.events[2].kind, RecordedEvent::Kind::Pause);
  EXPECT_EQ(back.events[2].frame, 3);
  EXPECT_EQ(back.endHash, written.endHash);
  // Writing the result again catches a loss in any written field that is not compared above.
  EXPECT_EQ(WriteRecording(back), text);
  const InputFrame& pressed = back.runs[1].frame.input;
  EXPECT_TRUE(pressed.keys[KeyIndex(KeyCode::Z)].pressed);
  // Floats are compared exactly, here and above, because a replay needs the very same input and
  // not one close to it.
  EXPECT_EQ(pressed.axes[AxisIndex(kLeftRightAxis)], -0.3f);
  EXPECT_EQ(back.runs[2].frame.seconds, 0.021f);
}

// The written text with `from` replaced by `to` (once).
std::string Damaged(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // A pattern that is no longer in the text is reported by name here, rather than leaving a
  // puzzling failure in the case that used it.
  EXPECT_NE(at, std::string::npos) << from;
  // Replacing at npos would throw, so the text is then returned as it came.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(InputRecording, ATutorialIsReadWhateverItsLevelNumberForTheStoredIndexChoosesIt) {
  InputRecording recording = ARecording();
  recording.header.tutorial = true;
  // Without the tutorial flag, level 0 is refused, as the table of damaged files below shows.
  recording.header.level = 0;
  const RecordingRead read = ReadRecording(WriteRecording(recording));
  ASSERT_TRUE(read.recording) << read.error;
  EXPECT_EQ(read.recording->header.level, 0);
}

TEST(InputRecording, ADamagedShortOrForeignFileIsRefusedSayingWhatIsWrong) {
  const std::string good = WriteRecording(ARecording());
  // The words are the repeat count, the frame's seconds, three key masks and two axes. The masks
  // are hexadecimal: 20 is bit 5, and the 800 tried below is bit 11, one past the bits 0 to 10 of
  // eleven keys.
  const std::string lastFrame = "1 0.021 0 0 20 0 -0.3\n";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "it is no kerbfist recording"},
      {"\x7f"
       "ELF\x02\x01",
       "it is no kerbfist recording"},
      {Damaged(good, "recording 1", "recording 2"),
       "it is of format version 2; this kerbfist plays version 1 only"},
      {Damaged(good, "recording 1", "recording one"), "its format version 'one' is no number"},
      {Damaged(good, "{\"difficulty\"", "{difficulty"), "its header is damaged: it is not a JSON"},
      {Damaged(good, "\"seed\":", "\"seeds\":"), "its header is damaged: \"seed\" is missing"},
      {Damaged(good, "\"level\":140", "\"level\":\"140\""), "\"level\" is missing or of the wrong"},
      {Damaged(good, "\"difficulty\":3", "\"difficulty\":4"), "\"difficulty\" 4 is not 0 to 3"},
      {Damaged(good, "\"level\":140", "\"level\":0"), "\"level\" 0 is not a level from 1 to 192"},
      {Damaged(good, "\"level\":140", "\"level\":193"), "\"level\" 193 is not a level from 1"},
      {Damaged(good, "\"250\"", "\"lots\""), "\"protected\" value of OC is not a int"},
      {Damaged(good, "[\"OC\",\"int\"", "[\"OC\",\"blob\""),
       "\"protected\" type of OC 'blob' is none of int, float, text"},
      {Damaged(good, "frames 4", "frames -4"), "its frame count is damaged"},
      {Damaged(good, "frames 4", "frames 5"), "it is cut short: 4 of 5 frames"},
      {good.substr(0, good.find(lastFrame)), "it is cut short: 3 of 4 frames"},
      {good.substr(0, good.find("end ")), "it is cut short: no world hash"},
      {good.substr(0, good.size() - 5), "it is cut short: no world hash"},
      {Damaged(good, "frames 4", "frames 1"), "line 8 runs past the 1 frames announced"},
      {Damaged(good, lastFrame, "1 0.021 0 0 20 0\n"),
       "line 10 is no frame: it has 6 words, not 7"},
      {Damaged(good, "events 3", "events 4"), "line 7 is no event: no frame number above 1"},
      {Damaged(good, "events 3", "events -1"), "its event count is damaged"},
      {Damaged(good, "2 screen 1280 720", "2 screen 0 720"), "line 4 is no event: no screen size"},
      {Damaged(good, "2 screen 1280 720", "9 screen 1280 720"), "line 5 is no event: its frame"},
      {Damaged(good, "3 click Canvas/Pause Panel/Resume", "3 click "), "no button named"},
      {Damaged(good, "3 pause", "3 jump"), "line 6 is no event: 'jump' is none of screen, click"},
      {good.substr(0, good.find("3 pause")), "it is cut short: 2 of 3 events"},
      {Damaged(good, lastFrame, "1 0.3 0 0 20 0 -0.3\n"), "no frame length above 0 and at most"},
      {Damaged(good, lastFrame, "1 nan 0 0 20 0 -0.3\n"), "no frame length above 0 and at most"},
      {Damaged(good, lastFrame, "0 0.021 0 0 20 0 -0.3\n"), "no repeat count above 0"},
      {Damaged(good, lastFrame, "1 0.021 0 0 800 0 -0.3\n"), "no key masks of the game's 11 keys"},
      {Damaged(good, lastFrame, "1 0.021 0 0 20 0 -1.5\n"), "no axis values from -1 to 1"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    const RecordingRead read = ReadRecording(text);
    EXPECT_FALSE(read.recording);
    // Checking the text as well makes sure that a file is refused for its own damage and not for
    // some other reason.
    EXPECT_NE(read.error.find(message), std::string::npos) << read.error;
  }
}

}  // namespace
}  // namespace kf::test
