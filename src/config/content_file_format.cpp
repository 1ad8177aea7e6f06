// The content file's field forms and the walk that checks a whole file.
#include "config/content_file_format.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"

namespace dadaridoza::content {

namespace {

// Numbers go between memory and the file image by memcpy with no byte swapping, so an Int32 of 5
// is stored as 05 00 00 00. A big-endian build would write and expect the reverse, so it is
// stopped here.
static_assert(std::endian::native == std::endian::little,
              "the content file's integers are written in the machine's byte order");

[[noreturn]] void PastEnd() {
    throw platform::AutomationError(kErrInputPastEnd, "Input past end of file");
}

[[noreturn]] void BadFormat(const char* what) {
    throw platform::AutomationError(kErrBadFileFormat, std::string("Bad file format: ") + what);
}

} // namespace

void ContentWriter::Int16(std::int16_t v) {
    char b[2];
    std::memcpy(b, &v, 2);
    out_.append(b, 2);
}

void ContentWriter::Int32(std::int32_t v) {
    char b[4];
    std::memcpy(b, &v, 4);
    out_.append(b, 4);
}

void ContentWriter::Float32(float v) {
    char b[4];
    std::memcpy(b, &v, 4);
    out_.append(b, 4);
}

// The count is in bytes of the converted text: "abc" takes 7 bytes, an empty text just the 4 of
// its count. The size is tested before anything is appended, since a larger one would wrap to a
// negative count, which Counted refuses.
void ContentWriter::Text(std::string_view ansi) {
    if (ansi.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        platform::RaiseError(platform::err::Overflow);
    Int32(static_cast<std::int32_t>(ansi.size()));
    out_.append(ansi);
}

void ContentWriter::Header(const content::Header& h) {
    Int16(h.version);
    Int32(h.rows);
    Int32(h.columns);
    Boolean(h.properties);
}

// Every read passes this bounds test, and the position moves only once it has held. The result is
// a view into the file's bytes, not a copy, so the buffer must outlive the records read from it.
std::string_view ContentReader::Take(std::size_t n) {
    if (n > Remaining()) PastEnd();
    const std::string_view part = bytes_.substr(pos_, n);
    pos_ += n;
    return part;
}

std::int16_t ContentReader::Int16() {
    std::int16_t v;
    // Fields follow texts of any length and may lie at odd addresses, so the value is copied out
    // rather than read through a cast pointer.
    std::memcpy(&v, Take(2).data(), 2);
    return v;
}

std::int32_t ContentReader::Int32() {
    std::int32_t v;
    std::memcpy(&v, Take(4).data(), 4);
    return v;
}

std::uint8_t ContentReader::Byte() {
    return static_cast<std::uint8_t>(Take(1)[0]);
}

float ContentReader::Float32() {
    float v;
    std::memcpy(&v, Take(4).data(), 4);
    if (!std::isfinite(v)) BadFormat("font size is not a number");
    return v;
}

std::string_view ContentReader::Counted() {
    const std::int32_t n = Int32();
    // Cast to size_t, -1 would become a huge length and be reported as a short file; testing first
    // names the real cause.
    if (n < 0) BadFormat("negative length");
    return Take(static_cast<std::size_t>(n));
}

PictureField ContentReader::Picture() {
    PictureField field;
    // Only the marker 1 is followed by a block; any other marker is no picture.
    if (Byte() == 1) {
        field.present = true;
        field.bytes = Counted();
    }
    return field;
}

content::Header ContentReader::Header() {
    content::Header h;
    h.version = Int16();
    h.rows = Int32();
    h.columns = Int32();
    h.properties = Boolean();
    return h;
}

// The fields must be read in the order ContentSave writes them, as nothing in the file marks them.
// Without properties only the text is set, and a reused record keeps its other old values.
void ContentReader::Record(bool properties, ContentCellRecord& out) {
    out.text = Counted();
    if (!properties) return;
    out.enabled = Boolean();
    out.bold = Boolean();
    out.italic = Boolean();
    out.underline = Boolean();
    out.strikethrough = Boolean();
    out.fontSize = Float32();
    out.fontName = Counted();
    out.allowEdit = Boolean();
    out.alignment = Byte();
    out.tag = Counted();
    out.foreColor = Int32();
    out.foreColorSelect = Int32();
    out.foreColorDis = Int32();
    out.backColor = Int32();
    out.backColorSelect = Int32();
    out.backColorDis = Int32();
    out.iconAlignment = Byte();
    out.icon = Picture();
    out.iconSelected = Picture();
}

namespace {

// A record whose values a cell's setters refuse is no record of a content file: such a value
// would fail every repaint of the cell.
void CheckRecordValues(const ContentCellRecord& r) {
    if (!platform::Font::IsSize(r.fontSize)) BadFormat("font size out of range");
    for (const std::int32_t word : {r.foreColor, r.foreColorSelect, r.foreColorDis, r.backColor,
                                    r.backColorSelect, r.backColorDis}) {
        if (!platform::IsKnownColor(static_cast<platform::OLE_COLOR>(word)))
            BadFormat("no such system colour");
    }
}

} // namespace

content::Header CheckContentFile(std::string_view bytes) {
    ContentReader reader(bytes);
    const content::Header h = reader.Header();
    // This must come before the product: -2 rows by -3 columns would give 6 records and look
    // valid.
    if (h.rows < 0 || h.columns < 0) BadFormat("negative row or column count");
    const std::int64_t records = h.Records();
    // Every record takes at least its smallest size, so a count that cannot fit is refused
    // before the walk (R x C is formed in 64 bits and cannot overflow there).
    const std::size_t smallest = h.properties ? kSmallestRecordWithProperties : kSmallestRecord;
    // Dividing avoids a product that could overflow: with 10 bytes left and a smallest record of
    // 4, 10 / 4 = 2, so 3 records are refused. Zero records pass whatever the row count, which is
    // why EnsureRowsFit charges such rows to the budget.
    if (static_cast<std::uint64_t>(records) > reader.Remaining() / smallest) PastEnd();
    ContentCellRecord record;
    for (std::int64_t i = 0; i < records; ++i) {
        reader.Record(h.properties, record);
        if (h.properties) CheckRecordValues(record);
    }
    return h;
}

} // namespace dadaridoza::content
