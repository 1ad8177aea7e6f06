// FreeType faces found through fontconfig, and the glyphs rendered from them.

#include "platform/glyph_cache.h"
#include "dadaridoza/platform/ascii_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace dadaridoza::platform {

namespace {

// More distinct name/size/style combinations than this and the face table starts afresh; the
// face files stay open.
constexpr std::size_t kMaxFaces = 512;

// Rounds to the nearest pixel, halves away from zero. With 2048 units per em at 16 pixels, 1854
// units are 14.48 pixels and give 14.
int Scale(double units, double pixels_per_unit) {
    return static_cast<int>(std::lround(units * pixels_per_unit));
}

// An empty file means that nothing matched. The two flags name the parts of the requested style
// that the found face lacks and FontFace has to imitate.
struct Match {
    std::string file;
    int index = 0;
    bool synthetic_bold = false;
    bool synthetic_italic = false;
};

// The face file fontconfig picks for a family and style; empty when nothing matched.
Match MatchFace(const std::string& family, bool bold, bool italic) {
    Match match;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return match;
    FcPatternAddString(
        pattern, FC_FAMILY,
        reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to come before the match: the first applies the configured aliases
    // and fallbacks, the second fills in what the pattern still leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return match;
    FcChar8* file = nullptr;
    // The string belongs to the found pattern, so it is copied before that pattern is destroyed
    // below.
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
        match.file = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) match.index = index;
        // These values stand when the pattern names no weight or slant, so a requested style is
        // then imitated.
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(found, FC_SLANT, 0, &slant);
        // A semibold face already counts as bold and is not thickened again; likewise an oblique
        // face is not slanted a second time.
        match.synthetic_bold = bold && weight < FC_WEIGHT_DEMIBOLD;
        match.synthetic_italic = italic && slant == FC_SLANT_ROMAN;
    }
    FcPatternDestroy(found);
    return match;
}

} // namespace

// ---- FontFace ----

FontFace::FontFace(void* ft_face, int pixel_size, bool synthetic_bold, bool synthetic_italic,
                   std::string file)
    : face_(ft_face), size_(nullptr), pixel_size_(pixel_size), synthetic_bold_(synthetic_bold),
      synthetic_italic_(synthetic_italic), file_(std::move(file)) {
    auto* face = static_cast<FT_Face>(face_);
    FaceMetrics& m = metrics_;
    if (face) {
        // The FT_Face is shared between pixel sizes, so each FontFace makes an FT_Size of its own.
        // It must be active before the pixel size is set, because that call changes the active
        // size.
        FT_Size size = nullptr;
        if (FT_New_Size(face, &size) == 0) {
            size_ = size;
            FT_Activate_Size(size);
            if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
                FT_Done_Size(size);
                size_ = nullptr;
            }
        }
        // Without a size the face is unusable: dropping the pointer leads to the box metrics below
        // and to boxes in Render. The face is not closed here, as GlyphCache owns it.
        if (!size_) face_ = nullptr;
    }
    face = static_cast<FT_Face>(face_);
    if (face && FT_IS_SCALABLE(face)) {
        // Line metrics as the Windows text calls report them: the OS/2 "win" extents, scaled
        // and rounded, so that heights match what the layouts were made with.
        const double ppu = static_cast<double>(pixel_size) / face->units_per_EM;
        // The table is null for fonts that have none, and FreeType marks a missing one with
        // version 0xFFFF; both cases use the face's general metrics.
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        if (os2 && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0) {
            // With 2048 units per em at 16 pixels, extents of 1854 and 434 give ascent 14 and
            // descent 3, so a line is 17 rows high.
            m.ascent = Scale(os2->usWinAscent, ppu);
            m.descent = Scale(os2->usWinDescent, ppu);
        } else {
            m.ascent = Scale(face->ascender, ppu);
            // FreeType's descender is negative below the baseline, hence the sign change.
            m.descent = Scale(-face->descender, ppu);
        }
        m.height = std::max(m.ascent + m.descent, 1);
        m.underline_thickness = std::max(1, Scale(face->underline_thickness, ppu));
        // The position is the middle of the stroke, negative below the baseline. At ascent 14, a
        // position 2 pixels down and a thickness of 1 give 14 + (2 - 0 - 1) = row 15. The inner
        // maximum keeps the line from rising above the baseline.
        m.underline_top = m.ascent + std::max(0, Scale(-face->underline_position, ppu) -
                                                     m.underline_thickness / 2 - 1);
        if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
            m.strike_thickness = std::max(1, Scale(os2->yStrikeoutSize, ppu));
            m.strike_top = m.ascent - Scale(os2->yStrikeoutPosition, ppu);
        } else {
            m.strike_thickness = m.underline_thickness;
            m.strike_top = m.ascent - Scale(m.ascent, 0.3);
        }
    } else {
        // Metrics of the box font: 16 pixels give ascent 13, descent 4, height 17 and a strike row
        // of 8. The thicknesses keep their default of 1.
        m.ascent = pixel_size - pixel_size / 5;
        m.descent = pixel_size / 5 + 1;
        m.height = m.ascent + m.descent;
        m.underline_top = m.ascent;
        m.strike_top = m.ascent * 2 / 3;
    }
    // Each top is clamped before its thickness, whose limit is the rows left below that top. The
    // ranges are valid only while the height is at least 1.
    m.underline_top = std::clamp(m.underline_top, 0, m.height - 1);
    m.underline_thickness = std::clamp(m.underline_thickness, 1, m.height - m.underline_top);
    m.strike_top = std::clamp(m.strike_top, 0, m.height - 1);
    m.strike_thickness = std::clamp(m.strike_thickness, 1, m.height - m.strike_top);
}

FontFace::~FontFace() {
    // Only the size is released here. The FT_Face must still be open at this point, since the size
    // belongs to it.
    if (size_) FT_Done_Size(static_cast<FT_Size>(size_));
}

// Renders a character at its first request and keeps it. The glyphs sit behind unique_ptr, so a
// returned reference survives growth of the map and lasts as long as this FontFace.
const Glyph& FontFace::glyph(char32_t code) {
    if (code < latin_.size()) {
        auto& slot = latin_[code];
        if (!slot) slot = std::make_unique<Glyph>(Render(code));
        return *slot;
    }
    auto& slot = others_[code];
    if (!slot) slot = std::make_unique<Glyph>(Render(code));
    return *slot;
}

Glyph FontFace::Render(char32_t code) {
    ++rendered_;
    Glyph g;
    // Control characters take no room and draw nothing (line breaks of a single-line text).
    if (code < 0x20 || code == 0x7F) return g;
    auto* face = static_cast<FT_Face>(face_);
    if (face) {
        // Another FontFace on the same file may have left its own size active; without this call
        // the glyph would be loaded at that size.
        FT_Activate_Size(static_cast<FT_Size>(size_));
        // A character the face lacks gives index 0, the face's own missing-glyph shape, which is
        // then rendered like any other.
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0) {
            FT_GlyphSlot slot = face->glyph;
            // Advances are in 1/64 pixel. The local copy is the one used below, so slanting the
            // outline does not change the spacing.
            FT_Pos advance = slot->advance.x;
            if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
                // One pixel of extra stroke and advance, as the platform's simulated bold.
                if (synthetic_bold_) {
                    FT_Outline_EmboldenXY(&slot->outline, 64, 0);
                    advance += 64;
                }
                if (synthetic_italic_) FT_GlyphSlot_Oblique(slot);
            }
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0 &&
                (slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO ||
                 slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) &&
                slot->bitmap.pitch >= 0) {
                const FT_Bitmap& bm = slot->bitmap;
                // Adding half a pixel before the shift rounds to the nearest: 600 gives 9 and 608,
                // which is 9.5 pixels, gives 10.
                g.advance = static_cast<int>((advance + 32) >> 6);
                g.left = slot->bitmap_left;
                g.top = slot->bitmap_top;
                g.width = static_cast<int>(bm.width);
                g.height = static_cast<int>(bm.rows);
                g.ink.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height),
                             0);
                for (int y = 0; y < g.height; ++y) {
                    const unsigned char* row =
                        bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
                    for (int x = 0; x < g.width; ++x) {
                        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                            // Eight pixels to a byte, leftmost in the highest bit: x = 10 reads
                            // byte 1, shifted right by 5.
                            g.ink[static_cast<std::size_t>(y * g.width + x)] =
                                (row[x / 8] >> (7 - x % 8)) & 1;
                        } else {
                            g.ink[static_cast<std::size_t>(y * g.width + x)] =
                                row[x] >= 128 ? 1 : 0;
                        }
                    }
                }
                return g;
            }
        }
    }
    // No face or no glyph: an outlined box, so that missing text is visible.
    const int w = std::max(2, pixel_size_ / 2), h = std::max(2, metrics_.ascent - 1);
    // At 16 pixels without a face the box is 8 wide and 12 high with an advance of 9. Its top
    // equals its height, so it stands on the baseline.
    g.advance = w + 1;
    g.left = 0;
    g.top = h;
    g.width = w;
    g.height = h;
    g.ink.assign(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                g.ink[static_cast<std::size_t>(y * w + x)] = 1;
        }
    }
    return g;
}

// ---- GlyphCache ----

GlyphCache& GlyphCache::Instance() {
    static GlyphCache cache;
    return cache;
}

GlyphCache::GlyphCache() {
    FcInit();
    FT_Library library = nullptr;
    // If FreeType does not start, library_ stays null, OpenFile finds no face and text is drawn as
    // boxes.
    if (FT_Init_FreeType(&library) == 0) library_ = library;
}

GlyphCache::~GlyphCache() {
    // The order matters: FontFace destructors release their sizes while the FT_Faces are open, and
    // the FT_Faces close before their library does.
    faces_.clear();
    for (auto& [key, face] : files_) {
        if (face) FT_Done_Face(static_cast<FT_Face>(face));
    }
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
    // Gives back what FcInit keeps, which leak checkers would otherwise report.
    FcFini();
}

// Failures are remembered as null too, so a bad file is tried once. The index is in the key
// because one file can hold several faces.
void* GlyphCache::OpenFile(const std::string& file, int index) {
    const std::string key = file + "#" + std::to_string(index);
    auto it = files_.find(key);
    if (it != files_.end()) return it->second;
    FT_Face face = nullptr;
    if (library_ &&
        FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), index, &face) != 0) {
        face = nullptr;
    }
    // Faces with fixed bitmaps alone count as not opened, which sends FindFace on to sans-serif.
    if (face && !FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        face = nullptr;
    }
    if (face) ++opened_faces_;
    files_[key] = face;
    return face;
}

FontFace* GlyphCache::FindFace(const std::string& name, int pixel_size, bool bold, bool italic) {
    // The line break keeps name and size apart: without it, "a1" at size 2 and "a" at size 12
    // would share a key.
    const std::string key =
        ToLowerAscii(name) + "\n" + std::to_string(pixel_size) + (bold ? "b" : "") + (italic ? "i" : "");
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    // by_revision_ points into faces_, so both are emptied together. FontFace pointers handed out
    // earlier are dead after this.
    if (faces_.size() >= kMaxFaces) {
        by_revision_.clear();
        faces_.clear();
    }
    Match match;
    if (name.find('/') != std::string::npos) {
        // A file path names the face directly (tests use it to pin the pixels).
        match.file = name;
        // Fontconfig is not asked about a path, so any requested bold or italic is imitated.
        match.synthetic_bold = bold;
        match.synthetic_italic = italic;
    } else {
        match = MatchFace(name, bold, italic);
    }
    void* face = match.file.empty() ? nullptr : OpenFile(match.file, match.index);
    if (!face) {
        // The new match also replaces the style flags, which described the face that could not be
        // opened.
        match = MatchFace("sans-serif", bold, italic);
        face = match.file.empty() ? nullptr : OpenFile(match.file, match.index);
    }
    auto entry = std::make_unique<FontFace>(face, pixel_size, face && match.synthetic_bold,
                                            face && match.synthetic_italic, face ? match.file : "");
    FontFace* result = entry.get();
    // Stored under the requested name even after a fallback, so the search is not repeated for it.
    faces_[key] = std::move(entry);
    return result;
}

ResolvedFont GlyphCache::Resolve(const Font& font) {
    auto it = by_revision_.find(font.Revision());
    if (it != by_revision_.end()) return it->second;
    ResolvedFont resolved;
    resolved.face =
        FindFace(font.Name(), font.PixelSize(), font.Bold().IsTrue(), font.Italic().IsTrue());
    // Underline and strikethrough are not in the face key: fonts that differ only in these share
    // one FontFace and its glyphs.
    resolved.underline = font.Underline().IsTrue();
    resolved.strikethrough = font.Strikethrough().IsTrue();
    // Past 2048 revisions only this shortcut is dropped; the faces remain and are found again by
    // name.
    if (by_revision_.size() >= 4 * kMaxFaces) by_revision_.clear();
    by_revision_[font.Revision()] = resolved;
    return resolved;
}

} // namespace dadaridoza::platform
