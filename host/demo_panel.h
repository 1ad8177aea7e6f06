#pragma once
// DemoPanel: a small control of the demo that proves the whole path (window, surface, mouse,
// keys, wheel, timer, property bag) until the list view takes its place. It shows a title,
// a column of rows with a hover and a selected look, and a blinking marker driven by a timer.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dadaridoza/platform/timer.h"
#include "dadaridoza/platform/user_control.h"

namespace dadaridoza::demo {

class DemoPanel : public platform::UserControl {
public:
    static constexpr const char* kProgId = "VandrelDADariDoza.DemoPanel";
    static constexpr int kRowHeight = 18;
    static constexpr int kTitleHeight = 22;

    DemoPanel();

    const std::string& Caption() const { return caption_; }
    void Caption(std::string caption);
    std::int32_t SelectedRow() const { return selected_; }
    void SelectedRow(std::int32_t row); // -1: none; clamped to the rows
    std::int32_t HotRow() const { return hot_; }
    void Rows(std::vector<std::string> rows);
    const std::vector<std::string>& Rows() const { return rows_; }
    void RowText(std::int32_t row, std::string text);
    bool MarkerOn() const { return markerOn_; }

    void Paint();

    void InitProperties() override;
    void ReadProperties(platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Resize() override { Paint(); }
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void GotFocus() override { Paint(); }
    void LostFocus() override { Paint(); }

    // Called when the selection changes (the demo shows the row in its text box).
    std::function<void(std::int32_t row)> OnSelect;

private:
    std::int32_t RowAt(float y) const;
    static platform::LRESULT WheelProc(platform::WindowHandle, platform::MessageId,
                                       platform::WPARAM, platform::LPARAM);

    std::string caption_ = "daDariDoza demo";
    std::vector<std::string> rows_;
    std::int32_t selected_ = -1;
    std::int32_t hot_ = -1;
    bool markerOn_ = false;
    platform::Timer blink_;
    platform::WindowProc oldProc_ = nullptr;
};

} // namespace dadaridoza::demo
