#pragma once
// The data object of drag and drop: the data a drag carries, by clipboard format. The source
// fills it (SetData, or only the format, giving the data later when a target asks), the target
// reads it (GetFormat, GetData, Files). Hosts and controls reach it by late binding too, under
// the members GetData, SetData, GetFormat, Clear and Files.
//
// Formats: vbCFText (UTF-8 text here), vbCFFiles (the file list, also reached as Files) and
// any other clipboard format number with a value of its own.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dadaridoza/platform/dispatch.h"

namespace dadaridoza::platform {

// Clipboard formats.
inline constexpr std::int16_t vbCFText = 1;
inline constexpr std::int16_t vbCFBitmap = 2;
inline constexpr std::int16_t vbCFMetafile = 3;
inline constexpr std::int16_t vbCFDIB = 8;
inline constexpr std::int16_t vbCFPalette = 9;
inline constexpr std::int16_t vbCFEMetafile = 14;
inline constexpr std::int16_t vbCFFiles = 15;
inline constexpr std::int16_t vbCFRTF = -16639;

// Failures of the data object.
inline constexpr std::int32_t kErrInvalidClipboardFormat = 460;
inline constexpr std::int32_t kErrFormatDoesNotMatch = 461;

// The file names of a drag (vbCFFiles), from 1.
class DataObjectFiles : public Dispatch {
  public:
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(names_.size()); }
    // 9 outside 1..Count.
    const std::string& Item(const Variant& index) const;
    void Add(std::string name) { names_.push_back(std::move(name)); }
    void Remove(const Variant& index);
    void Clear() noexcept { names_.clear(); }
    const std::vector<std::string>& Names() const noexcept { return names_; }

    Variant Get(std::string_view member, std::span<Variant> args = {}) override;
    Variant Call(std::string_view member, std::span<Variant> args = {}) override;
    std::string TypeName() const override { return "DataObjectFiles"; }

  private:
    std::vector<std::string> names_;
};

class OleDataObject : public Dispatch {
  public:
    OleDataObject();

    // Removes every format and its data, the file list included.
    void Clear();
    // Whether the object offers the format (with data, or promised by the source).
    bool GetFormat(std::int16_t format) const;
    // The data of a format. A promised format is asked of the source first (see
    // SetDataRequest); 461 when there is none afterwards.
    Variant GetData(std::int16_t format);
    // Stores data for a format. Without a value the format is only promised: the source gives
    // the data when a target asks. Without a format, text gives vbCFText (other values 461).
    // The file list takes text (one name) or keeps what Files holds.
    void SetData(const Variant& value = {}, const Variant& format = {});
    // The file list (vbCFFiles); changing it offers the format.
    DataObjectFiles& Files() { return *files_; }
    const std::shared_ptr<DataObjectFiles>& FilesObject() const { return files_; }

    // The formats offered, in the order they were first offered.
    std::vector<std::int16_t> Formats() const;

    // The source's way to give promised data when a target asks (the drag session connects
    // it to the source window's OLESetData); it runs with the object and the format.
    using DataRequest = std::function<void(OleDataObject&, std::int16_t format)>;
    void SetDataRequest(DataRequest request) { request_ = std::move(request); }

    Variant Get(std::string_view member, std::span<Variant> args = {}) override;
    Variant Call(std::string_view member, std::span<Variant> args = {}) override;
    std::string TypeName() const override { return "DataObject"; }

  private:
    struct Entry {
        std::int16_t format = 0;
        bool hasData = false;
        Variant data;
    };
    Entry* find(std::int16_t format);
    const Entry* find(std::int16_t format) const;
    Entry& offer(std::int16_t format);

    std::vector<Entry> entries_;
    std::shared_ptr<DataObjectFiles> files_;
    DataRequest request_;
    bool requesting_ = false;
};

using DataObjectPtr = std::shared_ptr<OleDataObject>;

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
