// DemoApp: builds the demo form, fills its lists and keeps it in a form file.
#include "demo_app.h"

#include <cstdlib>
#include <memory>

#include "dadaridoza/SpEv.h"
#include "dadaridoza/SqliteRecordset.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/property_bag.h"
#include "dadaridoza/platform/surface.h"
#include "demo_database.h"
#include "demo_sound.h"
#include "demo_extras.h"
#include "sample_list.h"

namespace dadaridoza::demo {

using namespace platform;

namespace {

// Where things sit on the form, in pixels.
constexpr int kMargin = 8;
constexpr int kSampleTop = 28, kSampleWidth = 484, kSampleHeight = 196;
constexpr int kGeneratedTop = 258;
// The left edge is 8 + 484 + 16 = 508. The right edge, 508 + 384 = 892, keeps the margin of 8 in a
// form 900 wide, and the bottom, 148 + 76 = 224, is level with the sample list's.
constexpr int kDatabaseLeft = 508, kDatabaseTop = 148, kDatabaseWidth = 384, kDatabaseHeight = 76;
constexpr int kTwips = 15;

void PrintAt(Surface& s, float x, float y, const char* text) {
    s.CurrentX(x);
    s.CurrentY(y);
    s.Print(text);
}

} // namespace

void RegisterDemoClasses() {
    daDariDoza::RegisterControlClass();
    RegisterControlClass<DemoButton>(DemoButton::kProgId);
}

// The form and its controls must exist before FillLists and the extras run, since both find the
// lists by name through form_.
DemoApp::DemoApp(bool manualClock, std::string dataFolder)
    : host_(manualClock), dataFolder_(std::move(dataFolder)) {
    RegisterDemoClasses();
    form_ = &host_.AddForm("DemoForm", kWidth, kHeight);
    form_->Caption = "daDariDoza demo";
    PaintForm();
    // Positions in twips, as a form keeps them. Row moving is a design-time setting only, so
    // the sample list comes from a bag that has it on (the other keys at their defaults).
    PropertyBag sampleBag;
    sampleBag.WriteProperty("AllowItemMoving", Variant(true), Variant(false));
    auto& sample = static_cast<daDariDoza&>(form_->AddControl(
        std::make_unique<daDariDoza>(), "List1", kMargin * kTwips, kSampleTop * kTwips,
        kSampleWidth * kTwips, kSampleHeight * kTwips, &sampleBag));
    // Spans the form between its margins: (900 - 16) * 15 = 13260 twips wide and (560 - 258 - 8) *
    // 15 = 4410 twips high.
    auto& generated = form_->AddControl<daDariDoza>(
        "List2", kMargin * kTwips, kGeneratedTop * kTwips, (kWidth - 2 * kMargin) * kTwips,
        (kHeight - kGeneratedTop - kMargin) * kTwips);
    auto& database = form_->AddControl<daDariDoza>("List3", kDatabaseLeft * kTwips,
                                                   kDatabaseTop * kTwips, kDatabaseWidth * kTwips,
                                                   kDatabaseHeight * kTwips);
    form_->AddControl<DemoButton>("AboutButton", kButtonLeft * kTwips, kButtonTop * kTwips,
                                  kButtonWidth * kTwips, kButtonHeight * kTwips);
    ApplySampleLook(sample);
    ApplyGeneratedLook(generated);
    ApplyDatabaseLook(database);
    FillLists();
    // The long list starts with the keyboard, so its arrow keys work at once.
    platform::SetFocus(generated.window().Handle());
    extras_ = std::make_unique<DemoExtras>(*this);
    extras_->Wire();
    // Building the form is not a change the user made.
    form_->ClearPropertyChanges();
}

// Members go in reverse order of declaration, so extras_ is destroyed first, while the form in
// which its destructor looks up the sample list still exists. Defined here because the header only
// declares DemoExtras, and unique_ptr needs the complete type to delete it.
DemoApp::~DemoApp() = default;

// Looked up on each call and not kept, as LoadForm can replace the controls. The cast also gives
// nullptr for a control of another class under that name.
daDariDoza* DemoApp::sampleList() {
    return dynamic_cast<daDariDoza*>(form_->Control("List1"));
}
daDariDoza* DemoApp::generatedList() {
    return dynamic_cast<daDariDoza*>(form_->Control("List2"));
}
daDariDoza* DemoApp::databaseList() {
    return dynamic_cast<daDariDoza*>(form_->Control("List3"));
}


void DemoApp::PlaySound() {
    SpEv::Global().PlayMusic(DemoChimePath(dataFolder_));
}

std::string DemoDataFolder() {
    // A variable that is set but empty counts as not set, so the next one is tried.
    if (const char* dir = std::getenv("DADARIDOZA_DEMO_DATA"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/dadaridoza-demo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/dadaridoza-demo";
    return {};
}

void DemoApp::FillLists() {
    if (daDariDoza* list = sampleList()) FillSampleList(*list);
    if (daDariDoza* list = generatedList())
        FillGeneratedList(*list, kGeneratedRows, kGeneratedColumns);
    if (daDariDoza* list = databaseList()) {
        // Opened once and reused by later loads; a database in memory lasts only as long as its
        // connection.
        if (!database_) database_ = OpenDemoDatabase(dataFolder_);
        FillDatabaseList(*list, database_);
    }
}

void DemoApp::PaintForm() {
    form_->PaintBackground();
    Surface& s = form_->window().surface();
    s.Font(Font::Create("DejaVu Sans", 9, true));
    s.ForeColor(RGB(0x20, 0x20, 0x20));
    PrintAt(s, kMargin, 8, "Sample list");
    // Fixed text: it has to change together with kGeneratedRows and kGeneratedColumns.
    PrintAt(s, kMargin, kGeneratedTop - 20, "5000 rows x 10 columns");
    s.Font(Font::Create("DejaVu Sans", 8));
    s.ForeColor(RGB(0x40, 0x40, 0x40));
    // Above the database list.
    const char* lines[] = {"Click, Ctrl- or Shift-click rows, tick a box; click a",
                           "cell again (or double-click) to edit it. Drag rows to",
                           "move them; drop files on it to add rows.",
                           "Below: click a header to sort, drag a header's right",
                           "edge to resize; thumbs, arrows, tracks and the wheel",
                           "scroll it, Up and Down move its current row.",
                           "Rest the pointer on a list for its tip."};
    // Seven lines, 14 pixels apart, start at 30, so the last one is at 114, clear of the label at
    // 131.
    float y = kSampleTop + 2;
    for (const char* line : lines) {
        PrintAt(s, kMargin + kSampleWidth + 16, y, line);
        y += 14;
    }
    // The two hex escapes are the UTF-8 bytes of a middle dot. The space after them ends the
    // second escape, which would otherwise take in the F of F2 as a hex digit.
    PrintAt(s, kDatabaseLeft, kDatabaseTop - 17,
            "From SQLite (Recordset) \xC2\xB7 F2 plays a sound (SpEv.PlayMusic)");
}

// The file is read and the form found in it before anything on screen changes. After the load, the
// labels, the rows and the wiring are made again, and the change marks are cleared last so that
// none of these steps counts as a user's edit.
void DemoApp::LoadForm(const std::string& path) {
    FormFile file = FormFile::Load(path);
    FormFileForm* saved = file.FindForm(form_->Name());
    if (!saved) throw AutomationError(380, path + ": no form named " + form_->Name());
    form_->Load(*saved);
    PaintForm();
    FillLists();
    extras_->Wire();
    form_->ClearPropertyChanges();
}

void DemoApp::SaveForm(const std::string& path) {
    FormFile file;
    file.forms.push_back(form_->Save());
    file.Save(path);
}

} // namespace dadaridoza::demo
