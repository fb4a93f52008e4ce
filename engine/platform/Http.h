#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Outcome of one HTTP request. `ok` is false for a transport failure (refused, time-out, bad
// address: statusCode 0) and for a server answer of 400 or more (statusCode set, body kept).
struct HttpResult {
    bool ok = false;
    long statusCode = 0;
    std::string body;
    std::string error;
};

using HttpCallback = std::function<void(const HttpResult&)>;
using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

// HTTP and HTTPS requests run on a worker thread; every callback runs on the main thread
// through MainThread::Post, so it only fires once the host drains that queue.
class Http {
public:
    // A timeout of 0 or less means no limit of our own.
    static void Get(std::string url, double timeoutSeconds, HttpCallback callback);
    // Sends the fields, in order, as an application/x-www-form-urlencoded body.
    static void PostForm(std::string url, const HttpFormFields& fields, double timeoutSeconds,
                         HttpCallback callback);

    // "a=1&b=x%20y": each key and value percent-encoded.
    static std::string EncodeForm(const HttpFormFields& fields);

    // Stops the worker and abandons unfinished requests without calling them back.
    static void ResetStatics();
};

}  // namespace engine
