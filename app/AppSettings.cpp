#include "app/AppSettings.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

// The actions that take a text, by option.
std::optional<AppSettings::Action::Kind> TextAction(std::string_view option)
{
    using Kind = AppSettings::Action::Kind;
    if (option == "--tap")
        return Kind::Tap;
    if (option == "--tap-label")
        return Kind::TapLabel;
    if (option == "--tap-named")
        return Kind::TapNamed;
    if (option == "--type")
        return Kind::Type;
    return std::nullopt;
}

std::string TextActionNeeds(AppSettings::Action::Kind kind)
{
    using Kind = AppSettings::Action::Kind;
    switch (kind) {
    case Kind::Tap: return "an object's path (Canvas/...)";
    case Kind::TapLabel: return "a button's label";
    case Kind::TapNamed: return "an object's name";
    default: return "a text";
    }
}

} // namespace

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
        } else if (arg == "--feedback") {
            const std::string* url = value();
            if (!url || !(url->starts_with("http://") || url->starts_with("https://")))
                return engine::Result<AppSettings>::Failure("--feedback needs an http:// or https:// address");
            settings.feedbackUrl = *url;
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
        } else if (arg == "--sign-in") {
            const std::string* credentials = value();
            std::size_t colon = credentials ? credentials->find(':') : std::string::npos;
            if (!credentials || colon == 0 || colon == std::string::npos || colon + 1 == credentials->size())
                return engine::Result<AppSettings>::Failure("--sign-in needs EMAIL:PASSWORD");
            settings.signIn = Credentials {credentials->substr(0, colon), credentials->substr(colon + 1)};
        } else if (arg == "--open") {
            const std::string* scene = value();
            if (!scene || scene->empty())
                return engine::Result<AppSettings>::Failure("--open needs a scene name (see --scenes)");
            settings.openScene = *scene;
        } else if (auto kind = TextAction(arg)) {
            const std::string* text = value();
            if (!text || text->empty())
                return engine::Result<AppSettings>::Failure(arg + " needs " + TextActionNeeds(*kind));
            settings.actions.push_back({*kind, *text});
        } else if (arg == "--wait" || arg == "--pinch") {
            const std::string* n = value();
            double number = 0;
            const bool read = n && std::from_chars(n->data(), n->data() + n->size(), number).ec == std::errc();
            if (arg == "--wait" && (!read || number <= 0 || number > 60))
                return engine::Result<AppSettings>::Failure("--wait needs seconds, more than 0 and at most 60");
            if (arg == "--pinch" && (!read || number == 0 || std::abs(number) > 20))
                return engine::Result<AppSettings>::Failure("--pinch needs notches, not 0 and at most 20 either way");
            settings.actions.push_back({arg == "--wait" ? Action::Kind::Wait : Action::Kind::Pinch, *n, number});
        } else if (arg == "--store") {
            const std::string* entry = value();
            std::size_t equals = entry ? entry->find('=') : std::string::npos;
            if (!entry || equals == 0 || equals == std::string::npos)
                return engine::Result<AppSettings>::Failure("--store needs KEY=VALUE");
            settings.storedTexts.emplace_back(entry->substr(0, equals), entry->substr(equals + 1));
        } else if (arg == "--store-int") {
            const std::string* entry = value();
            std::size_t equals = entry ? entry->find('=') : std::string::npos;
            std::int32_t number = 0;
            if (entry && equals != 0 && equals != std::string::npos) {
                const char* first = entry->data() + equals + 1;
                const char* last = entry->data() + entry->size();
                auto [end, error] = std::from_chars(first, last, number);
                if (first != last && error == std::errc() && end == last) {
                    settings.storedInts.emplace_back(entry->substr(0, equals), number);
                    continue;
                }
            }
            return engine::Result<AppSettings>::Failure("--store-int needs KEY=N, N a 32-bit whole number");
        } else if (arg == "--scenes") {
            settings.listScenes = true;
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
    return "usage: tavunai [--landscape | --portrait] [--backend URL] [--probe URL] [--feedback URL] [--sign-in EMAIL:PASSWORD]\n"
           "               [--store KEY=VALUE]... [--store-int KEY=N]... [--open SCENE] [--screenshot FILE [ACTION]...]\n"
           "               [--frames N] [--scenes]\n"
           "  --backend URL      the back end: its scheme and host, or its API root (.../backend/api/)\n"
           "  --probe URL        the address the network check asks (default: the back end's root with --backend)\n"
           "  --feedback URL     the host of the feedback service the feedback form sends to\n"
           "  --sign-in E:P      log in with e-mail E and password P through the login screen first\n"
           "  --store KEY=VALUE  store the text VALUE under KEY in the preferences before SCENE opens\n"
           "                     (--store selectedLevelId=1 --store selectedUnitId=1 --open LessonLearningScene)\n"
           "  --store-int KEY=N  the same for an integer (--store-int userTimeRemainingForTheDay=30)\n"
           "  --open SCENE       show SCENE of the build list once started (and signed in)\n"
           "  --screenshot FILE  render headless (no display needed) and save the last frame as PNG, once the\n"
           "                     screen's requests are answered; runs on a temporary data folder of its own\n"
           "  --tap PATH         before the screenshot, tap the object at PATH of the scene (Canvas/...) once it\n"
           "                     shows, and let what it starts settle; repeatable, with the actions below in order\n"
           "  --tap-label TEXT   the same for the shown button (of the scene or a popup) whose label reads TEXT\n"
           "  --tap-named NAME   the same for the shown object named NAME, or NAME with a twin's suffix L or P\n"
           "  --type TEXT        type TEXT on the desktop's keyboard\n"
           "  --wait SECONDS     run the frames of SECONDS (a recording's length)\n"
           "  --pinch NOTCHES    zoom at the screen's centre, as Ctrl + wheel does (negative: out)\n"
           "  --scenes           print the scenes of the build list, one per line\n"
           "  --frames N         run N frames and exit (default with --screenshot: 3)\n";
}
