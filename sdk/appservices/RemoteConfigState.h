#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "sdk/appservices/RemoteConfigStore.h"

// The store's values and its last fetch, shared by the store (RemoteConfigStore.cpp) and its
// fetch (RemoteConfigFetch.cpp): a program that reads values and never fetches links no HTTP.
namespace AppServices::detail {

struct State {
    std::map<std::string, std::string, std::less<>> defaults;
    std::optional<std::map<std::string, std::string, std::less<>>> fetched;
    std::map<std::string, std::string, std::less<>> active;
    std::string source;
    LastFetchStatus status = LastFetchStatus::Pending;
    std::string error;
    std::string fetchTime;
    int generation = 0;  // a reset forgets fetches still under way
};

State& S();

}  // namespace AppServices::detail
