#pragma once
// The level catalogue's content gates, for `fighter --check-content`: every drawable arena and
// size has a layout whose floor and walls carry their colliders, every counted arena of a
// campaign mode holds as many levels as arena 1, the bonus lists are not empty, and every
// fighter template faces right as team one's. Each fault names the file and field.
#include <string>
#include <vector>

std::vector<std::string> CheckLevelContent();
