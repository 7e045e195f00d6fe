// tavunai-devserver: the local stand-in for the back end, for a newcomer's
// first run (tools/run.sh starts it beside the app) and for trying requests
// by hand. Runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "devserver/Devserver.h"

namespace {
// The stream is a parameter because --help prints to standard output and a wrong argument to
// standard error.
void Usage(std::ostream& out)
{
    out << "usage: tavunai-devserver [--port N] [--fixtures DIR]\n"
           "  --port N        port on 127.0.0.1 (0, the default: a free one)\n"
           "  --fixtures DIR  fixture folder (default: share/tavunai/devserver-fixtures beside the program)\n";
}
} // namespace

int main(int argc, char** argv)
{
    devserver::DevserverOptions options;
    options.hashing = devserver::PasswordHashing::Interactive;
    options.recordRequests = false;
    // endl flushes after each line, so a log sent to a pipe or file shows up at once.
    options.log = [](std::string_view line) { std::cout << line << std::endl; };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option in last place has no value to take; it falls through to the unknown-argument
        // branch and exits with 2.
        if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            // "80x" stops at the "x" and is refused. A number too big for long comes back as the
            // type's limit, so the range test catches it.
            if (*end != '\0' || port < 0 || port > 65535) {
                std::cerr << "tavunai-devserver: --port takes a number from 0 to 65535\n";
                return 2;
            }
            options.port = static_cast<int>(port);
        } else if (arg == "--fixtures" && i + 1 < argc) {
            options.fixtures = argv[++i];
        } else if (arg == "--help") {
            Usage(std::cout);
            return 0;
        } else {
            std::cerr << "tavunai-devserver: unknown argument " << arg << "\n";
            Usage(std::cerr);
            return 2;
        }
    }

    // The server's threads inherit this mask, so the signals reach only sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Created and started only after the signals are blocked; a thread started earlier would not
    // have the mask, and a signal delivered to it would end the process.
    devserver::Devserver server(options);
    if (engine::Status started = server.Start(); !started) {
        std::cerr << "tavunai-devserver: " << started.Error() << "\n";
        return 1;
    }
    // Printed after Start, when a port given as 0 has been replaced by a real one.
    std::cout << "Tavunai devserver on " << server.BaseUrl() << "\n"
              << "port: " << server.Port() << "\n"
              << "demo account: " << server.Demo().email << "  password: " << server.Demo().password << std::endl;

    int signal = 0;
    // Holds the main thread until a signal arrives. The signal is taken here and not in a handler,
    // so Stop runs as ordinary code.
    sigwait(&stopSignals, &signal);
    std::cout << "stopping" << std::endl;
    server.Stop();
    return 0;
}
