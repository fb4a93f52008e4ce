/*
 * Checks the HTTP client against a real server on this machine. Requests run in the background,
 * and each completion is queued for the main thread, so a test starts a request, drains the queue
 * until its Completion is filled and then looks at the result. The server also records what it
 * received, which shows the sending side. One handler blocks until the test releases it, which
 * gives a request that is unfinished for certain.
 */
#include "engine/platform/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "engine/core/MainThread.h"
#include "tests/support/HttpTestServer.h"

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

    HttpCallback Callback() {
        // The callback keeps a pointer to this object, so a Completion has to stay in place until
        // its request has completed or been abandoned by a reset.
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
    // The condition is tested before the deadline, so work that is already done passes whatever
    // the time.
    while (!done()) {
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
            // Sends back the method, content type and raw body, so a test can compare the exact
            // bytes that were sent.
            return HttpTestResponse{200, r.method + " " + r.contentType + "\n" + r.body};
        });
        server_.Handle("/broken", [](const HttpTestRequest&) {
            return HttpTestResponse{500, "server trouble"};
        });
        server_.Handle("/slow", [](const HttpTestRequest&) {
            // The answer is held back for a second, well past the 0.2 s limit of the time-out
            // case.
            return HttpTestResponse{200, "late", "text/plain", 1000ms};
        });
        // Answers only once the test lets it go.
        server_.Handle("/held",
                       [released = released_.get_future().share()](const HttpTestRequest&) {
                           // The wait is bounded so that a failed test cannot leave the server's
                           // handler blocked for good. The future is shared because the handler
                           // must be copyable and may be called more than once.
                           released.wait_for(30s);
                           return HttpTestResponse{200, "let go"};
                       });
    }
    void TearDown() override {
        // Lets a held handler finish first; otherwise the server could still be waiting in it
        // while the fixture is taken down.
        Release();
        Http::ResetStatics();
        MainThread::ResetStatics();
    }

    // Runs one request to completion and checks that its callback ran on this thread.
    HttpResult Await(Completion& c) {
        EXPECT_TRUE(DrainUntil([&] { return c.result.has_value(); }));
        EXPECT_EQ(c.thread, std::this_thread::get_id());
        // If the drain gave up, a failed result stands in, so the test goes on to report its
        // checks and does not read an empty optional.
        return c.result.value_or(HttpResult{false, -1, "", "no completion"});
    }

    void Release() {
        // Setting a promise twice throws, and TearDown calls this again after tests that have
        // already released.
        if (!releasedSet_) released_.set_value();
        releasedSet_ = true;
    }

    // Declared before server_, so the promise is destroyed after the server whose handlers wait on
    // it.
    std::promise<void> released_;
    bool releasedSet_ = false;
    HttpTestServer server_;
};

TEST_F(HttpTest, GetDeliversTheBodyOnTheMainThreadOnly) {
    Completion c;
    Http::Get(server_.Url("/hello?token=t1&tag=x%20y"), 2.0, c.Callback());
    // Nothing runs behind the main thread's back: the callback waits for a drain.
    std::this_thread::sleep_for(50ms);
    // Even if the answer is already in, the callback has not run, because nobody has drained the
    // queue.
    EXPECT_FALSE(c.result.has_value());

    HttpResult r = Await(c);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.body, "hello body");
    EXPECT_EQ(r.error, "");
    auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The server decodes the query, so x%20y arrives as "x y": the client sent the address as it
    // was given.
    EXPECT_EQ(requests[0].query, (testsupport::FieldList{{"token", "t1"}, {"tag", "x y"}}));
}

TEST_F(HttpTest, PostFormSendsTheFieldsInOrderAndEncoded) {
    const HttpFormFields fields = {{"action", "level_start"},
                                   {"token", "a&b=c"},
                                   {"user_id", "DEFAULT"},
                                   {"tags", "x y+z%/\xC3\xA9"},
                                   {"empty", ""}};
    Completion c;
    Http::PostForm(server_.Url("/echo"), fields, 2.0, c.Callback());
    HttpResult r = Await(c);
    ASSERT_TRUE(r.ok) << r.error;
    // The & and = inside a value are escaped, so they cannot be read as separators. A space
    // becomes %20 and a plus %2B, and the two UTF-8 bytes of the accented letter are escaped one
    // by one. The empty field keeps its name and equals sign.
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
    // Of the second value only the = is escaped; ~ - . _ pass as they are. Keys are escaped like
    // values.
    EXPECT_EQ(Http::EncodeForm({{"a b", "1&2"}, {"k", "=~-._"}}), "a%20b=1%262&k=%3D~-._");
}

TEST_F(HttpTest, FailuresAreErrorResults) {
    testsupport::ClosedLoopbackPort closed;
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        long status;
    };
    // A status of 0 means that no HTTP answer came. The 500 and 404 cases did get an answer, and
    // still count as failures.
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
    // Where the server answered, the error text is made from the status, and the body stays
    // available beside it.
    EXPECT_EQ(r.error, "HTTP 500");
}

TEST_F(HttpTest, ASlowRequestDoesNotHoldUpTheOthers) {
    Completion slow, fast;
    // A timeout of 0 does not end the request early: it stays open until Release.
    Http::Get(server_.Url("/held"), 0, slow.Callback());
    Http::Get(server_.Url("/hello"), 2.0, fast.Callback());
    ASSERT_TRUE(DrainUntil([&] { return fast.result.has_value(); }));
    // The held request started first and is still open, so the second one cannot have queued
    // behind it.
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
    // Waits until the server has the request, so the reset meets one in flight and not one still
    // to be sent.
    ASSERT_TRUE(DrainUntil([&] { return !server_.Requests().empty(); }));
    // The reset must not wait for the request, which the server holds until after it.
    auto reset = std::async(std::launch::async, [] { Http::ResetStatics(); });
    // The reset runs on another thread, so one that blocks shows up as a failed check here and
    // does not hang the test before Release.
    EXPECT_EQ(reset.wait_for(30s), std::future_status::ready);
    Release();
    reset.wait();
    // A completion queued in spite of the reset would run in this drain and fill the result.
    MainThread::Drain();
    EXPECT_FALSE(abandoned.result.has_value());

    Completion again;
    Http::Get(server_.Url("/hello"), 2.0, again.Callback());
    EXPECT_TRUE(Await(again).ok);
}

TEST_F(HttpTest, RequestsWithoutACallbackStillRun) {
    Http::PostForm(server_.Url("/echo"), {{"fire", "forget"}}, 2.0, nullptr);
    // With no callback there is nothing to wait for on this side, so the server's record shows
    // that the request went out.
    ASSERT_TRUE(DrainUntil([&] { return !server_.Requests().empty(); }));
    EXPECT_EQ(server_.Requests()[0].form, (testsupport::FieldList{{"fire", "forget"}}));
}

}  // namespace
}  // namespace engine
