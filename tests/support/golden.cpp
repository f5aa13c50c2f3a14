/*
 * Compares a test's output byte for byte with a stored golden file under the test data folder, or
 * rewrites that file instead when TANDREL_UPDATE_GOLDEN starts with '1'. On a mismatch it splits
 * both texts into lines that keep their own endings, finds the first line that differs, and
 * reports both sides with carriage returns, line feeds and form feeds made visible.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/test_support.h"

namespace tandrel::test {

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    // Each line keeps its '\n', so a difference in line endings alone shows up as a differing
    // line.
    for (char c : text) {
        line += c;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string Visible(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\f')
            out += "\\f";
        else
            out += c;
    }
    return out;
}

}  // namespace

void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(TANDREL_TEST_DATA) + "/golden/" + name;
    if (const char* update = std::getenv("TANDREL_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    const std::string expected = ReadBytes(path);
    if (expected == actual) return;
    const auto want = Lines(expected);
    const auto got = Lines(actual);
    // i stops at the first differing line or at the end of the shorter text, and "(end)" then
    // marks the side that ran out.
    size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
    ADD_FAILURE() << "differs from " << path << " at line " << i + 1
                  << "\n  expected: " << (i < want.size() ? Visible(want[i]) : "(end)")
                  << "\n  actual:   " << (i < got.size() ? Visible(got[i]) : "(end)");
}

}  // namespace tandrel::test
