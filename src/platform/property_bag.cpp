// PropertyBag: named values with write-unless-default and read-with-default. Fonts are kept
// as copies, so that a later change of the control's font does not reach the saved state.
#include "dadaridoza/platform/property_bag.h"

#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/picture.h"

namespace dadaridoza::platform {

namespace {
// Keeps variants, fonts and pictures together in one list, where names match without regard to
// case. Each write compares the value with the default and then either removes the entry or stores
// it, so a missing entry means "the default". A reader therefore has to pass the same default as
// the writer to get the value back. Reading a name that holds another kind of value raises a type
// mismatch.
bool IsNumberLike(const Variant& v) { return v.IsNumberType() || v.IsBoolean() || v.IsDate(); }

FontPtr CopyOf(const FontPtr& font) { return font ? font->Clone() : nullptr; }
} // namespace

// Empty and Null are settled first, so Empty equals neither 0 nor an empty string. Number-like
// values compare as doubles, so integer 1 and double 1.0 are the same, but the number 5 and the
// string "5" are not and would be stored.
bool PropertyBag::SameValue(const Variant& a, const Variant& b) {
    if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    if (IsNumberLike(a) && IsNumberLike(b)) return a.ToDouble() == b.ToDouble();
    if (a.IsString() && b.IsString()) return *a.get_if<std::string>() == *b.get_if<std::string>();
    if (a.IsObject() && b.IsObject()) return a.ToObject() == b.ToObject();
    return false;
}

// Two null fonts are the same and one null differs from any font. Otherwise the font objects are
// compared, not the pointers, so an equal copy of the default is not stored.
bool PropertyBag::SameFont(const FontPtr& a, const FontPtr& b) {
    if (!a || !b) return !a && !b;
    return *a == *b;
}

// The result points into entries_, so use it before entries are added or removed.
PropertyBag::Entry* PropertyBag::FindMutable(const std::string& name) {
    for (auto& e : entries_)
        if (EqualsIgnoreCase(e.name, name)) return &e;
    return nullptr;
}

const PropertyBag::Entry* PropertyBag::Find(const std::string& name) const {
    return const_cast<PropertyBag*>(this)->FindMutable(name);
}

bool PropertyBag::Contains(const std::string& name) const { return Find(name) != nullptr; }

// Replacing keeps the entry's position and the spelling of its first name, and may change the kind
// of value it holds.
void PropertyBag::Store(const std::string& name, Value value) {
    if (auto* font = std::get_if<FontPtr>(&value)) *font = CopyOf(*font);
    if (Entry* e = FindMutable(name))
        e->value = std::move(value);
    else
        entries_.push_back(Entry{name, std::move(value)});
}

// Store never adds a second entry for a name, so one erase is enough; returning at once also
// avoids using the erased iterator.
void PropertyBag::Remove(const std::string& name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (EqualsIgnoreCase(it->name, name)) {
            entries_.erase(it);
            return;
        }
    }
}

Variant PropertyBag::ReadProperty(const std::string& name, const Variant& defaultValue) const {
    const Entry* e = Find(name);
    if (!e) return defaultValue;
    if (const auto* v = std::get_if<Variant>(&e->value)) return *v;
    throw AutomationError::FromNumber(err::TypeMismatch);
}

void PropertyBag::WriteProperty(const std::string& name, const Variant& value,
                                const Variant& defaultValue) {
    if (SameValue(value, defaultValue))
        Remove(name);
    else
        Store(name, value);
}

// A stored font is cloned again on the way out, so the caller can change the result without
// changing the bag. The default comes back as passed, not cloned.
FontPtr PropertyBag::ReadProperty(const std::string& name, const FontPtr& defaultValue) const {
    const Entry* e = Find(name);
    if (!e) return defaultValue;
    if (const auto* f = std::get_if<FontPtr>(&e->value)) return CopyOf(*f);
    throw AutomationError::FromNumber(err::TypeMismatch);
}

void PropertyBag::WriteProperty(const std::string& name, const FontPtr& value,
                                const FontPtr& defaultValue) {
    if (SameFont(value, defaultValue))
        Remove(name);
    else
        Store(name, value);
}

PicturePtr PropertyBag::ReadProperty(const std::string& name,
                                     const PicturePtr& defaultValue) const {
    const Entry* e = Find(name);
    if (!e) return defaultValue;
    if (const auto* p = std::get_if<PicturePtr>(&e->value)) return *p;
    throw AutomationError::FromNumber(err::TypeMismatch);
}

// Unlike fonts, pictures are compared through their pointers and stored without a clone.
void PropertyBag::WriteProperty(const std::string& name, const PicturePtr& value,
                                const PicturePtr& defaultValue) {
    if (value == defaultValue)
        Remove(name);
    else
        Store(name, value);
}

} // namespace dadaridoza::platform
