#pragma once
// DemoApp: the demo's form: the demo control, a text box that edits the selected row, and
// the form file it can be loaded from and saved to. Both front ends (the SDL window and the
// scripted headless one) drive the same DemoApp.

#include <memory>
#include <string>

#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/textbox.h"
#include "demo_panel.h"

namespace dadaridoza::demo {

class DemoApp {
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 260;

    // manualClock: time moves only when a script says so (headless); otherwise it is real.
    explicit DemoApp(bool manualClock);

    // Replaces the form's controls by those of a form file (fails with its error).
    void LoadForm(const std::string& path);
    void SaveForm(const std::string& path);

    platform::Container& host() { return host_; }
    platform::Form& form() { return *form_; }
    DemoPanel* panel();
    platform::TextBox* editor();

private:
    void Wire();
    void PaintForm();

    platform::Container host_;
    platform::Form* form_ = nullptr;
};

// Registers the demo's control classes with the container's class registry.
void RegisterDemoClasses();

} // namespace dadaridoza::demo
