// The registry store's file reader on arbitrary bytes, then one write and read back: whatever
// the file held, a value that was just written must read back unchanged.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/registry.h"

namespace {
// One scratch file per process, removed when the fuzzer exits.
struct ScratchFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("dadaridoza-fuzz-registry-" + std::to_string(::getpid()) +
                                  ".txt");
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};
const std::filesystem::path& StoreFile() {
    static const ScratchFile file;
    return file.path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dadaridoza::platform;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(StoreFile(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    Registry registry(StoreFile());
    try {
        for (std::uint32_t root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT}) {
            if (auto key = registry.OpenReadOnly(root, "Software\\VandrelXP")) {
                (void)key->Query("ErrorLog");
                (void)key->Query("");
            }
        }
        // A name and a value cut from the input, with all the bytes the escaping must carry.
        const std::string name = bytes.substr(0, std::min<std::size_t>(bytes.size(), 16));
        const std::string value = bytes.size() > 16 ? bytes.substr(16, 64) : std::string();
        registry.SetString(HKEY_CURRENT_USER, "Software\\Fuzz", name, value);
        auto key = registry.OpenReadOnly(HKEY_CURRENT_USER, "software\\FUZZ");
        auto back = key ? key->Query(name) : std::nullopt;
        if (!back || back->type != RegistryType::String || back->text != value) __builtin_trap();
    } catch (const AutomationError&) {
    }
    return 0;
}
