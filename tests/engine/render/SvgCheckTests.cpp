/*
 * Checks SvgProblem, which returns an empty string for a whole SVG text and a description of the
 * problem otherwise. One test feeds it small hand-made texts, the other the art files on disk,
 * whole and cut in half.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/SvgCheck.h"

using namespace engine;

TEST(SvgCheck, WholeFilesPassAndDamagedOnesNameTheirFirstProblem) {
    // Offsets count bytes from zero: in the third row <svg> takes bytes 0 to 4 and <g> 5 to 7, so
    // </svg> starts at 8.
    struct Case {
        const char* svg;
        const char* problem;  // empty: whole
    } cases[] = {
        {R"(<?xml version="1.0"?><!-- eye --><svg a="1>2"><g><circle r="3"/></g></svg>)", ""},
        {"<svg><g><circle r=\"3\"/></g>", "the element <svg> opened at byte 0 is never closed"},
        {"<svg><g></svg>", "</svg> at byte 8 closes <g>"},
        {"<svg></svg><svg></svg>", "a second root element <svg>"},
        {"<svg></svg>stray", "text outside the root element at byte 11"},
        {"<svg><circle r=\"3", "the file ends inside a tag at byte 5"},
        {"<svg><!-- never closed", "the file ends inside <!--"},
        {"<html></html>", "the root element is <html>, not <svg>"},
        {"", "no <svg> element"},
    };
    for (const auto& c : cases) {
        std::string problem = SvgProblem(c.svg);
        // Whole files need an exact comparison, because a search for an empty string succeeds in
        // any text.
        if (*c.problem == 0) EXPECT_EQ(problem, "") << c.svg;
        else EXPECT_NE(problem.find(c.problem), std::string::npos) << c.svg << " gave: " << problem;
    }
}

TEST(SvgCheck, EveryArtFileIsWholeAndItsFirstHalfIsNot) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(FIGHTER_SOURCE_DIR) + "/content")) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string svg = text.str();
        EXPECT_EQ(SvgProblem(svg), "") << entry.path();
        EXPECT_NE(SvgProblem(svg.substr(0, svg.size() / 2)), "") << entry.path();
        ++files;
    }
    // Without this count the test would also pass if the walk found no art at all.
    EXPECT_GT(files, 100);
}
