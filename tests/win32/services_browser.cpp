/*
 * Runs the platform browser service against the real registry and a real process launch. The
 * fixture points the machine-wide http open command at the logging program and sends its log to a
 * scratch folder. The test then checks that the address arrives as one quoted argument, byte for
 * byte, in a single launch. TearDown puts the previous handler back only if SetUp could read one.
 */
#include <gtest/gtest.h>

#include "platform/win32/services.h"
#include "services_support.h"

namespace sorvane::win32 {
namespace {

using testing::ScratchFolder;
using testing::wait_for_file;
using testing::wine_path;

constexpr wchar_t kHandlerKey[] = L"Software\\Classes\\http\\shell\\open\\command";

// Puts our logging program in the browser's place for http addresses, and
// the previous handler back afterwards.
class Win32BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t old[2048];
        // RegGetValueW takes the buffer size in bytes, so this is the sizeof of the wchar_t array,
        // not its element count.
        DWORD size = sizeof old;
        if (RegGetValueW(HKEY_LOCAL_MACHINE, kHandlerKey, nullptr, RRF_RT_REG_SZ, nullptr, old,
                         &size) == ERROR_SUCCESS)
            previous_ = old;
        logger_ = wine_path(SORVANE_HTTP_LOGGER);
        set_handler(L"\"" + logger_ + L"\" \"%1\"");
        SetEnvironmentVariableW(L"SORVANE_BROWSER_LOG", log_.wfile(L"browser.log").c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"SORVANE_BROWSER_LOG", nullptr);
        if (previous_) set_handler(*previous_);
    }
    static void set_handler(const std::wstring& command) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kHandlerKey, nullptr, REG_SZ,
                                  command.c_str(),
                                  static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

    ScratchFolder log_{L"浏览器"};
    std::wstring logger_;
    std::optional<std::wstring> previous_;
};

TEST_F(Win32BrowserTest, TheAddressReachesTheHandlerUnchanged) {
    const std::string address =
        "http://www.baidu.com/s?wd=%E4%B8%AD&ie=utf-8&tn=中 文";
    Win32Browser browser;
    browser.open_address(address);

    std::string expected = "\"" + narrow(logger_) + "\" \"" + address + "\"\n";
    EXPECT_EQ(wait_for_file(log_.wfile(L"browser.log"), std::chrono::seconds(30)), expected);
    // Handed over once: no second launch follows.
    Sleep(500);
    EXPECT_EQ(testing::raw_read(log_.wfile(L"browser.log")), expected);
}

}  // namespace
}  // namespace sorvane::win32
