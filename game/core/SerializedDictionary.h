#pragma once
// A dictionary authored as two parallel lists, {"keyData": [...], "valueData": [...]}, kept
// in authored order because draws and upgrades walk the tables in that order. Reading assigns
// keyData[i] = valueData[i] while both lists have items: a repeated key keeps the later value,
// and extra keys or values past the shorter list are ignored.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Json.h"

template <class TKey, class TValue>
class SerializedDictionary {
public:
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
    /// The value for `key`, or nullptr.
    const TValue* Find(const TKey& key) const {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    TValue* Find(const TKey& key) { return const_cast<TValue*>(std::as_const(*this).Find(key)); }
    /// The value for `key`, added default-made when missing (assignment semantics).
    TValue& operator[](const TKey& key) {
        if (TValue* v = Find(key)) return *v;
        entries_.emplace_back(key, TValue{});
        return entries_.back().second;
    }
    void Remove(const TKey& key) {
        std::erase_if(entries_, [&](auto& e) { return e.first == key; });
    }
    void Clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

    /// Refills the two lists from the entries, in order (before writing authored data).
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (auto& [k, v] : entries_) {
            keyData.push_back(k);
            valueData.push_back(v);
        }
    }
    /// Rebuilds the entries from the two lists (after reading authored data).
    void OnAfterDeserialize() {
        entries_.clear();
        for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) (*this)[keyData[i]] = valueData[i];
    }

    void Read(const engine::Json& j, engine::ReadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected {\"keyData\": [...], \"valueData\": [...]}");
        for (auto it = j.begin(); it != j.end(); ++it) {
            engine::PathStep step(ctx, it.key());
            if (it.key() == "keyData") engine::ReadValue(it.value(), keyData, ctx);
            else if (it.key() == "valueData") engine::ReadValue(it.value(), valueData, ctx);
            else ctx.Fail("unknown key (expected keyData or valueData)");
        }
        OnAfterDeserialize();
    }
    engine::Json Write() const {
        SerializedDictionary copy = *this;
        copy.OnBeforeSerialize();
        return engine::Json{{"keyData", engine::WriteValue(copy.keyData)}, {"valueData", engine::WriteValue(copy.valueData)}};
    }

private:
    std::vector<std::pair<TKey, TValue>> entries_;
};

using StringIntDictionary = SerializedDictionary<std::string, int>;
using StringStringDictionary = SerializedDictionary<std::string, std::string>;
