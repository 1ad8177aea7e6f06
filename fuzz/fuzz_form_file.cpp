// The form file reader (typed property bag text) on arbitrary text.
#include <string_view>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/form_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto file = dadaridoza::platform::FormFile::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size));
        (void)file.Serialize();
    } catch (const dadaridoza::platform::AutomationError&) {
    }
    return 0;
}
