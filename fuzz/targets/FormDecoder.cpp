// A request body through the devserver's form decoder. A decoded form keeps its
// promises (named, UTF-8 fields), and encoding it as the app's client does and
// decoding that again gives the same fields in the same order.
#include "devserver/Form.h"
#include "engine/core/Utf8.h"
#include "engine/net/WebForm.h"
#include "fuzz/support/FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const std::optional<devserver::Form> form = devserver::Form::ParseUrlEncoded(fuzzing::TextOf(data, size), error);
    if (!form) {
        if (error.empty())
            fuzzing::Broken("a refused body without an error text");
        return 0;
    }
    engine::WebForm again;
    for (const auto& [name, value] : form->Fields()) {
        if (name.empty() || !engine::IsValidUtf8(name) || !engine::IsValidUtf8(value))
            fuzzing::Broken("a decoded field that is unnamed or not UTF-8");
        if (form->Find(name) == nullptr)
            fuzzing::Broken("a decoded field that Find does not see");
        again.AddField(name, value);
    }
    const std::optional<devserver::Form> decoded = devserver::Form::ParseUrlEncoded(again.Encode(), error);
    if (!decoded || decoded->Fields() != form->Fields())
        fuzzing::Broken("the client's encoding of a decoded form decodes to other fields");
    return 0;
}
