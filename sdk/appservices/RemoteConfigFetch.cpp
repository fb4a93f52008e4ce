// The store's fetch, apart from its values: only a program that fetches links HTTP.
#include "sdk/appservices/RemoteConfigStore.h"

#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/MainThread.h"
#include "engine/platform/BackgroundTask.h"
#include "engine/platform/Http.h"
#include "engine/platform/JsonFile.h"
#include "sdk/appservices/RemoteConfigState.h"

namespace AppServices {

namespace {

using detail::S;

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// Where the fetch ends, on the main thread: the document becomes the fetched values, or the
// fetch fails and nothing changes.
void Complete(int generation, std::optional<std::string> document, std::string error,
              const std::function<void(bool)>& done) {
    if (generation != S().generation) return;
    if (document) {
        try {
            auto values = RemoteConfigStore::ParseDocument(*document);
            S().fetched.emplace(values.begin(), values.end());
            S().status = LastFetchStatus::Success;
            S().error.clear();
            S().fetchTime = UtcNow();
        } catch (const std::exception& e) {
            S().status = LastFetchStatus::Failure;
            S().error = e.what();
        }
    } else {
        S().status = LastFetchStatus::Failure;
        S().error = std::move(error);
    }
    if (done) done(true);
}

}  // namespace

void RemoteConfigStore::FetchAsync(std::function<void(bool)> done) {
    const int generation = S().generation;
    S().status = LastFetchStatus::Pending;
    const std::string source = S().source;
    if (source.empty()) {
        engine::MainThread::Post([generation, done = std::move(done)] {
            Complete(generation, std::nullopt, "no remote configuration source is set", done);
        });
        return;
    }
    if (engine::Http::IsWebAddress(source)) {
        engine::Http::Get(source, kFetchTimeoutSeconds,
                          [generation, done = std::move(done)](const engine::HttpResult& r) {
                              if (r.ok)
                                  Complete(generation, r.body, "", done);
                              else
                                  Complete(generation, std::nullopt, r.error, done);
                          });
        return;
    }
    if (source.find("://") != std::string::npos) {
        engine::MainThread::Post([generation, source, done = std::move(done)] {
            Complete(generation, std::nullopt, "only http, https or a file path: " + source, done);
        });
        return;
    }
    // A file is read like every stored JSON file (regular files only, the size limit of a
    // fetched answer), off the main thread so a slow disk cannot stall a frame.
    auto document = std::make_shared<std::optional<std::string>>();
    auto error = std::make_shared<std::string>();
    engine::BackgroundTask::Run(
        [source, document, error] {
            try {
                *document = engine::JsonFile::ReadText(source, engine::JsonFile::kRemoteMaxBytes);
                if (!*document) *error = "cannot read " + source + ": no such file";
            } catch (const std::exception& e) {
                *error = e.what();
            }
        },
        [generation, document, error, done = std::move(done)] {
            Complete(generation, *document, *error, done);
        });
}

}  // namespace AppServices
