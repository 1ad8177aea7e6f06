// Self-registration and the class factory exported by the shared library.
#include "dadaridoza/platform/class_registry.h"
#include "dadaridoza/platform/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace dadaridoza::platform;
namespace fs = std::filesystem;

namespace {
constexpr const char* kProgId = "VandrelDADariDoza.SelfRegTest";
constexpr const char* kClassId = "{5B0C7E21-3A4D-4F6E-9C1B-2D8A6E4F1FFF}";

// Being at namespace scope, this registers the class before main runs, so both the registration
// calls and the class factory below find it.
const LibraryClassRegistrar kTestClass{
    {kProgId, kClassId, "Test class", [] { return std::make_shared<Dispatch>(); }}};

// Keeps what registration writes in a temporary file. Its name holds only the process number, so
// the tests of one run share it and SetUp removes what an earlier one left.
class SelfRegistration : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ =
            fs::temp_directory_path() / ("dadaridoza-selfreg-" + std::to_string(getpid()) + ".txt");
        fs::remove(file_);
        Registry::SetFile(file_);
    }
    void TearDown() override {
        Registry::SetFile({});
        fs::remove(file_);
    }
    fs::path file_;
};

// Reads a key's unnamed value. A missing key and a missing value give different marker texts, so a
// failed comparison shows which of the two was absent.
std::string Default(std::uint32_t root, const std::string& key) {
    auto k = Registry::Current().OpenReadOnly(root, key);
    if (!k) return "<no key>";
    auto v = k->Query("");
    return v ? v->text : "<no value>";
}
} // namespace

TEST_F(SelfRegistration, RegisterWritesProgIdsAndClassIdsAndUnregisterRemovesThem) {
    ASSERT_EQ(DllRegisterServer(), status::Ok);
    EXPECT_EQ(Default(HKEY_CLASSES_ROOT, std::string(kProgId) + "\\CLSID"), kClassId);
    EXPECT_EQ(Default(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kClassId + "\\ProgID"), kProgId);
    std::string server =
        Default(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kClassId + "\\InprocServer32");
    // Only the file name is compared, since the folder depends on where the library was built.
    EXPECT_EQ(fs::path(server).filename(), "libVandrelDADariDoza.so");
    ASSERT_EQ(DllUnregisterServer(), status::Ok);
    EXPECT_FALSE(Registry::Current().KeyExists(HKEY_CLASSES_ROOT, kProgId));
    EXPECT_FALSE(
        Registry::Current().KeyExists(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kClassId));
}

TEST_F(SelfRegistration, ClassFactoryCreatesAndCanUnloadCountsLiveObjects) {
    // The object count belongs to the whole library, so the exact numbers below hold only if
    // nothing is alive at the start.
    ASSERT_EQ(DllCanUnloadNow(), status::Ok);
    void* raw = nullptr;
    ASSERT_EQ(DllGetClassObject(kClassId, &raw), status::Ok);
    auto* factory = static_cast<ClassFactory*>(raw);
    void* again = nullptr;
    DllGetClassObject("{5b0c7e21-3a4d-4f6e-9c1b-2d8a6e4f1fff}", &again);
    EXPECT_EQ(again, raw); // one factory per class, class ids in any case

    // One object comes straight from the factory and one by its ProgID. Both ways must be counted,
    // which gives 2.
    DispatchPtr a = factory->CreateInstance();
    DispatchPtr b = CreateObject(kProgId);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(LibraryClasses::LiveObjects(), 2);
    EXPECT_EQ(DllCanUnloadNow(), status::False);
    // This adds a reference and not an object, so after both resets one of the two objects is
    // still alive.
    DispatchPtr copy = a;
    a.reset();
    b.reset();
    EXPECT_EQ(DllCanUnloadNow(), status::False); // the copy keeps one alive
    copy.reset();
    EXPECT_EQ(DllCanUnloadNow(), status::Ok);

    // A lock keeps the library loaded even with no object alive, until it is taken back.
    factory->LockServer(true);
    EXPECT_EQ(DllCanUnloadNow(), status::False);
    factory->LockServer(false);
    EXPECT_EQ(DllCanUnloadNow(), status::Ok);
}

TEST_F(SelfRegistration, BadArgumentsOfGetClassObject) {
    // The pointer starts out non-null so that the check below proves that a failed call clears it.
    void* raw = reinterpret_cast<void*>(1);
    EXPECT_EQ(DllGetClassObject("{00000000-0000-0000-0000-000000000000}", &raw),
              status::ClassNotAvailable);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(DllGetClassObject(nullptr, &raw), status::ClassNotAvailable);
    EXPECT_EQ(DllGetClassObject(kClassId, nullptr), status::Pointer);
}
