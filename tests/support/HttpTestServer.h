#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace testsupport {

using FieldList = std::vector<std::pair<std::string, std::string>>;

struct HttpTestRequest {
    std::string method;
    std::string path;
    FieldList query;  // decoded by the server, in order
    std::string contentType;
    std::string body;  // as received
    FieldList form;    // decoded url-encoded form fields, in order
};

struct HttpTestResponse {
    HttpTestResponse(int statusCode = 200, std::string text = {}, std::string type = "text/plain",
                     std::chrono::milliseconds wait = {})
        : status(statusCode), body(std::move(text)), contentType(std::move(type)), delay(wait) {}

    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    // Held before answering; cut short when the server stops.
    std::chrono::milliseconds delay{0};
    // Sent as the "Location" header when not empty.
    std::string location;
    // Sent in chunks without a length, so the client learns the size only as it reads.
    bool chunked = false;
};

// An HTTP server on 127.0.0.1 with a port chosen by the system, one thread per connection so
// a slow handler never holds up the others. Paths without a handler answer 404.
class HttpTestServer {
public:
    using Handler = std::function<HttpTestResponse(const HttpTestRequest&)>;

    enum class Scheme { Http, Https };

    // Https serves the self-signed loopback certificate (tests/support/LoopbackTls.h).
    explicit HttpTestServer(Scheme scheme = Scheme::Http);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    void Handle(std::string path, Handler handler);
    uint16_t Port() const { return port_; }
    // "http://127.0.0.1:<port><path>" (or https)
    std::string Url(std::string_view path) const;
    std::vector<HttpTestRequest> Requests() const;

    // Internal: libmicrohttpd's access callback.
    int Serve(MHD_Connection* connection, const char* url, const char* method,
              const char* uploadData, size_t* uploadSize, void** state);

private:
    HttpTestResponse Dispatch(const HttpTestRequest& request);
    void Wait(std::chrono::milliseconds delay);

    MHD_Daemon* daemon_ = nullptr;
    uint16_t port_ = 0;
    Scheme scheme_ = Scheme::Http;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Handler> handlers_;
    std::vector<HttpTestRequest> requests_;
};

// A loopback port that refuses connections: bound, so nobody else takes it, but not listening.
class ClosedLoopbackPort {
public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();
    ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
    ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;

    uint16_t Port() const { return port_; }
    std::string Url(std::string_view path) const;

private:
    int socket_ = -1;
    uint16_t port_ = 0;
};

}  // namespace testsupport
