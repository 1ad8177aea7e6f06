#pragma once
// What the demo adds around its lists: a button that opens the About box, tooltips on the
// lists and the button, and file or text drops onto the sample list (each dropped file's name
// becomes a row). Wired again whenever the form's controls are made anew.

#include <functional>
#include <memory>
#include <string>

#include "dadaridoza/QI.h"
#include "dadaridoza/platform/user_control.h"

namespace dadaridoza::demo {

class DemoApp;

// A push button painted by the demo: its caption centred in a raised frame.
class DemoButton : public platform::UserControl {
  public:
    static constexpr const char* kProgId = "DaDariDozaDemo.Button";
    std::string Caption = "About...";
    std::function<void()> OnClick;

    void Resize() override { Paint(); }
    void Show() override { Paint(); }
    void Click() override {
        if (OnClick) OnClick();
    }
    void Paint();
};

class DemoExtras {
  public:
    explicit DemoExtras(DemoApp& app);
    ~DemoExtras();
    // Connects the button, the drop sink and the tooltips to the form's current controls.
    void Wire();

  private:
    struct DropSink;
    DemoApp& app_;
    std::unique_ptr<DropSink> sink_;
    std::unique_ptr<QI> tips_;
};

} // namespace dadaridoza::demo
