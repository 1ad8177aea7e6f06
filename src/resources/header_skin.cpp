// The pixels of the default header hover skin.
#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/picture.h"
#include "resources/header_skin.h"

namespace dadaridoza::resources {

// The table is a constant with static storage, so the returned reference stays valid for the whole
// run and no caller gets a copy. Pixel (x, y) sits at y * 16 + x: entry 16 starts the middle row
// and entry 32 the bottom one.
const std::array<std::uint32_t, kHeaderSkinWidth * kHeaderSkinHeight>& HeaderSkinPixels() {
    static constexpr std::array<std::uint32_t, kHeaderSkinWidth * kHeaderSkinHeight> kPixels = {
        // top
        0x68CCF9, 0x87D5FA, 0x9DDFFC, 0x70CFFB, 0x42C0FA, 0x25B8FC, 0x08ADFA, 0x00ABFA,
        0x00AAFA, 0x00A7F4, 0x00A4F2, 0x00A4F0, 0x009EE8, 0x009AE2, 0x0096DE, 0x84C7E4,
        // middle
        0xB5E0F2, 0x2FBAFB, 0xA6E0FC, 0xB2E4FA, 0x9CDCFA, 0x85D6FC, 0x54C6F9, 0x47C2FC,
        0x3BBCF9, 0x3AB8F2, 0x10A7ED, 0x009FE8, 0x0097DF, 0x0096DD, 0x10A0E5, 0xD8E9EC,
        // bottom
        0xD8E9EC, 0xC4E2EF, 0x71CCF5, 0x53C5FB, 0x39BCFA, 0x21B5FB, 0x17B1FA, 0x18B2FA,
        0x14ADF4, 0x14A6EC, 0x059CE3, 0x0096DD, 0x1A9DDA, 0x71BEDF, 0xD8E9EC, 0xD8E9EC,
    };
    return kPixels;
}

std::shared_ptr<platform::Picture> DefaultHeaderSkin() {
    const auto& src = HeaderSkinPixels();
    std::vector<std::uint32_t> px(src.size());
    // The table keeps red in the low byte: 0x68CCF9 is red F9, green CC, blue 68. Each entry
    // therefore goes through ToPixel before it reaches Picture::Create.
    for (std::size_t i = 0; i < src.size(); ++i) px[i] = platform::ToPixel(src[i]);
    return platform::Picture::Create(kHeaderSkinWidth, kHeaderSkinHeight, std::move(px));
}

} // namespace dadaridoza::resources
