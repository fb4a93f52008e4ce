#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Outcome of one HTTP request. `ok` is true only for a 2xx answer. A transport failure
// (refused, time-out, bad address, certificate, an answer over the size limit) has statusCode
// 0 or the status received so far; any other status keeps its code and its body.
struct HttpResult {
    bool ok = false;
    long statusCode = 0;
    std::string body;
    std::string error;
};

// Bounds of one request. A time-out that is not a positive number (0, negative, NaN) means
// the default one: no request runs without a limit.
struct HttpLimits {
    double timeoutSeconds = 0;
    size_t maxBodyBytes = 1024 * 1024;
    // The caller reads the status only: the body is read up to maxBodyBytes and dropped, and a
    // longer one does not fail the request.
    bool statusOnly = false;
};

using HttpCallback = std::function<void(const HttpResult&)>;
using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

// HTTP and HTTPS requests run on a worker thread; every callback runs on the main thread
// through MainThread::Post, so it only fires once the host drains that queue. Certificates
// are verified, an https request never follows a redirect to plain http, a redirected post is
// posted again with its body (never turned into a GET), and the connection has its own
// time-out inside the overall one.
class Http {
public:
    static constexpr double kDefaultTimeoutSeconds = 30;
    static constexpr double kConnectTimeoutSeconds = 10;

    static void Get(std::string url, double timeoutSeconds, HttpCallback callback);
    static void Get(std::string url, const HttpLimits& limits, HttpCallback callback);
    // Sends the fields, in order, as an application/x-www-form-urlencoded body.
    static void PostForm(std::string url, const HttpFormFields& fields, double timeoutSeconds,
                         HttpCallback callback);
    static void PostForm(std::string url, const HttpFormFields& fields, const HttpLimits& limits,
                         HttpCallback callback);

    // Whether an address is one this worker speaks: "http://" or "https://", in any case.
    static bool IsWebAddress(std::string_view address);
    static bool IsSecureAddress(std::string_view address);

    // "a=1&b=x%20y": each key and value percent-encoded.
    static std::string EncodeForm(const HttpFormFields& fields);

    // The time-out a request gets when it names none; hosts with slow links may raise it.
    static void SetDefaultTimeout(double seconds);
    // Certificates to trust instead of the system's (a tester's own https server); "" is the
    // system's store.
    static void SetTrustedCertificates(std::string pemFile);

    // Requests submitted whose completion has not run on the main thread yet.
    static int Pending();
    // On the main thread: runs posted work until no request and no BackgroundTask is pending
    // and nothing is left to run, for at most maxSeconds of real time (game time does not move).
    // True when settled.
    static bool Settle(double maxSeconds);

    // Stops the worker and abandons unfinished requests without calling them back; puts the
    // default time-out and the trusted certificates back.
    static void ResetStatics();
};

}  // namespace engine
