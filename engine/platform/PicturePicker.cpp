#include "engine/platform/PicturePicker.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformSlot.h"

namespace engine {

namespace {

// What the app talks to when no picker is set: nothing is ever picked, as
// when the user closes a picker at once.
class AbsentPicturePicker final : public PicturePicker {
public:
    void SetImageCallback(ImageCallback) override {}
    void Open(Source) override { Log::Warning("PicturePicker: none is set, so nothing is picked"); }
    void Show(std::string, std::string, int, Source) override { Log::Warning("PicturePicker: none is set, so nothing is picked"); }
};

PlatformSlot<PicturePicker, AbsentPicturePicker>& Slot()
{
    static PlatformSlot<PicturePicker, AbsentPicturePicker> slot;
    return slot;
}

} // namespace

PicturePicker& PicturePicker::Current() { return Slot().Current(); }

void PicturePicker::SetCurrent(std::unique_ptr<PicturePicker> picker) { Slot().Set(std::move(picker)); }

} // namespace engine
