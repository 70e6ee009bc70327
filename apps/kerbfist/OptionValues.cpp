/*
 * Turns what was typed after an option into something a command can use, or into the message for
 * what it cannot. The two look-ups answer with an optional, and each has a companion that words
 * the refusal from the same list, so the message names what is really accepted. Nothing here
 * prints or exits; the caller does that.
 */
#include "OptionValues.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>

namespace kf {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  // The sizes are compared first: std::equal is given no end for b and would read past a shorter
  // one.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void RefuseEmptyValues(CLI::App& app) {
  // A CLI11 validator accepts a value by returning an empty string; other text is the error shown.
  const CLI::Validator notEmpty(
      [](const std::string& value) {
        return value.empty() ? "empty; give a value" : std::string();
      },
      "", "NOT EMPTY");
  for (CLI::Option* option : app.get_options())
    if (option->get_items_expected_max() > 0 && !option->get_positional()) option->check(notEmpty);
  // The empty filter yields the commands added so far, parsed or not, so this must run after they
  // are added.
  for (CLI::App* command : app.get_subcommands({})) RefuseEmptyValues(*command);
}

std::optional<std::size_t> MatchChoice(std::string_view given,
                                       std::span<const std::string_view> choices) {
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (SameLetters(given, choices[i])) return i;
  return std::nullopt;
}

std::string NoneOfChoices(std::string_view option, std::string_view given,
                          std::span<const std::string_view> choices) {
  std::string text = std::string(option) + " '" + std::string(given) + "' is none of ";
  for (std::size_t i = 0; i < choices.size(); ++i)
    text += (i == 0 ? "" : ", ") + std::string(choices[i]);
  return text;
}

namespace {

struct Fighter {
  int id;
  std::string_view templatePath;
};
// The roster's fighters by id.
constexpr Fighter kFighters[] = {{0, "fighters/Lumberjack"}, {1, "fighters/CollegeGuy"},
                                 {2, "fighters/AgentS"},     {4, "fighters/AgentJ"},
                                 {5, "fighters/Valentina"},  {7, "fighters/Hitman"},
                                 {8, "fighters/Gentleman"}};

}  // namespace

std::optional<std::string_view> FighterTemplate(int id) {
  for (const Fighter& fighter : kFighters)
    if (fighter.id == id) return fighter.templatePath;
  return std::nullopt;
}

std::string NoFighter(int id) {
  std::string known;
  for (const Fighter& fighter : kFighters)
    known += (known.empty() ? "" : ", ") + std::to_string(fighter.id) + " (" +
             std::string(fighter.templatePath) + ")";
  return "--fighter " + std::to_string(id) + " is no fighter; known: " + known;
}

}  // namespace kf
