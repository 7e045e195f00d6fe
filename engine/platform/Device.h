#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

// What the orientation sensor reports.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// The platform the app believes it runs on. Tests pretend Android or iOS to reach those branches.
enum class PlatformId { Desktop, Android, IPhone };

// Whether addresses handed to OpenUrl are opened or only recorded (tests).
enum class OpenUrlMode { Open, Record };

const char* DeviceOrientationName(DeviceOrientation orientation);

// The device the app runs on: screen, orientation sensor, safe area, platform,
// and the few system services the screens call. State is process-wide, as a
// phone's is; the window (or a test) feeds the screen size and the sensor.
class Device {
public:
    static int ScreenWidth();
    static int ScreenHeight();
    static Vec2 ScreenSize();
    static void SetScreenSize(int width, int height);

    // What the orientation sensor reports: the value SetOrientation set, else,
    // while the orientation follows the shape, the screen's shape as a phone
    // held that way would report it (wider than high: LandscapeLeft, higher
    // than wide: Portrait, square: Unknown), else Unknown.
    static DeviceOrientation Orientation();
    static void SetOrientation(DeviceOrientation orientation);
    // Forgets the value SetOrientation set.
    static void ClearOrientation();
    // The desktop has no sensor; its stand-in reports the window's shape.
    // Off by default (tests set the sensor themselves).
    static void SetOrientationFollowsShape(bool follows);
    static bool OrientationFollowsShape();
    static bool IsOrientationSet();

    // The part of the screen free of notches and rounded corners, in pixels from
    // the lower-left corner; the whole screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);

    static PlatformId Platform();
    static void SetPlatform(PlatformId platform);

    // Opens an http, https or mailto address with the desktop's opener
    // (xdg-open, started without a shell). Any other scheme is refused.
    static Status OpenUrl(std::string_view url);
    static void SetOpenUrlMode(OpenUrlMode mode);
    // Every address accepted by OpenUrl since the last reset, in order.
    static const std::vector<std::string>& OpenedUrls();

    // The Android activity's move to the background, recorded (the window
    // minimises itself on it).
    static void MoveToBackground();
    static int MoveToBackgroundCount();

    // Android run-time permissions: recorded, never granted on the desktop.
    static void RequestAndroidPermission(std::string_view permission);
    static bool HasAndroidPermission(std::string_view permission);
    static const std::vector<std::string>& RequestedPermissions();

    // Back to the defaults: 960x540, the orientation Unknown and not following
    // the shape, desktop, addresses opened.
    static void Reset();
};

// Whether an address may be handed to the system opener: http, https or mailto,
// with no control characters.
bool IsOpenableUrl(std::string_view url);

} // namespace engine
