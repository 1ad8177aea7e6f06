// The demo's About button, its tooltips and the drops onto the sample list.
#include "demo_extras.h"

#include <filesystem>

#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/data_object.h"
#include "dadaridoza/platform/drag_drop.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/surface.h"
#include "demo_app.h"

namespace dadaridoza::demo {

using namespace platform;

void DemoButton::Paint() {
    Surface& s = window().surface();
    const float w = static_cast<float>(window().Width()), h = static_cast<float>(window().Height());
    if (w < 2 || h < 2) return;
    s.BackColor(vbButtonFace);
    s.Line(0, 0, w - 1, 0, 0xFFFFFF);
    s.Line(0, 0, 0, h - 1, 0xFFFFFF);
    s.Line(w - 1, 0, w - 1, h, 0x808080);
    s.Line(0, h - 1, w, h - 1, 0x808080);
    s.Font(Font::Create("DejaVu Sans", 8));
    s.ForeColor(0x000000);
    RECT r{0, 0, window().Width(), window().Height()};
    s.DrawText(Caption, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Takes files and text: each file's name, or the text, becomes a new row of the sample list.
struct DemoExtras::DropSink : __daDariDoza {
    daDariDoza* list = nullptr;

    static OleDataObject* Of(const DispatchPtr& data) { return dynamic_cast<OleDataObject*>(data.get()); }

    void OLEDragOver(DataObject& Data, std::int32_t& Effect, std::int16_t&, std::int16_t&, float&,
                     float&, std::int16_t&) override {
        OleDataObject* d = Of(Data);
        Effect = d && (d->GetFormat(vbCFFiles) || d->GetFormat(vbCFText)) ? vbDropEffectCopy
                                                                          : vbDropEffectNone;
    }
    void OLEDragDrop(DataObject& Data, std::int32_t& Effect, std::int16_t&, std::int16_t&, float&,
                     float&) override {
        OleDataObject* d = Of(Data);
        if (!d || !list) return;
        // One column's text: the separator is a character no name holds.
        const auto add = [&](const std::string& text) { list->RowsAdd(-1, "\x01", text); };
        if (d->GetFormat(vbCFFiles)) {
            for (const std::string& name : d->Files().Names())
                add(std::filesystem::path(name).filename().string());
        } else if (d->GetFormat(vbCFText)) {
            add(d->GetData(vbCFText).ToString());
        }
        // The last new row becomes the current one, scrolled into view.
        if (list->RowsCount() > 0) list->RowIndex(list->RowsCount());
        Effect = vbDropEffectCopy;
    }
};

DemoExtras::DemoExtras(DemoApp& app) : app_(app), sink_(std::make_unique<DropSink>()) {}

DemoExtras::~DemoExtras() {
    if (daDariDoza* sample = app_.sampleList())
        if (sample->EventSink() == sink_.get()) sample->SetEventSink(nullptr);
}

void DemoExtras::Wire() {
    Form& form = app_.form();
    // Tools of controls that a load replaced went with their windows; start afresh.
    tips_ = std::make_unique<QI>();
    if (daDariDoza* sample = app_.sampleList()) {
        sink_->list = sample;
        sample->SetEventSink(sink_.get());
        sample->OLEDropMode(vbOLEDropManual);
        tips_->Create(form, *sample, "The sample list. Drop files from the desktop here: each name becomes a row.",
                      6000, 220);
    }
    if (daDariDoza* generated = app_.generatedList())
        tips_->Create(form, *generated, "5000 generated rows: drag the thumbs or click the tracks.", 6000, 220);
    if (auto* button = dynamic_cast<DemoButton*>(form.Control("AboutButton"))) {
        button->OnClick = [this] {
            // The list's own About; a failing showing is reported and the demo goes on.
            if (daDariDoza* list = app_.sampleList()) list->About();
        };
        tips_->Create(form, *button, "About daDariDoza (version, links, help)", 6000, 220);
    }
    if (xpToolTip* t = tips_->ToolTip()) {
        t->DelayTime(TTDT_INITIAL, 400);
        t->Margin(0, 2);
        t->Margin(2, 2);
    }
}

} // namespace dadaridoza::demo
