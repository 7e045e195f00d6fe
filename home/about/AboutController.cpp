#include "home/about/AboutController.h"

#include "engine/net/WebForm.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/DebugLog.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "home/about/AboutModel.h"
#include "home/about/AboutUI.h"

namespace Json = engine::Json;

const AnswerRoutes<AboutController, Json::Value&> AboutController::Routes {"AboutController",
    {
        {AboutTag, &AboutController::ReturnRespondsForAbout},
    }};

AboutUI* AboutController::Screen() const { return GetComponent<AboutUI>(); }

void AboutController::APICall(const std::string& serviceName)
{
    engine::WebForm form;
    form.AddField("user_id", engine::PreferenceStore::Shared().GetString(WendroConstants::USERID));
    PostWithToken<AboutModel>(WendroServiceConstants::GET_CMS_ENDPOINT, std::move(form), serviceName);
}

void AboutController::ReturnResponds(const std::string& jsonString, const std::string& serviceName)
{
    DebugLog::Answer(serviceName, jsonString);
    if (AboutUI* screen = Screen())
        DispatchChecked(Routes, jsonString, serviceName, screen->renewal);
}

void AboutController::ReturnRespondsForAbout(Json::Value& answer)
{
    AboutUI* screen = Screen();
    if (!screen)
        return;
    screen->aboutList.clear();
    Json::Value& results = ServiceResponseEnvelope::Results(answer);
    if (!results.is_array())
        return;
    for (Json::Value& page : results)
        screen->aboutList.push_back(AboutObj::Read(page));
    screen->AboutSetup();
}
