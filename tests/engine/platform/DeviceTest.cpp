/*
 * Exercises the process-wide device state that stands in for a phone on the desktop: platform,
 * screen and safe area, orientation, opened addresses and Android permission requests. Tests set a
 * value or make a request through static calls, then read the outcome back through others. Since
 * that state outlives a test, the fixture resets it on both sides of each one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

using namespace engine;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    DeviceTest()
    {
        // The reset goes first, so the Record mode chosen after it is still in force when the test
        // body runs.
        Device::Reset();
        Device::SetOpenUrlMode(OpenUrlMode::Record);
    }
    ~DeviceTest() override { Device::Reset(); }
};

TEST_F(DeviceTest, DesktopDefaults)
{
    EXPECT_EQ(Device::Orientation(), DeviceOrientation::Unknown);
    EXPECT_EQ(Device::Platform(), PlatformId::Desktop);
    // The expected size is read from Device itself, so the check holds whatever size the desktop
    // starts with.
    EXPECT_EQ(Device::SafeArea(), (Rect {0, 0, float(Device::ScreenWidth()), float(Device::ScreenHeight())}));
    Device::SetScreenSize(540, 960);
    Device::SetPlatform(PlatformId::Android);
    EXPECT_EQ(Device::SafeArea().height, 960);
    EXPECT_EQ(Device::Platform(), PlatformId::Android);
}

// The desktop stand-in reports the window's shape as a phone held that way
// would; a value set by hand (F5/F6 in the app, or a test) wins until cleared.
TEST_F(DeviceTest, DesktopOrientationFollowsTheWindowShapeUnlessSet)
{
    Device::SetOrientationFollowsShape(true);
    struct Case {
        int width, height;
        DeviceOrientation reported;
    };
    // A square window has no orientation, while one extra pixel of width, 961 by 960, is enough
    // for landscape.
    for (Case c : {Case {960, 540, DeviceOrientation::LandscapeLeft}, Case {540, 960, DeviceOrientation::Portrait},
             Case {700, 700, DeviceOrientation::Unknown}, Case {961, 960, DeviceOrientation::LandscapeLeft}}) {
        Device::SetScreenSize(c.width, c.height);
        EXPECT_EQ(Device::Orientation(), c.reported) << c.width << "x" << c.height;
    }
    Device::SetScreenSize(960, 540);
    Device::SetOrientation(DeviceOrientation::Portrait);
    EXPECT_EQ(Device::Orientation(), DeviceOrientation::Portrait);
    // Unknown set by hand still counts as set: the 960 by 540 window alone would give
    // LandscapeLeft, as it does again after the clearing below.
    Device::SetOrientation(DeviceOrientation::Unknown);
    EXPECT_EQ(Device::Orientation(), DeviceOrientation::Unknown);
    EXPECT_TRUE(Device::IsOrientationSet());
    Device::ClearOrientation();
    EXPECT_EQ(Device::Orientation(), DeviceOrientation::LandscapeLeft);

    // Without the stand-in (tests, a phone), nothing reported is Unknown.
    Device::SetOrientationFollowsShape(false);
    EXPECT_EQ(Device::Orientation(), DeviceOrientation::Unknown);
}

TEST_F(DeviceTest, OnlyWebAndMailAddressesAreOpened)
{
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/terms", true},
        {"HTTP://example.org", true},
        {"mailto:help@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https://example.org/\nrm", false},
        {"", false},
    };
    ScopedLogCapture quiet;
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<bool>(Device::OpenUrl(c.url)), c.opened) << c.url;
    // Accepted addresses are kept in call order and as written, capitals included; refused ones
    // leave no entry.
    EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string> {"https://example.org/terms", "HTTP://example.org", "mailto:help@example.org"}));
}

TEST_F(DeviceTest, BackgroundMovesAndPermissionRequestsAreRecorded)
{
    Device::MoveToBackground();
    Device::RequestAndroidPermission("android.permission.CAMERA");
    EXPECT_EQ(Device::MoveToBackgroundCount(), 1);
    EXPECT_EQ(Device::RequestedPermissions(), (std::vector<std::string> {"android.permission.CAMERA"}));
    // Asking for a permission only records the request; it does not grant it.
    EXPECT_FALSE(Device::HasAndroidPermission("android.permission.CAMERA"));
}

} // namespace
