#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
struct Sprite;
class Text;
}  // namespace engine

namespace Tile::UI {

// One cell of a journey picture: its frame, its level number and, once its level is won, its
// colour; the current level's cell carries the marker.
class UILevel_Item : public engine::Component {
public:
    engine::Image* imgBg = nullptr;
    engine::Text* txtNum = nullptr;
    engine::Image* imgColor = nullptr;
    // The cell's colour-box id; 0 = no cell.
    int id = 0;

    // The page form: the number until passed, then the colour.
    void SetData(int id, int num, const engine::Sprite* sprite, bool isPass);
    // The carousel form: always the frame, the colour once passed.
    void SetData(int id, int num, const engine::Sprite* bg, const engine::Sprite* color,
                 bool isPass);
    void SetPitch(const engine::Sprite* sprite, bool anim);

private:
    void SetCell(int id, int num);
};

}  // namespace Tile::UI
