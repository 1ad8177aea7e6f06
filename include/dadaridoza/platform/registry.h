#pragma once
// A small file-backed registry: keys under a few roots, case-insensitive key paths
// ("Software\VandrelXP") and value names, values of the types string, expandable string and
// 32-bit number. Readers open keys read-only. The current user's store lives in
// $XDG_CONFIG_HOME/dadaridoza/registry.txt (or ~/.config/...), or in the file that the
// environment variable DADARIDOZA_REGISTRY or SetFile names (tests point it at a temporary file).
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dadaridoza::platform {

// Root handles.
inline constexpr std::uint32_t HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;
inline constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;

enum class RegistryType : std::uint32_t { String = 1, ExpandString = 2, Number = 4 };

struct RegistryValue {
    RegistryType type = RegistryType::String;
    std::string text;         // String, ExpandString (UTF-8)
    std::uint32_t number = 0; // Number
};

class Registry;

// A key opened for reading: queries only.
class RegistryReadKey {
  public:
    std::optional<RegistryValue> Query(std::string_view valueName) const;

  private:
    friend class Registry;
    RegistryReadKey(const Registry* registry, std::string path)
        : registry_(registry), path_(std::move(path)) {}
    const Registry* registry_;
    std::string path_;
};

class Registry {
  public:
    explicit Registry(std::filesystem::path file) : file_(std::move(file)) {}

    // The store of this process.
    static Registry& Current();
    // Points the store of this process at another file (empty: back to the default place).
    static void SetFile(std::filesystem::path file);
    const std::filesystem::path& File() const noexcept { return file_; }

    // Read-only access; nullopt when the key does not exist or the root is unknown.
    std::optional<RegistryReadKey> OpenReadOnly(std::uint32_t root, std::string_view subKey) const;
    bool KeyExists(std::uint32_t root, std::string_view subKey) const;

    // Writing creates the key and its parents. Failing writes throw AutomationError.
    void SetString(std::uint32_t root, std::string_view subKey, std::string_view name,
                   std::string_view value);
    void SetExpandString(std::uint32_t root, std::string_view subKey, std::string_view name,
                         std::string_view value);
    void SetNumber(std::uint32_t root, std::string_view subKey, std::string_view name,
                   std::uint32_t value);
    void SetValue(std::uint32_t root, std::string_view subKey, std::string_view name,
                  const RegistryValue& value);
    // Removes a key with all its subkeys and values; false when it did not exist.
    bool DeleteKey(std::uint32_t root, std::string_view subKey);
    bool DeleteValue(std::uint32_t root, std::string_view subKey, std::string_view name);

  private:
    friend class RegistryReadKey;
    std::optional<RegistryValue> query(const std::string& fullPath, std::string_view name) const;
    std::filesystem::path file_;
};

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
