#pragma once
// Faces and glyphs behind the text of the surfaces. A Font is resolved once per revision to a
// FontFace: a face file found by fontconfig (names the machine lacks fall back through its
// rules), at the font's pixel size, with synthetic bold or italic where the face lacks them.
// Each FontFace keeps its rendered glyphs, so painting a row of text loads nothing. Glyphs are
// rendered monochrome: text pixels are exactly the foreground colour, as tests expect.
//
// The cache is process-wide; callers hold its lock while they use what it returned.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "dadaridoza/platform/font.h"

namespace dadaridoza::platform {

struct Glyph {
    int advance = 0; // pixels
    int left = 0;    // bitmap's left edge relative to the pen
    int top = 0;     // rows of the bitmap above the baseline
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink; // width * height, 1 where the glyph is drawn
};

// Vertical metrics in whole pixels. Rows of a line: 0 .. height-1, the baseline between rows
// ascent-1 and ascent.
struct FaceMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int underline_top = 0; // row of the line, counted from the top of the text line
    int underline_thickness = 1;
    int strike_top = 0;
    int strike_thickness = 1;
};

class FontFace {
  public:
    FontFace(void* ft_face, int pixel_size, bool synthetic_bold, bool synthetic_italic,
             std::string file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FaceMetrics& metrics() const noexcept { return metrics_; }
    const Glyph& glyph(char32_t code);
    const std::string& file() const noexcept { return file_; }
    bool synthetic_bold() const noexcept { return synthetic_bold_; }
    bool synthetic_italic() const noexcept { return synthetic_italic_; }
    // Glyphs rendered so far (tests check that painting reuses them).
    std::size_t rendered_glyphs() const noexcept { return rendered_; }

  private:
    Glyph Render(char32_t code);

    void* face_; // FT_Face, shared with other sizes of the same file
    void* size_; // FT_Size of this pixel size
    int pixel_size_;
    bool synthetic_bold_;
    bool synthetic_italic_;
    std::string file_;
    FaceMetrics metrics_;
    std::array<std::unique_ptr<Glyph>, 256> latin_{};
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> others_;
    std::size_t rendered_ = 0;
};

struct ResolvedFont {
    FontFace* face = nullptr;
    bool underline = false;
    bool strikethrough = false;
};

class GlyphCache {
  public:
    static GlyphCache& Instance();

    std::mutex& mutex() noexcept { return mutex_; }
    // With the lock held. Never fails: a face that cannot be found falls back to the default
    // sans-serif face, and if even that is missing to a built-in box font.
    ResolvedFont Resolve(const Font& font);

    // Face files opened so far (tests check that repeated painting opens none).
    std::size_t opened_faces() const noexcept { return opened_faces_; }

  private:
    GlyphCache();
    ~GlyphCache();
    FontFace* FindFace(const std::string& name, int pixel_size, bool bold, bool italic);
    void* OpenFile(const std::string& file, int index);

    std::mutex mutex_;
    void* library_ = nullptr; // FT_Library
    std::unordered_map<std::uint64_t, ResolvedFont> by_revision_;
    std::unordered_map<std::string, std::unique_ptr<FontFace>> faces_;
    std::unordered_map<std::string, void*> files_; // "file#index" -> FT_Face
    std::size_t opened_faces_ = 0;
};

} // namespace dadaridoza::platform
