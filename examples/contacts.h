#pragma once
// The form both examples show: three lists on one form.
//   List1  rows added by the program, sorted by name, two of them selected
//   List2  the same rows, saved by List1 to a content file and loaded from it
//   List3  filled from an SQLite query
#include <string>
#include <vector>

#include <dadaridoza/platform/container.h>

namespace example {

inline constexpr int kFormWidth = 640, kFormHeight = 400;

// Builds the form on host; contentFile is where List1's content is saved and List2 reads it
// back. Throws when something fails (the list's own errors are
// dadaridoza::platform::AutomationError).
dadaridoza::platform::Form& BuildContactsForm(dadaridoza::platform::Container& host,
                                              const std::string& contentFile);

// The names (first column) of the rows selected in the form's List1, top to bottom.
std::vector<std::string> SelectedNames(dadaridoza::platform::Form& form);

} // namespace example
