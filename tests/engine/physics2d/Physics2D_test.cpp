/*
 * Checks point, box and ray queries against box colliders laid out through the canvas. Layout is
 * in canvas units and queries are in world units, 0.005 of a world unit to one canvas unit, so the
 * expected results hang on that conversion. Most cases use a regular board whose cells share
 * edges, where the rule for touching and for ties shows. The last test uses two overlapping
 * colliders instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {
// An 8 x 8 board of 120-unit cells (0.6 world units) centred on the origin; cell (x, y) with
// y counted from the top is named "x,y".
struct Board {
    // Members are built in this order, so the host is there before the canvas and board are
    // created, and it goes last.
    TestHost host;
    Canvas* canvas = Canvas::CreateRoot("Canvas");
    GameObject* board = GameObject::Create("board", &canvas->gameObject());
    Board() {
        board->transform().SetFixed({0.5f, 0.5f}, {960, 960});
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                GameObject* cell =
                    GameObject::Create(std::to_string(x) + "," + std::to_string(y), board);
                // The first centre is half a cell in from the edge, -480 + 60 = -420. Cell 3,5
                // lands at (-60, -180), since y grows upwards while rows count down.
                cell->transform().SetFixed({0.5f, 0.5f}, {120, 120},
                                           {-420.0f + 120 * x, 420.0f - 120 * y});
                cell->AddComponent<BoxCollider2D>();
            }
        }
    }
    // World centre of a cell.
    static Vector2 Center(int x, int y) {
        constexpr float kUnit = Canvas::kWorldUnitsPerCanvasUnit;
        // The same layout sum in world units: cell 3,5 gives (-0.3, -0.9). Change it together with
        // the constructor.
        return {(-420 + 120 * x) * kUnit, (420 - 120 * y) * kUnit};
    }
};

std::string NameOf(Collider2D* c) {
    return c ? c->gameObject().name() : "none";
}
}  // namespace

TEST(Physics2D, OverlapPointFindsTheCellUnderThePoint) {
    Board b;
    struct Case {
        Vector2 point;
        std::string expected;
    };
    // A cell reaches 0.3 from its centre, so an offset of 0.29 stays inside. The board spans -2.4
    // to 2.4.
    const Case cases[] = {
        {Board::Center(0, 0), "0,0"},
        {Board::Center(7, 7), "7,7"},
        {Board::Center(3, 5) + Vector2{0.29f, -0.29f}, "3,5"},
        // An edge shared by two cells belongs to the one on its right (or above).
        {{0, Board::Center(0, 3).y}, "4,3"},
        {{Board::Center(2, 0).x, 0}, "2,3"},
        {{-2.4f, 0.3f}, "0,3"},  // the board's left edge is inside
        {{2.4f, 0.3f}, "none"},  // its right edge is outside
        {{0, 5}, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(Physics2D::OverlapPoint(c.point)), c.expected)
            << c.point.x << "," << c.point.y;
}

TEST(Physics2D, DisabledAndInactiveCollidersAreNotFound) {
    Board b;
    b.host.Find("2,2")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint(Board::Center(2, 2)), nullptr);
    b.host.Find("5,1")->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint(Board::Center(5, 1)), nullptr);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(Board::Center(5, 2))), "5,2");
    // A ray with no direction acts as a point test: it hits the collider it starts in, and misses
    // where that collider is disabled.
    EXPECT_TRUE(Physics2D::Raycast(Board::Center(5, 2), {0, 0}, 1));
    EXPECT_FALSE(Physics2D::Raycast(Board::Center(2, 2), {0, 0}, 1));
}

TEST(Physics2D, OverlapBoxCountsCellsItReallyCovers) {
    Board b;
    struct Case {
        const char* what;
        Vector2 center;
        float side;
        float angle;
        std::vector<std::string> expected;
    };
    const Vector2 c33 = Board::Center(3, 3);
    // Cell 3,3 is centred on (-0.3, 0.3) and ends at x = 0. Moved by 0.1 the box spans -0.5 to
    // 0.1, so it enters column 4 only. Turned by 45 degrees, its corners lie 0.6 * 0.707 = 0.42
    // from the centre, past the 0.3 to each side neighbour but short of the diagonal ones.
    const Case cases[] = {
        // A cell-sized square on a cell only touches its neighbours.
        {"on a cell", c33, 0.6f, 0, {"3,3"}},
        {"offset to a corner", c33 + Vector2{0.3f, -0.3f}, 0.6f, 0, {"3,3", "4,3", "3,4", "4,4"}},
        {"offset along x", c33 + Vector2{0.1f, 0}, 0.6f, 0, {"3,3", "4,3"}},
        // Turned 45 degrees its corners reach into the four side neighbours.
        {"rotated", c33, 0.6f, 45, {"3,2", "2,3", "3,3", "4,3", "3,4"}},
        {"past the corner of the board", Board::Center(0, 0) + Vector2{-0.6f, 0.6f}, 0.6f, 0, {}},
        {"whole board", {0, 0}, 4.8f, 0, {}},  // checked by count below
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (Collider2D* col : Physics2D::OverlapBoxAll(c.center, {c.side, c.side}, c.angle))
            names.push_back(NameOf(col));
        // Both lists are sorted because the order of the hits is not part of what is checked.
        std::sort(names.begin(), names.end());
        if (std::string(c.what) == "whole board") {
            EXPECT_EQ(names.size(), 64u);
            continue;
        }
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << c.what;
        // The single-result query must find something exactly when the full list is not empty.
        EXPECT_EQ(Physics2D::OverlapBox(c.center, {c.side, c.side}, c.angle) != nullptr,
                  !expected.empty())
            << c.what;
    }
    b.host.Find("4,3")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    std::vector<Collider2D*> reused;
    // The "offset along x" box again: it covered 3,3 and 4,3, and with 4,3 disabled one remains.
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc(c33 + Vector2{0.1f, 0}, {0.6f, 0.6f}, 0, reused), 1);
}

TEST(Physics2D, ColliderSizeOffsetAndTopmostOfOverlappingColliders) {
    TestHost host;
    Canvas* canvas = Canvas::CreateRoot("Canvas");
    GameObject* a = GameObject::Create("a", &canvas->gameObject());
    a->transform().SetFixed({0.5f, 0.5f}, {200, 200});
    auto* box = a->AddComponent<BoxCollider2D>();
    GameObject* b = GameObject::Create("b", &canvas->gameObject());
    b->transform().SetFixed({0.5f, 0.5f}, {100, 100});
    b->AddComponent<BoxCollider2D>();
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "b");  // the later sibling is on top
    b->SetAsFirstSibling();
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "a");

    box->SetSize({40, 40});
    // Size and offset are in canvas units: the collider of a now spans x from 80 to 120, or 0.4 to
    // 0.6 in world units, and no longer covers the origin.
    box->SetOffset({100, 0});
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.5f, 0})), "a");  // 100 units right = 0.5 world
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "b");
    RaycastHit2D hit = Physics2D::Raycast({-1, 0}, {1, 0}, 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit.collider), "b");
    // b is 100 units wide, so its left edge is at -0.25 and the ray from -1 travels 0.75. The
    // collider of a lies behind it, at 0.4.
    EXPECT_NEAR(hit.distance, 0.75f, 1e-4);
    // The limit of 0.5 ends the ray before that edge.
    EXPECT_FALSE(Physics2D::Raycast({-1, 0}, {1, 0}, 0.5f));
}
