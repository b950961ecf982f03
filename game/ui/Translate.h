#pragma once
#include <string>
#include <string_view>

/// A term in the current language; without a language table, the term's last part, so a
/// screen still reads sensibly in a run that loaded no terms.
std::string Translate(std::string_view term);
