// Starts the app as the phone's glue does, changes progress and settings,
// and returns from main with everything still up, as a process that is
// simply ended. The exit saving must run while what it needs is alive.
#include "data/AppGameData.h"
#include "shell/AppStartup.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shell_exit_probe SAVE_DIR/\n");
        return 2;
    }
    shell::StartApplication("shell_exit_probe");
    // The folder's name is made only now, after the delegate's owner.
    AppGameData::SetSaveDirectory(std::string(argv[1]));
    AppGameData* data = AppGameData::Get();
    data->mLevelState[4][7] = AppGameData::kSolved;
    data->mMusicOn = 0;
    return 0;
}
