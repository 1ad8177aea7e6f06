// Uses the installed headers and the shared library: a conversion, the application object
// and the exported self-registration entry points.
#include <dadaridoza/platform/application.h>
#include <dadaridoza/platform/class_registry.h>
#include <dadaridoza/platform/variant.h>

#include <cstdio>

int main() {
    using namespace dadaridoza::platform;
    int rounded = Variant(2.5).ToLong();
    std::printf("%s %s %d %d\n", App()->Title().c_str(), LibraryVersionText().c_str(), rounded,
                static_cast<int>(DllCanUnloadNow()));
    return rounded == 2 ? 0 : 1;
}
