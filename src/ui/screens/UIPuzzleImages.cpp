/*
 * Fills a scrolling gallery with one template copy per journey that names a picture, once at
 * start, and takes the banner ad down while the panel is up.
 */
#include "src/ui/screens/UIPuzzleImages.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/core/TileGloble.h"
#include "src/data/CloudConfig.h"
#include "src/data/TbJourneyList.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/ui/screens/UIPuzzleImage.h"

namespace Tile::UI {

using Vantor::Toolkits::AdManager;

void UIPuzzleImages::Start() {
    UIFullPanel::Start();
    btnBack->onClick().Connect(*this, [this] { Hide(); });
    UpdateImages();
}

// Appends without clearing lstImages, so a second call would add a second set of copies.
void UIPuzzleImages::UpdateImages() {
    // Without a journey record the value is 0, which leaves journeys numbered from 1 locked; with
    // Id 3, journeys 1 to 3 count as unlocked.
    const int reached = TileGloble::journeyInfo ? TileGloble::journeyInfo->Id : 0;
    for (const auto& row : CsvData::TbJourneyList::List()) {
        if (row.Puzzle.empty()) continue;
        engine::GameObject* copy = engine::Instantiate(imageTemplate, imagesRoot);
        auto* image = copy ? copy->GetComponent<UIPuzzleImage>() : nullptr;
        if (!image) continue;
        lstImages.push_back(image);
        image->SetData(row, reached >= row.ID);
    }
}

void UIPuzzleImages::Show() {
    UIFullPanel::Show();
    if (CloudConfig::bannerEnabled() && AdManager::inBannerScene()) AdManager::HideBanner();
}

void UIPuzzleImages::Hide() {
    TileGloble::fromBack = true;
    UIFullPanel::Hide();
    if (CloudConfig::bannerEnabled()) AdManager::DisplayBanner();
}

}  // namespace Tile::UI
