/*
 * Sends notifications by calling named methods on one shared Notifications object, and makes their
 * pictures local beforehand. Text goes straight to Call, while picture operations wrap Call in a
 * function that PrepareImageAsync runs once the file is cached or has failed. Errors on the way
 * are logged and not returned, so a missing picture does not hold back the notification.
 */
#include "src/notifications/NotificationMgr.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Http.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"
#include "sdk/android/LaunchIntent.h"
#include "src/notifications/NotificationConfig.h"
#include "src/settings/ServiceAddresses.h"

namespace Vantor {

namespace {

using vantor::notifications::JavaArg;

// Pictures are seldom large, but a notification picture is no place for a big download.
constexpr size_t kMaxPictureBytes = 8 * 1024 * 1024;

// Returned by reference so that Call can fill the pointer on first use and ResetStatics can empty
// it.
std::unique_ptr<vantor::notifications::Notifications>& JavaObject() {
    static std::unique_ptr<vantor::notifications::Notifications> object;
    return object;
}

// Gives "b.png" for both "a/b.png" and "b.png". Cache files are named this way, so pictures that
// differ only in their folder share one cache file.
std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

const std::string& Channel() {
    return NotificationConfig::Instance().channelId;
}

void WritePicture(const std::filesystem::path& dest, const std::string& bytes,
                  const std::string& source) {
    std::error_code ec;
    // The error code is not looked at, because a folder that could not be made shows up as a
    // failed write just below.
    std::filesystem::create_directories(dest.parent_path(), ec);
    std::string error;
    if (!engine::AtomicFile::Write(dest, bytes, &error))
        engine::Log::Error("Download file error. File:" + source + " " + error);
}

}  // namespace

void NotificationMgr::Call(const std::string& method, std::vector<JavaArg> args) {
    auto& object = JavaObject();
    // Made on the first call, and again on the first call after ResetStatics.
    if (!object) object = std::make_unique<vantor::notifications::Notifications>();
    std::string error;
    if (!object->Call(method, args, error))
        engine::Log::Error(fmt::format("[NotificationMgr] {0}: {1}", method, error));
}

// The picture was made local in the cache folder; that is the file the class must show.
std::string NotificationMgr::PicturePath(const std::string& bigPicture) {
    // Without a picture the argument is the data folder itself, not an empty string.
    if (bigPicture.empty()) return engine::Paths::PersistentDataPath().string();
    return (NotificationConfig::Instance().CacheFullPath() / FileName(bigPicture)).string();
}

void NotificationMgr::ShowToast(const std::string& text) {
    Call("ShowToast", {text});
}

void NotificationMgr::TextNotification(const std::string& title, const std::string& content) {
    Call("textNotification", {Channel(), int32_t{1}, title, content});
}

void NotificationMgr::BigTextNotification(const std::string& title, const std::string& content) {
    Call("bigTextNotification", {Channel(), int32_t{2}, title, content});
}

void NotificationMgr::BigPictureNotification(const std::string& title, const std::string& content,
                                             const std::string& bigPicture) {
    // Captures copies, because a download may finish after the caller's strings are gone.
    auto send = [title, content, bigPicture] {
        Call("bigPictureNotification",
             {Channel(), int32_t{3}, title, content, PicturePath(bigPicture)});
    };
    if (bigPicture.empty()) return send();
    PrepareImageAsync(bigPicture, send);
}

void NotificationMgr::CustomNotification(const std::string& bigPicture) {
    auto send = [bigPicture] {
        Call("customBigPictureNotification", {Channel(), int32_t{4}, PicturePath(bigPicture)});
    };
    if (bigPicture.empty()) return send();
    PrepareImageAsync(bigPicture, send);
}

void NotificationMgr::SendNotification(NT_Type type, int id, const std::string& title,
                                       const std::string& content, const std::string& bigPicture,
                                       int64_t delaySec) {
    auto send = [=] {
        // Arguments are matched by position, and the integer widths are spelled out: type and id
        // go as 32 bits, delaySec as 64.
        Call("sendNotification", {static_cast<int32_t>(type), Channel(), int32_t{id}, title,
                                  content, PicturePath(bigPicture), int64_t{delaySec}});
    };
    // Compares enum values: BigPicture, Custom and iconText wait for their picture, while Text and
    // BigText are sent at once even when a picture is named.
    if (type > NT_Type::BigText && !bigPicture.empty()) return PrepareImageAsync(bigPicture, send);
    send();
}

void NotificationMgr::CancelNotification(int notificationId) {
    Call("cancelNotification", {int32_t{notificationId}});
}

void NotificationMgr::CancelAllNotification() {
    Call("cancelAllNotification", {});
}

bool NotificationMgr::CheckFromPush() {
    const auto& extras = android::LaunchIntent::GetExtras();
    if (!extras) return false;
    auto it = extras->find("push");
    // A "push" extra that is present but false counts the same as a missing one.
    return it != extras->end() && it->second;
}

void NotificationMgr::PrepareImageAsync(const std::string& imgFile, std::function<void()> done) {
    const std::string name = FileName(imgFile);
    std::string source = imgFile;
    // Equal only when imgFile has no folder part. Then "a.png" becomes the configured base plus
    // "/a.png", or a file in the asset picture folder when the base is empty; anything else is
    // used as the source unchanged.
    if (name == imgFile) {
        const std::string& base = Toolkits::ServiceAddresses::Current().notificationImages;
        source = base.empty() ? (NotificationConfig::Instance().ImageFullPath() / name).string()
                              : base + "/" + name;
    }
    PrepareImageAsync(source, NotificationConfig::Instance().CacheFullPath().string(), name,
                      std::move(done));
}

void NotificationMgr::PrepareImageAsync(const std::string& sourceUrl, const std::string& destDir,
                                        const std::string& imgName, std::function<void()> done) {
    const std::filesystem::path dest = std::filesystem::path(destDir) / imgName;
    // Copyable, since the download callback and the main-thread queue each take it, and it accepts
    // an empty done.
    auto finish = [done = std::move(done)] {
        if (done) done();
    };
    std::error_code ec;
    // A cached file is used without comparing it to the source, so a changed picture needs a new
    // name to be fetched. In this case done runs before the call returns.
    if (std::filesystem::exists(dest, ec)) return finish();
    if (engine::Http::IsWebAddress(sourceUrl)) {
        engine::Http::Get(sourceUrl, engine::HttpLimits{kDownloadTimeoutSeconds, kMaxPictureBytes},
                          [sourceUrl, dest, finish](const engine::HttpResult& result) {
                              if (result.ok)
                                  WritePicture(dest, result.body, sourceUrl);
                              else
                                  engine::Log::Error("Download file error. File:" + sourceUrl +
                                                     " " + result.error);
                              // Runs after a failure too; otherwise the waiting notification would
                              // never be sent and PrepareFrom would stop at this picture.
                              finish();
                          });
        return;
    }
    // Web addresses were handled above, so what still contains "://" has another scheme and must
    // not be read as a file path.
    if (sourceUrl.find("://") != std::string::npos) {
        engine::Log::Error("Download file error. File:" + sourceUrl +
                           " only http, https or a path");
        engine::MainThread::Post(finish);
        return;
    }
    // Exceptions are caught here so that finish is still posted when reading or writing throws.
    try {
        if (auto bytes = engine::JsonFile::ReadText(sourceUrl, kMaxPictureBytes))
            WritePicture(dest, *bytes, sourceUrl);
        else
            engine::Log::Error("Download file error. File:" + sourceUrl + " cannot be read");
    } catch (const std::exception& e) {
        engine::Log::Error("Download file error. File:" + sourceUrl + " " + e.what());
    }
    engine::MainThread::Post(finish);
}

void NotificationMgr::PrepareAllImages(std::function<void()> done) {
    // The list is copied into shared ownership, so the steps keep working on the same names even
    // if the settings are reset in between.
    PrepareFrom(
        std::make_shared<const std::vector<std::string>>(NotificationConfig::Instance().images), 0,
        std::move(done));
}

// One picture after the other, in the order of the settings.
void NotificationMgr::PrepareFrom(std::shared_ptr<const std::vector<std::string>> names,
                                  size_t index, std::function<void()> done) {
    // Also reached at once for an empty list, so done runs in that case as well.
    if (index >= names->size()) {
        if (done) done();
        return;
    }
    const auto& config = NotificationConfig::Instance();
    const std::string& name = (*names)[index];
    // Passes a full asset path to the overload that takes a source, so the configured picture base
    // is not consulted here. The callback is mutable because it moves done on to the next step,
    // and so it can serve only one call.
    PrepareImageAsync((config.ImageFullPath() / name).string(), config.CacheFullPath().string(),
                      name, [names, index, done = std::move(done)]() mutable {
                          PrepareFrom(names, index + 1, std::move(done));
                      });
}

void NotificationMgr::ResetStatics() {
    JavaObject().reset();
}

}  // namespace Vantor

TILEVO_REGISTER_RESET(Vantor::NotificationMgr);
