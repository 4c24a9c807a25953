/*
 * Binds the terminal library at run time. The first bind opens the shared object, looks up its
 * table ZENTEL_ORDINALS and casts the table's untyped entries into the typed slots of
 * VideotexEntries. The handle belongs to the one instance and stays open, so a later bind just
 * reads the table again. A bind that fails leaves the caller's entries as they were.
 */
#include "gui/online/videotex_library.h"

#include <QCoreApplication>
#include <QDir>
#include <dlfcn.h>

#include "core/base/installation.h"

namespace domora::gui {
namespace {

constexpr char kLibraryFile[] = "libzentel.so";
constexpr char kLoadFailure[] = "Achtung es gab einen Fehler beim Laden der BTX-DLL  Dll - Handle = ";

// F is deduced from the slot, so the cast takes the slot's declared signature. The index given in
// takeAll is all that ties an entry to that signature.
template <typename F> void take(F& slot, ZentelEntry entry) {
    slot = reinterpret_cast<F>(entry);
}

// Entry n - 1 of the table is ordinal n; false at the first that is missing.
bool takeAll(VideotexEntries& e, const ZentelOrdinals& t) {
    if (t.count < ZENTEL_ORDINAL_COUNT)
        return false;
    // Every entry is checked before the first is taken, so a false result leaves e untouched.
    for (const ZentelEntry entry : t.entry)
        if (!entry)
            return false;
    take(e.init, t.entry[0]);
    take(e.paint, t.entry[1]);
    take(e.done, t.entry[2]);
    take(e.setUpWindow, t.entry[3]);
    take(e.wmChar, t.entry[4]);
    take(e.wmKey, t.entry[5]);
    take(e.serInput, t.entry[6]);
    take(e.mouseMove, t.entry[7]);
    take(e.oneBtxMessage, t.entry[8]);
    take(e.wmSetCursor, t.entry[9]);
    take(e.wmLButton, t.entry[10]);
    take(e.stringAt, t.entry[11]);
    take(e.stringOut, t.entry[12]);
    take(e.cursorAt, t.entry[13]);
    take(e.stringOutAndWait, t.entry[14]);
    take(e.logOff, t.entry[15]);
    take(e.logOn, t.entry[16]);
    take(e.newSize, t.entry[17]);
    take(e.setMouseAction, t.entry[18]);
    take(e.stringFromScreen, t.entry[19]);
    take(e.stringFromScreenFilter, t.entry[20]);
    take(e.readPictureBytes, t.entry[21]);
    take(e.writePictureBytes, t.entry[22]);
    take(e.catchScreen, t.entry[23]);
    take(e.margins, t.entry[24]);
    take(e.timer, t.entry[25]);
    return true;
}

} // namespace

VideotexLibrary& VideotexLibrary::instance() {
    static VideotexLibrary library;
    return library;
}

VideotexLibrary::~VideotexLibrary() {
    if (handle_)
        ::dlclose(handle_);
}

QString VideotexLibrary::path() const {
    if (!path_.isEmpty())
        return path_;
    // Beside the program in a build folder; in lib/ of an installed tree.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(kLibraryFile);
    if (QFile::exists(beside))
        return beside;
    if (const auto root = installationRoot(programDirectory()))
        return QString::fromStdString((*root / "lib" / kLibraryFile).string());
    // Nothing is there at this point: dlopen will fail on this path and bind reports 0.
    return beside;
}

bool VideotexLibrary::bind(VideotexEntries& entries, UserDialogue& dialogue) {
    int shown = 0;
    if (!handle_) {
        // RTLD_NOW makes an unresolved symbol fail here and not at the first call into the
        // library.
        handle_ = ::dlopen(QFile::encodeName(path()).constData(), RTLD_NOW | RTLD_LOCAL);
        loads_ += handle_ != nullptr;
    }
    if (handle_) {
        const auto* table = static_cast<const ZentelOrdinals*>(::dlsym(handle_, "ZENTEL_ORDINALS"));
        VideotexEntries bound;
        if (table && takeAll(bound, *table)) {
            entries = bound;
            return true;
        }
        shown = 1;
        ::dlclose(handle_);
        // Cleared so that the destructor does not close the same handle a second time.
        handle_ = nullptr;
    }
    dialogue.beep();
    dialogue.message(kLoadFailure + std::to_string(shown), "Velta", Buttons::Ok,
                     Icon::Exclamation);
    return false;
}

} // namespace domora::gui
