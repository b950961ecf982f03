/*
 * Keeps a table of terms with one text per language and answers lookups in the current language.
 * Load parses and checks the whole file into local variables before it replaces any member, then
 * ends in SwitchTo, the step SetLanguage also uses to select a column and run the listeners.
 * Translate reads the selected column and falls back to the first language, then to the term
 * itself, reporting through ReportOnce.
 */
#include "engine/locale/Locale.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/locale/detail/Csv.h"

namespace engine {
namespace {
[[noreturn]] void Fail(const std::string& file, int line, const std::string& problem) {
    throw ContentError(file, "line " + std::to_string(line), problem);
}
}  // namespace

void Locale::Load(std::string_view termsFile) {
    std::string file(termsFile);
    std::string text = Assets::ReadText(termsFile);
    std::vector<detail::CsvRow> rows = detail::ParseCsv(text, file);
    // Every row ends with a line break: without one the last text may have been cut short.
    if (!text.empty() && text.back() != '\n')
        Fail(file, rows.empty() ? 1 : rows.back().line, "the last row has no line end (is the file cut short?)");
    // Requiring two header fields means there is at least one language, so SwitchTo(0) and the
    // fallback to cells[0] have a column to read.
    if (rows.empty() || rows[0].fields.size() < 2 || rows[0].fields[0] != "Term")
        Fail(file, rows.empty() ? 1 : rows[0].line, "the first row must be Term, then one column per language");
    std::vector<std::string> languages(rows[0].fields.begin() + 1, rows[0].fields.end());
    // Each name is searched for among those before it. The message counts columns from 1 with Term
    // as the first, so language 0 is column 2.
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].empty() || std::find(languages.begin(), languages.begin() + i, languages[i]) != languages.begin() + i)
            Fail(file, rows[0].line, "language column " + std::to_string(i + 2) + " is empty or named twice ('" + languages[i] + "')");

    std::map<std::string, std::vector<std::string>, std::less<>> texts;
    std::map<std::string, int, std::less<>> firstLine;
    for (size_t r = 1; r < rows.size(); ++r) {
        auto& row = rows[r];
        // Equal field counts let Translate index the cells of any term by column_ without a bounds
        // check.
        if (row.fields.size() != languages.size() + 1)
            Fail(file, row.line, std::to_string(row.fields.size()) + " fields, but the header has " +
                                     std::to_string(languages.size() + 1) + " (quote a text that holds a comma)");
        std::string& term = row.fields[0];
        if (term.empty()) Fail(file, row.line, "the term is empty");
        if (auto seen = firstLine.find(term); seen != firstLine.end())
            Fail(file, row.line, "the term '" + term + "' again (first on line " + std::to_string(seen->second) + ")");
        firstLine[term] = row.line;
        texts[term].assign(std::make_move_iterator(row.fields.begin() + 1), std::make_move_iterator(row.fields.end()));
    }

    languages_ = std::move(languages);
    texts_ = std::move(texts);
    file_ = file;
    // Emptied so that a gap in the new table is logged even if the same term was reported for the
    // old one.
    reported_.clear();
    // Looked up by name because the language may sit in another column now. On the first Load
    // current_ is empty, which matches no column since empty names were refused above, so column 0
    // is chosen.
    auto kept = std::find(languages_.begin(), languages_.end(), current_);
    SwitchTo(kept == languages_.end() ? 0 : static_cast<size_t>(kept - languages_.begin()));
}

bool Locale::HasLanguage(std::string_view language) const {
    return std::find(languages_.begin(), languages_.end(), language) != languages_.end();
}

bool Locale::SetLanguage(std::string_view language) {
    auto it = std::find(languages_.begin(), languages_.end(), language);
    if (it == languages_.end()) {
        LogWarning("Locale", "no language '", language, "' in ", file_.empty() ? "(no terms loaded)" : file_,
                   "; staying with '", current_, "'");
        return false;
    }
    // Choosing the language already in use succeeds without running the listeners.
    if (*it != current_) SwitchTo(static_cast<size_t>(it - languages_.begin()));
    return true;
}

void Locale::SwitchTo(size_t column) {
    column_ = column;
    current_ = languages_[column];
    auto snapshot = listeners_;  // listeners may add or remove listeners
    for (auto& [id, onChange] : snapshot) {
        // Checked against the live list, so a listener removed by an earlier one in this run is
        // skipped. One added during the run is not in the snapshot and waits for the next change.
        bool stillListening = std::any_of(listeners_.begin(), listeners_.end(), [id = id](auto& l) { return l.first == id; });
        if (stillListening) onChange();
    }
}

bool Locale::HasTerm(std::string_view term) const { return texts_.find(term) != texts_.end(); }

std::string Locale::Translate(std::string_view term) const {
    auto it = texts_.find(term);
    if (it == texts_.end()) {
        ReportOnce(term, "no term '" + std::string(term) + "' in " + (file_.empty() ? "(no terms loaded)" : file_));
        return std::string(term);
    }
    const std::vector<std::string>& cells = it->second;
    if (!cells[column_].empty()) return cells[column_];
    // When the first language is itself the current one, cells[0] is the empty cell just seen, so
    // the term is shown.
    const std::string& fallback = cells[0].empty() ? it->first : cells[0];
    ReportOnce(term, "'" + it->first + "' has no " + current_ + " text in " + file_ + "; showing '" + fallback + "'");
    return fallback;
}

void Locale::ReportOnce(std::string_view term, const std::string& message) const {
    if (reported_.insert(current_ + "|" + std::string(term)).second) LogWarning("Locale", message);
}

Locale::ListenerId Locale::AddLanguageListener(std::function<void()> onChange) {
    // Ids count up and are not reused, so an old id cannot remove a listener added later.
    listeners_.emplace_back(nextListener_, std::move(onChange));
    return nextListener_++;
}

void Locale::RemoveLanguageListener(ListenerId id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

}  // namespace engine
