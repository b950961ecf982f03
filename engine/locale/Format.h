#pragma once
// Numbered placeholders as terms and translations use them: "tips/{0}",
// "tutorial/step text {0} {1}", "{0} / {1} <sprite index=2>", "Upload progress: {0:P0}".
#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// One argument of Format: text as given, or a number (kept as a number for "{n:P}").
class FormatArg {
public:
    FormatArg(std::string_view text) : text_(text) {}
    FormatArg(const std::string& text) : text_(text) {}
    FormatArg(const char* text) : text_(text) {}
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatArg(T number) : text_(NumberText(number)), number_(static_cast<double>(number)) {}

    const std::string& text() const { return text_; }
    const std::optional<double>& number() const { return number_; }

private:
    /// Integers as digits; floating values in the shortest form that reads back exactly ("0.1").
    template <class T>
    static std::string NumberText(T number) {
        char buffer[64];
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
    }
    std::string text_;
    std::optional<double> number_;
};

/// `pattern` with "{n}" replaced by argument n's text and "{n:P}" or "{n:Pd}" by argument n as
/// a percentage with d decimals (default 0), 0.5 giving "50 %". A placeholder without a matching
/// argument (or "{n:P}" of a text) stays as written, with a log line naming the pattern.
std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

}  // namespace engine
