#include "gui/platform/resources.h"

#include <QtGlobal>

static void initDomoraResources() {
    Q_INIT_RESOURCE(help);
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(about);
}

namespace domora::gui {

void initResources() {
    static const bool done = (initDomoraResources(), true);
    (void)done;
}

} // namespace domora::gui
