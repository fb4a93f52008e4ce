/*
 * Wraps text greedily, measuring each candidate line with the renderer's font. WrapText splits at
 * the existing newlines and passes each paragraph to WrapParagraph, which appends its lines to one
 * shared output string.
 */
#include "engine/ui/TextWrap.h"

#include "engine/render/Renderer.h"

namespace engine {

namespace {

float Width(std::string_view s, float fontSize, bool bold) {
    return Renderer::Measure().Measure(s, fontSize, bold).x;
}

// Steps over UTF-8 continuation bytes (10xxxxxx), so a cut cannot split a multi-byte character.
// Needs i below s.size().
size_t NextCodePoint(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// One paragraph (no breaks of its own) onto out.
void WrapParagraph(std::string_view text, float fontSize, bool bold, float maxWidth,
                   std::string& out) {
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        const size_t space = text.find(' ', i);
        const std::string_view word =
            text.substr(i, space == std::string_view::npos ? std::string_view::npos : space - i);
        i = space == std::string_view::npos ? text.size() : space + 1;
        // An empty word comes from a leading or repeated space, so runs of spaces collapse to one.
        if (word.empty()) continue;
        const std::string joined =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        if (Width(joined, fontSize, bold) <= maxWidth) {
            line = joined;
            continue;
        }
        if (!line.empty()) {
            out += line + "\n";
            line.clear();
        }
        // A word wider than a line goes out in pieces that fit (at least one code point each).
        size_t at = 0;
        while (at < word.size()) {
            // The first code point is taken unmeasured, so the loop advances even when maxWidth is
            // narrower than one glyph.
            size_t end = NextCodePoint(word, at);
            while (end < word.size() && Width(word.substr(at, NextCodePoint(word, end) - at),
                                              fontSize, bold) <= maxWidth)
                end = NextCodePoint(word, end);
            if (end < word.size()) {
                out += std::string(word.substr(at, end - at)) + "\n";
            } else {
                // The last piece stays open for the next word: with room for four equal-width
                // characters, "abcdefghij k" becomes "abcd", "efgh", "ij k".
                line = std::string(word.substr(at));
            }
            at = end;
        }
    }
    out += line;
}

}  // namespace

std::string WrapText(std::string_view text, float fontSize, bool bold, float maxWidth) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        WrapParagraph(
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start),
            fontSize, bold, maxWidth, out);
        // Checked after wrapping, so text ending in a newline gets an empty last paragraph and
        // keeps that break.
        if (nl == std::string_view::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

}  // namespace engine
