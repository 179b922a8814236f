#include "shell/AppDelegate.h"

#include "data/AppGameData.h"
#include "engine/Director.h"
#include "shell/DesignResolution.h"
#include "shell/PlatformLog.h"
#include "shell/Routes.h"

AppDelegate::~AppDelegate() {
    SaveRuntimeAtExit();
    AppGameData* data = AppGameData::Get();
    data->SaveData();
    data->RecordSave();
    ReleaseRuntime();
    // The game-data record itself stays: other code may still read it.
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
    // A failed save stays silent to the player; the debug log names it once.
    AppGameData::SetSaveFailureLog([](const std::string& line) { shell::LogSystemDebug("AppGameData", line.c_str()); });
    engine::Director& director = engine::Director::Get();
    engine::View* view = director.getView();
    if (view == nullptr) view = &director.createView("Quillmoor");

    shell::ApplyDesignResolution(*view);
    director.setDisplayStats(false);
    director.setAnimationInterval(0.016666668f);
    director.runWithScene(routes::CompanyScene());
    return true;
}

void AppDelegate::onEnterBackground() {
    // Stopping the frame loop and pausing the audio join here with the
    // engine's director and audio engine.
    AppGameData* data = AppGameData::Get();
    if (data->mInGame == 1) data->mBackgroundPause = 1;
}

void AppDelegate::onEnterForeground() {
    // Restarting the frame loop and resuming the audio join here likewise.
    AppGameData* data = AppGameData::Get();
    if (data->mInGame == 1) data->mBackgroundPause = 0;
}

void AppDelegate::SaveRuntimeAtExit() {
    // BGameApp::Get()->GetLogic()->saveAtExit() once the play runtime exists.
}

void AppDelegate::ReleaseRuntime() {
    // BGameApp::Release() and BGameLayer::Release() once they exist.
}
