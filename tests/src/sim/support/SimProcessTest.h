#pragma once

#include <gtest/gtest.h>

namespace Tile::Sim::Testing {

// A suite of simulator tests: the process prepared once as tilevo-sim prepares it, logs quiet,
// and the board's shared tables put back afterwards.
class SimProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
};

}  // namespace Tile::Sim::Testing
