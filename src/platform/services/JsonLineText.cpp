/*
 * Builds one JSON object as text by appending straight to a single kept string. Start clears it
 * and opens the object, each further call adds one key with its value and returns the builder for
 * chaining, and Finish closes the object and hands out a view. One flag, shared by all the
 * appending calls, decides whether a comma comes before the next key. Strings and reals go through
 * the JSON library or follow its format, so the line matches a library dump.
 */
#include "platform/services/JsonLineText.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "platform/services/JsonLinesFile.h"

namespace kf {
namespace {

// Nothing in it is escaped by a JSON dump that keeps UTF-8 as it is.
bool PlainAscii(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes, quotes and backslashes need escaping, and bytes from 0x7F up may be valid or
    // broken UTF-8, so one such byte sends the whole text to the library.
    if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') return false;
  }
  return true;
}

// The index of the last entry named like entry `at`, or none when an earlier
// one has the name (that one was written already, with the last value).
template <typename Entry, typename NameOf>
std::optional<std::size_t> LastOfFirstName(const std::vector<Entry>& entries, std::size_t at,
                                           NameOf nameOf) {
  // For the names a, b, a this gives 2 at index 0, 1 at index 1 and none at index 2, so a is
  // written first, with its later value. The scan is quadratic but allocates nothing, which suits
  // short parameter lists.
  const std::string_view name = nameOf(entries[at]);
  for (std::size_t before = 0; before < at; ++before)
    if (nameOf(entries[before]) == name) return std::nullopt;
  std::size_t last = at;
  for (std::size_t after = at + 1; after < entries.size(); ++after)
    if (nameOf(entries[after]) == name) last = after;
  return last;
}

}  // namespace

JsonLineText::JsonLineText(std::size_t room) { line_.reserve(room); }

JsonLineText& JsonLineText::Start(std::string_view kind) {
  // Clearing drops the text but keeps the reserved room, which is what lets the next line be built
  // without allocating.
  line_.clear();
  firstInObject_ = true;
  line_ += '{';
  Key("t");
  line_ += '"';
  AppendUtcTimeStampNow(line_);
  line_ += '"';
  return Text("kind", kind);
}

JsonLineText& JsonLineText::Text(std::string_view key, std::string_view value) {
  Key(key);
  Quoted(value);
  return *this;
}

JsonLineText& JsonLineText::Whole(std::string_view key, std::int64_t value) {
  Key(key);
  WholeNumber(value);
  return *this;
}

JsonLineText& JsonLineText::Real(std::string_view key, double value) {
  Key(key);
  RealNumber(value);
  return *this;
}

JsonLineText& JsonLineText::Truth(std::string_view key, bool value) {
  Key(key);
  line_ += value ? "true" : "false";
  return *this;
}

JsonLineText& JsonLineText::Params(const EventParams& params) {
  Key("params");
  line_ += '{';
  // The nested object has no key yet, so its first name must not get a comma.
  firstInObject_ = true;
  const auto nameOf = [](const auto& entry) { return std::string_view(entry.first); };
  for (std::size_t at = 0; at < params.size(); ++at)
    if (const auto last = LastOfFirstName(params, at, nameOf))
      Text(params[at].first, params[*last].second);
  line_ += '}';
  // Back in the outer object, which already holds "params" itself: the next key needs a comma even
  // when the list was empty.
  firstInObject_ = false;
  return *this;
}

JsonLineText& JsonLineText::Params(const std::vector<TypedParam>& params) {
  Key("params");
  line_ += '{';
  firstInObject_ = true;
  const auto nameOf = [](const TypedParam& entry) { return std::string_view(entry.name); };
  for (std::size_t at = 0; at < params.size(); ++at) {
    const auto last = LastOfFirstName(params, at, nameOf);
    if (!last) continue;
    Key(params[at].name);
    // The name comes from the first place and the value from the last one, and the value may hold
    // another type than the entry it replaces. An alternative that is neither text nor double is
    // written as a whole number.
    std::visit(
        [this](const auto& value) {
          using Value = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, std::string>)
            Quoted(value);
          else if constexpr (std::is_same_v<Value, double>)
            RealNumber(value);
          else
            WholeNumber(value);
        },
        params[*last].value);
  }
  line_ += '}';
  firstInObject_ = false;
  return *this;
}

std::string_view JsonLineText::Finish() {
  // Adds a brace on each call, so call it once for each Start. The view points into the kept
  // string, and any later append or Start may change what it shows.
  line_ += '}';
  return line_;
}

void JsonLineText::Key(std::string_view key) {
  if (!firstInObject_) line_ += ',';
  firstInObject_ = false;
  Quoted(key);
  line_ += ':';
}

void JsonLineText::Quoted(std::string_view text) {
  if (!PlainAscii(text)) {  // rare: the library's escaping, allocating
    using Json = nlohmann::ordered_json;
    // Indent -1 keeps the dump on one line, false leaves UTF-8 unescaped, and the replace handler
    // puts a replacement character where the default handler would throw on invalid UTF-8.
    line_ += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  line_ += '"';
  line_ += text;
  line_ += '"';
}

void JsonLineText::WholeNumber(std::int64_t value) {
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion always
  // fits and its error code needs no check.
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  line_.append(digits, static_cast<std::size_t>(written.ptr - digits));
}

// The JSON library's own shortest form, so that a real reads as it always did
// ("1.0", "0.25", "1e+20").
void JsonLineText::RealNumber(double value) {
  // JSON has no way to write NaN or infinity, so the key stays and its value becomes null.
  if (!std::isfinite(value)) {
    line_ += "null";
    return;
  }
  char digits[64];
  const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
  line_.append(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace kf
