/*
 * Plays a prefab effect over one row or column of the board. Each axis has a list of eight anchor
 * objects made from a template, and the index passed in picks the anchor that becomes the effect's
 * parent. The lists are built by Start or by the first show call, whichever comes first, so an
 * effect may be asked for before Start has run. Each effect gets its own timed removal, so no list
 * of running effects is kept.
 */
#include "src/core/BoardEffects.h"

#include <fmt/format.h>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "src/framework/AutoDestroy.h"

namespace Tile {

namespace {

// The copies sit beside their template, one board cell apart along the line's axis.
std::vector<engine::GameObject*> CopyAnchors(engine::GameObject& first, const char* format,
                                             engine::Vector2 step) {
    // The template itself is entry 0, so the loop adds seven copies and a list index equals its
    // line's index.
    std::vector<engine::GameObject*> anchors{&first};
    for (int i = 1; i < 8; ++i) {
        auto* copy =
            engine::GameObject::Create(fmt::format(fmt::runtime(format), i), first.parent());
        auto& t = copy->transform();
        const auto& src = first.transform();
        t.SetAnchors(src.anchorMin(), src.anchorMax());
        t.SetPivot(src.pivot());
        t.SetSizeDelta(src.sizeDelta());
        // With a cell of 100, row copy 3 lies at the template's position plus (0, -300).
        t.SetAnchoredPosition(src.anchoredPosition() + step * static_cast<float>(i));
        anchors.push_back(copy);
    }
    return anchors;
}

}  // namespace

bool BoardEffects::CheckRefs() const {
    return engine::Check::Refs("BoardEffects", {{"BoardEffects.objRowTemplate", objRowTemplate},
                                                {"BoardEffects.objColTemplate", objColTemplate}});
}

void BoardEffects::Start() {
    BuildAnchors();
}

void BoardEffects::BuildAnchors() {
    if (!lstRows.empty()) return;
    // The row template's height is the step for both axes, so the columns line up only on square
    // cells.
    const float cell = objRowTemplate->transform().size().y;
    lstRows = CopyAnchors(*objRowTemplate, "Row_{0}", {0, -cell});
    lstCols = CopyAnchors(*objColTemplate, "Col_{0}", {cell, 0});
}

engine::GameObject* BoardEffects::ShowEffect(engine::GameObject& anchor,
                                             const engine::Prefab& effectTemplate) {
    // An unset prefab gives null, which the column path tests before it turns the effect.
    if (!effectTemplate.valid()) return nullptr;
    engine::GameObject* effect = effectTemplate.Instantiate(&anchor);
    effect->AddComponent<FrameWork::AutoDestroy>()->delayTime = kEffectLifetime;
    return effect;
}

void BoardEffects::ShowRowEffect(int rowId, const engine::Prefab& effectTemplate) {
    BuildAnchors();
    if (rowId < 0 || rowId >= static_cast<int>(lstRows.size())) return;
    ShowEffect(*lstRows[static_cast<size_t>(rowId)], effectTemplate);
}

void BoardEffects::ShowColEffect(int colId, const engine::Prefab& effectTemplate) {
    BuildAnchors();
    if (colId < 0 || colId >= static_cast<int>(lstCols.size())) return;
    if (auto* effect = ShowEffect(*lstCols[static_cast<size_t>(colId)], effectTemplate))
        effect->transform().SetLocalRotation(90);
}

}  // namespace Tile
