/*
 * Scans the text once from left to right, keeping a stack of the elements still open, and returns
 * the first problem it meets. Comments, declarations and character data are jumped over whole, and
 * each remaining tag either pushes a name or must match the top of the stack. What can only be
 * known at the end, an element left open or a root that is not svg, is checked after the scan.
 */
#include "engine/render/SvgCheck.h"

#include <utility>
#include <vector>

namespace engine {
namespace {
struct OpenElement {
    std::string name;
    size_t at;
};

// Opening and closing marks of stretches that are skipped unread. They are tried before ordinary
// tags because their contents may hold '<' or '>'.
constexpr std::pair<std::string_view, std::string_view> kUnparsed[] = {
    {"<?", "?>"}, {"<!--", "-->"}, {"<![CDATA[", "]]>"}};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of a tag starting at `from` ('>' outside quoted attribute values), or npos.
size_t TagEnd(std::string_view text, size_t from) {
    char quote = 0;
    for (size_t i = from; i < text.size(); ++i) {
        char c = text[i];
        // Only the quote character that opened a value closes it, so the '>' in a="x>y" does not
        // end the tag.
        if (quote) quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'') quote = c;
        else if (c == '>') return i;
    }
    return std::string_view::npos;
}

std::string NameAt(std::string_view text, size_t from) {
    size_t end = from;
    while (end < text.size() && !IsSpace(text[end]) && text[end] != '>' && text[end] != '/') ++end;
    return std::string(text.substr(from, end - from));
}
}  // namespace

std::string SvgProblem(std::string_view text) {
    std::vector<OpenElement> open;
    std::string root;
    auto at = [](size_t i) { return " at byte " + std::to_string(i); };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            if (open.empty() && !IsSpace(text[i]))
                return "text outside the root element" + at(i);
            ++i;
            continue;
        }
        // Declarations, comments and character data hold no elements.
        bool skipped = false;
        // After a match the index already points past the stretch, so the flag keeps the remaining
        // pairs from being tried there; the outer loop first checks for the end of the text.
        for (auto [start, stop] : kUnparsed) {
            if (skipped || !text.substr(i).starts_with(start)) continue;
            size_t end = text.find(stop, i);
            if (end == std::string_view::npos) return "the file ends inside " + std::string(start) + at(i);
            i = end + stop.size();
            skipped = true;
        }
        if (skipped) continue;
        size_t end = TagEnd(text, i);
        if (end == std::string_view::npos) return "the file ends inside a tag" + at(i);
        // Reading one past '<' is in range, since TagEnd found a '>' after it.
        if (text[i + 1] == '!') {  // <!DOCTYPE ...>
            i = end + 1;
            continue;
        }
        bool closing = text[i + 1] == '/';
        std::string name = NameAt(text, i + (closing ? 2 : 1));
        if (name.empty()) return "a tag without a name" + at(i);
        if (closing) {
            if (open.empty() || open.back().name != name)
                return "</" + name + ">" + at(i) + (open.empty() ? " closes nothing" : " closes <" + open.back().name + ">");
            open.pop_back();
        } else {
            // An empty stack with a root already recorded means that the root has been closed.
            if (open.empty() && !root.empty()) return "a second root element <" + name + ">" + at(i);
            if (root.empty()) root = name;
            // A self-closing tag never goes on the stack, but it still counts as the root, so
            // "<svg/>" alone passes.
            if (text[end - 1] != '/') open.push_back({name, i});
        }
        i = end + 1;
    }
    if (!open.empty())
        return "the element <" + open.back().name + "> opened" + at(open.back().at) + " is never closed";
    if (root != "svg") return root.empty() ? "no <svg> element" : "the root element is <" + root + ">, not <svg>";
    return {};
}

}  // namespace engine
