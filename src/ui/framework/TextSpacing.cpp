/*
 * Spreads the letters of a text by shifting finished mesh vertices sideways. ModifyMesh splits the
 * text into lines, asks Steps how many spacings each character moves, and applies that shift to
 * both the triangle stream and the quads. Six stream vertices per character link text positions to
 * mesh positions.
 */
#include "src/ui/framework/TextSpacing.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace UIFrame::Effects {

namespace {

enum class Horizontal { Left, Center, Right };

Horizontal HorizontalOf(engine::TextAnchor anchor) {
    switch (anchor) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::LowerLeft:
            return Horizontal::Left;
        case engine::TextAnchor::UpperRight:
        case engine::TextAnchor::MiddleRight:
        case engine::TextAnchor::LowerRight:
            return Horizontal::Right;
        default:
            return Horizontal::Center;
    }
}

// How many spacings character k of an n-character line moves.
int Steps(Horizontal h, int k, int n) {
    switch (h) {
        case Horizontal::Left:
            return k;
        case Horizontal::Center:
            // For n = 4 the steps are -1, 0, 1, 2, so the line grows to both sides.
            return k + 1 - n / 2;
        case Horizontal::Right:
            // For n = 4 the steps are -3, -2, -1, 0: the last character stays and the others move
            // left.
            return k < n - 1 ? k - n + 1 : 0;
    }
    return 0;
}

}  // namespace

std::vector<Line> TextSpacing::SplitLines(const std::string& text) {
    std::vector<Line> lines;
    int start = 0;
    size_t from = 0;
    while (true) {
        size_t feed = text.find('\n', from);
        bool last = feed == std::string::npos;
        // The line feed counts as a character to keep later indices in step. "ab\nc" gives lengths
        // 3 and 1, starting at vertices 0 and 18. Empty text gives one line of length 0.
        int length = static_cast<int>((last ? text.size() : feed) - from) + (last ? 0 : 1);
        lines.emplace_back(start, length);
        if (last) break;
        start = lines.back().EndVertexIndex() + 1;
        from = feed + 1;
    }
    return lines;
}

void TextSpacing::ModifyMesh(TextMesh& mesh) const {
    if (!isActiveAndEnabled() || mesh.triangles.empty()) return;
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Error("Missing Text component");
        return;
    }
    Horizontal h = HorizontalOf(text->alignment());
    const int vertexCount = static_cast<int>(mesh.triangles.size());
    for (const Line& line : SplitLines(text->text())) {
        for (int k = 0; k < line.Length(); ++k) {
            int first = line.StartVertexIndex() + k * 6;
            // A mesh shorter than the text (characters without glyphs) ends the work.
            if (first + 6 > vertexCount) return;
            float dx = _textSpacing * static_cast<float>(Steps(h, k, line.Length()));
            if (dx == 0) continue;
            for (int v = first; v < first + 6; ++v) mesh.triangles[v].position.x += dx;
            // Quads hold one entry per character, so vertex 12 belongs to quad 2.
            size_t quad = static_cast<size_t>(first / 6);
            if (quad < mesh.quads.size())
                for (auto& corner : mesh.quads[quad]) corner.position.x += dx;
        }
    }
}

}  // namespace UIFrame::Effects
