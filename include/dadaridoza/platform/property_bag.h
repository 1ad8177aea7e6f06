#pragma once
// PropertyBag: the container's in-memory store of a control's design-time settings. Values
// are Variants, fonts and pictures. WriteProperty leaves out a value equal to its default
// (and removes an earlier stored one); ReadProperty gives the default for a missing key.
//
// Equality with the default: numbers, Booleans and dates by value whatever their types
// (Integer 0 equals Long 0), texts bytewise, Empty only with Empty; fonts when every
// attribute (name, size, weight, italic, underline, strikethrough, charset) is the same;
// pictures when both are none or both the same object.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "dadaridoza/platform/variant.h"

namespace dadaridoza::platform {

class Font;
class Picture;

class PropertyBag {
public:
    using FontPtr = std::shared_ptr<Font>;
    using PicturePtr = std::shared_ptr<Picture>;
    // One stored value. A font or picture entry may hold no object (explicitly none).
    using Value = std::variant<Variant, FontPtr, PicturePtr>;
    struct Entry {
        std::string name;
        Value value;
    };

    Variant ReadProperty(const std::string& name, const Variant& defaultValue = Variant()) const;
    void WriteProperty(const std::string& name, const Variant& value,
                       const Variant& defaultValue = Variant());

    // Fonts and pictures. Reading a key that holds another kind of value fails with 13.
    FontPtr ReadProperty(const std::string& name, const FontPtr& defaultValue) const;
    void WriteProperty(const std::string& name, const FontPtr& value, const FontPtr& defaultValue);
    PicturePtr ReadProperty(const std::string& name, const PicturePtr& defaultValue) const;
    void WriteProperty(const std::string& name, const PicturePtr& value,
                       const PicturePtr& defaultValue);

    // Names compare case-insensitively, as the container's do.
    bool Contains(const std::string& name) const;
    const Entry* Find(const std::string& name) const;
    // Every stored entry in the order first written.
    const std::vector<Entry>& Entries() const { return entries_; }
    // Stores without comparing with a default (form files and tests).
    void Store(const std::string& name, Value value);
    void Remove(const std::string& name);
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }

    static bool SameValue(const Variant& a, const Variant& b);
    static bool SameFont(const FontPtr& a, const FontPtr& b);

private:
    Entry* FindMutable(const std::string& name);
    std::vector<Entry> entries_;
};

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
