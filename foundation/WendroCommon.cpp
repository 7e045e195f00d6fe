/*
 * Gathers independent helpers for screens: cache file names, per-user folders and writes, form
 * checks, small text and picture transforms, a network probe, popups and the back key. GetFileName
 * is a chain: PathOf cuts the path out of the address, the loop escapes it, and LastSegment picks
 * the final part. SaveBookImageAsset builds on GetUserFolderPath, which reads the stored user id
 * on each call, so a change of user changes the folder at once. IsNetworkReachable depends on
 * GetHtmlFromUri giving a non-empty text for a good answer.
 */
#include "foundation/WendroCommon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <regex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Device.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Input.h"
#include "engine/ui/Popups.h"
#include "foundation/BuildSettings.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"

namespace {

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Characters an address parser leaves as they are in a path; every other byte is
// percent-encoded (space, quotes, angle brackets, non-ASCII bytes...).
bool KeptInPath(unsigned char c)
{
    if (std::isalnum(c))
        return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
    case ':':
    case '@':
    case '/': return true;
    default: return false;
    }
}

// The path of an absolute address ("scheme://authority/path?query#fragment").
std::string_view PathOf(std::string_view url)
{
    std::size_t colon = url.find(':');
    bool schemeOk = colon != std::string_view::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(url[0]));
    // Starts at 1 because the first character has a stricter rule, a letter, checked above.
    for (std::size_t i = 1; schemeOk && i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        schemeOk = std::isalnum(c) || c == '+' || c == '-' || c == '.';
    }
    if (!schemeOk || url.substr(colon + 1, 2) != "//")
        throw std::invalid_argument("GetFileName: not an absolute address");
    std::string_view rest = url.substr(colon + 3);
    std::size_t pathStart = rest.find_first_of("/\\?#");
    if (pathStart == std::string_view::npos || rest[pathStart] == '?' || rest[pathStart] == '#')
        return {};
    rest.remove_prefix(pathStart);
    return rest.substr(0, rest.find_first_of("?#"));
}

// The last segment of a path (which starts with "/") once "." and ".." segments
// are resolved, as an address parser leaves it; empty when the path ends in "/".
std::string_view LastSegment(std::string_view path)
{
    std::vector<std::string_view> segments;
    bool endsInFolder = false;
    // Starting at 1 skips the leading "/". For "/a/b/../c.png" the list grows to a, b, loses b at
    // "..", then gains c.png, which is the result.
    for (std::size_t start = 1;;) {
        std::size_t end = path.find('/', start);
        std::string_view segment = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Remembers whether the final segment was a dot segment: "/a/b/.." still has "a" in the
        // list, but it names a folder, so the result must be empty.
        endsInFolder = segment == "." || segment == "..";
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (segment != ".") {
            // Empty segments are kept on purpose: the one after the last "/" in "/a/" is what
            // makes the result empty.
            segments.push_back(segment);
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return endsInFolder || segments.empty() ? std::string_view() : segments.back();
}

} // namespace

std::string WendroCommon::GetFileName(std::string_view url)
{
    if (url.empty())
        return {};
    std::string_view rawPath = PathOf(url);
    std::string escaped;
    static const char* hex = "0123456789ABCDEF";
    for (std::size_t i = 0; i < rawPath.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(rawPath[i]);
        if (c == '\\')
            c = '/';
        // An escape already present is kept: only its "%" is pushed here, and its two hex digits
        // pass as ordinary characters in the next rounds. A "%" without two hex digits is itself
        // escaped to "%25", so "100%.png" ends up as "10025.png".
        if (c == '%' && i + 2 < rawPath.size() && IsHex(rawPath[i + 1]) && IsHex(rawPath[i + 2])) {
            escaped.push_back('%');
        } else if (KeptInPath(c)) {
            escaped.push_back(static_cast<char>(c));
        } else {
            escaped.push_back('%');
            // High half of the byte first, then the low half: the UTF-8 bytes C3 A9 become
            // "%C3%A9", and "C3A9" in the final name.
            escaped.push_back(hex[c >> 4]);
            escaped.push_back(hex[c & 15]);
        }
    }
    // LastSegment starts reading at position 1, which would throw on an empty text; an address
    // without a path gets "/" and so an empty name.
    if (escaped.empty())
        escaped.push_back('/');
    // Copied out of `escaped` before it is edited. The result names files already on disk, so
    // changing the escaping or the stripping makes existing cache files unfindable under their
    // addresses.
    std::string name(LastSegment(escaped));
    std::erase_if(name, [](char c) { return c == '%' || c == ' '; });
    return name;
}

namespace {
// The longest text a validator looks at. The standard regular expressions
// recurse per character, so a long text (50,000 characters) could overflow the
// stack; no valid address or code comes near it (an address has at most 254).
constexpr std::size_t LongestValidatedText = 254;
} // namespace

bool WendroCommon::IsValidEmailAddress(std::string_view s)
{
    if (s.size() > LongestValidatedText)
        return false;
    static const std::regex pattern(R"(^([a-zA-Z0-9_\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([a-zA-Z0-9\-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)");
    return std::regex_match(s.begin(), s.end(), pattern);
}

bool WendroCommon::IsValid4DigitNumericCode(std::string_view s)
{
    if (s.size() > LongestValidatedText)
        return false;
    static const std::regex pattern(R"(^\d{4}$)");
    return std::regex_match(s.begin(), s.end(), pattern);
}

std::pair<float, float> WendroCommon::GetAspectRatio(int x, int y)
{
    if (y <= 0)
        throw std::invalid_argument("GetAspectRatio: the height must be greater than 0");
    // Bounded: every ratio of two 32-bit integers meets the rule long before this.
    for (int a = 1; a <= 100000; ++a) {
        // For 1920 x 1080, a = 1 gives 1.78 against 2 and goes on; a = 9 gives 16.00 against 16
        // and stops. Two places are a tolerance: 1000 x 999 is 1.001, rounds to 1.00 and already
        // answers (1, 1).
        float d = static_cast<float>(x) / static_cast<float>(y) * static_cast<float>(a);
        // Halves to even, as the default rounding mode does.
        double hundredths = std::nearbyint(static_cast<double>(d) * 100.0) / 100.0;
        double whole = std::nearbyint(static_cast<double>(d));
        if (static_cast<float>(hundredths) == static_cast<float>(whole))
            return {static_cast<float>(hundredths), static_cast<float>(a)};
    }
    return {static_cast<float>(x) / static_cast<float>(y), 1.0f};
}

std::string WendroCommon::ShuffleString(std::string_view str)
{
    // Views into `str`, one per code point, so that the shuffle moves whole characters and never
    // splits a multi-byte one.
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < str.size();) {
        const std::size_t next = engine::Utf8Next(str, at);
        characters.push_back(str.substr(at, next - at));
        at = next;
    }
    // One generator serves all calls and has no lock, so calls must not overlap on different
    // threads.
    static std::mt19937 generator {std::random_device {}()};
    std::shuffle(characters.begin(), characters.end(), generator);
    std::string out;
    out.reserve(str.size());
    for (std::string_view character : characters)
        out += character;
    return out;
}

engine::Texture WendroCommon::ScaleTexture(const engine::Texture& source, int targetWidth, int targetHeight)
{
    // A zero or negative size becomes an empty picture; the loops then do not reach a division by
    // that size.
    engine::Texture result(std::max(0, targetWidth), std::max(0, targetHeight));
    result.SetFilter(source.Filter());
    for (int row = 0; row < result.Height(); ++row) {
        // Rows are stored from the top; the sample point is measured from the bottom.
        int fromBottom = result.Height() - 1 - row;
        // With a height of 4, the top row (0) gets 1 - 3/4 = 0.25 and the bottom row (3) gets 1.
        float v = 1.0f - static_cast<float>(fromBottom) / static_cast<float>(targetHeight);
        for (int x = 0; x < result.Width(); ++x)
            result.SetPixel(x, row, source.SampleBilinear(static_cast<float>(x) / static_cast<float>(targetWidth), v));
    }
    return result;
}

void WendroCommon::AlertShow(const std::string& message)
{
    engine::Log::Debug("alert: " + message);
    engine::Popups::Show(std::string(WendroMessage::TITLE_APP), message, {{"OK", [] { engine::Log::Debug("OK button click"); }}});
}

std::string WendroCommon::GetHtmlFromUri(const std::string& resource)
{
    constexpr std::size_t BlockCharacters = 80;
    auto block = engine::ProbeFirstBlock(resource, BlockCharacters, ProbeWait);
    if (!block)
        return {};
    std::string text = std::move(*block);
    // Padding to the full length makes even an answer with an empty body non-empty, which is how
    // IsNetworkReachable tells it from a failure.
    text.resize(BlockCharacters, '\0');
    return text;
}

bool WendroCommon::IsNetworkReachable()
{
    // The conditional yields a temporary string in either case; binding it to a const reference
    // keeps it alive to the end of the function.
    const std::string& address = ProbeAddress.empty() ? std::string(BuildSettings::PROBE_ADDRESS) : ProbeAddress;
    return !GetHtmlFromUri(address).empty();
}

namespace {
bool AllDigits(std::string_view text)
{
    // True for the empty text as well, so a user with no stored id gets the folder of no id
    // without a warning.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::filesystem::path CreatedFolder(std::filesystem::path folder)
{
    // A failure is only logged and the path is returned all the same; callers notice it when they
    // use the folder.
    if (auto status = engine::Files::CreateFolders(folder); !status)
        engine::Log::Error(status.Error());
    return folder;
}
} // namespace

std::string WendroCommon::GetUserFolderPath()
{
    std::string id = engine::PreferenceStore::Shared().GetString(WendroConstants::USERID);
    if (!AllDigits(id)) {
        engine::Log::Warning("The stored user id is not a number; the media cache uses the folder of no id");
        id.clear();
    }
    return CreatedFolder(engine::DataFolder::Path() / ("Tavunai_" + id)).string();
}

std::string WendroCommon::FolderCreate(std::string_view folderName)
{
    // Checked before CreatedFolder runs, so a refused name leaves nothing on disk.
    if (!engine::Files::IsSafeRelativePath(folderName))
        throw std::invalid_argument("FolderCreate: \"" + std::string(folderName) + "\" is not a folder inside the data folder");
    return CreatedFolder(engine::DataFolder::Path() / std::string(folderName)).string();
}

void WendroCommon::SaveBookImageAsset(std::span<const std::uint8_t> bytes, std::string_view filename, std::string_view foldername)
{
    if (!engine::Files::IsSafeRelativePath(foldername))
        throw std::runtime_error("SaveBookImageAsset: \"" + std::string(foldername) + "\" is not a folder inside the user's folder");
    std::filesystem::path folder = std::filesystem::path(GetUserFolderPath()) / std::string(foldername);
    if (!engine::Files::IsSafeFileName(filename))
        throw std::runtime_error("SaveBookImageAsset: \"" + std::string(filename) + "\" is not a plain file name");
    // GetUserFolderPath creates the user's folder but not the sub-folder, so the caller must have
    // made that one beforehand.
    if (!engine::Files::IsDirectory(folder))
        throw std::runtime_error("SaveBookImageAsset: no folder \"" + folder.string() + "\"");
    if (auto status = engine::Files::AtomicWrite(folder / std::string(filename), bytes); !status)
        throw std::runtime_error("SaveBookImageAsset: " + status.Error());
}

// Each call overwrites the last name, so only one step back is remembered.
void WendroCommon::OnSeceneUnloaded(const std::string& sceneName) { WendroConstants::PREVIOUS_SCENE = sceneName; }

void WendroCommon::AndroidBackBtnFunction() { engine::Device::MoveToBackground(); }

bool WendroCommon::BackKeyPressed()
{
    // On Android a single press can answer true for several frames, so what a screen does on true
    // must bear being repeated.
    if (engine::Device::Platform() == engine::PlatformId::Android)
        return engine::Input::BackKey();
    // The second test keeps one Escape from both closing a popup and acting on the screen beneath
    // it.
    return engine::Input::BackKeyDown() && !engine::Input::BackKeyTaken();
}
