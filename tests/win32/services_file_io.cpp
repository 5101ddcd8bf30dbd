/*
 * Tests the platform file helpers on real files in scratch folders: replace_file_bytes,
 * read_file_bytes and file_exists. A replace either leaves exactly the new bytes under the target
 * name, or it returns false and leaves the folder as it was, with no temporary file behind.
 * fail_next_replace_for_tests injects a fault into the following replace. file_index tells a
 * rename of a new file apart from a rewrite in place, so the parameterised suites can show which
 * way a write went.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/file_io.h"
#include "services_support.h"

namespace sorvane::win32 {
namespace {

using testing::raw_read;
using testing::raw_write;
using testing::ScratchFolder;

using namespace std::string_literals;

TEST(Win32FileIo, ReplaceWritesExactBytesAndLeavesOnlyTheTarget) {
    ScratchFolder folder;
    std::string target = folder.file("设置.ini");
    // Holds CRLF line ends, a two-byte sequence and an embedded NUL, so a write that stopped at
    // the NUL or changed the line ends would show.
    std::string first = "[操作]\r\n是否置顶=\xD5\xE6\r\n\0tail"s;
    ASSERT_TRUE(replace_file_bytes(target, first));
    EXPECT_EQ(raw_read(folder.wfile(L"设置.ini")), first);

    // Shorter contents must not leave the tail of the longer ones behind.
    ASSERT_TRUE(replace_file_bytes(target, "x"));
    EXPECT_EQ(raw_read(folder.wfile(L"设置.ini")), "x");

    // An empty write still leaves an existing, empty file.
    ASSERT_TRUE(replace_file_bytes(target, ""));
    EXPECT_TRUE(file_exists(target));
    EXPECT_EQ(raw_read(folder.wfile(L"设置.ini")), "");

    // A listing of just the target shows no temporary file stayed behind.
    EXPECT_EQ(folder.entries(), std::vector<std::wstring>{L"设置.ini"});
}

TEST(Win32FileIo, FailedReplaceKeepsTheTargetAndLeavesNoTemporaryFile) {
    ScratchFolder folder;
    // A folder where the file should be: the rename over it must fail.
    ASSERT_TRUE(CreateDirectoryW(folder.wfile(L"Setup.ini").c_str(), nullptr));
    EXPECT_FALSE(replace_file_bytes(folder.file("Setup.ini"), "[操作]\r\n"));
    EXPECT_TRUE(GetFileAttributesW(folder.wfile(L"Setup.ini").c_str()) &
                FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(folder.entries(), std::vector<std::wstring>{L"Setup.ini"});
}

TEST(Win32FileIo, ReplaceRefusedWhileTheTargetIsOpenWithoutDeleteSharing) {
    ScratchFolder folder;
    raw_write(folder.wfile(L"Setup.ini"), "old");
    // The handle shares read only, without write or delete sharing, so neither a rename over the
    // file nor a rewrite can proceed while it is held.
    HANDLE held = CreateFileW(folder.wfile(L"Setup.ini").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(replace_file_bytes(folder.file("Setup.ini"), "new"));
    CloseHandle(held);
    EXPECT_EQ(raw_read(folder.wfile(L"Setup.ini")), "old");
    EXPECT_EQ(folder.entries(), std::vector<std::wstring>{L"Setup.ini"});
}

TEST(Win32FileIo, AReadOnlyTargetIsNeitherReplacedNorTouched) {
    ScratchFolder folder;
    const std::wstring target = folder.wfile(L"Setup.ini");
    raw_write(target, "old");
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(replace_file_bytes(folder.file("Setup.ini"), "new"));
    EXPECT_EQ(raw_read(target), "old");
    EXPECT_TRUE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(folder.entries(), std::vector<std::wstring>{L"Setup.ini"});
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);   // so the folder can go
}

// Which file the path names: a rename brings in another one, a rewrite in
// place keeps it.
ULONGLONG file_index(const std::wstring& path) {
    // Access 0 with full sharing opens the file just for its information, so a handle held
    // elsewhere does not block the lookup.
    HANDLE file = CreateFileW(path.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    // The two 32-bit halves make up the file's index; 0 stands for a file that could not be opened
    // or described, which the tests rule out before comparing.
    return known ? (ULONGLONG{info.nFileIndexHigh} << 32) | info.nFileIndexLow : 0;
}

struct WriteWay {
    const char* name;
    ReplaceFault fault;
    bool same_file;
    friend void PrintTo(const WriteWay& c, std::ostream* os) { *os << c.name; }
};

class Win32FileIoWays : public ::testing::TestWithParam<WriteWay> {};

// Either way the file holds the new bytes alone (shorter than the old ones,
// so no tail stays) and nothing else is left in the folder.
TEST_P(Win32FileIoWays, WritesExactlyTheNewBytes) {
    const WriteWay& c = GetParam();
    ScratchFolder folder;
    const std::wstring target = folder.wfile(L"Setup.ini");
    raw_write(target, "[操作]\r\nold contents, longer than the new\r\n");
    // Taken before the write, so a different index afterwards means a new file took the name.
    const ULONGLONG before = file_index(target);
    ASSERT_NE(before, 0u);
    fail_next_replace_for_tests(c.fault);
    ASSERT_TRUE(replace_file_bytes(folder.file("Setup.ini"), "new"));
    EXPECT_EQ(raw_read(target), "new");
    // same_file is true only for the in-place path, where the folder refused a temporary file.
    EXPECT_EQ(file_index(target) == before, c.same_file);
    EXPECT_EQ(folder.entries(), std::vector<std::wstring>{L"Setup.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Win32FileIoWays,
    ::testing::Values(WriteWay{"RenameOfATemporaryFile", ReplaceFault::none, false},
                      // A folder under Program Files that only the file is open in.
                      WriteWay{"InPlaceWhenTheFolderRefusesANewFile",
                               ReplaceFault::temporary_access_denied, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailedWrite {
    const char* name;
    ReplaceFault fault;
    const char* old;   // nullptr: no file
    bool read_only;
    friend void PrintTo(const FailedWrite& c, std::ostream* os) { *os << c.name; }
};

class Win32FileIoFailures : public ::testing::TestWithParam<FailedWrite> {};

TEST_P(Win32FileIoFailures, LeaveTheFolderAsItWas) {
    const FailedWrite& c = GetParam();
    ScratchFolder folder;
    const std::wstring target = folder.wfile(L"Setup.ini");
    if (c.old) raw_write(target, c.old);
    if (c.read_only) {
        ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    fail_next_replace_for_tests(c.fault);
    EXPECT_FALSE(replace_file_bytes(folder.file("Setup.ini"), "new"));
    // With an old file, its bytes and the listing stay unchanged; without one, nothing is created.
    if (c.old) {
        EXPECT_EQ(raw_read(target), c.old);
        EXPECT_EQ(folder.entries(), std::vector<std::wstring>{L"Setup.ini"});
    } else {
        EXPECT_TRUE(folder.entries().empty());
    }
    if (c.read_only) {
        EXPECT_TRUE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY);
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);   // so the folder can go
    }
}

// temporary_access_denied falls back to an in-place write only over an existing writable file;
// with no file, or a read-only one, the replace fails and nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Win32FileIoFailures,
    ::testing::Values(
        FailedWrite{"WriterFailsAfterTheTemporaryFile", ReplaceFault::writing_temporary, "old",
                    false},
        // In place only over a file that is there.
        FailedWrite{"FolderRefusesANewFileAndThereIsNone", ReplaceFault::temporary_access_denied,
                    nullptr, false},
        FailedWrite{"FolderRefusesANewFileAndTheFileIsReadOnly",
                    ReplaceFault::temporary_access_denied, "old", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Win32FileIo, ReplaceInAMissingFolderFails) {
    ScratchFolder folder;
    // The missing subfolder is not created either.
    EXPECT_FALSE(replace_file_bytes(folder.file("无此目录\\Setup.ini"), "x"));
    EXPECT_TRUE(folder.entries().empty());
}

TEST(Win32FileIo, ReadHonoursTheSizeLimit) {
    ScratchFolder folder;
    raw_write(folder.wfile(L"读.ini"), "12345");
    EXPECT_EQ(read_file_bytes(folder.file("读.ini"), 5), "12345");
    // The limit is inclusive: 5 bytes fit a limit of 5, while a limit of 4 gives nothing rather
    // than a cut read.
    EXPECT_EQ(read_file_bytes(folder.file("读.ini"), 4), std::nullopt);
    EXPECT_EQ(read_file_bytes(folder.file("missing.ini"), 100), std::nullopt);
    // A folder path also reads as nothing.
    EXPECT_EQ(read_file_bytes(folder.path(), 100), std::nullopt);
}

TEST(Win32FileIo, ReadsAFileOthersHoldOpenForWriting) {
    ScratchFolder folder;
    raw_write(folder.wfile(L"Setup.ini"), "abc");
    // The other handle shares read and write but not delete, so the read must open with sharing
    // that allows a writer.
    HANDLE held = CreateFileW(folder.wfile(L"Setup.ini").c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(read_file_bytes(folder.file("Setup.ini"), 100), "abc");
    CloseHandle(held);
}

TEST(Win32FileIo, ExistsOnlyForRegularFiles) {
    ScratchFolder folder;
    raw_write(folder.wfile(L"文件"), "x");
    EXPECT_TRUE(file_exists(folder.file("文件")));
    // Folders, missing names and the empty path all report false.
    EXPECT_FALSE(file_exists(folder.path()));
    EXPECT_FALSE(file_exists(folder.file("没有")));
    EXPECT_FALSE(file_exists(""));
}

}  // namespace
}  // namespace sorvane::win32
