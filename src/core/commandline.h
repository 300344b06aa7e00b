#pragma once
// Acting on the command-line switches at start-up: "/L" switches the log on (after asking
// whether to clear it) and writes its header, "/?" lists the switches, "/I" shows the about
// box, anything else is refused. Boxes go through the prompt service.
#include <QString>
#include <QStringList>

namespace kv {

class ArgumentHandler;
struct CoreState;

enum class StartAction { Continue, Exit };

// Parses the arguments (without the program's path) into start.CommandLineArgs, keeps the
// session paths in start.CommandLinePaths and handles the switches. Exit means the program
// ends now (a box has told the learner why, or "/?" and "/I" are done).
StartAction ProcessCommandLine(CoreState& start, const QStringList& args);
// Handles the parsed switches in order; returns Exit when one of them ends the program.
StartAction HandleArguments(const ArgumentHandler& args);

// A second copy was started with "/L" while this one runs: the log goes on from now (the
// second copy has written its header). Nothing happens when it is on already.
void StartLogForSecondCopy();
// The log header written when "/L" starts the log.
void WriteLogHeader();
// The system's name and version for the header ("" when unknown).
QString GetOSName();
// The name of the person the machine's account belongs to ("" when none is recorded).
QString GetRegisteredOwner();

}  // namespace kv
