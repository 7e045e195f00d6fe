#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/net/WebForm.h"

namespace engine {
class SceneObject;
class WebRequest;
}

// Base of the screen models: one GET or form POST with at most one request
// header, the model's loading panel shown while it waits, and the answer handed
// with its service name to the Controller on the same object. A transport
// failure (an HTTP error status included) shows the transport-failure alert
// instead; nothing is retried.
class WendroWebService : public engine::Component {
public:
    // Shown while a request of this model is in flight; the first answer hides it.
    engine::Handle<engine::SceneObject> loadingPanel;

    // Each starts one request task and returns at once.
    virtual void GetServiceMethod(std::string url, std::string headerName, std::string headerValue, std::string serviceName);
    virtual void GetServiceMethod(std::string url, std::string serviceName);
    virtual void PostServiceMethod(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName);
    virtual void PostServiceMethod(std::string url, engine::WebForm formData, std::string serviceName);

protected:
    // The request tasks; models that route answers elsewhere override them.
    virtual engine::Task WebServiceCallGET(std::string url, std::string headerName, std::string headerValue, std::string serviceName);
    virtual engine::Task WebServiceCallGET(std::string url, std::string serviceName);
    virtual engine::Task WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName);
    virtual engine::Task WebServiceCallPOST(std::string url, engine::WebForm formData, std::string serviceName);

    void ShowLoadingPanel(bool shown);

private:
    // The body of the four common tasks.
    engine::Task CommonRequest(engine::WebRequest request, std::string serviceName);
};
