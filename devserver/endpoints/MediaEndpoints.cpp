// Pictures and sounds: the fixture media and whatever endpoints store later.
#include "devserver/endpoints/Endpoints.h"

namespace devserver {

namespace {
Answer Serve(const Request& request, Backend& backend, std::string_view folder)
{
    // Only plain file names reach the store: no separators, no "..".
    if (MediaStore::IsSafeName(request.rest))
        if (auto file = backend.media.Find(std::string(folder) + "/" + std::string(request.rest)))
            return Answer::Bytes(file->bytes, file->contentType);
    return Answer::Error(404, "No such media file: " + std::string(request.endpoint));
}

Answer Picture(const Request& request, Backend& backend) { return Serve(request, backend, "img"); }
Answer Sound(const Request& request, Backend& backend) { return Serve(request, backend, "audio"); }
} // namespace

void AddMediaEndpoints(Router& router, Backend& backend)
{
    router.Get("/backend/img/*", WithBackend(backend, Picture));
    router.Get("/backend/audio/*", WithBackend(backend, Sound));
}

} // namespace devserver
