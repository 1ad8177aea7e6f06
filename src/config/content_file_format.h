#pragma once
// The bytes of a content file: a 12-byte header (version, rows R, columns C, properties
// flag) and, when R and C are both at least 1, R x C cell records in column-major order.
// All integers are little-endian; texts are counted (an Int32, then that many bytes in the
// ANSI code page); a colour is an Int32 word; a picture is a marker byte, and after the
// marker 1 a counted block of picture file bytes.
//
// The reader never trusts a count: CheckContentFile walks every record of a file before
// anything is taken from it, so a truncated or forged file is refused whole.

#include <cstdint>
#include <string>
#include <string_view>

namespace dadaridoza::content {

inline constexpr std::int16_t kVersion = 275;
inline constexpr std::size_t kHeaderSize = 12;
// The smallest record: an empty text; with properties also the fixed fields, empty texts
// and two empty picture markers.
inline constexpr std::size_t kSmallestRecord = 4;
inline constexpr std::size_t kSmallestRecordWithProperties = 56;

// Failures of a file that is not a whole content file.
inline constexpr std::int32_t kErrInputPastEnd = 62;
inline constexpr std::int32_t kErrBadFileFormat = 321;

// The header of a ContentFile.
struct Header {
    std::int16_t version = kVersion;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    bool properties = false;

    // The number of records that follow: R x C when both are at least 1, else none.
    std::int64_t Records() const noexcept {
        return rows >= 1 && columns >= 1 ? std::int64_t{rows} * columns : 0;
    }
};

// A picture field: present after the marker 1 (bytes may then be empty).
struct PictureField {
    bool present = false;
    std::string_view bytes;
};

// One record as it stands in the file; the views point into the file's bytes.
struct ContentCellRecord {
    std::string_view text;
    bool enabled = false, bold = false, italic = false, underline = false, strikethrough = false;
    float fontSize = 0;
    std::string_view fontName;
    bool allowEdit = false;
    std::uint8_t alignment = 0;
    std::string_view tag;
    std::int32_t foreColor = 0, foreColorSelect = 0, foreColorDis = 0;
    std::int32_t backColor = 0, backColorSelect = 0, backColorDis = 0;
    std::uint8_t iconAlignment = 0;
    PictureField icon, iconSelected;
};

// Appends fields to a file image.
class ContentWriter {
  public:
    explicit ContentWriter(std::string& out) : out_(out) {}
    void Int16(std::int16_t v);
    void Int32(std::int32_t v);
    void Byte(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void Boolean(bool v) { Int16(v ? -1 : 0); }
    void Float32(float v);
    // A counted text of bytes already in the ANSI code page (6 when longer than an Int32).
    void Text(std::string_view ansi);
    void Header(const content::Header& h);

  private:
    std::string& out_;
};

// Reads fields from a file image; every read checks the bytes left (62 when they run out,
// 321 for a negative count or a font size that is no number).
class ContentReader {
  public:
    explicit ContentReader(std::string_view bytes) : bytes_(bytes) {}
    content::Header Header();
    // The text, and with properties the other fields, of the next record.
    void Record(bool properties, ContentCellRecord& out);
    std::size_t Remaining() const noexcept { return bytes_.size() - pos_; }

  private:
    std::string_view Take(std::size_t n);
    std::int16_t Int16();
    std::int32_t Int32();
    std::uint8_t Byte();
    bool Boolean() { return Int16() != 0; }
    float Float32();
    std::string_view Counted();
    PictureField Picture();

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Walks the whole file: the header and every record it announces. Returns the header, or
// throws the failure of the first field that does not fit: 62 past the end, 321 for a
// negative count, or for a value that the cell's setter refuses (a font size no font takes,
// a system colour the platform does not have).
content::Header CheckContentFile(std::string_view bytes);

} // namespace dadaridoza::content
