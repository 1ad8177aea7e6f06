// The content file reader on arbitrary bytes, into a list of three columns and two rows,
// with and without applying the cells' properties. A file that is refused must leave the
// list as it was; one that is taken must give its rows. The seeds were written by
// ContentSave (texts only, with properties, with pictures), and forged: a row count without
// records, negative counts, values the cells' setters refuse, pictures past the budget.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "dadaridoza/Error.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/picture.h"

namespace {

using dadaridoza::daDariDoza;
using dadaridoza::platform::VBool;

// One scratch file per process, removed when the fuzzer exits.
struct ScratchFile {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("dadaridoza-fuzz-content-" + std::to_string(::getpid()) + ".dat"))
                           .string();
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

daDariDoza& List() {
    static daDariDoza* list = [] {
        dadaridoza::platform::SetMessageBoxHandler(
            [](const std::string&, std::uint32_t, const std::string&) { return 1; });
        auto* l = new daDariDoza;
        l->InitProperties();
        l->DefaultItemFont(dadaridoza::platform::Font::Create("DejaVu Sans", 8.25f));
        for (const char* caption : {"a", "b", "c"})
            l->ColumnsAdd(caption);
        return l;
    }();
    return *list;
}

std::string Texts(daDariDoza& l) {
    std::string out = std::to_string(l.RowsCount()) + ":";
    for (int r = 1; r <= l.RowsCount(); ++r)
        for (int c = 1; c <= l.ColumnsCount(); ++c)
            out += l.ItemText(r, c) + "|";
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every header is taken: the load's budget, set low here as a host may set it, bounds
    // the rows of a file without records and the pixels of its pictures.
    static const bool budget = [] {
        dadaridoza::platform::SetLoadBudgetBytes(std::uint64_t{16} << 20);
        return true;
    }();
    (void)budget;
    static const ScratchFile file;
    {
        std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    daDariDoza& list = List();
    for (bool properties : {true, false}) {
        list.RowsClear();
        list.RowsAdd(-1, ",", "kept,x,y");
        list.RowsAdd(-1, ",", "row,x,y");
        const std::string before = Texts(list);
        const bool taken = list.ContentInput(file.path, VBool(properties)).IsTrue();
        if (!taken && Texts(list) != before) __builtin_trap();
        if (taken && size >= 12) {
            std::int32_t rows = 0;
            std::memcpy(&rows, data + 2, 4);
            if (list.RowsCount() != (rows > 0 ? rows : 0)) __builtin_trap();
        }
    }
    return 0;
}
