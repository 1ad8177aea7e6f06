// Our icon and cursor reader (and the DIBs inside) on arbitrary bytes.
#include "dadaridoza/platform/errors.h"
#include "platform/ico_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)dadaridoza::platform::DecodeIco({data, size});
    } catch (const dadaridoza::platform::AutomationError&) {
    }
    return 0;
}
