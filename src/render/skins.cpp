// The header hover skin: the host's picture or the built-in strip, cut into the four slices
// that the header phase draws (left end, two alternating middle columns, right end). Also
// the painting's resources, made on first use.
#include "render/render_resources.h"

#include "core/procedure.h"
#include "resources/check_boxes.h"
#include "resources/header_skin.h"
#include "resources/resize_pointer.h"

namespace dadaridoza {

namespace {

// Source x and width of each slice; all slices are 3 pixels high from the skin's top edge.
struct SkinSlice {
    int x;
    int width;
};
constexpr SkinSlice kSkinSlices[4] = {{0, 6}, {6, 1}, {7, 1}, {8, 8}};
constexpr int kSliceHeight = 3;

} // namespace

std::size_t FontKeyHash::operator()(const FontKey& k) const noexcept {
    std::size_t h = std::hash<std::string>{}(k.name);
    auto mixIn = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mixIn(std::hash<float>{}(k.size));
    mixIn(static_cast<std::size_t>(static_cast<std::uint16_t>(k.bold)) |
          (static_cast<std::size_t>(static_cast<std::uint16_t>(k.italic)) << 16) |
          (static_cast<std::size_t>(static_cast<std::uint16_t>(k.underline)) << 32) |
          (static_cast<std::size_t>(static_cast<std::uint16_t>(k.strikethrough)) << 48));
    return h;
}

daDariDoza::RenderResources::RenderResources()
    : imgDefault(resources::DefaultHeaderSkin()), pSkin(kSkinSlices[0].width, kSliceHeight),
      Picture1(1, 1) {
    img[1] = resources::CheckBox(false, false);
    img[2] = resources::CheckBox(true, false);
    imgd[1] = resources::CheckBox(false, true);
    imgd[2] = resources::CheckBox(true, true);
    imgResize = resources::ResizePointer();
}

float daDariDoza::RenderResources::HeightOfA(const FontKey& key) {
    if (auto it = heightOfA.find(key); it != heightOfA.end()) return it->second;
    // Attributes in the order the font takes them; a bad size fails before anything is kept.
    platform::Font& f = *Picture1.Font();
    f.Bold(platform::VBool(key.bold));
    f.Italic(platform::VBool(key.italic));
    f.Underline(platform::VBool(key.underline));
    f.Strikethrough(platform::VBool(key.strikethrough));
    f.Size(key.size);
    f.Name(key.name);
    const float h = Picture1.TextHeight("A");
    heightOfA.emplace(key, h);
    return h;
}

float daDariDoza::RenderResources::HeightOfA(const platform::Font& font) {
    return HeightOfA(FontKey{font.Name(), font.Size(), font.Bold().raw(), font.Italic().raw(),
                             font.Underline().raw(), font.Strikethrough().raw()});
}

namespace {

// Cuts slice i of the source onto the scratch surface and keeps the result as the slice: a
// one-to-one copy; what the source does not cover shows the cleared scratch surface (white).
std::shared_ptr<platform::Picture> cutSlice(platform::Surface& scratch,
                                            const platform::Picture& source, int i) {
    const SkinSlice& s = kSkinSlices[i];
    scratch.Cls();
    scratch.Resize(s.width, kSliceHeight);
    scratch.PaintPicture(source, 0, 0, static_cast<float>(s.width), kSliceHeight,
                         static_cast<float>(s.x), 0, static_cast<float>(s.width), kSliceHeight);
    return platform::PictureFromSurface(scratch, 0, 0, s.width, kSliceHeight);
}

} // namespace

daDariDoza::RenderResources& daDariDoza::renderResources() const {
    if (!renderResources_) {
        renderResources_ = std::make_shared<RenderResources>();
        // A new control starts with the slices of the built-in skin in place.
        auto& rr = *renderResources_;
        for (int i = 0; i < 4; ++i) rr.imgCol[i] = cutSlice(rr.pSkin, *rr.imgDefault, i);
    }
    return *renderResources_;
}

std::shared_ptr<platform::Picture> daDariDoza::Skin() const { return renderResources().skin; }

void daDariDoza::Skin(const std::shared_ptr<platform::Picture>& value) {
    Procedure p{"Skin", kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { renderResources().skin = value; });
        p.step(20, [&] { SplitSkin(); });
        p.step(30, [&] { Redraw(); });
        p.step(40, [&] { PropertyChanged("Skin"); });
    });
}

void daDariDoza::SplitSkin() {
    Procedure p{"SplitSkin", kUserControl, kListModule};
    p.run([&] {
        RenderResources& rr = renderResources();
        std::shared_ptr<platform::Picture> source;
        p.step(10, [&] { source = rr.skin ? rr.skin : rr.imgDefault; });
        for (int i = 0; i < 4; ++i) {
            p.step(20, [&] {
                if (!source) platform::RaiseError(platform::err::ObjectNotSet);
                rr.imgCol[i] = cutSlice(rr.pSkin, *source, i);
            });
        }
    });
}

} // namespace dadaridoza
