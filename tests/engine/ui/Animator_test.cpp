/*
 * Fires named triggers on an animator and checks which clip actions run, how long the current clip
 * is reported to last and when it stops playing. A clip's action runs inside SetTrigger when the
 * object is active; otherwise the trigger is kept until activation.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/ui/Animator.h"

using namespace engine;

TEST(Animator, TriggersPlayTheirClipsAndReportTheLength) {
    TestHost host;
    GameObject* panel = GameObject::Create("panel");
    auto* animator = panel->AddComponent<Animator>();
    std::vector<std::string> played;
    animator->AddClip("Show", {"PanelShow", 0.3f, [&](Animator&) { played.push_back("show"); }});
    animator->AddClip("Hide", {"PanelHide", 0.2f, [&](Animator& a) {
                                   played.push_back("hide");
                                   EXPECT_EQ(&a.gameObject(), panel);
                               }});
    EXPECT_EQ(animator->GetCurrentClipLength(), 0);

    animator->SetTrigger("Show");
    EXPECT_EQ(played, (std::vector<std::string>{"show"}));
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 0.3f);
    EXPECT_TRUE(animator->isPlaying());
    // Goes past the 0.3 second clip, so playing must have ended. No other clip is needed to end
    // it.
    host.Advance(0.35);
    EXPECT_FALSE(animator->isPlaying());

    animator->SetTrigger("Hide");
    EXPECT_EQ(animator->currentClip()->name, "PanelHide");
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 0.2f);

    // An unknown trigger is logged and runs no action, so the count stays at 2.
    animator->SetTrigger("Spin");
    EXPECT_TRUE(host.log().Contains("no trigger \"Spin\""));
    EXPECT_EQ(played.size(), 2u);
}

TEST(Animator, TriggerFiredWhileInactiveWaitsForActivation) {
    TestHost host;
    GameObject* panel = GameObject::Create("panel");
    auto* animator = panel->AddComponent<Animator>();
    int shows = 0;
    animator->AddClip("Show", {"Show", 0.1f, [&](Animator&) { ++shows; }});
    panel->SetActive(false);
    animator->SetTrigger("Show");
    // Repeating a waiting trigger does not queue it twice: activation plays the clip once.
    animator->SetTrigger("Show");
    EXPECT_EQ(shows, 0);
    panel->SetActive(true);
    EXPECT_EQ(shows, 1);

    panel->SetActive(false);
    animator->SetTrigger("Show");
    // Resetting withdraws the waiting trigger, so the second activation plays nothing.
    animator->ResetTrigger("Show");
    panel->SetActive(true);
    EXPECT_EQ(shows, 1);
}
