// A learner's recordings: the upload of a recording exercise's answer, and
// its sharing by e-mail and in the forum.
#include <nlohmann/json.hpp>

#include "devserver/Caller.h"
#include "devserver/Text.h"
#include "devserver/Wave.h"
#include "devserver/endpoints/Endpoints.h"
#include "devserver/endpoints/LearnerRequest.h"
#include "engine/store/Base64.h"

namespace devserver {

namespace {

using nlohmann::json;

constexpr std::string_view Unreadable = "The recording could not be read.";
constexpr std::string_view NotFound = "Recording not found.";

// The recording an "audio_id" names, when it is the caller's.
std::optional<int> OwnRecording(const Backend& backend, std::string_view audioId, int userId)
{
    // Text that is no id stops here, before the store is asked. The owner compared is the user id
    // that SaveRecording handed to AddRecording.
    const std::optional<int> id = ParseId(audioId);
    if (!id || backend.media.RecordingOwner(*id) != userId)
        return std::nullopt;
    return id;
}

// Whether a text holds nothing but blanks and line breaks.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The result is a view into the same characters, so it lasts only as long as the text behind it.
// For " ab " the first kept index is 1 and the last is 2, which gives a length of 2.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of blanks only has no first character to keep, and substr would throw on npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// "64 MB", or "6 KB" below a megabyte (rounded up).
std::string SizeText(std::size_t bytes)
{
    constexpr std::size_t Kilo = 1024;
    if (bytes >= Kilo * Kilo)
        return std::to_string(bytes / (Kilo * Kilo)) + " MB";
    return std::to_string((bytes + Kilo - 1) / Kilo) + " KB";
}

Answer SaveRecording(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"audio", "user_id", "is_app", "type"});
    if (checked.refusal)
        return *checked.refusal;
    const std::string_view type = request.form.Value("type");
    if (type == "exercise") {
        if (!request.form.Has("exercise_id"))
            return Answer::Failure(MissingFieldText("exercise_id"));
        const std::optional<int> exercise = ParseId(request.form.Value("exercise_id"));
        if (!exercise || !backend.course.FindExercise(*exercise))
            return Answer::Failure("Exercise not found.");
    } else if (type != "review") {
        return Answer::Failure("Unknown recording type.");
    }
    engine::Result<std::vector<std::uint8_t>> wav = engine::Base64::Decode(request.form.Value("audio"));
    if (!wav)
        return Answer::Failure(Unreadable);
    std::string bytes(wav.Value().begin(), wav.Value().end());
    if (!IsPcm16Wave(bytes))
        return Answer::Failure(Unreadable);
    const std::optional<int> id = backend.media.AddRecording(std::move(bytes), checked.userId);
    if (!id) {
        const RecordingLimits& limits = backend.media.Limits();
        return Answer::Failure("You have kept as many recordings as you may (at most " + std::to_string(limits.countPerUser) + ", of "
            + SizeText(limits.bytesPerUser) + " in all).");
    }
    return Answer::Success({{"link", backend.mediaRoot + backend.media.RecordingKey(*id)}, {"id", *id}}, "The recording has been saved.");
}

Answer ShareByEmail(const Request& request, Backend& backend)
{
    const Caller caller = Caller::FromBearer(request, backend.accounts);
    if (!caller)
        return *caller.refusal;
    if (auto missing = request.form.FirstMissing({"email_ids", "audio_id"}); !missing.empty())
        return Answer::Failure(MissingFieldText(missing));
    const std::optional<int> audio = OwnRecording(backend, request.form.Value("audio_id"), caller.userId);
    if (!audio)
        return Answer::Failure(NotFound);
    // Every address is checked before anything goes out.
    std::vector<std::string> addresses;
    std::string_view rest = request.form.Value("email_ids");
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view address = Trimmed(rest.substr(0, comma));
        if (!LooksLikeEmail(address))
            return Answer::Failure("Please enter valid email.");
        if (addresses.size() == static_cast<std::size_t>(backend.maxShareRecipients))
            return Answer::Failure("A recording can be sent to at most " + std::to_string(backend.maxShareRecipients) + " addresses at once.");
        addresses.emplace_back(address);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    const std::string link = backend.mediaRoot + backend.media.RecordingKey(*audio);
    for (std::string& address : addresses)
        backend.outbox.Add({std::move(address), caller.userId, *audio, link});
    return Answer::Success(json::array(), "The recording has been sent by e-mail.");
}

Answer ShareInForum(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"user_id", "title", "content", "audio_id", "unit_id"});
    if (checked.refusal)
        return *checked.refusal;
    if (IsBlank(request.form.Value("title")))
        return Answer::Failure("Please enter forum title");
    if (IsBlank(request.form.Value("content")))
        return Answer::Failure("Please enter forum details");
    const std::optional<int> audio = OwnRecording(backend, request.form.Value("audio_id"), checked.userId);
    if (!audio)
        return Answer::Failure(NotFound);
    const std::string_view unitText = request.form.Value("unit_id");
    std::optional<int> unit;
    if (!unitText.empty() && !(unit = ParseId(unitText)))
        return Answer::Failure("Forum not found.");
    const std::optional<Forum> forum = backend.forums.ForUnit(unit);
    if (!forum)
        return Answer::Failure("Forum not found.");
    ForumPost shared;
    shared.forumId = forum->id;
    shared.userId = checked.userId;
    shared.title = request.form.Value("title");
    shared.content = request.form.Value("content");
    shared.postedAt = Forums::Now();
    shared.audioLink = backend.mediaRoot + backend.media.RecordingKey(*audio);
    const ForumPost post = backend.forums.Add(std::move(shared));
    const json author = backend.accounts.Read(checked.userId, [](const UserAccount& account) { return account.record; }).value_or(json::object());
    return Answer::Success(Forums::PostItem(post, author), "Your recording has been shared in the forum.");
}

} // namespace

void AddRecordingEndpoints(Router& router, Backend& backend)
{
    // The lesson screen sends its forms as PUTs, the review screen as POSTs.
    for (const auto method : {"PUT", "POST"}) {
        router.Add(method, "exercise/saveRecordingAudioFile.json", WithBackend(backend, SaveRecording));
        router.Add(method, "exercise/shareRecordingAudioFileByEmail.json", WithBackend(backend, ShareByEmail));
        router.Add(method, "forum/shareRecordingAudioInForum.json", WithBackend(backend, ShareInForum));
    }
}

} // namespace devserver
