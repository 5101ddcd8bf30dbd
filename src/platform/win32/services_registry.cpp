/*
 * Writes, checks and deletes string values in the registry, each named by one path whose last
 * backslash splits the key from the value name. Each method splits the path, opens or creates the
 * key with only the access it needs, and leaves closing it to UniqueKey on every return. Any
 * failure comes back as false.
 */
#include "platform/win32/handles.h"
#include "platform/win32/services.h"
#include "platform/win32/wide.h"

namespace sorvane::win32 {
namespace {

struct KeyAndValue {
    std::wstring key;
    std::wstring value;
};

// Splits at the last backslash only: "A\B\C" gives key "A\B" and value "C", and a path with no
// backslash gives an empty key and the whole path as the value.
KeyAndValue split(std::string_view path) {
    std::wstring wide = widen(path);
    size_t slash = wide.rfind(L'\\');
    if (slash == std::wstring::npos) return {L"", wide};
    return {wide.substr(0, slash), wide.substr(slash + 1)};
}

// Every root gives HKEY_LOCAL_MACHINE.
HKEY root_key(RegistryRoot) { return HKEY_LOCAL_MACHINE; }

UniqueKey open_key(RegistryRoot root, const std::wstring& key, REGSAM access) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root_key(root), key.c_str(), 0, access, &opened) != ERROR_SUCCESS)
        return UniqueKey{};
    return UniqueKey{opened};
}

}  // namespace

bool Win32Registry::write_registry_text(RegistryRoot root, std::string_view path,
                                        std::string_view text) {
    auto [key, value] = split(path);
    HKEY created = nullptr;
    // Opens the key if it exists and creates any missing levels otherwise.
    if (RegCreateKeyExW(root_key(root), key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &created, nullptr) != ERROR_SUCCESS)
        return false;
    UniqueKey owner{created};
    std::wstring data = widen(text);
    // REG_SZ data counts its terminating zero.
    auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(created, value.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(data.c_str()), bytes) == ERROR_SUCCESS;
}

bool Win32Registry::delete_registry_value(RegistryRoot root, std::string_view path) {
    auto [key, value] = split(path);
    UniqueKey opened = open_key(root, key, KEY_SET_VALUE);
    return opened && RegDeleteValueW(opened.get(), value.c_str()) == ERROR_SUCCESS;
}

bool Win32Registry::registry_value_exists(RegistryRoot root, std::string_view path) {
    auto [key, value] = split(path);
    UniqueKey opened = open_key(root, key, KEY_QUERY_VALUE);
    // Null type and data buffers only ask whether the value is there.
    return opened && RegQueryValueExW(opened.get(), value.c_str(), nullptr, nullptr, nullptr,
                                      nullptr) == ERROR_SUCCESS;
}

}  // namespace sorvane::win32
