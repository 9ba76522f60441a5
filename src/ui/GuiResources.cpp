/*
 * Registers the two compiled-in picture resources, once per process, through a function-local
 * static.
 */
#include "GuiResources.h"

#include <QtGlobal>

static void registerPictures()
{
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(group_icons);
}

namespace GuiResources {

void load()
{
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered);
}

} // namespace GuiResources
