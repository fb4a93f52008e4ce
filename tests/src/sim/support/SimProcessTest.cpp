/*
 * Prepares the process once for a whole suite and afterwards resets the board's and the log's
 * static state, which outlives single tests.
 */
#include "tests/src/sim/support/SimProcessTest.h"

#include "engine/core/Log.h"
#include "src/logic/LogicBoard.h"
#include "src/sim/SimRunner.h"

namespace Tile::Sim::Testing {

void SimProcessTest::SetUpTestSuite() {
    engine::Log::SetSink(nullptr);
    PrepareProcess();
}

void SimProcessTest::TearDownTestSuite() {
    Tile::Logic::LogicBoard::ResetStatics();
    engine::Log::ResetStatics();
}

}  // namespace Tile::Sim::Testing
