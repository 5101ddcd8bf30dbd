// Whole-file reads and the atomic replace on the POSIX file system.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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

TEST_F(FileIoTest, ReadsWholeFileWithinLimit) {
    const std::string bytes = "[a]\r\nk=\0\xD6\xD0\r\n"s;
    put(path("f.ini"), bytes);
    EXPECT_EQ(read_file_bytes(path("f.ini"), bytes.size()), bytes);
    EXPECT_EQ(read_file_bytes(path("f.ini"), bytes.size() - 1), std::nullopt);
    put(path("empty.ini"), "");
    EXPECT_EQ(read_file_bytes(path("empty.ini"), 0), "");
}

TEST_F(FileIoTest, ReadsNothingWhereThereIsNoFile) {
    fs::create_directory(path("dir"));
    EXPECT_EQ(read_file_bytes(path("missing.ini"), 100), std::nullopt);
    EXPECT_EQ(read_file_bytes(path("dir"), 100), std::nullopt);
    EXPECT_EQ(read_file_bytes("", 100), std::nullopt);
}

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

    EXPECT_FALSE(replace_file_bytes(path("no-such-folder/Setup.ini"), "new"));
    EXPECT_FALSE(fs::exists(path("no-such-folder")));

    put(path("other.ini"), "old");
    EXPECT_FALSE(replace_file_bytes(path("other.ini") + "\0x"s, "new"));
    EXPECT_EQ(contents(path("other.ini")), "old");
    EXPECT_EQ(entries(), (std::vector<std::string>{"Setup.ini", "other.ini"}));
}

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
