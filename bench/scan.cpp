// Scan and delete speed of the real main dialog against bare platform walks over the same trees.
#include "bench_timing.h"
#include "vara_zurured.h"

#include <commctrl.h>
#include <psapi.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string TempRoot() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    return std::string(temp) + "vzbench\\";
}

void CreateEmptyFile(const std::string& path, DWORD size) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (size > 0) {
        SetFilePointer(file, static_cast<LONG>(size), nullptr, FILE_BEGIN);
        SetEndOfFile(file);
    }
    CloseHandle(file);
}

const char* const CandidateExtensions[] = {".o", ".a", ".aout", ".O"};
const char* const OtherExtensions[] = {".c", ".obj", ".txt", ".o.bak"};

// Builds (once) a tree under the name of the given number of files, filesPerDirectory to a leaf directory two
// levels deep; file says each file's name and size.
template <typename FileOf>
std::string BuildLayout(const std::string& name, int files, int filesPerDirectory, FileOf file) {
    std::string root = TempRoot() + name + "\\";
    std::string marker = root + "complete.mark";
    if (GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES) return root;
    CreateDirectoryA(TempRoot().c_str(), nullptr);
    CreateDirectoryA(root.c_str(), nullptr);
    for (int index = 0; index < files; index++) {
        int directoryIndex = index / filesPerDirectory;
        std::string outer = root + "p" + std::to_string(directoryIndex / 100) + "\\";
        std::string inner = outer + "q" + std::to_string(directoryIndex % 100) + "\\";
        if (index % filesPerDirectory == 0) {
            CreateDirectoryA(outer.c_str(), nullptr);
            CreateDirectoryA(inner.c_str(), nullptr);
        }
        std::pair<std::string, DWORD> made = file(index);
        CreateEmptyFile(inner + made.first, made.second);
    }
    CreateEmptyFile(marker, 0);
    return root;
}

// Builds (once) a tree of 40 files per leaf directory, one in four a candidate, two directory levels deep.
std::string BuildTree(int candidates) {
    return BuildLayout("scan" + std::to_string(candidates), candidates * 4, 40, [](int file) {
        bool candidate = file % 4 == 0;
        const char* extension = candidate ? CandidateExtensions[(file / 4) % 4] : OtherExtensions[file % 4];
        return std::make_pair("file" + std::to_string(file) + extension, static_cast<DWORD>(file % 5000));
    });
}

bool IsWideCandidate(const wchar_t* name) {
    const wchar_t* dot = wcsrchr(name, L'.');
    return dot && (lstrcmpiW(dot, L".o") == 0 || lstrcmpiW(dot, L".a") == 0 || lstrcmpiW(dot, L".aout") == 0);
}

// The bare walk with the scan's own calls: FindFirstFileW and FindNextFileW on "\\?\" paths, depth first, the size
// of each candidate read from its directory entry.
void BareWideWalk(const std::wstring& literalDirectory, int* count, int64_t* total) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((literalDirectory + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (lstrcmpW(entry.cFileName, L".") != 0 && lstrcmpW(entry.cFileName, L"..") != 0)
                BareWideWalk(literalDirectory + entry.cFileName + L"\\", count, total);
        } else if (IsWideCandidate(entry.cFileName)) {
            (*count)++;
            *total += (static_cast<int64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

std::wstring LiteralOf(const std::string& path) {
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    return L"\\\\?\\" + std::wstring(wide);
}

bool IsCandidate(const char* name) {
    const char* dot = strrchr(name, '.');
    return dot && (lstrcmpiA(dot, ".o") == 0 || lstrcmpiA(dot, ".a") == 0 || lstrcmpiA(dot, ".aout") == 0);
}

// The bare walk: FindFirstFileA depth first, the size of each candidate read from its directory entry
// (or, with openEach, from the file opened for exclusive reading: what measuring by opening would cost).
void BareWalk(const std::string& directory, int* count, int64_t* total, bool openEach = false) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((directory + "*.*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (lstrcmpA(entry.cFileName, ".") != 0 && lstrcmpA(entry.cFileName, "..") != 0)
                BareWalk(directory + entry.cFileName + "\\", count, total, openEach);
        } else if (IsCandidate(entry.cFileName)) {
            (*count)++;
            if (openEach) {
                HANDLE file = CreateFileA((directory + entry.cFileName).c_str(), GENERIC_READ, 0, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
                LARGE_INTEGER size = {};
                GetFileSizeEx(file, &size);
                CloseHandle(file);
                *total += size.QuadPart;
            } else {
                *total += (static_cast<int64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
            }
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

void OpenMainDialog() {
    // The settings file goes beside the trees; without its directory the dialog would stop on a message box.
    CreateDirectoryA(TempRoot().c_str(), nullptr);
    AssignString(NoDirectoryText, "No Directory selected");
    AssignString(SettingsPath, (TempRoot() + "bench-settings.ini").c_str());
    SettingsFileFound = 0;
    MainDialog = DialogRecord{};
    DefineMainDialog();
    ShowDialogModeless(&MainDialog, nullptr);
    SendDlgItemMessageA(MainDialog.Window, ID_SUBDIRS, BM_SETCHECK, BST_CHECKED, 0);
}

// Times the real dialog's scan with sub-directories on against the bare walk; the best of three rounds of each,
// taken in turns, so that other work on the machine weighs as little as possible.
void BenchScan(int candidates) {
    std::string root = BuildTree(candidates);
    const int rounds = 3;
    double ours = 1e30, baseline = 1e30, opened = 1e30;
    int count = 0;
    int64_t total = 0;
    for (int round = 0; round < rounds; round++) {
        count = 0;
        total = 0;
        double start = NowMilliseconds();
        BareWideWalk(LiteralOf(root), &count, &total);
        baseline = std::min(baseline, NowMilliseconds() - start);

        int openedCount = 0;
        int64_t openedTotal = 0;
        start = NowMilliseconds();
        BareWalk(root, &openedCount, &openedTotal, true);
        opened = std::min(opened, NowMilliseconds() - start);

        AssignString(CurrentDirectory, root.c_str());
        start = NowMilliseconds();
        RefreshFileList();
        ours = std::min(ours, NowMilliseconds() - start);
    }
    if (RowCount() != count || TotalBytes != total)
        printf("scan %d: MISMATCH rows %d/%d bytes %lld/%lld\n", candidates, RowCount(), count,
               static_cast<long long>(TotalBytes), static_cast<long long>(total));
    printf("scan %d: ours %.1f ms, baseline %.1f ms, ratio %.2f, per-1000 %.1f ms\n", candidates, ours, baseline,
           ours / baseline, ours * 1000.0 / candidates);
    // What an exclusive open of every candidate would cost by itself, on top of the same walk.
    printf("scan %d: walk with an open per candidate %.1f ms, ratio to baseline %.2f\n", candidates, opened,
           opened / baseline);
    fflush(stdout);
}

// Builds (once) a tree of count candidate files and nothing else, 100 to a leaf directory two levels deep.
std::string BuildCandidateTree(int count) {
    return BuildLayout("rows" + std::to_string(count), count, 100, [](int file) {
        return std::make_pair("file" + std::to_string(file) + CandidateExtensions[file % 4], DWORD(0));
    });
}

// The program's private memory in MiB.
double PrivateMiB() {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    // Wine 8 fills only the basic counters; PagefileUsage is documented as the same private commit charge.
    SIZE_T privateBytes = counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
    return static_cast<double>(privateBytes) / (1024.0 * 1024.0);
}

// The bytes the program's heaps hold in blocks in use, in MiB: what the rows themselves take, whatever the heaps
// keep committed around them.
double HeapInUseMiB() {
    const DWORD MAX_HEAPS = 64;
    HANDLE heaps[MAX_HEAPS];
    DWORD count = std::min(GetProcessHeaps(MAX_HEAPS, heaps), MAX_HEAPS);
    double inUse = 0;
    for (DWORD index = 0; index < count; index++) {
        PROCESS_HEAP_ENTRY entry = {};
        HeapLock(heaps[index]);
        while (HeapWalk(heaps[index], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) inUse += entry.cbData + entry.cbOverhead;
        HeapUnlock(heaps[index]);
    }
    return inUse / (1024.0 * 1024.0);
}

// The private memory the program holds with the rows of a scan of count files listed, against before the scan, and
// the part of it its heaps hold in blocks in use. Under Wine 8 the private figure of identical runs differs by whole
// 64 MiB blocks the process heap grows by (a bare list view of as many rows shows the same); the bytes in use do not.
void BenchScanMemory(int count) {
    std::string root = BuildCandidateTree(count);
    ClearFileList();
    double before = PrivateMiB();
    double inUseBefore = HeapInUseMiB();
    AssignString(CurrentDirectory, root.c_str());
    RefreshFileList();
    double after = PrivateMiB();
    double inUse = HeapInUseMiB();
    int rows = RowCount();
    ClearFileList();
    if (rows != count) printf("scan memory %d: MISMATCH rows %d\n", count, rows);
    char* figure = GroupedNumberText(count);
    printf("scan %s rows: private memory %.1f MiB (before the scan %.1f MiB), heap in use %.1f MiB (before the scan "
           "%.1f MiB)\n",
           figure, after, before, inUse, inUseBefore);
    MemFree(figure);
    fflush(stdout);
}

// Creates count empty candidate files under root, perFolder to a folder; returns their literal paths.
std::vector<std::wstring> BuildLayout(const std::string& root, int count, int perFolder) {
    CreateDirectoryA(TempRoot().c_str(), nullptr);
    CreateDirectoryA(root.c_str(), nullptr);
    std::vector<std::wstring> paths;
    for (int file = 0; file < count; file++) {
        std::string folder = root + "d" + std::to_string(file / perFolder) + "\\";
        if (file % perFolder == 0) CreateDirectoryA(folder.c_str(), nullptr);
        std::string path = folder + "gone" + std::to_string(file) + ".o";
        CreateEmptyFile(path, 0);
        paths.push_back(LiteralOf(path));
    }
    return paths;
}

void RemoveLayoutFolders(const std::string& root, int count, int perFolder) {
    for (int folder = 0; folder * perFolder < count; folder++)
        RemoveDirectoryA((root + "d" + std::to_string(folder) + "\\").c_str());
    RemoveDirectoryA(root.c_str());
}

// The program's checked delete of count ticked files in one folder against bare DeleteFileW of the same literal
// paths, each the best of three rounds on a freshly made set.
void BenchDelete(int count) {
    std::string root = TempRoot() + "delete\\";
    const int rounds = 3;
    double ours = 1e30, baseline = 1e30;
    int left = 0;
    for (int round = 0; round < rounds; round++) {
        BuildLayout(root, count, count);
        AssignString(CurrentDirectory, root.c_str());
        RefreshFileList();
        double start = NowMilliseconds();
        DeleteTickedFiles();
        ours = std::min(ours, NowMilliseconds() - start);
        int64_t bytes = 0;
        BareWideWalk(LiteralOf(root), &left, &bytes);

        std::vector<std::wstring> paths = BuildLayout(root, count, count);
        start = NowMilliseconds();
        for (const std::wstring& path : paths) DeleteFileW(path.c_str());
        baseline = std::min(baseline, NowMilliseconds() - start);
    }
    RemoveLayoutFolders(root, count, count);
    if (left != 0) printf("delete %d: MISMATCH %d files left\n", count, left);
    printf("delete %d: ours %.1f ms, baseline %.1f ms, ratio %.2f, per-1000 %.1f ms\n", count, ours, baseline,
           ours / baseline, ours * 1000.0 / count);
    fflush(stdout);
}

// The same number of files in one folder and spread over folders of perFolder: the program's scan and checked
// delete against bare DeleteFileW of the same files in the same layout, each per 1,000 files.
void BenchDeleteLayout(const char* name, int count, int perFolder) {
    std::string root = TempRoot() + name + "\\";
    double start = NowMilliseconds();
    BuildLayout(root, count, perFolder);
    double making = NowMilliseconds() - start;
    AssignString(CurrentDirectory, root.c_str());
    RefreshFileList();
    int listed = RowCount();
    start = NowMilliseconds();
    DeleteTickedFiles();
    double ours = NowMilliseconds() - start;
    int left = 0;
    int64_t bytes = 0;
    BareWideWalk(LiteralOf(root), &left, &bytes);

    std::vector<std::wstring> paths = BuildLayout(root, count, perFolder);
    // Looking a name up alone, without opening or deleting anything: where the per-file cost of a large folder is.
    start = NowMilliseconds();
    for (const std::wstring& path : paths) GetFileAttributesW(path.c_str());
    double lookup = NowMilliseconds() - start;
    start = NowMilliseconds();
    for (const std::wstring& path : paths) DeleteFileW(path.c_str());
    double baseline = NowMilliseconds() - start;
    RemoveLayoutFolders(root, count, perFolder);
    if (listed != count || left != 0) printf("delete %s: MISMATCH listed %d, left %d\n", name, listed, left);
    printf("delete %s (%d files, %d a folder): ours %.1f ms, baseline %.1f ms, ratio %.2f, per-1000 ours %.1f ms, "
           "baseline %.1f ms, name lookup alone %.1f ms, making the files %.1f ms\n",
           name, count, perFolder, ours, baseline, ours / baseline, ours * 1000.0 / count, baseline * 1000.0 / count,
           lookup * 1000.0 / count, making * 1000.0 / count);
    fflush(stdout);
}

// Fills a list view that holds its rows itself with rows (insert, two cells, tick), with redraw off.
double FillRows(HWND list, int rows) {
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    double start = NowMilliseconds();
    for (int row = 0; row < rows; row++) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<char*>("file123.o");
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        LVITEMA cell = {};
        cell.iSubItem = 1;
        cell.pszText = const_cast<char*>("Z:\\tmp\\vzbench\\p0\\q0\\");
        SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
        cell.iSubItem = 2;
        cell.pszText = const_cast<char*>("    1,234");
        SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
        LVITEMA tick = {};
        tick.mask = LVIF_STATE;
        tick.state = 0x2000;
        tick.stateMask = LVIS_STATEIMAGEMASK;
        SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&tick));
    }
    double elapsed = NowMilliseconds() - start;
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    return elapsed;
}

// What filling a list view costs in the runtime's dialog (its control procedure and the dialog's handling of the
// list's notifications) against the same list view in a plain window. (The program's own list is a virtual one that
// holds no rows; a list view of the same look is made in its dialog for this.)
void BenchListFill(int rows) {
    HWND dialogList = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | 0x0D, 0, 0, 780, 400, MainDialog.Window,
                                      reinterpret_cast<HMENU>(999), nullptr, nullptr);
    HWND plainWindow =
        CreateWindowExA(0, "STATIC", "plain", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    HWND plainList = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | 0x0D, 0, 0, 780, 400, plainWindow,
                                     reinterpret_cast<HMENU>(1), nullptr, nullptr);
    for (HWND list : {dialogList, plainList}) {
        SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, 0x25);
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 100;
        column.pszText = const_cast<char*>("c");
        for (int index = 0; index < 3; index++)
            SendMessageA(list, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
    }
    double inDialog = 1e30, plain = 1e30;
    for (int round = 0; round < 3; round++) {
        inDialog = std::min(inDialog, FillRows(dialogList, rows));
        plain = std::min(plain, FillRows(plainList, rows));
    }
    DestroyWindow(dialogList);
    DestroyWindow(plainWindow);
    printf("list fill %d: in the dialog %.1f ms, in a plain window %.1f ms, ratio %.2f\n", rows, inDialog, plain,
           inDialog / plain);
    fflush(stdout);
}

// Start-up with a settings file of ten million empty lines (bare carriage returns) against reading the same file
// in blocks and doing nothing with it.
void BenchHugeSettings() {
    std::string path = TempRoot() + "bench-settings.ini";
    std::string content = "1\r\n" + std::string(10 * 1000 * 1000, '\r') + "C:\\last\\\r\n";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    HWND history = GetDlgItem(MainDialog.Window, ID_HISTORY);
    double ours = 1e30, baseline = 1e30;
    for (int round = 0; round < 3; round++) {
        SendMessageA(history, CB_RESETCONTENT, 0, 0);
        SettingsFileFound = 1;
        double start = NowMilliseconds();
        LoadSettings();
        ours = std::min(ours, NowMilliseconds() - start);

        start = NowMilliseconds();
        file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        static char block[64 * 1024];
        DWORD read = 0;
        while (ReadFile(file, block, sizeof block, &read, nullptr) && read > 0) {
        }
        CloseHandle(file);
        baseline = std::min(baseline, NowMilliseconds() - start);
    }
    DeleteFileA(path.c_str());
    printf("settings of 10,000,000 empty lines: load %.1f ms, bare block read %.1f ms, ratio %.2f, history %d\n", ours,
           baseline, ours / baseline, static_cast<int>(SendMessageA(history, CB_GETCOUNT, 0, 0)));
    fflush(stdout);
}

}  // namespace

// With the argument "memory", only the memory of a large list is measured; with "delete", only the delete.
int main(int argc, char** argv) {
    RuntimeStartup();
    ProgramModule = GetModuleHandleA(nullptr);
    OpenMainDialog();
    // With the argument "delete", only the checked delete against a bare one.
    if (argc > 1 && strcmp(argv[1], "delete") == 0) {
        BenchDelete(10000);
        DestroyWindow(MainDialog.Window);
        RuntimeShutdown();
        return 0;
    }
    // First, before other rounds leave their freed memory in the heap.
    BenchScanMemory(100000);
    if (argc > 1 && strcmp(argv[1], "memory") == 0) {
        DestroyWindow(MainDialog.Window);
        RuntimeShutdown();
        return 0;
    }
    for (int candidates : {1000, 10000, 40000}) BenchScan(candidates);
    BenchListFill(5000);
    BenchDelete(10000);
    // The same number of files in one folder and in folders of 100. The large layouts take many minutes to build
    // (making a file costs more the fuller its folder): VZ_BENCH_LARGE=1 runs them.
    if (GetEnvironmentVariableA("VZ_BENCH_LARGE", nullptr, 0) > 0) {
        BenchDeleteLayout("flat", 100000, 100000);
        BenchDeleteLayout("spread", 60000, 100);
    } else {
        BenchDeleteLayout("flat", 20000, 20000);
        BenchDeleteLayout("spread", 20000, 100);
    }
    BenchHugeSettings();
    DestroyWindow(MainDialog.Window);
    RuntimeShutdown();
    return 0;
}
