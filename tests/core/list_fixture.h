#pragma once
// A list control for the list core's tests: default settings, repainting off (the repaint
// requests are still counted), a known default cell font, the error reports recorded.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/column_header_access.h"
#include "dadaridoza/Error.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/window.h"
#include "dadaridoza/platform/recording.h"
#include "support/list_test_access.h"

namespace dadaridoza::testing {

using platform::Variant;
using platform::VBool;

// A host object with a window: records what the list asks of it.
struct EmbeddedObject {
    explicit EmbeddedObject(bool withHwnd = true)
        : object(std::make_shared<platform::MemberTable>()) {
        if (withHwnd)
            object->AddProperty("hwnd",
                                [this](std::span<Variant>) { return Variant(window.Handle()); });
        object->AddMethod("ZOrder", [this](std::span<Variant> args) {
            zorder.push_back(args.empty() ? Variant() : args[0]);
            return Variant();
        });
        // What the painting asks of an object it places in its cell.
        object->AddProperty("Height", [](std::span<Variant>) { return Variant(150.0f); });
        object->AddMethod("Move", [](std::span<Variant>) { return Variant(); });
        object->AddProperty(
            "Visible", [this](std::span<Variant>) { return Variant(window.Visible()); },
            [this](std::span<Variant>, const Variant& v) {
                window.Visible(v.ToBoolean().IsTrue());
            });
    }
    platform::Window window;
    std::shared_ptr<platform::MemberTable> object;
    std::vector<Variant> zorder;
};

class ListTest : public ::testing::Test {
  protected:
    struct Report {
        int number;
        std::string procedure;
    };

    void SetUp() override {
        Error::ResetForTests();
        list.InitProperties();
        State(list).AutoRedraw = platform::VFalse;
        list.DefaultItemFont(platform::Font::Create("DejaVu Sans", 8.25f));
        EffectCallsOf(list) = {};
        reports.clear();
    }
    void TearDown() override { Error::ResetForTests(); }

    void Silent(bool on) { Error::Global().SilentError(VBool(on)); }

    // Columns "c1".."cN" of the default width, then one row per text ("a,b,c").
    void Fill(int columns, const std::vector<std::string>& rows) {
        for (int c = 1; c <= columns; ++c)
            list.ColumnsAdd("c" + std::to_string(c));
        for (const std::string& r : rows)
            list.RowsAdd(-1, ",", r);
    }

    // The count of checked cells of column c (from 1).
    int Checked(int c) {
        return ColumnHeaderAccess::ItemsChecked(
            State(list).Columns[static_cast<std::size_t>(c - 1)]);
    }

    // Every row's cells joined with "," (row 1 first), read through ItemText.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (int r = 1; r <= list.RowsCount(); ++r) {
            const auto& items = State(list).Rows[static_cast<std::size_t>(r - 1)].Items;
            std::string line;
            for (int c = 1; c <= items.Count(); ++c)
                line += (c > 1 ? "," : "") + list.ItemText(r, c);
            out.push_back(line);
        }
        return out;
    }

    // The reports shown so far: error number and procedure, parsed from the report text.
    std::vector<Report> Reports() const {
        std::vector<Report> out;
        for (const auto& call : reports.calls()) {
            const std::string& t = call.prompt;
            Report r{0, {}};
            if (auto at = t.find("Error no.: "); at != std::string::npos)
                r.number = std::atoi(t.c_str() + at + 11);
            if (auto at = t.find("Line/Procedure: "); at != std::string::npos) {
                auto slash = t.find('/', at + 16);
                auto end = t.find("\r\n", slash);
                r.procedure = t.substr(slash + 1, end - slash - 1);
            }
            out.push_back(r);
        }
        return out;
    }
    // The one report expected since the last clear, then clears.
    void ExpectOneReport(int number, const std::string& procedure) {
        const auto got = Reports();
        ASSERT_EQ(got.size(), 1u) << procedure;
        EXPECT_EQ(got[0].number, number) << procedure;
        EXPECT_EQ(got[0].procedure, procedure);
        reports.clear();
    }
    void ExpectNoReport() {
        EXPECT_TRUE(reports.calls().empty()) << reports.calls().front().prompt;
    }

    platform::RecordingMessageBox reports;
    daDariDoza list;
};

} // namespace dadaridoza::testing
