#pragma once
// Whether an SVG file is whole. The image loader draws whatever shapes it can read, so a file
// cut short draws a part of a fighter without a word; this catches it when content is checked.
#include <string>
#include <string_view>

namespace engine {

/// Empty when `text` is well-formed XML with one root element <svg>, else the first problem
/// with its byte offset ("the element <g> opened at byte 812 is never closed").
std::string SvgProblem(std::string_view text);

}  // namespace engine
