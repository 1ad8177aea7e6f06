#pragma once
// What the shared library exports to its hosts. It is built with hidden symbols: the public
// headers ask for default visibility around what they declare ("#pragma GCC visibility
// push(default)" ... "pop"), and a component's header marks its entry points with
// DADARIDOZA_API; what only the library's own sources declare stays inside it.
#if defined(__GNUC__)
#define DADARIDOZA_API __attribute__((visibility("default")))
#else
#define DADARIDOZA_API
#endif
