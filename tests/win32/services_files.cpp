#include <gtest/gtest.h>

#include "platform/win32/services.h"
#include "services_support.h"

namespace sorvane::win32 {
namespace {

using testing::raw_read;
using testing::raw_write;
using testing::ScratchFolder;
using testing::wine_path;

TEST(Win32Files, ProgramDirectoryAndFileNameNameTheRunningProgram) {
    Win32Files files;
    std::string directory = files.program_directory();
    ASSERT_FALSE(directory.empty());
    EXPECT_NE(directory.back(), '\\');
    EXPECT_EQ(files.program_file_name(), "win32_tests.exe");
    EXPECT_TRUE(files.file_exists(directory + "\\" + files.program_file_name()));
}

TEST(Win32Files, ProgramDirectoryOfAModuleInAChineseFolder) {
    ScratchFolder folder(L"程序 目录");
    ASSERT_TRUE(CopyFileW(wine_path(SORVANE_SKIN_RECORDER).c_str(),
                          folder.wfile(L"SkinH_EL.dll").c_str(), FALSE));
    HMODULE module = LoadLibraryW(folder.wfile(L"SkinH_EL.dll").c_str());
    ASSERT_NE(module, nullptr);
    Win32Files files(module);
    EXPECT_EQ(files.program_directory(), folder.path());
    EXPECT_EQ(files.program_file_name(), "SkinH_EL.dll");
    FreeLibrary(module);
}

TEST(Win32Files, ProgramDirectoryLongerThanMaxPath) {
    ScratchFolder folder;
    std::wstring deep = L"\\\\?\\" + folder.wpath();
    while (deep.size() < 2 * MAX_PATH) {
        deep += L"\\很长的目录名字很长的目录名字很长的目录名字";
        ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
    }
    ASSERT_TRUE(CopyFileW(wine_path(SORVANE_SKIN_RECORDER).c_str(),
                          (deep + L"\\SkinH_EL.dll").c_str(), FALSE));
    HMODULE module = LoadLibraryW((deep + L"\\SkinH_EL.dll").c_str());
    ASSERT_NE(module, nullptr);
    Win32Files files(module);
    std::string directory = files.program_directory();
    std::string name = files.program_file_name();
    FreeLibrary(module);
    // The loader may report the path with or without its long-path prefix.
    std::string expected = narrow(deep.substr(4));
    ASSERT_GE(directory.size(), expected.size());
    EXPECT_EQ(directory.substr(directory.size() - expected.size()), expected);
    EXPECT_EQ(name, "SkinH_EL.dll");
}

// GBK bytes of the texts, as the settings file holds them.
const std::string kSectionGbk = "\xBF\xEC\xBD\xDD\xBC\xFC\xC9\xE8\xD6\xC3";   // 快捷键设置
const std::string kTrueGbk = "\xD5\xE6";                                       // 真

TEST(Win32Files, IniItemsAreWrittenInCodePage936AndReadBack) {
    ScratchFolder folder(L"快捷 设置");
    Win32Files files;
    std::string path = folder.file("Setup.ini");
    EXPECT_FALSE(files.file_exists(path));
    EXPECT_EQ(files.read_ini_item(path, "快捷键设置", "功能键"), "");

    EXPECT_TRUE(files.write_ini_item(path, "快捷键设置", "功能键", "4"));
    EXPECT_TRUE(files.write_ini_item(path, "快捷键设置", "键代码", "87"));
    EXPECT_TRUE(files.write_ini_item(path, "操作", "是否置顶", "真"));
    EXPECT_TRUE(files.file_exists(path));

    EXPECT_EQ(files.read_ini_item(path, "快捷键设置", "功能键"), "4");
    EXPECT_EQ(files.read_ini_item(path, "快捷键设置", "键代码"), "87");
    EXPECT_EQ(files.read_ini_item(path, "操作", "是否置顶"), "真");
    EXPECT_EQ(files.read_ini_item(path, "操作", "没有的键"), "");

    std::string bytes = raw_read(folder.wfile(L"Setup.ini"));
    EXPECT_NE(bytes.find("[" + kSectionGbk + "]"), std::string::npos) << testing::hex(bytes);
    EXPECT_NE(bytes.find(kTrueGbk), std::string::npos) << testing::hex(bytes);
    EXPECT_EQ(bytes.find("快捷键设置"), std::string::npos) << "UTF-8 on disk";
    EXPECT_EQ(folder.entries(), std::vector<std::wstring>{L"Setup.ini"});
}

TEST(Win32Files, ReadsAFileWrittenByAnEarlierInstallation) {
    ScratchFolder folder;
    raw_write(folder.wfile(L"Setup.ini"),
              "[" + kSectionGbk + "]\r\n\xB9\xA6\xC4\xDC\xBC\xFC=1\r\n"   // 功能键=1
              "\xBC\xFC\xB4\xFA\xC2\xEB=116\r\n");                           // 键代码=116
    Win32Files files;
    EXPECT_EQ(files.read_ini_item(folder.file("Setup.ini"), "快捷键设置", "功能键"), "1");
    EXPECT_EQ(files.read_ini_item(folder.file("Setup.ini"), "快捷键设置", "键代码"), "116");
}

TEST(Win32Files, AValueCodePage936CannotHoldIsNotWritten) {
    ScratchFolder folder;
    Win32Files files;
    std::string path = folder.file("Setup.ini");
    ASSERT_TRUE(files.write_ini_item(path, "操作", "是否置顶", "假"));
    std::string before = raw_read(folder.wfile(L"Setup.ini"));
    EXPECT_FALSE(files.write_ini_item(path, "操作", "是否置顶", "😀"));
    EXPECT_EQ(raw_read(folder.wfile(L"Setup.ini")), before);
    EXPECT_EQ(files.read_ini_item(path, "操作", "是否置顶"), "假");
}

TEST(Win32Files, WriteIntoAFolderThatIsNotThereFails) {
    ScratchFolder folder;
    Win32Files files;
    EXPECT_FALSE(files.write_ini_item(folder.file("无\\Setup.ini"), "操作", "是否置顶", "真"));
    EXPECT_TRUE(folder.entries().empty());
}

}  // namespace
}  // namespace sorvane::win32
