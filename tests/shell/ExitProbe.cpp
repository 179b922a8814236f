// Starts the app as the phone's glue does, changes progress and settings,
// and returns from main with everything still up, as a process that is
// simply ended. The exit saving must run while what it needs is alive.
#include "data/AppGameData.h"
#include "shell/AppStartup.h"

#include <cstdio>
#include <filesystem>
#include <string>

// With --failing-save the progress file cannot be written (a folder takes
// its name once it is loaded), so the exit saving reports the failure and
// the unsaved progress to the log.
int main(int argc, char** argv) {
    const bool failingSave = argc == 3 && std::string(argv[2]) == "--failing-save";
    if (argc != 2 && !failingSave) {
        std::fprintf(stderr, "usage: shell_exit_probe SAVE_DIR/ [--failing-save]\n");
        return 2;
    }
    shell::StartApplication("shell_exit_probe");
    // Made only now, after the delegate's owner, as a launch would.
    AppGameData::SetWarningLog([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    AppGameData::SetSaveDirectory(std::string(argv[1]));
    AppGameData* data = AppGameData::Get();
    if (failingSave) {
        const std::string progress = std::string(argv[1]) + AppGameData::kProgressFileName;
        std::filesystem::remove(progress);
        std::filesystem::create_directory(progress);
    }
    data->mLevelState[4][7] = AppGameData::kSolved;
    data->mMusicOn = 0;
    return 0;
}
