/*
 * Keeps the device's screen, sensor, platform and permission values in one process-wide
 * DeviceState, which the static methods of Device read and write. Setters store what the window or
 * a test feeds in, and the orientation and safe area are derived from the screen size when no
 * explicit value overrides them. OpenUrl is the one path that reaches the system: it checks the
 * address, records it and, unless the mode is Record, starts an opener process. Those processes
 * are tracked outside DeviceState and collected when the next one is started.
 */
#include "engine/platform/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/ProcessWide.h"

extern char** environ;

namespace engine {

namespace {

struct DeviceState {
    int width = 960;
    int height = 540;
    // Empty means nothing was set, which differs from a set Unknown: a set Unknown still overrides
    // the screen's shape.
    std::optional<DeviceOrientation> orientation;
    bool orientationFollowsShape = false;
    std::optional<Rect> safeArea;
    PlatformId platform = PlatformId::Desktop;
    OpenUrlMode openMode = OpenUrlMode::Open;
    std::vector<std::string> openedUrls;
    int backgroundMoves = 0;
    std::vector<std::string> permissions;
};

ProcessWide<DeviceState> g_state;

DeviceState& State() { return *g_state; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// Openers started earlier and not yet reaped; reaped without waiting, so the
// frame loop never blocks on a browser.
std::vector<pid_t>& Openers()
{
    static std::vector<pid_t> pids;
    return pids;
}

void ReapOpeners()
{
    // With WNOHANG, waitpid gives 0 while the child still runs, so that pid stays. A pid means it
    // was reaped just now and -1 that it cannot be waited for; both leave the list.
    std::erase_if(Openers(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// The address goes to the opener as one argument; no shell ever parses it.
Status Spawn(const std::string& url)
{
    ReapOpeners();
    const char* opener = "xdg-open";
    // posix_spawnp wants pointers to non-const char and a null pointer at the end. The array
    // borrows the url's buffer, so url must outlive the call.
    std::vector<char*> argv {const_cast<char*>(opener), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, opener, nullptr, nullptr, argv.data(), environ);
    // The error number is the return value, not errno. Success says only that the opener was
    // started; its exit status is dropped when it is reaped.
    if (rc != 0)
        return Status::Failure(std::string("cannot start xdg-open: ") + std::strerror(rc));
    Openers().push_back(pid);
    return {};
}

} // namespace

const char* DeviceOrientationName(DeviceOrientation orientation)
{
    switch (orientation) {
    case DeviceOrientation::Unknown: return "Unknown";
    case DeviceOrientation::Portrait: return "Portrait";
    case DeviceOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case DeviceOrientation::LandscapeLeft: return "LandscapeLeft";
    case DeviceOrientation::LandscapeRight: return "LandscapeRight";
    case DeviceOrientation::FaceUp: return "FaceUp";
    case DeviceOrientation::FaceDown: return "FaceDown";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

int Device::ScreenWidth() { return State().width; }
int Device::ScreenHeight() { return State().height; }
Vec2 Device::ScreenSize() { return {static_cast<float>(State().width), static_cast<float>(State().height)}; }

void Device::SetScreenSize(int width, int height)
{
    // Neither side may be below 1, so 0 by 720 is stored as 1 by 720 and code dividing by a side
    // never meets zero.
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

DeviceOrientation Device::Orientation()
{
    const DeviceState& s = State();
    if (s.orientation)
        return *s.orientation;
    if (!s.orientationFollowsShape || s.width == s.height)
        return DeviceOrientation::Unknown;
    return s.width > s.height ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
}

void Device::SetOrientation(DeviceOrientation orientation) { State().orientation = orientation; }
void Device::ClearOrientation() { State().orientation.reset(); }
bool Device::IsOrientationSet() { return State().orientation.has_value(); }
void Device::SetOrientationFollowsShape(bool follows) { State().orientationFollowsShape = follows; }
bool Device::OrientationFollowsShape() { return State().orientationFollowsShape; }

Rect Device::SafeArea()
{
    const DeviceState& s = State();
    // Until an area is set, the result follows each change of the screen size. Once set, it keeps
    // its pixels even when the screen is resized.
    return s.safeArea.value_or(Rect {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)});
}
void Device::SetSafeArea(Rect area) { State().safeArea = area; }

PlatformId Device::Platform() { return State().platform; }
void Device::SetPlatform(PlatformId platform) { State().platform = platform; }

bool IsOpenableUrl(std::string_view url)
{
    // Without the cast, the bytes of non-ASCII UTF-8 text would be negative where char is signed,
    // and would count as control characters.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size())
            return true;
    return false;
}

Status Device::OpenUrl(std::string_view url)
{
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenUrl: refused \"" + std::string(url.substr(0, 80)) + "\": only http, https and mailto addresses are opened");
        return Status::Failure("only http, https and mailto addresses can be opened");
    }
    DeviceState& s = State();
    // Recorded before the mode is looked at and before the opener is started, so an address whose
    // opener fails to start is listed too.
    s.openedUrls.emplace_back(url);
    if (s.openMode == OpenUrlMode::Record)
        return {};
    Status status = Spawn(std::string(url));
    if (!status)
        Log::Warning("OpenUrl: " + status.Error());
    return status;
}

void Device::SetOpenUrlMode(OpenUrlMode mode) { State().openMode = mode; }
const std::vector<std::string>& Device::OpenedUrls() { return State().openedUrls; }

void Device::MoveToBackground() { ++State().backgroundMoves; }
int Device::MoveToBackgroundCount() { return State().backgroundMoves; }

void Device::RequestAndroidPermission(std::string_view permission) { State().permissions.emplace_back(permission); }
bool Device::HasAndroidPermission(std::string_view) { return false; }
const std::vector<std::string>& Device::RequestedPermissions() { return State().permissions; }

// Openers() is not part of this state, so processes started before a reset can still be reaped.
void Device::Reset() { *g_state = DeviceState {}; }

} // namespace engine
