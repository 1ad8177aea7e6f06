// Pixel test helpers: checks of surface pixels, and the PNG dump of a failing case.

#include "support/pixels.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "dadaridoza/platform/png_writer.h"

namespace dadaridoza::test {

// Reads pixels back from a surface as OLE colours and builds test checks on them: lists of pixels,
// blocks drawn as text, bounding boxes and colour counts. Except for CountColor, which walks the
// stored pixels, the checks read through ColorAt. When CheckPixels or CheckArt finds a wrong
// pixel, its message carries the path from DumpSurface, which names a PNG in TestOutputDir after
// the running test. SurfaceDumpOnFailure reaches the same dump from its destructor, for checks
// written by hand.
std::shared_ptr<platform::Font> TestFont(float size, bool bold, bool italic) {
    return platform::Font::Create(kTestFontName, size, bold, italic);
}

std::string TestOutputDir() {
#ifdef DADARIDOZA_TEST_OUTPUT
    const std::string dir = DADARIDOZA_TEST_OUTPUT;
#else
    const std::string dir = "test-output";
#endif
    // With an error_code a failure here does not throw, and a folder that already exists is no
    // error, so each dump can call this.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string DumpSurface(const platform::Surface& surface, const std::string& name) {
    std::string test = "unknown";
    // Null when no test is running; the file name then starts with "unknown".
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        test = std::string(info->test_suite_name()) + "." + info->name();
    }
    std::string file = test + "_" + name + ".png";
    for (char& c : file) {
        // Parameterized tests have slashes in their names, which would point into subfolders.
        // "Sizes/Grid.Draws/0" with the name "header" becomes "Sizes_Grid.Draws_0_header.png".
        if (c == '/' || c == ' ') c = '_';
    }
    const std::string path = TestOutputDir() + "/" + file;
    // The guard's destructor calls this too, and an exception leaving a destructor would end the
    // program, so the error becomes part of the returned text.
    try {
        if (surface.Width() > 0 && surface.Height() > 0) platform::WritePng(surface, path);
    } catch (const std::exception& e) {
        return path + " (not written: " + e.what() + ")";
    }
    return path;
}

OLE_COLOR ColorAt(const platform::Surface& surface, int x, int y) {
    // A check that reaches past the edge gets a value to compare instead of reading outside the
    // pixels.
    if (x < 0 || y < 0 || x >= surface.Width() || y >= surface.Height()) return platform::kNoColor;
    return platform::FromPixel(surface.PixelAt(x, y));
}

namespace {
// Digits are not padded: 0x0000FF prints as &HFF.
std::string Hex(OLE_COLOR c) {
    std::ostringstream os;
    os << "&H" << std::hex << std::uppercase << c;
    return os.str();
}
} // namespace

::testing::AssertionResult CheckPixels(const platform::Surface& surface, const std::string& name,
                                       std::initializer_list<ExpectedPixel> pixels) {
    std::ostringstream wrong;
    for (const auto& p : pixels) {
        const OLE_COLOR actual = ColorAt(surface, p.x, p.y);
        if (actual != p.color) {
            wrong << "  (" << p.x << ", " << p.y << "): " << Hex(actual) << ", expected "
                  << Hex(p.color) << "\n";
        }
    }
    // No text collected means that no pixel differed.
    if (wrong.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "wrong pixels in " << name << ":\n"
           << wrong.str() << "surface: " << DumpSurface(surface, name);
}

std::string ArtOf(const platform::Surface& surface, int x, int y, int width, int height,
                  const Legend& legend) {
    std::string out;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const OLE_COLOR c = ColorAt(surface, x + col, y + row);
            char ch = '*';
            // The map is ordered by character, so if '#' and '.' share a colour, '#' is shown.
            for (const auto& [key, color] : legend) {
                if (color == c) {
                    ch = key;
                    break;
                }
            }
            out += ch;
        }
        out += '\n';
    }
    return out;
}

::testing::AssertionResult CheckArt(const platform::Surface& surface, const std::string& name,
                                    int x, int y, const std::vector<std::string>& rows,
                                    const Legend& legend) {
    bool ok = true;
    std::size_t width = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Rows may differ in length. "###" over "#" checks four pixels, while the printout of the
        // actual block is three wide and two high.
        width = std::max(width, rows[row].size());
        for (std::size_t col = 0; col < rows[row].size(); ++col) {
            const char ch = rows[row][col];
            // Skipped before the lookup, so '?' needs no legend entry.
            if (ch == '?') continue;
            const auto it = legend.find(ch);
            if (it == legend.end()) {
                return ::testing::AssertionFailure()
                       << "character '" << ch << "' is not in the legend";
            }
            // The loop goes on after a mismatch, so a character missing from the legend further on
            // is still reported.
            if (ColorAt(surface, x + static_cast<int>(col), y + static_cast<int>(row)) !=
                it->second)
                ok = false;
        }
    }
    if (ok) return ::testing::AssertionSuccess();
    std::string expected;
    for (const auto& r : rows)
        expected += r + "\n";
    return ::testing::AssertionFailure()
           << name << " differs at (" << x << ", " << y << ")\nexpected:\n"
           << expected << "actual:\n"
           << ArtOf(surface, x, y, static_cast<int>(width), static_cast<int>(rows.size()), legend)
           << "surface: " << DumpSurface(surface, name);
}

std::ostream& operator<<(std::ostream& os, const PixelBox& box) {
    return os << "{" << box.left << ", " << box.top << " .. " << box.right << ", " << box.bottom
              << "}";
}

std::optional<PixelBox> InkBounds(const platform::Surface& surface, OLE_COLOR background) {
    return InkBounds(surface, background, platform::RECT{0, 0, surface.Width(), surface.Height()});
}

// The region's right and bottom are exclusive, those of the returned box inclusive: a lone
// differing pixel at (3, 4) gives {3, 4 .. 3, 4}. The region is first cut to the surface; if
// nothing is left, or all of it is background, the result is empty.
std::optional<PixelBox> InkBounds(const platform::Surface& surface, OLE_COLOR background,
                                  const platform::RECT& region) {
    std::optional<PixelBox> box;
    const int l = std::max(region.Left, 0), t = std::max(region.Top, 0);
    const int r = std::min(region.Right, surface.Width()),
              b = std::min(region.Bottom, surface.Height());
    for (int y = t; y < b; ++y) {
        for (int x = l; x < r; ++x) {
            if (ColorAt(surface, x, y) == background) continue;
            if (!box) {
                box = PixelBox{x, y, x, y};
            } else {
                box->left = std::min(box->left, x);
                box->top = std::min(box->top, y);
                box->right = std::max(box->right, x);
                box->bottom = std::max(box->bottom, y);
            }
        }
    }
    return box;
}

std::size_t CountColor(const platform::Surface& surface, OLE_COLOR color) {
    std::size_t n = 0;
    // Stored pixels are converted first, so both sides compare as OLE colours.
    for (const std::uint32_t p : surface.Pixels())
        n += platform::FromPixel(p) == color ? 1 : 0;
    return n;
}

// HasFailure covers the whole current test, so a failure from before the guard was made counts as
// well. The surface is held by reference and drawn as it stands now, so it must outlive the guard.
SurfaceDumpOnFailure::~SurfaceDumpOnFailure() {
    if (::testing::Test::HasFailure()) {
        const std::string path = DumpSurface(surface_, name_);
        std::fprintf(stderr, "surface written to %s\n", path.c_str());
    }
}

} // namespace dadaridoza::test
