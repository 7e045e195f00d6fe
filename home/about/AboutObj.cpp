#include "home/about/AboutObj.h"

namespace Json = engine::Json;

namespace {
// The value's text form; a text is moved out of the answer, not copied.
std::optional<std::string> Field(Json::Value& page, std::string_view key)
{
    const auto found = page.is_object() ? page.find(key) : page.end();
    if (found == page.end())
        throw engine::JsonError("a content page without \"" + std::string(key) + "\"");
    if (found->is_string())
        return std::move(found->get_ref<std::string&>());
    return Json::TextForm(*found);
}
} // namespace

AboutObj AboutObj::Read(Json::Value& page)
{
    AboutObj about;
    about.tabTitle = Field(page, "tabTitle");
    about.Id = Field(page, "Id");
    about.content = Field(page, "contentMobile");
    about.img = Field(page, "imgMobile");
    return about;
}
