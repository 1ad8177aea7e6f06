// The content file reader on arbitrary bytes, into a list of three columns and two rows,
// with and without applying the cells' properties. A file that is refused must leave the
// list as it was; one that is taken must give its rows. The seeds were written by
// ContentSave (texts only, with properties, with pictures), and forged: a row count without
// records, negative counts, values the cells' setters refuse, pictures past the budget.
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "dadaridoza/Error.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/message_box.h"
#include "load_budget.h"

namespace {

using dadaridoza::daDariDoza;
using dadaridoza::platform::VBool;

// One scratch file per process, kept open for writing and removed when the fuzzer exits; in
// memory where the system offers a folder for that.
std::filesystem::path ScratchFolder() {
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

struct ScratchFile {
    std::string path =
        (ScratchFolder() / ("dadaridoza-fuzz-content-" + std::to_string(::getpid()) + ".dat"))
            .string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ~ScratchFile() {
        ::close(fd);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    void Hold(const std::uint8_t* data, std::size_t size) const {
        if (fd < 0 || ::ftruncate(fd, 0) != 0) __builtin_trap();
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) __builtin_trap();
            done += static_cast<std::size_t>(n);
        }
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

// Every header is taken: the load's budget, set low here, bounds the rows of a file without
// records and the pixels of its pictures.
[[maybe_unused]] const bool kBudget = fuzzing::CapLoadBudget(std::uint64_t{64} << 10);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file;
    file.Hold(data, size);
    daDariDoza& list = List();
    // The two rows a load replaces; a refused load leaves them, so they are made anew only
    // after a load that was taken.
    static bool fresh = false;
    static std::string before;
    for (bool properties : {true, false}) {
        if (!fresh) {
            list.RowsClear();
            list.RowsAdd(-1, ",", "kept,x,y");
            list.RowsAdd(-1, ",", "row,x,y");
            before = Texts(list);
            fresh = true;
        }
        const bool taken = list.ContentInput(file.path, VBool(properties)).IsTrue();
        if (!taken && Texts(list) != before) __builtin_trap();
        if (taken) {
            fresh = false;
            std::int32_t rows = 0;
            if (size >= 12) std::memcpy(&rows, data + 2, 4);
            if (list.RowsCount() != (rows > 0 ? rows : 0)) __builtin_trap();
        }
    }
    return 0;
}
