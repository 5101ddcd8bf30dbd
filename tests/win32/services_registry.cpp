#include <gtest/gtest.h>

#include "platform/win32/services.h"
#include "services_support.h"

namespace sorvane::win32 {
namespace {

// A key of our own under HKLM, removed after each test.
class Win32RegistryTest : public ::testing::Test {
protected:
    const std::wstring key = L"SOFTWARE\\SorvaneTests\\" + std::to_wstring(GetCurrentProcessId());
    const std::string base = narrow(key);

    void TearDown() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str()); }

    // The value as the system holds it, read without the code under test.
    std::optional<std::wstring> stored_text(const std::wstring& subkey, const std::wstring& name) {
        DWORD type = 0;
        wchar_t data[1024];
        DWORD size = sizeof data;
        if (RegGetValueW(HKEY_LOCAL_MACHINE, subkey.c_str(), name.c_str(), RRF_RT_ANY, &type, data,
                         &size) != ERROR_SUCCESS ||
            type != REG_SZ)
            return std::nullopt;
        return std::wstring(data);
    }

    Win32Registry registry;
};

TEST_F(Win32RegistryTest, WritesTestsAndDeletesATextValue) {
    // The start-at-logon entry holds a quoted path; this one has Chinese and a blank.
    std::string path = base + "\\Run\\KelmoSearch";
    std::string text = "\"C:\\程序 文件\\sorvane.exe\"";
    EXPECT_FALSE(registry.registry_value_exists(RegistryRoot::local_machine, path));

    EXPECT_TRUE(registry.write_registry_text(RegistryRoot::local_machine, path, text));
    EXPECT_TRUE(registry.registry_value_exists(RegistryRoot::local_machine, path));
    EXPECT_EQ(stored_text(key + L"\\Run", L"KelmoSearch"), widen(text));

    // Writing again over an existing value is no error.
    EXPECT_TRUE(registry.write_registry_text(RegistryRoot::local_machine, path, "x"));
    EXPECT_EQ(stored_text(key + L"\\Run", L"KelmoSearch"), L"x");

    EXPECT_TRUE(registry.delete_registry_value(RegistryRoot::local_machine, path));
    EXPECT_FALSE(registry.registry_value_exists(RegistryRoot::local_machine, path));
    EXPECT_EQ(stored_text(key + L"\\Run", L"KelmoSearch"), std::nullopt);
    // The key stays; only the value goes.
    EXPECT_TRUE(registry.write_registry_text(RegistryRoot::local_machine, base + "\\Run\\Other",
                                             "y"));
    EXPECT_FALSE(registry.delete_registry_value(RegistryRoot::local_machine, path));
}

TEST_F(Win32RegistryTest, TheLastSegmentIsTheValueNotAKey) {
    std::string path = base + "\\Run\\KelmoSearch";
    ASSERT_TRUE(registry.write_registry_text(RegistryRoot::local_machine, path, "v"));
    HKEY probe = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, (key + L"\\Run\\KelmoSearch").c_str(), 0,
                            KEY_READ, &probe),
              ERROR_SUCCESS);
    if (probe) RegCloseKey(probe);
    // A key of the value's name is not the value.
    std::string other = base + "\\Run\\Sub";
    ASSERT_TRUE(registry.write_registry_text(RegistryRoot::local_machine, other + "\\v", "1"));
    EXPECT_FALSE(registry.registry_value_exists(RegistryRoot::local_machine, other));
}

TEST_F(Win32RegistryTest, MissingKeysAndValuesAreReportedAbsent) {
    EXPECT_FALSE(registry.registry_value_exists(RegistryRoot::local_machine,
                                                base + "\\Nowhere\\KelmoSearch"));
    EXPECT_FALSE(registry.delete_registry_value(RegistryRoot::local_machine,
                                                base + "\\Nowhere\\KelmoSearch"));
}

TEST_F(Win32RegistryTest, ARefusedWriteReportsFailure) {
    // The key can be made, but the system takes no value name this long.
    EXPECT_FALSE(registry.write_registry_text(RegistryRoot::local_machine,
                                              base + "\\Run\\" + std::string(20000, 'v'), "x"));

    // A volatile key takes no lasting subkeys: the system refuses to create one.
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (key + L"\\Volatile").c_str(), 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &created, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(created);
    EXPECT_FALSE(registry.write_registry_text(RegistryRoot::local_machine,
                                              base + "\\Volatile\\Lasting\\KelmoSearch", "x"));
    EXPECT_FALSE(registry.registry_value_exists(RegistryRoot::local_machine,
                                                base + "\\Volatile\\Lasting\\KelmoSearch"));
}

}  // namespace
}  // namespace sorvane::win32
