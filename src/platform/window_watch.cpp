// Watchers of the end of windows: those that keep a window's handle (the tooltip windows
// keep their tools') let it go before the handle stops naming the window.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "dadaridoza/platform/window.h"

namespace dadaridoza::platform {

namespace {
struct DestroyWatchers {
    std::vector<std::pair<int, std::function<void(WindowHandle)>>> list;
    int next = 0;
};
DestroyWatchers& Watchers() {
    static DestroyWatchers watchers;
    return watchers;
}
} // namespace

int AddDestroyWatcher(std::function<void(WindowHandle)> watcher) {
    auto& w = Watchers();
    w.list.emplace_back(++w.next, std::move(watcher));
    return w.next;
}

void RemoveDestroyWatcher(int id) {
    std::erase_if(Watchers().list, [id](const auto& e) { return e.first == id; });
}

void NotifyWindowDestroyed(WindowHandle hwnd) {
    auto& w = Watchers();
    if (w.list.empty()) return;
    // A copy: a watcher may destroy windows or remove watchers while it runs.
    const auto list = w.list;
    for (const auto& [id, watch] : list) {
        const bool still = std::any_of(w.list.begin(), w.list.end(),
                                       [id = id](const auto& e) { return e.first == id; });
        if (still) watch(hwnd);
    }
}

} // namespace dadaridoza::platform
