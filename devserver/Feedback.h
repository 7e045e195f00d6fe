#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// One message sent to the feedback service.
struct FeedbackSubmission {
    std::string message;
    std::string email;
    std::vector<int> attachments; // the uploads it names, in the order sent
};

// The stand-in for the outside feedback service the app's feedback form
// talks to: the application id and API key it admits (the build's settings),
// the screenshots uploaded (PNG bytes, numbered from 1, in memory only) and
// the submissions. Thread-safe.
class Feedback {
public:
    void Configure(std::string applicationId, std::string apiKey);
    // Whether a call names the configured application with its key.
    bool Admits(std::string_view applicationId, std::string_view apiKey) const;

    // Keeps an uploaded screenshot and returns its number.
    int AddUpload(std::string png);
    // Upload N; null when there is none.
    std::shared_ptr<const std::string> Upload(int id) const;
    std::size_t UploadCount() const;

    void Submit(FeedbackSubmission submission);
    std::vector<FeedbackSubmission> Submissions() const;

private:
    mutable std::mutex m_mutex;
    std::string m_applicationId;
    std::string m_apiKey;
    std::vector<std::shared_ptr<const std::string>> m_uploads;
    std::vector<FeedbackSubmission> m_submissions;
};

} // namespace devserver
