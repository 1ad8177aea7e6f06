// Redraw: the one repaint of the whole control, and the frame's own steps (the background
// and its picture, the horizontal origin, the mouse pointer, the corner between the bars, the
// design-time sample).
//
// A repaint is divided into zones by what happens to a failing statement: the start and the
// row walk follow the library's error convention; the middle (background picture to the
// header row) and an end not preceded by a row walk raise ListViewError and end the repaint.
// A scroll bar handler that yields sets IsScrolling; a repaint that meets it stops at once
// and leaves the painting to the handler's own repaint.
#include "render/render_resources.h"

#include <string>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza {

namespace {

std::int32_t countOf(bool initialized, std::int32_t upperBound) {
    return initialized ? upperBound + 1 : 0;
}

} // namespace

void daDariDoza::Redraw() {
    NoteEffect(Effect::Redraw);
    Procedure p{"Redraw", kUserControl, kListModule};
    RepaintFrame frame;
    frame.proc = &p;
    bool holding = false; // this repaint set RedrawBusy

    // The middle zone: a failure raises ListViewError and ends the repaint. Returns false
    // when the repaint must end.
    auto frameZone = [&](auto&& body) -> bool {
        try {
            return body();
        } catch (...) {
            try {
                platform::AutomationError failure = CurrentFailure();
                RaiseEvent(&__daDariDoza::ListViewError, std::string("Redraw"), failure.number,
                           failure.description);
            } catch (...) {
                // The host's handler failing changes nothing: the repaint ends either way.
            }
            state_.RedrawBusy = false;
            return false;
        }
    };

    // This repaint paints what a pending request asked for (and reading the surface below
    // must not run that one first); a repaint that returns at once leaves it pending.
    const bool tookPending = pendingRedraw_ && pendingRedraw_->Pending();
    if (tookPending) pendingRedraw_->Cancel();

    p.run([&] {
        platform::Surface& s = window().surface();

        if (p.test(10, [&] { return InDesignMode(); })) {
            PaintDesignSample();
            p.leave();
        }
        if (p.test(20, [&] { return state_.RedrawBusy; })) {
            if (tookPending) pendingRedraw_->Request();
            p.leave();
        }
        p.step(30, [&] {
            state_.RedrawBusy = true;
            holding = true;
        });
        // Setting the background colour clears the surface in it, so the clearing of its own
        // is needed only when that fails.
        p.step(40, [&] {
            s.CurrentX(0);
            s.CurrentY(0);
        });
        p.step(50, [&] {
            try {
                s.BackColor(Enabled().IsTrue() ? BackColor() : BackColorDisabled());
            } catch (...) {
                s.Cls();
                throw;
            }
        });
        p.step(60, [&] { frame.b = BorderVisible().IsTrue() ? 1 : 0; });

        bool rowsToWalk = false;
        const bool goOn = frameZone([&] {
            if (auto picture = BackgroundPicture()) {
                const float bx = s.ScaleWidth() - frame.b - (VS.Visible() ? VS.Width() : 0) -
                                 static_cast<float>(GetPictureWidth(picture));
                const float by = s.ScaleHeight() - frame.b - (HS.Visible() ? HS.Height() : 0) -
                                 static_cast<float>(GetPictureHeight(picture));
                s.PaintPicture(*picture, bx, by);
            }
            const std::int32_t columns =
                state_.ColumnsInitialized ? state_.Columns.UBound() + 1 : 0;
            if (columns == 0) return true;
            if (state_.IsScrolling) {
                state_.RedrawBusy = false;
                return false;
            }
            FindFirstVisibleColumn(frame);
            if (!HideColumnHeaders().IsTrue()) {
                frame.CH = static_cast<float>(ColumnHeight());
                state_.HotColumn = -1;
                const auto font = DefaultColumnFont();
                if (!font) platform::RaiseError(platform::err::ObjectNotSet);
                platform::Font& f = *s.Font();
                f.Bold(font->Bold());
                f.Italic(font->Italic());
                f.Underline(font->Underline());
                f.Strikethrough(font->Strikethrough());
                f.Size(font->Size());
                f.Name(font->Name());
            }
            if (!PaintColumnHeaders(frame)) {
                state_.RedrawBusy = false;
                return false;
            }
            PaintEmptyColumnField(frame);
            ChooseMousePointer();
            // The row phase's first two tests belong to this zone.
            if (state_.IsScrolling) {
                state_.RedrawBusy = false;
                return false;
            }
            rowsToWalk = countOf(state_.RowsInitialized,
                                 state_.RowsInitialized ? state_.Rows.UBound() : -1) > 0;
            return true;
        });
        if (!goOn) p.leave();

        // The end of every repaint: the corner between the bars, the border, the guard let go,
        // one yield. `step` and `test` run each statement by the rule of the zone it ends.
        auto finish = [&](auto&& step, auto&& test) {
            step(70, [&] { PaintBarCorner(); });
            if (test(80, [&] { return BorderVisible().IsTrue(); })) step(90, [&] { DrawBorder(); });
            step(100, [&] { state_.RedrawBusy = false; });
            // A pending repaint's requests have each yielded already.
            if (!redrawWithoutYield_) step(110, [&] { platform::DoEvents(*this); });
        };
        if (rowsToWalk) {
            if (!PaintRows(frame)) {
                state_.RedrawBusy = false;
                p.leave();
            }
            finish([&](int line, auto&& f) { p.step(line, f); },
                   [&](int line, auto&& f) { return p.test(line, f); });
        } else {
            const bool ended = frameZone([&] {
                finish([](int, auto&& f) { f(); }, [](int, auto&& f) { return f(); });
                return true;
            });
            if (!ended) p.leave();
        }
    });
    // A repaint that was left through a reported failure lets go of the guard it took.
    if (holding && p.failed()) state_.RedrawBusy = false;
}

void daDariDoza::FindFirstVisibleColumn(RepaintFrame& frame) {
    if (!HS.Visible()) {
        state_.FirstVisibleColumn = 0;
        state_.ColumnOriginX = frame.b;
        return;
    }
    platform::Surface& s = window().surface();
    float sum = 0;
    state_.FirstVisibleColumn = 0;
    const float v = static_cast<float>(HS.Value());
    const std::int32_t upper = state_.Columns.UBound();
    for (std::int32_t c = 0; c <= upper; ++c) {
        const float w = s.ScaleX(state_.Columns[static_cast<std::size_t>(c)].Width());
        if (sum >= v - w) {
            state_.FirstVisibleColumn = c;
            state_.ColumnOriginX = frame.b + sum - v;
            return;
        }
        sum += w;
    }
}

void daDariDoza::ChooseMousePointer() {
    const bool resizeZone = state_.ResizeColumn != -1 || state_.ColumnResizing;
    if (resizeZone && state_.MouseY <= static_cast<float>(ColumnHeight()) &&
        !HideColumnHeaders().IsTrue() && !FixColumns().IsTrue()) {
        MouseIcon(renderResources().imgResize);
        MousePointer(platform::vbCustom);
    } else {
        MousePointer(platform::vbDefault);
    }
}

void daDariDoza::PaintBarCorner() {
    if (!(HS.Visible() && VS.Visible())) return;
    platform::Surface& s = window().surface();
    s.FilledBox(s.ScaleWidth() - VS.Width() - 1, s.ScaleHeight() - HS.Height() - 1,
                s.ScaleWidth(), s.ScaleHeight(), s.BackColor());
}

void daDariDoza::PaintDesignSample() {
    // Every failing step of the sample is passed over without a report.
    auto quietly = [](auto&& statement) {
        try {
            statement();
        } catch (...) {
        }
    };
    platform::Surface& s = window().surface();
    RenderResources& rr = renderResources();
    quietly([&] { s.Cls(); });
    quietly([&] { s.BackColor(Enabled().IsTrue() ? BackColor() : BackColorDisabled()); });
    // A copy, so that what later repaints set on the surface font never reaches the setting.
    quietly([&] {
        if (auto font = DefaultItemFont()) s.Font(font->Clone());
    });
    quietly([&] { s.ForeColor(DefaultColumnForeColor()); });
    quietly([&] {
        switch (Style()) {
        case cDefault: s.CurrentX(3); break;
        case cCheckBoxes: {
            const auto& box = *rr.img[1];
            s.PaintPicture(box, 3,
                           (s.TextHeight("A") - static_cast<float>(box.PixelHeight())) / 2 + 3);
            s.CurrentX(3.0f + static_cast<float>(rr.img[2]->PixelWidth()) + 3.0f);
            break;
        }
        default: break;
        }
    });
    quietly([&] { s.CurrentY(3); });
    quietly([&] { s.Print(extender().Name()); });
    quietly([&] {
        if (BorderVisible().IsTrue()) DrawBorder();
    });
}

} // namespace dadaridoza
