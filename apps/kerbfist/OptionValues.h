#pragma once
// How every command reads the values given to its options, so that they all
// behave alike: an empty value is a mistake rather than the default, and a
// choice among names matches whatever the letter case.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace kf {

// Makes every option of `app` and of its commands refuse an empty value
// (`--level ""` from a script with an unset variable must not play level 1).
void RefuseEmptyValues(CLI::App& app);

// Where `given` is among `choices`, the letters compared without case.
std::optional<std::size_t> MatchChoice(std::string_view given,
                                       std::span<const std::string_view> choices);

// "--skill 'pro' is none of novice, average, expert"
std::string NoneOfChoices(std::string_view option, std::string_view given,
                          std::span<const std::string_view> choices);

// The template of the roster's fighter `id` ("fighters/Lumberjack" for 0).
std::optional<std::string_view> FighterTemplate(int id);
// "--fighter 9 is no fighter; known: 0 (fighters/Lumberjack), 1 (...)"
std::string NoFighter(int id);

}  // namespace kf
