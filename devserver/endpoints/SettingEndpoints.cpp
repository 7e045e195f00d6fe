// The settings screen's endpoints: the user's settings, the gallery, the
// reset of the learning progress and the deactivation of the account.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devserver/Caller.h"
#include "devserver/UserRecords.h"
#include "devserver/endpoints/Endpoints.h"
#include "devserver/endpoints/LearnerRequest.h"
#include "engine/store/Base64.h"

namespace devserver {

namespace {

using nlohmann::json;

// What a field of the settings object may hold.
enum class Kind {
    Text,    // any text
    Switch,  // "1" or "0"
    Code,    // exactly four decimal digits
    Time,    // "HH:MM:00", 00:00:00 to 23:59:00
    Picture, // the Base64 text of a PNG file
};

struct SettingField {
    std::string_view name;
    Kind kind;
};

// The fields "users/updateusersetting.json" takes, as the settings object names them.
constexpr SettingField SettingFields[] = {
    {"profile_desc", Kind::Text},
    {"location", Kind::Text},
    {"push_notification", Kind::Switch},
    {"email_notification", Kind::Switch},
    {"news_event", Kind::Switch},
    {"motivation", Kind::Switch},
    {"motivation_time", Kind::Time},
    {"age_over_adult", Kind::Switch},
    {"parental_lock_on", Kind::Switch},
    {"parental_lock", Kind::Code},
    {"public_profile", Kind::Switch},
    {"public_leaderboard", Kind::Switch},
    {"audio_archive", Kind::Switch},
    {"hearing", Kind::Switch},
    {"profile_picture", Kind::Picture},
};

// The largest side of an uploaded picture: the app sends 512 at most.
constexpr std::uint32_t MaxPictureSide = 4096;

std::optional<int> TwoDigits(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.size() != 2 || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool IsTimeOfDay(std::string_view text)
{
    if (text.size() != 8 || text[2] != ':' || text[5] != ':' || text.substr(6) != "00")
        return false;
    const auto hours = TwoDigits(text.substr(0, 2));
    const auto minutes = TwoDigits(text.substr(3, 2));
    return hours && minutes && *hours < 24 && *minutes < 60;
}

bool IsCode(std::string_view text) { return text.size() == 4 && text.find_first_not_of("0123456789") == std::string_view::npos; }

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The PNG file a Base64 text holds: the signature and a header chunk of a
// picture of 1 to MaxPictureSide pixels a side; nothing for anything else.
std::optional<std::string> PngFromBase64(std::string_view text)
{
    engine::Result<std::vector<std::uint8_t>> decoded = engine::Base64::Decode(text);
    if (!decoded)
        return std::nullopt;
    std::string png(decoded.Value().begin(), decoded.Value().end());
    constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
    if (png.size() < 33 || png.substr(0, 8) != signature || png.substr(12, 4) != "IHDR")
        return std::nullopt;
    const std::uint32_t width = BigEndian32(png, 16);
    const std::uint32_t height = BigEndian32(png, 20);
    if (width == 0 || height == 0 || width > MaxPictureSide || height > MaxPictureSide)
        return std::nullopt;
    return png;
}

std::string NotValid(std::string_view field, std::string_view what) { return "\"" + std::string(field) + "\" must be " + std::string(what) + "."; }

// Why a setting's value is refused; empty when it is taken.
std::string Refusal(const SettingField& field, std::string_view value)
{
    switch (field.kind) {
    case Kind::Text: return {};
    case Kind::Switch: return value == "1" || value == "0" ? std::string() : NotValid(field.name, "\"1\" or \"0\"");
    case Kind::Code: return IsCode(value) ? std::string() : NotValid(field.name, "four digits");
    case Kind::Time: return IsTimeOfDay(value) ? std::string() : NotValid(field.name, "a time of day HH:MM:00");
    case Kind::Picture: return PngFromBase64(value) ? std::string() : NotValid(field.name, "the Base64 text of a PNG picture");
    }
    return {};
}

// The caller's own id in the field `idField`; the refusal otherwise.
std::optional<Answer> RefuseUnlessSelf(const Request& request, const Caller& caller, std::string_view idField)
{
    if (!request.form.Has(idField))
        return Answer::Failure(MissingFieldText(idField));
    return caller.RequireSelf(request.form.Value(idField));
}

// What every endpoint here checks first: a live token, and that "id" is the caller.
Checked SelfCaller(const Request& request, Backend& backend)
{
    const Caller caller = Caller::FromBearer(request, backend.accounts);
    if (!caller)
        return {0, caller.refusal};
    return {caller.userId, RefuseUnlessSelf(request, caller, "id")};
}

// The user's settings: "id" (the caller), then any of the fields the settings
// object holds. Every value is checked before any is kept. Answers the
// changed user object.
Answer UpdateUserSetting(const Request& request, Backend& backend)
{
    const Checked caller = SelfCaller(request, backend);
    if (caller.refusal)
        return *caller.refusal;
    json changes = json::object();
    std::optional<std::string> picture;
    for (const SettingField& field : SettingFields) {
        const std::string* value = request.form.Find(field.name);
        if (!value)
            continue;
        if (std::string refusal = Refusal(field, *value); !refusal.empty())
            return Answer::Failure(refusal);
        if (field.kind == Kind::Picture)
            picture = PngFromBase64(*value);
        else
            changes[std::string(field.name)] = *value;
    }
    if (changes.empty() && !picture)
        return Answer::Failure("Nothing to update: send a field of the user's settings.");
    if (changes.contains("motivation_time"))
        changes["FormatedMotivationTime"] = UserRecords::FormatedMotivationTime(changes["motivation_time"].get<std::string>());
    if (picture) {
        const std::string key = MediaStore::PictureKey("profile", backend.media.AddPicture("profile", std::move(*picture), caller.userId));
        changes["profile_picture"] = key.substr(key.find('/') + 1);
        changes["FullProfileImageUrl"] = backend.mediaRoot + key;
    }
    backend.accounts.Update(caller.userId, [&](UserAccount& account) {
        json& settings = account.record["usersetting"];
        if (!settings.is_object())
            settings = json::object();
        settings.update(changes);
    });
    return Answer::SuccessWithResultsText("[" + RecordText(backend, caller.userId) + "]", "Your settings have been updated.");
}

// A picture for the caller's gallery: "id" (the caller), "image" (the Base64
// text of a PNG), "is_app". Answers the user object with its whole gallery.
Answer UploadGalleryImage(const Request& request, Backend& backend)
{
    const Checked caller = SelfCaller(request, backend);
    if (caller.refusal)
        return *caller.refusal;
    if (!request.form.Has("image"))
        return Answer::Failure(MissingFieldText("image"));
    std::optional<std::string> png = PngFromBase64(request.form.Value("image"));
    if (!png)
        return Answer::Failure(NotValid("image", "the Base64 text of a PNG picture"));
    const int number = backend.media.AddPicture("gallery", std::move(*png), caller.userId);
    const std::string key = MediaStore::PictureKey("gallery", number);
    backend.accounts.Update(caller.userId, [&](UserAccount& account) {
        json& images = account.record["userimages"];
        if (!images.is_array())
            images = json::array();
        // Numbered apart from the fixtures' pictures.
        images.push_back({{"id", 1000 + number}, {"image", key.substr(key.find('/') + 1)}, {"FullImageUrl", backend.mediaRoot + key}});
    });
    return Answer::SuccessWithResultsText("[" + RecordText(backend, caller.userId) + "]", "The picture has been added to your gallery.");
}

// Starts the caller's learning over: "type" (how the caller signs in), then
// for a site account "password" (the account's own; the guessing limit
// counts it) and "email" (the caller's), for the others "user_id" (the caller).
Answer ResetProgressData(const Request& request, Backend& backend)
{
    const Caller caller = Caller::FromBearer(request, backend.accounts);
    if (!caller)
        return *caller.refusal;
    const Form& form = request.form;
    if (!form.Has("type"))
        return Answer::Failure(MissingFieldText("type"));
    const std::optional<UserType> accountType = backend.accounts.Read(caller.userId, [](const UserAccount& account) { return account.type; });
    // The password check rests on the account's own type, never on the form's.
    if (!accountType || ParseUserType(form.Value("type")) != accountType)
        return Answer::Failure("\"type\" must be how this account signs in.");
    if (*accountType == UserType::site) {
        if (auto missing = form.FirstMissing({"password", "email"}); !missing.empty())
            return Answer::Failure(MissingFieldText(missing));
        if (backend.accounts.FindByEmail(form.Value("email")) != caller.userId)
            return Answer::Failure("You may not read or change another user's data.");
        SignInLimiter::Attempt attempt = backend.signIns.Begin(SignInLimiter::AccountKey(caller.userId), SignInLimiter::ClientKey(request.ClientAddress()));
        if (attempt.Refused().count() > 0)
            return Answer::Failure(SignInLimiter::RefusalText(attempt.Refused()));
        if (!backend.accounts.PasswordMatches(caller.userId, form.Value("password"))) {
            attempt.Failed();
            return Answer::Failure("Please enter valid profile password for reset progress data.");
        }
        attempt.Succeeded();
    } else if (auto refused = RefuseUnlessSelf(request, caller, "user_id")) {
        return *refused;
    }
    backend.progress.Update(caller.userId, [](LearnerProgress& learner) { learner = LearnerProgress {}; });
    return Answer::Success(json::array(), "Your progress data has been reset.");
}

// Deactivates the caller's account: "id" (the caller). Its tokens then meet
// the deactivation text, and it can no longer sign in.
Answer DeleteAccount(const Request& request, Backend& backend)
{
    const Checked caller = SelfCaller(request, backend);
    if (caller.refusal)
        return *caller.refusal;
    backend.accounts.SetActive(caller.userId, false);
    return Answer::Success(json::array(), DeactivatedMessage);
}

} // namespace

void AddSettingEndpoints(Router& router, Backend& backend)
{
    router.Post("users/updateusersetting.json", WithBackend(backend, UpdateUserSetting));
    router.Post("users/uploadgalleryimage.json", WithBackend(backend, UploadGalleryImage));
    router.Post("UserPoints/resetprogressdata.json", WithBackend(backend, ResetProgressData));
    router.Post("users/deleteAccount.json", WithBackend(backend, DeleteAccount));
}

} // namespace devserver
