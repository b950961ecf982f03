#pragma once
// A setting's value that must never reach a log, a report or the screen: streaming it (which
// is what the log does) prints "<secret>", and only Reveal() gives the text.
#include <ostream>
#include <string>

namespace engine {

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}
    /// The clear text, to hand to the service that needs it, and to nothing that shows or logs.
    const std::string& Reveal() const { return value_; }
    bool empty() const { return value_.empty(); }
    friend std::ostream& operator<<(std::ostream& out, const Secret&) { return out << "<secret>"; }

private:
    std::string value_;
};

}  // namespace engine
