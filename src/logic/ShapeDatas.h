#pragma once

#include <vector>

#include "src/logic/ShapeData.h"

namespace Tile::Logic {

// The catalogue of the 50 shapes and the id pools the generators draw from. The order of each
// pool is part of its meaning: line completion tries its lists first to last.
class ShapeDatas {
public:
    static void Init();
    static const std::vector<ShapeData>& Datas();
    // The record of an id, or nullptr.
    static const ShapeData* Get(int shapeId) {
        // Records are built in id order, so an id usually sits at its own index.
        if (_built && shapeId >= 1 && shapeId <= static_cast<int>(_datas.size()) &&
            _datas[shapeId - 1].shapeId == shapeId)
            return &_datas[shapeId - 1];
        return Find(shapeId);
    }

    // Every pool is read-only except RandomKill, which the dead-shape search shuffles in place;
    // each thread shuffles its own, so simulations on several threads stay independent.
    static std::vector<int> RandomAll;
    static std::vector<int> RandomNormal;
    static std::vector<int> RandomFill;
    static thread_local std::vector<int> RandomKill;
    static std::vector<int> RandomH1;
    static std::vector<int> RandomH2;
    static std::vector<int> RandomH3;
    static std::vector<int> RandomV1;
    static std::vector<int> RandomV2;
    static std::vector<int> RandomV3;
    static std::vector<int> RandomComplex;
    static std::vector<int> RandomSimple;
    static std::vector<int> RandomH1_Clear;
    static std::vector<int> RandomV1_Clear;
    static std::vector<int> RandomH2_Clear;
    static std::vector<int> RandomV2_Clear;

    // Drops the catalogue and puts every pool back in its defined order.
    static void ResetStatics();
    // Only the calling thread's RandomKill back in its defined order.
    static void ResetKillOrder();

private:
    static const ShapeData* Find(int shapeId);

    static std::vector<ShapeData> _datas;
    static bool _built;
};

}  // namespace Tile::Logic
