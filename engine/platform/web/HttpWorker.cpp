// The browser's HTTP: every request goes through the page's fetch (emscripten's fetch API),
// whose callbacks run on the main thread between frames; the browser verifies certificates
// and keeps a secure page from plain http.
#include "engine/platform/HttpWorker.h"

#include <emscripten/fetch.h>

#include <cmath>
#include <cstring>

#include "engine/core/MainThread.h"

namespace engine {

namespace {

// Passes the callback to MainThread::Post instead of calling it in place, so user code is not
// entered from the middle of Start or of the fetch handler. The result is dropped when there is no
// callback.
void Deliver(HttpCallback callback, HttpResult result) {
    if (!callback) return;
    MainThread::Post(
        [callback = std::move(callback), result = std::move(result)] { callback(result); });
}

}  // namespace

// One running request. active_ owns it and the fetch's userData points to it, so its address must
// stay the same while the fetch runs; it also keeps the body alive for the upload.
struct HttpWorker::Transfer {
    HttpRequest request;
    HttpWorker* owner = nullptr;
};

HttpWorker::HttpWorker() {
    multi_ = this;  // always available
}

HttpWorker::~HttpWorker() {
    stopping_ = true;
    // Abandoned without their callbacks: a closed fetch reports to no one.
    for (auto& [fetch, transfer] : active_) {
        auto* f = static_cast<emscripten_fetch_t*>(fetch);
        // Closing an unfinished fetch calls its onerror. With userData cleared, the handler
        // returns at once and does not erase from active_ while this loop walks it.
        f->userData = nullptr;
        emscripten_fetch_close(f);
    }
    active_.clear();
}

void HttpWorker::Submit(HttpRequest request) {
    Start(std::move(request));
}

void HttpWorker::Start(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    // Moved in before any pointer is taken: requestData below points into this copy of the body.
    transfer->request = std::move(request);
    transfer->owner = this;
    const HttpRequest& r = transfer->request;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, r.post ? "POST" : "GET");
    // LOAD_TO_MEMORY makes the whole body available in fetch->data; REPLACE keeps the answer from
    // coming out of emscripten's IndexedDB store.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    // Rounded up, so 0.0004 s becomes 1 ms and not 0, which would mean no timeout.
    attr.timeoutMSecs = static_cast<unsigned long>(std::ceil(r.timeoutSeconds * 1000.0));
    static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded",
                                               nullptr};
    if (r.post) {
        attr.requestHeaders = kFormHeaders;
        attr.requestData = r.body.data();
        attr.requestDataSize = r.body.size();
    }
    attr.userData = transfer.get();
    // Success and failure share one handler, which sorts them by status. It captures nothing, as a
    // C function pointer requires, and so reaches the worker through userData.
    attr.onsuccess = attr.onerror = [](emscripten_fetch_t* fetch) {
        auto* t = static_cast<Transfer*>(fetch->userData);
        if (t == nullptr) return;  // abandoned
        HttpWorker* owner = t->owner;
        auto it = owner->active_.find(fetch);
        // Taking ownership before the erase keeps the request alive to the end of the handler. The
        // lookup relies on Start having stored the entry before the handler runs.
        std::unique_ptr<Transfer> done = std::move(it->second);
        owner->active_.erase(it);

        HttpResult result;
        result.statusCode = fetch->status;
        // Checked before the status, so an oversized body is not copied, whatever the server
        // answered.
        if (fetch->numBytes > done->request.maxBodyBytes) {
            result.error =
                "response larger than " + std::to_string(done->request.maxBodyBytes) + " bytes";
        } else if (fetch->status == 0) {
            result.error = fetch->statusText[0] != '\0' ? fetch->statusText : "request failed";
        } else {
            // Error pages keep their body too: a 404 gives the text, the error "HTTP 404" and ok
            // left unset.
            result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
            if (fetch->status < 200 || fetch->status >= 300)
                result.error = "HTTP " + std::to_string(fetch->status);
            else
                result.ok = true;
        }
        // Closing frees the fetch and its data, so the body and status text have to be copied out
        // before this.
        emscripten_fetch_close(fetch);
        Deliver(std::move(done->request.callback), std::move(result));
    };
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, r.url.c_str());
    if (fetch == nullptr) {
        HttpResult failed;
        failed.error = "cannot start an HTTP transfer";
        // Nothing has entered active_ yet, so the transfer ends with this return, but the caller
        // still hears of the failure.
        Deliver(std::move(transfer->request.callback), std::move(failed));
        return;
    }
    active_.emplace(fetch, std::move(transfer));
}

}  // namespace engine
