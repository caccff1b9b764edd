#pragma once
// What both of the tool's programs run: its messages, the table loading, xy,
// --help and --version. QtCore alone, so that lumicor-cli runs them without
// the GUI libraries.

#include "cli/CliOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <exception>

// Qt's start-up chatter about the session (runtime folder, platform) is no
// business of a script reading our standard error.
void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& msg);

// "lumicor-cli: text" on standard error.
void PrintErr(const QString& text);
// "lumicor-cli: name: detail", or "name:line: detail", with the name's own bytes.
void PrintFileErr(const QString& file, int line, const QString& detail);
QString ErrorMessage(const std::exception& e);
// The text on standard output, flushed; false after saying on standard error
// why it could not be written (a full disk, a closed pipe).
bool PrintOut(const QByteArray& text);

// The arguments after the program's name, each with its own bytes kept: Qt's
// decoding would turn the bytes of a name that is not UTF-8 into U+FFFD for good.
QStringList DecodedArguments(int argc, char** argv);

// The observer of --cmf, else of the first cmf1931.dat where the program
// looks for it; none after saying why it could not. A table found in the
// working folder (not the program's or the installed one) is named: "using
// table PATH".
TObserverPtr LoadTable(const QString& given);

// One line per spectrum of each file; 1 when any file or spectrum failed.
int RunXy(const TCliCommand& cmd);

// --help, --version and xy, with their exit status; a render command is not
// one of them and gives 2.
int RunWithoutDrawing(const TCliCommand& cmd);
