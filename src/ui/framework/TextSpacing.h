#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace UIFrame::Effects {

// One vertex of a text's mesh.
struct UIVertex {
    engine::Vector3 position;
};

// A text's mesh as the effect sees it: six vertices per character in the triangle stream
// (its four corners as two triangles) and the four corners of each character's quad.
struct TextMesh {
    std::vector<UIVertex> triangles;
    std::vector<std::array<UIVertex, 4>> quads;
};

// One line of the text, counted in triangle-stream vertices.
class Line {
public:
    Line(int startVertexIndex, int length)
        : _startVertexIndex(startVertexIndex),
          _endVertexIndex(startVertexIndex + length * 6 - 1),
          _vertexCount(length * 6),
          _length(length) {}

    int StartVertexIndex() const { return _startVertexIndex; }
    int EndVertexIndex() const { return _endVertexIndex; }
    int VertexCount() const { return _vertexCount; }
    int Length() const { return _length; }

private:
    int _startVertexIndex;
    int _endVertexIndex;
    int _vertexCount;
    int _length;
};

// Letter spacing for a text: moves every character of each line by a multiple of the
// spacing, keeping the line's alignment.
class TextSpacing : public engine::Component {
public:
    float textSpacing() const { return _textSpacing; }
    void SetTextSpacing(float spacing) { _textSpacing = spacing; }

    // The text's lines split at line feeds; every line but the last counts its line feed.
    static std::vector<Line> SplitLines(const std::string& text);

    // Rewrites the mesh of the text on this object.
    void ModifyMesh(TextMesh& mesh) const;

private:
    float _textSpacing = 1;
};

}  // namespace UIFrame::Effects
