/*
 * Runs a real HTTP or HTTPS server on loopback for tests, on top of libmicrohttpd. The library
 * calls Access for each stage of a request, which forwards to Serve; a Pending kept in the
 * library's per-request state gathers the pieces between calls. Once the body is complete,
 * Dispatch records the request and runs the handler, Wait applies the delay, and the response is
 * queued. Connection threads share the handlers, the request list and the stop flag with the test
 * thread, all under one mutex. A separate class reserves a port on which connections fail.
 */
#include "tests/support/HttpTestServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "tests/support/LoopbackTls.h"

namespace testsupport {

namespace {

// What one request collects while its body arrives.
struct Pending {
    HttpTestRequest request;
    MHD_PostProcessor* form = nullptr;
    // Runs before the members are destroyed, so the field list the processor writes to still
    // exists here.
    ~Pending() {
        if (form) MHD_destroy_post_processor(form);
    }
};

MHD_Result CollectField(void* user, MHD_ValueKind, const char* key, const char*, const char*,
                        const char*, const char* data, uint64_t offset, size_t size) {
    // Pieces "ab" at offset 0 and "cd" at offset 2 become one field "abcd". A repeated key starts
    // again at offset 0 and so gets its own entry.
    auto& form = *static_cast<FieldList*>(user);
    // Long values come in pieces; a piece at a non-zero offset continues the last field.
    if (offset > 0 && !form.empty() && form.back().first == key) {
        form.back().second.append(data, size);
    } else {
        form.emplace_back(key, std::string(data ? data : "", size));
    }
    return MHD_YES;
}

MHD_Result CollectQuery(void* user, MHD_ValueKind, const char* key, const char* value) {
    // The value is null for an argument without an equals sign, such as "?flag"; it is stored as
    // empty.
    static_cast<FieldList*>(user)->emplace_back(key, value ? value : "");
    return MHD_YES;
}

MHD_Result Access(void* server, MHD_Connection* connection, const char* url, const char* method,
                  const char*, const char* uploadData, size_t* uploadSize, void** state) {
    return static_cast<HttpTestServer*>(server)->Serve(connection, url, method, uploadData,
                                                       uploadSize, state) == 1
               ? MHD_YES
               : MHD_NO;
}

// Called when a request ends, including one that was cut off, so this is where the Pending
// released by Serve is freed.
void Completed(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    delete static_cast<Pending*>(*state);
    *state = nullptr;
}

// Hands the body out 4 KB at a time with no length announced.
ssize_t ReadChunk(void* body, uint64_t offset, char* buffer, size_t max) {
    const auto& text = *static_cast<std::string*>(body);
    // The offset counts bytes already handed out: a 10000-byte body goes out as at most 4096, 4096
    // and 1808 bytes, then the end marker.
    if (offset >= text.size()) return MHD_CONTENT_READER_END_OF_STREAM;
    const size_t n = std::min({max, size_t{4096}, text.size() - static_cast<size_t>(offset)});
    std::memcpy(buffer, text.data() + offset, n);
    return static_cast<ssize_t>(n);
}

MHD_Response* ChunkedResponse(std::string body) {
    // The string lives on the heap because it is read after Serve has returned; the response owns
    // it and frees it through the last callback.
    return MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 4096, &ReadChunk,
                                             new std::string(std::move(body)),
                                             [](void* b) { delete static_cast<std::string*>(b); });
}

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

HttpTestServer::HttpTestServer(Scheme scheme) : scheme_(scheme) {
    // Port 0 lets the system pick a free port, which is read back from the daemon below.
    sockaddr_in address = Loopback(0);
    const unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_THREAD_PER_CONNECTION;
    if (scheme == Scheme::Https) {
        daemon_ = MHD_start_daemon(
            flags | MHD_USE_TLS, 0, nullptr, nullptr, &Access, this, MHD_OPTION_SOCK_ADDR,
            reinterpret_cast<sockaddr*>(&address), MHD_OPTION_NOTIFY_COMPLETED, &Completed, nullptr,
            MHD_OPTION_HTTPS_MEM_KEY, LoopbackTls::KeyPem(), MHD_OPTION_HTTPS_MEM_CERT,
            LoopbackTls::CertificatePem(), MHD_OPTION_END);
    } else {
        daemon_ =
            MHD_start_daemon(flags, 0, nullptr, nullptr, &Access, this, MHD_OPTION_SOCK_ADDR,
                             reinterpret_cast<sockaddr*>(&address), MHD_OPTION_NOTIFY_COMPLETED,
                             &Completed, nullptr, MHD_OPTION_END);
    }
    if (daemon_ == nullptr) throw std::runtime_error("cannot start the HTTP test server");
    port_ = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
}

HttpTestServer::~HttpTestServer() {
    {
        // Setting the flag under the mutex keeps a thread in Wait from missing the wake-up between
        // its check and its sleep. The lock must be released before the daemon stops, because
        // stopping waits for connection threads that may need it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    MHD_stop_daemon(daemon_);
}

void HttpTestServer::Handle(std::string path, Handler handler) {
    // Paths match exactly, and a second handler for the same path replaces the first, even while
    // the server is running.
    std::lock_guard lock(mutex_);
    handlers_[std::move(path)] = std::move(handler);
}

std::string HttpTestServer::Url(std::string_view path) const {
    return (scheme_ == Scheme::Https ? "https://127.0.0.1:" : "http://127.0.0.1:") +
           std::to_string(port_) + std::string(path);
}

std::vector<HttpTestRequest> HttpTestServer::Requests() const {
    // Returns a copy, since connection threads may append while the caller reads.
    std::lock_guard lock(mutex_);
    return requests_;
}

int HttpTestServer::Serve(MHD_Connection* connection, const char* url, const char* method,
                          const char* uploadData, size_t* uploadSize, void** state) {
    // The first call brings only the headers. Returning 1 without queueing a response asks the
    // library to go on and deliver the body.
    if (*state == nullptr) {
        auto pending = std::make_unique<Pending>();
        pending->request.method = method;
        pending->request.path = url;
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &CollectQuery,
                                  &pending->request.query);
        const char* type =
            MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE);
        pending->request.contentType = type ? type : "";
        // A prefix match, so a content type followed by "; charset=utf-8" still counts as a form.
        if (pending->request.contentType.starts_with(MHD_HTTP_POST_ENCODING_FORM_URLENCODED)) {
            pending->form =
                MHD_create_post_processor(connection, 4096, &CollectField, &pending->request.form);
        }
        *state = pending.release();
        return 1;
    }
    auto* pending = static_cast<Pending*>(*state);
    if (*uploadSize > 0) {
        // Body data may arrive over several calls. Setting the size to zero afterwards reports the
        // whole piece as consumed; a later call with size zero means the body is complete.
        pending->request.body.append(uploadData, *uploadSize);
        if (pending->form) MHD_post_process(pending->form, uploadData, *uploadSize);
        *uploadSize = 0;
        return 1;
    }

    HttpTestResponse answer = Dispatch(pending->request);
    Wait(answer.delay);
    // The plain body is copied because answer is a local that is gone before the library finishes
    // sending.
    MHD_Response* response =
        answer.chunked ? ChunkedResponse(std::move(answer.body))
                       : MHD_create_response_from_buffer(answer.body.size(), answer.body.data(),
                                                         MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
    if (!answer.location.empty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_LOCATION, answer.location.c_str());
    MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    // Drops only this function's reference; a queued response keeps its own until it has been
    // sent.
    MHD_destroy_response(response);
    return queued == MHD_YES ? 1 : 0;
}

HttpTestResponse HttpTestServer::Dispatch(const HttpTestRequest& request) {
    Handler handler;
    {
        // The request is recorded even when no handler exists. The handler is copied out and
        // called without the lock, so it may take its time or call Requests or Handle itself.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        if (auto it = handlers_.find(request.path); it != handlers_.end()) handler = it->second;
    }
    if (!handler) return {404, "no handler for " + request.path};
    return handler(request);
}

void HttpTestServer::Wait(std::chrono::milliseconds delay) {
    if (delay.count() <= 0) return;
    std::unique_lock lock(mutex_);
    // The mutex is released while waiting, so other requests proceed. If the server is already
    // stopping, this returns at once.
    stopped_.wait_for(lock, delay, [this] { return stopping_; });
}

ClosedLoopbackPort::ClosedLoopbackPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    if (socket_ < 0 ||
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        throw std::runtime_error(std::string("cannot reserve a loopback port: ") +
                                 std::strerror(errno));
    }
    // The system chose the port during bind, so it has to be asked for and converted from network
    // byte order.
    socklen_t length = sizeof(address);
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

ClosedLoopbackPort::~ClosedLoopbackPort() {
    // Closing gives the port up, so the URL is only sure to be refused while this object lives.
    if (socket_ >= 0) ::close(socket_);
}

std::string ClosedLoopbackPort::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace testsupport
