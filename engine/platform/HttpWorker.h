#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/Http.h"

namespace engine {

struct HttpRequest {
    std::string url;
    bool post = false;
    std::string body;
    double timeoutSeconds = Http::kDefaultTimeoutSeconds;  // always a positive number here
    size_t maxBodyBytes = HttpLimits{}.maxBodyBytes;
    bool statusOnly = false;
    std::string trustedCertificates;  // "" for the system's store
    HttpCallback callback;
};

// One long-lived thread that runs every transfer through a libcurl multi handle, so a slow
// server never holds up the requests queued behind it.
class HttpWorker {
public:
    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Submit(HttpRequest request);

private:
    struct Transfer;

    void Run();
    void StartQueued();
    void FinishDone();
    void Start(HttpRequest request);

    void* multi_ = nullptr;  // CURLM*, kept out of the header
    std::mutex mutex_;
    std::vector<HttpRequest> queue_;
    bool stopping_ = false;
    std::map<void*, std::unique_ptr<Transfer>> active_;  // touched by the worker thread only
    std::thread thread_;
};

}  // namespace engine
