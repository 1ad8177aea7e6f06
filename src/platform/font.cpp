// The font value object. Every change bumps a process-wide revision so that the text renderer
// can tell, without comparing names, whether its resolved face still fits.

#include "dadaridoza/platform/font.h"

#include <atomic>
#include <cmath>

#include "dadaridoza/platform/errors.h"

namespace dadaridoza::platform {

namespace {
// Keeps a font's attributes and gives the object a fresh number from one shared counter whenever
// they change. The setters compare first and leave the revision alone when the value is already
// set, while construction, Clone and CopyFrom take a new number regardless. Bold is no state of
// its own but a weight.
std::atomic<std::uint64_t> g_revision{1};
} // namespace

Font::Font() : name_("MS Sans Serif") {
    Touch();
}

Font::Font(std::string name, float size, bool bold, bool italic)
    : name_(std::move(name)), weight_(bold ? kBoldWeight : kNormalWeight), italic_(italic) {
    // Goes through the setter so that a bad size throws here as it would later.
    Size(size);
    Touch();
}

std::shared_ptr<Font> Font::Create(std::string name, float size, bool bold, bool italic) {
    return std::make_shared<Font>(std::move(name), size, bold, italic);
}

std::shared_ptr<Font> Font::Clone() const {
    // The copy starts with the source's revision; Touch then gives it one of its own.
    auto copy = std::make_shared<Font>(*this);
    copy->Touch();
    return copy;
}

void Font::Name(std::string value) {
    if (value == name_) return;
    name_ = std::move(value);
    Touch();
}

void Font::Size(float value) {
    if (!IsSize(value)) RaiseError(err::InvalidPropertyValue);
    if (value == size_) return;
    size_ = value;
    Touch();
}

void Font::Bold(VBool value) {
    Weight(value ? kBoldWeight : kNormalWeight);
}

void Font::Italic(VBool value) {
    if (value == italic_) return;
    italic_ = value;
    Touch();
}

void Font::Underline(VBool value) {
    if (value == underline_) return;
    underline_ = value;
    Touch();
}

void Font::Strikethrough(VBool value) {
    if (value == strikethrough_) return;
    strikethrough_ = value;
    Touch();
}

void Font::Weight(std::int16_t value) {
    // Checked before the comparison, so a refused weight leaves the font and its revision
    // unchanged.
    if (value < 1 || value > 1000) RaiseError(err::InvalidPropertyValue);
    if (value == weight_) return;
    weight_ = value;
    Touch();
}

void Font::Charset(std::int16_t value) noexcept {
    if (value == charset_) return;
    charset_ = value;
    Touch();
}

void Font::CopyFrom(const Font& other) {
    name_ = other.name_;
    size_ = other.size_;
    weight_ = other.weight_;
    charset_ = other.charset_;
    italic_ = other.italic_;
    underline_ = other.underline_;
    strikethrough_ = other.strikethrough_;
    Touch();
}

int Font::PixelSize() const noexcept {
    // Points are 1/72 inch and the pixels 1/96: 8.25 points give 11 pixels. A tiny size such as
    // 0.3 rounds to 0 and is raised to 1.
    const double px = std::nearbyint(static_cast<double>(size_) * 96.0 / 72.0);
    return px < 1.0 ? 1 : static_cast<int>(px);
}

bool operator==(const Font& a, const Font& b) noexcept {
    // The revision is left out, so a clone equals its source.
    return a.name_ == b.name_ && a.size_ == b.size_ && a.weight_ == b.weight_ &&
           a.charset_ == b.charset_ && a.italic_ == b.italic_ && a.underline_ == b.underline_ &&
           a.strikethrough_ == b.strikethrough_;
}

void Font::Touch() noexcept {
    // Relaxed order is enough: the number only has to be unique and orders no other memory.
    revision_ = g_revision.fetch_add(1, std::memory_order_relaxed);
}

} // namespace dadaridoza::platform
