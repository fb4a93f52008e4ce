#pragma once

#include <string>

namespace Tile {

// Looks over the values of the last activated fetch before they are applied: every key must
// be a remote setting of CloudConfig or a remote default of the app settings, and its text must
// read as that setting's type (whole numbers, numbers, true or false, a JSON object for the
// JSON settings). Answers "" when all is well, else what is wrong with the first bad key.
std::string CheckFetchedValues();

}  // namespace Tile
