// The stand-in for the outside feedback service: screenshot uploads and
// submissions of the app's feedback form, under "/feedback/", not the back end's API.
#include <algorithm>
#include <string>

#include "devserver/endpoints/Endpoints.h"
#include "devserver/endpoints/LearnerRequest.h"

namespace devserver {

namespace {

// Takes in feedback in two steps, pictures first and then the message, and serves the stored
// pictures back. Both POST calls enter through Application, where Admitted checks the call name,
// the application id and the key before Upload or Submit runs. Upload keeps the picture in
// backend.feedback and answers its id; Submit expects such ids in its "attachments[]" fields, so a
// picture must be uploaded before the submission that names it. StoredUpload reads the same store
// by the same ids.
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view Thanks = "Thank you for your feedback! We read every message.";

// "ID/upload" or "ID/submit" after "/feedback/api/applications/": the call,
// when the application id and the "key" of the query are the configured ones.
struct Call {
    // A view into the request's own text, so it must not outlive the request.
    std::string_view name;
    // Empty exactly when the call is admitted; only then is the name sure to be "upload" or
    // "submit".
    std::optional<Answer> refusal;
};
Call Admitted(const Request& request, const Backend& backend)
{
    // "abc/upload" gives the id "abc" and the name "upload". Without a slash the whole rest
    // becomes the id and the name stays empty, which the name check below refuses with 404.
    const std::size_t slash = request.rest.find('/');
    const std::string_view id = request.rest.substr(0, slash);
    const std::string_view name = slash == std::string_view::npos ? std::string_view() : request.rest.substr(slash + 1);
    if (name != "upload" && name != "submit")
        return {name, Answer::Error(404, "Unknown feedback call.")};
    const std::optional<std::string> key = request.Query("key");
    if (!key || !backend.feedback.Admits(id, *key))
        return {name, Answer::Error(403, "Unknown application or key.")};
    return {name, std::nullopt};
}

// A PNG file: its signature and an IHDR chunk first.
bool IsPng(std::string_view bytes) { return bytes.size() > 16 && bytes.starts_with(PngSignature) && bytes.substr(12, 4) == "IHDR"; }

Answer Upload(const Request& request, Backend& backend)
{
    // A part named "file" with an empty filename counts as no file, since browsers send exactly
    // that when nothing was chosen.
    const auto file = std::find_if(request.parts.begin(), request.parts.end(), [](const RecordedPart& part) { return part.name == "file"; });
    if (file == request.parts.end() || file->filename.empty())
        return Answer::Error(400, "The upload needs a \"file\" part.");
    if (!IsPng(file->content))
        return Answer::Error(400, "The uploaded file is not a PNG picture.");
    // The id goes out as a one-element JSON array: upload 12 answers "[12]".
    const int id = backend.feedback.AddUpload(file->content);
    return Answer::Bytes("[" + std::to_string(id) + "]", "application/json");
}

Answer Submit(const Request& request, Backend& backend)
{
    FeedbackSubmission submission {std::string(request.form.Value("message")), std::string(request.form.Value("email")), {}};
    if (submission.message.empty())
        return Answer::Error(400, "A message is required.");
    if (submission.email.empty())
        return Answer::Error(400, "An e-mail address is required.");
    // The field may repeat, once for each attachment, so all fields are walked instead of asking
    // for one value. One bad id refuses the whole submission, and nothing is stored before the
    // loop has finished.
    for (const auto& [name, value] : request.form.Fields()) {
        if (name != "attachments[]")
            continue;
        const std::optional<int> id = ParseId(value);
        if (!id || !backend.feedback.Upload(*id))
            return Answer::Error(400, "The attachment \"" + value + "\" names no upload.");
        submission.attachments.push_back(*id);
    }
    backend.feedback.Submit(std::move(submission));
    return Answer::Bytes(std::string(Thanks), "text/plain; charset=utf-8");
}

Answer Application(const Request& request, Backend& backend)
{
    const Call call = Admitted(request, backend);
    if (call.refusal)
        return *call.refusal;
    // Admitted lets only two names through, so anything other than "upload" is "submit" here.
    return call.name == "upload" ? Upload(request, backend) : Submit(request, backend);
}

// "N.png": a stored screenshot, to look at what the app sent.
Answer StoredUpload(const Request& request, Backend& backend)
{
    const std::string_view rest = request.rest;
    // "12.png" is cut to "12" and read as id 12. The suffix test comes first, so the size minus 4
    // cannot wrap around.
    const std::optional<int> id = rest.ends_with(".png") ? ParseId(rest.substr(0, rest.size() - 4)) : std::nullopt;
    if (auto png = id ? backend.feedback.Upload(*id) : nullptr)
        return Answer::Bytes(*png, "image/png");
    return Answer::Error(404, "No such upload.");
}

} // namespace

void AddFeedbackEndpoints(Router& router, Backend& backend)
{
    router.Post("/feedback/api/applications/*", WithBackend(backend, Application));
    router.Get("/feedback/uploads/*", WithBackend(backend, StoredUpload));
}

} // namespace devserver
