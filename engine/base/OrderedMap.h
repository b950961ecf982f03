#pragma once
// A map from string keys that keeps its keys in insertion order, saved and read as a JSON object
// in that order. For tables whose order means something to a player or a draw (the versus rows
// and options are drawn in the order they were stored); std::map would sort them.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Json.h"

namespace engine {

template <class V>
class OrderedMap {
public:
    using value_type = std::pair<std::string, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    /// The value of `key`, appended default-made when missing.
    V& operator[](const std::string& key) { return try_emplace(key).first->second; }
    /// Appends `key` with `args` unless present; the entry and whether it was added.
    template <class... A>
    std::pair<iterator, bool> try_emplace(const std::string& key, A&&... args) {
        if (auto it = find(key); it != end()) return {it, false};
        entries_.emplace_back(key, V(std::forward<A>(args)...));
        return {entries_.end() - 1, true};
    }
    iterator find(const std::string& key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == key) return it;
        return entries_.end();
    }
    const_iterator find(const std::string& key) const { return const_cast<OrderedMap*>(this)->find(key); }
    size_t count(const std::string& key) const { return find(key) != end() ? 1 : 0; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    bool operator==(const OrderedMap&) const = default;

    void Read(const Json& j, ReadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object");
        entries_.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathStep step(ctx, it.key());
            ReadValue(it.value(), (*this)[it.key()], ctx);
        }
    }
    Json Write() const {
        Json o = Json::object();
        for (const auto& [key, value] : entries_) o[key] = WriteValue(value);
        return o;
    }

private:
    std::vector<value_type> entries_;
};

}  // namespace engine
