/*
 * Turns GET and form POST calls into requests for one shared HttpWorker and keeps count of those
 * not yet completed. The public calls end in Submit, which wraps the callback so that the count
 * drops when it runs, fills in the default time-out and creates the worker on first use.
 * HttpWorkerSlot holds the shared state under its mutex. Settle drains the main thread's queue
 * until the counts reach zero, and ResetStatics starts a new generation.
 */
#include "engine/platform/Http.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/BackgroundTask.h"
#include "engine/platform/HttpWorker.h"

namespace engine {

namespace {

// A function-local static ends before the constant-initialised queues it posts to, so the
// worker is joined while MainThread is still alive.
struct HttpWorkerSlot {
    std::mutex mutex;
    std::unique_ptr<HttpWorker> worker;
    double defaultTimeout = Http::kDefaultTimeoutSeconds;
    std::string trustedCertificates;
    // Counted per generation so that requests abandoned by a reset never count down.
    int pending = 0;
    int generation = 0;
    ~HttpWorkerSlot() { worker.reset(); }
};

HttpWorkerSlot& HttpSlot() {
    static HttpWorkerSlot slot;
    return slot;
}

void Submit(std::string url, bool post, std::string body, const HttpLimits& limits,
            HttpCallback callback) {
    HttpWorkerSlot& slot = HttpSlot();
    // Held to the end, so ResetStatics cannot take the worker away between its creation and the
    // hand-over below.
    std::lock_guard lock(slot.mutex);
    ++slot.pending;
    HttpCallback counted = [generation = slot.generation,
                            callback = std::move(callback)](const HttpResult& result) {
        {
            std::lock_guard inner(HttpSlot().mutex);
            if (HttpSlot().generation == generation) --HttpSlot().pending;
        }
        // Called after the count has dropped and the mutex is free, so a callback may submit
        // another request or ask for Pending.
        if (callback) callback(result);
    };
    // The certificate path is copied here, so a later SetTrustedCertificates affects only requests
    // submitted after it.
    HttpRequest request{std::move(url),           post,
                        std::move(body),          limits.timeoutSeconds,
                        limits.maxBodyBytes,      limits.statusOnly,
                        slot.trustedCertificates, std::move(counted)};
    // Written as a negated test so that NaN fails it too: 0, -5, NaN and infinity all take the
    // default. HttpWorker relies on a positive number.
    if (!(std::isfinite(request.timeoutSeconds) && request.timeoutSeconds > 0))
        request.timeoutSeconds = slot.defaultTimeout;
    if (!slot.worker) slot.worker = std::make_unique<HttpWorker>();
    slot.worker->Submit(std::move(request));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// RFC 3986's unreserved characters stay; every other byte is %XX (as libcurl escapes), so
// the body is the same on every platform, whatever carries it.
std::string Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Bytes from 0x80 up would be negative in a signed char and index outside kHex. A space,
        // 0x20, gives the digits 2 and 0, so "%20"; byte 0xC3 gives "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

void Http::Get(std::string url, double timeoutSeconds, HttpCallback callback) {
    Get(std::move(url), HttpLimits{timeoutSeconds}, std::move(callback));
}

void Http::Get(std::string url, const HttpLimits& limits, HttpCallback callback) {
    Submit(std::move(url), false, {}, limits, std::move(callback));
}

void Http::PostForm(std::string url, const HttpFormFields& fields, double timeoutSeconds,
                    HttpCallback callback) {
    PostForm(std::move(url), fields, HttpLimits{timeoutSeconds}, std::move(callback));
}

void Http::PostForm(std::string url, const HttpFormFields& fields, const HttpLimits& limits,
                    HttpCallback callback) {
    Submit(std::move(url), true, EncodeForm(fields), limits, std::move(callback));
}

bool Http::IsWebAddress(std::string_view address) {
    return StartsWithNoCase(address, "http://") || IsSecureAddress(address);
}

// HttpWorker::Start also uses this test to choose which protocols a redirect may use, so a change
// here changes redirects too.
bool Http::IsSecureAddress(std::string_view address) {
    return StartsWithNoCase(address, "https://");
}

std::string Http::EncodeForm(const HttpFormFields& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        // Any field written before has left at least its '=', so even an empty first pair is
        // followed by a separator: {"",""}, {"a","b c"} gives "=&a=b%20c".
        if (!body.empty()) body += '&';
        body += Escape(key);
        body += '=';
        body += Escape(value);
    }
    return body;
}

void Http::SetDefaultTimeout(double seconds) {
    // An unusable value leaves the current default in place, since Submit falls back on it without
    // checking it again.
    if (!(std::isfinite(seconds) && seconds > 0)) return;
    std::lock_guard lock(HttpSlot().mutex);
    HttpSlot().defaultTimeout = seconds;
}

void Http::SetTrustedCertificates(std::string pemFile) {
    std::lock_guard lock(HttpSlot().mutex);
    HttpSlot().trustedCertificates = std::move(pemFile);
}

int Http::Pending() {
    std::lock_guard lock(HttpSlot().mutex);
    return HttpSlot().pending;
}

bool Http::Settle(double maxSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, maxSeconds));
    while (true) {
        MainThread::Drain();
        // A request or task stays counted until its completion runs on the main thread, so there
        // is no moment between finishing and posting when it goes unseen. Completions may start
        // more work, hence the new round. With maxSeconds 0 or less, one round is made.
        if (Pending() == 0 && BackgroundTask::Pending() == 0 && MainThread::Pending() == 0)
            return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Waiting on another thread's network I/O, not on game time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Http::ResetStatics() {
    HttpWorkerSlot& slot = HttpSlot();
    std::unique_ptr<HttpWorker> worker;
    {
        std::lock_guard lock(slot.mutex);
        // The worker is moved out here and destroyed below with the mutex free, as its destructor
        // waits for the thread. The generation rises first, so a request that finishes during that
        // wait no longer touches the new count.
        worker = std::move(slot.worker);
        slot.defaultTimeout = kDefaultTimeoutSeconds;
        slot.trustedCertificates.clear();
        slot.pending = 0;
        ++slot.generation;
    }
    worker.reset();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Http);
