/*
 * Parses the arguments and runs the game: bad ones exit with 2 and usage on stderr, help exits
 * with 0, otherwise Run gives the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "letterfall: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    GameApp app(*cl);
    return app.Run();
}
