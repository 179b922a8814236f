// Starts the app as the phone's glue does, changes progress and settings,
// and returns from main with everything still up, as a process that is
// simply ended. The exit saving must run while what it needs is alive.
#include "data/AppGameData.h"
#include "shell/AppStartup.h"

#include <cstdio>
#include <filesystem>
#include <string>

// With --failing-save the progress file cannot be written (a folder holds
// its name), so the exit saving also reports the failure to the log.
int main(int argc, char** argv) {
    const bool failingSave = argc == 3 && std::string(argv[2]) == "--failing-save";
    if (argc != 2 && !failingSave) {
        std::fprintf(stderr, "usage: shell_exit_probe SAVE_DIR/ [--failing-save]\n");
        return 2;
    }
    shell::StartApplication("shell_exit_probe");
    // Made only now, after the delegate's owner, as a launch would.
    AppGameData::SetSaveFailureLog([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    AppGameData::SetSaveDirectory(std::string(argv[1]));
    if (failingSave) std::filesystem::create_directory(std::string(argv[1]) + AppGameData::kProgressFileName);
    AppGameData* data = AppGameData::Get();
    data->mLevelState[4][7] = AppGameData::kSolved;
    data->mMusicOn = 0;
    return 0;
}
