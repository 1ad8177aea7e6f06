#pragma once
// Whole-file reads and writes, and the file test of the utilities. Every writer of a file the
// user keeps (the registry store, form files, content and list files) goes through
// WriteFileReplacing, so a failure midway never leaves the old file damaged or gone.
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <string>
#include <string_view>

namespace dadaridoza::platform {

// The whole file as bytes. A missing file is failure 53 ("File not found"); a folder, a file
// that cannot be opened or a failed read is 75 ("Path/File access error").
std::string ReadWholeFile(const std::string& path);

// Writes the bytes to a new file in the target's folder and renames it over the target once
// every byte is on disk. Failure 75 when the folder cannot take the new file, the write is
// short, or an existing target is read-only or not a regular file; the target is then as it
// was. A new file gets the usual permissions; a replaced one keeps its own.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

// Whether a file or folder of that name exists. The last part of the name may hold the
// wildcards * (any run of characters) and ? (one character): then whether some entry of the
// folder matches.
bool FileOrFolderExists(const std::string& pathOrPattern);

} // namespace dadaridoza::platform

#pragma GCC visibility pop
