#pragma once
// A list on a small surface for the painting tests: default settings, known fonts (DejaVu
// Sans, installed with the project), no scroll bars, repaints only when a test asks. A test
// that fails writes the surface as PNG into the build folder (test-output/render/).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include <cstdlib>

#include "dadaridoza/Error.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/png_writer.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/recording.h"
#include "render/render_resources.h"
#include "support/list_test_access.h"

namespace dadaridoza {

// The painting helpers and resources that the tests look at directly.
struct RenderTestAccess {
    static std::int32_t ColumnHeight(daDariDoza& l) { return l.ColumnHeight(); }
    static void DrawArrow(daDariDoza& l, std::uint8_t d, float x, float y) { l.DrawArrow(d, x, y); }
    static platform::OLE_COLOR aktValueColor(daDariDoza& l) { return l.aktValueColor(); }
    static std::int32_t GetPictureWidth(daDariDoza& l, const PicturePtr& p) {
        return l.GetPictureWidth(p);
    }
    static PicturePtr CheckBox(daDariDoza& l, bool checked, bool disabled) {
        auto& rr = l.renderResources();
        return (disabled ? rr.imgd : rr.img)[checked ? 2 : 1];
    }
    static PicturePtr Slice(daDariDoza& l, int i) { return l.renderResources().imgCol[i]; }
    static PicturePtr ResizePointer(daDariDoza& l) { return l.renderResources().imgResize; }
    static void AllowItemMoving(daDariDoza& l, platform::VBool v) { l.AllowItemMoving(v); }
};

} // namespace dadaridoza

namespace dadaridoza::testing {

using Access = RenderTestAccess;
using platform::OLE_COLOR;
using platform::Variant;
using platform::VBool;

// An embedded cell object: a child window of the list reached by late binding, recording
// what the painting asked of it.
class FakeCellObject : public platform::MemberTable {
public:
    explicit FakeCellObject(platform::Window& parent, float heightTwips = 150)
        : window(&parent), height(heightTwips) {
        AddProperty("hwnd", [this](auto) { return Variant(window.Handle()); });
        AddProperty("Visible", [this](auto) { return Variant(visible); },
                    [this](auto, const Variant& v) {
                        visible = v.ToBoolean().IsTrue();
                        ++visibleWrites;
                    });
        AddProperty("Height", [this](auto) { return Variant(height); });
        AddMethod("Move", [this](std::span<Variant> a) {
            left = a[0].ToSingle();
            top = a[1].ToSingle();
            width = a[2].ToSingle();
            ++moves;
            return Variant();
        });
        AddMethod("ZOrder", [](auto) { return Variant(); });
    }
    platform::Window window;
    float height;
    bool visible = true;
    int visibleWrites = 0, moves = 0;
    float left = 0, top = 0, width = 0;
};

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 80;

    void SetUp() override {
        Error::ResetForTests();
        list.InitProperties();
        State(list).AutoRedraw = platform::VFalse;
        list.DefaultItemFont(platform::Font::Create("DejaVu Sans", 8.25f));
        list.DefaultColumnFont(platform::Font::Create("DejaVu Sans", 8.25f));
        list.VS.Visible(false);
        list.HS.Visible(false);
        list.window().Move(0, 0, kWidth, kHeight);
        State(list).MouseIn = false;
        State(list).HotColumn = State(list).PressedColumn = State(list).ResizeColumn = -1;
        State(list).SortColumn = State(list).DropTargetRow = State(list).EditRow = -1;
    }

    void TearDown() override {
        if (HasFailure()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            const std::filesystem::path dir =
                std::filesystem::path(DADARIDOZA_TEST_OUTPUT) / "render";
            std::filesystem::create_directories(dir);
            platform::WritePng(surface(), (dir / (std::string(info->test_suite_name()) + "." +
                                                  info->name() + ".png"))
                                              .string());
        }
        Error::ResetForTests();
    }

    platform::Surface& surface() { return list.window().surface(); }
    OLE_COLOR At(int x, int y) { return surface().Point(static_cast<float>(x), static_cast<float>(y)); }

    // Columns of the given widths in pixels, then one row per text ("a,b,c").
    void Columns(std::initializer_list<int> widthsPx) {
        int i = 1;
        for (int w : widthsPx)
            list.ColumnsAdd("C" + std::to_string(i++), nullptr, nullptr, nullptr, cColumnLeft,
                            static_cast<float>(w * 15));
    }
    void Rows(std::initializer_list<const char*> texts) {
        for (const char* t : texts) list.RowsAdd(-1, ",", t);
    }

    void Silent(bool on) { Error::Global().SilentError(VBool(on)); }

    // The error numbers reported so far (then cleared).
    std::vector<int> TakeReports() {
        std::vector<int> out;
        for (const auto& call : reports.calls()) {
            const std::string& t = call.prompt;
            if (auto at = t.find("Error no.: "); at != std::string::npos)
                out.push_back(std::atoi(t.c_str() + at + 11));
        }
        reports.clear();
        return out;
    }

    // The first row's top: the header height while the headers are shown.
    float FirstRowTop() { return State(list).Rows[0].Top; }

    // Whether the block at (x, y) shows the picture pixel for pixel.
    bool ShowsPicture(const platform::Picture& pic, int x, int y) {
        for (int py = 0; py < pic.PixelHeight(); ++py)
            for (int px = 0; px < pic.PixelWidth(); ++px)
                if (At(x + px, y + py) != platform::FromPixel(pic.PixelAt(px, py))) return false;
        return true;
    }

    platform::RecordingMessageBox reports;
    daDariDoza list;
};

} // namespace dadaridoza::testing
