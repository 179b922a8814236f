/*
 * Creates the application and its logic on demand and destroys them together.
 */
#include "runtime/BGameApp.h"

#include "runtime/BGameLogic.h"

BGameApp* BGameApp::g_BGameApp = nullptr;

BGameApp::BGameApp() : mLogic(std::make_unique<BGameLogic>()) {}

BGameApp::~BGameApp() = default;

BGameApp* BGameApp::Get() {
    if (g_BGameApp == nullptr) {
        g_BGameApp = new BGameApp();
        // The pointer is already stored here, so a Get() made during Init() finds this
        // application.
        g_BGameApp->mLogic->Set(g_BGameApp);
        g_BGameApp->mLogic->Init();
    }
    return g_BGameApp;
}

void BGameApp::Release() {
    delete g_BGameApp;
    g_BGameApp = nullptr;
}
