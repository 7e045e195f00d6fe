/*
 * Turns the command-line arguments into one AppSettings value, or into the text of the first error
 * met. Parse tries each argument as a stand-alone flag, then looks it up in ValueOptions, whose
 * reader checks the value that follows and stores it only if it passes. The readers share one
 * signature, so several options can use the same function, which tells them apart by the option
 * name passed in. Nothing is carried out here: the settings merely record what was asked for.
 */
#include "app/AppSettings.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

using Kind = AppSettings::Action::Kind;

// The options that stand alone; false for any other argument.
bool ReadFlag(AppSettings& settings, std::string_view arg)
{
    // Both layout flags write the same field, so the later one on the line wins.
    if (arg == "--portrait")
        settings.shape = AppSettings::Shape::Portrait;
    else if (arg == "--landscape")
        settings.shape = AppSettings::Shape::Landscape;
    else if (arg == "--fake-microphone")
        settings.fakeMicrophone = true;
    else if (arg == "--scenes")
        settings.listScenes = true;
    else if (arg == "--help" || arg == "-h")
        settings.help = true;
    else
        return false;
    return true;
}

// Reads an option's value (none when the option ends the line) into the
// settings; the error text when the value does not do.
using Reader = std::optional<std::string> (*)(AppSettings& settings, const std::string& option, const std::string* value);

std::optional<std::string> Address(AppSettings& settings, const std::string& option, const std::string* url)
{
    // Only the prefix is checked; the rest is stored as given. The assignment below treats
    // whatever is neither --backend nor --feedback as --probe, so another option given to this
    // reader needs a branch of its own there.
    if (!url || !(url->starts_with("http://") || url->starts_with("https://")))
        return option + " needs an http:// or https:// address";
    (option == "--backend" ? settings.backendUrl : option == "--feedback" ? settings.feedbackUrl : settings.probeUrl) = *url;
    return std::nullopt;
}

std::optional<std::string> Screenshot(AppSettings& settings, const std::string&, const std::string* path)
{
    if (!path || path->empty())
        return "--screenshot needs a file name";
    settings.screenshotPath = *path;
    return std::nullopt;
}

std::optional<std::string> Frames(AppSettings& settings, const std::string&, const std::string* n)
{
    int frames = 0;
    // The null test comes first because the others read through n. from_chars reports an error for
    // text that does not start with a number and for one too large for an int, so both are refused
    // here, as are 0 and negative counts.
    if (!n || std::from_chars(n->data(), n->data() + n->size(), frames).ec != std::errc() || frames < 1)
        return "--frames needs a whole number of at least 1";
    // Stays unset when the option is absent, so code using the settings can tell a given count
    // from none; no default is applied here.
    settings.frames = frames;
    return std::nullopt;
}

std::optional<std::string> SignIn(AppSettings& settings, const std::string&, const std::string* credentials)
{
    const std::size_t colon = credentials ? credentials->find(':') : std::string::npos;
    // Both halves must be non-empty: a colon at 0 leaves no e-mail, one at the last position no
    // password.
    if (!credentials || colon == 0 || colon == std::string::npos || colon + 1 == credentials->size())
        return "--sign-in needs EMAIL:PASSWORD";
    settings.signIn = AppSettings::Credentials {credentials->substr(0, colon), credentials->substr(colon + 1)};
    return std::nullopt;
}

std::optional<std::string> Open(AppSettings& settings, const std::string&, const std::string* scene)
{
    if (!scene || scene->empty())
        return "--open needs a scene name (see --scenes)";
    settings.openScene = *scene;
    return std::nullopt;
}

// The actions that take a text: a tap by path, label or name, or typing.
std::optional<std::string> TextAction(AppSettings& settings, const std::string& option, const std::string* text)
{
    // Type is what remains after the three taps, so a further option sent to this reader without a
    // case here would be recorded as typing.
    const Kind kind = option == "--tap" ? Kind::Tap
        : option == "--tap-label"       ? Kind::TapLabel
        : option == "--tap-named"       ? Kind::TapNamed
                                        : Kind::Type;
    if (!text || text->empty()) {
        switch (kind) {
        case Kind::Tap: return option + " needs an object's path (Canvas/...)";
        case Kind::TapLabel: return option + " needs a button's label";
        case Kind::TapNamed: return option + " needs an object's name";
        default: return option + " needs a text";
        }
    }
    // Goes to the same list as the waits and pinches, which keeps the order of the command line:
    // "--tap A --wait 2 --tap B" stays tap, wait, tap. The entry's number keeps its default of 0.
    settings.actions.push_back({kind, *text});
    return std::nullopt;
}

// The actions that take a number: a wait in seconds, a pinch in notches.
std::optional<std::string> NumberAction(AppSettings& settings, const std::string& option, const std::string* n)
{
    double number = 0;
    // False when the value is absent or does not start with a number; the range tests below then
    // refuse it before looking at number.
    const bool read = n && std::from_chars(n->data(), n->data() + n->size(), number).ec == std::errc();
    const bool wait = option == "--wait";
    if (wait && (!read || number <= 0 || number > 60))
        return "--wait needs seconds, more than 0 and at most 60";
    // A pinch is signed, so its limit applies to the magnitude: -3 and 20 pass, 0 and -20.5 do
    // not.
    if (!wait && (!read || number == 0 || std::abs(number) > 20))
        return "--pinch needs notches, not 0 and at most 20 either way";
    settings.actions.push_back({wait ? Kind::Wait : Kind::Pinch, *n, number});
    return std::nullopt;
}

std::optional<std::string> Script(AppSettings& settings, const std::string&, const std::string* source)
{
    if (!source || source->empty())
        return "--script needs a file name, or - for standard input";
    // A "-" is stored like a file name; telling it apart is left to the code that reads
    // scriptPath.
    settings.scriptPath = *source;
    return std::nullopt;
}

std::optional<std::string> StoreText(AppSettings& settings, const std::string&, const std::string* entry)
{
    // Splits at the first equals sign, so "a=b=c" stores "b=c" under "a". The key must not be
    // empty but the value may be: "a=" stores an empty text.
    const std::size_t equals = entry ? entry->find('=') : std::string::npos;
    if (!entry || equals == 0 || equals == std::string::npos)
        return "--store needs KEY=VALUE";
    settings.storedTexts.emplace_back(entry->substr(0, equals), entry->substr(equals + 1));
    return std::nullopt;
}

std::optional<std::string> StoreInt(AppSettings& settings, const std::string&, const std::string* entry)
{
    const std::size_t equals = entry ? entry->find('=') : std::string::npos;
    std::int32_t number = 0;
    // The pointers below count from the equals sign, so they are formed only when one was found
    // after a non-empty key.
    if (entry && equals != 0 && equals != std::string::npos) {
        const char* first = entry->data() + equals + 1;
        const char* last = entry->data() + entry->size();
        auto [end, error] = std::from_chars(first, last, number);
        // The number must fill the whole rest of the entry: "k=-5" passes, while "k=", "k=12x" and
        // "k=2147483648" (one above the 32-bit maximum) fall through to the error below.
        if (first != last && error == std::errc() && end == last) {
            settings.storedInts.emplace_back(entry->substr(0, equals), number);
            return std::nullopt;
        }
    }
    return "--store-int needs KEY=N, N a 32-bit whole number";
}

// The options that take a value, and what reads it.
constexpr std::pair<std::string_view, Reader> ValueOptions[] = {
    {"--backend", Address},
    {"--feedback", Address},
    {"--probe", Address},
    {"--screenshot", Screenshot},
    {"--frames", Frames},
    {"--sign-in", SignIn},
    {"--open", Open},
    {"--tap", TextAction},
    {"--tap-label", TextAction},
    {"--tap-named", TextAction},
    {"--type", TextAction},
    {"--wait", NumberAction},
    {"--pinch", NumberAction},
    {"--store", StoreText},
    {"--store-int", StoreInt},
    {"--script", Script},
};

Reader ReaderOf(std::string_view option)
{
    // Whole names are compared, so "--tap" does not also catch "--tap-label", and the order of the
    // table does not matter.
    for (const auto& [name, read] : ValueOptions)
        if (name == option)
            return read;
    return nullptr;
}

} // namespace

engine::Result<AppSettings> AppSettings::Parse(const std::vector<std::string>& args)
{
    // Starts from the defaults. A repeated single option such as --open overwrites the earlier
    // value, while actions and stored entries add up.
    AppSettings settings;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // --help only sets its flag and the loop goes on, so an unknown argument after it still
        // fails the parse.
        if (ReadFlag(settings, arg))
            continue;
        const Reader read = ReaderOf(arg);
        if (!read)
            return engine::Result<AppSettings>::Failure("unknown argument \"" + arg + "\"");
        // Advancing i consumes the value, so the loop does not read it as an option. It is taken
        // whatever it looks like, which lets "--pinch -3" work. At the end of the line the reader
        // gets nullptr and words the error itself.
        const std::string* value = i + 1 < args.size() ? &args[++i] : nullptr;
        if (std::optional<std::string> error = read(settings, arg, value))
            return engine::Result<AppSettings>::Failure(std::move(*error));
    }
    // Tested after the loop because the two options may come in either order.
    if (!settings.scriptPath.empty() && !settings.screenshotPath.empty())
        return engine::Result<AppSettings>::Failure("--script runs in the window: leave out --screenshot (the script's shot takes pictures)");
    return settings;
}

const char* AppSettings::Usage()
{
    // Adjacent literals join into one constant string, so the pointer stays valid for the whole
    // run. The option names are written out by hand: a row added to ValueOptions does not appear
    // here by itself.
    return "usage: tavunai [--landscape | --portrait] [--backend URL] [--probe URL] [--feedback URL] [--sign-in EMAIL:PASSWORD]\n"
           "               [--store KEY=VALUE]... [--store-int KEY=N]... [--open SCENE] [--screenshot FILE [ACTION]...]\n"
           "               [--frames N] [--script FILE] [--fake-microphone] [--scenes]\n"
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
           "  --script FILE      in the window, follow the commands of FILE (- : standard input), one a line, and\n"
           "                     answer each with a line of JSON: the actions above without their dashes\n"
           "                     (tap-label Next), shot FILE, turn landscape|portrait, read NAME, controls,\n"
           "                     settle, quit (see app/ScriptRun.h); runs where no display is, too\n"
           "  --fake-microphone  record from a stand-in microphone that hears a steady tone\n"
           "  --scenes           print the scenes of the build list, one per line\n"
           "  --frames N         run N frames and exit (default with --screenshot: 3)\n";
}
