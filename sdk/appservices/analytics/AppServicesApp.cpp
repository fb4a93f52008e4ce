/*
 * Answers the dependency check with the status named in the simulator settings, converting between
 * names and enum values through one table.
 */
#include "sdk/appservices/analytics/AppServicesApp.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "sdk/analyticsjournal/AnalyticsSimulator.h"

namespace appservices {

namespace {

// The order must match DependencyStatus, because positions are cast to enum values and back: index
// 3 is UnavailableMissing in both.
constexpr std::array kNames{
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther"};

DependencyStatus FromName(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<DependencyStatus>(i);
    engine::Log::Warning(fmt::format(
        "[AppServices] unknown dependency status \"{0}\" in the simulator settings", name));
    return DependencyStatus::UnavailableOther;
}

}  // namespace

std::string ToString(DependencyStatus status) {
    // A value outside the table makes at() throw std::out_of_range.
    return kNames.at(static_cast<size_t>(status));
}

void App::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // The status is fixed at the time of the call; settings changed before the posted answer runs
    // do not affect it.
    const auto status = FromName(analyticsjournal::AnalyticsSimulator::Settings().dependencyStatus);
    engine::MainThread::Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

}  // namespace appservices
