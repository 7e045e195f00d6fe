#include "app/AppSettings.h"

#include <charconv>

engine::Result<AppSettings> AppSettings::Parse(const std::vector<std::string>& args)
{
    AppSettings settings;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == "--portrait") {
            settings.shape = Shape::Portrait;
        } else if (arg == "--landscape") {
            settings.shape = Shape::Landscape;
        } else if (arg == "--backend") {
            const std::string* url = value();
            if (!url || !(url->starts_with("http://") || url->starts_with("https://")))
                return engine::Result<AppSettings>::Failure("--backend needs an http:// or https:// address");
            settings.backendUrl = *url;
        } else if (arg == "--probe") {
            const std::string* url = value();
            if (!url || !(url->starts_with("http://") || url->starts_with("https://")))
                return engine::Result<AppSettings>::Failure("--probe needs an http:// or https:// address");
            settings.probeUrl = *url;
        } else if (arg == "--screenshot") {
            const std::string* path = value();
            if (!path || path->empty())
                return engine::Result<AppSettings>::Failure("--screenshot needs a file name");
            settings.screenshotPath = *path;
        } else if (arg == "--frames") {
            const std::string* n = value();
            int frames = 0;
            if (!n || std::from_chars(n->data(), n->data() + n->size(), frames).ec != std::errc() || frames < 1)
                return engine::Result<AppSettings>::Failure("--frames needs a whole number of at least 1");
            settings.frames = frames;
        } else if (arg == "--help" || arg == "-h") {
            settings.help = true;
        } else {
            return engine::Result<AppSettings>::Failure("unknown argument \"" + arg + "\"");
        }
    }
    return settings;
}

const char* AppSettings::Usage()
{
    return "usage: tavunai [--landscape | --portrait] [--backend URL] [--probe URL] [--screenshot FILE] [--frames N]\n"
           "  --backend URL      the back end: its scheme and host, or its API root (.../backend/api/)\n"
           "  --probe URL        the address the network check asks (default: the back end's root with --backend)\n"
           "  --screenshot FILE  render headless (no display needed) and save the last frame as PNG\n"
           "  --frames N         run N frames and exit (default with --screenshot: 3)\n";
}
