/*
 * Simulates a mediation SDK. A load draws its whole result at once through Answer, which delivers
 * it after the drawn latency; the delivery stores the ad in a slot or banner record and then
 * raises onLoaded or onLoadFailed. A full-screen show takes the ad out of its slot and hands it to
 * AdScreen, whose handlers come back as events, while a banner keeps its ad until the next fill
 * replaces it. The records sit in one State behind S(), the listeners in separate statics of Sdk.
 * Start must finish before loads can fill.
 */
#include "sdk/ads/mediation/MediationSdk.h"

#include <map>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "sdk/ads/AdBannerView.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdSimulator.h"

namespace mediation {

using adsim::AdKind;
using adsim::AdSimulator;

namespace {

// A unit is empty, loading or loaded. The two members are never set together: a load is refused
// while an ad is held, and the answer clears loading before it stores the ad.
struct Slot {
    bool loading = false;
    std::optional<AdInfo> loaded;
};

// Unlike a Slot, a banner may hold an ad and load the next one at the same time, so the old
// creative stays up until the new one arrives.
struct BannerState {
    bool created = false;
    bool autoRefresh = true;
    bool showing = false;
    bool loading = false;
    std::optional<AdInfo> loaded;
    // Bumped by every hide and destroy, so a refresh timer of an earlier showing does nothing.
    int generation = 0;
};

struct State {
    // Stays true once the start has finished; Start refuses to run again on either flag.
    bool starting = false;
    bool started = false;
    Requests requests;
    // std::less<> lets find take a string_view without building a string. Map nodes do not move,
    // so a reference to one unit's record survives the adding of others.
    std::map<std::string, Slot, std::less<>> interstitials, rewardeds, appOpens;
    std::map<std::string, BannerState, std::less<>> banners;
    // Counts the fills of all kinds together, which keeps networkPlacement unique until a reset.
    int creatives = 0;
};

State& S() {
    static State state;
    return state;
}

const char* Format(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "INTER";
        case AdKind::Rewarded:
            return "REWARDED";
        case AdKind::Banner:
            return "BANNER";
        default:
            return "APPOPEN";
    }
}

// Callers pass only the three full-screen kinds; banners have their own map, and a Banner passed
// here would land among the app-open slots.
std::map<std::string, Slot, std::less<>>& SlotsOf(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return S().interstitials;
        case AdKind::Rewarded:
            return S().rewardeds;
        default:
            return S().appOpens;
    }
}

FullScreenCallbacks& CallbacksOf(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return Sdk::Interstitial();
        case AdKind::Rewarded:
            return Sdk::Rewarded();
        default:
            return Sdk::AppOpen();
    }
}

// The ad's number is shared between kinds: if the first fill is an interstitial and the second a
// banner, they are named "sim-interstitial-1" and "sim-banner-2". The placement stays empty until
// a show supplies it.
AdInfo Fill(AdKind kind, std::string_view unitId) {
    const auto& settings = AdSimulator::Current()[kind];
    AdInfo info;
    info.adUnitId = std::string(unitId);
    info.adFormat = Format(kind);
    info.networkName = AdSimulator::DrawNetwork();
    info.networkPlacement = fmt::format("sim-{0}-{1}", adsim::KindName(kind), ++S().creatives);
    info.revenue = AdSimulator::Draw(settings.revenue);
    return info;
}

// One answer to a load after the simulated latency: filled or not, drawn when it is asked for.
void Answer(AdKind kind, const std::string& unitId,
            const std::function<void(std::optional<AdInfo>)>& deliver) {
    const auto& settings = AdSimulator::Current()[kind];
    // The order of draws is part of what makes a seeded run repeat: latency, then fill, then
    // network and revenue for a filled load only. Moving or adding a draw changes the results of
    // the later ones.
    const double latency = AdSimulator::Draw(settings.latency);
    std::optional<AdInfo> filled;
    if (AdSimulator::Chance(settings.fill)) filled = Fill(kind, unitId);
    AdSimulator::After(latency, [deliver, filled] { deliver(filled); });
}

ErrorInfo NoFill() {
    return {ErrorCode::NoFill, "No ad to show"};
}

void LoadFullScreen(AdKind kind, std::string_view unitId) {
    if (!S().started) {
        // The view may point at text that is gone by the time the callback runs, so the lambda
        // takes its own copy.
        const std::string unit(unitId);
        AdSimulator::After(0, [kind, unit] {
            CallbacksOf(kind).onLoadFailed.Invoke(unit, {ErrorCode::NotStarted, "SDK not started"});
        });
        return;
    }
    Slot& slot = SlotsOf(kind)[std::string(unitId)];
    // A request made while another is waiting, or while an ad is held, is dropped without any
    // callback. The unit loads again only after a show has used up its ad or a load has failed.
    if (slot.loading || slot.loaded) return;
    slot.loading = true;
    const std::string unit(unitId);
    Answer(kind, unit, [kind, unit](std::optional<AdInfo> filled) {
        // The slot is looked up again by name, since a reset may have emptied the maps while the
        // answer was waiting.
        Slot& s = SlotsOf(kind)[unit];
        if (!s.loading) return;  // reset in between
        // The slot is brought up to date before the listeners run, so they can show the ad from
        // inside onLoaded or ask for another load from inside onLoadFailed.
        s.loading = false;
        s.loaded = filled;
        if (filled)
            CallbacksOf(kind).onLoaded.Invoke(unit, *filled);
        else
            CallbacksOf(kind).onLoadFailed.Invoke(unit, NoFill());
    });
}

// Looks the unit up with find, so asking about an unknown unit does not create a slot. An ad
// counts as ready even while another one covers the screen.
bool Ready(AdKind kind, std::string_view unitId) {
    const auto& slots = SlotsOf(kind);
    auto it = slots.find(unitId);
    return it != slots.end() && it->second.loaded.has_value();
}

// Each failure goes through fail, which delays it like any other answer. The checks run from the
// cheapest outcome to the dearest: nothing loaded, screen busy (the ad is kept), display failure
// (the ad is lost).
void ShowFullScreen(AdKind kind, std::string_view unitId, std::string_view placement) {
    const std::string unit(unitId);
    auto fail = [kind, unit](ErrorCode code, const std::string& message, const AdInfo& info) {
        AdSimulator::After(0, [kind, unit, code, message, info] {
            CallbacksOf(kind).onDisplayFailed.Invoke(unit, {code, message}, info);
        });
    };
    Slot& slot = SlotsOf(kind)[unit];
    if (!S().started || !slot.loaded) {
        AdInfo none;
        none.adUnitId = unit;
        none.adFormat = Format(kind);
        fail(ErrorCode::NotReady, "No loaded ad to show", none);
        return;
    }
    // Works on a copy, because the slot is emptied below and the placement belongs to this show
    // only.
    AdInfo info = *slot.loaded;
    info.placement = std::string(placement);
    if (adsim::AdScreen::Showing()) {
        // The ad on screen stays; this one stays loaded for a later show.
        fail(ErrorCode::AlreadyShowing, "Another ad is on screen", info);
        return;
    }
    // From here the ad is spent, even if the display fails below. Emptying the slot before the
    // callbacks lets a listener load the next ad from inside onDisplayFailed or onHidden.
    slot.loaded.reset();
    const auto& settings = AdSimulator::Current()[kind];
    // Watch::Fail is tested first, so it fails the show without asking Chance.
    if (settings.watch == adsim::Watch::Fail || AdSimulator::Chance(settings.showFailure)) {
        fail(ErrorCode::DisplayFailed, "The ad could not be displayed", info);
        return;
    }
    adsim::AdShow show{kind, info.networkName, info.placement, settings.duration, settings.watch};
    adsim::AdScreenHandlers handlers;
    handlers.onClicked = [kind, unit, info] {
        AdSimulator::After(0,
                           [kind, unit, info] { CallbacksOf(kind).onClicked.Invoke(unit, info); });
    };
    if (kind == AdKind::Rewarded) {
        // Only rewarded ads get this handler. The reward is the default one, label "reward" and
        // amount 1, whatever the unit or placement.
        handlers.onRewarded = [unit, info] {
            AdSimulator::After(
                0, [unit, info] { Sdk::Rewarded().onReceivedReward.Invoke(unit, Reward{}, info); });
        };
    }
    handlers.onClosed = [kind, unit, info] {
        AdSimulator::After(0,
                           [kind, unit, info] { CallbacksOf(kind).onHidden.Invoke(unit, info); });
    };
    adsim::AdScreen::Present(show, std::move(handlers));
    // Built on the fill's own name, so "sim-rewarded-4" gives "creative-sim-rewarded-4".
    const std::string creative = fmt::format("creative-{0}", info.networkPlacement);
    AdSimulator::After(0, [kind, unit, info, creative] {
        FullScreenCallbacks& callbacks = CallbacksOf(kind);
        callbacks.onDisplayed.Invoke(unit, info);
        callbacks.onRevenuePaid.Invoke(unit, info);
        if (kind != AdKind::AppOpen)
            callbacks.onReviewCreativeIdGenerated.Invoke(unit, creative, info);
    });
}

// Returns null for a unit never mentioned before; the callers then do nothing to any record. The
// pointer holds until ResetStatics replaces the map, so delayed callbacks must call this again and
// not keep it.
BannerState* FindBanner(std::string_view unitId) {
    auto& banners = S().banners;
    auto it = banners.find(unitId);
    return it == banners.end() ? nullptr : &it->second;
}

// Does nothing unless the banner is both wanted and filled, so show and load may come in either
// order: ShowBanner and the load's answer both call this.
void PresentBanner(const std::string& unit) {
    BannerState* banner = FindBanner(unit);
    if (!banner || !banner->showing || !banner->loaded) return;
    // The click handler needs the ad that is on screen now; banner->loaded may be replaced by a
    // later fill.
    const AdInfo info = *banner->loaded;
    adsim::AdBannerView::Show(info.networkName, [unit, info] {
        AdSimulator::After(0, [unit, info] {
            Sdk::Banner().onClicked.Invoke(unit, info);
            // The landing page opens and closes over the banner.
            Sdk::Banner().onExpanded.Invoke(unit, info);
            Sdk::Banner().onCollapsed.Invoke(unit, info);
        });
    });
    // Revenue is paid per presentation, so each refreshed creative pays, and so does the same
    // creative when it is shown again after a hide.
    AdSimulator::After(0, [unit, info] { Sdk::Banner().onRevenuePaid.Invoke(unit, info); });
}

void LoadBannerNow(const std::string& unit);

// Starts one wait, not a repeating timer. The reload it triggers calls this again when its answer
// arrives, filled or not, so refreshing goes on for as long as the banner shows.
void ScheduleRefresh(const std::string& unit) {
    BannerState* banner = FindBanner(unit);
    if (!banner || !banner->autoRefresh || !banner->showing) return;
    const int generation = banner->generation;
    AdSimulator::After(AdSimulator::Current()[AdKind::Banner].refresh, [unit, generation] {
        BannerState* b = FindBanner(unit);
        // For example, a first show makes the generation 1 and its timer remembers 1; a hide and a
        // new show make it 3. The old timer finds 3 and stops, though the banner is showing again.
        if (!b || b->generation != generation || !b->showing) return;
        LoadBannerNow(unit);
    });
}

void LoadBannerNow(const std::string& unit) {
    BannerState* banner = FindBanner(unit);
    if (!banner || banner->loading) return;
    banner->loading = true;
    Answer(AdKind::Banner, unit, [unit](std::optional<AdInfo> filled) {
        BannerState* b = FindBanner(unit);
        // DestroyBanner clears loading, which makes an answer still on its way end here.
        if (!b || !b->loading) return;
        b->loading = false;
        if (!filled) {
            Sdk::Banner().onLoadFailed.Invoke(unit, NoFill());
            // A failed reload leaves the previous creative in place and tries again after the next
            // interval.
            ScheduleRefresh(unit);
            return;
        }
        b->loaded = filled;
        // A banner on screen takes the new creative at once; one not yet shown appears when
        // the game asks for it, which it may do from inside onLoaded.
        const bool onScreen = b->showing;
        Sdk::Banner().onLoaded.Invoke(unit, *filled);
        // Uses the value read before onLoaded. If a listener has just called ShowBanner, that call
        // already presented the ad and set the timer, and doing it again would pay the revenue
        // twice. If a listener hid the banner instead, both calls see that and do nothing.
        if (onScreen) {
            PresentBanner(unit);
            ScheduleRefresh(unit);
        }
    });
}

}  // namespace

std::string AdInfo::ToString() const {
    return fmt::format(
        "[AdInfo adUnitIdentifier: {0}, adFormat: {1}, networkName: {2}, networkPlacement: {3}, "
        "placement: {4}, revenue: {5}]",
        adUnitId, adFormat, networkName, networkPlacement, placement, revenue);
}

std::string_view ErrorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::NoFill:
            return "NoFill";
        case ErrorCode::AlreadyShowing:
            return "AlreadyShowing";
        case ErrorCode::NotReady:
            return "NotReady";
        case ErrorCode::DisplayFailed:
            return "DisplayFailed";
        default:
            return "NotStarted";
    }
}

std::string ErrorInfo::ToString() const {
    return fmt::format("[ErrorInfo code: {0}, message: {1}]", ErrorCodeName(code), message);
}

std::string Reward::ToString() const {
    return fmt::format("[Reward label: {0}, amount: {1}]", label, amount);
}

engine::Event<bool>& Sdk::onSdkStarted() {
    static engine::Event<bool> e;
    return e;
}

FullScreenCallbacks& Sdk::Interstitial() {
    static FullScreenCallbacks c;
    return c;
}

FullScreenCallbacks& Sdk::Rewarded() {
    static FullScreenCallbacks c;
    return c;
}

FullScreenCallbacks& Sdk::AppOpen() {
    static FullScreenCallbacks c;
    return c;
}

BannerCallbacks& Sdk::Banner() {
    static BannerCallbacks c;
    return c;
}

// The privacy setters only record what was asked; fills do not depend on them. consentSet tells
// that at least one of the three was called, even with false.
void Sdk::SetUserConsent(bool consent) {
    S().requests.consentSet = true;
    S().requests.userConsent = consent;
}

void Sdk::SetAgeRestrictedUser(bool restricted) {
    S().requests.consentSet = true;
    S().requests.ageRestricted = restricted;
}

void Sdk::SetDoNotSell(bool doNotSell) {
    S().requests.consentSet = true;
    S().requests.doNotSell = doNotSell;
}

void Sdk::SetUserId(std::string_view id) {
    S().requests.userId = std::string(id);
}

void Sdk::Start() {
    if (S().starting || S().started) return;
    S().starting = true;
    AdSimulator::After(AdSimulator::Draw(AdSimulator::Current().startLatency), [] {
        // Set before the event, so a listener can load ads from inside it.
        S().started = true;
        onSdkStarted().Invoke(true);
    });
}

bool Sdk::IsStarted() {
    return S().started;
}

// Calling this for a known unit keeps its state. Nothing is loaded or shown yet, and the position
// is not used.
void Sdk::CreateBanner(std::string_view unitId, BannerPosition) {
    BannerState& banner = S().banners[std::string(unitId)];
    banner.created = true;
    S().requests.bannerCalls.push_back("create");
}

void Sdk::SetBannerExtraParameter(std::string_view, std::string_view key, std::string_view value) {
    S().requests.bannerCalls.push_back(fmt::format("extra {0}={1}", key, value));
}

void Sdk::SetBannerBackgroundColor(std::string_view, engine::Color color) {
    S().requests.bannerCalls.push_back(
        fmt::format("background {0},{1},{2},{3}", color.r, color.g, color.b, color.a));
}

// May come before CreateBanner: the record is then made here with created still false, and
// CreateBanner keeps the autoRefresh choice.
void Sdk::StopBannerAutoRefresh(std::string_view unitId) {
    S().banners[std::string(unitId)].autoRefresh = false;
    S().requests.bannerCalls.push_back("stop-refresh");
}

void Sdk::LoadBanner(std::string_view unitId) {
    S().requests.bannerCalls.push_back("load");
    const std::string unit(unitId);
    if (!S().started || !FindBanner(unit) || !FindBanner(unit)->created) {
        AdSimulator::After(0, [unit] {
            Sdk::Banner().onLoadFailed.Invoke(unit, {ErrorCode::NotReady, "No banner created"});
        });
        return;
    }
    LoadBannerNow(unit);
}

void Sdk::ShowBanner(std::string_view unitId) {
    S().requests.bannerCalls.push_back("show");
    BannerState* banner = FindBanner(unitId);
    // A repeated show is recorded but has no other effect, so it neither pays again nor starts a
    // second timer.
    if (!banner || banner->showing) return;
    banner->showing = true;
    ++banner->generation;
    PresentBanner(std::string(unitId));
    ScheduleRefresh(std::string(unitId));
}

// The loaded ad is kept, so a later show can present it without a new load.
void Sdk::HideBanner(std::string_view unitId) {
    S().requests.bannerCalls.push_back("hide");
    if (BannerState* banner = FindBanner(unitId)) {
        banner->showing = false;
        ++banner->generation;
    }
    adsim::AdBannerView::Hide();
}

void Sdk::DestroyBanner(std::string_view unitId) {
    S().requests.bannerCalls.push_back("destroy");
    if (BannerState* banner = FindBanner(unitId)) {
        banner->showing = false;
        banner->loading = false;
        banner->loaded.reset();
        ++banner->generation;
    }
    adsim::AdBannerView::Hide();
}

bool Sdk::IsInterstitialReady(std::string_view unitId) {
    return Ready(AdKind::Interstitial, unitId);
}

void Sdk::LoadInterstitial(std::string_view unitId) {
    LoadFullScreen(AdKind::Interstitial, unitId);
}

void Sdk::ShowInterstitial(std::string_view unitId, std::string_view placement, std::string_view) {
    ShowFullScreen(AdKind::Interstitial, unitId, placement);
}

bool Sdk::IsRewardedReady(std::string_view unitId) {
    return Ready(AdKind::Rewarded, unitId);
}

void Sdk::LoadRewarded(std::string_view unitId) {
    LoadFullScreen(AdKind::Rewarded, unitId);
}

void Sdk::ShowRewarded(std::string_view unitId, std::string_view placement, std::string_view) {
    ShowFullScreen(AdKind::Rewarded, unitId, placement);
}

bool Sdk::IsAppOpenReady(std::string_view unitId) {
    return Ready(AdKind::AppOpen, unitId);
}

void Sdk::LoadAppOpen(std::string_view unitId) {
    LoadFullScreen(AdKind::AppOpen, unitId);
}

void Sdk::ShowAppOpen(std::string_view unitId) {
    ShowFullScreen(AdKind::AppOpen, unitId, "");
}

void Sdk::ShowMediationDebugger() {
    ++S().requests.debuggerShown;
    engine::Log::Info(
        "[MediationSdk] Mediation debugger: the simulated networks answer every unit");
}

void Sdk::SetCreativeDebuggerEnabled(bool enabled) {
    S().requests.creativeDebugger = enabled;
}

void Sdk::SetVerboseLogging(bool enabled) {
    S().requests.verboseLogging = enabled;
}

// Refers to the live record: later calls show up in it, and ResetStatics blanks it in place.
const Requests& Sdk::requests() {
    return S().requests;
}

void Sdk::ResetStatics() {
    S() = State{};
    onSdkStarted().Clear();
    // The listeners live outside State, so replacing State does not drop them. An event added to
    // either callback struct has to be cleared here too.
    for (FullScreenCallbacks* c : {&Interstitial(), &Rewarded(), &AppOpen()}) {
        c->onLoaded.Clear();
        c->onLoadFailed.Clear();
        c->onDisplayed.Clear();
        c->onDisplayFailed.Clear();
        c->onClicked.Clear();
        c->onRevenuePaid.Clear();
        c->onReviewCreativeIdGenerated.Clear();
        c->onHidden.Clear();
        c->onReceivedReward.Clear();
    }
    BannerCallbacks& b = Banner();
    b.onLoaded.Clear();
    b.onLoadFailed.Clear();
    b.onClicked.Clear();
    b.onRevenuePaid.Clear();
    b.onExpanded.Clear();
    b.onCollapsed.Clear();
}

}  // namespace mediation

TILEVO_REGISTER_RESET(mediation::Sdk);
