#pragma once
// Reading authored JSON into typed values, with errors that name the file, the JSON path and
// what was expected. Records declare their fields once (`static void Fields(FieldList<T>&)`);
// that one list drives loading, unknown-key errors, copying and debug printing.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/AnimationCurve.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Math.h"

namespace engine {

using Json = nlohmann::ordered_json;

/// A content fault, raised while loading and caught at the loader's edge, never in a frame.
struct ContentError : std::runtime_error {
    ContentError(std::string file, std::string path, std::string problem);
    std::string file, path, problem;
};

/// Where a reader is: the file and the JSON path below it.
class ReadContext {
public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }
    std::string Path() const;
    void Push(std::string key) { path_.push_back(std::move(key)); }
    void Pop() { path_.pop_back(); }
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    std::string file_;
    std::vector<std::string> path_;
};

/// Scoped path step: `PathStep step(ctx, "limbs"); ... ` pops on scope exit.
struct PathStep {
    PathStep(ReadContext& c, std::string key) : ctx(c) { ctx.Push(std::move(key)); }
    ~PathStep() { ctx.Pop(); }
    ReadContext& ctx;
};

template <class T> class FieldList;

template <class T>
concept HasFields = requires(FieldList<T>& list) { T::Fields(list); };

/// Types that read themselves: `void Read(const Json&, ReadContext&)` and `Json Write() const`.
template <class T>
concept SelfReading = requires(T& t, const Json& j, ReadContext& c) { t.Read(j, c); };

template <class T> void ReadValue(const Json& j, T& out, ReadContext& ctx);
template <class T> Json WriteValue(const T& value);

/// The declared fields of one record type. Keys equal the C++ field names.
template <class T>
class FieldList {
public:
    struct Entry {
        std::string name;
        std::function<void(T&, const Json&, ReadContext&)> read;
        std::function<void(const T&, T&)> copy;
        std::function<Json(const T&)> write;
    };

    template <class M, class B>
        requires std::is_base_of_v<B, T>
    FieldList& operator()(std::string_view name, M B::*member) {
        entries_.push_back({std::string(name),
                            [member](T& t, const Json& j, ReadContext& c) { ReadValue(j, t.*member, c); },
                            [member](const T& from, T& to) { to.*member = from.*member; },
                            [member](const T& t) { return WriteValue(t.*member); }});
        return *this;
    }
    /// Adds every field a base class declares.
    template <class Base>
    FieldList& Inherit() {
        FieldList<Base> base;
        Base::Fields(base);
        for (auto& e : base.entries())
            entries_.push_back({e.name, [r = e.read](T& t, const Json& j, ReadContext& c) { r(t, j, c); },
                                [cp = e.copy](const T& a, T& b) { cp(a, b); },
                                [w = e.write](const T& t) { return w(t); }});
        return *this;
    }
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(std::string_view name) const {
        for (auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }

private:
    std::vector<Entry> entries_;
};

template <HasFields T>
const FieldList<T>& FieldsOf() {
    static const FieldList<T> list = [] {
        FieldList<T> l;
        T::Fields(l);
        return l;
    }();
    return list;
}

/// Reads an object's keys into declared fields; an unknown key is an error naming the known ones.
/// `skip` lists keys the caller handles itself.
template <class T>
void ReadFields(const FieldList<T>& fields, const Json& j, T& out, ReadContext& ctx,
                std::initializer_list<std::string_view> skip = {}) {
    if (!j.is_object()) ctx.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool skipped = false;
        for (auto s : skip) skipped |= (s == it.key());
        if (skipped) continue;
        const auto* entry = fields.Find(it.key());
        if (!entry) {
            std::string known;
            for (auto& e : fields.entries()) known += (known.empty() ? "" : ", ") + e.name;
            PathStep step(ctx, it.key());
            ctx.Fail("unknown key (expected one of: " + known + ")");
        }
        PathStep step(ctx, it.key());
        entry->read(out, it.value(), ctx);
    }
}

template <class T>
Json WriteFields(const FieldList<T>& fields, const T& value) {
    Json j = Json::object();
    for (auto& e : fields.entries()) j[e.name] = e.write(value);
    return j;
}

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T> struct IsStringMap<std::map<std::string, T>> : std::true_type {};
/// Maps keyed by an int or a named enum are authored and saved as objects too, with the key
/// written as its decimal number or its enumerator name.
template <class T> struct IsKeyedMap : std::false_type {};
template <class K, class T>
    requires(std::is_integral_v<K> || NamedEnum<K>)
struct IsKeyedMap<std::map<K, T>> : std::true_type {};

template <class K>
K ReadMapKey(const std::string& text, ReadContext& ctx) {
    if constexpr (NamedEnum<K>) {
        auto v = EnumFromString<K>(text);
        if (!v) ctx.Fail("unknown key '" + text + "' (expected one of: " + EnumNameList<K>() + ")");
        return *v;
    } else {
        size_t used = 0;
        long long n = 0;
        try {
            n = std::stoll(text, &used);
        } catch (...) {
            used = 0;
        }
        if (used != text.size() || text.empty()) ctx.Fail("expected a whole-number key, not '" + text + "'");
        return static_cast<K>(n);
    }
}
template <class K>
std::string WriteMapKey(const K& key) {
    if constexpr (NamedEnum<K>) return std::string(EnumToString(key));
    else return std::to_string(key);
}

/// A JSON number that fits `F`: any number is refused when it lies beyond F's range (a float
/// field given 1e39 would otherwise hold infinity and spread NaN through the game).
template <class F>
F ReadNumber(const Json& j, ReadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    double value = j.get<double>();
    if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<F>::max())))
        ctx.Fail("the number " + j.dump() + " is too large for this field");
    return static_cast<F>(value);
}

/// A whole JSON number that fits `I`.
template <class I>
I ReadInteger(const Json& j, ReadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected an integer");
    bool fits = j.is_number_unsigned()
                    ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<I>::max())
                    : j.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
                          (std::is_unsigned_v<I> ? j.get<int64_t>() >= 0
                                                 : j.get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<I>::max()));
    if (!fits) ctx.Fail("the integer " + j.dump() + " is out of range for this field");
    return j.get<I>();
}

/// The string `key` of an object, or `fallback` when it is missing or not a string. For checks
/// that look into raw JSON another loader validates.
std::string StringAt(const Json& object, std::string_view key, std::string fallback = {});

void ReadVec(const Json& j, float* out, int n, ReadContext& ctx);
void ReadColor(const Json& j, Color& out, ReadContext& ctx);
void ReadQuat(const Json& j, Quat& out, ReadContext& ctx);
void ReadCurve(const Json& j, AnimationCurve& out, ReadContext& ctx);
Json WriteCurve(const AnimationCurve& curve);

template <class T>
void ReadValue(const Json& j, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        out = ReadInteger<T>(j, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = ReadNumber<T>(j, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) ctx.Fail("expected a string");
        out = j.get<std::string>();
    } else if constexpr (NamedEnum<T>) {
        if (!j.is_string()) ctx.Fail("expected one of: " + EnumNameList<T>());
        auto v = EnumFromString<T>(j.get<std::string>());
        if (!v) ctx.Fail("unknown value '" + j.get<std::string>() + "' (expected one of: " + EnumNameList<T>() + ")");
        out = *v;
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        ReadVec(j, &out[0], T::length(), ctx);
    } else if constexpr (std::is_same_v<T, Quat>) {
        ReadQuat(j, out, ctx);
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadColor(j, out, ctx);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        ReadCurve(j, out, ctx);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) ctx.Fail("expected an array");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PathStep step(ctx, std::to_string(i));
            if constexpr (std::is_same_v<T, std::vector<bool>>) {
                bool b = false;  // vector<bool> hands out proxies, not references
                ReadValue(j[i], b, ctx);
                out[i] = b;
            } else {
                ReadValue(j[i], out[i], ctx);
            }
        }
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            out.emplace();
            ReadValue(j, *out, ctx);
        }
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) ctx.Fail("expected an object");
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathStep step(ctx, it.key());
            ReadValue(it.value(), out[it.key()], ctx);
        }
    } else if constexpr (IsKeyedMap<T>::value) {
        if (!j.is_object()) ctx.Fail("expected an object");
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathStep step(ctx, it.key());
            ReadValue(it.value(), out[ReadMapKey<typename T::key_type>(it.key(), ctx)], ctx);
        }
    } else if constexpr (SelfReading<T>) {
        out.Read(j, ctx);
    } else if constexpr (HasFields<T>) {
        ReadFields(FieldsOf<T>(), j, out, ctx);
    } else {
        try {
            out = j.get<T>();
        } catch (const std::exception& e) {
            ctx.Fail(e.what());
        }
    }
}

template <class T>
Json WriteValue(const T& value) {
    if constexpr (NamedEnum<T>) {
        return std::string(EnumToString(value));
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        Json a = Json::array();
        for (int i = 0; i < T::length(); ++i) a.push_back(value[i]);
        return a;
    } else if constexpr (std::is_same_v<T, Quat>) {
        Vec3 e = EulerDegreesFromQuat(value);
        return Json::array({e.x, e.y, e.z});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        return WriteCurve(value);
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& v : value) a.push_back(WriteValue(static_cast<typename T::value_type>(v)));
        return a;
    } else if constexpr (IsOptional<T>::value) {
        return value ? WriteValue(*value) : Json();
    } else if constexpr (IsStringMap<T>::value) {
        Json o = Json::object();
        for (const auto& [k, v] : value) o[k] = WriteValue(v);
        return o;
    } else if constexpr (IsKeyedMap<T>::value) {
        Json o = Json::object();
        for (const auto& [k, v] : value) o[WriteMapKey(k)] = WriteValue(v);
        return o;
    } else if constexpr (SelfReading<T>) {
        return value.Write();
    } else if constexpr (HasFields<T>) {
        return WriteFields(FieldsOf<T>(), value);
    } else {
        return Json(value);
    }
}

/// Parses `text` as the content of `file`; a syntax error names the file and byte offset.
Json ParseJson(const std::string& text, const std::string& file);

/// Reads a whole record from a JSON value.
template <class T>
T ReadRecord(const Json& j, const std::string& file) {
    ReadContext ctx(file);
    T out{};
    ReadValue(j, out, ctx);
    return out;
}

}  // namespace engine
