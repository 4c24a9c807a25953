#pragma once
// The program speaks German: Qt's own texts (standard buttons, file and print dialogs,
// the context menus of edit fields) come from Qt's German translations, and numbers and
// dates follow the German locale. Call once after the application object exists.

class QCoreApplication;

namespace domora::gui {

// False when Qt's German translations are not installed (the texts stay English).
bool installGermanTranslations(QCoreApplication& app);

} // namespace domora::gui
