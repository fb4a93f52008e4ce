/*
 * Holds the app-wide state and starts an outside program to open addresses. Pause, frame rate and
 * sleep settings are plain stored values, of which a pause change alone raises an event. OpenURL
 * checks the scheme, starts the opener without waiting for it and remembers its process id; a
 * later OpenURL or ResetStatics collects the finished ones. The opener's name and the process list
 * share one mutex, which the other settings do not use.
 */
#include "engine/platform/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <mutex>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Preferences.h"

// C linkage, as in the C library's headers, which a later unit of a batch may include.
extern "C" char** environ;

namespace engine {

namespace {

constexpr const char* kDefaultOpener = "xdg-open";
constexpr std::array<std::string_view, 3> kOpenableSchemes = {"http://", "https://", "mailto:"};

bool g_paused = false;
int g_targetFrameRate = Application::kDefaultFrameRate;
int g_sleepTimeout = Application::kSystemSetting;
bool g_engineUsageAnalytics = true;

std::mutex g_openerMutex;
std::string g_opener = kDefaultOpener;
std::vector<pid_t> g_openers;  // started and not yet collected

bool HasOpenableScheme(std::string_view url) {
    return std::any_of(kOpenableSchemes.begin(), kOpenableSchemes.end(), [&](auto scheme) {
        if (url.size() <= scheme.size()) return false;
        return std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    });
}

// Collects openers that have finished, so none is left as a zombie, and logs their failures.
void CollectOpeners() {
    // The caller must hold g_openerMutex.
    std::erase_if(g_openers, [](pid_t pid) {
        int status = 0;
        // WNOHANG keeps this from blocking: 0 means still running, so the entry stays. An error
        // returns -1, and the entry is dropped without a warning.
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == 0) return false;
        if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            // An opener ended by a signal has no exit code and is logged as -1.
            Log::Warning("[Application] " + g_opener + " failed with status " +
                         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
        }
        return true;
    });
}

}  // namespace

Event<bool> Application::onPause;

std::string Application::Version() {
    return TILEVO_VERSION;
}

std::string Application::Identifier() {
    return "com.vantor.tilevo";
}

std::string Application::PlatformName() {
    return "Linux";
}

std::string Application::DeviceUniqueIdentifier() {
    constexpr const char* kKey = "deviceUniqueIdentifier";
    std::string id = Preferences::GetString(kKey);
    // Length is the one check on the stored value; an empty or otherwise sized one is replaced.
    if (id.size() == 32) return id;
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    id.clear();
    // Each digit carries 4 bits, so 32 of them make a 128-bit id.
    for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
    Preferences::SetString(kKey, id);
    Preferences::Save();
    return id;
}

bool Application::OpenURL(std::string_view url) {
    std::lock_guard lock(g_openerMutex);
    CollectOpeners();
    // The copy supplies the terminating null that a string_view does not promise and the calls
    // below need.
    const std::string address(url);
    if (!HasOpenableScheme(url)) {
        Log::Warning(
            "[Application] refused to open an address that is not http, https or "
            "mailto: " +
            address);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The page opens it in a new tab that cannot reach back to the game's.
    EM_ASM(
        {
            if (typeof window != 'undefined') window.open(UTF8ToString($0), '_blank', 'noopener');
        },
        address.c_str());
#else
    // An argument vector, never a shell: the address cannot become a command.
    std::string program = g_opener;
    // The argument list must end in a null pointer, and its entries point into program and
    // address, which live until the call returns.
    std::array<char*, 3> argv = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number itself, which is why strerror
    // gets error and not errno.
    int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Error("[Application] cannot open " + address + " with " + program + ": " +
                   std::strerror(error));
        return false;
    }
    // Kept so that CollectOpeners can later reap the process and log a failing exit.
    g_openers.push_back(pid);
#endif
    Log::Info("[Application] OpenURL: " + address);
    return true;
}

void Application::SetUrlOpener(std::string program) {
    std::lock_guard lock(g_openerMutex);
    g_opener = std::move(program);
}

bool Application::IsPaused() {
    return g_paused;
}

void Application::SetPaused(bool paused) {
    if (paused == g_paused) return;
    // Stored before the event, so a handler that asks IsPaused sees the new state.
    g_paused = paused;
    onPause.Invoke(paused);
}

int Application::TargetFrameRate() {
    return g_targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    g_targetFrameRate = framesPerSecond;
}

int Application::SleepTimeout() {
    return g_sleepTimeout;
}

void Application::SetSleepTimeout(int timeout) {
    g_sleepTimeout = timeout;
}

bool Application::EngineUsageAnalytics() {
    return g_engineUsageAnalytics;
}

void Application::SetEngineUsageAnalytics(bool enabled) {
    g_engineUsageAnalytics = enabled;
}

void Application::ResetStatics() {
    onPause.Clear();
    g_engineUsageAnalytics = true;
    g_paused = false;
    g_targetFrameRate = kDefaultFrameRate;
    g_sleepTimeout = kSystemSetting;
    std::lock_guard lock(g_openerMutex);
    // Runs before the name is reset because its warning quotes g_opener. Openers still running
    // stay in the list for a later call.
    CollectOpeners();
    g_opener = kDefaultOpener;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Application);
