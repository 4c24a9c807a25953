#include "gui/platform/user_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace domora::gui {

std::filesystem::path documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

std::filesystem::path homeFolder() {
    return QDir::homePath().toStdString();
}

} // namespace domora::gui
