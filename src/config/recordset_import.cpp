// The Recordset property: a copy of a recordset's fields and records into the list, made once
// when the object is assigned. The recordset is reached only by late binding, so any object
// that answers its members serves.
#include "config/settings_support.h"
#include "dadaridoza/Error.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/errors.h"

namespace dadaridoza {

using platform::DispatchPtr;
using platform::Variant;
using platform::VBool;

namespace {

DispatchPtr Object(const Variant& value) {
    DispatchPtr object = value.ToObject();
    if (!object) platform::RaiseError(platform::err::ObjectNotSet);
    return object;
}

Variant Field(const DispatchPtr& recordset, std::int32_t index) {
    Variant i(index);
    return recordset->Get("fields", std::span(&i, 1));
}

std::string FieldText(const DispatchPtr& recordset, std::int32_t index) {
    const Variant value = platform::DefaultValue(Field(recordset, index));
    return value.IsNull() ? std::string() : value.ToString();
}

} // namespace

DispatchPtr daDariDoza::Recordset() {
    return core::GuardedRead<DispatchPtr>("Recordset", [&] { return recordset_; });
}

void daDariDoza::Recordset(const DispatchPtr& value) {
    Procedure p{"Recordset", kUserControl, kListModule};
    VBool savedRedraw, savedCheckScroll;
    bool switchedOff = false;
    auto giveSwitchesBack = [&] {
        if (!switchedOff) return;
        switchedOff = false;
        AutoRedraw(savedRedraw);
        AutoCheckScroll(savedCheckScroll);
    };
    // Once the switches are off, a failure that will be reported gives them back first.
    auto importStep = [&](int line, auto&& statement) {
        return p.step(line, [&] {
            try {
                statement();
            } catch (...) {
                if (!Error::SilentErrorFlag().IsTrue()) giveSwitchesBack();
                throw;
            }
        });
    };

    p.run([&] {
        p.step(10, [&] { recordset_ = value; });
        // Clearing the property is no import.
        if (!value) p.leave();
        if (p.test(20, [&] { return value->Get("RecordCount").ToDouble() <= 0; })) p.leave();

        p.step(30, [&] {
            savedRedraw = AutoRedraw();
            savedCheckScroll = AutoCheckScroll();
        });
        switchedOff = true;
        importStep(40, [&] { AutoRedraw(platform::VFalse); });
        importStep(50, [&] { AutoCheckScroll(platform::VFalse); });
        importStep(60, [&] { RowsClear(); });
        importStep(70, [&] { ColumnsClear(); });

        std::int32_t fieldCount = 0;
        importStep(80, [&] { fieldCount = Object(value->Get("fields"))->Get("Count").ToLong(); });
        for (std::int32_t i = 0; i < fieldCount; ++i) {
            importStep(90, [&] {
                const Variant name = platform::DefaultValue(Object(Field(value, i))->Get("Name"));
                ColumnsAdd(name, nullptr, nullptr, nullptr, cColumnLeft, 1000, platform::VFalse, 0,
                           {}, {}, 0, 0);
            });
        }

        importStep(100, [&] { value->Call("MoveFirst"); });
        for (;;) {
            Variant row(-1);
            importStep(110, [&] { RowsAdd(row, ",", {}); });
            const Variant rowNumber(row.ToLong() + 1);
            for (std::int32_t i = 0; i < fieldCount; ++i)
                importStep(120, [&] { ItemText(rowNumber, Variant(i + 1), FieldText(value, i)); });
            // A MoveNext that fails, or an EOF that cannot be read, ends the records: with
            // SilentError on, either would otherwise add rows without end.
            if (!importStep(130, [&] { value->Call("MoveNext"); })) break;
            bool atEnd = true;
            importStep(140, [&] {
                const Variant eof = value->Get("EOF");
                atEnd = !eof.IsNull() && eof.ToBoolean().IsTrue();
            });
            if (atEnd) break;
        }

        p.step(150, [&] { giveSwitchesBack(); });
        p.step(160, [&] { Redraw(); });
        p.step(170, [&] { CheckScroll(); });
    });
}

} // namespace dadaridoza
