#pragma once

#include <string>
#include <vector>

#include "src/data/CloudConfig.h"

namespace Tile {

// Whether `text`, the fetched value of `property`, reads as the property's type: a whole
// number, a number, true or false, a JSON object for the JSON settings, any text for a text.
// Answers "" when it does, else what it is not ("not a whole number").
std::string CheckFetchedType(const CloudConfig::Property& property, const std::string& text);

// Keys of the activated fetch that are neither a remote setting of CloudConfig nor a remote
// default of the app settings, in the service's order.
std::vector<std::string> UnknownFetchedKeys();

}  // namespace Tile
