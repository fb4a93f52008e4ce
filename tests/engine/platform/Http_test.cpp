/*
 * Runs the HTTP client against a real server on the loopback interface and checks the results it
 * delivers. Requests run in the background, and their callbacks wait in the main-thread queue
 * until the test drains it, through DrainUntil, Await or Http::Settle. Each test registers
 * handlers by path, sends requests with a Completion to catch the result, and then looks at the
 * result and at what the server received. The HTTPS fixture adds a second server, for certificates
 * and for redirects between the two schemes. Http and MainThread keep static state, so TearDown
 * resets both before the servers go away.
 */
#include "engine/platform/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <optional>
#include <thread>

#include "engine/core/MainThread.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/LoopbackTls.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testsupport::HttpTestRequest;
using testsupport::HttpTestResponse;
using testsupport::HttpTestServer;

// Collects one completion and the thread it ran on.
struct Completion {
    std::optional<HttpResult> result;
    std::thread::id thread;

    // The callback holds a pointer to this object, so the Completion must stay alive and in place
    // until the request has completed or Http has been reset.
    HttpCallback Callback() {
        return [this](const HttpResult& r) {
            result = r;
            thread = std::this_thread::get_id();
        };
    }
};

// Waiting on network I/O, not on game time: drain the main-thread queue until done. The bound
// only keeps a broken build from hanging; no result depends on how fast a request is.
bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 30s) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        // The condition is tested before the deadline, so a result that arrives in the last round
        // still counts.
        if (std::chrono::steady_clock::now() > deadline) return false;
        MainThread::Drain();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::ResetStatics();
        server_.Handle("/hello", [](const HttpTestRequest&) {
            return HttpTestResponse{200, "hello body"};
        });
        server_.Handle("/echo", [](const HttpTestRequest& r) {
            return HttpTestResponse{200, r.method + " " + r.contentType + "\n" + r.body};
        });
        server_.Handle("/broken", [](const HttpTestRequest&) {
            return HttpTestResponse{500, "server trouble"};
        });
        // Answers after one second, which is well beyond the 0.2 s the time-out case allows.
        server_.Handle("/slow", [](const HttpTestRequest&) {
            return HttpTestResponse{200, "late", "text/plain", 1000ms};
        });
        // Answers only once the test lets it go.
        server_.Handle("/held",
                       [released = released_.get_future().share()](const HttpTestRequest&) {
                           // The wait is bounded, so a test that never releases it cannot block
                           // the server's handler for good.
                           released.wait_for(30s);
                           return HttpTestResponse{200, "let go"};
                       });
    }
    void TearDown() override {
        // Lets a handler still waiting on /held finish, so that it does not hold up the server's
        // shutdown.
        Release();
        Http::ResetStatics();
        MainThread::ResetStatics();
    }

    // Runs one request to completion and checks that its callback ran on this thread.
    HttpResult Await(Completion& c) {
        EXPECT_TRUE(DrainUntil([&] { return c.result.has_value(); }));
        EXPECT_EQ(c.thread, std::this_thread::get_id());
        return c.result.value_or(HttpResult{false, -1, "", "no completion"});
    }

    // A promise throws when it is set twice. The flag lets a test release the handler itself and
    // TearDown call this again.
    void Release() {
        if (!releasedSet_) released_.set_value();
        releasedSet_ = true;
    }

    std::promise<void> released_;
    bool releasedSet_ = false;
    HttpTestServer server_;
};

TEST_F(HttpTest, GetDeliversTheBodyOnTheMainThreadOnly) {
    Completion c;
    Http::Get(server_.Url("/hello?token=t1&tag=x%20y"), 2.0, c.Callback());
    // Nothing runs behind the main thread's back: the finished request waits, posted, for a
    // drain, and its callback has not run.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // Only looks at the queue and does not drain it, so the callback has no chance to run before
    // the checks below.
    while (MainThread::Pending() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(MainThread::Pending(), 1u) << "the completion was never posted to the main thread";
    EXPECT_FALSE(c.result.has_value());

    HttpResult r = Await(c);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.body, "hello body");
    EXPECT_EQ(r.error, "");
    auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The server decodes the query, so the %20 in the address arrives as a space.
    EXPECT_EQ(requests[0].query, (testsupport::FieldList{{"token", "t1"}, {"tag", "x y"}}));
}

TEST_F(HttpTest, PostFormSendsTheFieldsInOrderAndEncoded) {
    // The values cover what encoding can get wrong: separators inside a value, a space next to a
    // plus sign, a percent sign, a two-byte UTF-8 character and an empty value.
    const HttpFormFields fields = {{"action", "level_start"},
                                   {"token", "a&b=c"},
                                   {"user_id", "DEFAULT"},
                                   {"tags", "x y+z%/\xC3\xA9"},
                                   {"empty", ""}};
    Completion c;
    Http::PostForm(server_.Url("/echo"), fields, 2.0, c.Callback());
    HttpResult r = Await(c);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body,
              "POST application/x-www-form-urlencoded\n"
              "action=level_start&token=a%26b%3Dc&user_id=DEFAULT"
              "&tags=x%20y%2Bz%25%2F%C3%A9&empty=");
    // The server's own decoder reads the same fields back (it skips a trailing empty value).
    auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].form, HttpFormFields(fields.begin(), fields.end() - 1));
}

TEST_F(HttpTest, EncodeFormEscapesEverythingButUnreservedCharacters) {
    EXPECT_EQ(Http::EncodeForm({}), "");
    // Keys are escaped as well as values. A space becomes %20 and not a plus sign, while ~ - . and
    // _ stay as they are.
    EXPECT_EQ(Http::EncodeForm({{"a b", "1&2"}, {"k", "=~-._"}}), "a%20b=1%262&k=%3D~-._");
}

TEST_F(HttpTest, FailuresAreErrorResults) {
    // Provides an address on this machine where nothing listens, so the connection is refused at
    // once and no outside network is needed.
    testsupport::ClosedLoopbackPort closed;
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        long status;
    };
    // The status is 0 where no HTTP answer came at all, and the server's own code where one did.
    // Each case must also carry an error text.
    const Case cases[] = {
        {"server error", server_.Url("/broken"), 2.0, 500},
        {"no handler", server_.Url("/nowhere"), 2.0, 404},
        {"refused", closed.Url("/hello"), 2.0, 0},
        {"time-out", server_.Url("/slow"), 0.2, 0},
        {"malformed address", "http://", 2.0, 0},
        {"not http", "file:///etc/hostname", 2.0, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Completion c;
        Http::Get(test.url, test.timeout, c.Callback());
        // A time-out not kept would end in the slow answer's 200.
        HttpResult r = Await(c);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.statusCode, test.status);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(HttpTest, AServerErrorKeepsItsBody) {
    Completion c;
    Http::PostForm(server_.Url("/broken"), {{"a", "1"}}, 2.0, c.Callback());
    HttpResult r = Await(c);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.statusCode, 500);
    EXPECT_EQ(r.body, "server trouble");
    // The server did answer, so the error text is built from the status, and the body stays
    // available to the caller.
    EXPECT_EQ(r.error, "HTTP 500");
}

TEST_F(HttpTest, ASlowRequestDoesNotHoldUpTheOthers) {
    Completion slow, fast;
    // A time-out of 0 selects the default one. This request stays open on the server until
    // Release.
    Http::Get(server_.Url("/held"), 0, slow.Callback());
    Http::Get(server_.Url("/hello"), 2.0, fast.Callback());
    ASSERT_TRUE(DrainUntil([&] { return fast.result.has_value(); }));
    // The fast request finished while the slow one was still held, so the two cannot have been run
    // one after the other.
    EXPECT_FALSE(slow.result.has_value());
    EXPECT_TRUE(fast.result->ok);
    Release();
    HttpResult r = Await(slow);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.body, "let go");
}

TEST_F(HttpTest, ResetStaticsAbandonsUnfinishedRequestsAndHttpStillWorksAfterwards) {
    Completion abandoned;
    Http::Get(server_.Url("/held"), 0, abandoned.Callback());
    // Waits until the server has the request, so the reset meets one that is under way and not one
    // still waiting to start.
    ASSERT_TRUE(DrainUntil([&] { return !server_.Requests().empty(); }));
    // The reset must not wait for the request, which the server holds until after it.
    auto reset = std::async(std::launch::async, [] { Http::ResetStatics(); });
    // The reset runs on a thread of its own, so one that blocks shows up as a failed check. The
    // Release that follows then lets it end, and the test does not hang.
    EXPECT_EQ(reset.wait_for(30s), std::future_status::ready);
    Release();
    reset.wait();
    // Runs whatever was posted before or during the reset. The abandoned callback must not be
    // among it.
    MainThread::Drain();
    EXPECT_FALSE(abandoned.result.has_value());

    Completion again;
    Http::Get(server_.Url("/hello"), 2.0, again.Callback());
    EXPECT_TRUE(Await(again).ok);
}

TEST_F(HttpTest, RequestsWithoutACallbackStillRun) {
    Http::PostForm(server_.Url("/echo"), {{"fire", "forget"}}, 2.0, nullptr);
    // With no callback to wait for, the request the server has recorded is the sign that it was
    // sent.
    ASSERT_TRUE(DrainUntil([&] { return !server_.Requests().empty(); }));
    EXPECT_EQ(server_.Requests()[0].form, (testsupport::FieldList{{"fire", "forget"}}));
}

TEST_F(HttpTest, OnlyA2xxAnswerIsASuccess) {
    server_.Handle("/created", [](const HttpTestRequest&) { return HttpTestResponse{201, "new"}; });
    server_.Handle("/moved", [](const HttpTestRequest&) { return HttpTestResponse{302, "gone"}; });
    server_.Handle("/same", [](const HttpTestRequest&) { return HttpTestResponse{304, ""}; });
    struct Case {
        const char* path;
        bool ok;
        long status;
    };
    // 302 without a Location cannot be followed: it is the final answer.
    const Case cases[] = {{"/created", true, 201}, {"/moved", false, 302}, {"/same", false, 304}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        Completion c;
        Http::Get(server_.Url(test.path), 2.0, c.Callback());
        HttpResult r = Await(c);
        EXPECT_EQ(r.ok, test.ok);
        EXPECT_EQ(r.statusCode, test.status);
        // The error text is empty exactly when the result is a success, so callers can go by
        // either.
        EXPECT_EQ(r.error.empty(), test.ok);
    }
}

TEST_F(HttpTest, RedirectsBetweenPlainAddressesAreFollowed) {
    server_.Handle("/old", [this](const HttpTestRequest&) {
        HttpTestResponse moved{301, ""};
        // The target is a full address on the same server, and the body of /hello shows that the
        // client went there.
        moved.location = server_.Url("/hello");
        return moved;
    });
    Completion c;
    Http::Get(server_.Url("/old"), 2.0, c.Callback());
    HttpResult r = Await(c);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "hello body");
}

// Every redirect status takes a post to its new address as a post with the same body.
TEST_F(HttpTest, ARedirectedPostIsPostedAgainWithItsBody) {
    // The handler is registered anew in each round, so the same path answers with the next status.
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        server_.Handle("/moving", [this, status](const HttpTestRequest&) {
            HttpTestResponse moved{status, ""};
            moved.location = server_.Url("/echo");
            return moved;
        });
        Completion c;
        Http::PostForm(server_.Url("/moving"), {{"action", "clear"}, {"stage_id", "7"}}, 2.0,
                       c.Callback());
        HttpResult r = Await(c);
        EXPECT_TRUE(r.ok) << r.error;
        // /echo puts the method and content type before the body, so a redirect that turned the
        // post into a GET or lost its fields would show here.
        EXPECT_EQ(r.body, "POST application/x-www-form-urlencoded\naction=clear&stage_id=7");
    }
}

// A caller that reads the status only gets it whatever the body's length; the body is read up
// to the limit and dropped.
TEST_F(HttpTest, AStatusOnlyRequestIsJudgedByItsStatusWhateverTheBody) {
    // This is 2,097,152 bytes, more than the default body limit, so an ordinary request for it
    // would fail.
    const std::string twoMegabytes(2 * 1024 * 1024, 'x');
    struct Case {
        const char* name;
        int status;
        bool chunked;
        bool ok;
    };
    const Case cases[] = {
        {"announced length", 200, false, true},
        {"chunked", 201, true, true},
        {"an error status", 500, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        server_.Handle("/long", [&](const HttpTestRequest&) {
            HttpTestResponse r{test.status, twoMegabytes};
            // A chunked answer announces no length, so its size only shows while it is being read.
            r.chunked = test.chunked;
            return r;
        });
        HttpLimits limits{2.0};
        // With this set, a body over the limit is no longer an error: 200 and 201 succeed, 500
        // fails for its status alone, and the body comes back empty each time.
        limits.statusOnly = true;
        Completion c;
        Http::PostForm(server_.Url("/long"), {{"a", "1"}}, limits, c.Callback());
        HttpResult r = Await(c);
        EXPECT_EQ(r.ok, test.ok) << r.error;
        EXPECT_EQ(r.statusCode, test.status);
        EXPECT_EQ(r.body, "");
        EXPECT_EQ(r.error, test.ok ? "" : "HTTP " + std::to_string(test.status));
    }
}

TEST_F(HttpTest, BodiesOverTheLimitFailWithoutTheirBody) {
    const std::string twoMegabytes(2 * 1024 * 1024, 'x');
    server_.Handle("/big", [&](const HttpTestRequest&) {
        return HttpTestResponse{200, twoMegabytes};
    });
    server_.Handle("/big-chunked", [&](const HttpTestRequest&) {
        HttpTestResponse r{200, twoMegabytes};
        r.chunked = true;
        return r;
    });
    server_.Handle("/ten", [](const HttpTestRequest&) {
        return HttpTestResponse{200, "0123456789"};
    });
    server_.Handle("/ten-chunked", [](const HttpTestRequest&) {
        HttpTestResponse r{200, "0123456789"};
        r.chunked = true;
        return r;
    });
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9, whether the
    // length was announced or not.
    struct Case {
        const char* path;
        size_t limit;
        bool ok;
    };
    // The announced length and the bytes actually read are both held to the limit.
    const Case cases[] = {
        {"/big", HttpLimits{}.maxBodyBytes, false},
        {"/big-chunked", HttpLimits{}.maxBodyBytes, false},
        {"/ten", 10, true},
        {"/ten", 9, false},
        {"/ten-chunked", 10, true},
        {"/ten-chunked", 9, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.path) + " limit " + std::to_string(test.limit));
        Completion c;
        // The first value is the time-out in seconds, the second the largest body accepted in
        // bytes.
        Http::Get(server_.Url(test.path), HttpLimits{2.0, test.limit}, c.Callback());
        HttpResult r = Await(c);
        EXPECT_EQ(r.ok, test.ok) << r.error;
        if (test.ok) {
            EXPECT_EQ(r.body, "0123456789");
        } else {
            // No part of an oversized body is handed over, so a caller cannot mistake a cut-off
            // answer for a whole one.
            EXPECT_EQ(r.body, "");
            EXPECT_EQ(r.error, "response larger than " + std::to_string(test.limit) + " bytes");
        }
    }
}

TEST_F(HttpTest, ATimeOutThatIsNoPositiveNumberMeansTheDefaultOne) {
    // The answer would take 60 seconds, so only a time-out in the client can end these requests
    // within the test's 30-second bound.
    server_.Handle("/stall", [](const HttpTestRequest&) {
        return HttpTestResponse{200, "never in time", "text/plain", 60s};
    });
    // A short default keeps the four rounds to about 0.8 seconds together.
    Http::SetDefaultTimeout(0.2);
    // NaN needs its own case because each ordered comparison with it is false, so a plain check
    // for zero or less would let it through.
    for (double timeout : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(timeout);
        Completion c;
        Http::PostForm(server_.Url("/stall"), {{"a", "1"}}, timeout, c.Callback());
        HttpResult r = Await(c);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    }
}

TEST_F(HttpTest, PendingCountsRequestsUntilTheirCompletionRuns) {
    EXPECT_EQ(Http::Pending(), 0);
    Completion a, b;
    Http::Get(server_.Url("/hello"), 2.0, a.Callback());
    Http::PostForm(server_.Url("/echo"), {{"x", "1"}}, 2.0, nullptr);
    // Still 2 even if both have been answered, because completions run only when this thread
    // drains the queue. The request without a callback counts too.
    EXPECT_EQ(Http::Pending(), 2);
    ASSERT_TRUE(DrainUntil([] { return Http::Pending() == 0; }));
    EXPECT_TRUE(a.result.has_value());
}

TEST_F(HttpTest, SettleRunsCompletionsUntilNothingIsPendingOrTheBoundRunsOut) {
    Completion fast, stalled;
    Http::Get(server_.Url("/hello"), 2.0, fast.Callback());
    // Settle drains the queue itself, so the callback has run by the time it returns true.
    EXPECT_TRUE(Http::Settle(5));
    EXPECT_TRUE(fast.result.has_value());
    EXPECT_EQ(MainThread::Pending(), 0u);

    server_.Handle("/stall", [](const HttpTestRequest&) {
        return HttpTestResponse{200, "late", "text/plain", 60s};
    });
    Http::Get(server_.Url("/stall"), 30.0, stalled.Callback());
    // The bound of 0.05 s runs out long before the request's own 30 s. Settle then gives up
    // waiting but does not cancel the request.
    EXPECT_FALSE(Http::Settle(0.05));
    EXPECT_FALSE(stalled.result.has_value());
    // The request is still under way here, and the reset in TearDown abandons it.
    EXPECT_EQ(Http::Pending(), 1);
}

// Adds an HTTPS server beside the plain one. The client accepts its certificate only after a test
// has registered it with SetTrustedCertificates; until then, requests to it fail.
class HttpsTest : public HttpTest {
protected:
    HttpTestServer secure_{HttpTestServer::Scheme::Https};
    // Holds the certificate file written for the client, and lasts as long as the test that uses
    // it.
    testing::TempFolder folder_;
};

TEST_F(HttpsTest, PeersWithAnUntrustedCertificateAreRefused) {
    secure_.Handle("/hello", [](const HttpTestRequest&) {
        return HttpTestResponse{200, "secret"};
    });
    Completion refused;
    Http::Get(secure_.Url("/hello"), 2.0, refused.Callback());
    HttpResult r = Await(refused);
    EXPECT_FALSE(r.ok);
    // Nothing of the answer may reach the caller when the certificate was refused.
    EXPECT_EQ(r.body, "");
    EXPECT_FALSE(r.error.empty());

    // The same request to the same server now succeeds, which shows that the certificate was the
    // reason for the refusal.
    Http::SetTrustedCertificates(testsupport::LoopbackTls::WriteCertificate(folder_.Path()));
    Completion trusted;
    Http::Get(secure_.Url("/hello"), 2.0, trusted.Callback());
    EXPECT_EQ(Await(trusted).body, "secret");
}

TEST_F(HttpsTest, ASecureRequestNeverFollowsARedirectToPlainHttp) {
    Http::SetTrustedCertificates(testsupport::LoopbackTls::WriteCertificate(folder_.Path()));
    secure_.Handle("/to-plain", [this](const HttpTestRequest&) {
        HttpTestResponse moved{302, ""};
        // Leads from the HTTPS server to the plain one, a step the client must not take.
        moved.location = server_.Url("/hello");
        return moved;
    });
    secure_.Handle("/to-secure", [this](const HttpTestRequest&) {
        HttpTestResponse moved{302, ""};
        moved.location = secure_.Url("/secure");
        return moved;
    });
    secure_.Handle("/secure", [](const HttpTestRequest&) { return HttpTestResponse{200, "safe"}; });

    Completion downgrade;
    Http::Get(secure_.Url("/to-plain"), 2.0, downgrade.Callback());
    EXPECT_FALSE(Await(downgrade).ok);
    // A failed result alone could also come after the plain request had been sent. The empty list
    // shows that it never went out.
    EXPECT_TRUE(server_.Requests().empty()) << "the plain server was reached";

    Completion upgrade;
    // The counterpart: a redirect that stays on HTTPS is followed, so it is the change of scheme
    // that was refused above.
    Http::Get(secure_.Url("/to-secure"), 2.0, upgrade.Callback());
    EXPECT_EQ(Await(upgrade).body, "safe");

    // A plain request may go on to a secure address.
    server_.Handle("/up", [this](const HttpTestRequest&) {
        HttpTestResponse moved{302, ""};
        moved.location = secure_.Url("/secure");
        return moved;
    });
    Completion plainToSecure;
    Http::Get(server_.Url("/up"), 2.0, plainToSecure.Callback());
    EXPECT_EQ(Await(plainToSecure).body, "safe");
}

}  // namespace
}  // namespace engine
