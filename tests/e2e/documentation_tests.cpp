// The guide and the README show code copied from files that are built: each excerpt, marked by the comment
// "<!-- excerpt: path -->" before its code block, must still stand line for line in the file it names.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program_launcher.h"
#include "scratch_files.h"

namespace {

std::string SourcePath(const std::string& relative) { return WinePathOf(std::string(VZ_SOURCE_DIR) + "/" + relative); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

struct Excerpt {
    std::string File;
    std::vector<std::string> Lines;
};

std::vector<Excerpt> ExcerptsOf(const std::string& document) {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(SourcePath(document), text)) << document;
    const std::vector<std::string> lines = Lines(text);
    const std::string marker = "<!-- excerpt: ";
    std::vector<Excerpt> excerpts;
    for (size_t index = 0; index + 1 < lines.size(); ++index) {
        if (lines[index].rfind(marker, 0) != 0 || lines[index + 1].rfind("```", 0) != 0) {
            continue;
        }
        Excerpt excerpt;
        excerpt.File = lines[index].substr(marker.size(), lines[index].find(" -->") - marker.size());
        for (size_t line = index + 2; line < lines.size() && lines[line].rfind("```", 0) != 0; ++line) {
            excerpt.Lines.push_back(lines[line]);
        }
        excerpts.push_back(excerpt);
    }
    return excerpts;
}

bool StandsIn(const Excerpt& excerpt) {
    std::string text;
    if (!ReadWholeFile(SourcePath(excerpt.File), text) || excerpt.Lines.empty()) {
        return false;
    }
    const std::vector<std::string> lines = Lines(text);
    return std::search(lines.begin(), lines.end(), excerpt.Lines.begin(), excerpt.Lines.end()) != lines.end();
}

}  // namespace

TEST(Documentation, ExcerptsStandInTheirFiles) {
    const struct {
        const char* Document;
        size_t AtLeast;
    } documents[] = {{"docs/runtime.md", 15}, {"README.md", 1}};
    for (const auto& document : documents) {
        const std::vector<Excerpt> excerpts = ExcerptsOf(document.Document);
        EXPECT_GE(excerpts.size(), document.AtLeast) << document.Document;
        for (const Excerpt& excerpt : excerpts) {
            EXPECT_TRUE(StandsIn(excerpt)) << document.Document << ": the excerpt of " << excerpt.File << " starting \""
                                           << excerpt.Lines.front() << "\" is not in that file";
        }
    }
}
