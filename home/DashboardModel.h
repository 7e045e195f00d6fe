#pragma once

#include <set>
#include <string>
#include <utility>

#include "foundation/WendroWebService.h"

// The home screen's model: the common request tasks (their answers go to the
// DashboardController) and one task of its own for pictures.
class DashboardModel : public WendroWebService {
public:
    // Starts the picture task; returns at once. A picture of that address and
    // service already on its way is not asked for again: its answer shows it.
    void GetTextureServiceMethod(std::string url, std::string serviceName);

protected:
    // Downloads a picture without header into the media cache and hands it,
    // drawn smoothly, to DashboardController::ReturnRespondsForTexture.
    // The busy overlay shows
    // only while the learning path picture downloads, and every picture hides
    // it when it ends, as every request of the model does. A failed or
    // undecodable download alerts the transport's error text.
    virtual engine::Task WebServiceCallGETForTexture(std::string url, std::string serviceName);

private:
    engine::Task Fetch(std::string url, std::string serviceName);

    // (address, service) of the pictures on their way.
    std::set<std::pair<std::string, std::string>> m_onTheirWay;
};
