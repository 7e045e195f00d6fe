#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/net/WebForm.h"
#include "foundation/WendroWebService.h"

namespace engine {
class Image;
class SceneObject;
} // namespace engine

// The settings screen's model: the common bearer request tasks (answers to the
// SettingController), the password change's form post without any header, and
// the two picture downloads into the media cache. Its loading panel shows
// while any of them runs.
class SettingModel : public WendroWebService {
public:
    // The per-user folder's sub-folder of the gallery pictures.
    static constexpr const char* GalleryFolder = "GalleryImage";
    // The gallery's cache file of a picture address; none for an address that
    // is not absolute or has no plain file name, or while the folder is missing.
    static std::optional<std::string> GalleryFile(const std::string& url);

    // Starts CallPostService; returns at once.
    void PostServiceMethodWithOutAuthorization(std::string url, engine::WebForm form, std::string serviceName);
    // The level badge picture for `_img`: from a download into the media cache
    // (an empty address does nothing). Asked for again while it is on its
    // way, the one download shows it on every image that asked.
    void GetMethodForImg(std::string _url, engine::Handle<engine::Image> _img);
    // Starts the gallery picture download for the thumbnail `obj`.
    void GetMethod(std::string _url, std::string _serviceName, engine::Handle<engine::SceneObject> obj);

protected:
    // A form post without any header; a transport failure alerts "...: settings wwwpostservice".
    virtual engine::Task CallPostService(std::string url, engine::WebForm form, std::string serviceName);
    // A gallery picture, kept as PNG in the per-user folder's "GalleryImage"
    // (on the picture worker, as the media cache keeps its files), then shown
    // on the image of `obj`. A failure shows and writes nothing.
    virtual engine::Task WebServiceCallGETForImageDownload(std::string url, std::string serviceName, engine::Handle<engine::SceneObject> obj);
    // The level badge picture, kept in the media cache, then shown on the images waiting for it.
    virtual engine::Task WebServiceCallGETForTexture(std::string url);

private:
    std::map<std::string, std::vector<engine::Handle<engine::Image>>> m_badgesOnTheirWay;
};
