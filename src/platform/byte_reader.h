/*
 * Reads little-endian numbers at given offsets from a byte span, and builds such data by appending
 * to a growing buffer. The reader keeps no position: callers pass offsets, and its reads go
 * through the one bounds check in Need(). It doesn't own the bytes, so they must outlive it. The
 * writer owns its buffer and hands it out by reference, so that a caller can extend it or move it
 * away.
 */
#pragma once
// Little-endian reading of untrusted bytes: every read is checked against the end, and a read
// past it is an invalid picture.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image_data.h"

namespace dadaridoza::platform {

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) noexcept : bytes_(bytes) {}

    std::size_t size() const noexcept { return bytes_.size(); }
    std::uint8_t u8(std::size_t at) const {
        Need(at, 1);
        return bytes_[at];
    }
    std::uint16_t u16(std::size_t at) const {
        Need(at, 2);
        return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
    }
    std::uint32_t u32(std::size_t at) const {
        Need(at, 4);
        return static_cast<std::uint32_t>(bytes_[at]) |
               (static_cast<std::uint32_t>(bytes_[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[at + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
    }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    std::span<const std::uint8_t> sub(std::size_t at, std::size_t count) const {
        Need(at, count);
        return bytes_.subspan(at, count);
    }
    // Compares `count` with what is left after `at`, as adding the two could wrap round for huge
    // values from a file. With 10 bytes, at 8 and count 4 fails because 4 > 2. The order matters:
    // the subtraction is only valid once `at` is known to be within the size. A count of 0 exactly
    // at the end passes.
    void Need(std::size_t at, std::size_t count) const {
        if (at > bytes_.size() || count > bytes_.size() - at) InvalidPicture();
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

class ByteWriter {
  public:
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
    std::size_t size() const noexcept { return out_.size(); }
    // Gives access to the live buffer; a later append through the writer may reallocate it and
    // leave pointers into it dangling.
    std::vector<std::uint8_t>& data() noexcept { return out_; }

  private:
    std::vector<std::uint8_t> out_;
};

} // namespace dadaridoza::platform
