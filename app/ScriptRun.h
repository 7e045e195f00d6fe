#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

// A run of the app in its window that follows commands, one a line, read
// from a file or from standard input ("-") while the window goes on drawing.
// The commands are the actions of a screenshot run without their dashes
// ("tap PATH", "tap-label Next", "tap-named VoiceRecordBtn", "type ren",
// "wait 2", "pinch 5"; see AppSettings::Usage), and:
//   shot FILE     the screen as the window shows it, into FILE (a PNG)
//   turn SHAPE    the window takes that shape, "landscape" or "portrait" (a phone turned),
//                 and the screen its layout for it
//   read NAME     the text that the shown object named NAME (or at the path Canvas/...) shows
//   controls      the shown controls a tap can reach (buttons, fields, toggles, lists) with their paths and texts
//   settle        runs until what the screen started is done (5 seconds at most)
//   quit          closes the app as its window's close button does
// Each command is answered once it is done with one line of JSON on standard
// output: "command", "ok", "error" (why not), "scene" (the active one),
// "popups" (how many are open) and "popup" (the top one's "title", "message"
// and "buttons"), "longestFrameSeconds" (the longest time between two frames
// since the answer before: a window that froze shows there), and "text" or
// "controls" for those commands. A driver waits for each answer before it
// sends the next command, and looks at the back end in between. From a file,
// the run stops at the first command that fails.
namespace ScriptRun {

// Runs one command's actions, given as the command line's options
// ({"--tap-label", "Next"}); false (with a message on stderr) when one fails.
using Actions = std::function<bool(const std::vector<std::string>& options)>;

// Runs the script from `source` (a file, or "-" for standard input) until
// it ends, the window closes or `quit`; the exit status of the run: 1 when a
// file's command failed or the file cannot be read, else 0.
int Run(engine::Engine& engine, const std::string& source, const Actions& actions);

} // namespace ScriptRun
