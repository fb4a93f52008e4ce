/*
 * Turns static HTTP calls into requests for one shared worker, which the first submission creates.
 * Form fields are encoded on the calling thread, before the request is queued. ResetStatics takes
 * the worker away and destroys it, and the next submission creates a new one.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "engine/core/StaticResets.h"
#include "engine/platform/HttpWorker.h"

namespace engine {

namespace {

// A function-local static ends before the constant-initialised queues it posts to, so the
// worker is joined while MainThread is still alive.
struct WorkerSlot {
    std::mutex mutex;
    std::unique_ptr<HttpWorker> worker;
    ~WorkerSlot() { worker.reset(); }
};

WorkerSlot& Slot() {
    static WorkerSlot slot;
    return slot;
}

void Submit(HttpRequest request) {
    WorkerSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (!slot.worker) slot.worker = std::make_unique<HttpWorker>();
    slot.worker->Submit(std::move(request));
}

// A length of 0 makes libcurl measure the string itself; the terminator behind data() makes that
// an empty result.
std::string Escape(const std::string& text) {
    // libcurl ignores the handle argument of curl_easy_escape.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

}  // namespace

void Http::Get(std::string url, double timeoutSeconds, HttpCallback callback) {
    Submit({std::move(url), false, {}, timeoutSeconds, std::move(callback)});
}

void Http::PostForm(std::string url, const HttpFormFields& fields, double timeoutSeconds,
                    HttpCallback callback) {
    Submit({std::move(url), true, EncodeForm(fields), timeoutSeconds, std::move(callback)});
}

std::string Http::EncodeForm(const HttpFormFields& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        // Even an empty first field leaves "=" in the body, so the separator is not missed: {"",
        // ""} and {"a", "1"} give "=&a=1".
        if (!body.empty()) body += '&';
        body += Escape(key);
        body += '=';
        body += Escape(value);
    }
    return body;
}

void Http::ResetStatics() {
    WorkerSlot& slot = Slot();
    std::unique_ptr<HttpWorker> worker;
    {
        std::lock_guard lock(slot.mutex);
        // Moved out under the lock but destroyed after it, so another thread's Submit does not
        // wait for the worker thread to be joined.
        worker = std::move(slot.worker);
    }
    worker.reset();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Http);
