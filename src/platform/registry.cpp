// The registry store: a text file of keys and typed values, read whole for each query and
// rewritten (through a temporary file and a rename) for each change.
//
//   [HKEY_CURRENT_USER\Software\VandrelXP]
//   sz<TAB>ErrorLog<TAB>/var/log/app
//   dword<TAB>Count<TAB>12
//
// An empty name is the key's default value. Tabs, line breaks and backslashes in names and
// data are written escaped as \t \n \r \\; a backslash before any other character is read as
// itself. In a key path only "\\" is an escape (one backslash), so paths written by hand with
// single backslashes read as they look. A dword may be negative ("-1"). Comments and lines
// that cannot be read are kept where they were when the file is written again.
#include "dadaridoza/platform/registry.h"
#include "dadaridoza/platform/ascii_text.h"

#include "dadaridoza/platform/errors.h"
#include "out_of_memory.h"
#include "dadaridoza/platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <sstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace dadaridoza::platform {

namespace {

struct Key {
    std::string path; // as first written
    std::vector<std::pair<std::string, RegistryValue>> values;
    std::vector<std::string> kept; // lines after the key line that are no value
};
using Store = std::map<std::string, Key>; // by lower-cased path

std::optional<std::string> RootName(std::uint32_t root) {
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
        return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
        return "HKEY_LOCAL_MACHINE";
    default:
        return std::nullopt;
    }
}

// "HKEY_CURRENT_USER\Software\VandrelXP": empty parts of the subkey dropped. A line break
// cannot stand in the bracketed line of a key, so such a path names no key.
std::optional<std::string> FullPath(std::uint32_t root, std::string_view subKey) {
    auto path = RootName(root);
    if (!path || subKey.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    std::size_t i = 0;
    while (i < subKey.size()) {
        std::size_t j = subKey.find('\\', i);
        if (j == std::string_view::npos) j = subKey.size();
        if (j > i) {
            *path += '\\';
            path->append(subKey.substr(i, j - i));
        }
        i = j + 1;
    }
    return path;
}

std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char n = i + 1 < s.size() ? s[i + 1] : '\0';
        if (s[i] == '\\' && (n == '\\' || n == 't' || n == 'n' || n == 'r')) {
            out += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Key paths double only their backslashes: a path written by hand with single ones
// ("Software\VandrelXP\test") must not read "\t" as a tab.
std::string EscapePath(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string UnescapePath(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\') ++i;
    }
    return out;
}

// A dword in decimal, negative numbers as their 32-bit pattern ("-1" is 4294967295).
std::optional<std::uint32_t> ParseDword(const std::string& data) {
    if (data.empty() || !(data[0] == '-' || (data[0] >= '0' && data[0] <= '9')))
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(data.c_str(), &end, 10);
    if (errno != 0 || *end || n < -2147483648LL || n > 0xFFFFFFFFLL) return std::nullopt;
    return static_cast<std::uint32_t>(n);
}

// The whole file. Lines that are no value (comments, damaged lines, and whatever follows a
// damaged key line) are not read but kept, each after the key it followed, so that the next
// write gives them back as they were.
struct StoreFile {
    std::vector<std::string> leading; // kept lines before the first key
    Store keys;
};

StoreFile ParseStore(std::string bytes) {
    StoreFile store;
    std::istringstream in(std::move(bytes));
    std::string line;
    Key* current = nullptr;
    std::vector<std::string>* kept = &store.leading;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '[') {
            auto close = line.rfind(']');
            if (close == std::string::npos || close == 0) {
                current = nullptr;
                kept->push_back(line);
                continue;
            }
            std::string path = UnescapePath(std::string_view(line).substr(1, close - 1));
            Key& k = store.keys[ToLowerAscii(path)];
            if (k.path.empty()) k.path = path;
            current = &k;
            kept = &k.kept;
            continue;
        }
        auto keep = [&] { kept->push_back(line); };
        if (!current || line[0] == '#') {
            keep();
            continue;
        }
        auto t1 = line.find('\t');
        auto t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos) {
            keep();
            continue;
        }
        std::string type = line.substr(0, t1);
        std::string name = Unescape(std::string_view(line).substr(t1 + 1, t2 - t1 - 1));
        std::string data = Unescape(std::string_view(line).substr(t2 + 1));
        RegistryValue v;
        if (type == "sz") {
            v.type = RegistryType::String;
            v.text = std::move(data);
        } else if (type == "expand") {
            v.type = RegistryType::ExpandString;
            v.text = std::move(data);
        } else if (type == "dword") {
            v.type = RegistryType::Number;
            const auto n = ParseDword(data);
            if (!n) {
                keep();
                continue;
            }
            v.number = *n;
        } else {
            keep();
            continue;
        }
        bool replaced = false;
        for (auto& [n, old] : current->values) {
            if (EqualsIgnoreCase(n, name)) {
                old = v;
                replaced = true;
            }
        }
        if (!replaced) current->values.emplace_back(std::move(name), std::move(v));
    }
    return store;
}

StoreFile Load(const std::filesystem::path& file) {
    // A missing store holds no keys; one that cannot be read (a folder, a pipe, no permission)
    // fails, rather than reading as empty and being written over by the next change. The read
    // stops at the load budget, so a file that never ends is 7 as well.
    std::string bytes;
    try {
        bytes = ReadWholeFile(file.string());
    } catch (const AutomationError& e) {
        if (e.number != kErrFileNotFound) throw;
        return {};
    }
    return OutOfMemoryAs7([&] { return ParseStore(std::move(bytes)); });
}

void Save(const std::filesystem::path& file, const StoreFile& store) {
    std::ostringstream out;
    for (const auto& line : store.leading) out << line << '\n';
    for (const auto& [lower, key] : store.keys) {
        out << '[' << EscapePath(key.path) << "]\n";
        for (const auto& [name, v] : key.values) {
            switch (v.type) {
            case RegistryType::String:
                out << "sz\t" << Escape(name) << '\t' << Escape(v.text);
                break;
            case RegistryType::ExpandString:
                out << "expand\t" << Escape(name) << '\t' << Escape(v.text);
                break;
            case RegistryType::Number:
                out << "dword\t" << Escape(name) << '\t' << v.number;
                break;
            }
            out << '\n';
        }
        for (const auto& line : key.kept) out << line << '\n';
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    WriteFileReplacing(file.string(), out.str());
}

// Creates the key and its parents.
Key& Ensure(Store& store, const std::string& fullPath) {
    std::size_t pos = 0;
    Key* key = nullptr;
    for (;;) {
        pos = fullPath.find('\\', pos + 1);
        std::string part = fullPath.substr(0, pos);
        Key& k = store[ToLowerAscii(part)];
        if (k.path.empty()) k.path = part;
        key = &k;
        if (pos == std::string::npos) break;
    }
    return *key;
}

std::optional<std::filesystem::path>& FileSetting() {
    static std::optional<std::filesystem::path> file;
    return file;
}

std::filesystem::path DefaultFile() {
    if (const char* env = std::getenv("DADARIDOZA_REGISTRY"); env && *env) return env;
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = std::filesystem::temp_directory_path();
    return base / "dadaridoza" / "registry.txt";
}

} // namespace

Registry& Registry::Current() {
    static Registry current{std::filesystem::path{}};
    current.file_ = FileSetting() ? *FileSetting() : DefaultFile();
    return current;
}

void Registry::SetFile(std::filesystem::path file) {
    if (file.empty())
        FileSetting().reset();
    else
        FileSetting() = std::move(file);
}

std::optional<RegistryValue> Registry::query(const std::string& fullPath,
                                             std::string_view name) const {
    const StoreFile store = Load(file_);
    auto it = store.keys.find(ToLowerAscii(fullPath));
    if (it == store.keys.end()) return std::nullopt;
    for (const auto& [n, v] : it->second.values)
        if (EqualsIgnoreCase(n, name)) return v;
    return std::nullopt;
}

std::optional<RegistryValue> RegistryReadKey::Query(std::string_view valueName) const {
    return registry_->query(path_, valueName);
}

std::optional<RegistryReadKey> Registry::OpenReadOnly(std::uint32_t root,
                                                      std::string_view subKey) const {
    auto path = FullPath(root, subKey);
    if (!path) return std::nullopt;
    const StoreFile store = Load(file_);
    if (!store.keys.contains(ToLowerAscii(*path))) return std::nullopt;
    return RegistryReadKey(this, *path);
}

bool Registry::KeyExists(std::uint32_t root, std::string_view subKey) const {
    return OpenReadOnly(root, subKey).has_value();
}

void Registry::SetValue(std::uint32_t root, std::string_view subKey, std::string_view name,
                        const RegistryValue& value) {
    auto path = FullPath(root, subKey);
    if (!path) RaiseError(err::InvalidProcedureCall);
    StoreFile store = Load(file_);
    Key& key = Ensure(store.keys, *path);
    bool replaced = false;
    for (auto& [n, v] : key.values) {
        if (EqualsIgnoreCase(n, name)) {
            v = value;
            replaced = true;
        }
    }
    if (!replaced) key.values.emplace_back(std::string(name), value);
    Save(file_, store);
}

void Registry::SetString(std::uint32_t root, std::string_view subKey, std::string_view name,
                         std::string_view value) {
    SetValue(root, subKey, name, RegistryValue{RegistryType::String, std::string(value), 0});
}

void Registry::SetExpandString(std::uint32_t root, std::string_view subKey, std::string_view name,
                               std::string_view value) {
    SetValue(root, subKey, name, RegistryValue{RegistryType::ExpandString, std::string(value), 0});
}

void Registry::SetNumber(std::uint32_t root, std::string_view subKey, std::string_view name,
                         std::uint32_t value) {
    SetValue(root, subKey, name, RegistryValue{RegistryType::Number, {}, value});
}

bool Registry::DeleteKey(std::uint32_t root, std::string_view subKey) {
    auto path = FullPath(root, subKey);
    if (!path || path == RootName(root)) return false;
    StoreFile store = Load(file_);
    std::string lower = ToLowerAscii(*path);
    if (!store.keys.contains(lower)) return false;
    std::string prefix = lower + "\\";
    std::erase_if(store.keys, [&](const auto& kv) {
        return kv.first == lower || kv.first.compare(0, prefix.size(), prefix) == 0;
    });
    Save(file_, store);
    return true;
}

bool Registry::DeleteValue(std::uint32_t root, std::string_view subKey, std::string_view name) {
    auto path = FullPath(root, subKey);
    if (!path) return false;
    StoreFile store = Load(file_);
    auto it = store.keys.find(ToLowerAscii(*path));
    if (it == store.keys.end()) return false;
    auto n =
        std::erase_if(it->second.values, [&](const auto& v) { return EqualsIgnoreCase(v.first, name); });
    if (n == 0) return false;
    Save(file_, store);
    return true;
}

} // namespace dadaridoza::platform
