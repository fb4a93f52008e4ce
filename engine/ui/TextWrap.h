#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text with line breaks put in so that no line is wider than maxWidth (canvas units) at
// this font size, as the renderer's font measures it: between words where it can, inside a
// word (between code points) that is wider than a whole line on its own. Breaks already in
// the text are kept.
std::string WrapText(std::string_view text, float fontSize, bool bold, float maxWidth);

}  // namespace engine
