/*
 * Registers the compiled-in message resources at most once, through a function-local static's
 * initializer.
 */
#include "CoreResources.h"

#include <QtGlobal>

static void registerMessages()
{
    Q_INIT_RESOURCE(messages);
}

namespace CoreResources {

void load()
{
    static const bool registered = (registerMessages(), true);
    Q_UNUSED(registered);
}

} // namespace CoreResources
