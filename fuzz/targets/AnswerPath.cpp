// An answer of the back end through the path every screen's handler takes:
// parsed (depth-limited), the envelope checked (token, then status, with the
// alert or sign-out it gives), then the user record mapped into the stores, as
// a screen does with a passed answer and the login handler does with one whose
// status is "True".
#include "account/StoredUserRecord.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "fuzz/support/FuzzApp.h"

namespace Json = engine::Json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzApp app;
    fuzzing::AsAppCallback([&] {
        const Json::Value answer = ServiceResponseEnvelope::Parse(fuzzing::TextOf(data, size));
        fuzzing::AsAppCallback([&] {
            if (ServiceResponseEnvelope::Check(answer) == ServiceResponseEnvelope::Outcome::Passed)
                (void)ServiceResponseEnvelope::Results(answer);
        });
        fuzzing::AsAppCallback([&] {
            if (Json::RequireText(Json::Require(answer, "data"), "status") == "True")
                (void)StoredUserRecord::Store(answer);
        });
    });
    // The alert or the sign-out's scene change runs as the next frame would.
    app.RunFrames(1);
    return 0;
}
