// The built program as Windows sees the file before running it: large-address-aware, without a symbol table,
// and with an application manifest that runs it as the invoker, names the Windows versions through Windows 11,
// and claims neither DPI awareness nor another common-controls version.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "cleaner_driver.h"

namespace {

// Gives an empty string when the file cannot be opened; after a short read it keeps only the bytes
// actually read, so the header test checks the size before casting.
std::string ReadWhole(const std::string& path) {
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

std::string ManifestOf(const std::string& path) {
    // Loading as a data file maps the resources without running any of the image's code; the
    // manifest is copied out before FreeLibrary, since the locked resource memory belongs to the
    // loaded image.
    HMODULE image = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (image == nullptr) return std::string();
    std::string manifest;
    HRSRC found = FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST, id 1
    // A missing resource or failed load leaves the manifest empty, which the manifest test
    // rejects.
    if (HGLOBAL loaded = found != nullptr ? LoadResource(image, found) : nullptr)
        manifest.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(image, found));
    FreeLibrary(image);
    return manifest;
}

}  // namespace

TEST(ProgramImage, LargeAddressAwareAndWithoutSymbols) {
    const std::string image = ReadWhole(BuiltProgramPath());
    ASSERT_GT(image.size(), sizeof(IMAGE_DOS_HEADER));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
    ASSERT_EQ(IMAGE_DOS_SIGNATURE, dos->e_magic);
    // e_lfanew is the file offset of the PE signature; the 32-bit layout serves either way because
    // Signature and FileHeader sit at the same offsets in both layouts.
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image.data() + dos->e_lfanew);
    ASSERT_EQ(static_cast<DWORD>(IMAGE_NT_SIGNATURE), headers->Signature);
    EXPECT_NE(0, headers->FileHeader.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE);
    // Zero symbols and a zero table pointer together mean the file carries no COFF symbol table.
    EXPECT_EQ(0u, headers->FileHeader.NumberOfSymbols);
    EXPECT_EQ(0u, headers->FileHeader.PointerToSymbolTable);
}

TEST(ProgramImage, ManifestRunsAsInvokerOnWindowsVistaTo11WithoutDpiOrControlsClaims) {
    const std::string manifest = ManifestOf(BuiltProgramPath());
    ASSERT_FALSE(manifest.empty());
    // Plain substring search, so the attribute's spelling and double quotes must match exactly.
    EXPECT_NE(std::string::npos, manifest.find("level=\"asInvoker\""));
    for (const char* supported : {"e2011457-1546-43c5-a5fe-008deee3d3f0", "35138b9a-5d96-4fbd-8e2d-a2440225f93a",
                                  "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38", "1f676c76-80e1-4239-95bb-83d0f6d0da78",
                                  "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) {
        // The failure message names the identifier that is absent.
        EXPECT_NE(std::string::npos, manifest.find(supported)) << supported;
    }
    // Any occurrence counts, so even a comment mentioning it in the manifest would fail.
    EXPECT_EQ(std::string::npos, manifest.find("dpiAware"));
    EXPECT_EQ(std::string::npos, manifest.find("Common-Controls"));
}
