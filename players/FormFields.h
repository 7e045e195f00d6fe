#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/net/WebForm.h"

// A request form from its fields, in the order given.
inline engine::WebForm FormOf(std::initializer_list<std::pair<std::string_view, std::string>> fields)
{
    engine::WebForm form;
    for (const auto& [name, value] : fields)
        form.AddField(std::string(name), value);
    return form;
}
