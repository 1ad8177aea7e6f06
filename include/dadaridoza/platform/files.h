#pragma once
// Whole-file reads and writes, and the file test of the utilities. Every reader and appender
// opens through OpenRegularFile, so a named pipe, a device or a socket never makes one wait.
// Every writer of a file the user keeps (the registry store, form files, content and list
// files) goes through WriteFileReplacing, so a failure midway never leaves the old file damaged
// or gone.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <string>
#include <string_view>

namespace dadaridoza::platform {

// Failure numbers of the file functions.
inline constexpr std::int32_t kErrFileNotFound = 53;
inline constexpr std::int32_t kErrPathFileAccess = 75;

enum class FileOpen {
    Read,   // an existing file
    Append, // made when missing; every write goes to its end
};

// Opens a regular file without waiting for anything: a folder, a named pipe, a device or a
// socket is refused with 75 ("Path/File access error") before a byte is read or written, a
// missing file (or folder, for Append) is 53 ("File not found"). The descriptor that comes
// back blocks as usual for the caller's reads and writes; the caller closes it.
int OpenRegularFile(const std::string& path, FileOpen how);

// The whole file as bytes, at most the load budget (LoadBudgetBytes, picture.h) of them.
// Failures as OpenRegularFile's; a failed read is 75; a file longer than the budget is 7
// ("Out of memory").
std::string ReadWholeFile(const std::string& path);
// The same with a cap of the caller's own: past maxBytes the read stops with 7. The file's
// size as stat tells it is not trusted (files under /proc say 0 and never end): the bytes are
// counted as they arrive, and nothing past the cap is held.
std::string ReadWholeFile(const std::string& path, std::uint64_t maxBytes);

// Adds the bytes at the end of the file, which is made when missing. Failures as
// OpenRegularFile's; a short write is 75.
void AppendToFile(const std::string& path, std::string_view bytes);

// Writes the bytes to a new file in the target's folder and renames it over the target once
// every byte is on disk; where the file system allows, the new file has no name until then,
// so an interrupted save leaves nothing behind. A symbolic link is followed: the file it names
// is replaced and the link stays. A file with other hard links, or one in a folder that cannot
// take a new file, is rewritten in place instead, so that every name sees the new bytes: the
// new length is reserved first (or, where the file system cannot reserve, its free room is
// checked), then the bytes are written over the old ones, the file is cut to the new length and
// flushed. Failure 75 when neither way can write, the write is short, or an existing target is
// read-only or not a regular file. On the replacing way the target is then as it was; on the
// in-place way too when the save was refused before its first byte (no room for the new
// length). What the in-place way cannot undo: a failure after writing began (an I/O error, a
// file system that needs new blocks even to write over old ones, such as a copy-on-write one
// whose room ran out) leaves the file part new and part old. A new file gets the usual
// permissions; an existing one keeps its own.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

// Whether a file or folder of that name exists. The last part of the name may hold the
// wildcards * (any run of characters) and ? (one character): then whether some entry of the
// folder matches.
bool FileOrFolderExists(const std::string& pathOrPattern);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
