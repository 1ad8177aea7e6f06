// The small helpers of the repaint: the border, the default selection colour of each scheme,
// the header height, the sort arrow and picture sizes in pixels; and ClearListView.
#include "render/render_resources.h"

#include "core/procedure.h"
#include "dadaridoza/platform/errors.h"

namespace dadaridoza {

namespace {

// Draws the list's border and sort arrow, clears its surface, and supplies the selection colour
// and the pixel sizes of header and pictures. The work runs inside a Procedure, which carries the
// method's name and takes the numbered steps. Results start at 0 outside the run, so that is what
// a caller gets when no step sets them. Drawing goes to the surface of the list's window, and
// fetching that surface first runs a repaint that is still pending.
platform::Surface& surfaceOf(daDariDoza& list) { return list.window().surface(); }

} // namespace

void daDariDoza::DrawBorder() {
    Procedure p{"DrawBorder", kUserControl, kListModule};
    p.run([&] {
        platform::OLE_COLOR colour = 0;
        p.step(10, [&] {
            switch (ColorStyle()) {
            case cXPBlue:
            case cXPSilver: colour = 0xB99D7F; break;
            case cXPOlive: colour = 0x7FB9A4; break;
            case cCustom: colour = BorderColor(); break;
            default: colour = 0; break;
            }
        });
        // A failing outline (a bad system colour, say) is not worth a report.
        try {
            // Fetched inside the try, so a failure while getting the surface is dropped too, not
            // only one while drawing.
            platform::Surface& s = surfaceOf(*this);
            // The far corner is one less than the size: on a surface 200 wide, the right edge
            // falls on column 199.
            s.Box(0, 0, s.ScaleWidth() - 1, s.ScaleHeight() - 1, colour);
        } catch (...) {
        }
    });
}

platform::OLE_COLOR daDariDoza::aktValueColor() {
    Procedure p{"aktValueColor", kUserControl, kListModule};
    platform::OLE_COLOR result = 0;
    p.run([&] {
        p.step(10, [&] {
            switch (ColorStyle()) {
            case cXPBlue: result = 0xC56A31; break;
            case cXPSilver: result = 0xBFB4B2; break;
            case cXPOlive: result = 0x70A093; break;
            // Only the custom scheme reads the ValueColor property; the others ignore it, and a
            // style not listed gives 0.
            case cCustom: result = ValueColor(); break;
            default: result = 0; break;
            }
        });
    });
    return result;
}

std::int32_t daDariDoza::ColumnHeight() {
    Procedure p{"ColumnHeight", kUserControl, kListModule};
    std::int32_t result = 0;
    p.run([&] {
        // Hidden headers take no room: the result keeps its initial 0, and no font is needed.
        if (p.test(10, [&] { return HideColumnHeaders().IsTrue(); })) p.leave();
        float heightOfA = 0;
        p.step(20, [&] {
            const auto font = DefaultColumnFont();
            if (!font) platform::RaiseError(platform::err::ObjectNotSet);
            heightOfA = renderResources().HeightOfA(*font);
        });
        p.step(30, [&] {
            // With a letter height of 13 and a text offset of 2, the header is 13 + 2 + 6 = 21
            // pixels high.
            const float sum = heightOfA + static_cast<float>(ColumnTextY()) + 6.0f;
            result = RoundToInt32(sum);
        });
    });
    return result;
}

void daDariDoza::DrawArrow(std::uint8_t direction, float x, float y) {
    Procedure p{"DrawArrow", kUserControl, kListModule};
    p.run([&] {
        // A reference to the shared point array, overwritten by each call, so the points hold only
        // until the next arrow.
        auto& pts = renderResources().arrow;
        p.step(10, [&] {
            switch (direction) {
            case 0:
                // Points down: for x 10 and y 20 the corners are (10, 20), (18, 20) and the tip
                // (14, 24).
                pts[0] = {RoundToInt32(x), RoundToInt32(y)};
                pts[1] = {RoundToInt32(x + 8), RoundToInt32(y)};
                pts[2] = {RoundToInt32(x + 4), RoundToInt32(y + 4)};
                break;
            case 1:
                // Points up: for the same x and y the base lies at 25, from 10 to 18, and the tip
                // is (14, 20).
                pts[0] = {RoundToInt32(x), RoundToInt32(y + 5)};
                pts[1] = {RoundToInt32(x + 8), RoundToInt32(y + 5)};
                pts[2] = {RoundToInt32(x + 4), RoundToInt32(y)};
                break;
            default: pts = {}; break;
            }
        });
        platform::Surface& s = surfaceOf(*this);
        // The fill style and both colours must be set before Polygon, which draws with the
        // surface's current settings.
        p.step(20, [&] { s.FillStyle(platform::vbFSSolid); });
        p.step(30, [&] { s.ForeColor(0x999999); });
        p.step(40, [&] { s.FillColor(0x999999); });
        p.step(50, [&] { s.Polygon(pts); });
        // Puts the fill back to transparent so that shapes drawn later are not filled; the two
        // colours stay at 0x999999.
        p.step(60, [&] { s.FillStyle(platform::vbFSTransparent); });
    });
}

namespace {

// A picture's size along one axis in pixels, rounded; its HiMetric size is whole already.
std::int32_t picturePixels(const char* procedure, const std::shared_ptr<platform::Picture>& picture,
                           std::int32_t (platform::Picture::*himetric)() const noexcept) {
    Procedure p{procedure, kUserControl, kListModule};
    std::int32_t result = 0;
    p.run([&] {
        p.step(10, [&] {
            if (!picture) platform::RaiseError(platform::err::ObjectNotSet);
            // The member pointer picks the axis, so width and height share the null check, the
            // conversion and the rounding.
            result = RoundToInt32(platform::HiMetricToPixels(((*picture).*himetric)()));
        });
    });
    return result;
}

} // namespace

std::int32_t daDariDoza::GetPictureWidth(const std::shared_ptr<platform::Picture>& picture) {
    // Passes its own name along, so the Procedure carries that of the public method and not of the
    // shared helper.
    return picturePixels("GetPictureWidth", picture, &platform::Picture::Width);
}

std::int32_t daDariDoza::GetPictureHeight(const std::shared_ptr<platform::Picture>& picture) {
    return picturePixels("GetPictureHeight", picture, &platform::Picture::Height);
}

void daDariDoza::ClearListView() {
    Procedure p{"ClearListView", kUserControl, kListModule};
    // Clears only the image, not the list's data. A pending repaint runs before Cls, so it cannot
    // draw over the cleared surface afterwards.
    p.run([&] { p.step(10, [&] { surfaceOf(*this).Cls(); }); });
}

} // namespace dadaridoza
