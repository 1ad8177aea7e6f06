// The data object of drag and drop: formats with their data, promised formats asked of the
// source on demand, and the file list.
#include "dadaridoza/platform/data_object.h"

#include <algorithm>

#include "dadaridoza/platform/collection.h"
#include "dadaridoza/platform/errors.h"

namespace dadaridoza::platform {

namespace {

// Keeps what a drag carries as a list of entries, one per format, plus a separate shared list of
// file names. SetData fills an entry or, given an empty value, leaves it as a promise; GetData
// turns a promise into data by calling request_, which can answer through SetData on the same
// object. File names count as vbCFFiles even when they were added straight to the list, so
// GetFormat, GetData and Formats look at both places. Access by member name enters through Get and
// Call, and Call hands names it does not handle to Get.
std::size_t FilePosition(const Variant& index, std::size_t count) {
    const std::int32_t pos = CollectionPosition(index);
    // Positions count from 1: with three names, 1 to 3 become 0 to 2, while 0 and 4 raise. An
    // empty list refuses every position.
    if (pos < 1 || static_cast<std::size_t>(pos) > count) RaiseError(err::SubscriptOutOfRange);
    return static_cast<std::size_t>(pos - 1);
}

// An argument the caller left out reads as a default Variant. It is static so that the returned
// reference stays valid after the call.
const Variant& Arg(std::span<Variant> args, std::size_t i) {
    static const Variant kMissing;
    return i < args.size() ? args[i] : kMissing;
}

} // namespace

// ---- DataObjectFiles ----

const std::string& DataObjectFiles::Item(const Variant& index) const {
    return names_[FilePosition(index, names_.size())];
}

void DataObjectFiles::Remove(const Variant& index) {
    names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(FilePosition(index, names_.size())));
}

Variant DataObjectFiles::Get(std::string_view member, std::span<Variant> args) {
    if (EqualsIgnoreCase(member, "Count")) return Count();
    if (EqualsIgnoreCase(member, "Item")) return Item(Arg(args, 0));
    Unsupported(member);
}

Variant DataObjectFiles::Call(std::string_view member, std::span<Variant> args) {
    if (EqualsIgnoreCase(member, "Add")) {
        Add(Arg(args, 0).ToString());
        return {};
    }
    if (EqualsIgnoreCase(member, "Remove")) {
        Remove(Arg(args, 0));
        return {};
    }
    if (EqualsIgnoreCase(member, "Clear")) {
        Clear();
        return {};
    }
    return Get(member, args);
}

// ---- OleDataObject ----

OleDataObject::OleDataObject() : files_(std::make_shared<DataObjectFiles>()) {}

// The pointer leads into entries_, so it holds only until an entry is added or the list is
// cleared.
OleDataObject::Entry* OleDataObject::find(std::int16_t format) {
    for (Entry& e : entries_)
        if (e.format == format) return &e;
    return nullptr;
}

const OleDataObject::Entry* OleDataObject::find(std::int16_t format) const {
    for (const Entry& e : entries_)
        if (e.format == format) return &e;
    return nullptr;
}

// Going through find first keeps one entry per format, in the order of the first offer. A new
// entry starts without data, which is what marks a promise.
OleDataObject::Entry& OleDataObject::offer(std::int16_t format) {
    if (Entry* e = find(format)) return *e;
    entries_.push_back(Entry{format, false, {}});
    return entries_.back();
}

void OleDataObject::Clear() {
    entries_.clear();
    // Empties the shared list instead of replacing it, so whoever got it through "Files" still
    // holds the list this object uses.
    files_->Clear();
}

bool OleDataObject::GetFormat(std::int16_t format) const {
    if (format == vbCFFiles && files_->Count() > 0) return true;
    return find(format) != nullptr;
}

Variant OleDataObject::GetData(std::int16_t format) {
    if (format == 0) RaiseError(kErrInvalidClipboardFormat);
    const Entry* e = find(format);
    // A promised format: the source gives its data now. A source that asks for the same data
    // again from inside its own answer gets what is there.
    if (e && !e->hasData && request_ && !requesting_) {
        requesting_ = true;
        // Resets the flag even if request_ throws; a flag left set would stop all later promises
        // from being asked for.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{requesting_};
        request_(*this, format);
        // The answer may have added or cleared entries, which can leave the old pointer dangling,
        // so the entry is looked up again.
        e = find(format);
    }
    // Tested after the request, so names the source adds in its answer are included. Names "a" and
    // "b" come back as "a\r\nb".
    if (format == vbCFFiles && files_->Count() > 0) {
        std::string joined;
        for (const std::string& name : files_->Names()) {
            if (!joined.empty()) joined += "\r\n";
            joined += name;
        }
        return joined;
    }
    // A promise the source did not keep fails in the same way as a format never offered.
    if (!e || !e->hasData) RaiseError(kErrFormatDoesNotMatch);
    return e->data;
}

void OleDataObject::SetData(const Variant& value, const Variant& format) {
    std::int16_t f = 0;
    if (format.IsEmpty()) {
        // Without a format only a string is accepted, and it is stored as text.
        if (!value.IsString()) RaiseError(kErrFormatDoesNotMatch);
        f = vbCFText;
    } else {
        f = format.ToInteger();
        if (f == 0) RaiseError(kErrInvalidClipboardFormat);
    }
    Entry& e = offer(f);
    // Promising a format that already has data leaves that data in place, since the existing entry
    // is not touched.
    if (value.IsEmpty()) return; // promised only
    if (f == vbCFFiles) {
        // Each call adds one name and replaces none. The entry's own data stays unset, because
        // GetData builds its answer from the list.
        files_->Add(value.ToString());
        e.hasData = true;
        return;
    }
    if (f == vbCFText) {
        e.data = value.ToString();
    } else {
        e.data = value;
    }
    e.hasData = true;
}

std::vector<std::int16_t> OleDataObject::Formats() const {
    std::vector<std::int16_t> out;
    for (const Entry& e : entries_) out.push_back(e.format);
    // Names added directly to the list have no entry, so their format is added here, but not a
    // second time if SetData made one.
    if (files_->Count() > 0 && std::find(out.begin(), out.end(), vbCFFiles) == out.end())
        out.push_back(vbCFFiles);
    return out;
}

Variant OleDataObject::Get(std::string_view member, std::span<Variant> args) {
    if (EqualsIgnoreCase(member, "Files")) {
        // Without arguments the caller gets the live list, and changes made through it change this
        // object. With one, the name at that position is returned.
        if (args.empty()) return Variant(files_);
        return files_->Item(args[0]);
    }
    if (EqualsIgnoreCase(member, "GetFormat")) return VBool(GetFormat(Arg(args, 0).ToInteger()));
    if (EqualsIgnoreCase(member, "GetData")) return GetData(Arg(args, 0).ToInteger());
    Unsupported(member);
}

Variant OleDataObject::Call(std::string_view member, std::span<Variant> args) {
    if (EqualsIgnoreCase(member, "Clear")) {
        Clear();
        return {};
    }
    if (EqualsIgnoreCase(member, "SetData")) {
        SetData(Arg(args, 0), Arg(args, 1));
        return {};
    }
    return Get(member, args);
}

} // namespace dadaridoza::platform
