#pragma once
// The terminal library, bound at run time: libzentel.so next to the program, loaded once per
// process and kept until the program ends; its 26 entries are taken from its ordinal table.

#include <QString>
#include <array>

#include "core/base/dialogue.h"
#include "zentel/zentel.h"

namespace domora::gui {

// The entries, each under its export's name.
struct VideotexEntries {
    decltype(&BTXINIT) init = nullptr;
    decltype(&BTXPAINT) paint = nullptr;
    decltype(&BTXDONE) done = nullptr;
    decltype(&BTXSETUPWINDOW) setUpWindow = nullptr;
    decltype(&BTXWMCHAR) wmChar = nullptr;
    decltype(&BTXWMKEY) wmKey = nullptr;
    decltype(&BTXSERINPUT) serInput = nullptr;
    decltype(&BTXMOUSEMOVE) mouseMove = nullptr;
    decltype(&BTXONEBTXMSG) oneBtxMessage = nullptr;
    decltype(&BTXWMSETCURSOR) wmSetCursor = nullptr;
    decltype(&BTXWMLBUTTON) wmLButton = nullptr;
    decltype(&BTXSTRINGAT) stringAt = nullptr;
    decltype(&BTXSTRINGOUT) stringOut = nullptr;
    decltype(&BTXCURSORAT) cursorAt = nullptr;
    decltype(&BTXSTRINGOUTANDWAIT) stringOutAndWait = nullptr;
    decltype(&BTXLOGOFF) logOff = nullptr;
    decltype(&BTXLOGON) logOn = nullptr;
    decltype(&BTXNEWSIZE) newSize = nullptr;
    decltype(&BTXSETMOUSEACTION) setMouseAction = nullptr;
    decltype(&BTXSTRINGFROMSCREEN) stringFromScreen = nullptr;
    decltype(&BTXSTRINGFROMSCREENFILTER) stringFromScreenFilter = nullptr;
    decltype(&BTXREADPICTUREBYTES) readPictureBytes = nullptr;
    decltype(&BTXWRITEPICTUREBYTES) writePictureBytes = nullptr;
    decltype(&BTXCATCHSCREEN) catchScreen = nullptr;
    decltype(&BTXRAENDER) margins = nullptr;
    decltype(&BTXTIMER) timer = nullptr;
};

class VideotexLibrary {
public:
    // The one of the process.
    static VideotexLibrary& instance();

    // libzentel.so in the program's folder, unless set (tests).
    void setPath(const QString& path) { path_ = path; }
    QString path() const;

    // Loads the library if it is not loaded and takes the entries by ordinal, 1 to 26. On
    // failure: a beep and the message "Achtung es gab einen Fehler beim Laden der BTX-DLL
    // Dll - Handle = %d" (0: the file did not load; 1: an entry is missing), and the
    // library counts as not loaded, so that the next call tries again.
    bool bind(VideotexEntries& entries, UserDialogue& dialogue);

    bool loaded() const { return handle_ != nullptr; }
    // How often the file was loaded in this process.
    int loads() const { return loads_; }

private:
    VideotexLibrary() = default;
    ~VideotexLibrary();

    QString path_;
    void* handle_ = nullptr;
    int loads_ = 0;
};

} // namespace domora::gui
