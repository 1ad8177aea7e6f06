// The window tree: handles, z-order, re-parenting, screen rectangles, the window under a
// point, capture bookkeeping, focus notices, properties and the procedure chain.
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/window.h"

using namespace dadaridoza::platform;

namespace {

// Builds small window trees on the stack and checks them both through the Window members and
// through the functions that take a handle. Positions are relative to the parent, so a screen
// position is the sum down the tree. Capture and focus are asked for without naming a tree, so
// they must be cleared when their window dies. In Tree the parents are declared before their
// children, because each child takes its parent's address when built; destruction runs the other
// way, children first.
struct Tree {
    Window root;
    Window left{&root};
    Window right{&root};
    Window inner{&left};
    Tree() {
        root.Move(100, 50, 200, 100);
        left.Move(10, 10, 80, 80);
        right.Move(50, 10, 100, 80); // overlaps left; on top of it
        inner.Move(5, 5, 20, 20);
    }
};

TEST(Window, HandlesAreUniqueAndLookUpTheirWindow) {
    Tree t;
    EXPECT_NE(t.root.Handle(), 0);
    EXPECT_NE(t.left.Handle(), t.right.Handle());
    EXPECT_EQ(Window::FromHandle(t.inner.Handle()), &t.inner);
    // The window dies when the lambda returns, so only a stale number is left; a message to it
    // gives 0.
    const WindowHandle gone = [] { Window w; return w.Handle(); }();
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(SendMessage(gone, WM_USER, 0, 0), 0);
}

TEST(Window, ScreenRectanglesAndWindowUnderAPoint) {
    Tree t;
    WindowRect r;
    ASSERT_TRUE(GetWindowRect(t.inner.Handle(), r));
    EXPECT_EQ(r, (WindowRect{115, 65, 135, 85}));
    EXPECT_EQ(t.inner.ScreenToClient({115, 65}), (WindowPoint{0, 0}));

    struct Case {
        WindowPoint p;
        const Window* expected;
    };
    // On screen left covers x from 110 to 189 and right from 150 to 249, so 155 lies in both and
    // the upper one wins. Right edges are exclusive: root's last column is 299, and 300 is
    // outside.
    const Case cases[] = {{{116, 66}, &t.inner}, {{155, 70}, &t.right}, {{112, 95}, &t.left},
                          {{101, 51}, &t.root},  {{99, 51}, nullptr},   {{300, 51}, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(WindowFromPoint(c.p), c.expected ? c.expected->Handle() : 0) << c.p.X << "," << c.p.Y;

    t.left.BringToFront();
    EXPECT_EQ(WindowFromPoint({155, 70}), t.left.Handle());
    t.left.Enabled(false); // passed over with its children
    EXPECT_EQ(WindowFromPoint({116, 66}), t.root.Handle());
    EXPECT_EQ(WindowFromPoint({155, 70}), t.right.Handle());
    t.left.Enabled(true);
    t.left.Visible(false);
    EXPECT_EQ(WindowFromPoint({116, 66}), t.root.Handle());
}

TEST(Window, ReparentingMovesTheSubtreeAndRefusesCycles) {
    Tree t;
    t.left.SetParent(&t.right);
    EXPECT_EQ(t.root.Children(), (std::vector<Window*>{&t.right}));
    EXPECT_EQ(GetParent(t.inner.Handle()), t.left.Handle());
    EXPECT_EQ(t.inner.ScreenRect().Left, 100 + 50 + 10 + 5);
    // Inner now hangs below right, through left, so this would close a loop; the next call shows
    // that left is still under right.
    EXPECT_THROW(t.right.SetParent(&t.inner), AutomationError);
    EXPECT_EQ(SetParent(t.left.Handle(), t.root.Handle()), t.right.Handle());
    EXPECT_EQ(t.root.Children().back(), &t.left); // re-parented windows go on top
}

TEST(Window, CaptureAndFocusEndWithTheirWindow) {
    Tree t;
    SetCapture(t.inner.Handle());
    t.left.Visible(false); // hiding an ancestor frees the capture
    EXPECT_EQ(GetCapture(), 0);
    t.left.Visible(true);
    {
        Window temp(&t.root);
        SetCapture(temp.Handle());
        SetFocus(temp.Handle());
    }
    // The destructor must give up both, or they would still name a handle that is gone.
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(GetFocus(), 0);
}

TEST(Window, FocusSendsKillThenSetAndRefusesHiddenWindows) {
    Tree t;
    std::vector<std::string> log;
    auto recorder = [&](const char* name) {
        // name is copied because recorder has returned by the time a message arrives, while log is
        // shared by both handlers.
        return [&log, name](MessageId msg, WPARAM, LPARAM, LRESULT&) {
            if (msg == WM_SETFOCUS) log.push_back(std::string(name) + " set");
            if (msg == WM_KILLFOCUS) log.push_back(std::string(name) + " kill");
            return true;
        };
    };
    t.left.SetMessageHandler(recorder("left"));
    t.right.SetMessageHandler(recorder("right"));
    SetFocus(t.left.Handle());
    SetFocus(t.right.Handle());
    t.left.Visible(false);
    // A refused request returns the window that keeps the focus and sends no notices: the log has
    // no entry for it.
    EXPECT_EQ(SetFocus(t.left.Handle()), t.right.Handle()); // refused
    EXPECT_EQ(GetFocus(), t.right.Handle());
    t.right.Enabled(false); // disabling the focus window takes the focus away
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"left set", "left kill", "right set", "right kill"}));
}

TEST(Window, PropertiesByName) {
    Window w;
    EXPECT_EQ(GetProp(w.Handle(), "WheelWnd"), 0);
    EXPECT_TRUE(SetProp(w.Handle(), "WheelWnd", 4711));
    EXPECT_EQ(w.GetProp("WheelWnd"), 4711);
    EXPECT_EQ(RemoveProp(w.Handle(), "WheelWnd"), 4711);
    EXPECT_EQ(w.GetProp("WheelWnd"), 0);
    EXPECT_FALSE(SetProp(0, "x", 1));
}

LRESULT Doubling(WindowHandle h, MessageId msg, WPARAM wp, LPARAM lp) {
    // DefWindowProc runs the window's message handler, so the doubling applies to what that gave:
    // 2 * (20 + 1) = 42.
    return 2 * DefWindowProc(h, msg, wp, lp);
}

TEST(Window, ProcedureChainEndsInTheMessageHandler) {
    Window w;
    // The answer goes out through result; the returned bool tells whether the message was handled.
    w.SetMessageHandler([](MessageId msg, WPARAM wp, LPARAM, LRESULT& result) {
        result = msg == WM_USER ? static_cast<LRESULT>(wp) + 1 : 0;
        return msg == WM_USER;
    });
    EXPECT_EQ(SendMessage(w.Handle(), WM_USER, 20, 0), 21);
    const WindowProc old = SetWindowProc(w.Handle(), &Doubling);
    EXPECT_EQ(SendMessage(w.Handle(), WM_USER, 20, 0), 42);
    EXPECT_EQ(WindowProcFromValue(WindowProcToValue(old)), old); // fits a window property
    SetWindowProc(w.Handle(), old);
    EXPECT_EQ(SendMessage(w.Handle(), WM_USER, 20, 0), 21);
}

TEST(Window, SurfaceFollowsTheSizeAndSizeChangesAreSentAtOnce) {
    Window w;
    std::vector<LPARAM> sizes;
    w.SetMessageHandler([&](MessageId msg, WPARAM, LPARAM lp, LRESULT&) {
        if (msg == WM_SIZE) sizes.push_back(lp);
        return false;
    });
    w.Move(0, 0, 30, 20);
    w.Move(5, 5, 30, 20); // moving without resizing sends nothing
    // One entry for two moves, with the width in the low word and the height in the high one: 20 *
    // 65536 + 30.
    EXPECT_EQ(sizes, (std::vector<LPARAM>{MakeLong(30, 20)}));
    EXPECT_EQ(w.surface().Width(), 30);
    EXPECT_EQ(w.surface().Height(), 20);
    w.Move(0, 0, -4, 20); // negative sizes end at 0
    EXPECT_EQ(w.Width(), 0);
}

TEST(Window, GeometryStaysWithinWhatAWindowHolds) {
    Window w;
    // Position and size are each limited before they are added, so the right edge is twice the
    // limit; INT32_MAX + INT32_MAX would overflow.
    w.Move(INT32_MAX, INT32_MIN, INT32_MAX, 3);
    EXPECT_EQ(w.Rect(), (WindowRect{kMaxWindowCoordinate, -kMaxWindowCoordinate,
                                    2 * kMaxWindowCoordinate, -kMaxWindowCoordinate + 3}));
    // The surface is cut to its own limit, apart from the one for the rectangle.
    EXPECT_EQ(w.surface().Width(), kMaxSurfaceSide);
    EXPECT_EQ(w.surface().Height(), 3);
}

TEST(Window, ALargeChildKeepsOnlyTheSurfaceItsParentCanShow) {
    Window parent;
    parent.Move(0, 0, 6000, 50);
    Window child{&parent};
    Window grandchild{&child};
    Window small{&parent};
    child.Move(1000, 10, 1'000'000, 20);
    grandchild.Move(0, 0, 1'000'000, 10);
    small.Move(200, 40, 300, 30); // no larger than kWholeSurfaceSide: whole, though cut off
    auto size = [](Window& w) { return std::pair{w.surface().Width(), w.surface().Height()}; };
    EXPECT_EQ(size(child), std::pair(6000, 20));
    // The grandchild is bound by what its ancestors can show, 6000, not by the child's million.
    EXPECT_EQ(size(grandchild), std::pair(6000, 10));
    EXPECT_EQ(size(small), std::pair(300, 30));
    child.Move(2000, 10, 1'000'000, 20); // moving inside the parent keeps the surface
    EXPECT_EQ(size(child), std::pair(6000, 20));
    // The surface starts at the child's left edge, so the hidden 3000 count too: 3000 + 6000 =
    // 9000, which ends at the limit.
    child.Move(-3000, 10, 1'000'000, 20); // sticking out on the left: that part, too
    EXPECT_EQ(size(child), std::pair(kMaxSurfaceSide, 20));
    child.Move(0, 10, 1'000'000, 20);
    parent.Move(0, 0, 5000, 50); // follows the parent's size, down the tree
    EXPECT_EQ(size(child), std::pair(5000, 20));
    EXPECT_EQ(size(grandchild), std::pair(5000, 10));
    Window narrow;
    narrow.Move(0, 0, 100, 100);
    // The new parent shows only 100, but a side is not cut below kWholeSurfaceSide.
    child.SetParent(&narrow); // and the new parent's
    EXPECT_EQ(size(child), std::pair(kWholeSurfaceSide, 20));
    child.SetParent(nullptr); // a top-level window: only the limit
    EXPECT_EQ(size(child), std::pair(kMaxSurfaceSide, 20));
}

} // namespace
