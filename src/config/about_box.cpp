// The About window VandrelAbout and the four members that show it: the list's About (under
// the library's error handling), the two scroll bars' and QI's (which pass failures on).
#include "config/about_box.h"

#include <unistd.h>

#include <filesystem>

#include "core/procedure.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/application.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/locale.h"
#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/process.h"
#include "dadaridoza/platform/registry.h"
#include "dadaridoza/platform/screen.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/user_control.h"
#include "resources/about_pictures.h"
#include "settings_support.h"

namespace dadaridoza {

using namespace platform;

namespace {

constexpr const char* kWindowFont = "Tahoma";
constexpr float kWindowFontSize = 11.25f;
constexpr const char* kWebTarget = "https://dadaridoza.example.org/";
constexpr const char* kWebCaption = "dadaridoza.example.org";
constexpr const char* kMailAddress = "info@dadaridoza.example.org";

// A place of the design table (twips) in pixels.
WindowRect Place(int left, int top, int width, int height) {
    const int l = TwipsToWholePixels(left), t = TwipsToWholePixels(top);
    return WindowRect{l, t, l + TwipsToWholePixels(width), t + TwipsToWholePixels(height)};
}

[[noreturn]] void ShowingFailed(const char* why) {
    throw AutomationError(err::InvalidProcedureCall, why);
}

} // namespace

// The window: a control of its own with no container, so that the message loop brings it
// its clicks and keys. Failures inside its handlers stay there: they must not end the host.
class VandrelAbout::AboutWindow final : public UserControl {
  public:
    explicit AboutWindow(VandrelAbout& owner) : owner_(owner) {
        window().Visible(false);
        window().CanFocus(true);
        MarkPopup(window());
    }
    void MouseDown(std::int16_t&, std::int16_t&, float& X, float& Y) override {
        pressX_ = static_cast<int>(X);
        pressY_ = static_cast<int>(Y);
    }
    void MouseMove(std::int16_t&, std::int16_t&, float& X, float& Y) override {
        const Element* e = owner_.ElementAt(static_cast<int>(X), static_cast<int>(Y));
        if (e && e->handCursor) {
            MousePointer(vbCustom);
            if (const Element* hand = owner_.Find("imgHand")) MouseIcon(hand->picture);
        } else {
            MousePointer(vbDefault);
        }
    }
    void Click() override {
        Guard([&] { owner_.ClickAt(pressX_, pressY_); });
    }
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override {
        Guard([&] { owner_.Form_KeyDown(KeyCode, Shift); });
    }

  private:
    template <class F> static void Guard(F&& f) {
        try {
            f();
        } catch (...) {
            // The About window leaves a failing click or key as it is.
        }
    }
    VandrelAbout& owner_;
    int pressX_ = 0;
    int pressY_ = 0;
};

VandrelAbout& VandrelAbout::Instance() {
    static VandrelAbout about;
    return about;
}

VandrelAbout::~VandrelAbout() = default;

void VandrelAbout::DestroyRetired() {
    if (retired_ && !retired_->InUseInTree()) retired_.reset();
}

Window* VandrelAbout::window() const { return window_ ? &window_->window() : nullptr; }

const VandrelAbout::Element* VandrelAbout::Find(const std::string& name, int index) const {
    for (const Element& e : elements_)
        if (e.name == name && (index < 0 || e.index == index)) return &e;
    return nullptr;
}

const VandrelAbout::Element* VandrelAbout::ElementAt(int x, int y) const {
    // The topmost first: the later elements lie over the earlier ones.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if (it->visible && it->rect.Contains(x, y)) return &*it;
    return nullptr;
}

void VandrelAbout::Form_Load() {
    elements_.clear();
    const PicturePtr background = resources::AboutBackground();
    auto label = [&](std::string name, WindowRect r, std::string caption, float size, bool bold,
                     bool italic, std::uint32_t colour) {
        Element e;
        e.name = std::move(name);
        e.label = true;
        e.rect = r;
        e.caption = std::move(caption);
        e.fontName = kWindowFont;
        e.fontSize = size;
        e.bold = bold;
        e.italic = italic;
        e.foreColor = colour;
        elements_.push_back(std::move(e));
        return &elements_.back();
    };
    auto picture = [&](std::string name, WindowRect r, PicturePtr pic) {
        Element e;
        e.name = std::move(name);
        e.rect = r;
        e.picture = std::move(pic);
        elements_.push_back(std::move(e));
        return &elements_.back();
    };
    elements_.reserve(12);
    picture("imgBackground", Place(120, 240, 135, 255), nullptr)->visible = false;
    label("lblKomponente", Place(360, 120, 1815, 345), "Komponente", 14.25f, true, true, 0x5E524C);
    picture("imgHelp", Place(5520, 120, 360, 360), resources::AboutHelpIcon());
    picture("imgText1", Place(2400, 840, 3600, 600), resources::AboutTitle());
    label("lblAutor", Place(960, 1680, 1965, 270), "", kWindowFontSize, false, false, 0);
    picture("Image2", Place(600, 2160, 240, 240), resources::AboutWebIcon());
    Element* web = label("lblLink", Place(960, 2160, 3870, 270), kWebCaption, kWindowFontSize, true,
                         false, RGB(0x00, 0x33, 0x99));
    web->index = 0;
    web->target = kWebTarget;
    picture("Image3", Place(600, 2520, 240, 240), resources::AboutMailIcon());
    Element* mail = label("lblLink", Place(960, 2520, 3225, 270), kMailAddress, kWindowFontSize, true,
                          false, RGB(0x00, 0x33, 0x99));
    mail->index = 1;
    mail->target = std::string("mailto:") + kMailAddress;
    label("lblLizenz", Place(960, 3000, 2295, 270), "Lizenzinformationen", kWindowFontSize, true,
          false, 0)->visible = false;
    picture("imgHand", Place(5040, 1800, 480, 480), resources::AboutHandCursor())->visible = false;

    window_ = std::make_unique<AboutWindow>(*this);
    Window& w = window_->window();
    // Design size first; the load gives the window its picture's size.
    w.Move(0, 0, TwipsToWholePixels(7530), TwipsToWholePixels(5145));

    // 1. The hidden picture measures the background.
    Element& img = elements_.front();
    img.picture = background;
    // 2. The window as large as its picture (pixels to twips and back: a window without a
    // frame shows the picture exactly).
    const double widthTwips = img.picture->PixelWidth() * 15.0;
    const double heightTwips = img.picture->PixelHeight() * 15.0;
    // 3. The centre of the screen.
    const ScreenSize screen = GetScreenSize();
    if (screen.Width <= 0 || screen.Height <= 0) ShowingFailed("There is no screen to show the About box on");
    const double left = (screen.Width * 15.0 - widthTwips) / 2;
    const double top = (screen.Height * 15.0 - heightTwips) / 2;
    w.Move(TwipsToWholePixels(left), TwipsToWholePixels(top), TwipsToWholePixels(widthTwips),
           TwipsToWholePixels(heightTwips));
    // 4. Name and version.
    Element& name = *const_cast<Element*>(Find("lblKomponente"));
    name.caption = App()->EXEName() + " v" + std::to_string(LibraryVersionMajor()) + "." +
                   std::to_string(LibraryVersionMinor()) + "." +
                   std::to_string(LibraryVersionRevision());
    // 5. The maker with the years up to now.
    const_cast<Element*>(Find("lblAutor"))->caption =
        "\xC2\xA9 2024-" + std::to_string(SplitDate(Now()).year) + " the daDariDoza developers";
    // 6. The hand over the links, the licence label and the help icon.
    for (Element& e : elements_)
        if (e.name == "lblLink" || e.name == "lblLizenz" || e.name == "imgHelp") e.handCursor = true;
    // Labels grow to their caption (their backgrounds are transparent).
    Surface& s = w.surface();
    for (Element& e : elements_) {
        if (!e.label) continue;
        s.Font(Font::Create(e.fontName, e.fontSize, e.bold, e.italic));
        const int width = static_cast<int>(s.TextWidth(e.caption));
        const int height = static_cast<int>(s.TextHeight(e.caption));
        e.rect.Right = std::max(e.rect.Right, e.rect.Left + width);
        e.rect.Bottom = std::max(e.rect.Bottom, e.rect.Top + height);
    }
    Paint();
}

void VandrelAbout::Paint() {
    Window& w = window_->window();
    Surface& s = w.surface();
    s.Cls();
    const Element& bg = elements_.front();
    s.PaintPicture(*bg.picture, 0, 0);
    for (const Element& e : elements_) {
        if (!e.visible) continue;
        if (e.picture) s.PaintPicture(*e.picture, static_cast<float>(e.rect.Left), static_cast<float>(e.rect.Top));
        if (e.label) {
            s.Font(Font::Create(e.fontName, e.fontSize, e.bold, e.italic));
            s.ForeColor(e.foreColor);
            RECT r{e.rect.Left, e.rect.Top, e.rect.Right, e.rect.Bottom};
            s.DrawText(e.caption, r, DT_SINGLELINE | DT_NOPREFIX);
        }
    }
}

void VandrelAbout::Show(bool modal) {
    DestroyRetired();
    const bool freshLoad = !Loaded();
    if (freshLoad) {
        try {
            Form_Load();
        } catch (...) {
            Unload();
            throw;
        }
        focusBefore_ = GetFocus();
    }
    Window& w = window_->window();
    w.BringToFront();
    w.Visible(true);
    SetFocus(w.Handle());
    if (!modal) return;
    // The rest of the application takes no input now: a capture that a window of it holds
    // (the press that opened the box) would keep the box's own clicks away.
    if (Window* holder = Window::FromHandle(GetCapture()); holder && holder->Root() != &w)
        ReleaseCapture();
    MessageLoop::Instance().RunModal(w, [this] { return !Loaded(); });
    DestroyRetired();
    if (Loaded()) {
        // The loop ended with the window still up: the host waits for no input.
        Unload();
        ShowingFailed("The host runs no modal loop for the About box");
    }
}

void VandrelAbout::Hide() {
    if (window_) window_->window().Visible(false);
}

void VandrelAbout::Unload() {
    if (!window_) return;
    // Out of the field first, so that nothing reaches the window while it goes.
    std::unique_ptr<AboutWindow> gone = std::move(window_);
    if (gone->InUseInTree()) {
        gone->window().Visible(false);
        retired_ = std::move(gone);
    }
    gone.reset();
    if (focusBefore_ && IsWindow(focusBefore_)) SetFocus(focusBefore_);
    focusBefore_ = 0;
}

void VandrelAbout::ClickAt(int x, int y) {
    const Element* e = ElementAt(x, y);
    if (!e) return Form_Click();
    if (e->name == "imgHelp") return imgHelp_Click();
    if (e->name == "imgText1") return imgText1_Click();
    if (e->name == "lblLink") return lblLink_Click(e->index);
}

void VandrelAbout::Form_Click() { Unload(); }

void VandrelAbout::imgText1_Click() { Form_Click(); }

void VandrelAbout::Form_KeyDown(std::int16_t KeyCode, std::int16_t) {
    if (KeyCode == vbKeyF1) imgHelp_Click();
}

std::string VandrelAbout::RegRead(const std::string& path) {
    try {
        // "HKCU\Key\Path\Value": the root, the key, the value's name.
        const std::size_t first = path.find('\\');
        const std::size_t last = path.rfind('\\');
        if (first == std::string::npos || last == first) return {};
        const std::string root = path.substr(0, first);
        if (!EqualsIgnoreCase(root, "HKCU") && !EqualsIgnoreCase(root, "HKEY_CURRENT_USER")) return {};
        const auto key = Registry::Current().OpenReadOnly(HKEY_CURRENT_USER, path.substr(first + 1, last - first - 1));
        if (!key) return {};
        const auto value = key->Query(path.substr(last + 1));
        if (!value) return {};
        if (value->type == RegistryType::Number) return std::to_string(value->number);
        return value->text;
    } catch (...) {
        return {};
    }
}

std::string VandrelAbout::GetHelpPath() {
    std::string folder = RegRead(kApplicationsPathValue);
    // A folder nobody configured holds no program of ours.
    if (folder.empty()) return {};
    if (folder.back() != '/') folder += '/';
    return folder + kHelpFolder + "/";
}

void VandrelAbout::imgHelp_Click() {
    std::string folder = GetHelpPath();
    if (folder.empty()) return;
    // A relative folder is taken from the current one, once: the program that is checked is the
    // one that starts, whatever folder the child changes to.
    std::error_code ec;
    folder = std::filesystem::absolute(folder, ec).string();
    if (ec) return;
    const std::string program = folder + kHelpProgram;
    if (!std::filesystem::is_regular_file(program, ec) || access(program.c_str(), X_OK) != 0) return;
    StartProgram(StartRequest{program, {"/" + App()->EXEName()}, folder, SW_SHOWMAXIMIZED});
}

void VandrelAbout::lblLink_Click(int Index) {
    const Element* link = Find("lblLink", Index);
    if (!link) return;
    OpenWithDesktop(link->target, LibraryFolder(), SW_SHOWNORMAL);
}

// ---- the members that show it ----

void daDariDoza::About() {
    Procedure p{"About", kUserControl, kListModule};
    p.run([&] { p.step(10, [&] { VandrelAbout::Instance().Show(true); }); });
}

} // namespace dadaridoza
