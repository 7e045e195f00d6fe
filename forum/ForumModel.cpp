#include "forum/ForumModel.h"

void ForumModel::GetMethodForImg(const std::string& _url, engine::Image* _img) { m_media.ShowPicture(_img, _url); }

void ForumModel::GalleryPicture(engine::Image* img, const std::string& url) { m_media.ShowPicture(img, url, MediaDownloads::Folder::Gallery); }

void ForumModel::AudioDownloadAndSave(const std::string& _soundurl) { m_media.CacheSound(_soundurl); }
