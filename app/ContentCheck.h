#pragma once
// `fighter --check-content`: reads every content file and reports each fault on one line.
#include <string>
#include <vector>

/// The fault of one content file read whole as what its name says (JSON parsed, SVG
/// well-formed, the terms table read), or empty. Other kinds of file are not read.
std::string CheckContentFile(const std::string& file);
/// Every fault, as "file: path: problem": each file read whole (CheckContentFile), then every
/// typed load and the rules levels rely on. Each fault once: a file already found broken is
/// not blamed again through the files that use it. A start refuses to run on any of them.
std::vector<std::string> CheckContent();
