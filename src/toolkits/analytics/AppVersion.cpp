/*
 * Returns the version text the build supplies through a macro.
 */
#include "src/toolkits/analytics/AppVersion.h"

namespace Vantor::Toolkits {

std::string ApplicationVersion() {
    return TILEVO_APP_VERSION;
}

}  // namespace Vantor::Toolkits
