#pragma once

#include <string>

namespace Vantor::Toolkits {

// The application's version string, as the build names it.
std::string ApplicationVersion();

}  // namespace Vantor::Toolkits
