#pragma once
// daDariDoza: the owner-drawn multi-column list view control. The class is declared here once;
// its members are defined in the folder of the subsystem that owns them (core/, render/,
// scrollbars/, interaction/, config/). Each block below belongs to one subsystem.

#include "dadaridoza/ListViewState.h"

namespace dadaridoza {

class daDariDoza {
public:
    // ---- settings, property bag, lifecycle, events (config/) ----

    // ---- list core: tables, cells, columns, index checks (core/) ----

    // ---- sorting and searching (core/) ----

    // ---- rendering (render/) ----

    // ---- scroll coupling, row properties, current row (scrollbars/, core/) ----
    void CheckScroll();

    // The shared instance fields; public so that every subsystem's code and the tests reach them.
    ListViewState state_;

private:
    // ---- settings, property bag, lifecycle, events (config/) ----

    // ---- list core (core/) ----

    // ---- sorting and searching (core/) ----

    // ---- rendering (render/) ----

    // ---- scroll coupling (scrollbars/) ----
    void CheckProperty();
};

} // namespace dadaridoza
