/*
 * Carries out HTTP requests with libcurl on a thread of its own. Submit queues a request and wakes
 * the thread; Run moves queued requests into the multi handle, lets libcurl advance them all, and
 * turns finished ones into results that Deliver posts to the main thread. Only queue_ and
 * stopping_ are shared under the mutex, while active_ belongs to the thread until it is joined.
 * Each started request is owned by a Transfer, which has to outlive its place in the multi handle.
 */
#include "engine/platform/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/MainThread.h"

namespace engine {

namespace {

// Process-wide, because workers come and go with resets while libcurl's global set-up should
// happen once.
std::once_flag g_curlInit;

// Rounds up, because libcurl reads 0 as "no such limit given": 0.0004 s becomes 1 ms, not 0.
long Milliseconds(double seconds) {
    return static_cast<long>(std::ceil(seconds * 1000.0));
}

void Deliver(HttpCallback callback, HttpResult result) {
    if (!callback) return;
    MainThread::Post(
        [callback = std::move(callback), result = std::move(result)] { callback(result); });
}

HttpResult Failure(std::string error) {
    HttpResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

// libcurl keeps raw pointers to this object and to its error buffer, so it lives on the heap and
// only its unique_ptr is moved.
struct HttpWorker::Transfer {
    HttpRequest request;
    CURL* easy = nullptr;
    std::string body;
    size_t received = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    // Stops the transfer once the body would pass its limit, whatever the server announced.
    // A status-only request counts the bytes and keeps none.
    static size_t Append(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // A body of exactly the limit passes. With a limit of 1000 and 900 received, a block of
        // 200 makes 1100, so nothing of it is kept, and returning 0 makes libcurl abort the
        // transfer with a write error.
        if (self->received + bytes > self->request.maxBodyBytes) {
            self->tooLarge = true;
            return 0;
        }
        self->received += bytes;
        if (!self->request.statusOnly) self->body.append(data, bytes);
        return bytes;
    }

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

HttpWorker::HttpWorker() {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Without a multi handle no thread exists; Submit then answers each request with a failure,
    // and the destructor has nothing to join.
    if (multi_) thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (!multi_) return;
    // Cuts the poll in Run short, which could otherwise wait up to a second before stopping_ is
    // seen.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    // The thread has ended, so active_ can be touched here. Handles leave the multi handle first,
    // then clear() frees them, and the multi handle goes last. Requests still queued or active get
    // no callback.
    for (auto& [easy, transfer] : active_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    }
    active_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpWorker::Submit(HttpRequest request) {
    if (!multi_) {
        Deliver(std::move(request.callback), Failure("HTTP is unavailable"));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(request));
    }
    // The one multi call that may come from another thread. A wake-up sent before the poll begins
    // is not lost: the next poll returns at once.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpWorker::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        StartQueued();
        int running = 0;
        curl_multi_perform(multi, &running);
        FinishDone();
        // Returns early for socket activity, libcurl's own timers and Submit's wake-up.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

void HttpWorker::StartQueued() {
    std::vector<HttpRequest> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue at once keeps the mutex free while transfers are set up, so
        // Submit is not held up.
        batch.swap(queue_);
    }
    for (auto& request : batch) Start(std::move(request));
}

void HttpWorker::Start(HttpRequest request) {
    auto* multi = static_cast<CURLM*>(multi_);
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        Deliver(std::move(request.callback), Failure("cannot start an HTTP transfer"));
        return;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request stays secure: no redirect may take it to plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     Http::IsSecureAddress(request.url) ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl from using signals for time-outs, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.trustedCertificates.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, request.trustedCertificates.c_str());
    // A status-only request reads a body of any announced size up to its limit.
    if (!request.statusOnly)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.maxBodyBytes));
    // Catches bodies whose length was not announced or was wrong; the size option above can refuse
    // only an announced one.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeoutSeconds));
    // The connection gets the smaller of the two bounds: 10 s for a 30 s request, 3 s for a 3 s
    // one.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     Milliseconds(std::min(request.timeoutSeconds, Http::kConnectTimeoutSeconds)));
    if (request.post) {
        // A redirected post goes again as a post with its body; libcurl's default turns it
        // into a GET on 301, 302 and 303, which a server would answer without the data.
        curl_easy_setopt(easy, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
        // Must come before the body is set: libcurl then copies exactly this many bytes instead of
        // stopping at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    // The request can move now because libcurl has copied the strings set above.
    transfer->request = std::move(request);
    if (CURLMcode code = curl_multi_add_handle(multi, easy); code != CURLM_OK) {
        // The callback is still answered so that Http's pending count falls; the Transfer frees
        // its handle on return.
        Deliver(std::move(transfer->request.callback), Failure(curl_multi_strerror(code)));
        return;
    }
    active_.emplace(easy, std::move(transfer));
}

void HttpWorker::FinishDone() {
    auto* multi = static_cast<CURLM*>(multi_);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Both values are read before the handle is removed, as the message does not survive that
        // call.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        curl_multi_remove_handle(multi, easy);
        auto it = active_.find(easy);
        if (it == active_.end()) continue;
        // Held until the end of this round, since the status and the error text are still read
        // from it.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        active_.erase(it);

        HttpResult result;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.statusCode);
        result.body = std::move(transfer->body);
        // Stopping at the limit is a normal end for a status-only request: a 200 with a body over
        // the limit is ok, although libcurl reports a write error.
        const bool drained = transfer->request.statusOnly && transfer->tooLarge;
        if (drained || (transfer->request.statusOnly && code == CURLE_OK)) {
            result.body.clear();
            if (result.statusCode >= 200 && result.statusCode < 300)
                result.ok = true;
            else
                result.error = "HTTP " + std::to_string(result.statusCode);
        } else if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            // Tested before the general failure so that the caller learns of the limit rather than
            // of a write error. The cut-off body is dropped, the status kept.
            result.body.clear();
            result.error =
                "response larger than " + std::to_string(transfer->request.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            // The buffer holds the more specific text but may be empty, in which case the code's
            // general text serves.
            result.error = transfer->error[0] != '\0' ? transfer->error : curl_easy_strerror(code);
        } else if (result.statusCode < 200 || result.statusCode >= 300) {
            result.error = "HTTP " + std::to_string(result.statusCode);
        } else {
            result.ok = true;
        }
        Deliver(std::move(transfer->request.callback), std::move(result));
    }
}

}  // namespace engine
