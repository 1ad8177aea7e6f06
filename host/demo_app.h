#pragma once
// DemoApp: the demo's form with two lists: "List1" shows the sample content, "List2" a long
// generated table with more columns than fit, so both of its bars can be moved. The form
// file keeps the lists' settings; their content is made again whenever the form is built or
// loaded. Both front ends (the SDL window and the scripted headless one) drive one DemoApp.

#include <cstdint>
#include <memory>
#include <string>

#include "dadaridoza/platform/container.h"

namespace dadaridoza {
class daDariDoza;
}

namespace dadaridoza::demo {

class DemoExtras;

class DemoApp {
  public:
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 560;
    static constexpr std::int32_t kGeneratedRows = 5000;
    static constexpr std::int32_t kGeneratedColumns = 10;
    // The About button, at the form's top right (pixels).
    static constexpr int kButtonLeft = 808, kButtonTop = 4, kButtonWidth = 84, kButtonHeight = 20;

    // manualClock: time moves only when a script says so (headless); otherwise it is real.
    explicit DemoApp(bool manualClock);
    ~DemoApp();

    // Replaces the form's controls by those of a form file (fails with its error, and the
    // form keeps what it had); the lists found there get their content again.
    void LoadForm(const std::string& path);
    void SaveForm(const std::string& path);

    platform::Container& host() { return host_; }
    platform::Form& form() { return *form_; }
    // The two lists; nullptr when a loaded form has none of that name.
    daDariDoza* sampleList();
    daDariDoza* generatedList();

  private:
    void FillLists();
    void PaintForm();

    platform::Container host_;
    platform::Form* form_ = nullptr;
    // The About button, the tooltips and the drops (demo_extras.h).
    std::unique_ptr<DemoExtras> extras_;
};

// Registers the demo's control classes with the container's class registry.
void RegisterDemoClasses();

} // namespace dadaridoza::demo
