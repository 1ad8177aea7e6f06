#pragma once
// SpEv: the library's global utility object. It reads and writes whole text files and the
// items of a host's list box (one line each), tests whether a file, folder or pattern exists,
// plays a sound file through the host's sound output, tells the desktop's colour scheme and
// which mouse button is held. It keeps no state: every call stands alone. Files are text in
// the ANSI code page (Windows-1252); a file is replaced only once all of it is written.
//
// Hosts reach it as SpEv::Global() or by late binding under its ProgID
// ("VandrelDADariDoza.SpEv"). The list objects of ListSave and ListRead are reached by late
// binding too: ListCount, List(index from 0) and AddItem(text), as a list box offers them.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/platform/variant.h"

#include <cstdint>
#include <span>
#include <string>

namespace dadaridoza {

enum cActiveXPTheme : std::int32_t {
    styleBlue = 1,    // colour scheme "NormalColor"
    styleSilver = 2,  // "Metallic"
    styleOlive = 3,   // "HomeStead"
    styleClassic = 4, // any other, none, or the system fails the version test
};

enum cMouseButton : std::int32_t {
    mouseNone = 0,
    mouseLeft = 1,
    mouseRight = 2,
    mouseMiddle = 3,
};

class SpEv {
  public:
    static SpEv& Global();

    // The whole file as text, line ends and all.
    std::string TextRead(const std::string& Filename);
    // The file holds Text and nothing after it.
    void TextSave(const std::string& Filename, const std::string& Text);
    // Starts playing the sound file and returns at once; no fallback sound when it fails.
    void PlayMusic(const std::string& Filename);
    // One line per item: TextBeforeListText, the item, TextAfterListText, CR LF.
    void ListSave(const platform::Variant& List, const std::string& Filename,
                  const std::string& TextBeforeListText = {},
                  const std::string& TextAfterListText = {});
    // Appends every line of the file (ended by CR or CR LF; the last may have no end) to the
    // list, which is not emptied first.
    void ListRead(const platform::Variant& List, const std::string& Filename);
    // True for an existing file or folder, or a last part with * and ? that matches an entry.
    // It has no error handling of its own.
    platform::VBool FileExists(const std::string& sFile);
    cActiveXPTheme ActiveXPTheme();
    // The first held of left, right and middle.
    cMouseButton MouseButtonPressed();

  private:
    // Whether the system passes the version test that allows asking for its visual style.
    platform::VBool IsWinXP();
    // A name buffer as text, cut before its first NUL; a buffer without one is an error.
    std::string ConvUnicode(std::span<const char16_t> buffer);
    friend struct SpEvTestAccess;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
