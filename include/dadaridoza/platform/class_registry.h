#pragma once
// Classes by ProgID. Two tables:
//  - ClassRegistry: what can be created in this process by ProgID (CreateObject). A host
//    fills it with its own classes (for example the external error handler); the library's
//    creatable classes are in it too. Nothing is ever loaded from a path.
//  - The library's creatable classes (LibraryClass) with their fixed class ids, which
//    self-registration writes into the registry store and the class factory creates.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/platform/dispatch.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dadaridoza::platform {

using ClassCreator = std::function<DispatchPtr()>;

class ClassRegistry {
  public:
    static ClassRegistry& Instance();

    // Replaces an earlier registration of the same ProgID (compared case-insensitively).
    void Register(std::string progId, ClassCreator create);
    void Unregister(std::string_view progId);
    bool IsRegistered(std::string_view progId) const;
    // A new object; 429 when the ProgID is unknown or its creator gives none.
    DispatchPtr Create(std::string_view progId) const;

  private:
    struct Entry {
        std::string progId;
        ClassCreator create;
    };
    std::vector<Entry> entries_;
};

// CreateObject of the run time: ClassRegistry::Instance().Create(progId).
DispatchPtr CreateObject(std::string_view progId);

// The ProgIDs and class ids of the library, fixed once.
namespace classids {
inline constexpr std::string_view LibraryName = "VandrelDADariDoza";
inline constexpr std::string_view TypeLibId = "{5B0C7E21-3A4D-4F6E-9C1B-2D8A6E4F1001}";
inline constexpr std::string_view daDariDozaProgID = "VandrelDADariDoza.daDariDoza";
inline constexpr std::string_view daDariDozaClassId = "{5B0C7E21-3A4D-4F6E-9C1B-2D8A6E4F1010}";
inline constexpr std::string_view SpEvProgID = "VandrelDADariDoza.SpEv";
inline constexpr std::string_view SpEvClassId = "{5B0C7E21-3A4D-4F6E-9C1B-2D8A6E4F1020}";
inline constexpr std::string_view ErrorProgID = "VandrelDADariDoza.Error";
inline constexpr std::string_view ErrorClassId = "{5B0C7E21-3A4D-4F6E-9C1B-2D8A6E4F1030}";
inline constexpr std::string_view ListViewItemProgID = "VandrelDADariDoza.ListViewItem";
inline constexpr std::string_view ListViewItemClassId = "{5B0C7E21-3A4D-4F6E-9C1B-2D8A6E4F1040}";
inline constexpr std::string_view ColumnHeaderProgID = "VandrelDADariDoza.ColumnHeader";
inline constexpr std::string_view ColumnHeaderClassId = "{5B0C7E21-3A4D-4F6E-9C1B-2D8A6E4F1050}";
inline constexpr std::string_view xpVScrollProgID = "VandrelDADariDoza.xpVScroll";
inline constexpr std::string_view xpVScrollClassId = "{5B0C7E21-3A4D-4F6E-9C1B-2D8A6E4F1060}";
inline constexpr std::string_view xpHScrollProgID = "VandrelDADariDoza.xpHScroll";
inline constexpr std::string_view xpHScrollClassId = "{5B0C7E21-3A4D-4F6E-9C1B-2D8A6E4F1070}";
} // namespace classids

// One creatable class of the library.
struct LibraryClass {
    std::string progId;
    std::string classId;
    std::string description;
    ClassCreator create;
};

// The library's table of creatable classes. Adding a class also registers its ProgID in
// ClassRegistry, so CreateObject finds it. Objects created through the table (or the class
// factory) count as live objects until their last reference goes.
class LibraryClasses {
  public:
    static LibraryClasses& Instance();
    void Add(LibraryClass cls);
    // Entries stay where they are while classes are added.
    const std::deque<LibraryClass>& All() const { return classes_; }
    const LibraryClass* FindByClassId(std::string_view classId) const;
    const LibraryClass* FindByProgId(std::string_view progId) const;
    // Creates an object and counts it live.
    DispatchPtr Create(const LibraryClass& cls) const;
    static std::int32_t LiveObjects() noexcept;

  private:
    std::deque<LibraryClass> classes_;
};

// Adds a class to the library's table during static initialisation:
//   static const platform::LibraryClassRegistrar reg{{progId, classId, "desc", creator}};
// (In the static library a registrar only runs when its object file is linked in.)
struct LibraryClassRegistrar {
    explicit LibraryClassRegistrar(LibraryClass cls);
};

// The class factory that DllGetClassObject hands out: one per class, living as long as the
// library.
class ClassFactory {
  public:
    explicit ClassFactory(const LibraryClass* cls) noexcept : cls_(cls) {}
    // A new object of the class; 429 when the class cannot create one.
    DispatchPtr CreateInstance() const;
    // Keeps the library loaded while locked (counts like a live object).
    void LockServer(bool lock) noexcept;
    const LibraryClass& Class() const noexcept { return *cls_; }
    static std::int32_t Locks() noexcept;

  private:
    const LibraryClass* cls_;
};

} // namespace dadaridoza::platform

// The four exported functions of the shared library. Results are the usual status codes:
// 0 success; DllCanUnloadNow 0 when nothing is alive, 1 otherwise.
extern "C" {
std::int32_t DllRegisterServer(void);
std::int32_t DllUnregisterServer(void);
// classId: "{...}" text; *factory receives a dadaridoza::platform::ClassFactory* owned by
// the library.
std::int32_t DllGetClassObject(const char* classId, void** factory);
std::int32_t DllCanUnloadNow(void);
}

namespace dadaridoza::platform::status {
inline constexpr std::int32_t Ok = 0;
inline constexpr std::int32_t False = 1;
inline constexpr std::int32_t Pointer = static_cast<std::int32_t>(0x80004003u);
inline constexpr std::int32_t ClassNotAvailable = static_cast<std::int32_t>(0x80040111u);
inline constexpr std::int32_t SelfRegClass = static_cast<std::int32_t>(0x80040201u);
} // namespace dadaridoza::platform::status

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
