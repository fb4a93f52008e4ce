/*
 * Keeps analytics reports in the saved data and posts them one by one to the stage host. S2SPush
 * appends a report, saves and starts a Deliver routine on the persistent S2SDelivery object; an
 * accepted post removes the front entry, saves, and starts the next Deliver after a short pause. A
 * refused post ends that chain with the report still queued. _handling keeps a second routine from
 * posting while an answer is awaited, and _deliveries with _generation tell S2SDelivery whether a
 * routine is still at work. GetResponse is separate and touches neither the queue nor these flags.
 */
#include "src/toolkits/analytics/HighmereAnalytics.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/Network.h"
#include "engine/platform/Preferences.h"
#include "sdk/android/AdvertisingIdClient.h"
#include "src/persistence/LocalData.h"
#include "src/persistence/LocalDataController.h"
#include "src/persistence/SingletonAuto.h"
#include "src/settings/AppSettings.h"
#include "src/settings/ServiceAddresses.h"
#include "src/toolkits/analytics/S2SMessage.h"

// The persistent object whose routines deliver the reports, so a delivery outlives scene loads.
// It also watches the network: a queue held back offline moves as soon as it comes back.
class S2SDelivery : public FrameWork::SingletonAuto<S2SDelivery> {
protected:
    void Update() override {
        const bool reachable = engine::Network::IsReachable();
        // Acts only on the change from offline to online, and leaves the work to a delivery that
        // is already alive.
        if (reachable && !_reachable && !HighmereAnalytics::delivering())
            HighmereAnalytics::HandleS2SMessages(0);
        _reachable = reachable;
    }

private:
    // Starts from the current state, so a run that begins online sees no change here; Initialize
    // makes that first delivery.
    bool _reachable = engine::Network::IsReachable();
};

namespace {

using engine::Log;

constexpr const char* kUuidKey = "uuid";
// Doubles as the default for a missing preference and as the mark that no id has been chosen yet.
constexpr const char* kNoUuid = "DEFAULT";

// Hands out the stored vector itself, not a copy, so edits made through it are what SaveAllData
// writes.
std::vector<S2SMessage>& Queue() {
    return FrameWork::LocalData<MessageData>::Instance().S2SMessages;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

std::string HighmereAnalytics::app_token() {
    return Vantor::Toolkits::AppSettings::Instance().stageToken;
}

std::string HighmereAnalytics::api_address() {
    const auto& host = Vantor::Toolkits::ServiceAddresses::Current().stageHost;
    // An empty result means that no host is set; Deliver tests for it before it posts.
    return host.empty() ? std::string() : host + "/api/stage";
}

std::string HighmereAnalytics::api_respon_address() {
    const auto& host = Vantor::Toolkits::ServiceAddresses::Current().stageHost;
    return host.empty() ? std::string() : host + "/api/stages/";
}

std::vector<Vantor::Toolkits::ArgumentPair> HighmereAnalytics::Hash(
    const Vantor::Toolkits::AnalyticsArgs& args) {
    return Vantor::Toolkits::PairArguments(args);
}

void HighmereAnalytics::S2SPush(std::string_view action, int timeout,
                                const Vantor::Toolkits::AnalyticsArgs& args) {
    // The time is taken when the event happens, so a report delivered much later still carries its
    // own moment.
    S2SMessage message{std::string(action), timeout, GetTimeStamp(), {}};
    try {
        for (const auto& [key, value] : Hash(args)) {
            const std::string* k = key.AsString();
            const std::string* v = value.AsString();
            // A pair with a number on either side gives a null pointer there and is left out.
            if (k && v) message.paramData.emplace_back(*k, *v);
        }
    } catch (const std::exception& e) {
        // The report itself still counts; it goes out without its parameters.
        Log::Error(std::string("[S2S][PUSH] ") + e.what());
    }
    auto& queue = Queue();
    // Room is made before the append, so the queue never grows past the limit: at 50 the oldest
    // goes, 49 remain, and the new one makes 50 again.
    if (queue.size() >= static_cast<size_t>(message_limit)) queue.erase(queue.begin());
    queue.push_back(std::move(message));
    // Saved before any post starts, so the report is already stored if the run ends while it is in
    // flight.
    FrameWork::LocalDataController::SaveAllData();
    HandleS2SMessages(0);
}

HighmereAnalytics::DeliveryMark::DeliveryMark() : generation(_generation) {
    ++_deliveries;
}

HighmereAnalytics::DeliveryMark::~DeliveryMark() {
    // A reset sets the count to 0 while old routines may still be alive. A mark made in generation
    // 0 and destroyed in generation 1 skips the decrement, which would otherwise push the new
    // run's count to -1.
    if (generation == _generation) --_deliveries;
}

void HighmereAnalytics::Initialize() {
    HandleS2SMessages(0);
}

void HighmereAnalytics::HandleS2SMessages(float delay) {
    S2SDelivery::Instance()->StartCoroutine(Deliver(delay));
}

engine::Routine HighmereAnalytics::Deliver(float delay) {
    // Lives in the routine's frame, so the count covers the waits and drops again at whichever
    // co_return is taken.
    const DeliveryMark mark;
    if (delay > 0) co_await engine::WaitForSecondsRealtime(delay);
    // Checked after the delay, because the network, the queue and _handling may all have changed
    // during it. Several routines can overlap; one that finds a post in flight simply ends, since
    // acceptance of that post starts the next delivery. There is no wait between this check and
    // S2SPostData setting _handling, so two routines cannot both pass.
    if (_handling || !engine::Network::IsReachable() || Queue().empty()) co_return;
    if (api_address().empty()) {
        if (!_toldNoHost)
            Log::Info("[S2S] no stage host is set (stageHost); reports stay in the queue");
        _toldNoHost = true;
        co_return;
    }
    // A copy, because pushes during the wait can move or erase the queue's entries and a reference
    // would dangle.
    const S2SMessage posted = Queue().front();
    // Empty until the answer comes, then true or false. The callback shares ownership, so it can
    // still write here if the routine is gone by then.
    auto answer = std::make_shared<std::optional<bool>>();
    S2SPostData(posted, [answer](bool accepted) { *answer = accepted; });
    // A plain pointer: the routine's frame holds the answer for as long as the wait lasts.
    const auto* pending = answer.get();
    co_await engine::WaitUntil([pending] { return pending->has_value(); });
    // The report stays at the front and no retry is timed here; a later push, the network's return
    // or the next start-up tries it again.
    if (!**answer) {
        Log::Warning("[S2S][HANDLE][" + posted.action + "] POST FAIL, WAIT NEXT CHANCE");
        co_return;
    }
    // A full queue may have dropped the posted report while it was in flight; then the first
    // entry is a report nobody sent yet, and it must stay.
    auto& queue = Queue();
    if (!queue.empty() && queue.front() == posted) queue.erase(queue.begin());
    FrameWork::LocalDataController::SaveAllData();
    // Goes on as a fresh routine, which ends at the checks above once the queue is empty.
    HandleS2SMessages(kSpacingSeconds);
}

void HighmereAnalytics::S2SPostData(const S2SMessage& message, std::function<void(bool)> accepted) {
    // Set before anything can throw and cleared on both ways out, the callback and the catch. If
    // it stayed set, Deliver would end at its check each time and nothing more would be posted
    // until a reset.
    _handling = true;
    try {
        engine::HttpFormFields fields = {{"action", message.action},
                                         {"token", app_token()},
                                         {"user_id", GetAdvertisingId()},
                                         {"version", engine::Application::Version()},
                                         {"timestamp", std::to_string(message.event_at)}};
        for (const auto& pair : message.paramData)
            fields.emplace_back(pair.getFirst(), pair.getSecond());
        const std::string address = api_address();
        Log::Info("[S2S][POST][JSON][" + Upper(message.action) + "] " + address);
        // The post gets the worker's default time-out: a server that never answers must not
        // hold the queue for the rest of the run. Acceptance is the status alone, so a long
        // answer to a report that arrived is no reason to send it twice.
        engine::HttpLimits limits;
        limits.statusOnly = true;
        engine::Http::PostForm(
            address, fields, limits, [accepted](const engine::HttpResult& result) {
                // Cleared before the caller hears the result, so a delivery started from that
                // callback is not turned away.
                _handling = false;
                if (!result.ok) Log::Error("[S2S][POST][JSON][RESPON][ERROR] " + result.error);
                if (accepted) accepted(result.ok);
            });
    } catch (const std::exception& e) {
        _handling = false;
        Log::Error(std::string("[S2S][POST][JSON][RESPON][ERROR] ") + e.what());
        if (accepted) accepted(false);
    }
}

void HighmereAnalytics::GetResponse(std::string_view function, std::string_view token,
                                    std::string_view tag,
                                    std::function<void(const std::string&)> callback,
                                    int timeoutSeconds,
                                    std::function<void(const std::string&)> answer) {
    // The token and the tag are query values: encoded, so neither can add parameters.
    const std::string query =
        engine::Http::EncodeForm({{"token", std::string(token)}, {"tag", std::string(tag)}});
    const std::string address = api_respon_address() + std::string(function) + "?" + query;
    try {
        engine::Http::Get(address, static_cast<double>(timeoutSeconds),
                          [address, callback, answer](const engine::HttpResult& result) {
                              // Only a connection or protocol failure is an error; any answer is a
                              // body.
                              if (result.statusCode == 0) {
                                  Log::Error("Error: " + result.error + " Url: " + address);
                                  if (answer) answer(result.error);
                                  return;
                              }
                              if (callback) callback(result.body);
                              Log::Info("Respon: " + result.body + " Url: " + address);
                              if (answer) answer(result.body);
                          });
    } catch (const std::exception& e) {
        Log::Error(std::string("Error: ") + e.what() + " Url: " + address);
        if (answer) answer(e.what());
    }
}

std::string HighmereAnalytics::GetAdvertisingId() {
    std::string id = engine::Preferences::GetString(kUuidKey, kNoUuid);
    if (id != kNoUuid) return id;
    if (auto info = android::AdvertisingIdClient::getAdvertisingIdInfo();
        info && !info->getId().empty())
        id = info->getId();
    // Android reports an id of zeros when the user has limited ad tracking. It would be shared by
    // many devices, so it is replaced by a random one, as is a missing id.
    if (id == kNoUuid || id.find("0000-0000-0000") != std::string::npos) id = GenRandomUUID();
    // Stored even when generated, so later calls return the same id from the first check.
    engine::Preferences::SetString(kUuidKey, id);
    engine::Preferences::Save();
    return id;
}

std::string HighmereAnalytics::GenRandomUUID() {
    auto& random = engine::Random::Shared();
    const int a = random.Range(0, 99999999);
    const int b = random.Range(0, 9999);
    // Only the first number is padded here: 42 stays "42". The loop then adds six four-digit
    // groups, the first three with a dash before them and the last three joined to the third, as
    // in "-0001-0002-0003" followed by "000400050006".
    std::string id = fmt::format("{0:08}-{1}", a, b);
    for (int i = 0; i < 6; ++i) {
        id += i < 3 ? "-" : "";
        id += fmt::format("{0:04}", random.Range(0, 9999));
    }
    return id;
}

int64_t HighmereAnalytics::GetTimeStamp() {
    using namespace std::chrono;
    const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
    // Rounds instead of cutting off, so 10.6 becomes 11.
    return static_cast<int64_t>(std::nearbyint(seconds));
}

void HighmereAnalytics::ResetStatics() {
    _handling = false;
    _deliveries = 0;
    // Marks of routines from before the reset no longer match, so their destructors leave the new
    // count alone.
    ++_generation;
    _toldNoHost = false;
}

TILEVO_REGISTER_RESET(HighmereAnalytics);
