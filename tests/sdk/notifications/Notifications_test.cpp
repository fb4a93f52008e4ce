// The stored list of posted notifications: a file that cannot be read must not be lost to the
// next post.
#include "sdk/notifications/Notifications.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"

namespace {

namespace fs = std::filesystem;
using vantor::notifications::JavaArg;
using vantor::notifications::Notifications;

// Reads in binary so that the bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class NotificationsTest : public ::testing::Test {
protected:
    NotificationsTest() {
        dir_ = fs::temp_directory_path() / ("tilevo-notifications-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Paths::SetPersistentDataPath(dir_);
        Notifications::ResetStatics();
        engine::Log::SetSink(log_);
    }
    ~NotificationsTest() override {
        Notifications::ResetStatics();
        engine::Log::ResetStatics();
        engine::Paths::ResetStatics();
        fs::remove_all(dir_);
    }
    // Posts one notification with id 7. The arguments go by position and each carries its exact
    // type, int32_t or int64_t included. A failed ASSERT here leaves only this helper, so the
    // calling test still runs on.
    void PostOne() {
        std::string error;
        ASSERT_TRUE(Notifications().Call(
            "sendNotification",
            {JavaArg{int32_t{0}}, JavaArg{std::string("ch")}, JavaArg{int32_t{7}},
             JavaArg{std::string("t")}, JavaArg{std::string("c")}, JavaArg{std::string("")},
             JavaArg{int64_t{60}}},
            error))
            << error;
    }
    fs::path file() const { return dir_ / "notifications.json"; }

    fs::path dir_;
    std::shared_ptr<engine::CaptureLogSink> log_ = std::make_shared<engine::CaptureLogSink>();
};

TEST_F(NotificationsTest, AnUnreadableFileIsKeptAsideBeforeTheNextPostWritesAFreshOne) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"not JSON", "{\"notifications\": [tru"},
        {"an entry of another shape", R"({"notifications": [{"kind": "text"}]})"},
        {"an id no int holds",
         R"({"notifications": [{"kind": "text", "id": 1e300, "title": "", "content": "",
             "picture": "", "due": "2026-01-01T00:00:00"}]})"},
        {"nested too deep", "{\"notifications\":" + std::string(100, '[') + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the copies of every age left by the case before, so the comparison below can only
        // find the one made in this round.
        for (int age = 0; age < engine::JsonFile::kAsideCopies; ++age)
            fs::remove(engine::JsonFile::AsidePathFor(file(), age));
        // The list lives in static state; without this reset the post could work from the list of
        // the previous case and not from the text written next.
        Notifications::ResetStatics();
        std::ofstream(file(), std::ios::binary) << c.text;
        PostOne();
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "notifications.json unreadable"));
        // The copy must match byte for byte, so nothing of the unreadable list is lost when the
        // post writes its new file.
        EXPECT_EQ(Contents(engine::JsonFile::AsidePathFor(file())), c.text);
        ASSERT_EQ(Notifications::Scheduled().size(), 1u);
        // Forgets the list in memory, so the second count of one has to come from the file the
        // post wrote.
        Notifications::ResetStatics();
        EXPECT_EQ(Notifications::Scheduled().size(), 1u);
    }
}

TEST_F(NotificationsTest, APipeInPlaceOfTheFileIsRefusedAtOnce) {
    // A plain blocking open of a pipe for reading waits for a writer, and none ever comes here, so
    // a reader that did not refuse it would hang the test.
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    EXPECT_TRUE(Notifications::Scheduled().empty());
    EXPECT_TRUE(log_->Contains("not a regular file"));
    PostOne();
    // The post has put an ordinary file where the pipe was, rather than writing into the pipe.
    EXPECT_TRUE(fs::is_regular_file(file()));
    EXPECT_EQ(Notifications::Scheduled().size(), 1u);
}

}  // namespace
