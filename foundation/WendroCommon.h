#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ProcessWide.h"
#include "engine/media/Texture.h"
#include "foundation/UserImgObj.h"

// The routines every screen calls and the two lists that outlive scenes.
class WendroCommon {
public:
    // A native popup titled TITLE_APP with the message and one "OK" button that
    // only closes it; returns at once.
    static void AlertShow(const std::string& message);

    // Whether the network can be used now: the probe address answers a GET with a
    // status from 200 to 298 within two seconds. Blocks for at most that long.
    static bool IsNetworkReachable();
    // The probe's request: for a status from 200 to 298, an 80-character text
    // holding the first block of the body (the rest filled with the character 0);
    // the empty text for any other status or failure.
    static std::string GetHtmlFromUri(const std::string& resource);
    // The address the probe asks: a setting of the build, replaced by the app's
    // --probe option and by tests.
    static inline std::string ProbeAddress;
    // How long the probe waits for an answer; tests shorten it.
    static constexpr engine::Seconds DefaultProbeWait {2};
    static inline engine::Seconds ProbeWait = DefaultProbeWait;

    // The per-user media folder: the data folder + "/Tavunai_" + the stored user
    // id, created when missing. A stored id that is not all digits is never put
    // into a path: such a user gets the folder of no id ("Tavunai_").
    static std::string GetUserFolderPath();
    // The data folder + "/" + folderName, created when missing. Every component
    // of folderName must be a safe file name (Files::IsSafeRelativePath): an
    // absolute folder, "..", "." or an empty component throws std::invalid_argument
    // (the calling handler ends) and nothing is created.
    static std::string FolderCreate(std::string_view folderName);
    // Writes `bytes` (atomically) to GetUserFolderPath() + "/" + foldername + "/" +
    // filename; the sub-folder must exist. Throws std::runtime_error on failure
    // (a missing folder, a folder or file name that leaves the user's folder or
    // is no plain name, a failed write).
    static void SaveBookImageAsset(std::span<const std::uint8_t> bytes, std::string_view filename, std::string_view foldername);

    // Keeps the name of the scene being unloaded in PREVIOUS_SCENE.
    static void OnSeceneUnloaded(const std::string& sceneName);
    // Moves the Android activity to the background (on the desktop the window
    // is minimised).
    static void AndroidBackBtnFunction();
    // The screens' per-frame back-key check: on Android while the back key is
    // held; on the desktop when Escape went down this frame and nothing on the
    // screen took it first (a popup, an open menu or list, a field's edit).
    static bool BackKeyPressed();

    // The cache file name of an address: the last segment of its path in escaped
    // form (query and fragment left out) with every "%" and " " removed, nothing
    // else decoded: ".../img/My%20Pic.png?x=1" and ".../My Pic.png" give "My20Pic.png".
    // The empty text gives the empty text; anything but an absolute address
    // throws std::invalid_argument (the calling handler ends).
    static std::string GetFileName(std::string_view url);

    // Whole-text e-mail check of the sign-in and feedback forms. Both validators
    // refuse a text over 254 bytes before any pattern runs.
    static bool IsValidEmailAddress(std::string_view s);
    // Exactly four decimal digits (the parental-lock code).
    static bool IsValid4DigitNumericCode(std::string_view s);

    // The smallest a with x / y * a a whole number to two places, as (that number, a):
    // 1920 x 1080 gives (16, 9). y must be greater than 0 (std::invalid_argument otherwise).
    static std::pair<float, float> GetAspectRatio(int x, int y);

    // A shuffle of the text's characters: whole UTF-8 code points, as the engine's
    // UTF-8 helpers step through text (a stray continuation byte stays with the
    // character before it). The generator is seeded once per run.
    static std::string ShuffleString(std::string_view str);

    // A new picture of the target size whose pixel (x, y) is the bilinear sample
    // of `source` at the pixel's lower-left corner (x / width, y / height, y from
    // the bottom), stretching any aspect ratio.
    static engine::Texture ScaleTexture(const engine::Texture& source, int targetWidth, int targetHeight);

    // The signed-in user's gallery pictures, and the post-report reasons.
    static inline std::vector<UserImgObj> userImgList;
    static inline std::vector<std::string> report_flagList;

private:
    // The lists and the probe's address and wait go with the rest of the process state.
    static inline const engine::ProcessReset resetShared {[] {
        ProbeAddress.clear();
        ProbeWait = DefaultProbeWait;
        userImgList.clear();
        report_flagList.clear();
    }};
};
