#pragma once
// `fighter --check-content`: loads every content file and reports each fault on one line.
#include <string>
#include <vector>

/// Every fault found, as "file: path: problem"; empty when the content is sound.
std::vector<std::string> CheckContent();
