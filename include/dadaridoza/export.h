#pragma once
// What the shared library exports to its hosts. It is built with hidden symbols: the public
// headers ask for default visibility around what they declare ("#pragma GCC visibility
// push(default)" ... "pop"), and a component's header marks its entry points with
// DADARIDOZA_API; what only the library's own sources declare stays inside it.
//
// The public headers are C++20. Each includes this one first and keeps its declarations
// inside "#ifdef DADARIDOZA_CXX20", so that a host compiling in an older language gets the
// one error below and not a cascade from inside the headers (an #error does not stop the
// compiler).
#if __cplusplus < 202002L
#error "the dadaridoza headers need C++20: compile with -std=c++20 (or later)"
#else
#define DADARIDOZA_CXX20 1
#endif

#if defined(__GNUC__)
#define DADARIDOZA_API __attribute__((visibility("default")))
#else
#define DADARIDOZA_API
#endif
