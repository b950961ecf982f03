/*
 * Turns CSV text into rows in a single forward pass. ReadAll reads fields for as long as a comma
 * follows, then steps over the line end. The helpers share one position, pos_, and line_ counts
 * the line feeds passed, so rows and errors can name their line. The reader only refers to the
 * text and the file name, so both must outlive it.
 */
#include "engine/locale/detail/Csv.h"

#include "engine/base/Json.h"

namespace engine::detail {
namespace {
class CsvReader {
public:
    CsvReader(std::string_view text, const std::string& file) : text_(text), file_(file) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    }

    std::vector<CsvRow> ReadAll() {
        std::vector<CsvRow> rows;
        while (pos_ < text_.size()) {
            // Takes the line number before any field is read, because a quoted field with line
            // breaks moves line_ on.
            CsvRow row{line_, {}};
            do row.fields.push_back(ReadField());
            while (Accept(','));
            EndLine();
            // A line holding only "" counts as blank too, while a lone comma gives two empty
            // fields and is kept.
            bool blank = row.fields.size() == 1 && row.fields[0].empty();
            if (!blank) rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    bool AtLineEnd() const { return pos_ >= text_.size() || text_[pos_] == '\n' || text_.substr(pos_, 2) == "\r\n"; }
    bool Accept(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void EndLine() {
        Accept('\r');
        if (Accept('\n')) ++line_;
    }
    [[noreturn]] void Fail(int line, const std::string& problem) const {
        throw ContentError(file_, "line " + std::to_string(line), problem);
    }

    std::string ReadField() {
        if (!Accept('"')) {
            size_t start = pos_;
            while (!AtLineEnd() && text_[pos_] != ',') ++pos_;
            return std::string(text_.substr(start, pos_ - start));
        }
        int startLine = line_;
        std::string field;
        for (;;) {
            // Names the line of the opening quote, since line_ may have run on to the end of the
            // text.
            if (pos_ >= text_.size()) Fail(startLine, "a quoted field never ends (a \" is missing)");
            char c = text_[pos_++];
            // A doubled quote is consumed as a pair and adds one quote, so "a""b" reads as a"b; a
            // single one ends the field.
            if (c == '"' && !Accept('"')) break;
            if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') continue;  // CRLF inside a text is a line break
            if (c == '\n') ++line_;
            field += c;
        }
        if (!AtLineEnd() && text_[pos_] != ',') Fail(line_, "text after the closing quote of a field");
        return field;
    }

    std::string_view text_;
    const std::string& file_;
    size_t pos_ = 0;
    int line_ = 1;
};
}  // namespace

std::vector<CsvRow> ParseCsv(std::string_view text, const std::string& file) { return CsvReader(text, file).ReadAll(); }

}  // namespace engine::detail
