/*
 * Passes each picture request on to the model's own MediaDownloads member.
 */
#include "home/progress/ProgressModel.h"

void ProgressModel::WebServiceCallGETForTexture(engine::Image* image, std::string_view address) { m_media.ShowPicture(image, address); }
