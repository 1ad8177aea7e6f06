// The exported self-registration functions: they write the library's creatable classes into
// the registry store (ProgID -> class id, class id -> ProgID and library file) and hand out
// one class factory per class.
#include "dadaridoza/export.h"
#include "dadaridoza/platform/application.h"
#include "dadaridoza/platform/class_registry.h"
#include "dadaridoza/platform/registry.h"

#include <deque>

namespace dadaridoza::platform {
namespace {

// Offers the C entry points through which a host registers the library, gets class factories and
// asks whether it may unload. Registering and unregistering walk the same class list and touch the
// same two key trees, one under the ProgID and one under CLSID. Factories are made on first
// request and kept in a shared static list. The functions that do this work catch every exception
// and return a status code, so none crosses the C boundary.
std::string LibraryFile() {
    return LibraryFolder() + "/lib" + std::string(kLibraryName) + ".so";
}

// A deque, because emplace_back leaves existing elements in place and callers hold pointers to
// them.
std::deque<ClassFactory>& Factories() {
    static std::deque<ClassFactory> factories;
    return factories;
}

} // namespace
} // namespace dadaridoza::platform

using namespace dadaridoza::platform;

extern "C" DADARIDOZA_API std::int32_t DllRegisterServer(void) {
    try {
        auto& reg = Registry::Current();
        for (const auto& c : LibraryClasses::Instance().All()) {
            // Each SetString loads and saves the whole store, so entries written before a failure
            // stay. The empty name sets the key's default value.
            reg.SetString(HKEY_CLASSES_ROOT, c.progId, "", c.description);
            reg.SetString(HKEY_CLASSES_ROOT, c.progId + "\\CLSID", "", c.classId);
            std::string clsKey = "CLSID\\" + c.classId;
            reg.SetString(HKEY_CLASSES_ROOT, clsKey, "", c.description);
            reg.SetString(HKEY_CLASSES_ROOT, clsKey + "\\ProgID", "", c.progId);
            reg.SetString(HKEY_CLASSES_ROOT, clsKey + "\\InprocServer32", "", LibraryFile());
            reg.SetString(HKEY_CLASSES_ROOT, clsKey + "\\TypeLib", "",
                          std::string(classids::TypeLibId));
        }
        return status::Ok;
    } catch (...) {
        return status::SelfRegClass;
    }
}

extern "C" DADARIDOZA_API std::int32_t DllUnregisterServer(void) {
    try {
        auto& reg = Registry::Current();
        for (const auto& c : LibraryClasses::Instance().All()) {
            // DeleteKey also takes the subkeys, such as CLSID below the ProgID. Its false for a
            // missing key is ignored, so unregistering twice still returns Ok.
            reg.DeleteKey(HKEY_CLASSES_ROOT, c.progId);
            reg.DeleteKey(HKEY_CLASSES_ROOT, "CLSID\\" + c.classId);
        }
        return status::Ok;
    } catch (...) {
        return status::SelfRegClass;
    }
}

extern "C" DADARIDOZA_API std::int32_t
DllGetClassObject(const char* classId, void** factory) {
    // Checked first, because the next line writes through the pointer; every later failure then
    // leaves the caller with null.
    if (!factory) return status::Pointer;
    *factory = nullptr;
    if (!classId) return status::ClassNotAvailable;
    try {
        const LibraryClass* cls = LibraryClasses::Instance().FindByClassId(classId);
        if (!cls) return status::ClassNotAvailable;
        auto& factories = Factories();
        for (auto& f : factories) {
            // Matching by the address of the class entry gives repeated requests for one class the
            // same factory.
            if (&f.Class() == cls) {
                *factory = &f;
                return status::Ok;
            }
        }
        *factory = &factories.emplace_back(cls);
        return status::Ok;
    } catch (...) {
        return status::ClassNotAvailable;
    }
}

// Either a live object or a factory lock is enough to answer False.
extern "C" DADARIDOZA_API std::int32_t DllCanUnloadNow(void) {
    return LibraryClasses::LiveObjects() == 0 && ClassFactory::Locks() == 0 ? status::Ok
                                                                            : status::False;
}
