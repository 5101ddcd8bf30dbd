// Whole-file reads and the atomic replace on the POSIX file system.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "platform/file_io.h"

namespace sorvane {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class FileIoTest : public testing::ScratchFolderTest {
protected:

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    static void put(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

};

// The limit is inclusive: a file of exactly the limit reads whole, and a limit one byte short
// yields nullopt rather than a cut prefix. The s literal keeps the embedded NUL, so the size
// counts it and the bytes after it. An empty file with a zero limit gives an empty string, not
// nullopt.
TEST_F(FileIoTest, ReadsWholeFileWithinLimit) {
    const std::string bytes = "[a]\r\nk=\0\xD6\xD0\r\n"s;
    put(path("f.ini"), bytes);
    EXPECT_EQ(read_file_bytes(path("f.ini"), bytes.size()), bytes);
    EXPECT_EQ(read_file_bytes(path("f.ini"), bytes.size() - 1), std::nullopt);
    put(path("empty.ini"), "");
    EXPECT_EQ(read_file_bytes(path("empty.ini"), 0), "");
}

// A missing path, a directory and the empty path all read as nullopt, never as empty text.
TEST_F(FileIoTest, ReadsNothingWhereThereIsNoFile) {
    fs::create_directory(path("dir"));
    EXPECT_EQ(read_file_bytes(path("missing.ini"), 100), std::nullopt);
    EXPECT_EQ(read_file_bytes(path("dir"), 100), std::nullopt);
    EXPECT_EQ(read_file_bytes("", 100), std::nullopt);
}

// Each write is shorter than the one before it, ending with empty content, so a tail left from an
// earlier write would show. The non-ASCII name checks that the path reaches the file system
// unchanged. The entries check proves no temporary file stays beside the target.
TEST_F(FileIoTest, ReplaceCreatesAndOverwritesExactly) {
    const std::string target = path("设置.ini");
    const std::string first = "first\0line\r\nlonger than the second"s;
    ASSERT_TRUE(replace_file_bytes(target, first));
    EXPECT_EQ(contents(target), first);
    ASSERT_TRUE(replace_file_bytes(target, "second"));
    EXPECT_EQ(contents(target), "second");
    ASSERT_TRUE(replace_file_bytes(target, ""));
    EXPECT_EQ(contents(target), "");
    EXPECT_EQ(entries(), std::vector<std::string>{"设置.ini"});
}

TEST_F(FileIoTest, FailedReplaceLeavesEverythingAsItWas) {
    // Even root cannot rename a file over a folder.
    fs::create_directory(path("Setup.ini"));
    put(path("Setup.ini/inside"), "kept");
    EXPECT_FALSE(replace_file_bytes(path("Setup.ini"), "new"));
    EXPECT_EQ(contents(path("Setup.ini/inside")), "kept");
    EXPECT_EQ(entries(), std::vector<std::string>{"Setup.ini"});

    // A missing parent folder makes the replace fail, and the folder is not created along the way.
    EXPECT_FALSE(replace_file_bytes(path("no-such-folder/Setup.ini"), "new"));
    EXPECT_FALSE(fs::exists(path("no-such-folder")));

    put(path("other.ini"), "old");
    // The appended NUL makes the string's c_str prefix name other.ini itself, so this checks that
    // the call fails and that the existing file keeps its old bytes.
    EXPECT_FALSE(replace_file_bytes(path("other.ini") + "\0x"s, "new"));
    EXPECT_EQ(contents(path("other.ini")), "old");
    EXPECT_EQ(entries(), (std::vector<std::string>{"Setup.ini", "other.ini"}));
}

// Which file the path names: a rename brings in another one, a rewrite in
// place keeps it.
ino_t inode(const std::string& file) {
    struct stat info {};
    // 0 marks a failed stat; the parameterised test asserts a nonzero inode first, so two failures
    // cannot compare equal.
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// One way of writing: the fault injected before the replace, and whether the path should still
// name the same inode afterwards (a rewrite in place) or a new one (a rename).
struct WriteWay {
    const char* name;
    ReplaceFault fault;
    bool same_file;
    // PrintTo makes gtest print the case name instead of the struct's raw bytes.
    friend void PrintTo(const WriteWay& c, std::ostream* os) { *os << c.name; }
};

class FileIoWayTest : public FileIoTest, public ::testing::WithParamInterface<WriteWay> {};

// Either way the file holds the new bytes alone (shorter than the old ones,
// so no tail stays) and nothing else is left in the folder.
TEST_P(FileIoWayTest, WritesExactlyTheNewBytes) {
    const WriteWay& c = GetParam();
    put(path("Setup.ini"), "[a]\r\nold contents, longer than the new\r\n");
    const ino_t before = inode(path("Setup.ini"));
    ASSERT_NE(before, 0u);
    // Arms the fault before the single replace call below.
    fail_next_replace_for_tests(c.fault);
    ASSERT_TRUE(replace_file_bytes(path("Setup.ini"), "new"));
    EXPECT_EQ(contents(path("Setup.ini")), "new");
    // Equal inodes mean the bytes went into the existing file; a new inode means a temporary file
    // was renamed over it.
    EXPECT_EQ(inode(path("Setup.ini")) == before, c.same_file);
    EXPECT_EQ(entries(), std::vector<std::string>{"Setup.ini"});
}

// The lambda turns each case's name into the test-name suffix, which gtest requires to contain
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, FileIoWayTest,
    ::testing::Values(WriteWay{"RenameOfATemporaryFile", ReplaceFault::none, false},
                      WriteWay{"InPlaceWhenTheFolderRefusesANewFile",
                               ReplaceFault::temporary_access_denied, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailedWrite {
    const char* name;
    ReplaceFault fault;
    const char* old;   // nullptr: no file
    friend void PrintTo(const FailedWrite& c, std::ostream* os) { *os << c.name; }
};

class FileIoFailureTest : public FileIoTest, public ::testing::WithParamInterface<FailedWrite> {};

// A failed replace must leave the old bytes and only Setup.ini, or leave the folder empty where
// there was no file.
TEST_P(FileIoFailureTest, LeavesTheFolderAsItWas) {
    const FailedWrite& c = GetParam();
    if (c.old) put(path("Setup.ini"), c.old);
    fail_next_replace_for_tests(c.fault);
    EXPECT_FALSE(replace_file_bytes(path("Setup.ini"), "new"));
    if (c.old) {
        EXPECT_EQ(contents(path("Setup.ini")), c.old);
        EXPECT_EQ(entries(), std::vector<std::string>{"Setup.ini"});
    } else {
        EXPECT_TRUE(entries().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileIoFailureTest,
    ::testing::Values(
        FailedWrite{"WriterFailsAfterTheTemporaryFile", ReplaceFault::writing_temporary, "old"},
        // In place only over a file that is there.
        FailedWrite{"FolderRefusesANewFileAndThereIsNone", ReplaceFault::temporary_access_denied,
                    nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Only regular files count: a directory, a missing path and the empty path all give false.
TEST_F(FileIoTest, FileExistsOnlyForRegularFiles) {
    put(path("f.ini"), "x");
    fs::create_directory(path("dir"));
    EXPECT_TRUE(file_exists(path("f.ini")));
    EXPECT_FALSE(file_exists(path("dir")));
    EXPECT_FALSE(file_exists(path("missing.ini")));
    EXPECT_FALSE(file_exists(""));
}

}  // namespace
}  // namespace sorvane
