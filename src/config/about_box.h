#pragma once
// VandrelAbout: the library's About window. One instance for the library; each showing loads
// the window afresh (its size from the background picture, centred on the screen, the name and
// version line, the current years) and a close click unloads it. Its help icon (and F1) starts
// the help program when one is configured and installed; its two links open through the
// desktop's opener.
//
// Its procedures have no error handling of their own: a showing that fails (no screen, a host
// that runs no modal loop) unloads the window and throws AutomationError to the caller.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/window.h"

namespace dadaridoza {

class VandrelAbout {
  public:
    // One element of the window: a label or a picture, at its place in pixels.
    struct Element {
        std::string name;
        int index = -1; // the link labels: 0 and 1
        bool label = false;
        platform::WindowRect rect;
        bool visible = true;
        bool handCursor = false;
        std::string caption;
        std::string target; // links
        platform::PicturePtr picture;
        std::string fontName;
        float fontSize = 0;
        bool bold = false;
        bool italic = false;
        std::uint32_t foreColor = 0;
    };

    static VandrelAbout& Instance();
    ~VandrelAbout();

    // The design caption of the window.
    static constexpr const char* kCaption = "VandrelXP About";
    // The help program in its folder, and the registry value that names the folder above it.
    static constexpr const char* kHelpFolder = "VandrelXPHelp";
    static constexpr const char* kHelpProgram = "VandrelXPHelp";
    static constexpr const char* kApplicationsPathValue = "HKCU\\SOFTWARE\\VandrelXP\\ApplicationsPath";

    bool Loaded() const noexcept { return window_ != nullptr; }
    // Loads when not loaded and shows; modal: returns once the window was closed.
    void Show(bool modal);
    void Hide();
    void Unload();

    // While loaded.
    platform::Window* window() const;
    const std::vector<Element>& Elements() const noexcept { return elements_; }
    const Element* Find(const std::string& name, int index = -1) const;
    std::string Caption() const { return kCaption; }

    // The folder of the help program ("" when none is configured) and the registry read.
    static std::string GetHelpPath();
    static std::string RegRead(const std::string& path);

  private:
    class AboutWindow;
    friend class AboutWindow;
    VandrelAbout() = default;

    void Form_Load();
    void Form_Click();
    void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift);
    void imgHelp_Click();
    void imgText1_Click();
    void lblLink_Click(int Index);
    // A click at a point of the window: the element there, or the background.
    void ClickAt(int x, int y);
    const Element* ElementAt(int x, int y) const;
    void Paint();

    std::unique_ptr<AboutWindow> window_;
    // A window unloaded from inside one of its own handlers: hidden at once, destroyed once
    // the message that ran the handler has returned.
    std::unique_ptr<AboutWindow> retired_;
    void DestroyRetired();
    std::vector<Element> elements_;
    platform::WindowHandle focusBefore_ = 0;
};

} // namespace dadaridoza
