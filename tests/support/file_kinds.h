#pragma once
// Files of every kind a reader or writer may be handed (namespace dadaridoza::test): a named
// pipe, a folder, a device, a socket, a symbolic link, a hard link, a file in a folder that takes
// no new files, and a 250-byte name. Each sits in its own folder under the root; where it is a
// file it holds "old".

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dadaridoza::test {

struct FileKind {
    std::string kind;
    std::string path;                // the name handed to the reader or writer
    bool regular = false;            // a file they work on; otherwise each refuses it with 75
    bool named = true;               // the name is the one asked for (not the 250-byte one)
    std::string otherName = {};      // another name that must see what was written
    bool link = false;               // the name must still be a symbolic link afterwards
    std::optional<mode_t> mode = {}; // the mode the file must keep
    bool unprivileged = false;       // only without the super-user's rights does the folder refuse
};

// The kinds, each under root/<kind>/ by the given file name.
std::vector<FileKind> MakeFileKinds(const std::filesystem::path& root, const std::string& name);
// Removes the root, the folders that take no new files included.
void RemoveFileKinds(const std::filesystem::path& root);
// The kind of file system entry at the name itself (a link is a link), and the names in its
// folder: what a refused or finished write must leave as it was.
std::string EntryOf(const FileKind& kind);

// Runs the statement as the kind asks (as an ordinary user for the folder that takes no new
// files). Should it still wait after two seconds, the pipe is opened from the other end so that
// the statement returns, and the wait is a test failure.
void RunOn(const FileKind& kind, const std::function<void()>& statement);

} // namespace dadaridoza::test
