/*
 * Keeps a run's frames as runs of equal input and turns a whole recording into text and back.
 * Append folds each new frame into the last run when the two match bit for bit. WriteRecording
 * puts out a version line, a one-line JSON header, the events, the frame runs and the end hash,
 * and ReadRecording takes them in that same order, since each part announces how much of the next
 * to expect. The reading helpers return a text naming the problem, or nullopt when all went well,
 * and the first problem refuses the whole recording.
 */
#include "sim/InputRecording.h"

#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/NumberText.h"
#include "progression/Config.h"

namespace kf {
namespace {

// The trailing space is part of the match: whatever follows it on the first line must read as the
// version number.
constexpr std::string_view kMagic = "kerbfist recording ";
// Far beyond the longest level the runner plays (1e6 s at 60 frames a second).
constexpr long kMostFrames = 100'000'000;
// A frame longer than the real clock ever gives is no frame of ours.
constexpr float kLongestFrame = 0.25f;
// One bit for each key, so 3 keys would give 8 - 1 = 7, binary 111. The shift needs kKeyCount to
// stay below the number of bits in an unsigned.
constexpr unsigned kAllKeys = (1u << kKeyCount) - 1;
// More than a player clicks and resizes in the longest level.
constexpr long kMostEvents = 1'000'000;
// ReadEvent's message spells this number out, so the two have to change together.
constexpr int kLargestScreen = 16384;

using Json = nlohmann::json;

// Floats are compared by their bits, not by value: 0 and -0 count as different and a NaN equals
// itself. Frames merged into one run are therefore exact copies, and a replay loses nothing by the
// merging.
bool SameFrame(const RecordedFrame& a, const RecordedFrame& b) {
  if (std::bit_cast<std::uint32_t>(a.seconds) != std::bit_cast<std::uint32_t>(b.seconds))
    return false;
  for (int i = 0; i < kKeyCount; ++i) {
    const KeyState &x = a.input.keys[i], &y = b.input.keys[i];
    if (x.held != y.held || x.pressed != y.pressed || x.released != y.released) return false;
  }
  for (int i = 0; i < kAxisCount; ++i)
    if (std::bit_cast<std::uint32_t>(a.input.axes[i]) !=
        std::bit_cast<std::uint32_t>(b.input.axes[i]))
      return false;
  return true;
}

// `flag` picks which of a key's three states is gathered. Key i becomes bit i, so keys 0 and 2
// held give 1 + 4 = 5; ReadFrameRun shifts the bits back out by the same numbering.
unsigned KeyMask(const InputFrame& input, bool KeyState::*flag) {
  unsigned mask = 0;
  for (int i = 0; i < kKeyCount; ++i)
    if (input.keys[i].*flag) mask |= 1u << i;
  return mask;
}

// The value goes out as text beside its type's name, because ReadStore accepts only lists of three
// strings and picks the parser by that name.
Json StoreJson(const std::vector<StoredEntry>& entries) {
  Json list = Json::array();
  for (const StoredEntry& entry : entries)
    list.push_back({entry.key, std::string(TypeName(TypeOf(entry.value))), ValueText(entry.value)});
  return list;
}

// ReadHeader looks these names up again and refuses a header that lacks one of them, so a field
// renamed or dropped here must change there too.
Json HeaderJson(const RecordingHeader& header) {
  Json remote = Json::array();
  for (const auto& [key, value] : header.remoteValues) remote.push_back({key, value});
  Json files = Json::array();
  for (const auto& [name, text] : header.settingFiles) files.push_back({name, text});
  return Json{{"game_version", header.gameVersion},
              {"source", header.source},
              {"seed", header.seed},
              {"level", header.level},
              {"tutorial", header.tutorial},
              {"difficulty", header.difficulty},
              {"fighter", header.fighter},
              {"fighter_template", header.fighterTemplate},
              {"skill", header.skill},
              {"max_seconds", header.maxSeconds},
              {"protected", StoreJson(header.protectedValues)},
              {"plain", StoreJson(header.plainValues)},
              {"remote", remote},
              {"setting_files", files}};
}

// ---- reading ----

// Splits off the text up to the next newline (or the end).
std::string_view NextLine(std::string_view& text) {
  // Without a newline, `end` is npos: substr then yields all the rest and `text` becomes empty. A
  // further call returns an empty line, which the callers refuse as damaged.
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  // Lines that end in CR LF read the same as those that end in LF alone.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The whole word has to be the number: "12x" stops at the x and fails, as do an empty word and one
// that overflows the type. `base` counts for whole numbers only. After a failure `value` may
// already have been changed, so callers must not use it.
template <typename Number>
bool ReadNumber(std::string_view word, Number& value, int base = 10) {
  const char* end = word.data() + word.size();
  std::from_chars_result read;
  if constexpr (std::is_floating_point_v<Number>)
    read = std::from_chars(word.data(), end, value);
  else
    read = std::from_chars(word.data(), end, value, base);
  return !word.empty() && read.ec == std::errc() && read.ptr == end;
}

// Several spaces in a row separate words just as one does, and spaces at the end add no empty
// word.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // After the last word find gives npos, the largest size_t, so min turns it into the end of the
    // line.
    const std::size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// Reads `field` of `json` into `out`; false when absent or of another kind.
template <typename T>
bool Field(const Json& json, const char* field, T& out) {
  const auto found = json.find(field);
  if (found == json.end()) return false;
  // bool has to be tested first. It is also an unsigned integral type, and the whole-number branch
  // below would refuse a JSON true or false.
  if constexpr (std::is_same_v<T, bool>) {
    if (!found->is_boolean()) return false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!found->is_string()) return false;
  } else if constexpr (std::is_floating_point_v<T>) {
    // Whole numbers pass here too, so a time limit written as 600 is as good as 600.0.
    if (!found->is_number()) return false;
  } else {
    if (!found->is_number_integer()) return false;
    if constexpr (std::is_unsigned_v<T>) {
      // Refuses negative numbers. Unsigned types skip the int64_t step below, which could not hold
      // the upper half of a 64-bit value.
      if (!found->is_number_unsigned()) return false;
    } else {
      // Read at full width first, so that 3000000000 for a 32-bit field is refused here and not
      // cut down to some other number.
      const auto number = found->get<std::int64_t>();
      if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
        return false;
    }
  }
  out = found->get<T>();
  return true;
}

// Gives nullopt when the text is not wholly a value of its type: "12.5" as an int stops at the
// point and is refused, while as a float it passes.
std::optional<StoredValue> StoredFromText(std::string_view type, const std::string& text) {
  if (type == "text") return StoredValue{text};
  if (type == "int") {
    std::int32_t value = 0;
    if (ReadNumber(text, value)) return StoredValue{value};
  }
  if (type == "float") {
    float value = 0;
    if (ReadNumber(text, value)) return StoredValue{value};
  }
  return std::nullopt;
}

// Returns the problem, or nullopt on success. Entries before a faulty one are already in `into` by
// then, so the caller has to drop the header after a failure.
std::optional<std::string> ReadStore(const Json& json, const char* field,
                                     std::vector<StoredEntry>& into) {
  const auto found = json.find(field);
  if (found == json.end() || !found->is_array()) return std::string("no list \"") + field + "\"";
  for (const Json& entry : *found) {
    if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string() ||
        !entry[2].is_string())
      return std::string("an entry of \"") + field + "\" is not [key, type, value]";
    const std::string type = entry[1].get<std::string>();
    // Checked ahead of the value, so that an unknown type gets its own message and the nullopt
    // below can only mean a value that does not parse.
    if (type != "int" && type != "float" && type != "text")
      return std::string("\"") + field + "\" type of " + entry[0].get<std::string>() + " '" + type +
             "' is none of int, float, text";
    auto value = StoredFromText(type, entry[2].get<std::string>());
    if (!value)
      return std::string("\"") + field + "\" value of " + entry[0].get<std::string>() +
             " is not a " + type;
    into.push_back({entry[0].get<std::string>(), std::move(*value)});
  }
  return std::nullopt;
}

// Works as ReadStore does, with plain texts that need no type: nullopt means success, and a
// failure can leave earlier pairs in `into`.
std::optional<std::string> ReadPairs(const Json& json, const char* field,
                                     std::vector<std::pair<std::string, std::string>>& into) {
  const auto found = json.find(field);
  if (found == json.end() || !found->is_array()) return std::string("no list \"") + field + "\"";
  for (const Json& pair : *found) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
      return std::string("an entry of \"") + field + "\" is not a pair of texts";
    into.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
  }
  return std::nullopt;
}

std::optional<std::string> ReadHeader(std::string_view line, RecordingHeader& header) {
  // The false turns exceptions off: broken JSON comes back as a discarded value, which the next
  // line turns into a refusal.
  const Json json = Json::parse(line, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return "it is not a JSON object";
  // All the fields are read while this table is built; the loop after it then names the first in
  // this order that failed.
  const std::pair<const char*, bool> fields[] = {
      {"game_version", Field(json, "game_version", header.gameVersion)},
      {"source", Field(json, "source", header.source)},
      {"seed", Field(json, "seed", header.seed)},
      {"level", Field(json, "level", header.level)},
      {"tutorial", Field(json, "tutorial", header.tutorial)},
      {"difficulty", Field(json, "difficulty", header.difficulty)},
      {"fighter", Field(json, "fighter", header.fighter)},
      {"fighter_template", Field(json, "fighter_template", header.fighterTemplate)},
      {"skill", Field(json, "skill", header.skill)},
      {"max_seconds", Field(json, "max_seconds", header.maxSeconds)},
  };
  for (const auto& [name, read] : fields)
    if (!read) return std::string("\"") + name + "\" is missing or of the wrong kind";
  if (header.difficulty < 0 || header.difficulty > 3)
    return "\"difficulty\" " + std::to_string(header.difficulty) + " is not 0 to 3";
  // A tutorial is chosen by the stored tutorial index, so only a city level needs its number.
  if (!header.tutorial && (header.level < 1 || header.level > Config::CityTotalLevel))
    return "\"level\" " + std::to_string(header.level) + " is not a level from 1 to " +
           std::to_string(Config::CityTotalLevel);
  if (auto problem = ReadStore(json, "protected", header.protectedValues)) return problem;
  if (auto problem = ReadStore(json, "plain", header.plainValues)) return problem;
  if (auto problem = ReadPairs(json, "remote", header.remoteValues)) return problem;
  return ReadPairs(json, "setting_files", header.settingFiles);
}

// The words are repeat count, seconds, the held, pressed and released masks in hex, and two axes.
// "3 0.25 5 0 0 0 -1" is three frames of a quarter second with keys 0 and 2 held and the second
// axis at -1.
std::optional<std::string> ReadFrameRun(std::string_view line, FrameRun& run) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() != 7) return "it has " + std::to_string(words.size()) + " words, not 7";
  unsigned held = 0, pressed = 0, released = 0;
  RecordedFrame& frame = run.frame;
  if (!ReadNumber(words[0], run.count) || run.count < 1) return "no repeat count above 0";
  // Written as !(x > 0) because from_chars accepts "nan", for which each comparison is false; the
  // axis check below is turned round for the same reason.
  if (!ReadNumber(words[1], frame.seconds) || !(frame.seconds > 0) || frame.seconds > kLongestFrame)
    return "no frame length above 0 and at most 0.25 s";
  // A bit above the last key is refused, since the loop below would otherwise drop it silently.
  if (!ReadNumber(words[2], held, 16) || !ReadNumber(words[3], pressed, 16) ||
      !ReadNumber(words[4], released, 16) || ((held | pressed | released) & ~kAllKeys))
    return "no key masks of the game's " + std::to_string(kKeyCount) + " keys";
  for (int i = 0; i < kKeyCount; ++i)
    frame.input.keys[i] = {(held >> i & 1u) != 0, (pressed >> i & 1u) != 0,
                           (released >> i & 1u) != 0};
  // The axes start at word 5 and the line has exactly 7 words, so another axis needs a new word
  // count above.
  for (int i = 0; i < kAxisCount; ++i) {
    float& axis = frame.input.axes[i];
    if (!ReadNumber(words[5 + i], axis) || !(axis >= -1 && axis <= 1))
      return "no axis values from -1 to 1";
  }
  return std::nullopt;
}

// ReadEvent parses these forms, so a change to one side needs the other. The name of a clicked
// button comes last because it may contain spaces.
std::string EventText(const RecordedEvent& event) {
  switch (event.kind) {
    case RecordedEvent::Kind::Screen:
      return fmt::format("{} screen {} {}", event.frame, event.width, event.height);
    case RecordedEvent::Kind::Click:
      return fmt::format("{} click {}", event.frame, event.button);
    case RecordedEvent::Kind::Pause:
      return fmt::format("{} pause", event.frame);
    case RecordedEvent::Kind::Resume:
      return fmt::format("{} resume", event.frame);
  }
  return {};
}

// `after` is the frame of the event before, or 0 for the first. An equal frame is allowed, so
// several events can share one, in the order written. Frame 1 builds the scene, so events begin at
// frame 2.
std::optional<std::string> ReadEvent(std::string_view line, long after, RecordedEvent& event) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() < 2 || !ReadNumber(words[0], event.frame) || event.frame < 2)
    return "no frame number above 1";
  if (event.frame < after) return "its frame comes before the event above it";
  if (words[1] == "screen") {
    event.kind = RecordedEvent::Kind::Screen;
    if (words.size() != 4 || !ReadNumber(words[2], event.width) ||
        !ReadNumber(words[3], event.height) || event.width < 1 || event.height < 1 ||
        event.width > kLargestScreen || event.height > kLargestScreen)
      return "no screen size of two whole numbers from 1 to 16384";
    return std::nullopt;
  }
  if (words[1] == "click") {
    event.kind = RecordedEvent::Kind::Click;
    // The name is cut from the line, not taken from the words, to keep its inner spaces: "12 click
    // Play Again" gives "Play Again". The 6 is the length of "click " with its space.
    const std::size_t at = line.find("click ");
    event.button = at == std::string_view::npos ? "" : std::string(line.substr(at + 6));
    if (event.button.empty() || event.button.front() == ' ' || event.button.back() == ' ')
      return "no button named after click";
    return std::nullopt;
  }
  if (words.size() == 2 && (words[1] == "pause" || words[1] == "resume")) {
    event.kind = words[1] == "pause" ? RecordedEvent::Kind::Pause : RecordedEvent::Kind::Resume;
    return std::nullopt;
  }
  return "'" + std::string(words[1]) + "' is none of screen, click, pause, resume";
}

RecordingRead Refuse(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

// frameCount counts frames, not runs: 600 equal frames leave one run with a count of 600. Only the
// last run is compared, so the order of play is kept.
void InputRecording::Append(const RecordedFrame& frame) {
  ++frameCount;
  if (!runs.empty() && SameFrame(runs.back().frame, frame)) {
    ++runs.back().count;
    return;
  }
  runs.push_back({1, frame});
}

// Padded with zeros to 16 digits, so 255 becomes 00000000000000ff; ReadRecording takes a shorter
// hash for a cut one.
std::string HashText(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

std::string WriteRecording(const InputRecording& recording) {
  // An indent of -1 keeps the JSON on one line, which the reader relies on as it takes the header
  // as a single line. With `replace`, bytes that are not valid UTF-8 become a replacement
  // character; by default dump would throw.
  std::string text =
      fmt::format("{}{}\n{}\nevents {}\n", kMagic, kRecordingFormatVersion,
                  HeaderJson(recording.header).dump(-1, ' ', false, Json::error_handler_t::replace),
                  recording.events.size());
  for (const RecordedEvent& event : recording.events) text += EventText(event) + "\n";
  text += fmt::format("frames {}\n", recording.frameCount);
  for (const FrameRun& run : recording.runs) {
    const InputFrame& input = run.frame.input;
    text += fmt::format("{} {} {:x} {:x} {:x}", run.count, ShortestText(run.frame.seconds),
                        KeyMask(input, &KeyState::held), KeyMask(input, &KeyState::pressed),
                        KeyMask(input, &KeyState::released));
    for (const float axis : input.axes) text += " " + ShortestText(axis);
    text += '\n';
  }
  // Without a hash there is no end line, and ReadRecording refuses such a text as cut short.
  if (recording.endHash) text += "end " + HashText(*recording.endHash) + "\n";
  return text;
}

RecordingRead ReadRecording(std::string_view text) {
  const std::string_view first = NextLine(text);
  if (!first.starts_with(kMagic)) return Refuse("it is no kerbfist recording");
  int version = 0;
  if (!ReadNumber(first.substr(kMagic.size()), version))
    return Refuse("its format version '" + std::string(first.substr(kMagic.size())) +
                  "' is no number");
  // Decided before the header is touched, so another version is reported as such and not as a
  // damaged header.
  if (version != kRecordingFormatVersion)
    return Refuse("it is of format version " + std::to_string(version) +
                  "; this kerbfist plays version " + std::to_string(kRecordingFormatVersion) +
                  " only");
  InputRecording recording;
  if (auto problem = ReadHeader(NextLine(text), recording.header))
    return Refuse("its header is damaged: " + *problem);
  const std::vector<std::string_view> eventCount = Words(NextLine(text));
  long events = 0;
  if (eventCount.size() != 2 || eventCount[0] != "events" || !ReadNumber(eventCount[1], events) ||
      events < 0 || events > kMostEvents)
    return Refuse("its event count is damaged");
  long lineNumber = 3;
  for (long i = 0; i < events; ++i) {
    ++lineNumber;
    // An event line without its newline may have lost its end, for instance half a button name, so
    // it is refused unread.
    if (text.find('\n') == std::string_view::npos)
      return Refuse("it is cut short: " + std::to_string(i) + " of " + std::to_string(events) +
                    " events");
    RecordedEvent event;
    const long after = recording.events.empty() ? 0 : recording.events.back().frame;
    if (auto problem = ReadEvent(NextLine(text), after, event))
      return Refuse("line " + std::to_string(lineNumber) + " is no event: " + *problem);
    recording.events.push_back(std::move(event));
  }
  ++lineNumber;
  const std::vector<std::string_view> count = Words(NextLine(text));
  long frames = 0;
  if (count.size() != 2 || count[0] != "frames" || !ReadNumber(count[1], frames) || frames < 1 ||
      frames > kMostFrames)
    return Refuse("its frame count is damaged");
  // Ends at exactly `frames`: each run adds at least 1, and one that would go past the total is
  // refused below.
  while (recording.frameCount < frames) {
    ++lineNumber;
    // A last line without its newline is one the writing never finished.
    if (text.find('\n') == std::string_view::npos || text.starts_with("end "))
      return Refuse("it is cut short: " + std::to_string(recording.frameCount) + " of " +
                    std::to_string(frames) + " frames");
    FrameRun run;
    if (auto problem = ReadFrameRun(NextLine(text), run))
      return Refuse("line " + std::to_string(lineNumber) + " is no frame: " + *problem);
    // Compares with the frames still to come and adds nothing first, so a huge count cannot
    // overflow. With 10 announced and 8 read, a run of 3 is refused because 3 > 2.
    if (run.count > frames - recording.frameCount)
      return Refuse("line " + std::to_string(lineNumber) + " runs past the " +
                    std::to_string(frames) + " frames announced");
    recording.frameCount += run.count;
    recording.runs.push_back(run);
  }
  const std::vector<std::string_view> end = Words(NextLine(text));
  std::uint64_t hash = 0;
  // The exact length of 16 catches a hash that lost its last digits, which would still parse as a
  // smaller number.
  if (end.size() != 2 || end[0] != "end" || end[1].size() != 16 || !ReadNumber(end[1], hash, 16))
    return Refuse("it is cut short: no world hash after the last frame");
  recording.endHash = hash;
  return {std::move(recording), {}};
}

}  // namespace kf
