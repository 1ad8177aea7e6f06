// Installs the build into a temporary prefix and builds a small program against it through
// the CMake package (the shared and the static target) and through pkg-config (the shared
// library, and the archive). scripts/examples.sh does the same with the examples.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int Shell(const std::string& command, const fs::path& log) {
    std::string full = "(" + command + ") >>'" + log.string() + "' 2>&1";
    int rc = std::system(full.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(Install, AProgramBuildsAgainstAnInstallInATemporaryPrefix) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP()
        << "the installed library needs the sanitizer run time; checked in the plain build";
#endif
    // The test output folder lies in the build folder.
    const fs::path build = fs::path(DADARIDOZA_TEST_OUTPUT).parent_path();
    if (!fs::exists(build / "libVandrelDADariDoza.so")) GTEST_SKIP() << "shared library not built";
    const fs::path work =
        fs::temp_directory_path() / ("dadaridoza-install-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path log = work / "log.txt";
    const fs::path prefix = work / "prefix";
    const std::string source = std::string(DADARIDOZA_TEST_DATA) + "/install";

    ASSERT_EQ(
        Shell("cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "'", log),
        0)
        << ReadFile(log);

    // The CMake package.
    const fs::path consumer = work / "consumer";
    ASSERT_EQ(Shell("cmake -S '" + source + "' -B '" + consumer.string() +
                        "' -DCMAKE_PREFIX_PATH='" + prefix.string() + "' && cmake --build '" +
                        consumer.string() + "'",
                    log),
              0)
        << ReadFile(log);
    const fs::path out = work / "out.txt";
    ASSERT_EQ(Shell("'" + (consumer / "consumer").string() + "' >'" + out.string() + "'", log), 0)
        << ReadFile(log);
    EXPECT_EQ(ReadFile(out).substr(0, 18), "VandrelDADariDoza ");
    // Statically linked, the build's name comes from the build, not from a library file.
    ASSERT_EQ(
        Shell("'" + (consumer / "consumer_static").string() + "' >'" + out.string() + "'", log),
        0)
        << ReadFile(log);
    EXPECT_EQ(ReadFile(out).substr(0, 18), "VandrelDADariDoza ");

    // pkg-config, with the install found relative to the .pc file.
    const fs::path libdir =
        fs::exists(prefix / "lib" / "pkgconfig") ? prefix / "lib" : prefix / "lib64";
    const fs::path program = work / "pc-consumer";
    ASSERT_EQ(Shell("PKG_CONFIG_PATH='" + (libdir / "pkgconfig").string() +
                        "' && export PKG_CONFIG_PATH && "
                        "c++ -std=c++20 '" +
                        source + "/consumer.cpp' -o '" + program.string() +
                        "' $(pkg-config --cflags --libs dadaridoza) -Wl,-rpath,'" +
                        libdir.string() + "'",
                    log),
              0)
        << ReadFile(log);
    EXPECT_EQ(Shell("'" + program.string() + "'", log), 0) << ReadFile(log);
    const fs::path archived = work / "pc-consumer-static";
    ASSERT_EQ(Shell("PKG_CONFIG_PATH='" + (libdir / "pkgconfig").string() +
                        "' && export PKG_CONFIG_PATH && c++ -std=c++20 '" + source +
                        "/consumer.cpp' -o '" + archived.string() +
                        "' $(pkg-config --cflags --libs dadaridoza-static)",
                    log),
              0)
        << ReadFile(log);
    EXPECT_EQ(Shell("'" + archived.string() + "'", log), 0) << ReadFile(log);
    fs::remove_all(work);
}
