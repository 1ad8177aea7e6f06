#pragma once
// Late binding: members reached by name at run time, case-insensitively, with Variant
// arguments. Arguments are passed as a span so that a member can write back into them
// (by-reference arguments). An unknown member fails with 438.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/platform/ascii_text.h"
#include "dadaridoza/platform/variant.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dadaridoza::platform {

class Dispatch : public std::enable_shared_from_this<Dispatch> {
  public:
    Dispatch() = default;
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;
    virtual ~Dispatch() = default;

    // Property read (with index arguments, if any).
    virtual Variant Get(std::string_view member, std::span<Variant> args = {});
    // Property write by value ("Let").
    virtual void Put(std::string_view member, std::span<Variant> args, const Variant& value);
    void Put(std::string_view member, const Variant& value) { Put(member, {}, value); }
    // Property write by reference ("Set"): objects.
    virtual void PutRef(std::string_view member, std::span<Variant> args, const Variant& value);
    void PutRef(std::string_view member, const Variant& value) { PutRef(member, {}, value); }
    // Method call; the result is Empty for a method without one.
    virtual Variant Call(std::string_view member, std::span<Variant> args = {});

    // The class's name as the run time's TypeName gives it.
    virtual std::string TypeName() const { return "Object"; }

    [[noreturn]] static void Unsupported(std::string_view member);
};

// The default member: the object itself taken as a value (a field's value; with an index, a
// collection's item). An object answers it as the member with the empty name.
inline constexpr std::string_view kDefaultMember{};

// A value where an object stands for its default member, read again while the answer is an
// object: the value the run time uses when it needs one and is handed an object. Values that
// are no object come back as they are. Nothing fails with 91, an object without a default
// member with 438, a chain of objects that never ends in a value with 13.
Variant DefaultValue(const Variant& value);

// A Dispatch whose members are a table of named functions, for small classes and fakes.
class MemberTable : public Dispatch {
  public:
    using Getter = std::function<Variant(std::span<Variant> args)>;
    using Setter = std::function<void(std::span<Variant> args, const Variant& value)>;
    using Method = std::function<Variant(std::span<Variant> args)>;

    // A member may have any of the four; a missing one fails with 438.
    void AddProperty(std::string name, Getter get, Setter put = {}, Setter putRef = {});
    void AddMethod(std::string name, Method call);

    Variant Get(std::string_view member, std::span<Variant> args = {}) override;
    void Put(std::string_view member, std::span<Variant> args, const Variant& value) override;
    void PutRef(std::string_view member, std::span<Variant> args, const Variant& value) override;
    Variant Call(std::string_view member, std::span<Variant> args = {}) override;

    using Dispatch::Put;
    using Dispatch::PutRef;

  private:
    struct Member {
        std::string name;
        Getter get;
        Setter put;
        Setter putRef;
        Method call;
    };
    Member* find(std::string_view name);
    std::vector<Member> members_;
};

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
