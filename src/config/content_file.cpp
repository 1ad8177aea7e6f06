// The content file: ContentSave writes the cells (texts, and on request their properties and
// pictures) into a file of the host's choosing, ContentInput reads such a file back into the
// list's rows. Saving builds the whole file in memory and hands it to the platform's
// replacing writer; loading reads the whole file, checks every record of it, builds the new
// rows aside and puts them in the list's place only when all of it was read, so a bad file,
// a picture past the load's budget or a failed allocation leaves the list as it was.
//
// Both work on the cells directly rather than through the Item... properties: the result is
// the same, with no per-cell procedure, index conversion or repaint request, and cells that
// share a style keep sharing it.
#include <new>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "config/content_file_format.h"
#include "config/list_view_helpers.h"
#include "config/settings_support.h"
#include "core/embedded_objects.h"
#include "core/list_core_internal.h"
#include "core/procedure.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/codepage.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/files.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/system_info.h"

namespace dadaridoza {

using platform::Variant;
using platform::VBool;

namespace {


bool IsAscii(std::string_view s) noexcept {
    for (const char ch : s)
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    return true;
}

// Texts in the file are in the ANSI code page; most are plain ASCII, which needs no
// conversion either way.
std::string_view ToAnsi(std::string_view utf8, std::string& scratch) {
    if (IsAscii(utf8)) return utf8;
    scratch = platform::Utf8ToCp1252(utf8);
    return scratch;
}

std::string_view FromAnsi(std::string_view ansi, std::string& scratch) {
    if (IsAscii(ansi)) return ansi;
    scratch = platform::Cp1252ToUtf8(ansi);
    return scratch;
}

// The byte of an alignment; a value that does not fit cannot be stored.
std::uint8_t AlignmentByte(cItemAlign value) {
    const auto v = static_cast<std::int32_t>(value);
    if (v < 0 || v > 255) platform::RaiseError(platform::err::Overflow);
    return static_cast<std::uint8_t>(v);
}

// AutoRedraw and AutoCheckScroll are off while the rows are refilled and get their values
// back on every way out, a failure included. Set directly: no setter runs.
class SwitchesOff {
  public:
    explicit SwitchesOff(ListViewState& s)
        : s_(s), autoRedraw_(s.AutoRedraw), autoCheckScroll_(s.AutoCheckScroll) {
        s.AutoRedraw = platform::VFalse;
        s.AutoCheckScroll = platform::VFalse;
    }
    SwitchesOff(const SwitchesOff&) = delete;
    SwitchesOff& operator=(const SwitchesOff&) = delete;
    ~SwitchesOff() { Restore(); }
    void Restore() noexcept {
        s_.AutoRedraw = autoRedraw_;
        s_.AutoCheckScroll = autoCheckScroll_;
    }

  private:
    ListViewState& s_;
    VBool autoRedraw_;
    VBool autoCheckScroll_;
};

// Every new row gets a cell for each of the list's columns, whatever the file holds for it:
// a file of one column (or none) asks for R x the list's columns cells with a few bytes a
// row. So the rows and all their cells are charged to the load's budget, and refused before
// anything is built when the process cannot get their memory: a request beyond it fails at
// once instead of being granted on paper and failing midway.
void EnsureRowsFit(std::int64_t rows, std::int32_t columns) {
    const std::uint64_t perRow =
        sizeof(ListViewRow) + static_cast<std::uint64_t>(columns) * sizeof(ListViewItem);
    const std::uint64_t need = static_cast<std::uint64_t>(rows) * perRow;
    platform::LoadBudgetScope::Charge(need);
    // Asking the system costs more than a small request is worth.
    constexpr std::uint64_t kSmallRequest = std::uint64_t{16} << 20;
    if (need <= kSmallRequest) return;
    const std::optional<std::uint64_t> obtainable = platform::ObtainableMemoryBytes();
    if (obtainable && need > *obtainable) throw std::bad_alloc();
}

// Picture bytes as GetStringPicture takes them.
PicturePtr PictureFromString(std::string_view bytes) {
    if (bytes.empty()) platform::RaiseError(platform::kErrInvalidPicture);
    return platform::LoadPictureFromBytes(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// A cell's picture in a load: bytes that are no picture are reported under GetStringPicture
// and give none, as that function does; a picture past the load's budget, or beyond memory,
// fails the whole load.
PicturePtr CellPicture(std::string_view bytes) {
    platform::AutomationError failure;
    try {
        return PictureFromString(bytes);
    } catch (const platform::AutomationError& e) {
        if (e.number == platform::err::OutOfMemory) throw;
        failure = e;
    }
    Procedure p{"GetStringPicture", kUserControl, kListModule};
    p.run([&] { p.step(10, [&] { throw failure; }); });
    return nullptr;
}

// Styles met while reading cell properties: cells with equal properties share one.
class StyleCache {
  public:
    CellStyleRef Get(const CellStyleFields& fields) {
        for (std::size_t i = 0; i < styles_.size(); ++i) {
            const std::size_t at = (last_ + styles_.size() - i) % styles_.size();
            if (static_cast<const CellStyleFields&>(*styles_[at]) == fields) {
                last_ = at;
                return styles_[at];
            }
        }
        CellStyleRef made = CellStyleRef::Make(fields);
        if (styles_.size() < kKept) {
            styles_.push_back(made);
            last_ = styles_.size() - 1;
        } else {
            last_ = (last_ + 1) % kKept;
            styles_[last_] = made;
        }
        return made;
    }

  private:
    static constexpr std::size_t kKept = 16;
    std::vector<CellStyleRef> styles_;
    std::size_t last_ = 0;
};

} // namespace

std::int16_t daDariDoza::SaveVersion() {
    Procedure p{"SaveVersion", kUserControl, kListModule};
    std::int16_t result = 0;
    p.run([&] { p.step(10, [&] { result = content::kVersion; }); });
    return result;
}

std::string daDariDoza::GetPictureString(const PicturePtr& picture, std::int32_t& count) {
    Procedure p{"GetPictureString", kUserControl, kListModule};
    std::string result;
    count = 0;
    p.run([&] {
        p.step(10, [&] {
            if (!picture) platform::RaiseError(platform::err::ObjectNotSet);
            const std::vector<std::uint8_t> bytes = platform::SavePictureToBytes(*picture);
            result.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            count = static_cast<std::int32_t>(result.size());
        });
    });
    return result;
}

PicturePtr daDariDoza::GetStringPicture(std::string_view bytes) {
    Procedure p{"GetStringPicture", kUserControl, kListModule};
    PicturePtr result;
    p.run([&] {
        p.step(10, [&] {
            result = PictureFromString(bytes);
        });
    });
    return result;
}

void daDariDoza::TextSave(const std::string& filename, std::string_view text) {
    Procedure p{"TextSave", kUserControl, kListModule};
    p.run([&] { p.step(10, [&] { platform::WriteFileReplacing(filename, platform::Utf8ToCp1252(text)); }); });
}

VBool daDariDoza::ContentSave(const std::string& sFilename, VBool bSaveItemProperties) {
    Procedure p{"ContentSave", kUserControl, kListModule};
    VBool result = platform::VFalse;
    p.run([&] {
        const bool properties = bSaveItemProperties.IsTrue();
        std::string image;
        // The file is built whole in memory; a failure anywhere (a tag without a text form,
        // an alignment that does not fit its byte) writes nothing.
        if (!p.step(10, [&] {
                content::Header header;
                header.version = SaveVersion();
                header.rows = RowsCount();
                header.columns = ColumnsCount();
                header.properties = properties;
                std::int64_t expected = static_cast<std::int64_t>(header.Records()) *
                                        static_cast<std::int64_t>(content::kSmallestRecord);
                image.reserve(content::kHeaderSize + static_cast<std::size_t>(expected));
                content::ContentWriter out(image);
                out.Header(header);
                if (header.Records() == 0) return;

                std::string scratch;
                // Cells often share their pictures: the bytes of each are made once.
                std::unordered_map<const platform::Picture*, std::string> pictureBytes;
                auto picture = [&](const PicturePtr& pic) {
                    if (!pic) {
                        out.Byte(0);
                        return;
                    }
                    auto found = pictureBytes.find(pic.get());
                    if (found == pictureBytes.end()) {
                        std::int32_t count = 0;
                        found = pictureBytes.emplace(pic.get(), GetPictureString(pic, count)).first;
                    }
                    out.Byte(1);
                    out.Text(found->second);
                };
                for (std::int32_t c = 0; c < header.columns; ++c) {
                    for (std::int32_t r = 0; r < header.rows; ++r) {
                        ListViewRow& row = state_.Rows.at(r);
                        if (static_cast<std::size_t>(c) >= row.Items.size())
                            platform::RaiseError(platform::err::SubscriptOutOfRange);
                        const ListViewItem& cell = row.Items[static_cast<std::size_t>(c)];
                        out.Text(ToAnsi(cell.TextView(), scratch));
                        if (!properties) continue;
                        const CellStyleFields& st = cell.Style();
                        out.Boolean(cell.Enabled().IsTrue());
                        out.Boolean(st.FontBold.IsTrue());
                        out.Boolean(st.FontItalic.IsTrue());
                        out.Boolean(st.FontUnderline.IsTrue());
                        out.Boolean(st.FontStrikethrough.IsTrue());
                        out.Float32(st.FontSize);
                        out.Text(ToAnsi(st.FontName, scratch));
                        out.Boolean(st.AllowEdit.IsTrue());
                        out.Byte(AlignmentByte(st.Alignment));
                        out.Text(ToAnsi(cell.HasExtras() ? cell.Tag().ToString() : std::string(),
                                        scratch));
                        // Plain colours are their bits; the three that may hold "def" go
                        // through the colour word.
                        out.Int32(static_cast<std::int32_t>(st.ForeColor));
                        out.Int32(basListView::ColorWord(st.ForeColorSelect));
                        out.Int32(static_cast<std::int32_t>(st.ForeColorDis));
                        out.Int32(basListView::ColorWord(st.BackColor));
                        out.Int32(basListView::ColorWord(st.BackColorSelect));
                        out.Int32(static_cast<std::int32_t>(st.BackColorDis));
                        out.Byte(AlignmentByte(st.IconAlignment));
                        picture(cell.Icon());
                        picture(cell.IconSelected());
                    }
                }
            }))
            p.leave();
        if (!p.step(20, [&] { platform::WriteFileReplacing(sFilename, image); })) p.leave();
        result = platform::VTrue;
    });
    return result;
}

VBool daDariDoza::ContentInput(const std::string& sFilename, VBool bReadItemPropertiesIfExists) {
    Procedure p{"ContentInput", kUserControl, kListModule};
    VBool result = platform::VFalse;
    p.run([&] {
        // A name that finds nothing changes nothing and reports nothing.
        bool exists = false;
        p.step(10, [&] { exists = basListView::FileExists(Variant(sFilename)).IsTrue(); });
        if (!exists) p.leave();

        SwitchesOff switches(state_);
        // The file is one load: its pictures and the rows it asks for share one budget.
        const platform::LoadBudgetScope load;
        // The new rows are built aside and take the list's place only when the whole file
        // has been read: any failure before (with SilentError on too) leaves the list as it
        // was and ends the load with False.
        std::string bytes;
        if (!p.step(20, [&] { bytes = platform::ReadWholeFile(sFilename); })) p.leave();
        content::Header header;
        if (!p.step(30, [&] { header = content::CheckContentFile(bytes); })) p.leave();

        const bool applyProperties = header.properties && bReadItemPropertiesIfExists.IsTrue();
        std::int32_t listColumns = 0;
        CellStyleRef resetStyle;
        if (!p.step(40, [&] {
                listColumns = ColumnsCount();
                // The values a cell gets when the file's properties are not applied.
                const auto font = DefaultItemFont();
                if (!font) platform::RaiseError(platform::err::ObjectNotSet);
                CellStyleFields reset;
                reset.FontBold = font->Bold();
                reset.FontItalic = font->Italic();
                reset.FontUnderline = font->Underline();
                reset.FontStrikethrough = font->Strikethrough();
                reset.FontSize = font->Size();
                reset.FontName = font->Name();
                reset.AllowEdit = AllowEdit();
                reset.Alignment = cItemLeft;
                reset.ForeColor = 0;
                reset.ForeColorSelect = Variant(DefaultColorMarker);
                reset.ForeColorDis = platform::vbGrayText;
                reset.BackColor = Variant(DefaultColorMarker);
                reset.BackColorSelect = Variant(DefaultColorMarker);
                reset.BackColorDis = platform::vbButtonFace;
                reset.IconAlignment = cItemLeft;
                resetStyle = CellStyleRef::Make(reset);
                // A list without columns gets no rows, as RowsAdd adds none to it.
                if (header.rows > 0 && listColumns > 0) EnsureRowsFit(header.rows, listColumns);
            }))
            p.leave();

        // R rows as RowsAdd appends them: empty cells of new cells' style, enabled, not
        // selected or checked, with the default text position.
        const std::int32_t newRows = listColumns > 0 ? header.rows : 0;
        RowTable rows;
        if (!p.step(50, [&] {
                rows.MakeCleared();
                if (newRows == 0) return;
                rows.Reserve(static_cast<std::size_t>(newRows));
                const CellStyleRef style = NewCellStyle();
                for (std::int32_t r = 0; r < newRows; ++r) {
                    ListViewRow& row = r == 0 ? rows[0] : rows.Append();
                    row.Items = rows.NewCells(static_cast<std::size_t>(listColumns),
                                              [&](std::size_t) { return EmptyItem({}, style); });
                    core::InitNewRow(row, state_.TextPositionDefault);
                }
            }))
            p.leave();

        // The first cell that the file has and the list has not: the cell operation reports
        // it once the rows are in place.
        struct MissingCell {
            std::int32_t row = 0, column = 0;
            std::string text;
        } missing;
        if (!p.step(60, [&] {
                content::ContentReader reader(bytes);
                reader.Header();
                content::ContentCellRecord record;
                std::string text, fontName, tag;
                StyleCache styles;
                // Cells often share their pictures: equal bytes are made into one picture
                // object (pictures never change, so sharing is safe), and bytes that are no
                // picture are reported once.
                std::unordered_map<std::string_view, PicturePtr> pictures;
                auto picture = [&](const content::PictureField& f) -> PicturePtr {
                    if (!f.present) return nullptr;
                    auto found = pictures.find(f.bytes);
                    if (found == pictures.end())
                        found = pictures.emplace(f.bytes, CellPicture(f.bytes)).first;
                    return found->second;
                };
                for (std::int32_t c = 1; c <= header.columns && header.rows > 0; ++c) {
                    for (std::int32_t r = 1; r <= header.rows; ++r) {
                        reader.Record(header.properties, record);
                        const std::string_view textUtf8 = FromAnsi(record.text, text);
                        if (r > newRows || c > listColumns) {
                            // Its record is read and dropped.
                            if (missing.row == 0) missing = {r, c, std::string(textUtf8)};
                            continue;
                        }
                        ListViewItem& target = rows[static_cast<std::size_t>(r - 1)]
                                                   .Items[static_cast<std::size_t>(c - 1)];
                        if (!applyProperties) {
                            ListViewItem cell = EmptyItem(textUtf8, resetStyle);
                            // The tag loses its type: an empty text, not an empty value.
                            cell.Tag(Variant(std::string()));
                            target = std::move(cell);
                            continue;
                        }
                        CellStyleFields fields;
                        fields.FontBold = VBool(record.bold);
                        fields.FontItalic = VBool(record.italic);
                        fields.FontUnderline = VBool(record.underline);
                        fields.FontStrikethrough = VBool(record.strikethrough);
                        fields.FontSize = record.fontSize;
                        fields.FontName = FromAnsi(record.fontName, fontName);
                        fields.AllowEdit = VBool(record.allowEdit);
                        fields.Alignment = static_cast<cItemAlign>(record.alignment);
                        // Only the three colours that can hold "def" read its word as the
                        // marker; in the others 999999999 is a colour like any other.
                        fields.ForeColor = static_cast<OLE_COLOR>(record.foreColor);
                        fields.ForeColorSelect = basListView::HTML2VBColor(record.foreColorSelect);
                        fields.ForeColorDis = static_cast<OLE_COLOR>(record.foreColorDis);
                        fields.BackColor = basListView::HTML2VBColor(record.backColor);
                        fields.BackColorSelect = basListView::HTML2VBColor(record.backColorSelect);
                        fields.BackColorDis = static_cast<OLE_COLOR>(record.backColorDis);
                        fields.IconAlignment = static_cast<cItemAlign>(record.iconAlignment);
                        ListViewItem cell(textUtf8, styles.Get(fields));
                        cell.Enabled(VBool(record.enabled));
                        cell.Tag(Variant(std::string(FromAnsi(record.tag, tag))));
                        cell.Icon(picture(record.icon));
                        cell.IconSelected(picture(record.iconSelected));
                        target = std::move(cell);
                    }
                }
            }))
            p.leave();

        // The new rows take the old ones' place, as RowsClear and RowsAdd would leave them.
        std::vector<platform::DispatchPtr> dropped;
        if (!p.step(70, [&] {
                core::CollectObjects(state_.Rows, dropped);
                // Nothing below can fail.
                std::swap(state_.Rows, rows);
                state_.RowsInitialized = newRows > 0;
                if (newRows > 0) state_.NewIndex = newRows - 1;
                const std::int32_t columns = ColumnsCount();
                for (std::int32_t c = 0; c < columns; ++c)
                    state_.Columns.at(c).ItemsChecked(0);
            }))
            p.leave();
        p.step(80, [&] { core::HideDroppedObjects(state_.Rows, dropped); });
        p.step(90, [&] { CheckForRedraw(); });
        if (missing.row != 0) {
            p.step(100, [&] {
                ItemText(Variant(missing.row), Variant(missing.column), missing.text);
            });
        }

        // A load that met a failure of its own (skipped with SilentError on) is no success.
        if (!p.failed()) result = platform::VTrue;
        switches.Restore();
        p.step(110, [&] { CheckScroll(); });
        p.step(120, [&] { Redraw(); });
    });
    return result;
}

} // namespace dadaridoza
