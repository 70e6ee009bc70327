#pragma once
// One line of a local analytics file, put together in room the service keeps
// from its start, so an event sent in a running level (a wave cleared, the
// player down) writes its line without allocating. The text is what a compact
// JSON dump of the same object gives, byte for byte: a name given twice in a
// parameter list keeps its first place and takes the later value, and a text
// that needs escaping (or is not plain ASCII) is escaped by the JSON library,
// invalid UTF-8 replaced.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsService.h"
#include "platform/services/SecondAnalyticsService.h"

namespace kf {

class JsonLineText {
 public:
  static constexpr std::size_t kDefaultRoom = 2048;
  explicit JsonLineText(std::size_t room = kDefaultRoom);

  // Starts a new line: {"t":"<the UTC time stamp now>","kind":"<kind>"
  JsonLineText& Start(std::string_view kind);
  JsonLineText& Text(std::string_view key, std::string_view value);
  JsonLineText& Whole(std::string_view key, std::int64_t value);
  JsonLineText& Real(std::string_view key, double value);  // not finite: null
  JsonLineText& Truth(std::string_view key, bool value);
  // "params":{…} with every name once.
  JsonLineText& Params(const EventParams& params);
  JsonLineText& Params(const std::vector<TypedParam>& params);
  // The line, closed; valid until the next Start.
  std::string_view Finish();

 private:
  void Key(std::string_view key);
  void Quoted(std::string_view text);
  void WholeNumber(std::int64_t value);
  void RealNumber(double value);

  std::string line_;
  bool firstInObject_ = true;
};

}  // namespace kf
