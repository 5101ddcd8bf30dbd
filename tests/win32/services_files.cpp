#include <gtest/gtest.h>

#include <optional>
#include <ostream>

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

// -- Setup.ini shared with the system's own profile functions ----------------

struct ProfileEncoding {
    const char* name;
    std::string mark;   // the file as an editor leaves it before any item is in
    UINT code_page;     // of the text after the mark: 936, CP_UTF8, 1200 or 1201
    friend void PrintTo(const ProfileEncoding& c, std::ostream* os) { *os << c.name; }
};

// The whole text after the mark, or nothing if any of it is not valid in the
// encoding: a file left in two encodings does not decode.
std::optional<std::wstring> decode_whole(std::string bytes, const ProfileEncoding& encoding) {
    if (!bytes.starts_with(encoding.mark)) return std::nullopt;
    bytes.erase(0, encoding.mark.size());
    if (encoding.code_page == 1200 || encoding.code_page == 1201) {
        if (bytes.size() % 2 != 0) return std::nullopt;
        std::wstring text(bytes.size() / 2, L'\0');
        for (size_t i = 0; i < text.size(); ++i) {
            auto first = static_cast<unsigned char>(bytes[2 * i]);
            auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
            text[i] = static_cast<wchar_t>(encoding.code_page == 1201 ? first << 8 | second
                                                                      : second << 8 | first);
        }
        // Unpaired surrogates do not turn into UTF-8.
        if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(),
                                static_cast<int>(text.size()), nullptr, 0, nullptr,
                                nullptr) <= 0)
            return std::nullopt;
        return text;
    }
    int length = MultiByteToWideChar(encoding.code_page, MB_ERR_INVALID_CHARS, bytes.data(),
                                     static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(encoding.code_page, MB_ERR_INVALID_CHARS, bytes.data(),
                        static_cast<int>(bytes.size()), text.data(), length);
    return text;
}

std::wstring system_read(const std::wstring& file, const wchar_t* section, const wchar_t* key) {
    wchar_t value[256] = {};
    GetPrivateProfileStringW(section, key, L"<none>", value, 256, file.c_str());
    return value;
}

class SystemProfileFunctions : public ::testing::TestWithParam<ProfileEncoding> {};

// The system writes items into a file in its encoding; Sorvane reads them the
// same, writes its own beside them, and the system reads those back.
TEST_P(SystemProfileFunctions, ShareOneFileInItsEncoding) {
    const ProfileEncoding& encoding = GetParam();
    // Without a mark the system reads and writes the ANSI code page, which is
    // 936 on a Chinese desktop as in our prefix.
    if (encoding.mark.empty()) ASSERT_EQ(GetACP(), 936u);
    // An ASCII folder: that prefix's Unix side may have no Chinese locale to
    // spell a Chinese file name with.
    ScratchFolder folder(L"profile");
    const std::wstring file = folder.wfile(L"Setup.ini");
    const std::string path = folder.file("Setup.ini");
    if (!encoding.mark.empty()) raw_write(file, encoding.mark);
    ASSERT_TRUE(WritePrivateProfileStringW(L"快捷键设置", L"功能键", L"1", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"其他工具", L"备注", L"保留这一行", file.c_str()));
    ASSERT_TRUE(decode_whole(raw_read(file), encoding))
        << "the system did not write this encoding: " << testing::hex(raw_read(file));

    Win32Files files;
    EXPECT_EQ(files.read_ini_item(path, "快捷键设置", "功能键"), "1");
    EXPECT_EQ(files.read_ini_item(path, "其他工具", "备注"), "保留这一行");
    EXPECT_EQ(files.read_ini_item(path, "快捷键设置", "键代码"), "");

    // A value replaced, a key added to a section, a section added.
    EXPECT_TRUE(files.write_ini_item(path, "快捷键设置", "功能键", "2"));
    EXPECT_TRUE(files.write_ini_item(path, "快捷键设置", "键代码", "123"));
    EXPECT_TRUE(files.write_ini_item(path, "操作", "是否置顶", "真"));

    EXPECT_EQ(system_read(file, L"快捷键设置", L"功能键"), L"2");
    EXPECT_EQ(system_read(file, L"快捷键设置", L"键代码"), L"123");
    EXPECT_EQ(system_read(file, L"操作", L"是否置顶"), L"真");
    EXPECT_EQ(system_read(file, L"其他工具", L"备注"), L"保留这一行");
    auto text = decode_whole(raw_read(file), encoding);
    ASSERT_TRUE(text) << "no longer wholly in its encoding: " << testing::hex(raw_read(file));
    EXPECT_NE(text->find(L"[操作]\r\n是否置顶=真\r\n"), std::wstring::npos);
    EXPECT_EQ(folder.entries(), std::vector<std::wstring>{L"Setup.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, SystemProfileFunctions,
    ::testing::Values(ProfileEncoding{"Utf8WithMark", "\xEF\xBB\xBF", CP_UTF8},
                      ProfileEncoding{"Utf16Le", "\xFF\xFE", 1200},
                      ProfileEncoding{"Utf16Be", "\xFE\xFF", 1201},
                      ProfileEncoding{"Gbk", "", 936}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvane::win32
