#pragma once
// Terms and languages. The terms table is content (`locale/terms.csv`): a "Term" column, then
// one column per language, named as the game names languages ("English (United States)",
// "Chinese (Simplified)"). Game code shows `Translate(term)`; a localised text component keeps
// its term and translates again when the language changes (AddLanguageListener).
//
// A System only so that components find it through the World (`world.GetSystem<Locale>()`);
// it has no frame work. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

class Locale : public System {
public:
    static constexpr const char* kTermsFile = "locale/terms.csv";

    /// Replaces the table with the content file `termsFile`. The current language is kept when
    /// the new table has it, else it becomes the table's first language; listeners run after
    /// every load, as texts may have changed. Throws ContentError naming the file and line at
    /// fault; the old table then stays.
    void Load(std::string_view termsFile = kTermsFile);

    /// The table's languages in column order; empty before a Load.
    const std::vector<std::string>& languages() const { return languages_; }
    bool HasLanguage(std::string_view language) const;
    /// Empty before a Load.
    const std::string& currentLanguage() const { return current_; }
    /// Switches the language and runs every listener when it changed. An unknown language is
    /// refused (false, logged, nothing changes).
    bool SetLanguage(std::string_view language);

    bool HasTerm(std::string_view term) const;
    /// The term's text in the current language. A missing term gives the term itself; an empty
    /// cell gives the first language's text. Either is logged once per term and language.
    std::string Translate(std::string_view term) const;

    using ListenerId = uint64_t;
    /// `onChange` runs after each language change, in the order added; the id removes it.
    ListenerId AddLanguageListener(std::function<void()> onChange);
    /// Safe inside a listener (a removed listener is not called again); unknown ids do nothing.
    void RemoveLanguageListener(ListenerId id);

private:
    void SwitchTo(size_t column);
    void ReportOnce(std::string_view term, const std::string& message) const;

    std::vector<std::string> languages_;
    std::map<std::string, std::vector<std::string>, std::less<>> texts_;  // term -> text per language
    std::string file_;
    std::string current_;
    size_t column_ = 0;
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextListener_ = 1;
    mutable std::set<std::string, std::less<>> reported_;  // "language|term" already logged
};

}  // namespace engine
