// The contacts form in a real window, with the real clock; the selection is printed when the
// window closes.
//   list_window [--screenshot OUT.png [--quit-after MS]]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include <dadaridoza/frontend/window.h>
#include <dadaridoza/platform/container.h>
#include <dadaridoza/platform/errors.h>

#include "contacts.h"

int main(int argc, char** argv) {
    dadaridoza::frontend::WindowOptions options;
    // Options are read in pairs of name and value; an unknown pair is skipped, and so is a last
    // name without a value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--screenshot") options.screenshot = argv[i + 1];
        else if (option == "--quit-after") options.quitAfterMs = std::atoi(argv[i + 1]);
    }
    try {
        dadaridoza::platform::Container host(/*manualClock=*/false);
        const auto content = std::filesystem::temp_directory_path() / "contacts-window.dat";
        dadaridoza::platform::Form& form = example::BuildContactsForm(host, content.string());
        // List2 has read the file by the time the form is built, so it can go before the window
        // opens.
        std::filesystem::remove(content);
        const int code = dadaridoza::frontend::RunWindow(form, options);
        // The selection is read while host, which made the form, is still in scope.
        for (const std::string& name : example::SelectedNames(form))
            std::printf("selected: %s\n", name.c_str());
        // RunWindow's own code is passed on: 0, 1 for a screenshot that failed, or 3 when no
        // window could be opened.
        return code;
    } catch (const dadaridoza::platform::AutomationError& e) {
        std::fprintf(stderr, "list_window: error %d: %s\n", e.number, e.description.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "list_window: %s\n", e.what());
    }
    return 1;
}
