#include "devserver/Feedback.h"

namespace devserver {

void Feedback::Configure(std::string applicationId, std::string apiKey)
{
    std::lock_guard lock(m_mutex);
    m_applicationId = std::move(applicationId);
    m_apiKey = std::move(apiKey);
}

bool Feedback::Admits(std::string_view applicationId, std::string_view apiKey) const
{
    std::lock_guard lock(m_mutex);
    return applicationId == m_applicationId && apiKey == m_apiKey;
}

int Feedback::AddUpload(std::string png)
{
    std::lock_guard lock(m_mutex);
    m_uploads.push_back(std::make_shared<const std::string>(std::move(png)));
    return static_cast<int>(m_uploads.size());
}

std::shared_ptr<const std::string> Feedback::Upload(int id) const
{
    std::lock_guard lock(m_mutex);
    if (id < 1 || static_cast<std::size_t>(id) > m_uploads.size())
        return nullptr;
    return m_uploads[static_cast<std::size_t>(id) - 1];
}

std::size_t Feedback::UploadCount() const
{
    std::lock_guard lock(m_mutex);
    return m_uploads.size();
}

void Feedback::Submit(FeedbackSubmission submission)
{
    std::lock_guard lock(m_mutex);
    m_submissions.push_back(std::move(submission));
}

std::vector<FeedbackSubmission> Feedback::Submissions() const
{
    std::lock_guard lock(m_mutex);
    return m_submissions;
}

} // namespace devserver
