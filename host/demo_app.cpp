// DemoApp: builds the demo form and wires its controls together.
#include "demo_app.h"

#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza::demo {

using namespace platform;

void RegisterDemoClasses() {
    RegisterControlClass<DemoPanel>(DemoPanel::kProgId);
    RegisterControlClass<TextBox>("VandrelDADariDoza.TextBox");
}

DemoApp::DemoApp(bool manualClock) : host_(manualClock) {
    RegisterDemoClasses();
    form_ = &host_.AddForm("DemoForm", kWidth, kHeight);
    form_->Caption = "daDariDoza demo";
    // Positions in twips, as a form keeps them (15 per pixel).
    form_->AddControl<DemoPanel>("Panel1", 8 * 15, 8 * 15, 260 * 15, 244 * 15);
    form_->AddControl<TextBox>("Text1", 276 * 15, 30 * 15, 136 * 15, 22 * 15);
    Wire();
    if (DemoPanel* p = panel()) {
        if (TextBox* e = editor(); e && p->SelectedRow() >= 0)
            e->Text(p->Rows()[static_cast<std::size_t>(p->SelectedRow())]);
        SetFocus(p->window().Handle());
        p->Paint();
    }
}

DemoPanel* DemoApp::panel() { return dynamic_cast<DemoPanel*>(form_->Control("Panel1")); }
TextBox* DemoApp::editor() { return dynamic_cast<TextBox*>(form_->Control("Text1")); }

void DemoApp::Wire() {
    DemoPanel* p = panel();
    TextBox* e = editor();
    PaintForm();
    if (!p || !e) return;
    e->FontName("DejaVu Sans");
    e->FontSize(9);
    p->OnSelect = [p, e](std::int32_t row) {
        e->Text(row >= 0 ? p->Rows()[static_cast<std::size_t>(row)] : std::string());
    };
    // Enter stores the text in the selected row; nothing else is inserted for it.
    e->OnKeyPress = [p, e](std::int16_t& keyAscii) {
        if (keyAscii != 13) return;
        p->RowText(p->SelectedRow(), e->Text());
        keyAscii = 0;
    };
}

void DemoApp::PaintForm() {
    form_->PaintBackground();
    Surface& s = form_->window().surface();
    s.Font(Font::Create("DejaVu Sans", 8));
    s.ForeColor(RGB(0x40, 0x40, 0x40));
    const char* lines[] = {"Click or use the arrow", "keys and the wheel to", "pick a row; edit it in",
                           "the box, Enter stores it."};
    float y = 64;
    for (const char* line : lines) {
        s.CurrentX(278);
        s.CurrentY(y);
        s.Print(line);
        y += 16;
    }
    s.CurrentX(278);
    s.CurrentY(12);
    s.Print("Selected row:");
}

void DemoApp::LoadForm(const std::string& path) {
    FormFile file = FormFile::Load(path);
    FormFileForm* saved = file.FindForm(form_->Name());
    if (!saved) throw AutomationError(380, path + ": no form named " + form_->Name());
    form_->Load(*saved);
    Wire();
}

void DemoApp::SaveForm(const std::string& path) {
    FormFile file;
    file.forms.push_back(form_->Save());
    file.Save(path);
}

} // namespace dadaridoza::demo
