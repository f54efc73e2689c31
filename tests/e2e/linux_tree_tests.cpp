// Trees made on the Linux side, where a name may hold any character but '/', checked against Linux's own listing
// of them before and after the delete: every row names a real file of the tree with that file's size, no file has
// two rows, exactly the ticked rows' reachable files are gone, and nothing else in the tree or beside it changes.
// A name holding a backslash is reached by no Windows path (the path "a\b.o" names the file b.o of the directory
// a), so such a file, and everything below such a directory, is neither listed nor touched.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <set>

#include "cleaner_controls.h"
#include "cleaner_steps.h"
#include "control_ids.h"
#include "linux_side.h"
#include "prepared_files.h"
#include "wide_text.h"

namespace {

// A tree to make below the root, in Linux paths relative to it ('/' between names, UTF-8).
struct LinuxTreeSpec {
    std::vector<std::string> Directories;  // parents before children
    std::vector<std::pair<std::string, int64_t>> Files;
    // Link path and target; a target starting with "OUTSIDE" points into the folder beside the tree.
    std::vector<std::pair<std::string, std::string>> Links;
    bool WholeTree = true;
    bool HistoryEntryWithoutFinalBackslash = false;
};

std::string FinalName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The scan's candidate rule on a Linux name: blanks and tabs at both ends ignored, the part from the last dot is
// .A, .O or .AOUT in any letter case, and the name is one part of a path (no backslash).
bool IsReachableCandidate(const std::string& name) {
    if (name.find('\\') != std::string::npos) return false;
    size_t first = name.find_first_not_of(" \t");
    size_t last = name.find_last_not_of(" \t");
    if (first == std::string::npos) return false;
    std::string trimmed = name.substr(first, last - first + 1);
    size_t dot = trimmed.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = trimmed.substr(dot);
    for (char& c : extension) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return extension == ".A" || extension == ".O" || extension == ".AOUT";
}

// Whether the directories of a relative path can all be reached by a Windows path and entered by the scan.
bool DirectoriesReachable(const std::string& path, bool wholeTree) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return true;
    return wholeTree && path.substr(0, slash).find('\\') == std::string::npos;
}

// Characters a Windows name may not hold (wildcards, quotes, control characters such as a tab): Wine lists such
// names but opens none of them, so their rows delete nothing.
bool HoldsForbiddenCharacter(const std::string& name) {
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return (c > 0 && c < 32) || std::string("*?<>|\"").find(c) != std::string::npos; });
}

// The Linux path a row names: its directory below the root and its name, backslashes read as separators.
std::string LinuxPathOfRow(const WideFileListRow& row, const std::wstring& root) {
    std::string path = Utf8Text(row.Directory.substr(root.size()) + row.Name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool MakeLinuxTree(const std::wstring& root, const std::wstring& outside, const LinuxTreeSpec& spec) {
    std::string script = "cd " + ShellQuoted(LinuxPathOf(root)) + " || exit 1\n";
    for (const std::string& directory : spec.Directories) script += "mkdir -- " + ShellQuoted(directory) + "\n";
    for (const auto& file : spec.Files)
        script += "truncate -s " + std::to_string(file.second) + " -- " + ShellQuoted(file.first) + "\n";
    std::string linuxOutside = LinuxPathOf(outside);
    for (const auto& link : spec.Links) {
        std::string target = link.second;
        if (target.rfind("OUTSIDE", 0) == 0) target = linuxOutside + target.substr(7);
        script += "ln -s -- " + ShellQuoted(target) + " " + ShellQuoted(link.first) + "\n";
    }
    script += "echo made\n";
    std::string output;
    return RunLinuxScript(script, output) && output == "made\n";
}

// What a delete on a tree is checked against: Linux's own listing of the tree and of the folder beside it, taken
// before the scan.
struct TreeListings {
    std::map<std::string, LinuxEntry> Tree;
    std::map<std::string, LinuxEntry> Outside;
};

// Makes the folder beside the tree with its files and the tree itself on the Linux side, and lists both.
void BuildLinuxTree(const LinuxTreeSpec& spec, const std::wstring& root, const std::wstring& outside,
                    TreeListings& before) {
    ASSERT_TRUE(WriteFileExact(outside + L"victim.o", 9001) && WriteFileExact(outside + L"target.o", 9002) &&
                WriteFileExact(outside + L"deep\\victim.a", 9003));
    ASSERT_TRUE(MakeLinuxTree(root, outside, spec));
    ASSERT_TRUE(LinuxEntriesBelow(root, before.Tree) && LinuxEntriesBelow(outside, before.Outside));
    ASSERT_EQ(spec.Directories.size() + spec.Files.size() + spec.Links.size(), before.Tree.size())
        << "the tree was made";
}

// Checks that every row is one reachable file (or file link) of the tree with that file's own size, listed once,
// and that every reachable candidate file has its row; gives the Linux paths of the rows, in row order.
void CheckRowsAgainstTheTree(const std::vector<WideFileListRow>& rows, const std::wstring& root,
                             const LinuxTreeSpec& spec, const TreeListings& before, std::vector<std::string>& paths) {
    std::set<std::string> listed;
    for (const WideFileListRow& row : rows) {
        ASSERT_EQ(0u, row.Directory.rfind(root, 0));
        const std::string path = LinuxPathOfRow(row, root);
        auto found = before.Tree.find(path);
        ASSERT_NE(before.Tree.end(), found) << "not a file of the tree: " << path;
        ASSERT_NE('d', found->second.Type) << path;
        EXPECT_TRUE(IsReachableCandidate(FinalName(path)) && DirectoriesReachable(path, spec.WholeTree)) << path;
        if (found->second.Type == 'f') {
            EXPECT_EQ(Utf8Text(row.SizeText), ExpectedSizeText(found->second.Size)) << "the row's own file: " << path;
        }
        EXPECT_TRUE(listed.insert(path).second) << "listed twice: " << path;
        paths.push_back(path);
    }
    for (const auto& file : before.Tree) {
        if (file.second.Type == 'f' && IsReachableCandidate(FinalName(file.first)) &&
            DirectoriesReachable(file.first, spec.WholeTree)) {
            EXPECT_EQ(1u, listed.count(file.first)) << "a reachable candidate is listed: " << file.first;
        }
    }
}

// Unticks the rows the predicate names, as the user would; gives the Linux paths of the rows left ticked.
void UntickRows(const RunningProgram& program, const std::vector<WideFileListRow>& rows,
                const std::vector<std::string>& paths,
                const std::function<bool(const WideFileListRow&, const std::string& path)>& untick,
                std::set<std::string>& ticked) {
    for (size_t row = 0; row < rows.size(); ++row) {
        if (untick(rows[row], paths[row])) {
            ASSERT_TRUE(SetRowTickedFromOutside(program, static_cast<int>(row), false));
        } else {
            ticked.insert(paths[row]);
        }
    }
}

// Checks that exactly the ticked rows' files are gone (but for names no path can open, which stay), that every
// other entry of the tree is as it was, and that nothing appears.
void CheckOnlyTickedFilesAreGone(const std::wstring& root, const TreeListings& before,
                                 const std::set<std::string>& ticked) {
    std::map<std::string, LinuxEntry> after;
    ASSERT_TRUE(LinuxEntriesBelow(root, after));
    for (const auto& file : before.Tree) {
        auto remains = after.find(file.first);
        bool isTicked = ticked.count(file.first) != 0;
        if (isTicked && file.second.Type == 'f' && !HoldsForbiddenCharacter(FinalName(file.first))) {
            EXPECT_EQ(after.end(), remains) << "ticked, so deleted: " << file.first;
        } else if (!isTicked) {
            ASSERT_NE(after.end(), remains) << "not ticked, so kept: " << file.first;
            EXPECT_EQ(file.second.Type, remains->second.Type) << file.first;
            EXPECT_EQ(file.second.Size, remains->second.Size) << file.first;
        }
    }
    for (const auto& file : after) EXPECT_EQ(1u, before.Tree.count(file.first)) << "nothing appears: " << file.first;
}

// Checks that everything beside the chosen tree is as it was.
void CheckNothingOutsideChanged(const std::wstring& outside, const TreeListings& before) {
    std::map<std::string, LinuxEntry> after;
    ASSERT_TRUE(LinuxEntriesBelow(outside, after));
    EXPECT_EQ(before.Outside.size(), after.size()) << "nothing outside the chosen tree changes";
    for (const auto& file : before.Outside) {
        ASSERT_EQ(1u, after.count(file.first)) << file.first;
        EXPECT_EQ(file.second.Size, after.at(file.first).Size) << file.first;
    }
}

// Builds the tree, scans it, unticks the rows the predicate names, deletes, and checks the tree against Linux's
// own listing before and after.
void CheckDeleteOnLinuxTree(const LinuxTreeSpec& spec,
                            const std::function<bool(const WideFileListRow&, const std::string& path)>& untick,
                            std::vector<std::string>* listedOut = nullptr) {
    if (!LinuxToolsAvailable()) {
        GTEST_SKIP() << "names holding a backslash are made on the Linux side of Wine";
    }
    ScratchTree folder;
    const std::wstring root = Widen(folder.Root()) + L"tree\\";
    const std::wstring outside = Widen(folder.Root()) + L"outside\\";
    ASSERT_TRUE(MakeDirectoryExact(root) && MakeDirectoryExact(outside) && MakeDirectoryExact(outside + L"deep"));
    LinuxRemoval removal(root);
    TreeListings before;
    ASSERT_NO_FATAL_FAILURE(BuildLinuxTree(spec, root, outside, before));

    std::string entry = folder.Root() + "tree" + (spec.HistoryEntryWithoutFinalBackslash ? "" : "\\");
    ASSERT_TRUE(WriteHistory(folder, spec.WholeTree, {entry}));
    RunningProgram program;
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(StartAndScanTopEntry(program, folder, boxes));
    EXPECT_TRUE(boxes.empty());

    const std::vector<WideFileListRow> rows = ReadWideFileList(program);
    std::vector<std::string> paths;
    ASSERT_NO_FATAL_FAILURE(CheckRowsAgainstTheTree(rows, root, spec, before, paths));
    if (listedOut != nullptr) {
        const std::set<std::string> listed(paths.begin(), paths.end());
        listedOut->assign(listed.begin(), listed.end());
    }
    std::set<std::string> ticked;
    ASSERT_NO_FATAL_FAILURE(UntickRows(program, rows, paths, untick, ticked));
    const std::vector<WideFileListRow> atDelete = ReadWideFileList(program);
    ASSERT_TRUE(ClickButton(program, ID_DELETE, boxes));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(RowsLeftAreTheTickedFilesThatRemain(atDelete, ReadWideFileList(program)));

    ASSERT_NO_FATAL_FAILURE(CheckOnlyTickedFilesAreGone(root, before, ticked));
    ASSERT_NO_FATAL_FAILURE(CheckNothingOutsideChanged(outside, before));

    DWORD exitCode = 1;
    EXPECT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
}

// A small generator whose sequence is the same on every machine, so a seed names one tree.
class TreeRandom {
public:
    explicit TreeRandom(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    uint32_t Below(uint32_t limit) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ % limit;
    }
    template <typename T, size_t N> const T& Pick(const T (&items)[N]) { return items[Below(N)]; }

private:
    uint32_t state_;
};

// A random hostile tree: look-alike names (blanks and dots at the end, letter case, names outside the code page),
// device names, characters Windows forbids, names holding backslashes that spell paths of the tree, and links
// to the folder itself, its parent, inside, outside, and nowhere.
LinuxTreeSpec RandomTree(uint32_t seed) {
    TreeRandom random(seed);
    static const char* const DIRECTORY_STEMS[] = {"a",   "A",   "p",        "p\\q",         "a\\b",
                                                  "sub", "Sub", "\xC4\x81", "\xEF\xBD\x81", "\xE6\x97\xA5\xE6\x9C\xAC",
                                                  "con", "x.o", "q"};
    static const char* const DIRECTORY_ENDS[] = {"", "", "", ".", " ", ".."};
    static const char* const FILE_STEMS[] = {
        "x",   "X",   "a",   "b",   "a\\b", "p\\q\\r", "\\", "\xC4\x81",        "r",
        "con", "NUL", "e*f", "g?h", "c:d",  "k|l",     "q",  "\xF0\x9F\x98\x80"};
    static const char* const FILE_ENDS[] = {".o", ".O",  ".a",   ".aout", ".AoUt", ".o ",  ".o.",
                                            ".o", ".a ", ".obj", "",      ".o\\",  ".o\t", ".aout."};
    static const char* const LEADS[] = {"", "", "", " "};
    static const char* const LINK_TARGETS[] = {".",    "..",       "OUTSIDE",          "OUTSIDE/deep",
                                               "../p", "nowhere",  "OUTSIDE/target.o", "OUTSIDE/victim.o",
                                               "b.o",  "missing.o"};

    LinuxTreeSpec spec;
    spec.WholeTree = seed % 4 != 0;
    spec.HistoryEntryWithoutFinalBackslash = seed % 3 == 0;
    std::set<std::string> taken;
    // The reproduction's shape in every tree: a file whose name spells the path of another, and a directory whose
    // name spells the path of another directory.
    spec.Directories = {"a", "p", "p/q", "p\\q"};
    spec.Files = {{"a\\b.o", 11}, {"a/b.o", 12}, {"p/q/r.o", 13}, {"p\\q/r.o", 14}, {"p\\q/only.o", 15}};
    for (const std::string& directory : spec.Directories) taken.insert(directory);
    for (const auto& file : spec.Files) taken.insert(file.first);
    std::vector<std::string> parents = {""};
    for (const std::string& directory : spec.Directories) parents.push_back(directory + "/");
    for (int index = 0; index < 8; ++index) {
        const std::string& parent = parents[random.Below(static_cast<uint32_t>(parents.size()))];
        if (std::count(parent.begin(), parent.end(), '/') >= 3) continue;
        std::string path = parent + random.Pick(DIRECTORY_STEMS) + random.Pick(DIRECTORY_ENDS);
        if (taken.insert(path).second) {
            spec.Directories.push_back(path);
            parents.push_back(path + "/");
        }
    }
    for (int index = 0; index < 24; ++index) {
        std::string path = parents[random.Below(static_cast<uint32_t>(parents.size()))] + random.Pick(LEADS) +
                           random.Pick(FILE_STEMS) + random.Pick(FILE_ENDS);
        if (taken.insert(path).second) {
            spec.Files.push_back({path, 100 + 7 * index});  // sizes differ, so a row showing another file shows
        }
    }
    for (int index = 0; index < 4; ++index) {
        std::string path = parents[random.Below(static_cast<uint32_t>(parents.size()))] + "link" +
                           std::to_string(index) + (random.Below(2) ? ".o" : "");
        if (taken.insert(path).second) {
            spec.Links.push_back({path, random.Pick(LINK_TARGETS)});
        }
    }
    return spec;
}

}  // namespace

// The reproduction: "a\b.o" in the root beside the file b.o of the directory a, and a directory "p\q" beside the
// directory p holding q. The rows named b.o and c.o are unticked, as a user would leave "a\b.o" ticked; only
// p/q/r.o goes.
TEST(LinuxTrees, NamesHoldingABackslashAreNeitherListedNorActedOn) {
    LinuxTreeSpec spec;
    spec.Directories = {"a", "p", "p/q", "p\\q"};
    spec.Files = {{"a\\b.o", 11}, {"a/b.o", 12}, {"c.o", 13}, {"p/q/r.o", 15}, {"p\\q/inner.o", 16}};
    std::vector<std::string> listed;
    CheckDeleteOnLinuxTree(
        spec, [](const WideFileListRow& row, const std::string&) { return row.Name == L"b.o" || row.Name == L"c.o"; },
        &listed);
    EXPECT_EQ((std::vector<std::string>{"a/b.o", "c.o", "p/q/r.o"}), listed);
}

// Random hostile trees, each from its seed; VZ_RANDOM_TREES=N runs N of them instead of the usual few. About 40%
// of the rows are unticked.
TEST(LinuxTrees, RandomHostileTreesLoseExactlyTheTickedFiles) {
    uint32_t count = 6;
    char text[16] = {};
    if (GetEnvironmentVariableA("VZ_RANDOM_TREES", text, sizeof text) > 0) count = static_cast<uint32_t>(atoi(text));
    for (uint32_t seed = 1; seed <= count && !HasFatalFailure(); ++seed) {
        SCOPED_TRACE("tree seed " + std::to_string(seed));
        TreeRandom untickRandom(seed + 1000);
        CheckDeleteOnLinuxTree(RandomTree(seed),
                               [&](const WideFileListRow&, const std::string&) { return untickRandom.Below(5) < 2; });
    }
}
