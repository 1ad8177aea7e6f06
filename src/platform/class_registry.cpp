// ProgID -> creator for this process, and the library's table of creatable classes with the
// count of their live objects.
#include "dadaridoza/platform/class_registry.h"

#include "dadaridoza/platform/errors.h"

#include <atomic>

namespace dadaridoza::platform {

namespace {
// Counts for the whole process, atomic so that objects may be created and released on different
// threads.
std::atomic<std::int32_t> g_liveObjects{0};
std::atomic<std::int32_t> g_serverLocks{0};

// Keeps the object alive and counts it; copies of the handed-out pointer share it.
struct LiveObject {
    DispatchPtr object;
    // The count rises when the holder takes the object and falls in the destructor. Copying is
    // deleted because a copied holder would lower the count twice for one rise.
    explicit LiveObject(DispatchPtr o) : object(std::move(o)) { ++g_liveObjects; }
    ~LiveObject() { --g_liveObjects; }
    LiveObject(const LiveObject&) = delete;
    LiveObject& operator=(const LiveObject&) = delete;
};
} // namespace

ClassRegistry& ClassRegistry::Instance() {
    static ClassRegistry registry;
    return registry;
}

// Registering a ProgID again, in whatever letter case, replaces its creator and keeps the first
// spelling, so a name has one entry at most.
void ClassRegistry::Register(std::string progId, ClassCreator create) {
    for (auto& e : entries_) {
        if (EqualsIgnoreCase(e.progId, progId)) {
            e.create = std::move(create);
            return;
        }
    }
    entries_.push_back({std::move(progId), std::move(create)});
}

void ClassRegistry::Unregister(std::string_view progId) {
    std::erase_if(entries_, [&](const Entry& e) { return EqualsIgnoreCase(e.progId, progId); });
}

bool ClassRegistry::IsRegistered(std::string_view progId) const {
    for (const auto& e : entries_)
        if (EqualsIgnoreCase(e.progId, progId)) return true;
    return false;
}

DispatchPtr ClassRegistry::Create(std::string_view progId) const {
    for (const auto& e : entries_) {
        if (EqualsIgnoreCase(e.progId, progId)) {
            // Copy: the creator may register or unregister classes.
            ClassCreator create = e.create;
            // An empty creator and one that returns null end in the same error as an unknown
            // ProgID, so a caller never gets a null object.
            DispatchPtr object = create ? create() : nullptr;
            if (!object) RaiseError(err::CannotCreateObject);
            return object;
        }
    }
    RaiseError(err::CannotCreateObject);
}

DispatchPtr CreateObject(std::string_view progId) {
    return ClassRegistry::Instance().Create(progId);
}

LibraryClasses& LibraryClasses::Instance() {
    static LibraryClasses classes;
    return classes;
}

// Replacing an entry needs no new registration: the creator given to ClassRegistry looks the class
// up by ProgID at each call and so finds the new entry.
void LibraryClasses::Add(LibraryClass cls) {
    for (auto& c : classes_) {
        if (EqualsIgnoreCase(c.progId, cls.progId)) {
            c = std::move(cls);
            return;
        }
    }
    classes_.push_back(std::move(cls));
    const LibraryClass* added = &classes_.back();
    // The creator keeps its own copy of the name, since a pointer to the entry could go stale when
    // the table changes.
    std::string progId = added->progId;
    // CreateObject by ProgID goes through the table, so the object counts as live.
    ClassRegistry::Instance().Register(progId, [progId] {
        auto& table = LibraryClasses::Instance();
        const LibraryClass* c = table.FindByProgId(progId);
        return c ? table.Create(*c) : nullptr;
    });
}

// Null when nothing matches. The pointer refers to the table's own entry, which a later Add of the
// same ProgID overwrites.
const LibraryClass* LibraryClasses::FindByClassId(std::string_view classId) const {
    for (const auto& c : classes_)
        if (EqualsIgnoreCase(c.classId, classId)) return &c;
    return nullptr;
}

const LibraryClass* LibraryClasses::FindByProgId(std::string_view progId) const {
    for (const auto& c : classes_)
        if (EqualsIgnoreCase(c.progId, progId)) return &c;
    return nullptr;
}

// Creates the object and ties it to the live count; ClassFactory and the creators registered by
// Add both come through here.
DispatchPtr LibraryClasses::Create(const LibraryClass& cls) const {
    DispatchPtr object = cls.create ? cls.create() : nullptr;
    if (!object) RaiseError(err::CannotCreateObject);
    Dispatch* raw = object.get();
    auto holder = std::make_shared<LiveObject>(std::move(object));
    // Points at the object but shares ownership of the holder. When the last copy goes, the holder
    // is destroyed, lowering the count and letting go of the object.
    return DispatchPtr(holder, raw);
}

std::int32_t LibraryClasses::LiveObjects() noexcept {
    return g_liveObjects.load();
}

LibraryClassRegistrar::LibraryClassRegistrar(LibraryClass cls) {
    LibraryClasses::Instance().Add(std::move(cls));
}

DispatchPtr ClassFactory::CreateInstance() const {
    return LibraryClasses::Instance().Create(*cls_);
}

// Locks are counted, so each needs its own unlock; an unlock when none is held leaves the count at
// zero.
void ClassFactory::LockServer(bool lock) noexcept {
    if (lock)
        ++g_serverLocks;
    else if (g_serverLocks.load() > 0)
        --g_serverLocks;
}

std::int32_t ClassFactory::Locks() noexcept {
    return g_serverLocks.load();
}

} // namespace dadaridoza::platform
