// The list's design-time settings in the container's property bag: the 69 keys with their
// defaults, loading (every key through its property's setter, then the run-time resets and
// the wheel hook) and saving (a value equal to its default is left out). The list's content
// is never kept here: a loaded list starts empty.
#include "dadaridoza/platform/property_bag.h"
#include "config/settings_support.h"
#include "core/procedure.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/surface.h"


namespace dadaridoza {

using platform::OLE_COLOR;
using platform::PropertyBag;
using platform::Variant;
using platform::VBool;
using Value = PropertyBag::Value;

namespace {
// How a stored value is converted before it reaches the setter.
enum class Kind : std::uint8_t { Long, Color, Boolean, Single, Font, Picture };

// The keys that leave the table order, as flags of the keys.
enum KeyFlag : std::uint8_t {
    // A new list leaves the setting as a fresh instance has it.
    kNotInitialised = 1 << 0,
    // A new list sets ListIndex to -1 right after this key.
    kInitThenListIndex = 1 << 1,
    // A new list sets this key right after the key marked kInitMovedAfter, not in its place.
    kInitMoved = 1 << 2,
    kInitMovedAfter = 1 << 3,
    // Saving writes this key right after the key marked kWriteMovedAfter, not in its place.
    kWriteMoved = 1 << 4,
    kWriteMovedAfter = 1 << 5,
};
} // namespace

struct daDariDoza::PersistedKey {
    const char* key;
    Kind kind;
    // The default in force at this moment (the fonts follow lblFont, RowHeight the scale,
    // ScrollButtonJumpLines the build).
    Value (*defaultValue)(const daDariDoza&);
    Value (*get)(daDariDoza&);
    // Takes a value already converted to the key's kind.
    void (*set)(daDariDoza&, const Value&);
    std::uint8_t flags = 0; // KeyFlag
};

namespace {

const Variant& AsVariant(const Value& value) {
    return std::get<Variant>(value);
}

// Built in place: moving a temporary Variant into the Value trips a false
// "may be used uninitialized" in the sanitizer builds.
Value LongValue(std::int32_t v) {
    return Value(std::in_place_type<Variant>, v);
}
Value ColorValue(OLE_COLOR c) {
    return Value(std::in_place_type<Variant>, static_cast<std::int32_t>(c));
}
Value BoolValue(VBool v) {
    return Value(std::in_place_type<Variant>, v);
}
// A Boolean as it is (any 16-bit value), anything else converted.
VBool BooleanOf(const Variant& v) {
    if (const VBool* b = v.get_if<VBool>()) return *b;
    return v.ToBoolean();
}
Value SingleValue(float v) {
    return Value(std::in_place_type<Variant>, v);
}

// A key with flags. (Templates, so that they need not name the private key type.)
template <class Key> Key Flagged(std::uint8_t flags, Key key) {
    key.flags = flags;
    return key;
}

// The key that carries the flag, if one does.
template <class Key> const Key* KeyWith(const std::vector<Key>& keys, std::uint8_t flag) {
    for (const auto& key : keys)
        if (key.flags & flag) return &key;
    return nullptr;
}

} // namespace

// The keys as macros of one line each keep the table readable: name, kind, default.
// clang-format off
#define COLOR_KEY(Name, Default)                                                            \
    PersistedKey{#Name, Kind::Color,                                                        \
                 [](const daDariDoza&) { return ColorValue(Default); },                     \
                 [](daDariDoza& c) { return ColorValue(c.Name()); },                        \
                 [](daDariDoza& c, const Value& v) {                                        \
                     c.Name(static_cast<OLE_COLOR>(AsVariant(v).ToLong()));                 \
                 }}
#define LONG_KEY(Name, Type, Default)                                                       \
    PersistedKey{#Name, Kind::Long,                                                         \
                 [](const daDariDoza&) { return LongValue(Default); },                      \
                 [](daDariDoza& c) { return LongValue(static_cast<std::int32_t>(c.Name())); }, \
                 [](daDariDoza& c, const Value& v) {                                        \
                     c.Name(static_cast<Type>(AsVariant(v).ToLong()));                      \
                 }}
#define BOOL_KEY(Name, Default)                                                             \
    PersistedKey{#Name, Kind::Boolean,                                                      \
                 [](const daDariDoza&) { return BoolValue(VBool(Default)); },               \
                 [](daDariDoza& c) { return BoolValue(c.Name()); },                         \
                 [](daDariDoza& c, const Value& v) { c.Name(BooleanOf(AsVariant(v))); }}
#define SINGLE_KEY(Name, Default)                                                           \
    PersistedKey{#Name, Kind::Single,                                                       \
                 [](const daDariDoza&) { return SingleValue(Default); },                    \
                 [](daDariDoza& c) { return SingleValue(c.Name()); },                       \
                 [](daDariDoza& c, const Value& v) { c.Name(AsVariant(v).ToSingle()); }}
#define FONT_KEY(Name)                                                                      \
    PersistedKey{#Name, Kind::Font,                                                         \
                 [](const daDariDoza& c) { return Value(c.lblFont.Font); },                 \
                 [](daDariDoza& c) { return Value(c.Name()); },                             \
                 [](daDariDoza& c, const Value& v) {                                        \
                     c.Name(std::get<PropertyBag::FontPtr>(v));                             \
                 }}
#define PICTURE_KEY(Name)                                                                   \
    PersistedKey{#Name, Kind::Picture,                                                      \
                 [](const daDariDoza&) { return Value(PropertyBag::PicturePtr()); },        \
                 [](daDariDoza& c) { return Value(c.Name()); },                             \
                 [](daDariDoza& c, const Value& v) {                                        \
                     c.Name(std::get<PropertyBag::PicturePtr>(v));                          \
                 }}
// clang-format on

const std::vector<daDariDoza::PersistedKey>& daDariDoza::PersistedProperties() {
    constexpr OLE_COLOR kButtonFace = 0x8000000F;
    static const std::vector<PersistedKey> keys = {
        FONT_KEY(DefaultItemFont),
        COLOR_KEY(DefaultItemForeColor, 0),
        COLOR_KEY(BackColor, platform::kWhite),
        COLOR_KEY(BackColorDisabled, platform::kWhite),
        BOOL_KEY(Enabled, true),
        BOOL_KEY(ClickOnIndexChange, false),
        LONG_KEY(ColorStyle, cColorStyle, cXPBlue),
        COLOR_KEY(BorderColor, 0),
        LONG_KEY(Style, cListViewStyle, cDefault),
        BOOL_KEY(FullRowSelect, true),
        BOOL_KEY(AllowEdit, false),
        COLOR_KEY(ValueColor, 0xFF0000),
        BOOL_KEY(BorderVisible, true),
        SINGLE_KEY(IndentTop, 3.0f),
        SINGLE_KEY(IndentLeft, 3.0f),
        SINGLE_KEY(IndentRight, 3.0f),
        SINGLE_KEY(IndentBottom, 3.0f),
        SINGLE_KEY(DistPicText, 2.0f),
        BOOL_KEY(AutoCheckScroll, true),
        BOOL_KEY(IconSelect, true),
        SINGLE_KEY(IconW, 16.0f),
        SINGLE_KEY(IconH, 16.0f),
        SINGLE_KEY(ColumnIconW, 16.0f),
        Flagged(kInitThenListIndex, SINGLE_KEY(ColumnIconH, 16.0f)),
        LONG_KEY(ScrollColorStyle, cScrollColorStyle, cXPScrollBlue),
        BOOL_KEY(GridLines, false),
        Flagged(kInitMovedAfter, COLOR_KEY(GridLineColor, 0xC0C0C0)),
        BOOL_KEY(MultiSelect, false),
        BOOL_KEY(HideColumnHeaders, false),
        LONG_KEY(ColumnTextY, std::int32_t, 2),
        BOOL_KEY(MoveColumnTextAtDown, false),
        FONT_KEY(DefaultColumnFont),
        COLOR_KEY(DefaultColumnForeColor, 0),
        Flagged(kWriteMovedAfter, SINGLE_KEY(EmptyColumnFieldWidth, 0.0f)),
        COLOR_KEY(ColumnBackColor, kButtonFace),
        COLOR_KEY(ColumnDownColor, kButtonFace),
        COLOR_KEY(ColumnHoverColor, kButtonFace),
        BOOL_KEY(RowsDynamic, true),
        // 16 pixels in the twips of the surface's vertical scale.
        SINGLE_KEY(RowHeight, static_cast<float>(platform::PixelsToTwips(16))),
        Flagged(kWriteMoved, BOOL_KEY(AutoRedraw, true)),
        COLOR_KEY(ScrollBackColor, kButtonFace),
        COLOR_KEY(ScrollArrows, 0),
        COLOR_KEY(ScrollButtons, kButtonFace),
        COLOR_KEY(ScrollBar, kButtonFace),
        COLOR_KEY(ScrollArrowsDown, 0),
        COLOR_KEY(ScrollButtonsDown, kButtonFace),
        COLOR_KEY(ScrollBarDown, kButtonFace),
        COLOR_KEY(ScrollArrowsHover, 0),
        COLOR_KEY(ScrollButtonsHover, kButtonFace),
        COLOR_KEY(ScrollBarHover, kButtonFace),
        Flagged(kInitMoved, COLOR_KEY(EmptyColumnFieldColor, kButtonFace)),
        LONG_KEY(WheelFunction, cWheelFunction, cWheelScroll),
        BOOL_KEY(DefaultIconSelectedIsIcon, true),
        LONG_KEY(WheelScrollLines, std::int32_t, 1),
        LONG_KEY(ScrollButtonJumpLines, std::int32_t, DefaultScrollButtonJumpLines()),
        LONG_KEY(TextPositionDefault, cTextPosition, cTextPosCenter),
        BOOL_KEY(DrawItemIcons, true),
        BOOL_KEY(DrawColumnIcons, true),
        // A new list has no pictures.
        Flagged(kNotInitialised, PICTURE_KEY(BackgroundPicture)),
        Flagged(kNotInitialised, PICTURE_KEY(Skin)),
        BOOL_KEY(FixColumns, false),
        BOOL_KEY(CheckMouseOver, false),
        LONG_KEY(OLEDropMode, std::int32_t, 0),
        LONG_KEY(OLEDragMode, std::int32_t, 0),
        // A new list has no striping; the two stripe colours get their stored defaults
        // (white), so that switching AutoRowColor on does not paint black rows.
        Flagged(kNotInitialised, BOOL_KEY(AutoRowColor, false)),
        COLOR_KEY(RowColorFirst, platform::kWhite),
        COLOR_KEY(RowColorSecond, platform::kWhite),
        BOOL_KEY(HideSelection, false),
        BOOL_KEY(AllowItemMoving, false),
    };
    return keys;
}

#undef COLOR_KEY
#undef LONG_KEY
#undef BOOL_KEY
#undef SINGLE_KEY
#undef FONT_KEY
#undef PICTURE_KEY

namespace {

// The stored value of a key (or its default when missing), converted to the key's kind.
// Throws the conversion's failure (13 for text in a Boolean key, 6 for an overflow, ...).
template <class Key>
Value ReadConverted(const PropertyBag& bag, const Key& key, const Value& defaultValue) {
    switch (key.kind) {
    case Kind::Font:
        return bag.ReadProperty(key.key, std::get<PropertyBag::FontPtr>(defaultValue));
    case Kind::Picture:
        return bag.ReadProperty(key.key, std::get<PropertyBag::PicturePtr>(defaultValue));
    case Kind::Long:
        return Value(std::in_place_type<Variant>,
                     bag.ReadProperty(key.key, AsVariant(defaultValue)).ToLong());
    case Kind::Color: {
        // A colour the setter would refuse is refused here, so the key keeps its default.
        const std::int32_t color = bag.ReadProperty(key.key, AsVariant(defaultValue)).ToLong();
        platform::CheckedPropertyColor(static_cast<OLE_COLOR>(color));
        return Value(std::in_place_type<Variant>, color);
    }
    case Kind::Boolean: {
        // A stored Boolean reaches the setter with its own 16-bit value (1 stays 1), as the
        // setter stored it; other types convert as any value does.
        return Value(std::in_place_type<Variant>,
                     BooleanOf(bag.ReadProperty(key.key, AsVariant(defaultValue))));
    }
    case Kind::Single:
        return Value(std::in_place_type<Variant>,
                     bag.ReadProperty(key.key, AsVariant(defaultValue)).ToSingle());
    }
    return defaultValue;
}

template <class Key>
void WriteCurrent(PropertyBag& bag, const Key& key, const Value& value, const Value& defaultValue) {
    switch (key.kind) {
    case Kind::Font:
        bag.WriteProperty(key.key, std::get<PropertyBag::FontPtr>(value),
                          std::get<PropertyBag::FontPtr>(defaultValue));
        break;
    case Kind::Picture:
        bag.WriteProperty(key.key, std::get<PropertyBag::PicturePtr>(value),
                          std::get<PropertyBag::PicturePtr>(defaultValue));
        break;
    default:
        bag.WriteProperty(key.key, AsVariant(value), AsVariant(defaultValue));
        break;
    }
}

constexpr int kFirstKeyLine = 30; // lines 30, 40, ... belong to the keys in table order

} // namespace

void daDariDoza::ReadProperties(PropertyBag& bag) {
    UserControl_ReadProperties(bag);
}
void daDariDoza::WriteProperties(PropertyBag& bag) {
    UserControl_WriteProperties(bag);
}

void daDariDoza::UserControl_ReadProperties(PropertyBag& PropBag) {
    Procedure p{"UserControl_ReadProperties", kUserControl, kListModule};
    const auto& keys = PersistedProperties();
    const int afterKeys = kFirstKeyLine + 10 * static_cast<int>(keys.size());
    p.run([&] {
        p.step(10, [&] { TakeContainerFont(); });
        p.step(20, [&] { state_.RedrawBusy = true; });
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const PersistedKey& key = keys[i];
            const int line = kFirstKeyLine + 10 * static_cast<int>(i);
            Value value = key.defaultValue(*this);
            // A stored value that cannot be converted is reported under this procedure and
            // replaced by the key's default; the later keys and the resets still run, so no
            // setting is left at the zero of a fresh instance (a RowHeight of 0 among them).
            Procedure conversion{"UserControl_ReadProperties", kUserControl, kListModule};
            conversion.run([&] {
                conversion.step(line, [&] { value = ReadConverted(PropBag, key, value); });
            });
            if (conversion.failed()) value = key.defaultValue(*this);
            // Each setter handles its own failures.
            p.step(line, [&] { key.set(*this, value); });
        }
        p.step(afterKeys, [&] { state_.RedrawBusy = false; });
        p.step(afterKeys + 10, [&] { RowsClear(); });
        p.step(afterKeys + 20, [&] { ColumnsClear(); });
        p.step(afterKeys + 30, [&] { ListIndex(-1); });
        p.step(afterKeys + 40, [&] { ResetRunTimeState(); });
        p.step(afterKeys + 50, [&] { tmrMouseIn.Enabled(false); });
        p.step(afterKeys + 60, [&] { tmrMouseAction.Enabled(false); });
        // The wheel is hooked only at run time; a form being designed never is.
        if (p.test(afterKeys + 70, [&] { return !InDesignMode(); })) {
            p.step(afterKeys + 80, [&] { Wheel1.hWndCapture(window().Handle()); });
            p.step(afterKeys + 90, [&] { Wheel1.EnableWheel(); });
        }
        p.step(afterKeys + 100, [&] { Redraw(); });
    });
    // Also after a reported failure: the repaints must not stay held back.
    state_.RedrawBusy = false;
}

void daDariDoza::UserControl_WriteProperties(PropertyBag& PropBag) {
    Procedure p{"UserControl_WriteProperties", kUserControl, kListModule};
    const auto& keys = PersistedProperties();
    p.run([&] {
        int line = 10;
        auto write = [&](const PersistedKey& key) {
            p.step(line,
                   [&] { WriteCurrent(PropBag, key, key.get(*this), key.defaultValue(*this)); });
            line += 10;
        };
        // The table order, except for the key that is written elsewhere.
        const PersistedKey* moved = KeyWith(keys, kWriteMoved);
        for (const PersistedKey& key : keys) {
            if (&key == moved) continue;
            write(key);
            if (moved && (key.flags & kWriteMovedAfter)) write(*moved);
        }
    });
}

void daDariDoza::UserControl_InitProperties() {
    Procedure p{"UserControl_InitProperties", kUserControl, kListModule};
    const auto& keys = PersistedProperties();
    p.run([&] {
        p.step(10, [&] { TakeContainerFont(); });
        p.step(20, [&] { state_.RedrawBusy = true; });
        int line = 30;
        auto setDefault = [&](const PersistedKey& key) {
            p.step(line, [&] { key.set(*this, key.defaultValue(*this)); });
            line += 10;
        };
        // The table order, except for the flagged keys.
        const PersistedKey* moved = KeyWith(keys, kInitMoved);
        for (const PersistedKey& key : keys) {
            if (key.flags & (kNotInitialised | kInitMoved)) continue;
            setDefault(key);
            if (key.flags & kInitThenListIndex) {
                p.step(line, [&] { ListIndex(-1); });
                line += 10;
            }
            if (moved && (key.flags & kInitMovedAfter)) setDefault(*moved);
        }
        p.step(line, [&] { state_.RedrawBusy = false; });
        // A new list starts with the "none" values a loaded one has: otherwise it would show a
        // sort arrow on column 1 and take the first press for a column resize.
        p.step(line + 10, [&] { ResetRunTimeState(); });
        // A list made at run time without a saved state answers the wheel like a loaded one.
        if (p.test(line + 20, [&] { return !InDesignMode(); })) {
            p.step(line + 30, [&] { Wheel1.hWndCapture(window().Handle()); });
            p.step(line + 40, [&] { Wheel1.EnableWheel(); });
        }
    });
    state_.RedrawBusy = false;
}

void daDariDoza::ResetRunTimeState() {
    state_.AnchorRow = -1;
    state_.PressedColumn = -1;
    state_.HotColumn = -1;
    state_.SortColumn = -1;
    state_.SortDirection = 1;
    state_.SelectOnListIndex = true;
    state_.EditColumn = -1;
    state_.DropTargetRow = -1;
    state_.ResizeColumn = -1;
}

} // namespace dadaridoza
