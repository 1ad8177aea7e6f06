// The contacts form without a window: a manual clock, then the form's pixels to a PNG file.
//   list_png OUT.png
#include <cstdio>
#include <exception>
#include <filesystem>

#include <dadaridoza/platform/container.h>
#include <dadaridoza/platform/errors.h>
#include <dadaridoza/platform/png_writer.h>
#include <dadaridoza/platform/surface.h>

#include "contacts.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: list_png OUT.png\n");
        return 2;
    }
    try {
        dadaridoza::platform::Container host; // time moves only when the program says so
        const auto content = std::filesystem::temp_directory_path() / "contacts.dat";
        dadaridoza::platform::Form& form = example::BuildContactsForm(host, content.string());
        host.DoEvents(); // the paints the lists asked for
        for (const std::string& name : example::SelectedNames(form))
            std::printf("selected: %s\n", name.c_str());
        dadaridoza::platform::WritePng(form.Snapshot(), argv[1]);
        std::filesystem::remove(content);
        return 0;
    } catch (const dadaridoza::platform::AutomationError& e) {
        std::fprintf(stderr, "list_png: error %d: %s\n", e.number, e.description.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "list_png: %s\n", e.what());
    }
    return 1;
}
