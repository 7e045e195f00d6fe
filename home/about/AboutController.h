#pragma once

#include <string>

#include "engine/store/Json.h"
#include "foundation/AnswerRoutes.h"
#include "foundation/Controller.h"

class AboutUI;

// Builds the content pages' one request and reads its answer: the envelope's
// checks, then the pages of "results" for the screen.
class AboutController : public Controller {
public:
    static constexpr const char* AboutTag = "aboutAPI";

    // POST "sitesetting/fetchCMSContent.json" with "user_id" = the stored
    // "userid" and "Authorization" = "Bearer " + the token: with nobody
    // signed in, "user_id" is empty and the header "Bearer " alone.
    void APICall(const std::string& serviceName);

    // The answer to the debug log, then the envelope's checks and Routes.
    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override;
    static const AnswerRoutes<AboutController, engine::Json::Value&> Routes;

    // The pages, in answer order, into the screen's list (emptied first); a
    // "results" that is no array leaves it empty and selects nothing. A page
    // without one of its keys ends the handling there: the pages before it
    // stay listed, none is selected.
    void ReturnRespondsForAbout(engine::Json::Value& answer);

private:
    AboutUI* Screen() const;
};
