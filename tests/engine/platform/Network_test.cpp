/*
 * Checks that reachability starts as a local network, follows what a test sets, and returns to its
 * start value on a reset.
 */
#include "engine/platform/Network.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NetworkTest, DesktopIsOnALocalNetworkUntilATestSaysOtherwise) {
    Network::ResetStatics();
    EXPECT_EQ(Network::InternetReachability(), Reachability::ViaLocalArea);
    EXPECT_TRUE(Network::IsReachable());

    Network::SetInternetReachability(Reachability::NotReachable);
    EXPECT_FALSE(Network::IsReachable());
    Network::SetInternetReachability(Reachability::ViaCarrier);
    EXPECT_TRUE(Network::IsReachable());

    // This also keeps ViaCarrier from reaching later tests in the same process.
    Network::ResetStatics();
    EXPECT_EQ(Network::InternetReachability(), Reachability::ViaLocalArea);
}

}  // namespace
}  // namespace engine
