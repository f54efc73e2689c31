// The documents stay true to the tree: each excerpt of code in the guide and the README, marked by the comment
// "<!-- excerpt: path -->" before its code block, still stands line for line in the file it names; the README's
// layout table names every source file of the libraries and programs; the end-to-end test filter of
// docs/running.md names every end-to-end suite.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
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
        if (lines[index].rfind(marker, 0) != 0 || lines[index + 1].rfind("```", 0) != 0) continue;
        Excerpt excerpt;
        excerpt.File = lines[index].substr(marker.size(), lines[index].find(" -->") - marker.size());
        for (size_t line = index + 2; line < lines.size() && lines[line].rfind("```", 0) != 0; ++line)
            excerpt.Lines.push_back(lines[line]);
        excerpts.push_back(excerpt);
    }
    return excerpts;
}

// The text of a document from its first line that starts with heading to the next heading of the same level.
std::string Section(const std::string& document, const std::string& heading) {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(SourcePath(document), text)) << document;
    size_t start = text.find("\n" + heading);
    if (start == std::string::npos) return std::string();
    size_t end = text.find("\n" + heading.substr(0, heading.find(' ') + 1), start + 1);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Every text between backquotes.
std::vector<std::string> QuotedNames(const std::string& text) {
    std::vector<std::string> names;
    for (size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open + 1)) {
        size_t close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        names.push_back(text.substr(open + 1, close - open - 1));
        open = close;
    }
    return names;
}

// Whether a name matches a pattern in which each "*" stands for any run of characters.
bool Matches(const char* pattern, const char* name) {
    if (*pattern == 0) return *name == 0;
    if (*pattern == '*') return Matches(pattern + 1, name) || (*name != 0 && Matches(pattern, name + 1));
    return *pattern == *name && Matches(pattern + 1, name + 1);
}

// The files directly in a folder of the tree (a path from its root) whose names end in one of the endings.
std::vector<std::string> FilesIn(const std::string& folder, const std::vector<std::string>& endings) {
    std::vector<std::string> files;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(SourcePath(folder + "/*").c_str(), &entry);
    EXPECT_NE(INVALID_HANDLE_VALUE, search) << folder;
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        std::string name = entry.cFileName;
        for (const std::string& ending : endings) {
            if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                files.push_back(name);
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return files;
}

// The names of the suites a test source defines with TEST or TEST_F.
std::vector<std::string> SuitesIn(const std::string& path) {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(SourcePath(path), text)) << path;
    std::vector<std::string> suites;
    for (const std::string& line : Lines(text)) {
        for (const char* macro : {"TEST(", "TEST_F("}) {
            if (line.rfind(macro, 0) != 0) continue;
            size_t start = strlen(macro);
            suites.push_back(line.substr(start, line.find(',') - start));
        }
    }
    return suites;
}

bool StandsIn(const Excerpt& excerpt) {
    std::string text;
    if (!ReadWholeFile(SourcePath(excerpt.File), text) || excerpt.Lines.empty()) return false;
    const std::vector<std::string> lines = Lines(text);
    return std::search(lines.begin(), lines.end(), excerpt.Lines.begin(), excerpt.Lines.end()) != lines.end();
}

}  // namespace

TEST(Documentation, ExcerptsStandInTheirFiles) {
    const struct {
        const char* Document;
        size_t AtLeast;
    } documents[] = {{"docs/runtime.md", 15}, {"README.md", 1}, {"docs/tutorial.md", 8}};
    for (const auto& document : documents) {
        const std::vector<Excerpt> excerpts = ExcerptsOf(document.Document);
        EXPECT_GE(excerpts.size(), document.AtLeast) << document.Document;
        for (const Excerpt& excerpt : excerpts) {
            EXPECT_TRUE(StandsIn(excerpt)) << document.Document << ": the excerpt of " << excerpt.File << " starting \""
                                           << excerpt.Lines.front() << "\" is not in that file";
        }
    }
}

TEST(Documentation, TheLayoutTableNamesEverySourceFile) {
    const std::vector<std::string> names = QuotedNames(Section("README.md", "## Layout"));
    ASSERT_FALSE(names.empty());
    const char* folders[] = {"include",
                             "runtime/core",
                             "runtime/core/include",
                             "runtime/dialogs",
                             "runtime/dialogs/include",
                             "runtime/windows",
                             "runtime/windows/include",
                             "app",
                             "gallery",
                             "examples/hello",
                             "examples/tutorial",
                             "bench"};
    for (const char* folder : folders) {
        for (const std::string& file : FilesIn(folder, {".cpp", ".h", ".rc", ".manifest"})) {
            bool named = false;
            for (const std::string& name : names) {
                // A name may stand alone, as a pattern, or as a path that ends in the file's name.
                std::string last = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
                named = named || Matches(last.c_str(), file.c_str());
            }
            EXPECT_TRUE(named) << folder << "/" << file << " is not named in the README's layout table";
        }
    }
}

TEST(Documentation, TheEndToEndFilterNamesEveryEndToEndSuite) {
    std::string guide;
    ASSERT_TRUE(ReadWholeFile(SourcePath("docs/running.md"), guide));
    const std::string opening = "-R \"^(";
    size_t start = guide.find(opening);
    ASSERT_NE(std::string::npos, start) << "docs/running.md gives no filter of the end-to-end suites";
    start += opening.size();
    std::string filter = guide.substr(start, guide.find(')', start) - start);
    std::vector<std::string> listed;
    for (size_t from = 0; from <= filter.size();) {
        size_t bar = filter.find('|', from);
        listed.push_back(filter.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        from = bar == std::string::npos ? filter.size() + 1 : bar + 1;
    }
    std::vector<std::string> suites;
    for (const std::string& file : FilesIn("tests/e2e", {"_tests.cpp"})) {
        for (const std::string& suite : SuitesIn("tests/e2e/" + file)) {
            if (std::find(suites.begin(), suites.end(), suite) == suites.end()) suites.push_back(suite);
        }
    }
    ASSERT_FALSE(suites.empty());
    std::sort(suites.begin(), suites.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(suites, listed) << "the filter of docs/running.md: " << filter;
}
