// The subcommands of hashlab-cli, each registered on the application with the
// work it does once the command line is parsed.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

namespace cli {

// The work of the chosen subcommand; returns the exit status.
using TCommand = std::function<int()>;

// Adds a subcommand whose callback, when it was chosen, sets run. usage is
// the short usage line shown after a usage error.
CLI::App* AddSubcommand(CLI::App& app, const std::string& name, const std::string& description,
                        const std::string& usage);
// The usage line of a subcommand added above, or empty.
std::string UsageOf(const CLI::App* sub);

void AddTableCommands(CLI::App& app, TCommand& run);    // hash new dump add find delete edit
void AddQualityCommands(CLI::App& app, TCommand& run);  // keys quality

}  // namespace cli
