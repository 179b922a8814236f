#include "shell/AppDelegate.h"

#include "ui/KeyCommands.h"

#include "core/Board.h"
#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "runtime/BGameApp.h"
#include "runtime/AdFlags.h"
#include "runtime/BGameLogic.h"
#include "shell/DesignResolution.h"
#include "shell/PlatformLog.h"
#include "shell/SceneRoutes.h"
#include "shell/Singletons.h"
#include "ui/Routes.h"

AppDelegate::AppDelegate() {
    shell::InstallSceneRoutes();
    keys::SetInUse(false); // a new app starts for touch
}

AppDelegate::~AppDelegate() {
    SaveRuntimeAtExit();
    AppGameData* data = AppGameData::Get();
    data->SaveData();
    data->RecordSave();
    // Bounded: a copy of the game stopped while it holds the save folder's
    // lock must not keep this one from ending; the line below then says so.
    AppGameData::FinishSaves();
    AppGameData::ReportUnsavedProgress();
    // The next start counts loadings from 0 and knows of no interstitial,
    // also in the same process (a phone keeps it cached after the app ended,
    // and the record lives on). Reset here, not at launch: the new
    // activity's ads may report before its game launches.
    data->mPlayCount = 0;
    ads::ForgetInterstitial();
    shell::ReleaseSharedSingletons(); // the game-data record stays: other code may still read it
}

void AppDelegate::onSurfaceAttributes(engine::SurfaceAttributes& attributes) {
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    attributes.multisamples = 0;
}

bool AppDelegate::onLaunchFinished() {
    // A save file that cannot be read or saved is named once in the log's
    // warnings, unless the program shows them in a place of its own.
    if (!AppGameData::HasWarningLog()) {
        AppGameData::SetWarningLog(
            [](const std::string& line) { shell::LogSystemWarning("AppGameData", line.c_str()); });
    }
    // The partition's line joins the debug log: standard output is the script
    // runner's, for its dumps, and the desktop shows debug lines with --verbose.
    Board::SetPartitionLogSink([](const char* line) { engine::LogDebug("%s", line); });
    engine::Director& director = engine::Director::Get();
    // Before the record's first use, so that it reads the player's files. An
    // engine without a writable folder leaves the folder already chosen.
    const std::string writable = director.getFileUtils().getWritablePath();
    // The frame loop never waits for storage: saves go to a thread of their own.
    AppGameData::SaveInBackground(true);
    if (!writable.empty()) AppGameData::SetSaveDirectory(writable);

    engine::View* view = director.getView();
    if (view == nullptr) view = &director.createView("Quillmoor");

    shell::ApplyDesignResolution(*view);
    director.setDisplayStats(false);
    director.setAnimationInterval(0.016666668f);
    director.runWithScene(routes::CompanyScene());
    return true;
}

void AppDelegate::onEnterBackground() {
    engine::Director& director = engine::Director::Get();
    director.stopAnimation();
    director.getAudio().pauseAll();
    AppGameData* data = AppGameData::Get();
    if (data->mInGame == 1) data->mBackgroundPause = 1;
    // An app in the background may be ended without another call: what was
    // saved must be on the disk by then, or the player is told.
    if (!AppGameData::FinishSaves()) AppGameData::ReportUnsavedProgress();
}

void AppDelegate::onEnterForeground() {
    engine::Director& director = engine::Director::Get();
    director.startAnimation();
    director.getAudio().resumeAll();
    AppGameData* data = AppGameData::Get();
    if (data->mInGame == 1) data->mBackgroundPause = 0;
}

void AppDelegate::SaveRuntimeAtExit() {
    // Only a running game has anything to save; building one now would set
    // up a level on the way out.
    if (BGameApp::g_BGameApp != nullptr) BGameApp::g_BGameApp->GetLogic()->saveAtExit();
}
