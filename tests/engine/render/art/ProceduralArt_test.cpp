/*
 * Checks the procedurally drawn pictures from raster to registered sprite: they are drawn into a
 * list, packed onto atlas pages, and registered with a renderer that makes them findable by name.
 * The fixture tests share one packed atlas, built once because drawing is slow, and look up
 * entries by name to sample colours at relative positions. The sprite registry is global state, so
 * the fixture empties it before each of its tests. The packing and upload tests at the end stand
 * apart from that atlas and build small lists of blank rasters whose layout can be worked out by
 * hand.
 */
#include "engine/render/art/ProceduralArt.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>

#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/art/AppIcon.h"
#include "engine/render/art/BlockArt.h"
#include "engine/render/art/EffectArt.h"
#include "engine/render/art/IconArt.h"
#include "engine/render/art/Palette.h"
#include "engine/render/art/UiArt.h"

namespace engine {
namespace {

// The names a caller may ask the registry for, built from the same id constants as the art, so
// raising a constant here also demands the new pictures. Both ends of the id ranges are included,
// and an item id yields two names, the plain one and the one ending in _s.
std::vector<std::string> ExpectedNames() {
    std::vector<std::string> names;
    for (int id = 1; id <= art::kBlockColours; ++id) names.push_back(fmt::format("block_{0}", id));
    for (int id = art::kFirstItemId; id <= art::kLastItemId; ++id) {
        names.push_back(fmt::format("item_{0}", id));
        names.push_back(fmt::format("item_{0}_s", id));
    }
    for (int flag = 0; flag < 16; ++flag) names.push_back(fmt::format("cell_{0}", flag));
    for (int id = 1; id <= art::kColourBoxes; ++id)
        names.push_back(fmt::format("colorbox_{0}", id));
    for (const char* n :
         {"btn_green",  "btn_blue",   "btn_yellow",   "panel",       "mask",       "icon_settings",
          "icon_undo",  "icon_plus",  "icon_home",    "icon_replay", "icon_close", "icon_music",
          "icon_sound", "icon_video", "icon_trophy",  "icon_lock",   "icon_share", "icon_star",
          "icon_hand",  "particle",   "clear_effect", "light_flash", "no_room",    "board_pattern",
          "board_bg",   "cell_bg",    "btn_red",      "sparkle",     "circle",     "ring",
          "bar_track",  "bar_fill",   "bg_game"}) {
        names.push_back(n);
    }
    return names;
}

// Drawing the art is the slow part; every test reads the same atlas.
class ProceduralArtTest : public ::testing::Test {
protected:
    // gtest runs this once before the first test of the suite, and the matching teardown frees the
    // atlas after the last one. Tests must treat the atlas as read-only, since a change would
    // carry over into whichever test runs next.
    static void SetUpTestSuite() {
        atlas_ = new art::Atlas(art::PackAtlas(ProceduralArt::DrawAll()));
    }
    static void TearDownTestSuite() { delete atlas_; }
    // Without the reset, a sprite registered by an earlier test could satisfy a lookup that should
    // fail in this one.
    void SetUp() override { SpriteRegistry::ResetStatics(); }

    // A linear search that returns null for an unknown name. Several tests dereference the result
    // directly, so a renamed picture crashes them instead of failing an expectation.
    static const art::AtlasEntry* Entry(const std::string& name) {
        for (auto& e : atlas_->entries)
            if (e.name == name) return &e;
        return nullptr;
    }
    // Takes u and v from 0 to 1 across the picture, not the page. Scaling by width - 1 keeps u = 1
    // on the last pixel: a picture 101 wide at x = 10 gives 10, 60 and 110 for u = 0, 0.5 and 1.
    static Color PixelOf(const art::AtlasEntry& e, float u, float v) {
        return atlas_->pages[e.page].At(static_cast<int>(e.pixels.x + u * (e.pixels.width - 1)),
                                        static_cast<int>(e.pixels.y + v * (e.pixels.height - 1)));
    }
    // Share of the picture's pixels that are not transparent.
    static float Coverage(const art::AtlasEntry& e) {
        // Pixels with an alpha of 0.05 or less count as transparent, so a faint haze alone does
        // not pass for a drawn picture.
        int opaque = 0;
        for (int y = 0; y < e.pixels.height; ++y)
            for (int x = 0; x < e.pixels.width; ++x)
                opaque +=
                    atlas_->pages[e.page].At(int(e.pixels.x) + x, int(e.pixels.y) + y).a > 0.05f;
        return float(opaque) / (e.pixels.width * e.pixels.height);
    }

    static inline art::Atlas* atlas_ = nullptr;
};

TEST_F(ProceduralArtTest, RegistersEveryNameWithPixels) {
    NullRenderer renderer;
    int count = ProceduralArt::Register(*atlas_, renderer);
    EXPECT_EQ(count, static_cast<int>(atlas_->entries.size()));
    for (const std::string& name : ExpectedNames()) {
        SCOPED_TRACE(name);
        const Sprite* s = SpriteRegistry::Find(name);
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->page, 0);
        EXPECT_GT(s->size.x, 0);
        EXPECT_GT(s->size.y, 0);
        const art::AtlasEntry* e = Entry(name);
        ASSERT_NE(e, nullptr);
        // The bar is low so that sparse pictures pass while blank ones fail: a 100 by 100 picture
        // needs more than 30 visible pixels.
        EXPECT_GT(Coverage(*e), 0.003f);
    }
}

// The groups draw on threads of their own: the list must be the one drawn on one thread.
TEST_F(ProceduralArtTest, DrawingOnSeveralThreadsGivesThePixelsOfOne) {
    // The lists are compared index by index, so the groups must be called here in the order in
    // which DrawAll joins its results. A new group has to be added at the same place in both.
    art::ArtList serial;
    for (auto group : {art::AddBlockArt, art::AddItemArt, art::AddIconArt, art::AddUiArt,
                       art::AddEffectArt, art::AddAppIconArt})
        group(serial);
    const art::ArtList drawn = ProceduralArt::DrawAll();
    ASSERT_EQ(drawn.size(), serial.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(serial[i].name);
        EXPECT_EQ(drawn[i].name, serial[i].name);
        EXPECT_EQ(drawn[i].size, serial[i].size);
        EXPECT_TRUE(drawn[i].raster.pixels() == serial[i].raster.pixels());
    }
}

// A host that draws nothing packs the sizes only: the same places, sizes and borders, no pixels.
TEST_F(ProceduralArtTest, TheSizesOnlyAtlasHasEveryPictureWhereTheDrawnOneHasIt) {
    const art::Atlas sizes = ProceduralArt::PackSizesOnly();
    // The sizes-only mode must be over once packing returns, or it would still be on for whatever
    // is drawn next in this process.
    EXPECT_FALSE(art::SizesOnly::active());
    ASSERT_EQ(sizes.pages.size(), atlas_->pages.size());
    for (size_t i = 0; i < sizes.pages.size(); ++i) {
        EXPECT_EQ(sizes.pages[i].width(), atlas_->pages[i].width());
        EXPECT_EQ(sizes.pages[i].height(), atlas_->pages[i].height());
        EXPECT_FALSE(sizes.pages[i].holdsPixels());
    }
    ASSERT_EQ(sizes.entries.size(), atlas_->entries.size());
    for (size_t i = 0; i < sizes.entries.size(); ++i) {
        const art::AtlasEntry& a = sizes.entries[i];
        const art::AtlasEntry& b = atlas_->entries[i];
        SCOPED_TRACE(b.name);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.page, b.page);
        EXPECT_EQ(a.pixels, b.pixels);
        EXPECT_EQ(a.size, b.size);
        EXPECT_TRUE(std::equal(std::begin(a.border), std::end(a.border), std::begin(b.border)));
    }
    // Registered through the null renderer, the sprites are those of the drawn atlas.
    NullRenderer renderer;
    EXPECT_EQ(ProceduralArt::Register(sizes, renderer), static_cast<int>(sizes.entries.size()));
    EXPECT_EQ(SpriteRegistry::Find("panel")->size, Entry("panel")->size);
}

TEST_F(ProceduralArtTest, PiecesStayOnTheirPageWithoutOverlapping) {
    ASSERT_FALSE(atlas_->pages.empty());
    const auto& es = atlas_->entries;
    for (size_t i = 0; i < es.size(); ++i) {
        const Rect& a = es[i].pixels;
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        // xMax and yMax are the first positions past the picture, so being equal to the page size
        // is still inside.
        EXPECT_LE(a.xMax(), art::Atlas::kPageSize);
        EXPECT_LE(a.yMax(), art::Atlas::kPageSize);
        for (size_t j = i + 1; j < es.size(); ++j) {
            const Rect& b = es[j].pixels;
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis; touching edges are allowed. Pictures on different pages may share coordinates.
            bool apart = es[i].page != es[j].page || a.xMax() <= b.x || b.xMax() <= a.x ||
                         a.yMax() <= b.y || b.yMax() <= a.y;
            EXPECT_TRUE(apart) << es[i].name << " overlaps " << es[j].name;
        }
    }
}

// Colour-blind players tell blocks apart by their emblem: every pair of emblems differs in
// shape, and the faces differ in colour.
TEST_F(ProceduralArtTest, BlockColoursAndEmblemsAreDistinct) {
    constexpr int N = 64;
    std::vector<std::vector<bool>> masks;
    for (int id = 1; id <= art::kBlockColours; ++id) {
        art::Group emblem = art::BlockEmblem(id, N / 2.0f, N / 2.0f, 20);
        std::vector<bool> mask;
        // Samples the emblem at pixel centres; a negative value means the point is inside the
        // shape.
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) mask.push_back(emblem(x + 0.5f, y + 0.5f) < 0);
        masks.push_back(mask);
    }
    for (int a = 0; a < art::kBlockColours; ++a) {
        for (int b = a + 1; b < art::kBlockColours; ++b) {
            int both = 0, either = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) {
                // Counts the pixels in both emblems and in at least one, so the ratio is shared
                // area over combined area. Two emblems of 100 pixels sharing 90 give 90 / 110 =
                // 0.82 and pass; sharing 95 gives 95 / 105 = 0.90 and fails. Two empty masks give
                // 0 / 0, which also fails the comparison.
                both += masks[a][i] && masks[b][i];
                either += masks[a][i] || masks[b][i];
            }
            EXPECT_LT(float(both) / either, 0.85f) << "emblems " << a + 1 << " and " << b + 1;
            Color ca = PixelOf(*Entry(fmt::format("block_{0}", a + 1)), 0.5f, 0.75f);
            Color cb = PixelOf(*Entry(fmt::format("block_{0}", b + 1)), 0.5f, 0.75f);
            float d = std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b);
            EXPECT_GT(d, 0.2f) << "blocks " << a + 1 << " and " << b + 1;
        }
    }
}

TEST_F(ProceduralArtTest, BlocksAreLitFromAbove) {
    for (int id = 1; id <= art::kBlockColours; ++id) {
        const art::AtlasEntry& e = *Entry(fmt::format("block_{0}", id));
        // Weighted brightness, with green counting most, so faces of different hues are judged by
        // how light they look.
        auto lum = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
        EXPECT_GT(lum(PixelOf(e, 0.5f, 0.06f)), lum(PixelOf(e, 0.5f, 0.94f))) << id;
        EXPECT_FLOAT_EQ(PixelOf(e, 0.5f, 0.5f).a, 1.0f) << id;
    }
}

// The frame flag's bits name the sides drawn as a rim: 1 left, 2 top, 4 right, 8 bottom. The
// other sides carry only a thin seam at their very edge, inside the rim's width.
TEST_F(ProceduralArtTest, PuzzleFramesDrawTheirFlaggedSides) {
    struct Side {
        int bit;
        float u, v;
    };
    // Each sample lies 6% in from its side and halfway along it, away from the corners where a
    // neighbouring side's rim could be hit instead.
    const Side sides[] = {{1, 0.06f, 0.5f}, {2, 0.5f, 0.06f}, {4, 0.94f, 0.5f}, {8, 0.5f, 0.94f}};
    const art::AtlasEntry& open = *Entry("cell_0");
    // The centre of the frame without rims is the reference for all sixteen, so they must share
    // one fill colour.
    Color fill = PixelOf(open, 0.5f, 0.5f);
    for (int flag = 0; flag < 16; ++flag) {
        const art::AtlasEntry& e = *Entry(fmt::format("cell_{0}", flag));
        for (const Side& s : sides) {
            Color c = PixelOf(e, s.u, s.v);
            bool rim =
                std::abs(c.r - fill.r) + std::abs(c.g - fill.g) + std::abs(c.b - fill.b) > 0.2f;
            // Flag 5 is 1 + 4, for example: the left and right samples must differ from the fill,
            // the top and bottom ones must not.
            EXPECT_EQ(rim, (flag & s.bit) != 0) << "cell_" << flag << " side " << s.bit;
            // The seam: at the edge of an open side, darker than the fill.
            const float eu = s.u < 0.5f ? 0.01f : s.u > 0.5f ? 0.99f : 0.5f;
            const float ev = s.v < 0.5f ? 0.01f : s.v > 0.5f ? 0.99f : 0.5f;
            // Only the coordinate across the side moves outwards: the left sample (0.06, 0.5)
            // becomes (0.01, 0.5).
            const Color edge = PixelOf(e, eu, ev);
            if (!(flag & s.bit)) {
                EXPECT_LT(edge.r + edge.g + edge.b, fill.r + fill.g + fill.b - 0.2f)
                    << "cell_" << flag << " seam " << s.bit;
            }
        }
    }
}

TEST_F(ProceduralArtTest, NineSliceBordersFitInsideTheirPictures) {
    for (const char* name : {"btn_green", "btn_blue", "btn_yellow", "panel", "board_bg"}) {
        const art::AtlasEntry& e = *Entry(name);
        // Borders 0 and 2 are taken from the width, 1 and 3 from the height. The sums must stay
        // strictly below the size so that a middle part is left to stretch: 16 + 16 in a width of
        // 40 leaves 8, while 20 + 20 leaves nothing.
        EXPECT_GT(e.border[0], 0) << name;
        EXPECT_LT(e.border[0] + e.border[2], e.pixels.width) << name;
        EXPECT_LT(e.border[1] + e.border[3], e.pixels.height) << name;
    }
}

TEST(AtlasPacking, OversizedPieceIsSkippedAndLogged) {
    art::ArtList pieces;
    // One pixel wider than a page, so no page can take it; the piece after it must still be
    // packed.
    pieces.push_back(art::MakePiece("huge", art::Raster(art::Atlas::kPageSize + 1, 4)));
    pieces.push_back(art::MakePiece("small", art::Raster(4, 4)));
    art::Atlas atlas = art::PackAtlas(pieces);
    ASSERT_EQ(atlas.entries.size(), 1u);
    EXPECT_EQ(atlas.entries[0].name, "small");
}

TEST(AtlasPacking, FullPageSpillsOntoANewOne) {
    art::ArtList pieces;
    // Four of these fill a page two by two, and the fifth has to open page 1. This depends on the
    // page size: if three fitted side by side, one page would hold them all.
    for (int i = 0; i < 5; ++i)
        pieces.push_back(art::MakePiece(fmt::format("p{0}", i), art::Raster(1000, 1000)));
    art::Atlas atlas = art::PackAtlas(pieces);
    ASSERT_EQ(atlas.entries.size(), 5u);
    EXPECT_EQ(atlas.pages.size(), 2u);
    EXPECT_EQ(atlas.entries[4].page, 1);
}

// Only the rows down to the last shelf's gutter go to the renderer; every sprite stays inside.
TEST(AtlasUpload, EachPageIsUploadedDownToItsLowestPictureAndGutter) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> pieces;  // width, height
        std::vector<int> rows;                    // uploaded per page
    };
    const int g = art::Atlas::kGutter;
    // A page with n shelves uploads their heights plus n + 1 gutters: above, between and below.
    // Two pieces 1500 wide do not fit side by side, so they form shelves of 40 and 20, giving 60 +
    // 3g rows. In the last case the first page has two shelves of 1000 and the spilled piece has a
    // page of its own.
    const std::vector<Case> cases = {
        {"one small picture", {{10, 30}}, {30 + 2 * g}},
        {"a second shelf under a taller first", {{1500, 40}, {1500, 20}}, {40 + 20 + 3 * g}},
        {"a full page and a spilled one",
         {{1000, 1000}, {1000, 1000}, {1000, 1000}, {1000, 1000}, {1000, 1000}},
         {2000 + 3 * g, 1000 + 2 * g}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        art::ArtList pieces;
        for (size_t i = 0; i < c.pieces.size(); ++i)
            pieces.push_back(art::MakePiece(fmt::format("upload_{0}", i),
                                            art::Raster(c.pieces[i].first, c.pieces[i].second)));
        const art::Atlas atlas = art::PackAtlas(pieces);
        // A new renderer for each case starts its texture numbers at 0 again, which lets the page
        // index serve as the texture id below.
        NullRenderer renderer;
        ASSERT_EQ(ProceduralArt::Register(atlas, renderer), static_cast<int>(c.pieces.size()));
        ASSERT_EQ(atlas.pages.size(), c.rows.size());
        for (size_t p = 0; p < c.rows.size(); ++p) {
            const Vector2 size = renderer.TextureSize(static_cast<int>(p));
            EXPECT_EQ(size.x, art::Atlas::kPageSize);
            EXPECT_EQ(size.y, c.rows[p]);
        }
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            const Sprite* s = SpriteRegistry::Find(fmt::format("upload_{0}", i));
            ASSERT_NE(s, nullptr);
            // The gutter under the picture must be uploaded too, not just the picture itself.
            EXPECT_LE(s->pixels.y + s->pixels.height + g, renderer.TextureSize(s->page).y);
        }
    }
}

}  // namespace
}  // namespace engine
