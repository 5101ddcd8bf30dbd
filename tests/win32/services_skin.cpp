/*
 * Tests Win32SkinLibrary against a recording library copied in as SkinH_EL.dll. Before each test
 * the fixture points SORVANE_SKIN_LOG at a file in its own scratch folder, and the recording
 * library writes one line there per call. calls() reads that log back. The tests check that the
 * skin path goes out as GBK bytes, and that nothing is called when the library is missing from the
 * given program folder or when the path has no GBK spelling.
 */
#include <gtest/gtest.h>

#include "platform/win32/services.h"
#include "services_support.h"

namespace sorvane::win32 {
namespace {

using testing::hex;
using testing::raw_read;
using testing::ScratchFolder;
using testing::wine_path;

// The recording library writes one line per call to this log.
class Win32SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable is set before any attach call and cleared in TearDown, so later tests
        // inherit no log path.
        SetEnvironmentVariableW(L"SORVANE_SKIN_LOG", log_.wfile(L"skin.log").c_str());
    }
    void TearDown() override { SetEnvironmentVariableW(L"SORVANE_SKIN_LOG", nullptr); }

    // Static and void so that ASSERT_TRUE can be used inside it.
    static void plant_library(const std::wstring& folder) {
        ASSERT_TRUE(CopyFileW(wine_path(SORVANE_SKIN_RECORDER).c_str(),
                              (folder + L"\\SkinH_EL.dll").c_str(), FALSE));
    }
    // raw_read gives "" when the log is absent, so "" means no call reached the library.
    std::string calls() { return raw_read(log_.wfile(L"skin.log")); }

    ScratchFolder log_{L"skin log"};
};

TEST_F(Win32SkinTest, HandsTheSkinPathAndTheEmptyTextInCodePage936) {
    ScratchFolder program(L"程序 皮肤");
    plant_library(program.wpath());
    Win32SkinLibrary skin(program.path());
    std::string path = program.path() + "\\Kelmo.she";

    skin.attach(path, "");

    Win32Encoding encoding;
    // The expected bytes are the path converted from UTF-8 to GBK. The log shows each argument as
    // hex, and the empty second argument as nothing.
    auto gbk = encoding.convert(path, "UTF-8", "GBK");
    ASSERT_TRUE(gbk);
    EXPECT_EQ(calls(), "first=" + hex(*gbk) + " second=\n");
    // The folder's Chinese name really went as GBK: 程 is B3 CC.
    EXPECT_NE(calls().find("B3CC"), std::string::npos);
}

TEST_F(Win32SkinTest, NoLibraryInTheProgramFolderMeansNoCall) {
    ScratchFolder program(L"无皮肤");
    Win32SkinLibrary skin(program.path());
    skin.attach(program.path() + "\\Kelmo.she", "");
    EXPECT_EQ(calls(), "");
}

TEST_F(Win32SkinTest, ALibraryOfThatNameElsewhereIsNeverLoaded) {
    // Planted in the current folder and beside the test program's search path,
    // but not in the program folder given.
    ScratchFolder planted(L"planted");
    plant_library(planted.wpath());
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW(planted.wpath().c_str());
    // The current folder and the DLL search folder both point at the planted copy here. Both are
    // restored before the check, so later tests are unaffected.
    SetDllDirectoryW(planted.wpath().c_str());

    ScratchFolder program(L"程序");
    Win32SkinLibrary skin(program.path());
    skin.attach(program.path() + "\\Kelmo.she", "");

    SetDllDirectoryW(nullptr);
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(calls(), "");
}

TEST_F(Win32SkinTest, APathCodePage936CannotSpellIsNotHandedOver) {
    // The emoji has no GBK spelling.
    ScratchFolder program(L"皮肤😀");
    plant_library(program.wpath());
    Win32SkinLibrary skin(program.path());
    skin.attach(program.path() + "\\Kelmo.she", "");
    EXPECT_EQ(calls(), "");
}

}  // namespace
}  // namespace sorvane::win32
