#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/net/WebForm.h"
#include "engine/store/Json.h"
#include "foundation/AnswerRoutes.h"
#include "foundation/Controller.h"
#include "foundation/DebugLog.h"

namespace engine {
class Image;
class SceneObject;
class WebRequest;
} // namespace engine
class MediaDownloads;
class PlayerUI;

// What the lesson and review screens' clients share: the recurring form
// values, the requests both screens send alike (the streak check's two steps
// and the recording's shares), the time report, the two cache fronts, and the
// handlers of the answers both take alike, which call back the PlayerUI on the
// same object. Each client names its own transport (Send) and its model's
// downloads (Downloads), and lists the shared handlers in its own table of
// answers beside its own.
class PlayerClient : public Controller {
public:
    // Requests. Each sends to BASE_URL + its path, with "Authorization" =
    // "Bearer " + ACCESS_TOKEN and the form fields in a fixed order; the
    // caller passes the service name.
    // "timer_type" is the screen's ("path" on the lesson screen, "review").
    void AddProgressTimerAPI(int _spentTime, const std::string& _serviceName);
    // `_type` is "nextuse" or "achievement".
    void GlobalFireServiceAPICall(const std::string& _serviceName, const std::string& _type);
    void GetReviewHaveOrNotAPICall(const std::string& _serviceName);
    // `_audioData` is the recording as Base64 text; what else goes with it is the screen's.
    virtual void RecordAudio_APICall(const std::string& _audioData, const std::string& _exerciseid, const std::string& _serviceName) = 0;
    void EmailShareAPICall(const std::string& _email_ids, const std::string& _audioId, const std::string& _serviceName);
    void ForumShareAPICall(const std::string& _title, const std::string& _forumContent, const std::string& _audioId, const std::string& _serviceName);

    // Shows the picture of `_imageurl` on `_img`: from the cache, else
    // downloaded by the model (and cached). An empty address shows nothing.
    void LessonImageSet(engine::Image* _img, std::string_view _imageurl);
    // Makes sure the sound of `soundPath` is in the cache; returns at once, nothing reports back.
    void AudioDownloadAndSave(std::string_view soundPath);

    // The key test: `data` is present, is an object and has a member `key`.
    static bool HasKey(const engine::Json::Value* data, std::string_view key);

    // The tags of the requests both screens send (the recording's are the
    // recording components', the streak check's DailyStreakCheck's).
    static constexpr const char* AddProgressTimerTag = "AddProgressTimerAPI";
    static constexpr const char* ExerciseFrameCompleteTag = "ExerciseFrameCompleteUpdateAPICall";

    // The players' request task, run by their models: `request` with
    // `loadingPanel` shown while it runs (none for a background request), its
    // answer handed with its tag to the Controller on `model`'s object, a
    // transport failure or an HTTP error status shown as the alert with the
    // transport's error text. Never retried.
    static engine::Task RequestTask(engine::Component& model, engine::WebRequest request, engine::Handle<engine::SceneObject> loadingPanel, std::string serviceName);

protected:
    explicit PlayerClient(std::string_view timerType)
        : m_timerType(timerType)
    {
    }

    // The recurring form values.
    static std::string UserId();
    static std::string PathId();
    static std::string UnitId();
    static std::string LevelId();
    static std::string TimestampOffset();

    // Sends one request of the screen through its model (logged when the object has none).
    virtual void Send(std::string_view path, engine::WebForm form, const std::string& serviceName) = 0;
    // The model's downloads; null without a model on the object.
    virtual MediaDownloads* Downloads() const = 0;

    using Value = engine::Json::Value;

    // The players' ReturnResponds: the answer to the debug log, then
    // DispatchChecked over `routes` with what a rejected token does beyond
    // emptying ACCESS_TOKEN (`onRejectedToken(serviceName)`). A bad answer (not
    // JSON, a key missing) ends its handling without an exception; without the
    // screen on the object nothing is handled.
    template <class C, class OnRejected>
    void DispatchAnswer(const AnswerRoutes<C, Value&>& routes, const std::string& jsonString, const std::string& serviceName, OnRejected&& onRejectedToken)
    {
        DebugLog::Answer(serviceName, jsonString);
        if (!HasScreen(routes.ControllerName(), serviceName))
            return;
        try {
            DispatchChecked(routes, jsonString, serviceName, std::forward<OnRejected>(onRejectedToken));
        } catch (const engine::JsonError& error) {
            engine::Log::Debug(routes.ControllerName() + ": " + serviceName + " answer dropped: " + error.what());
        }
    }

    // The screen the shared answers go to; DispatchAnswer has checked it is there.
    PlayerUI& Screen() const;

    // The answers both screens take alike.
    void NothingMore(Value& answer);
    void GlobalFire(Value& answer);
    void ReviewHaveOrNot(Value& answer);
    void RecordAudioSavedToSubmit(Value& answer);
    void RecordAudioSavedToShare(Value& answer);
    void EmailShared(Value& answer);
    void ForumShared(Value& answer);

private:
    bool HasScreen(const std::string& controllerName, const std::string& serviceName) const;

    std::string_view m_timerType;
    // Each recording upload sent takes the next number; only the answer of
    // the latest one is handed on (an earlier answer that comes later would
    // put back an old link).
    int m_uploadsSent = 0;
};
