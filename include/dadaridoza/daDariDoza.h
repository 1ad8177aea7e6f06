#pragma once
// daDariDoza: the owner-drawn multi-column list view control. The class is declared here once;
// its members are defined in the folder of the subsystem that owns them (core/, render/,
// scrollbars/, interaction/, config/). Each block below belongs to one subsystem.

namespace dadaridoza {

class daDariDoza {
public:
    // ---- settings, property bag, lifecycle, events (config/) ----

    // ---- list core: tables, cells, columns, index checks (core/) ----

    // ---- sorting and searching (core/) ----

    // ---- rendering (render/) ----

    // ---- scroll coupling, row properties, current row (scrollbars/, core/) ----

private:
    // ---- settings, property bag, lifecycle, events (config/) ----

    // ---- list core (core/) ----

    // ---- sorting and searching (core/) ----

    // ---- rendering (render/) ----

    // ---- scroll coupling (scrollbars/) ----
};

} // namespace dadaridoza
