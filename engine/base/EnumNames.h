#pragma once
// Enum name tables: one table per enum, in declared order, used to read content (enums are
// authored by enumerator name), to print, and to iterate values in order.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

/// Specialise with `static constexpr EnumName<E> names[] = {...};` in declared order.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires { EnumNames<E>::names; };

template <NamedEnum E>
std::string_view EnumToString(E value) {
    for (const auto& entry : EnumNames<E>::names)
        if (entry.value == value) return entry.name;
    return "?";
}

/// The value named exactly `name`, or nothing.
template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view name) {
    for (const auto& entry : EnumNames<E>::names)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

/// All names, comma-separated, for error messages.
template <NamedEnum E>
std::string EnumNameList() {
    std::string out;
    for (const auto& entry : EnumNames<E>::names) {
        if (!out.empty()) out += ", ";
        out += entry.name;
    }
    return out;
}

}  // namespace engine
