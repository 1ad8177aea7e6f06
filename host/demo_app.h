#pragma once
// DemoApp: the demo's form with two lists: "List1" shows the sample content (its rows can be
// dragged to other places), "List2" a long generated table with more columns than fit, so
// both of its bars can be moved, sorted by a click on a header. The form
// file keeps the lists' settings; their content is made again whenever the form is built or
// loaded. Both front ends (the SDL window and the scripted headless one) drive one DemoApp.

#include <cstdint>
#include <memory>
#include <string>

#include "dadaridoza/platform/container.h"

namespace dadaridoza {
class daDariDoza;
class SqliteDatabase;
} // namespace dadaridoza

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
    // dataFolder: where the demo keeps its database and its sound (empty: the database in
    // memory, the sound in the temporary folder).
    explicit DemoApp(bool manualClock, std::string dataFolder = {});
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
    // "List3", filled from the demo's SQLite database through its Recordset property.
    daDariDoza* databaseList();
    // The demo's sound action: SpEv.PlayMusic of the chime file.
    void PlaySound();

  private:
    void FillLists();
    void PaintForm();

    platform::Container host_;
    platform::Form* form_ = nullptr;
    std::string dataFolder_;
    std::shared_ptr<SqliteDatabase> database_;
    // The About button, the tooltips and the drops (demo_extras.h).
    std::unique_ptr<DemoExtras> extras_;
};

// The demo's data folder: $DADARIDOZA_DEMO_DATA, else $XDG_DATA_HOME/dadaridoza-demo, else
// ~/.local/share/dadaridoza-demo; empty when none of them is known.
std::string DemoDataFolder();

// Registers the demo's control classes with the container's class registry.
void RegisterDemoClasses();

} // namespace dadaridoza::demo
