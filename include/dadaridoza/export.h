#pragma once
// Marks what a shared library of this project exports to its hosts; everything else stays
// inside it.
#if defined(__GNUC__)
#define DADARIDOZA_API __attribute__((visibility("default")))
#else
#define DADARIDOZA_API
#endif
