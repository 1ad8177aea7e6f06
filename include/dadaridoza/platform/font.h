#pragma once
// A font object of the controls: face name, size in points and the four styles, plus weight
// and character set. Controls share fonts through std::shared_ptr<Font>; Clone() gives an
// independent copy. The glyphs behind a font are found and cached by the text renderer
// (src/platform/text.*); a Font itself is only a small value with a change counter, so that
// painting code may set its attributes per cell cheaply.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <memory>
#include <string>

#include "dadaridoza/platform/variant.h"

namespace dadaridoza::platform {

class Font {
  public:
    // Weights of the Weight property.
    static constexpr std::int16_t kNormalWeight = 400;
    static constexpr std::int16_t kBoldWeight = 700;

    // The default font of a new control: "MS Sans Serif", 8.25 points, regular.
    Font();
    Font(std::string name, float size, bool bold = false, bool italic = false);

    static std::shared_ptr<Font> Create(std::string name, float size, bool bold = false,
                                        bool italic = false);
    // An independent copy with the same attributes.
    std::shared_ptr<Font> Clone() const;

    const std::string& Name() const noexcept { return name_; }
    void Name(std::string value);

    // Size in points. Values outside 1 to 2160 points are a run-time failure (380).
    static constexpr bool IsSize(float points) noexcept {
        return points >= 1.0f && points <= 2160.0f;
    }
    float Size() const noexcept { return size_; }
    void Size(float value);

    VBool Bold() const noexcept { return VBool(weight_ >= 550); }
    void Bold(VBool value);
    VBool Italic() const noexcept { return italic_; }
    void Italic(VBool value);
    VBool Underline() const noexcept { return underline_; }
    void Underline(VBool value);
    VBool Strikethrough() const noexcept { return strikethrough_; }
    void Strikethrough(VBool value);

    // 1 to 1000; Bold is Weight >= 550; setting Bold gives 700 or 400.
    std::int16_t Weight() const noexcept { return weight_; }
    void Weight(std::int16_t value);
    std::int16_t Charset() const noexcept { return charset_; }
    void Charset(std::int16_t value) noexcept;

    // Copies every attribute of `other` (not the change counter).
    void CopyFrom(const Font& other);

    // Grows on every change; lets the renderer keep its resolved face until the font changes.
    std::uint64_t Revision() const noexcept { return revision_; }

    // The em height in whole pixels at 96 dpi (Size * 96 / 72, rounded).
    int PixelSize() const noexcept;

    friend bool operator==(const Font& a, const Font& b) noexcept;

  private:
    void Touch() noexcept;

    std::string name_;
    float size_ = 8.25f;
    std::int16_t weight_ = kNormalWeight;
    std::int16_t charset_ = 0;
    VBool italic_;
    VBool underline_;
    VBool strikethrough_;
    std::uint64_t revision_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
