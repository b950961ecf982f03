/*
 * Stores named values in a flat list and converts them for callers and for JSON. Set and Find
 * search the list from the front, the numeric getters pass what Find returns through one
 * conversion helper, and Read rebuilds the list by calling Set for the entries of a JSON object.
 */
#include "engine/graph/Blackboard.h"

#include <algorithm>
#include <sstream>

namespace engine {

void Blackboard::Set(std::string_view name, BlackboardValue value) {
    auto it = std::find_if(variables_.begin(), variables_.end(), [&](const Variable& v) { return v.name == name; });
    // An overwrite keeps the variable's place in the list but may change its type, for example
    // from int to string.
    if (it != variables_.end()) it->value = std::move(value);
    else variables_.push_back({std::string(name), std::move(value)});
}

const BlackboardValue* Blackboard::Find(std::string_view name) const {
    // The pointer reaches into variables_, so it must not be kept across a Set that adds a name or
    // across a Read.
    for (const Variable& v : variables_)
        if (v.name == name) return &v.value;
    return nullptr;
}

namespace {
// The casts drop the fraction toward zero: as an int, 2.9 gives 2 and -2.9 gives -2.
template <class T>
std::optional<T> AsNumber(const BlackboardValue* v) {
    if (!v) return std::nullopt;
    if (const int* i = std::get_if<int>(v)) return static_cast<T>(*i);
    if (const float* f = std::get_if<float>(v)) return static_cast<T>(*f);
    if (const bool* b = std::get_if<bool>(v)) return static_cast<T>(*b ? 1 : 0);
    return std::nullopt;
}
}  // namespace

std::optional<float> Blackboard::GetFloat(std::string_view name) const { return AsNumber<float>(Find(name)); }
std::optional<int> Blackboard::GetInt(std::string_view name) const { return AsNumber<int>(Find(name)); }

std::string Blackboard::ValueText(const BlackboardValue& value) {
    return std::visit(
        [](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::string>) return x;
            else if constexpr (std::is_same_v<X, bool>) return x ? "true" : "false";
            else {
                std::ostringstream out;
                out << x;
                return out.str();
            }
        },
        value);
}

void Blackboard::Read(const Json& j, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object of variable names and values");
    // Reading replaces the old variables instead of merging; a failure partway leaves those read
    // so far.
    variables_.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Json& v = it.value();
        if (v.is_boolean()) Set(it.key(), v.get<bool>());
        else if (v.is_number_integer()) Set(it.key(), ReadInteger<int>(v, ctx));
        else if (v.is_number()) Set(it.key(), ReadNumber<float>(v, ctx));
        else if (v.is_string()) Set(it.key(), v.get<std::string>());
        else {
            PathStep step(ctx, it.key());
            ctx.Fail("expected an int, number, bool or string");
        }
    }
}

Json Blackboard::Write() const {
    Json j = Json::object();
    for (const Variable& v : variables_) std::visit([&](const auto& x) { j[v.name] = x; }, v.value);
    return j;
}

}  // namespace engine
