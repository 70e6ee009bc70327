#include "OptionValues.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>

namespace kf {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void RefuseEmptyValues(CLI::App& app) {
  const CLI::Validator notEmpty(
      [](const std::string& value) {
        return value.empty() ? "empty; give a value" : std::string();
      },
      "", "NOT EMPTY");
  for (CLI::Option* option : app.get_options())
    if (option->get_items_expected_max() > 0 && !option->get_positional()) option->check(notEmpty);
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

}  // namespace kf
