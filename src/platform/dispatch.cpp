// Late binding by member name.
#include "dadaridoza/platform/dispatch.h"

#include "dadaridoza/platform/errors.h"

namespace dadaridoza::platform {

// Reaches members of objects by name at run time. DefaultValue follows default members until it
// meets a value that is not an object. The Dispatch base refuses every access, and MemberTable
// answers from functions registered with AddProperty and AddMethod, matching names without regard
// to case. One name can hold both property functions and a method; Get and Call differ only in
// which of the two they try first.
Variant DefaultValue(const Variant& value) {
    // A handful of levels covers every real chain (a field of a field); more is a cycle.
    constexpr int kMaxDepth = 16;
    if (!value.IsObject()) return value;
    Variant current = value;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const DispatchPtr object = current.ToObject();
        if (!object) RaiseError(err::ObjectNotSet);
        current = object->Get(kDefaultMember);
        if (!current.IsObject()) return current;
    }
    // An object whose default member is itself ends here after 16 reads instead of looping
    // forever.
    RaiseError(err::TypeMismatch);
}

// Callers that return a Variant have no return after this call, so it must raise and not come
// back.
void Dispatch::Unsupported(std::string_view) {
    RaiseError(err::MemberNotSupported);
}

Variant Dispatch::Get(std::string_view member, std::span<Variant>) {
    Unsupported(member);
}
void Dispatch::Put(std::string_view member, std::span<Variant>, const Variant&) {
    Unsupported(member);
}
void Dispatch::PutRef(std::string_view member, std::span<Variant>, const Variant&) {
    Unsupported(member);
}
Variant Dispatch::Call(std::string_view member, std::span<Variant>) {
    Unsupported(member);
}

// Registering a name again replaces all three functions, so a setter left empty this time removes
// the earlier one. A method under the same name is kept.
void MemberTable::AddProperty(std::string name, Getter get, Setter put, Setter putRef) {
    if (Member* m = find(name)) {
        m->get = std::move(get);
        m->put = std::move(put);
        m->putRef = std::move(putRef);
        return;
    }
    members_.push_back({std::move(name), std::move(get), std::move(put), std::move(putRef), {}});
}

void MemberTable::AddMethod(std::string name, Method call) {
    if (Member* m = find(name)) {
        m->call = std::move(call);
        return;
    }
    members_.push_back({std::move(name), {}, {}, {}, std::move(call)});
}

MemberTable::Member* MemberTable::find(std::string_view name) {
    for (auto& m : members_)
        if (EqualsIgnoreCase(m.name, name)) return &m;
    return nullptr;
}

Variant MemberTable::Get(std::string_view member, std::span<Variant> args) {
    Member* m = find(member);
    // A method without arguments can be read like a property.
    if (m && m->get) return m->get(args);
    if (m && m->call) return m->call(args);
    Unsupported(member);
}

void MemberTable::Put(std::string_view member, std::span<Variant> args, const Variant& value) {
    Member* m = find(member);
    // An unknown name and a property without a setter fail alike; there is no fallback from put to
    // putRef or back.
    if (!m || !m->put) Unsupported(member);
    m->put(args, value);
}

void MemberTable::PutRef(std::string_view member, std::span<Variant> args, const Variant& value) {
    Member* m = find(member);
    if (!m || !m->putRef) Unsupported(member);
    m->putRef(args, value);
}

// The method wins over the getter here, the reverse of Get, so a property can also be read with
// call syntax.
Variant MemberTable::Call(std::string_view member, std::span<Variant> args) {
    Member* m = find(member);
    if (m && m->call) return m->call(args);
    if (m && m->get) return m->get(args);
    Unsupported(member);
}

} // namespace dadaridoza::platform
