#pragma once
// Number options of the command line, read the way the README promises:
// decimal digits only ("0x10" is not 16), finite ("nan" and "inf" are refused),
// and within the option's range, which the refusal states in plain digits.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace App {

/// The number `text` holds, or the reason it is refused ("is not a number",
/// "is out of range: from 0 to 2147483647").
template <class T>
std::variant<T, std::string> ParseDecimal(std::string_view text, T lo, T hi);

/// Adds `--name N` reading into `out`, refused (exit 2) when ParseDecimal refuses.
template <class T>
CLI::Option* AddNumberOption(CLI::App& cli, const std::string& name, T& out, const std::string& help, T lo, T hi) {
  return cli
      .add_option_function<std::string>(
          name,
          [&out, name, lo, hi](const std::string& text) {
            auto read = ParseDecimal<T>(text, lo, hi);
            if (auto* why = std::get_if<std::string>(&read)) throw CLI::ValidationError(name, *why);
            out = std::get<T>(read);
          },
          help)
      ->type_name("NUMBER");
}

template <class T>
CLI::Option* AddNumberOption(CLI::App& cli, const std::string& name, std::optional<T>& out, const std::string& help,
                             T lo, T hi) {
  return cli
      .add_option_function<std::string>(
          name,
          [&out, name, lo, hi](const std::string& text) {
            auto read = ParseDecimal<T>(text, lo, hi);
            if (auto* why = std::get_if<std::string>(&read)) throw CLI::ValidationError(name, *why);
            out = std::get<T>(read);
          },
          help)
      ->type_name("NUMBER");
}

}  // namespace App
