/*
 * Records each opening of the keyboard in a process-wide list. The list and the caller share one
 * object, so an entry stays readable after the caller drops its handle.
 */
#include "engine/platform/DeviceKeyboard.h"

#include "engine/core/ProcessWide.h"

namespace engine {

namespace {
ProcessWide<std::vector<std::shared_ptr<DeviceKeyboard>>> g_openings;
}

std::shared_ptr<DeviceKeyboard> DeviceKeyboard::Open(std::string text, Layout layout, Autocorrection autocorrection)
{
    auto keyboard = std::make_shared<DeviceKeyboard>(std::move(text), layout, autocorrection);
    g_openings->push_back(keyboard);
    return keyboard;
}

const std::vector<std::shared_ptr<DeviceKeyboard>>& DeviceKeyboard::Openings() { return *g_openings; }

} // namespace engine
