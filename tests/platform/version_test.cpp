// The library's version numbers.
#include <gtest/gtest.h>
namespace dadaridoza::platform { int LibraryVersionMajor(); }
TEST(Version, MajorComesFromTheBuild) { EXPECT_EQ(dadaridoza::platform::LibraryVersionMajor(), 1); }
